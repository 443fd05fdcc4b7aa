// The verify panel over an edit markup of three blockouts, one of them without a reason: the
// count and its wrapping steps, the reason list with "<blank>" first and its filter, a colour
// filter that matches nothing, the image pages with the text hidden while they are stepped,
// the description of the reason in hand, and reasons and descriptions that are too long or
// hold control characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MarkupFilesFixture.h"
#include "OxtPackage.h"
#include "control/COrlixXView.h"
#include "control/automation/COxAnswers.h"
#include "control/services/ZODTriadManager.h"
#include "markup/model/CRedlineElement.h"
#include "platform/com/Bstr.h"
#include "platform/com/ole/Accessible.h"
#include "platform/win/Accessibility.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/testing/Driver.h"
#include "ui/markup/CMrkEntityManager.h"
#include "ui/shell/COXControl.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "ui/shell/CVerifyPanel.h"
#include "ui/shell/CYesNoOrCancelDlg.h"
#include "view/ZODCompareView.h"

namespace OXU::testing {
namespace {

// The reply handler of the last test compares incoming event ids with this number to pick the
// request it answers; other events pass it by.
constexpr DISPID kRequestRedactionReasonDescriptions = 100;

// Opens a package, adds blockouts, shows the verify panel, then reads the panel back through its
// real child windows. OpenWithBlockouts or ShowPanel has to run before the other helpers, because
// they reach the items through `panel`. Input is sent as clicks or combo messages, and each of
// these helpers pumps messages afterwards so that the state a test reads next has settled.
class VerifyPanelTest : public MarkupFilesTest {
 protected:
  // Three blockouts from top to bottom: "Privacy", none, "Legal".
  void OpenWithBlockouts() {
    Open();
    ASSERT_EQ(viewer->NewMarkup(), S_OK);
    // The ids come back in creation order and the tests rely on it: ids[0] is "Privacy", ids[1]
    // the one without a reason, ids[2] "Legal".
    ids = CreateMarkups({{"Blockout", u"Privacy", 0.1, 0.8, 0.3, 0.9},
                         {"Blockout", u"", 0.1, 0.5, 0.3, 0.6},
                         {"Blockout", u"Legal", 0.1, 0.1, 0.3, 0.2}});
    // A failing ASSERT returns from this helper only, so the panel is then not shown.
    ASSERT_EQ(ids.size(), 3u);
    ShowPanel();
  }
  // Fetches the panel pointer anew at each call, so a test that closes the file and opens it again
  // calls this again before using `panel`.
  void ShowPanel() {
    ASSERT_EQ(viewer->SetDisplayPanel(CPanelContainerCtrl::kVerify, 1), S_OK);
    panel = control->panelContainer->GetVerifyPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(IsWindowVisible(panel->GetHwnd()));
    driver.PumpUntilIdle();
  }
  HWND Item(int32_t id) const { return GetDlgItem(panel->GetHwnd(), id); }
  static std::u16string Text(HWND window) {
    // GetWindowTextW counts the terminating null in the buffer size but not in its result, hence
    // the extra character. For "All" the length is 3, the buffer 4, and the final resize brings it
    // back to 3. An empty window text gives a buffer of 1 and an empty result.
    std::u16string text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
  }
  std::u16string Result() const { return Text(Item(CVerifyPanel::kResultText)); }
  // A click in the middle of the panel's item, as the user makes it.
  void Click(int32_t id) {
    RECT client{};
    // A client rectangle starts at 0,0, so half of right and bottom is the middle: an item of 80
    // by 20 is clicked at 40,10.
    GetClientRect(Item(id), &client);
    driver.Click(Item(id), POINT{client.right / 2, client.bottom / 2});
    driver.PumpUntilIdle();
  }
  bool Enabled(int32_t id) const {
    // A window that has no COXControl behind it counts as disabled, so a false here can also mean
    // that there is no such widget.
    const COXControl* widget = COXControl::FromWindow(Item(id));
    return widget != nullptr && widget->IsEnabled();
  }
  // The order is first, previous, next, last. The tests compare with four equal values, so one
  // button out of step fails them.
  std::vector<bool> NavigationEnabled() const {
    return {Enabled(CVerifyPanel::kFirst), Enabled(CVerifyPanel::kPrevious), Enabled(CVerifyPanel::kNext),
            Enabled(CVerifyPanel::kLast)};
  }
  std::u16string CurrentReason() {
    // With no blockout selected the id is empty and the lookup is expected to find nothing, which
    // reads "(none)". That keeps it apart from a selected blockout without a reason, which reads
    // as an empty text.
    const std::u16string id = CurrentId();
    CRedlineElement* markup = control->entityManager->FindMarkup(DLString(id.c_str()));
    return markup != nullptr ? std::u16string(markup->GetComment().GetData()) : u"(none)";
  }
  std::u16string CurrentId() {
    // Looks only at the markups this test created. An id whose markup is gone is skipped, and if
    // several were selected the earliest created would be returned.
    for (const std::u16string& id : ids)
      if (CRedlineElement* markup = control->entityManager->FindMarkup(DLString(id.c_str())); markup && markup->IsSelected())
        return id;
    return u"";
  }
  std::vector<std::u16string> ReasonList() const {
    HWND list = Item(CVerifyPanel::kReasonCombo);
    std::vector<std::u16string> items;
    // On failure CB_GETCOUNT returns CB_ERR, which is -1, so the loop does not run and the list
    // reads as empty.
    const LRESULT count = SendMessageW(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      // CB_GETLBTEXT writes a terminating null that CB_GETLBTEXTLEN leaves out: "Legal" has length
      // 5, needs a buffer of 6 and is cut back to 5.
      std::u16string text(static_cast<size_t>(SendMessageW(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0)) + 1, u'\0');
      text.resize(static_cast<size_t>(
          SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()))));
      items.push_back(text);
    }
    return items;
  }
  void Choose(int32_t combo, int index) {
    // CB_SETCURSEL changes the selection without notifying the parent, so the CBN_SELCHANGE that a
    // user's choice would cause is sent by hand. Without it the panel would not learn of the new
    // row.
    SendMessageW(Item(combo), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(panel->GetHwnd(), WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(combo)));
    driver.PumpUntilIdle();
  }
  // The index is a row of ReasonList, where "<blank>" takes row 0 if it is listed.
  void ChooseReason(int index) { Choose(CVerifyPanel::kReasonCombo, index); }
  // The name a screen reader reads for an item, through its accessible object.
  std::u16string AccessibleName(int32_t id) const {
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(Item(id), static_cast<DWORD>(OBJID_WINDOW), IID_IAccessible,
                                          reinterpret_cast<void**>(&accessible))))
      return u"(no accessible object)";
    // CHILDID_SELF asks for the name of the object itself and not of one of its children.
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr;
    const HRESULT asked = accessible->get_accName(self, &name);
    accessible->Release();
    // The name is copied before the string is freed. SysFreeString accepts null, so the case
    // without a name needs no branch of its own.
    std::u16string text = asked == S_OK && name != nullptr ? std::u16string(name) : u"(no name)";
    SysFreeString(name);
    return text;
  }
  bool TextDrawn() { return control->triadManager->GetView()->IsTextVisible(); }

  // Null until ShowPanel has run; the fixture does not delete it.
  CVerifyPanel* panel = nullptr;
  std::vector<std::u16string> ids;
};

