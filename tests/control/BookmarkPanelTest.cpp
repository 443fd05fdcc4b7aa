// The bookmark panel of a package with three bookmarks: the tree lists them in order, a click
// jumps (again when the item was already selected), Next and Previous wrap round, the search
// finds names whatever their case and lists its text once, a search that only the selected
// bookmark matches finds nothing, a bookmark that leads nowhere shows the other picture and
// does not move the view, and a tree thousands of levels deep with a huge name loads clipped.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>
#include <string>

#include "ViewerControlFixture.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/ThumbnailPanelPackage.h"
#include "control/services/ZODTriadManager.h"
#include "displaylist/document/ZODBookMark.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/Controls.h"
#include "support/ScratchFolder.h"
#include "ui/shell/CBookmarkPanel.h"
#include "ui/shell/CPanelContainerCtrl.h"

namespace OXU::testing {
namespace {

class BookmarkPanelTest : public ViewerControlTest {
 protected:
  void OpenWithPanel(const std::string& package) {
    Open(package);
    ASSERT_EQ(viewer->SetDisplayPanel(CPanelContainerCtrl::kBookmarks, 1), S_OK);
    panel = control->panelContainer->GetBookmarkPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(IsWindowVisible(panel->GetHwnd()));
    tree = panel->GetTree();
  }
  int Page() {
    INT page = 0;
    EXPECT_EQ(viewer->get_CurrentPageNumber(&page), S_OK);
    return page;
  }
  // The first item, depth first, that the test picks out; null when there is none.
  HTREEITEM Find(const std::function<bool(const TVITEMW&)>& picked) const {
    std::vector<HTREEITEM> pending{reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0))};
    while (!pending.empty()) {
      HTREEITEM item = pending.back();
      pending.pop_back();
      if (item == nullptr) continue;
      if (picked(Query(item))) return item;
      for (const WPARAM next : {TVGN_NEXT, TVGN_CHILD})
        pending.push_back(reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, next, reinterpret_cast<LPARAM>(item))));
    }
    return nullptr;
  }
  HTREEITEM Item(int key) const { return Find([key](const TVITEMW& item) { return item.lParam == key; }); }
  HTREEITEM Named(const std::u16string& name) const {
    return Find([&name](const TVITEMW& item) { return std::u16string(item.pszText) == name; });
  }
  // The item's label in the tree's client area; false when the item is not shown.
  bool Label(HTREEITEM item, RECT& label) const {
    std::memcpy(&label, &item, sizeof item);
    return item != nullptr && SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&label)) != 0;
  }
  TVITEMW Query(HTREEITEM item) const {
    static char16_t text[2048];
    TVITEMW query{};
    query.mask = TVIF_PARAM | TVIF_TEXT | TVIF_IMAGE;
    query.hItem = item;
    query.pszText = text;
    query.cchTextMax = 2048;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query));
    return query;
  }
  // A click on the item's label, as the user makes it.
  void ClickOn(int key) {
    RECT label{};
    ASSERT_TRUE(Label(Item(key), label));
    driver.Click(tree, POINT{(label.left + label.right) / 2, (label.top + label.bottom) / 2});
    driver.PumpUntilIdle();
  }
  void Search(const char16_t* text) {
    SetWindowTextW(GetDlgItem(panel->GetHwnd(), CBookmarkPanel::kSearchCombo), text);
    panel->FindNext();
    driver.PumpUntilIdle();
  }
  int SearchListCount() const {
    return static_cast<int>(SendMessageW(GetDlgItem(panel->GetHwnd(), CBookmarkPanel::kSearchCombo), CB_GETCOUNT, 0, 0));
  }

  testsupport::ScratchFolder folder;
  CBookmarkPanel* panel = nullptr;
  HWND tree = nullptr;
};

TEST_F(BookmarkPanelTest, TheTreeListsTheBookmarksAndAClickJumpsEvenToTheSelectedOne) {
  OpenWithPanel(ThirtyPagePackage(folder));
  ASSERT_EQ(panel->GetBookmarkCount(), 3);
  const char16_t* names[] = {u"Foundations", u"Framing", u"Roofing"};
  for (int key = 1; key <= 3; ++key) {
    const TVITEMW item = Query(Item(key));
    EXPECT_EQ(std::u16string(item.pszText), names[key - 1]);
    EXPECT_EQ(item.iImage, 0) << "leads somewhere";
  }
  ClickOn(2);
  EXPECT_EQ(Page(), 12);
  EXPECT_EQ(panel->GetSelectedKey(), 2);
  ASSERT_EQ(viewer->put_CurrentPageNumber(1), S_OK);
  driver.Advance(1000);  // long enough that the next click is no double click
  ClickOn(2);
  EXPECT_EQ(Page(), 12) << "a click on the selected bookmark jumps again";
}

TEST_F(BookmarkPanelTest, NextAndPreviousWrapRound) {
  OpenWithPanel(ThirtyPagePackage(folder));
  panel->PreviousBookmark();
  driver.PumpUntilIdle();
  EXPECT_EQ(panel->GetSelectedKey(), 3) << "from nothing to the last";
  EXPECT_EQ(Page(), 20);
  panel->NextBookmark();
  driver.PumpUntilIdle();
  EXPECT_EQ(panel->GetSelectedKey(), 1) << "from the last to the first";
  EXPECT_EQ(Page(), 5);
  panel->PreviousBookmark();
  driver.PumpUntilIdle();
  EXPECT_EQ(panel->GetSelectedKey(), 3) << "from the first to the last";
  // Ctrl+Alt+B in the document steps to the next one.
  SetFocus(control->GetDocumentDrawingWindow()->GetHwnd());
  driver.Key('B', oxu::win::testing::kCtrl | oxu::win::testing::kAlt);
  driver.PumpUntilIdle();
  EXPECT_EQ(panel->GetSelectedKey(), 1);
}

