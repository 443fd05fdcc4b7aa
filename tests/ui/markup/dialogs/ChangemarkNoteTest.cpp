// The changemark note: pasting the selected text into the box last clicked, pasting the host's
// or the clipboard's text, the type and state lists, and the title it insists on.
#include <gtest/gtest.h>

#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/testing/Driver.h"
#include "ui/markup/dialogs/ZODChangemarkEditCtrl.h"
#include "ui/shell/DialogHelpers.h"
#include "MarkupDialogOwner.h"

namespace OXU::test {
namespace {

using Note = ZODChangemarkEditCtrl;
using oxu::win::ModalKind;
using oxu::win::testing::Action;
using oxu::win::testing::Match;

// Runs the changemark note against a scripted owner and compares the values the note object holds
// after the dialog closes. The owner supplies the selected text, the host's paste answer and the
// type configuration, so a test sets these up before it opens the note. Steps are queued on the
// driver ahead of DoModal, and the table-driven tests queue them afresh for each case. In this
// configuration Remark is the default type with a single state, while Issue marks its second
// state, Closed, as the default.
constexpr const char16_t* kTypes =
    u"<ChangemarkConfiguration><Types>"
    u"<ChangemarkType name=\"Issue\">"
    u"<State name=\"Open\"><Color><red>255</red><green>0</green><blue>0</blue></Color></State>"
    u"<State name=\"Closed\" defaultState=\"true\"><Color><red>0</red><green>128</green><blue>0</blue></Color></State>"
    u"</ChangemarkType>"
    u"<ChangemarkType name=\"Remark\" defaultType=\"true\">"
    u"<State name=\"New\"><Color><red>0</red><green>0</green><blue>255</blue></Color></State>"
    u"</ChangemarkType>"
    u"</Types></ChangemarkConfiguration>";

// CB_GETLBTEXT takes no buffer size, so the items used here have to fit into 64 characters with
// their terminator. Rebuilding the string from c_str() drops the unused zeros, without which the
// comparison with a literal would fail.
std::vector<std::u16string> Items(HWND dialog, int id) {
  std::vector<std::u16string> items;
  HWND list = GetDlgItem(dialog, id);
  const auto n = SendMessageW(list, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    std::u16string text(64, u'\0');
    SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    items.emplace_back(text.c_str());
  }
  return items;
}

std::u16string Text(HWND dialog, int id) { return DialogItemText(dialog, id).GetData(); }

class ChangemarkNote : public ::testing::Test {
 protected:
  // Failures seen by the driver are recorded without ending the test, so the remaining cases of a
  // table still run.
  void SetUp() override { driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; }); }

  oxu::win::testing::Driver driver;
  MarkupDialogOwner owner;
};

// Line feeds inside the selection become spaces, but a leading one stays, and so does a carriage
// return: "\nlead\r\nend" is pasted as "\nlead\r end". With the title box clicked, "T" is followed
// directly by the pasted text, giving "Tone two three", and the text box stays empty.
TEST_F(ChangemarkNote, SelectedTextBecomesOneLineInTheBoxLastClicked) {
  struct Case {
    std::u16string selected;
    int clicked;
    std::u16string title;
    std::u16string text;
  };
  const std::vector<Case> cases = {
      {u"one\ntwo\nthree", Note::kText, u"T", u"one two three"},
      {u"one\ntwo\nthree", Note::kTitle, u"Tone two three", u""},
      {u"\nlead\r\nend", Note::kText, u"T", u"\nlead\r end"},
  };
  for (const Case& c : cases) {
    owner.selectedText = c.selected.c_str();
    driver.Answer(Match::Dialog(Note::kTemplate),
                  {Action::Run([&](HWND dialog) {
                     // The click comes first because pressing the paste button moves on from the
                     // box; the note has to remember which box was clicked last.
                     driver.ClickControl(dialog, c.clicked);
                     // The caret at the end of the box.
                     const int end = GetWindowTextLengthW(GetDlgItem(dialog, c.clicked));
                     // Equal start and end place the caret without selecting anything, so the
                     // paste adds to the "T" instead of replacing it.
                     SendDlgItemMessageW(dialog, c.clicked, EM_SETSEL, static_cast<WPARAM>(end), end);
                   }),
                   Action::Click(Note::kPasteSelected), Action::Click(IDOK)});
    Note note(&owner);
    note.SetTitle(u"T");
    EXPECT_EQ(note.DoModal(nullptr), IDOK);
    EXPECT_EQ(std::u16string(note.GetTitle().GetData()), c.title);
    EXPECT_EQ(std::u16string(note.GetText().GetData()), c.text);
  }
}

