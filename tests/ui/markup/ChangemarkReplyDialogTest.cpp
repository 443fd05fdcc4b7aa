// The reply dialog over a real markup controller: the types and states it offers, Enter in and
// outside the reply box, and the reply it adds to the changemark's conversation as one undo step.
#include <gtest/gtest.h>

#include "ChangemarkPanelOwner.h"
#include "foundation/Exceptions.h"
#include "markup/model/Conversation.h"
#include "markup/model/RedlineChangemarkElements.h"
#include "markup/model/ZODRedlineEventKinds.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/testing/Driver.h"
#include "ui/markup/CChangemarkDetailsDlg.h"
#include "ui/shell/DialogHelpers.h"
#include "view/MarkupControllerFixture.h"

namespace OXU::test {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;
using Dlg = CChangemarkDetailsDlg;

// Each test queues a script of actions on the driver first and then calls DoModal, which returns
// only once the script's last action has closed the dialog. Values that exist only while the
// window is open are copied into locals by Run lambdas and checked afterwards. The fixture
// supplies a changemark whose type is not among those configured here, and an owner whose flags
// and counters steer the dialog and record what it asked for. Replies are read back from the
// markup, not from the dialog.
constexpr const char16_t* kTypes =
    u"<ChangemarkConfiguration><Types>"
    u"<ChangemarkType name=\"Issue\">"
    u"<State name=\"Open\"><Color><red>255</red><green>0</green><blue>0</blue></Color></State>"
    u"<State name=\"Closed\"><Color><red>0</red><green>128</green><blue>0</blue></Color></State>"
    u"</ChangemarkType>"
    u"<ChangemarkType name=\"Remark\"><State name=\"New\"><Color><red>0</red><green>0</green><blue>255</blue></Color>"
    u"</State></ChangemarkType></Types></ChangemarkConfiguration>";

// Reads a combo box's entries in display order. CB_GETLBTEXT takes no buffer length, so entries
// must stay below 64 characters including the terminator; going through c_str() then drops the
// unused zeros of the buffer.
std::vector<std::u16string> Items(HWND dialog, int id) {
  std::vector<std::u16string> items;
  HWND list = GetDlgItem(dialog, id);
  // A failed CB_GETCOUNT gives CB_ERR, which is -1, so the loop does not run and the result is
  // empty.
  for (LRESULT i = 0, n = SendMessageW(list, CB_GETCOUNT, 0, 0); i < n; ++i) {
    std::u16string text(64, u'\0');
    SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
    items.emplace_back(text.c_str());
  }
  return items;
}

// Works for any control with a text: the tests use it for the shown entry of a combo box and for
// the content of the reply box.
std::u16string Selected(HWND dialog, int id) { return DialogItemText(dialog, id).GetData(); }

class ChangemarkReplyDialog : public OXU::testing::MarkupControllerTest {
 protected:
  // The base set-up must come first, because the lines below use the controller and AddRectangle
  // inherited from it.
  void SetUp() override {
    MarkupControllerTest::SetUp();
    // Without this hook a script step that goes wrong would be reported only to the driver and not
    // to gtest.
    driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; });
    // A fatal failure in SetUp keeps the test body from running, so no test works with an empty
    // configuration.
    ASSERT_TRUE(owner.changemarks.LoadFromString(kTypes));
    owner.controller = &controller;
    owner.withManager = false;
    note = static_cast<CRedlineChangemarkElement*>(AddRectangle(0, DLRect::FromBounds(10, 10, 30, 30), kRedlineChangemark));
    // Neither this type nor this state is in kTypes, and the colour below differs from each
    // configured one, so a value taken from the note can be told from one taken from the
    // configuration.
    note->Category = u"Query";
    note->State = u"Asked";
    note->StateColor = DLColor(1, 2, 3);
    note->ConversationGuid.Data1 = 77;
  }
  // The live replies of the note's conversation.
  std::vector<CRedlineChangemarkReplyElement*> Replies() const {
    // Built anew on each call, so the result follows Undo and Redo. BindReplies has to run before
    // the count is read. Callers use the returned pointers after this local conversation is gone,
    // so they must point at elements owned elsewhere.
    QIV::Markup::Conversation conversation(note);
    conversation.BindReplies();
    std::vector<CRedlineChangemarkReplyElement*> replies;
    for (unsigned i = 0; i < conversation.GetReplyCount(); ++i) replies.push_back(conversation.GetReply(i));
    return replies;
  }
  int RepliesTo() const { return static_cast<int>(Replies().size()); }

  oxu::win::testing::Driver driver;
  ChangemarkPanelOwner owner;
  CRedlineChangemarkElement* note = nullptr;
};

