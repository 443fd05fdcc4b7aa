// The banner and watermark dialog as a user meets it: texts shown line by line, lines edited in
// place (a token through "%"), locked texts that cannot be edited and survive Clear All, blank
// lines that leave a text as it was, the list view of all texts, and the publish mode without
// the screen texts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MarkupDialogOwner.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/testing/Driver.h"
#include "render/ZODIsoBanners.h"
#include "ui/markup/dialogs/ZODIsoBannerCtrl.h"

namespace OXU::test {
namespace {

using Dlg = ZODIsoBannerCtrl;
using oxu::win::ModalKind;
using oxu::win::testing::Action;
using oxu::win::testing::Match;

// Drives ZODIsoBannerCtrl through modal runs and checks both what its tree shows and what reaches
// the application's configuration. The free functions read the tree by window messages, so the
// tests see the labels and images the control really holds. The fixture keeps two configurations,
// the shown one and the application's. Run queues the scripted steps first and then blocks in
// DoModal, because the steps execute while the dialog is open. Values that steps copy out are
// compared after Run returns, when the tree is no longer there to ask.
std::u16string Text(const DLString& text) { return std::u16string(text.GetData(), text.GetLength()); }

// TVGN_ROOT with a null item gives the first node, TVGN_CHILD the first line under a node,
// TVGN_NEXT the following sibling. A null result marks the end, and the loops below stop on it.
HTREEITEM Next(HWND tree, WPARAM how, HTREEITEM from) {
  return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(from)));
}

struct Item {
  std::u16string label;
  int image;
};

// The tree copies the label into the buffer given by pszText and cchTextMax, so the mask, the item
// and the buffer must be set before the message is sent. The zeroed buffer makes an item without
// text read as an empty label.
Item Read(HWND tree, HTREEITEM item) {
  char16_t label[300] = {};
  TVITEMW read{};
  read.mask = TVIF_HANDLE | TVIF_TEXT | TVIF_IMAGE;
  read.hItem = item;
  read.pszText = label;
  read.cchTextMax = 300;
  SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&read));
  return {label, read.iImage};
}

// The node of that label, and its line items.
HTREEITEM Node(HWND tree, const std::u16string& label) {
  for (HTREEITEM node = Next(tree, TVGN_ROOT, nullptr); node != nullptr; node = Next(tree, TVGN_NEXT, node))
    if (Read(tree, node).label == label) return node;
  return nullptr;
}

// Handles come back in display order, so an index into the result is the line number within the
// banner text, counted from 0. They belong to the tree of the dialog now open and must be fetched
// anew in another run.
std::vector<HTREEITEM> Lines(HWND tree, const std::u16string& label) {
  std::vector<HTREEITEM> lines;
  for (HTREEITEM line = Next(tree, TVGN_CHILD, Node(tree, label)); line != nullptr; line = Next(tree, TVGN_NEXT, line))
    lines.push_back(line);
  return lines;
}

// Walks the siblings at the top level only; the line items below them are not counted.
std::vector<std::u16string> NodeLabels(HWND tree) {
  std::vector<std::u16string> labels;
  for (HTREEITEM node = Next(tree, TVGN_ROOT, nullptr); node != nullptr; node = Next(tree, TVGN_NEXT, node))
    labels.push_back(Read(tree, node).label);
  return labels;
}

std::u16string WindowText(HWND window) {
  char16_t text[2048] = {};
  GetWindowTextW(window, text, 2048);
  return text;
}

