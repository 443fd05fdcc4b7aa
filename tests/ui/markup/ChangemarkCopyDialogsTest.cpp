// The copy of changemarks: the options dialog as the user meets it (the defaults it opens on,
// the choices that disable others, the font in points) and the progress window that runs the
// copy once it shows.
#include <gtest/gtest.h>

#include "dialogs/MarkupDialogOwner.h"
#include "platform/win/commdlg/CommDlg.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/testing/Driver.h"
#include "ui/markup/CChangemarksCopyDlg.h"
#include "ui/markup/ChangemarksCopyStatusDlg.h"
#include "ui/shell/DialogHelpers.h"

namespace OXU::test {
namespace {

using oxu::win::kFontFaceControl;
using oxu::win::kFontSizeControl;
using oxu::win::ModalKind;
using oxu::win::testing::Action;
using oxu::win::testing::Match;
using Dlg = CChangemarksCopyDlg;

// What a dialog's check boxes and radio buttons show and whether they can be used.
struct ItemState {
  // The order matters to the braced values in the tests: {false, true} is an unchecked box that
  // can be used.
  bool checked, enabled;
  bool operator==(const ItemState&) const = default;
};
ItemState StateOf(HWND dialog, int id) {
  // The comparison turns the BOOL into a bool, since braces do not allow the narrowing from int.
  return {IsItemChecked(dialog, id), IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE};
}

// DoModal does not return until its dialog closes, so the tests hand the driver every step
// beforehand and collect what they saw through captured variables.
class ChangemarkCopyDialogs : public ::testing::Test {
 protected:
  // The driver reports its failures only through this callback, so they are turned into test
  // failures here.
  void SetUp() override { driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; }); }
  // Runs the options dialog with the steps, then OK.
  ChangemarkCopyOptions Run(int selected, const ChangemarkCopyOptions& options, std::vector<Action> steps,
                            INT_PTR expected = IDOK) {
    // With another expected result the caller's own steps must close the dialog, as CancelAndHelp
    // does with IDCANCEL.
    if (expected == IDOK) steps.push_back(Action::Click(IDOK));
    driver.Answer(Match::Dialog(Dlg::kTemplate), steps);
    Dlg dialog(&owner, selected, options);
    EXPECT_EQ(dialog.DoModal(nullptr), expected);
    return dialog.GetOptions();
  }

  oxu::win::testing::Driver driver;
  MarkupDialogOwner owner;
};

TEST_F(ChangemarkCopyDialogs, NothingSelectedOpensOnAllNotesWithSelectedDisabled) {
  ItemState selected{}, all{}, bookmark{};
  bool sizesEnabled = false;
  ChangemarkCopyOptions stored;
  stored.selectedOnly = true;  // remembered from a run with a selection
  // An index of -1 means no changemark is selected. The controls are read in a step because they
  // exist only while the dialog is open.
  const ChangemarkCopyOptions chosen = Run(-1, stored, {Action::Run([&](HWND dialog) {
                                             selected = StateOf(dialog, Dlg::kSelected);
                                             all = StateOf(dialog, Dlg::kAll);
                                             bookmark = StateOf(dialog, Dlg::kBookmarkPage);
                                             sizesEnabled = IsWindowEnabled(GetDlgItem(dialog, Dlg::kImageSize));
                                           })});
  EXPECT_EQ(selected, (ItemState{false, false}));
  EXPECT_EQ(all, (ItemState{true, true}));
  EXPECT_EQ(bookmark, (ItemState{true, true}));
  EXPECT_TRUE(sizesEnabled);
  EXPECT_FALSE(chosen.selectedOnly);
  EXPECT_TRUE(chosen.bookmarkPage && chosen.images && chosen.hyperlinks);
}

TEST_F(ChangemarkCopyDialogs, SelectedChangemarkClearsAndDisablesTheBookmarkPage) {
  std::vector<ItemState> bookmark;
  // The same step is used several times and appends on each run, so the vector holds the box's
  // state after each click in order.
  const auto look = Action::Run([&](HWND dialog) { bookmark.push_back(StateOf(dialog, Dlg::kBookmarkPage)); });
  const ChangemarkCopyOptions chosen =
      Run(4, ChangemarkCopyOptions{}, {look, Action::Click(Dlg::kSelected), look, Action::Click(Dlg::kAll), look});
  // Going back to all notes enables the box again but does not restore its tick, so the page stays
  // off although the default options have it on.
  EXPECT_EQ(bookmark, (std::vector<ItemState>{{true, true}, {false, false}, {false, true}}));
  EXPECT_FALSE(chosen.bookmarkPage);
  EXPECT_FALSE(chosen.selectedOnly);
  // Opening on the selected changemark starts with the bookmark page off.
  ChangemarkCopyOptions selectedOnly;
  selectedOnly.selectedOnly = true;
  // The step still appends to this vector, so the three earlier states must go first.
  bookmark.clear();
  EXPECT_TRUE(Run(4, selectedOnly, {look}).selectedOnly);
  EXPECT_EQ(bookmark, (std::vector<ItemState>{{false, false}}));
}