TEST_F(VerifyPanelTest, TheCountStepsThroughTheBlockoutsAndWrapsBothWays) {
  OpenWithBlockouts();
  EXPECT_EQ(panel->GetMatchCount(), 3);
  EXPECT_EQ(Result(), u"Redaction 1 of 3") << "showing the panel goes to the first";
  EXPECT_EQ(CurrentId(), ids[0]);
  Click(CVerifyPanel::kNext);
  Click(CVerifyPanel::kNext);
  EXPECT_EQ(Result(), u"Redaction 3 of 3");
  EXPECT_EQ(CurrentId(), ids[2]);
  Click(CVerifyPanel::kNext);
  EXPECT_EQ(Result(), u"Redaction 1 of 3") << "past the last comes the first";
  EXPECT_EQ(CurrentId(), ids[0]);
  Click(CVerifyPanel::kPrevious);
  EXPECT_EQ(Result(), u"Redaction 3 of 3") << "before the first comes the last";
  Click(CVerifyPanel::kFirst);
  EXPECT_EQ(Result(), u"Redaction 1 of 3");
  Click(CVerifyPanel::kLast);
  EXPECT_EQ(Result(), u"Redaction 3 of 3");
  EXPECT_EQ(NavigationEnabled(), std::vector<bool>(4, true));
  // Closing (the markup unsaved) and opening again starts over without the markups that went.
  driver.Answer(oxu::win::testing::Match::Dialog(CYesNoOrCancelDlg::kTemplate),
                {oxu::win::testing::Action::Click(CYesNoOrCancelDlg::kNo)});
  // The answer to the save question is registered beforehand, because the dialog comes up while
  // CloseFile is still running.
  ASSERT_EQ(viewer->CloseFile(), S_OK);
  Open();
  ShowPanel();
  EXPECT_EQ(Result(), u"No editable redactions found.");
  EXPECT_EQ(NavigationEnabled(), std::vector<bool>(4, false));
}