// The two buttons depend on separate conditions: the selected text decides the first, the owner's
// manager the second. The cases change one condition at a time from the middle one, where both
// buttons show.
TEST_F(ChangemarkNote, PasteButtonsShowOnlyWhenThereIsSomethingToPaste) {
  struct Case {
    std::u16string selected;
    bool manager;
    bool pasteSelected;
    bool pasteText;
  };
  const std::vector<Case> cases = {
      {u"", true, false, true},
      {u"x", true, true, true},
      {u"x", false, true, false},
  };
  for (const Case& c : cases) {
    owner.selectedText = c.selected.c_str();
    owner.withManager = c.manager;
    bool pasteSelected = false, pasteText = false;
    driver.Answer(Match::Dialog(Note::kTemplate), {Action::Run([&](HWND dialog) {
                                                    pasteSelected = IsWindowVisible(GetDlgItem(dialog, Note::kPasteSelected));
                                                    pasteText = IsWindowVisible(GetDlgItem(dialog, Note::kPasteText));
                                                  }),
                                                  Action::Click(IDCANCEL)});
    Note note(&owner);
    EXPECT_EQ(note.DoModal(nullptr), IDCANCEL);
    EXPECT_EQ(pasteSelected, c.pasteSelected) << "selected: " << c.selected.size();
    EXPECT_EQ(pasteText, c.pasteText) << "manager: " << c.manager;
  }
}

TEST_F(ChangemarkNote, PasteTextTakesTheHostsAnswerElseTheClipboard) {
  // The clipboard is filled once and holds its text in both cases, so the first case also proves
  // that the host's answer wins over it.
  DLString(u"from the clipboard").CopyToClipboard();
  struct Case {
    bool hostAnswers;
    std::u16string text;
  };
  for (const Case& c : {Case{true, u"from the host"}, Case{false, u"from the clipboard"}}) {
    owner.hostAnswers = c.hostAnswers;
    // Set even when the host does not answer, so the second case would fail if the note used this
    // text without regard to that.
    owner.hostText = u"from the host";
    driver.Answer(Match::Dialog(Note::kTemplate), {Action::Click(Note::kPasteText), Action::Click(IDOK)});
    Note note(&owner);
    note.SetTitle(u"T");
    EXPECT_EQ(note.DoModal(nullptr), IDOK);
    EXPECT_EQ(std::u16string(note.GetText().GetData()), c.text);
  }
}

// The first OK meets an empty title and brings up the message box. After the box is answered the
// same dialog takes the title, and the second OK closes it, so a single DoModal call covers both
// attempts.
TEST_F(ChangemarkNote, AnEmptyTitleIsRefusedAndTheNoteStaysOpen) {
  std::u16string message;
  driver.Answer(Match::Dialog(Note::kTemplate), {Action::Click(IDOK), Action::SetText(Note::kTitle, u"Now titled"),
                                                 Action::Click(IDOK)});
  driver.Answer(Match::Kind(ModalKind::MessageBox),
                {Action::Run([&](HWND box) { message = Text(box, 0xFFFF); }), Action::Click(IDOK)});
  Note note(&owner);
  EXPECT_EQ(note.DoModal(nullptr), IDOK);
  // The message is copied out of the box while it is open, under the control id 0xFFFF.
  EXPECT_EQ(message, u"Please enter a title.");
  EXPECT_EQ(std::u16string(note.GetTitle().GetData()), u"Now titled");
}