class BannerDialog : public ::testing::Test {
 protected:
  // A complaint from the driver becomes a non-fatal failure, so the test carries on and its own
  // expectations still report.
  void SetUp() override { driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; }); }

  // Both configurations get the text, the shown one with its lock.
  void Put(int position, const char16_t* text, bool editable = true) {
    // Both print sets start with the same text, so a difference found in application after a run
    // comes from the dialog.
    shown.printSet.SetText(text, static_cast<BannerPosition>(position), editable);
    application.printSet.SetText(text, static_cast<BannerPosition>(position), editable);
  }
  // The line edited in place: typed text and the token menu's answers, then Enter.
  Action EditLine(const std::u16string& node, size_t line, std::u16string typed) {
    // The arguments are captured by value because the action runs later, inside DoModal. The
    // line's handle is looked up only then, since the tree does not exist when the step is built.
    return Action::Run([this, node, line, typed](HWND dialog) {
      const HWND tree = GetDlgItem(dialog, Dlg::kTree);
      const HWND edit = reinterpret_cast<HWND>(
          SendMessageW(tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(Lines(tree, node).at(line))));
      // TVM_EDITLABEL returns the edit control, or null if editing did not start. The assertion
      // leaves this lambda at once, so the text is not typed into whatever else has the focus.
      ASSERT_NE(edit, nullptr) << "no editing of line " << line;
      driver.Type(typed);
      driver.Key(VK_RETURN);
    });
  }
  // The dialog's steps, then what answers the menus and boxes it opens, in their order.
  INT_PTR Run(std::vector<Action> steps, bool print = true, const std::function<void()>& inner = {}) {
    // The dialog's own steps are queued before inner adds the answers for what those steps open.
    // Everything must be queued before DoModal, which returns only when the dialog has closed.
    driver.Answer(Match::Dialog(Dlg::kTemplate), std::move(steps));
    if (inner) inner();
    Dlg dialog(nullptr, &owner, shown, print, application);
    return dialog.DoModal();
  }

  oxu::win::testing::Driver driver;
  MarkupDialogOwner owner;
  // The dialog displays shown, while the tests look for applied texts in application.
  ZODIsoBanners shown;
  ZODIsoBanners application;
};

TEST_F(BannerDialog, LinesAreEditedInPlaceAndApplied) {
  Put(kBannerTopCenter, u"first\nsecond");
  std::u16string caption;
  std::vector<Item> topCenter;
  size_t screenBannerLines = 0;
  const INT_PTR result = Run({Action::Run([&](HWND dialog) {
                                caption = WindowText(dialog);
                                const HWND tree = GetDlgItem(dialog, Dlg::kTree);
                                for (HTREEITEM line : Lines(tree, u"Top Center")) topCenter.push_back(Read(tree, line));
                                screenBannerLines = Lines(tree, u"Screen Banner").size();
                              }),
                              EditLine(u"Top Left", 2, u"typed"), EditLine(u"Bottom Left", 0, u"%"),
                              Action::Click(Dlg::kOk)},
                             true, [&] { driver.AnswerMenu(32790); });
  EXPECT_EQ(result, Dlg::kResultOk);
  EXPECT_EQ(caption, u"Print Watermark/Banners");
  ASSERT_EQ(topCenter.size(), 10u);
  EXPECT_EQ(topCenter[0].label, u"first");
  EXPECT_EQ(topCenter[1].label, u"second");
  EXPECT_EQ(topCenter[2].label, u" <blank>");
  EXPECT_EQ(topCenter[9].image, Dlg::kEditableLine);
  EXPECT_EQ(screenBannerLines, 1u);
  // Two empty lines stand before the typed third one; "%" on a blank line gives the token alone.
  EXPECT_EQ(Text(application.printSet.GetLine(kBannerTopLeft).text), u"\n\ntyped");
  EXPECT_EQ(Text(application.printSet.GetLine(kBannerBottomLeft).text), u"%Date");
  EXPECT_EQ(Text(application.printSet.GetLine(kBannerTopCenter).text), u"first\nsecond");
  EXPECT_TRUE(application.printSet.changed);
  EXPECT_TRUE(Text(application.publishSet.GetLine(kBannerTopLeft).text).empty()) << "the print set only";
}