TEST_F(VerifyPanelTest, BlankIsListedFirstAndSelectsOnlyTheBlockoutWithoutReason) {
  OpenWithBlockouts();
  // The reasons are in alphabetical order, not in the order of creation: "Legal" was made last but
  // comes before "Privacy".
  EXPECT_EQ(ReasonList(), (std::vector<std::u16string>{u"<blank>", u"Legal", u"Privacy"}));
  EXPECT_FALSE(Enabled(CVerifyPanel::kReasonCombo)) << "until \"With reason:\" is checked";
  // The radio controls draw their window texts: their labels, not their tooltips.
  for (const auto& [radio, label] : {std::pair{CVerifyPanel::kAllRadio, u"All"}, std::pair{CVerifyPanel::kReasonRadio, u"With reason:"},
                                     std::pair{CVerifyPanel::kColourRadio, u"With color:"}})
    EXPECT_EQ(Text(Item(radio)), label);
  Click(CVerifyPanel::kReasonRadio);
  // No reason has been chosen yet, so checking the radio filters by the row already in the box,
  // "<blank>".
  EXPECT_EQ(panel->GetMatchCount(), 1);
  EXPECT_EQ(Result(), u"Redaction 1 of 1\r\n(filter applied)");
  EXPECT_EQ(CurrentId(), ids[1]);
  EXPECT_EQ(NavigationEnabled(), std::vector<bool>(4, true)) << "one redaction still steps";
  Click(CVerifyPanel::kNext);
  EXPECT_EQ(CurrentId(), ids[1]) << "the only match is the next one too";
  ChooseReason(2);
  EXPECT_EQ(CurrentReason(), u"Privacy");
  EXPECT_EQ(Result(), u"Redaction 1 of 1\r\n(filter applied)");
  Click(CVerifyPanel::kAllRadio);
  EXPECT_EQ(Result(), u"Redaction 1 of 3") << "the filter is off again";
}

