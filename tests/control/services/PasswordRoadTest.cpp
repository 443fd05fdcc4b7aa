// The password road of an open, on containers sealed by the sealing host: the host is asked
// first (FileIsPasswordProtected, RequestNetworkCSFPassword), the user second (dialogs 189 and
// 3242, answered by the test driver), with three tries and the messages between them; and a
// loader's own requests for a password during a load.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "ControlFixture.h"
#include "control/services/PasswordDialogs.h"
#include "control/services/ZODTriadManager.h"
#include "foundation/WarningList.h"
#include "generator/CGeneratorDoNothingCallback.h"
#include "generator/IDLInsertInterface.h"
#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"
#include "support/ScratchFolder.h"

namespace OXU::testing {
namespace {

using oxu::win::ModalKind;
using oxu::win::testing::Action;
using oxu::win::testing::Match;

constexpr char kOpenPassword[] = "Pa55-word";
constexpr char kRedactionPassword[] = "Un-Redact-9";
constexpr char kNetworkPassword[] = "Corp-Net-7";

std::u16string Utf16(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::u16string WindowText(HWND window) {
  char16_t text[256] = {};
  GetWindowTextW(window, text, 256);
  return text;
}

// A control whose engine callback hands a loader's password requests to the triad manager.
class EngineAskingControl : public RecordingControl {
 public:
  IGeneratorReport_Callback* GetGeneratorReportCallback() override { return &engine; }

  class Callback : public CGeneratorDoNothingCallback {
   public:
    Callback() : CGeneratorDoNothingCallback(GetInsertHostModule()) {}
    bool GetPassword(char16_t* buffer, int capacity) override {
      DLString password;
      if (triad == nullptr || !triad->RequestEnginePassword(password)) return false;
      const int length = std::min(password.GetLength(), capacity - 1);
      std::copy_n(password.GetData(), length, buffer);
      buffer[length] = u'\0';
      return true;
    }
    ZODTriadManager* triad = nullptr;
  } engine;
};

class PasswordRoadTest : public DriverTest {
 protected:
  void SetUp() override {
    GetWarningList().Clear();
    control.engine.triad = &triad;
  }
  void TearDown() override { GetWarningList().Clear(); }

  int Open(const std::string& path) { return triad.OpenDocument(Wide(path), u"csf", nullptr, 0, false); }
  std::string Seal(const std::string& name, const std::string& settings, const std::string& network = "") {
    return SealDemoPackage(folder.path().string(), name, settings, network);
  }
  std::string Locked() {
    return Seal("locked", std::string(R"(<Password enable="true" string=")") + kOpenPassword + R"("/>)");
  }
  std::string Redacted() {
    return Seal("redacted",
                std::string(R"(<RedactionPassword enable="true" string=")") + kRedactionPassword + R"("/>)");
  }

  // The file password dialog, answered with a password (or cancelled with an empty one).
  void AnswerPassword(const std::string& password, std::vector<std::u16string>* prompts = nullptr) {
    std::vector<Action> steps;
    steps.push_back(Action::Run([this, prompts](HWND dialog) {
      if (prompts)
        prompts->push_back(WindowText(dialog) + u"|" + WindowText(GetDlgItem(dialog, ZODPasswordCtrl::kPrompt)));
      dialogsSeenAfterEvents.push_back(control.passwordEvents.size());
    }));
    if (password.empty()) {
      steps.push_back(Action::Click(ZODPasswordCtrl::kCancel));
    } else {
      steps.push_back(Action::SetText(ZODPasswordCtrl::kPassword, Utf16(password)));
      steps.push_back(Action::Click(IDOK));
    }
    driver.Answer(Match::Dialog(ZODPasswordCtrl::kTemplate), std::move(steps));
  }
  void AnswerRedactionPassword(const std::string& password) {
    std::vector<Action> steps{
        Action::Run([this](HWND) { dialogsSeenAfterEvents.push_back(control.passwordEvents.size()); })};
    if (password.empty()) {
      steps.push_back(Action::Click(CRedactionPasswordDlg::kViewRedacted));
    } else {
      steps.push_back(Action::SetText(CRedactionPasswordDlg::kPassword, Utf16(password)));
      steps.push_back(Action::Click(CRedactionPasswordDlg::kEnter));
    }
    driver.Answer(Match::Dialog(CRedactionPasswordDlg::kTemplate), std::move(steps));
  }
  void ExpectMessage() {
    driver.Answer(Match::Kind(ModalKind::MessageBox),
                  {Action::Run([this](HWND box) {
                     messages.push_back(WindowText(GetDlgItem(box, 0xFFFF)) + u"|" + WindowText(box));
                   }),
                   Action::Click(IDOK)});
  }

  // A source of the test loader that asks for a password `requests` times while it is opened,
  // then fails the open or goes on to its page.
  std::string AskingSource(int requests, bool fails) {
    std::string text = "oxt 1\nopening\n";
    for (int i = 0; i < requests; ++i) text += "13 buf 64 i32 64\n";
    if (fails) text += "fail\n";
    text += "page \"One\"\n0x8001 [f32 0 0 850 1100] f32 0.01 text \"in\" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0\n";
    const std::string path = folder.Native("asking-" + std::to_string(requests) + (fails ? "-fails" : "") + ".oxt");
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  testsupport::ScratchFolder folder;
  EngineAskingControl control;
  ZODTriadManager triad{&control};
  std::vector<std::u16string> messages;
  std::vector<size_t> dialogsSeenAfterEvents;  // how many events had fired when each dialog showed
};

TEST_F(PasswordRoadTest, ThreeWrongOpenPasswordsGiveTwoMessagesThenInvalidPassword) {
  const std::string locked = Locked();
  std::vector<std::u16string> prompts;
  AnswerPassword("wrong-1", &prompts);
  ExpectMessage();
  AnswerPassword("wrong-2");
  ExpectMessage();
  AnswerPassword("wrong-3");
  EXPECT_EQ(Open(locked), 101);
  EXPECT_EQ(messages, std::vector<std::u16string>(2, u"Invalid Password|Secured by Kestrolin"));
  EXPECT_EQ(control.passwordEvents, std::vector<int>{0});
  EXPECT_EQ(dialogsSeenAfterEvents, (std::vector<size_t>{1, 1, 1})) << "the event comes before the first dialog only";
  EXPECT_EQ(prompts, std::vector<std::u16string>{u"Secured by Kestrolin|Please enter file password"});
  EXPECT_EQ(control.busyAnimationStops, 1);
}

TEST_F(PasswordRoadTest, TheRightPasswordOpensAfterAWrongOne) {
  const std::string locked = Locked();
  AnswerPassword("wrong");
  ExpectMessage();
  AnswerPassword(kOpenPassword);
  EXPECT_EQ(Open(locked), 0);
  EXPECT_EQ(triad.GetDocument()->GetPageCount(), 3);
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(PasswordRoadTest, AHostThatDeclinesOrACancelledDialogEndsTheRoadWithInvalidPassword) {
  const std::string locked = Locked();
  control.hostPrompt = 0;  // no dialog at all: an unanswered one would fail the test
  EXPECT_EQ(Open(locked), 101);
  EXPECT_EQ(control.passwordEvents, std::vector<int>{0});

  control.hostPrompt = -1;
  AnswerPassword("");  // cancelled
  EXPECT_EQ(Open(locked), 101);
  EXPECT_TRUE(messages.empty());
}

TEST_F(PasswordRoadTest, ThreeWrongRedactionPasswordsGiveThreeMessages) {
  const std::string redacted = Redacted();
  for (int i = 0; i < 3; ++i) {
    AnswerRedactionPassword("wrong-" + std::to_string(i));
    ExpectMessage();
  }
  EXPECT_EQ(Open(redacted), 106);
  EXPECT_EQ(messages, std::vector<std::u16string>(3, u"Invalid Redaction Password|Secured by Kestrolin"));
  EXPECT_EQ(control.passwordEvents, std::vector<int>{1});
  EXPECT_EQ(dialogsSeenAfterEvents, (std::vector<size_t>{1, 1, 1}));
}

TEST_F(PasswordRoadTest, TheRedactedViewOpensWithoutThePasswordAndTheUnredactedOneWithIt) {
  const std::string redacted = Redacted();
  AnswerRedactionPassword("");  // "View Redacted"
  EXPECT_EQ(Open(redacted), 0);
  AnswerRedactionPassword("wrong");
  ExpectMessage();
  AnswerRedactionPassword(kRedactionPassword);
  EXPECT_EQ(Open(redacted), 0);
  EXPECT_EQ(messages.size(), 1u);
  // A host that declines opens the redacted view without a dialog.
  control.hostPrompt = 0;
  EXPECT_EQ(Open(redacted), 0);
}

TEST_F(PasswordRoadTest, ReturnSubmitsATypedRedactionPassword) {
  const std::string redacted = Redacted();
  // Typing makes "Enter" the default button, so Return hands the password over instead of
  // viewing the file redacted.
  LRESULT defaultBefore = 0, defaultAfter = 0;
  driver.Answer(Match::Dialog(CRedactionPasswordDlg::kTemplate),
                {Action::Run([&](HWND dialog) { defaultBefore = SendMessageW(dialog, DM_GETDEFID, 0, 0) & 0xFFFF; }),
                 Action::SetText(CRedactionPasswordDlg::kPassword, Utf16(kRedactionPassword)),
                 Action::Run([&](HWND dialog) { defaultAfter = SendMessageW(dialog, DM_GETDEFID, 0, 0) & 0xFFFF; }),
                 Action::Key(VK_RETURN)});
  EXPECT_EQ(Open(redacted), 0);
  EXPECT_EQ(defaultBefore, CRedactionPasswordDlg::kViewRedacted);
  EXPECT_EQ(defaultAfter, CRedactionPasswordDlg::kEnter);
  EXPECT_TRUE(messages.empty()) << "the right password needs no message";
}

TEST_F(PasswordRoadTest, TheNetworkPasswordIsAskedOfTheHostOnceAndOnlyWhenAllowed) {
  const std::string network = Seal("network", R"(<NetworkPassword enable="true"/>)", kNetworkPassword);
  struct Case {
    bool allowed;
    bool answerObject;
    const char* answer;
    int code;
    int requests;
  };
  const Case cases[] = {
      {false, true, kNetworkPassword, 109, 0},  // enablenetworkcsf off: never asked
      {true, false, kNetworkPassword, 109, 0},  // no answer object: not asked
      {true, true, "", 109, 1},                 // the host left it empty
      {true, true, "Other-Net", 109, 1},
      {true, true, kNetworkPassword, 0, 1},
  };
  for (const Case& c : cases) {
    control.networkPasswordAllowed = c.allowed;
    control.networkAnswerAvailable = c.answerObject;
    control.hostNetworkPassword = Wide(c.answer);
    control.networkPasswordRequests = 0;
    EXPECT_EQ(Open(network), c.code) << c.answer;
    EXPECT_EQ(control.networkPasswordRequests, c.requests) << c.answer;
  }
}

TEST_F(PasswordRoadTest, ALoaderGetsThreePasswordsAndTheEventOnlyBeforeTheFirst) {
  ASSERT_EQ(triad.OpenDocument(Wide(DemoPackage()), u"xdl", nullptr, 0, false), 0);
  std::vector<std::u16string> prompts;
  AnswerPassword("first", &prompts);
  ExpectMessage();
  AnswerPassword("second");
  ExpectMessage();
  AnswerPassword("third");
  DLString password;
  for (const char* expected : {"first", "second", "third"}) {
    ASSERT_TRUE(triad.RequestEnginePassword(password));
    EXPECT_EQ(Narrow(password), expected);
  }
  EXPECT_FALSE(triad.RequestEnginePassword(password)) << "a fourth request gets no dialog";
  EXPECT_EQ(control.passwordEvents, std::vector<int>{2});
  EXPECT_EQ(prompts, std::vector<std::u16string>{u"File Password Protected|Please enter file password"});
  EXPECT_EQ(messages, std::vector<std::u16string>(2, u"Invalid Password|Invalid Password"));
}

TEST_F(PasswordRoadTest, ADeclinedLoaderRequestShowsNoDialog) {
  control.hostPrompt = 0;
  DLString password;
  EXPECT_FALSE(triad.RequestEnginePassword(password));
  control.hostPrompt = -1;
  // A fresh load resets the count: the next request is the first again and fires the event.
  ASSERT_EQ(triad.OpenDocument(Wide(DemoPackage()), u"xdl", nullptr, 0, false), 0);
  AnswerPassword("");
  EXPECT_FALSE(triad.RequestEnginePassword(password));
  EXPECT_EQ(control.passwordEvents, (std::vector<int>{2, 2}));
}

TEST_F(PasswordRoadTest, AFourthRequestInOneLoadGetsNoDialogAndTheLoadFailsWithAbandonedPassword) {
  AnswerPassword("first");
  ExpectMessage();
  AnswerPassword("second");
  ExpectMessage();
  AnswerPassword("third");
  EXPECT_EQ(triad.OpenDocument(Wide(AskingSource(4, true)), u"oxt", nullptr, 0, false), 29);
  EXPECT_EQ(control.passwordEvents, std::vector<int>{2});
  EXPECT_EQ(messages.size(), 2u);

  // The next load counts from the start again; a load that asked once and then opened keeps
  // its success.
  AnswerPassword("only");
  EXPECT_EQ(triad.OpenDocument(Wide(AskingSource(1, false)), u"oxt", nullptr, 0, false), 0);
  EXPECT_EQ(control.passwordEvents, (std::vector<int>{2, 2}));
}

}  // namespace
}  // namespace OXU::testing

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

// The unredacted-view dialog on its own: Return with nothing typed views the file redacted, and
// a password is read to its first 259 characters.
class RedactionPasswordDialogTest : public DriverTest {};

TEST_F(RedactionPasswordDialogTest, ViewsRedactedOnReturnAndCutsLongPasswords) {
  RecordingControl owner;
  {
    CRedactionPasswordDlg dialog(&owner);
    driver.Answer(Match::Dialog(CRedactionPasswordDlg::kTemplate), {Action::Key(VK_RETURN)});
    EXPECT_EQ(dialog.DoModal(nullptr), CRedactionPasswordDlg::kViewRedacted);
    EXPECT_EQ(dialog.GetText().GetLength(), 0);
  }
  std::u16string typed;
  for (int i = 0; i < 300; ++i) typed += static_cast<char16_t>(u'a' + i % 26);
  CRedactionPasswordDlg dialog(&owner);
  driver.Answer(Match::Dialog(CRedactionPasswordDlg::kTemplate),
                {Action::SetText(CRedactionPasswordDlg::kPassword, typed), Action::Click(CRedactionPasswordDlg::kEnter)});
  EXPECT_EQ(dialog.DoModal(nullptr), CRedactionPasswordDlg::kEnter);
  EXPECT_EQ(std::u16string(dialog.GetText().GetData()), typed.substr(0, 259));
}

}  // namespace
}  // namespace OXU::testing