TEST_F(ChangemarkNote, TypesAndStatesOfferTheConfiguredOnesAndTheNotesOwn) {
  // Without a loaded configuration the lists are hidden, so the cases below would have nothing to
  // compare; the test stops here if loading fails.
  ASSERT_TRUE(owner.changemarks.LoadFromString(kTypes));
  struct Case {
    std::u16string type, state;
    std::vector<std::u16string> types, states;
    std::u16string chosenType, chosenState;
    COLORREF color;
  };
  const std::vector<Case> cases = {
      // The default type and its default state.
      {u"", u"", {u"Issue", u"Remark"}, {u"New"}, u"Remark", u"New", RGB(0, 0, 255)},
      {u"issue", u"", {u"Issue", u"Remark"}, {u"Open", u"Closed"}, u"Issue", u"Closed", RGB(0, 128, 0)},
      // A type and a state the configuration does not know are offered as the note's own.
      {u"Query", u"Asked", {u"Issue", u"Remark", u"Query"}, {u"Asked"}, u"Query", u"Asked", RGB(1, 2, 3)},
      {u"Issue", u"Parked", {u"Issue", u"Remark"}, {u"Open", u"Closed", u"Parked"}, u"Issue", u"Parked", RGB(1, 2, 3)},
  };
  // The type is matched without regard to case: "issue" selects "Issue", and its default state
  // Closed is taken although Open is listed first. Unknown names are appended after the configured
  // ones, so Parked follows Open and Closed. An unknown type such as Query offers only the note's
  // own state.
  for (const Case& c : cases) {
    std::vector<std::u16string> types, states;
    driver.Answer(Match::Dialog(Note::kTemplate), {Action::Run([&](HWND dialog) {
                                                    types = Items(dialog, Note::kType);
                                                    states = Items(dialog, Note::kState);
                                                  }),
                                                  Action::Click(IDOK)});
    Note note(&owner);
    note.SetTitle(u"T");
    note.SetType(c.type.c_str());
    note.SetState(c.state.c_str());
    // A colour found nowhere in the configuration shows which source won. A configured state
    // replaces it, as New does with RGB(0, 0, 255), while an unknown state keeps it.
    note.SetStateColor(RGB(1, 2, 3));
    EXPECT_EQ(note.DoModal(nullptr), IDOK);
    EXPECT_EQ(types, c.types);
    EXPECT_EQ(states, c.states);
    EXPECT_EQ(std::u16string(note.GetType().GetData()), c.chosenType);
    EXPECT_EQ(std::u16string(note.GetState().GetData()), c.chosenState);
    EXPECT_EQ(note.GetStateColor(), c.color);
  }
}

TEST_F(ChangemarkNote, ChoosingAnotherTypeListsItsStates) {
  ASSERT_TRUE(owner.changemarks.LoadFromString(kTypes));
  std::vector<std::u16string> states;
  driver.Answer(Match::Dialog(Note::kTemplate),
                {Action::Run([](HWND dialog) {
                   SendDlgItemMessageW(dialog, Note::kType, CB_SETCURSEL, 0, 0);
                   // CB_SETCURSEL does not notify the parent window, so the selection change has
                   // to be sent by hand; without it the state list would still show the states of
                   // Remark, the type chosen at the start.
                   SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(Note::kType, CBN_SELCHANGE),
                                reinterpret_cast<LPARAM>(GetDlgItem(dialog, Note::kType)));
                 }),
                 Action::Run([&](HWND dialog) { states = Items(dialog, Note::kState); }), Action::Click(IDOK)});
  Note note(&owner);
  note.SetTitle(u"T");
  EXPECT_EQ(note.DoModal(nullptr), IDOK);
  EXPECT_EQ(states, (std::vector<std::u16string>{u"Open", u"Closed"}));
  EXPECT_EQ(note.GetTypeIndex(), 0);
  // The new type's default state is selected along with it, not the first in the list and not the
  // New of the former type.
  EXPECT_EQ(std::u16string(note.GetState().GetData()), u"Closed");
}

TEST_F(ChangemarkNote, WithoutConfiguredTypesTheListsHideAndTheNoteKeepsItsTypeAndState) {
  // Both start as true, so the false expected below can only come from the step that looked at the
  // lists.
  bool typeShown = true, stateShown = true;
  driver.Answer(Match::Dialog(Note::kTemplate), {Action::Run([&](HWND dialog) {
                                                  typeShown = IsWindowVisible(GetDlgItem(dialog, Note::kType));
                                                  stateShown = IsWindowVisible(GetDlgItem(dialog, Note::kState));
                                                }),
                                                Action::Click(IDOK)});
  // No configuration is loaded into the owner here, and OK must hand back type, state and colour
  // exactly as they were set.
  Note note(&owner);
  note.SetTitle(u"T");
  note.SetType(u"Issue");
  note.SetState(u"Open");
  note.SetStateColor(RGB(9, 9, 9));
  EXPECT_EQ(note.DoModal(nullptr), IDOK);
  EXPECT_FALSE(typeShown);
  EXPECT_FALSE(stateShown);
  EXPECT_EQ(std::u16string(note.GetType().GetData()), u"Issue");
  EXPECT_EQ(std::u16string(note.GetState().GetData()), u"Open");
  EXPECT_EQ(note.GetStateColor(), RGB(9, 9, 9));
}

}  // namespace
}  // namespace OXU::test