TEST_F(VerifyPanelTest, AColourNoBlockoutHasFindsNothingAndSaysTheFilterIsApplied) {
  OpenWithBlockouts();
  EXPECT_FALSE(Enabled(CVerifyPanel::kColourButton)) << "until \"With color:\" is checked";
  // RGB puts red in the lowest byte, so this value is 0x563412. It is set before the radio is
  // clicked, so the click filters by it.
  panel->SetFilterColour(RGB(0x12, 0x34, 0x56));
  Click(CVerifyPanel::kColourRadio);
  EXPECT_TRUE(Enabled(CVerifyPanel::kColourButton));
  EXPECT_EQ(panel->GetMatchCount(), 0);
  EXPECT_EQ(Result(), u"No editable redactions found.\r\n(filter applied)");
  EXPECT_EQ(NavigationEnabled(), std::vector<bool>(4, false));
  // The blockouts' own colour finds all three.
  const DLColor own = control->entityManager->FindMarkup(DLString(ids[0].c_str()))->GetProperties()->BlockoutColor;
  panel->SetFilterColour(RGB(own.red, own.green, own.blue));
  Click(CVerifyPanel::kColourRadio);
  EXPECT_EQ(panel->GetMatchCount(), 3);
  EXPECT_EQ(Result(), u"Redaction 1 of 3\r\n(filter applied)");
}

TEST_F(VerifyPanelTest, WithoutImagePagesTheTextStaysDrawn) {
  Open();
  ShowPanel();
  ASSERT_TRUE(control->SelectVerifyPanelItem(CVerifyPanel::kImageAreas));
  driver.PumpUntilIdle();
  EXPECT_TRUE(panel->GetImagePages().empty());
  EXPECT_EQ(Result(), u"No image areas found.");
  EXPECT_TRUE(TextDrawn());
  EXPECT_EQ(NavigationEnabled(), std::vector<bool>(4, false));
  EXPECT_FALSE(IsWindowVisible(Item(CVerifyPanel::kReasonRadio))) << "the filters are for redactions";
  // A kind the list does not hold selects its first entry, the redactions.
  ASSERT_TRUE(control->SelectVerifyPanelItem(7));
  driver.PumpUntilIdle();
  EXPECT_EQ(panel->GetTarget(), CVerifyPanel::kRedactions);
  EXPECT_TRUE(IsWindowVisible(Item(CVerifyPanel::kReasonRadio)));
}

TEST_F(VerifyPanelTest, TheTargetBoxIsNamedFromItsHiddenLabelAndSaysWhenTheTextIsHidden) {
  Open();
  ShowPanel();
  EXPECT_EQ(AccessibleName(CVerifyPanel::kTargetCombo), u"Search Target. ");
  // Clears what showing the panel may have recorded, so a name change found below comes from the
  // choice of target.
  oxu::win::ClearWinEventJournal();
  // The target constant is used as the row in the box as well, so the two numberings have to
  // agree.
  Choose(CVerifyPanel::kTargetCombo, CVerifyPanel::kImageAreas);
  const std::u16string note = Text(Item(CVerifyPanel::kHiddenTextNote));
  EXPECT_EQ(note.rfind(u"Text has been hidden", 0), 0u);
  EXPECT_EQ(AccessibleName(CVerifyPanel::kTargetCombo), u"Search Target. " + note);
  const auto events = oxu::win::WinEventJournal();
  EXPECT_TRUE(std::any_of(events.begin(), events.end(), [&](const auto& e) {
    return e.event == EVENT_OBJECT_NAMECHANGE && e.hwnd == Item(CVerifyPanel::kTargetCombo);
  }));
  Choose(CVerifyPanel::kTargetCombo, CVerifyPanel::kRedactions);
  EXPECT_EQ(AccessibleName(CVerifyPanel::kTargetCombo), u"Search Target. ");
}

