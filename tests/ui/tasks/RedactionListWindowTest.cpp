// The privacy list window as the user works in it: sorted lines that still reach their entries
// after deletes, a repeated entry pointing at the one there, Clear All, OK asking to save only
// changed lists and staying open when the save is cancelled, a file that cannot be used named
// in the message with the list kept, and the privacy dialog keeping a list only on OK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/Modal.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/testing/Driver.h"
#include "support/ScratchFolder.h"
#include "ui/tasks/CRedactPatternDlg.h"
#include "ui/tasks/CRedactionListItemDlg.h"
#include "ui/tasks/RedactionListEditors.h"
#include "ui/tasks/RedactionListFile.h"

namespace OXU {
namespace {

using oxu::win::ModalKind;
using oxu::win::testing::Action;
using oxu::win::testing::Match;
using Window = CRedactionListItemDlg;
using Editor = RedactionListEditor;

std::u16string Text(const DLString& text) { return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength())); }

std::vector<std::u16string> Addresses(const RedactionListEmailManager& list) {
  std::vector<std::u16string> addresses;
  for (const RedactionListEmailItem& item : list.Items()) addresses.push_back(Text(item.address));
  return addresses;
}

class RedactionListWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; });
    for (const char16_t* address : {u"cy@mail.org", u"al@mail.org", u"bo@mail.org"})
      list.GetItem(list.AddItem())->SetFields({address});
  }
  // Selects the line showing the text.
  static Action SelectLine(const char16_t* text) {
    return Action::Run([text](HWND d) {
      const LRESULT line = SendDlgItemMessageW(d, Window::kList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(text));
      SendDlgItemMessageW(d, Window::kList, LB_SETCURSEL, static_cast<WPARAM>(line), 0);
      SendMessageW(d, WM_COMMAND, MAKEWPARAM(Window::kList, LBN_SELCHANGE), 0);
    });
  }
  void AnswerEditor(const char16_t* address) {
    driver.Answer(Match::Dialog(Editor::kEmailTemplate),
                  {Action::SetText(Editor::kAddress, address), Action::Click(IDOK)});
  }
  void AnswerMessage(int button, std::u16string* text = nullptr) {
    driver.Answer(Match::Kind(ModalKind::MessageBox), {Action::Run([text](HWND box) {
                                                         if (text == nullptr) return;
                                                         char16_t buffer[1024] = {};
                                                         GetDlgItemTextW(box, 0xFFFF, buffer, 1024);
                                                         *text = buffer;
                                                       }),
                                                       Action::Click(button)});
  }
  // The window's own answer; the answers of what opens from it follow.
  void Expect(std::vector<Action> steps) { driver.Answer(Match::Dialog(Window::kTemplate), std::move(steps)); }
  intptr_t Run(ListFileDialogs files = {}) {
    Window window(207, 2437, list, std::move(files), nullptr);
    window.filePath = path;
    const intptr_t result = window.DoModal(nullptr);
    path = window.filePath;
    EXPECT_EQ(driver.PendingAnswers(), 0u);
    return result;
  }

  oxu::win::testing::Driver driver;
  RedactionListEmailManager list;
  DLString path;
  testsupport::ScratchFolder folder;
};

// The entry of index 0 ("cy") is deleted; the lines of the others still edit their own entries.
TEST_F(RedactionListWindow, LinesReachTheirEntriesAfterSortedDeletes) {
  Expect({SelectLine(u"cy@mail.org"), Action::Click(Window::kDelete), SelectLine(u"bo@mail.org"),
          Action::Click(Window::kEdit), SelectLine(u"al@mail.org"), Action::Click(Window::kEdit), Action::Click(IDCANCEL)});
  AnswerEditor(u"bea@mail.org");
  AnswerEditor(u"alf@mail.org");
  EXPECT_EQ(Run(), IDCANCEL);
  EXPECT_EQ(Addresses(list), (std::vector<std::u16string>{u"alf@mail.org", u"bea@mail.org"}));
}