TEST_F(ChangemarkCopyDialogs, ImageSizesAndImages) {
  // The three entries stand for 2, 4 and 6 inches. A stored index past the end shows the last
  // entry (5 gives 2, so 6 inches), while a negative one shows the middle entry (-1 gives 1, so 4
  // inches).
  const struct {
    int stored;
    int shown;
    double inches;
  } cases[] = {{0, 0, 2}, {1, 1, 4}, {5, 2, 6}, {-1, 1, 4}};
  for (const auto& c : cases) {
    ChangemarkCopyOptions options;
    options.imageSizeIndex = c.stored;
    // No case expects -1, which is also what the box returns with no selection, so a step that did
    // not run fails the check.
    LRESULT shown = -1;
    std::u16string text;
    const ChangemarkCopyOptions chosen = Run(-1, options, {Action::Run([&](HWND dialog) {
                                               shown = SendDlgItemMessageW(dialog, Dlg::kImageSize, CB_GETCURSEL, 0, 0);
                                               text = DialogItemText(dialog, Dlg::kImageSize).GetData();
                                             })});
    EXPECT_EQ(shown, c.shown) << c.stored;
    EXPECT_DOUBLE_EQ(chosen.imageWidth, c.inches);
    EXPECT_DOUBLE_EQ(chosen.imageHeight, c.inches);
    if (c.stored == 5) {
      EXPECT_EQ(text, u"Large    (6\"x6\")");
    }
  }
  // Without images the size cannot be chosen; the last size picked is kept.
  bool sizesEnabled = true;
  // Images are on by default, so a single click turns them off before the size box is looked at.
  const ChangemarkCopyOptions plain =
      Run(-1, ChangemarkCopyOptions{}, {Action::Click(Dlg::kImages), Action::Select(Dlg::kImageSize, 1), Action::Run([&](HWND dialog) {
                                          sizesEnabled = IsWindowEnabled(GetDlgItem(dialog, Dlg::kImageSize));
                                        })});
  EXPECT_FALSE(sizesEnabled);
  EXPECT_FALSE(plain.images);
}

TEST_F(ChangemarkCopyDialogs, TheFontIsKeptInPoints) {
  ChangemarkCopyOptions options;
  // The negative height counts points here, not pixels: -12 shows as "12" and an entered 14 comes
  // back as -14. A pixel height at 96 dpi would be -16 for 12 points.
  options.font.lfHeight = -12;
  std::u16string shownSize;
  // The font dialog opens inside the options dialog's click on kFont, so both answers must be
  // queued before DoModal.
  driver.Answer(Match::Dialog(Dlg::kTemplate), {Action::Click(Dlg::kFont), Action::Click(IDOK)});
  // The size is read first, because a later step overwrites it.
  driver.Answer(Match::Kind(ModalKind::FontDialog),
                {Action::Run([&](HWND dialog) { shownSize = DialogItemText(dialog, kFontSizeControl).GetData(); }),
                 Action::SetText(kFontFaceControl, u"Liberation Serif"), Action::SetText(kFontSizeControl, u"14"),
                 Action::Click(IDOK)});
  Dlg dialog(&owner, -1, options);
  EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
  const ChangemarkCopyOptions chosen = dialog.GetOptions();
  EXPECT_EQ(shownSize, u"12");
  EXPECT_EQ(chosen.font.lfHeight, -14);
  EXPECT_EQ(std::u16string(chosen.font.lfFaceName), u"Liberation Serif");
}

TEST_F(ChangemarkCopyDialogs, CancelAndHelp) {
  // Help leaves the dialog open, so Cancel can follow it as the step that ends the dialog.
  Run(-1, ChangemarkCopyOptions{}, {Action::Click(Dlg::kHelp), Action::Click(IDCANCEL)}, IDCANCEL);
  EXPECT_EQ(owner.helpTopics, std::vector<int>{Dlg::kHelpTopic});
}

TEST_F(ChangemarkCopyDialogs, TheProgressWindowRunsTheCopyOnceShown) {
  std::u16string before, after;
  LRESULT position = -1;
  int copies = 0;
  // Filled in once the window exists. The copy captures it by reference and does not run before
  // DoModal, so it sees the final value.
  ChangemarksCopyStatusDlg* status = nullptr;
  ChangemarksCopyStatusDlg window(&owner, [&] {
    ++copies;
    ChangemarksCopyStatusDlg* running = ChangemarksCopyStatusDlg::Running();
    // A failed ASSERT leaves only this lambda; the checks after DoModal still run.
    ASSERT_EQ(running, status);
    HWND dialog = GetActiveWindow();
    // Read before UpdateProgress, to catch the text the window opens with.
    before = DialogItemText(dialog, ChangemarksCopyStatusDlg::kText).GetData();
    running->UpdateProgress(DLString(u"Copying Changemark 1 of 2"), 50, true);
    after = DialogItemText(dialog, ChangemarksCopyStatusDlg::kText).GetData();
    position = SendDlgItemMessageW(dialog, ChangemarksCopyStatusDlg::kProgress, PBM_GETPOS, 0, 0);
  });
  status = &window;
  // The result is -1 even after a completed copy, and the window without an owner below returns
  // the same, so only the count of copies tells the two apart.
  EXPECT_EQ(window.DoModal(nullptr), -1);
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(before, u"Preparing to copy Changemark notes...");
  EXPECT_EQ(after, u"Copying Changemark 1 of 2");
  EXPECT_EQ(position, 50);
  // The running window is forgotten once it closes.
  EXPECT_EQ(ChangemarksCopyStatusDlg::Running(), nullptr);
  // Without the control nothing is copied.
  ChangemarksCopyStatusDlg orphan(nullptr, [&] { ++copies; });
  EXPECT_EQ(orphan.DoModal(nullptr), -1);
  EXPECT_EQ(copies, 1);
}

}  // namespace
}  // namespace OXU::test