TEST_F(VerifyPanelTest, OneImagePageIsShownWithTheTextHiddenAndDisablesStepping) {
  testsupport::ScratchFolder images;
  const std::string picture = OXU_FIXTURES "/../../res/viewer/widgets/radio_checked.png";
  Open(PackageFrom(images, "one-image",
                   "page \"Words\"\n0x8001 [f32 0 0 850 1100] f32 0.01 text \"words\" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0\n"
                   "page \"Picture\"\n0x1020 text \"" + picture + "\"\n"));
  ShowPanel();
  panel->SetTarget(CVerifyPanel::kImageAreas);
  driver.PumpUntilIdle();
  // Image pages are numbered from 0 and the viewer's current page from 1, so the second page is 1
  // here and 2 below. "Page 1 of 1" counts image pages only.
  EXPECT_EQ(panel->GetImagePages(), std::vector<int>{1});
  EXPECT_EQ(Result(), u"Page 1 of 1");
  INT page = 0;
  viewer->get_CurrentPageNumber(&page);
  EXPECT_EQ(page, 2);
  EXPECT_FALSE(TextDrawn()) << "the text is hidden while image pages are reviewed";
  EXPECT_EQ(NavigationEnabled(), std::vector<bool>(4, false)) << "one page has nowhere to step";
  EXPECT_TRUE(IsWindowVisible(Item(CVerifyPanel::kHiddenTextNote)));
  ASSERT_EQ(viewer->SetDisplayPanel(CPanelContainerCtrl::kThumbnails, 1), S_OK);
  driver.PumpUntilIdle();
  EXPECT_TRUE(TextDrawn()) << "hiding the panel draws the text again";
}

TEST_F(VerifyPanelTest, AReasonTheHostDoesNotDescribeReadsNoDescription) {
  OpenWithBlockouts();
  ASSERT_EQ(viewer->put_MouseTool(10), S_OK);
  Click(CVerifyPanel::kFirst);
  EXPECT_EQ(Text(Item(CVerifyPanel::kDescription)), u"<No Description>");
}

// The host's answer: a description of control characters and far more text than is shown.
TEST_F(VerifyPanelTest, LongReasonsAndDescriptionsWithControlCharactersAreShownCleanedAndClipped) {
  // 1,048,576 characters, far beyond both limits. The handler captures its own copy because it can
  // run after this local is gone.
  const std::u16string huge(1 << 20, u'x');
  // The reply outlives the test's body: the control asks again while it closes.
  log->reply = [huge](DISPID id, DISPPARAMS& params) {
    // The count is checked before indexing. Arguments in DISPPARAMS are stored last first, so
    // rgvarg[3] of five is the second argument.
    if (id != kRequestRedactionReasonDescriptions || params.cArgs != 5) return;
    if (const auto answer = com::ComPtr<IOxStringAnswer>::QueryFrom(params.rgvarg[3].punkVal))
      answer->put_Answer(com::Bstr(u"line\x01one\nline two" + huge).Get());
  };
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  const std::u16string reason = u"bad\x02\x07reason" + huge;
  ids = CreateMarkups({{"Blockout", reason, 0.1, 0.8, 0.3, 0.9}, {"Blockout", u"Legal", 0.1, 0.1, 0.3, 0.2}});
  ASSERT_EQ(ids.size(), 2u);
  ShowPanel();
  const std::vector<std::u16string> listed = ReasonList();
  // Both blockouts have a reason, so there is no "<blank>" row: "Legal" is row 0 and the long
  // reason row 1.
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[1].size(), static_cast<size_t>(CVerifyPanel::kMaxReasonLength));
  // Each control character becomes one space: 3 letters, 2 spaces and 6 letters make the 11
  // compared.
  EXPECT_EQ(listed[1].substr(0, 11), u"bad  reason");
  Click(CVerifyPanel::kReasonRadio);
  ChooseReason(1);
  EXPECT_EQ(panel->GetMatchCount(), 1) << "the whole reason filters";
  EXPECT_EQ(CurrentId(), ids[0]);
  ASSERT_EQ(viewer->put_MouseTool(10), S_OK);
  Click(CVerifyPanel::kFirst);
  // The box reads its line breaks back as CR LF.
  std::u16string description = Text(Item(CVerifyPanel::kDescription));
  // Dropping CR leaves one character per line break, as the length limit counts them.
  std::erase(description, u'\r');
  EXPECT_EQ(description.size(), static_cast<size_t>(CVerifyPanel::kMaxDescriptionLength));
  // "line one" is 8 characters, the line break 1 and "line two" 8, together 17; the line feed
  // survives the cleaning while \x01 turns into a space.
  EXPECT_EQ(description.substr(0, 17), u"line one\nline two");
}

}  // namespace
}  // namespace OXU::testing
