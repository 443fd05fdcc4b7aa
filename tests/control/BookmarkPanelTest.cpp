// The bookmark panel of a package with three bookmarks: the tree lists them in order, a click
// jumps (again when the item was already selected), Next and Previous wrap round, the search
// finds names whatever their case and lists its text once, a search that only the selected
// bookmark matches finds nothing, a bookmark that leads nowhere shows the other picture and
// does not move the view, and a tree thousands of levels deep with a huge name loads clipped.
#include <gtest/gtest.h>

#include <memory>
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
  HTREEITEM Item(int key) const {
    for (auto* item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)); item != nullptr;
         item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
      if (Query(item).lParam == key) return item;
    }
    return nullptr;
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
    *reinterpret_cast<HTREEITEM*>(&label) = Item(key);
    ASSERT_TRUE(SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&label)));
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