TEST_F(ChangemarkReplyDialog, ATypeOutsideTheConfigurationComesLastWithOnlyItsOwnState) {
  std::vector<std::u16string> types, states, statesAfter;
  std::u16string type, stateAfter;
  driver.Answer(Match::Dialog(Dlg::kTemplate),
                {Action::Run([&](HWND dialog) {
                   // This look comes before any selection, so it shows what the dialog fills in
                   // from the note itself.
                   types = Items(dialog, Dlg::kType);
                   type = Selected(dialog, Dlg::kType);
                   states = Items(dialog, Dlg::kState);
                 }),
                 Action::Select(Dlg::kType, 0), Action::Run([&](HWND dialog) {
                   // Selecting index 0, Issue, has replaced the single state Asked by the two
                   // states of Issue and chosen the first of them.
                   statesAfter = Items(dialog, Dlg::kState);
                   stateAfter = Selected(dialog, Dlg::kState);
                 }),
                 Action::Click(IDCANCEL)});
  Dlg dialog(note, &owner);
  EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
  EXPECT_EQ(types, (std::vector<std::u16string>{u"Issue", u"Remark", u"Query"}));
  EXPECT_EQ(type, u"Query");
  EXPECT_EQ(states, std::vector<std::u16string>{u"Asked"});
  EXPECT_EQ(statesAfter, (std::vector<std::u16string>{u"Open", u"Closed"}));
  EXPECT_EQ(stateAfter, u"Open");
}

TEST_F(ChangemarkReplyDialog, ReplyAddsOneUndoableReplyWithTheChosenTypeAndState) {
  // A baseline instead of a fixed number, so undo events left by the set-up do not matter.
  const int before = markups.GetUndoEventCount();
  // The type must be selected before the state, because a change of type refills the state list.
  // Type 0 is Issue, and its state 1 is Closed with the colour 0, 128, 0.
  driver.Answer(Match::Dialog(Dlg::kTemplate), {Action::SetText(Dlg::kReplyText, u"Agreed"), Action::Select(Dlg::kType, 0),
                                                Action::Select(Dlg::kState, 1), Action::Click(Dlg::kReply)});
  Dlg dialog(note, &owner);
  EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
  // Fatal, because front() on an empty vector below would be undefined.
  ASSERT_EQ(RepliesTo(), 1);
  ASSERT_EQ(markups.GetUndoEventCount(), before + 1);
  EXPECT_EQ(markups.GetLastUndoEvent()->GetKind(), kRedlineEventCreate);
  CRedlineChangemarkReplyElement* reply = Replies().front();
  EXPECT_EQ(reply->GetTypeId(), 26);
  EXPECT_EQ(std::u16string(reply->Reply.GetData()), u"Agreed");
  EXPECT_EQ(std::u16string(reply->CategoryOverride.GetData()), u"Issue");
  EXPECT_EQ(std::u16string(reply->StateOverride.GetData()), u"Closed");
  // The colour comes from the configured state Closed, not from the note's own 1, 2, 3.
  EXPECT_EQ(reply->StateColorOverride, DLColor(0, 128, 0));
  EXPECT_EQ(std::u16string(dialog.GetState().GetData()), u"Closed");
  // One Undo has to take the whole reply away, with its text, type and state.
  markups.Undo();
  EXPECT_EQ(RepliesTo(), 0);

  // A second reply starts from the state the first one left.
  std::u16string shownType, shownState;
  driver.Answer(Match::Dialog(Dlg::kTemplate), {Action::Run([&](HWND dialog) {
                                                  shownType = Selected(dialog, Dlg::kType);
                                                  shownState = Selected(dialog, Dlg::kState);
                                                }),
                                                Action::Click(IDCANCEL)});
  // Brings the undone reply back, so the next dialog opens on Issue and Closed instead of the
  // note's own Query and Asked.
  markups.Redo();
  Dlg again(note, &owner);
  again.DoModal(nullptr);
  EXPECT_EQ(shownType, u"Issue");
  EXPECT_EQ(shownState, u"Closed");
}