TEST_F(BannerDialog, LockedTextsCannotBeEditedAndSurviveClearAll) {
  Put(kBannerTopRight, u"SECRET\n\nLINE", false);
  Put(kBannerTopLeft, u"draft");
  std::vector<Item> locked;
  // Starts as a non-null dummy, so the null expected later proves that the step ran and that the
  // tree refused to edit. fontEnabled starts as TRUE for the same reason.
  HWND editor = reinterpret_cast<HWND>(1);
  BOOL fontEnabled = TRUE;
  const INT_PTR result = Run({Action::Run([&](HWND dialog) {
                                const HWND tree = GetDlgItem(dialog, Dlg::kTree);
                                for (HTREEITEM line : Lines(tree, u"Top Right")) locked.push_back(Read(tree, line));
                                editor = reinterpret_cast<HWND>(SendMessageW(
                                    tree, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(Lines(tree, u"Top Right")[0])));
                                fontEnabled = IsWindowEnabled(GetDlgItem(dialog, Dlg::kFont));
                              }),
                              Action::Click(Dlg::kClearAll), Action::Click(Dlg::kApply), Action::Click(IDCANCEL)},
                             true, [&] { driver.Answer(Match::Kind(ModalKind::MessageBox), {Action::Click(IDYES)}); });
  // Apply has already written the cleared texts to application, so they are found there although
  // the dialog ends with Cancel.
  EXPECT_EQ(result, Dlg::kResultCancel);
  ASSERT_EQ(locked.size(), 10u);
  EXPECT_EQ(locked[0].label, u"SECRET");
  EXPECT_EQ(locked[1].label, u"");
  EXPECT_EQ(locked[2].label, u"LINE");
  EXPECT_EQ(locked[9].label, u"");
  for (const Item& line : locked) EXPECT_EQ(line.image, Dlg::kLockedLine);
  EXPECT_EQ(editor, nullptr) << "a locked line starts no editing";
  EXPECT_FALSE(fontEnabled);
  EXPECT_EQ(Text(application.printSet.GetLine(kBannerTopLeft).text), u"");
  EXPECT_EQ(Text(application.printSet.GetLine(kBannerTopRight).text), u"SECRET\n\nLINE");
}

TEST_F(BannerDialog, BlankLinesLeaveATextAndTheListShowsThemAll) {
  for (ZODIsoBanners* banners : {&shown, &application}) banners->publishSet.SetText(u"kept", kBannerBottomRight, true);
  shown.publishSet.fontName = u"Courier New";
  // The list view gives this height as 18pt, which is 0.25 * 72.
  shown.publishSet.fontHeight = 0.25f;
  shown.publishSet.fontStyle = kBannerBold;
  shown.screenBanner.editable = false;
  std::u16string list, button;
  BOOL clearEnabled = TRUE;
  const INT_PTR result = Run({Action::Run([&](HWND dialog) {
                                // The only line of the text made blank again.
                                const HWND tree = GetDlgItem(dialog, Dlg::kTree);
                                TVITEMW blank{};
                                blank.mask = TVIF_HANDLE | TVIF_TEXT;
                                blank.hItem = Lines(tree, u"Bottom Right")[0];
                                blank.pszText = const_cast<char16_t*>(u" <blank>");
                                // Sets the label directly instead of going through in-place
                                // editing. The text then consists of placeholders alone, and OK
                                // has to keep the stored "kept" rather than replace it with an
                                // empty text.
                                SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&blank));
                                EXPECT_EQ(NodeLabels(tree).size(), 13u) << "no screen nodes when publishing";
                              }),
                              EditLine(u"Top Left", 0, u"a"), Action::Click(Dlg::kList), Action::Run([&](HWND dialog) {
                                list = WindowText(GetDlgItem(dialog, Dlg::kListText));
                                button = WindowText(GetDlgItem(dialog, Dlg::kList));
                                clearEnabled = IsWindowEnabled(GetDlgItem(dialog, Dlg::kClearAll));
                              }),
                              Action::Click(Dlg::kOk)},
                             false);
  EXPECT_EQ(result, Dlg::kResultOk);
  EXPECT_EQ(Text(application.publishSet.GetLine(kBannerBottomRight).text), u"kept");
  EXPECT_EQ(Text(application.publishSet.GetLine(kBannerTopLeft).text), u"a");
  // In the list view the same button offers the way back to editing, and Clear All is disabled.
  EXPECT_EQ(button, u"Edit");
  EXPECT_FALSE(clearEnabled);
  // Position 0 means the list must begin with this text. Watermark and Top Center have no lines
  // and still appear as bare headings; the line of Top Left is indented by four spaces.
  EXPECT_EQ(list.find(u"Watermark\r\nTop Left\r\n    a\r\nTop Center\r\n"), 0u) << std::string(list.begin(), list.end());
  // A locked screen banner counts though publishing does not show it: the font of the set is
  // listed.
  EXPECT_NE(list.find(u"\r\nRight Bottom\r\n\r\nFont from CSF:\r\n    Courier New, 18pt, Bold"), std::u16string::npos)
      << std::string(list.begin(), list.end());
}

}  // namespace
}  // namespace OXU::test