// A repeated address is dropped and its line selected; Clear All then OK ends without asking.
TEST_F(RedactionListWindow, ARepeatIsDroppedAndOkAfterClearAllDoesNotAsk) {
  LRESULT selected = -1;
  std::u16string question;
  Expect({Action::Click(Window::kAdd),
          Action::Run([&](HWND d) { selected = SendDlgItemMessageW(d, Window::kList, LB_GETCURSEL, 0, 0); }),
          Action::Click(Window::kClearAll), Action::Click(IDOK)});
  AnswerEditor(u"AL@mail.org");
  AnswerMessage(IDYES, &question);
  EXPECT_EQ(Run(), IDOK);
  EXPECT_EQ(selected, 0) << "al@mail.org sorts first";
  EXPECT_EQ(question, u"This will remove all items from the list.  Are you sure?");
  EXPECT_EQ(list.GetCount(), 0);
}

// OK with a change asks to save; a cancelled file dialog keeps the window open. A saved list is
// written to the chosen file.
TEST_F(RedactionListWindow, OkAsksToSaveAndACancelledSaveKeepsTheWindow) {
  bool offerFile = false;
  ListFileDialogs files;
  files.save = [&](DLString& chosen) {
    if (!offerFile) return false;
    chosen = DLString(folder.Wide("kept.csv").c_str());
    return true;
  };
  Expect({SelectLine(u"bo@mail.org"), Action::Click(Window::kDelete), Action::Click(IDOK),
          Action::Run([&](HWND) { offerFile = true; }), Action::Click(IDOK)});
  AnswerMessage(IDYES);
  AnswerMessage(IDYES);
  EXPECT_EQ(Run(files), IDOK);
  EXPECT_EQ(Text(path), folder.Wide("kept.csv"));
  RedactionListEmailManager read;
  ASSERT_EQ(LoadRedactionListFile(path, read), ListFileResult::kLoaded);
  EXPECT_EQ(Addresses(read), (std::vector<std::u16string>{u"cy@mail.org", u"al@mail.org"}));
}

// A file that is no list: the message names it and says why; the lines and the list stay.
TEST_F(RedactionListWindow, AFileThatIsNoListIsNamedAndTheListStays) {
  testsupport::WriteBytes(folder.Native("bad.csv"), "a@b.org,x\n");
  ListFileDialogs files;
  files.open = [&](DLString& chosen) {
    chosen = DLString(folder.Wide("bad.csv").c_str());
    return true;
  };
  std::u16string message;
  LRESULT lines = 0;
  Expect({Action::Click(Window::kOpen),
          Action::Run([&](HWND d) { lines = SendDlgItemMessageW(d, Window::kList, LB_GETCOUNT, 0, 0); }),
          Action::Click(IDOK)});
  AnswerMessage(IDOK, &message);
  Run(files);
  EXPECT_EQ(message, folder.Wide("bad.csv") + u"\r\nThe file is not correctly formatted.");
  EXPECT_EQ(lines, 3);
  EXPECT_EQ(list.GetCount(), 3);
}

// The privacy dialog's link opens the window on a copy: Cancel keeps the list even after Clear
// All, OK keeps what the window made.
TEST_F(RedactionListWindow, ThePrivacyDialogKeepsAListOnlyOnOk) {
  PrivacyRedactionSettings settings;
  settings.email = true;
  settings.emailExceptions = list;
  RedactionDialogSetup setup;
  int afterCancel = -1;
  driver.Answer(Match::Dialog(CRedactPatternDlg::kTemplate),
                {Action::Click(CRedactPatternDlg::kEmailListLink),
                 Action::Run([&](HWND) { afterCancel = settings.emailExceptions.GetCount(); }),
                 Action::Click(CRedactPatternDlg::kEmailListLink), Action::Click(IDCANCEL)});
  Expect({Action::Click(Window::kClearAll), Action::Click(IDCANCEL)});
  AnswerMessage(IDYES);
  Expect({Action::Click(Window::kClearAll), Action::Click(IDOK)});
  AnswerMessage(IDYES);
  EXPECT_EQ(CRedactPatternDlg(setup, settings).DoModal(nullptr), IDCANCEL);
  EXPECT_EQ(afterCancel, 3);
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_EQ(settings.emailExceptions.GetCount(), 0) << "the second window ended with OK";
}

}  // namespace
}  // namespace OXU