TEST_F(BookmarkPanelTest, TheSearchIgnoresCaseListsItsTextOnceAndSkipsTheSelectedBookmark) {
  OpenWithPanel(ThirtyPagePackage(folder));
  Search(u"FRAM");
  EXPECT_EQ(panel->GetSelectedKey(), 2);
  EXPECT_EQ(Page(), 12);
  EXPECT_EQ(SearchListCount(), 1);
  panel->NextBookmark();
  driver.PumpUntilIdle();
  Search(u"FRAM");
  EXPECT_EQ(panel->GetSelectedKey(), 2) << "found again, after the selected one";
  EXPECT_EQ(SearchListCount(), 1) << "the text is listed once";
  // Only the selected bookmark holds "framing": nothing is found and nothing moves.
  ASSERT_EQ(viewer->put_CurrentPageNumber(3), S_OK);
  Search(u"framing");
  EXPECT_EQ(panel->GetSelectedKey(), 2);
  EXPECT_EQ(Page(), 3);
  Search(u"nowhere");
  EXPECT_EQ(panel->GetSelectedKey(), 2);
}

TEST_F(BookmarkPanelTest, ABookmarkThatLeadsNowhereShowsTheOtherPictureAndStays) {
  const std::string package = PackageFrom(folder, "unlinked",
                                          "page \"One\"\n0x8001 [f32 0 0 850 1100] f32 0.01 text \"in\" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0\n"
                                          "page \"Two\"\n0x8001 [f32 0 0 850 1100] f32 0.01 text \"in\" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0\n"
                                          "bookmarks\n"
                                          "0x800F text \"Nowhere\" null null null i32 0 1 0 null u32 0 i32 0 f32 0 0 0 0 0 i32 0\n");
  OpenWithPanel(package);
  ASSERT_EQ(panel->GetBookmarkCount(), 1);
  EXPECT_EQ(Query(Item(1)).iImage, 1);
  ClickOn(1);
  EXPECT_EQ(panel->GetSelectedKey(), 1);
  EXPECT_EQ(Page(), 1) << "the view stays";
}

// A PDF's outline, as Debian's libtasn1 manual has it: Ctrl+B shows the chapters with their
// sections, and a click on a section goes to its page with its heading at the top of the view.
TEST_F(BookmarkPanelTest, APdfOutlineShowsItsSectionsAndAClickGoesToThePlace) {
  const std::string manual = "/usr/share/doc/libtasn1-doc/libtasn1.pdf";
  if (!std::filesystem::exists(manual)) GTEST_SKIP() << manual << " is missing (Debian package libtasn1-doc)";
  Open(manual);
  SetFocus(control->GetDocumentDrawingWindow()->GetHwnd());
  driver.Key('B', oxu::win::testing::kCtrl);
  driver.PumpUntilIdle();
  panel = control->panelContainer->GetBookmarkPanel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(IsWindowVisible(panel->GetHwnd()));
  tree = panel->GetTree();
  EXPECT_EQ(panel->GetBookmarkCount(), 21);
  for (const char16_t* name : {u"1 Introduction", u"Naming", u"Future developments"}) {
    RECT label{};
    EXPECT_TRUE(Label(Named(name), label)) << std::string(name, name + std::char_traits<char16_t>::length(name));
  }
  EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_PARENT,
                                                    reinterpret_cast<LPARAM>(Named(u"Naming")))),
            Named(u"2 ASN.1 structure handling"));
  ClickOn(static_cast<int>(Query(Named(u"Naming")).lParam));
  driver.Advance(kOpeningAnimation);
  driver.PumpUntilIdle();
  EXPECT_EQ(Page(), 6);
  // The heading "2.2 Naming" stands 485 points above the foot of the page, 792 points high.
  ZODViewState state;
  int shownPage = -1;
  control->triadManager->GetActiveController()->GetViewState(state, shownPage);
  EXPECT_EQ(shownPage, 5);
  const DLRect& seen = state.GetVisiblePageRect();
  const float heading = 485.3f / 792 * 27940;
  EXPECT_GT(seen.maxY, heading);
  EXPECT_LT(seen.maxY - heading, (seen.maxY - seen.minY) / 4) << "near the top of the view";
}

TEST_F(BookmarkPanelTest, ATreeTenThousandLevelsDeepWithAHugeNameLoadsClipped) {
  OpenWithPanel(ThirtyPagePackage(folder));
  ZODBookMarkTree& bookmarks = control->triadManager->GetCurrentDocument()->GetBookMarkTree();
  ZODBookMark* parent = nullptr;
  for (int level = 0; level < 10000; ++level) {
    auto bookmark = std::make_unique<ZODBookMark>();
    bookmark->name = level == 0 ? DLString(std::u16string(100000, u'x').c_str()) : DLString(u"Level\ta\nb");
    parent = bookmarks.AddChild(parent, std::move(bookmark));
    ASSERT_NE(parent, nullptr);
  }
  panel->OnDocumentLoaded();
  EXPECT_EQ(panel->GetBookmarkCount(), 10003);
  const TVITEMW huge = Query(Item(4));
  EXPECT_EQ(std::u16string(huge.pszText).size(), static_cast<size_t>(CBookmarkPanel::kMaxNameLength));
  panel->PreviousBookmark();
  driver.PumpUntilIdle();
  EXPECT_EQ(panel->GetSelectedKey(), 10003) << "the deepest bookmark";
  auto* deepest = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
  EXPECT_EQ(std::u16string(Query(deepest).pszText), u"Level a b") << "control characters show as spaces";
}

}  // namespace
}  // namespace OXU::testing