TEST_F(ChangemarkReplyDialog, EnterInTheReplyBoxIsANewLineElsewhereItClosesWithoutAReply) {
  std::u16string text;
  // Keys go to the control with the focus, so the script moves the focus itself before each part.
  // The letters are virtual key codes sent without Shift, which is why they arrive as lower case.
  driver.Answer(Match::Dialog(Dlg::kTemplate),
                {Action::Run([](HWND dialog) { SetFocus(GetDlgItem(dialog, Dlg::kReplyText)); }),
                 Action::Key('A'), Action::Key(VK_RETURN), Action::Key('B'),
                 Action::Run([&](HWND dialog) {
                   text = Selected(dialog, Dlg::kReplyText);
                   SetFocus(GetDlgItem(dialog, Dlg::kType));
                 }),
                 Action::Key(VK_RETURN)});
  Dlg dialog(note, &owner);
  // IDOK alone does not mean that a reply was added: Enter outside the box gives the same result
  // as the Reply button.
  EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
  EXPECT_EQ(text, u"a\r\nb");
  EXPECT_EQ(RepliesTo(), 0);
}

TEST_F(ChangemarkReplyDialog, WithoutAnEditMarkupANewOneIsStartedOrNothingIsAdded) {
  owner.editLoaded = false;
  owner.newMarkupLoads = false;
  driver.Answer(Match::Dialog(Dlg::kTemplate), {Action::SetText(Dlg::kReplyText, u"x"), Action::Click(Dlg::kReply)});
  Dlg refused(note, &owner);
  EXPECT_EQ(refused.DoModal(nullptr), IDOK);
  // The counter rises with each request for a new markup, also when the load is then refused.
  EXPECT_EQ(owner.newMarkups, 1);
  EXPECT_EQ(RepliesTo(), 0);
  owner.newMarkupLoads = true;
  driver.Answer(Match::Dialog(Dlg::kTemplate), {Action::SetText(Dlg::kReplyText, u"x"), Action::Click(Dlg::kReply)});
  Dlg started(note, &owner);
  EXPECT_EQ(started.DoModal(nullptr), IDOK);
  EXPECT_EQ(owner.newMarkups, 2);
  EXPECT_EQ(RepliesTo(), 1);
}

TEST_F(ChangemarkReplyDialog, WithoutTypeAndStateCommandsOnlyTheReplyBoxShows) {
  owner.withManager = true;
  owner.facts.facts.erase(CommandFact::ChangemarksConfigured);
  // Starts as true so that the EXPECT_FALSE below can pass only if the script really looked at the
  // window.
  bool typeShown = true;
  int height = 0, fullHeight = 0;
  // The inner lambda keeps a reference to the caller's integer, so that variable must live until
  // DoModal has run the script. Each look overwrites typeShown, so it is checked before the next
  // dialog opens.
  const auto look = [&](int& into) {
    return Action::Run([&](HWND dialog) {
      into = WindowSize(dialog).cy;
      typeShown = IsWindowVisible(GetDlgItem(dialog, Dlg::kType));
    });
  };
  driver.Answer(Match::Dialog(Dlg::kTemplate), {look(height), Action::Click(IDCANCEL)});
  Dlg shorter(note, &owner);
  shorter.DoModal(nullptr);
  EXPECT_FALSE(typeShown);
  owner.facts.facts.insert(CommandFact::ChangemarksConfigured);
  // Help leaves the dialog open, so the script still needs the Cancel click to end it.
  driver.Answer(Match::Dialog(Dlg::kTemplate), {look(fullHeight), Action::Click(Dlg::kHelp), Action::Click(IDCANCEL)});
  Dlg full(note, &owner);
  full.DoModal(nullptr);
  EXPECT_TRUE(typeShown);
  EXPECT_LT(height, fullHeight);
  EXPECT_EQ(owner.helpTopics, std::vector<int>{Dlg::kHelpTopic});
}

TEST(ChangemarkReplyDialogArguments, ANullChangemarkIsRefused) {
  ChangemarkPanelOwner owner;
  try {
    Dlg dialog(nullptr, &owner);
    // FAIL returns from the test without throwing, so the handler below cannot swallow it. Without
    // this line a constructor that accepted null would pass unnoticed.
    FAIL() << "no exception";
  } catch (const System::argument_null_exception& error) {
    EXPECT_EQ(error.message(), u"Changemark is null");
    EXPECT_EQ(error.where(), "CChangemarkDetailsDlg::CChangemarkDetailsDlg");
  }
}

}  // namespace
}  // namespace OXU::test
