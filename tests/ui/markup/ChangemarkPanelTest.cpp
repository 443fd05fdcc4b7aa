// The changemark panel's window over a real markup controller: its buttons on an empty and a
// filled document, the search box narrowing the list and a hidden current changemark dropping
// the search, stepping with wrap-around, the selection going to the changemark, the state box's
// colour, "Add Reply" adding the reply the dialog was given, and Copy putting the report with
// its pictures on the clipboard while the document may be copied.
#include <gtest/gtest.h>

#include <memory>

#include "ChangemarkPanelOwner.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "markup/model/Conversation.h"
#include "markup/model/RedlineChangemarkElements.h"
#include "platform/kernel/global_memory.h"
#include "platform/win/commdlg/CommDlg.h"
#include "platform/win/clipboard.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/testing/Driver.h"
#include "ui/markup/CChangemarkDetailsDlg.h"
#include "ui/markup/CChangemarkPanel.h"
#include "ui/markup/CChangemarksCopyDlg.h"
#include "ui/markup/ChangemarksCopyStatusDlg.h"
#include "ui/markup/IChangemarkDetailsOwner.h"
#include "ui/shell/DialogHelpers.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "view/MarkupControllerFixture.h"

namespace OXU::test {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;
using Panel = CChangemarkPanel;

class DetailsOwner final : public IChangemarkDetailsOwner {
 public:
  DLString FormatEntryTime(int64_t) override { return DLString(u"today"); }
  bool OpenClickedLink(const DLString&) override { return false; }
};

class ChangemarkPanelTest : public OXU::testing::MarkupControllerTest {
 protected:
  void SetUp() override {
    MarkupControllerTest::SetUp();
    driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; });
    owner.withManager = false;
    owner.controller = &controller;
    owner.app = &app;
    owner.document = &document;
    owner.markups = layer.GetPositionOrderManager();
    parent = CreateWindowExW(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 0, 320, 520, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    panel.reset();
    DestroyWindow(parent);
    MarkupControllerTest::TearDown();
  }
  void Open() {
    panel = std::make_unique<Panel>(parent, &owner, &owner, &details);
    ASSERT_NE(panel->GetHwnd(), nullptr);
    MoveWindow(panel->GetHwnd(), 0, 0, 320, 520, TRUE);
    ShowWindow(panel->GetHwnd(), SW_SHOW);
  }
  CRedlineChangemarkElement* Note(const char16_t* title, uint32_t tag) {
    auto* note = static_cast<CRedlineChangemarkElement*>(
        AddRectangle(0, DLRect::FromBounds(10.0f + tag, 10, 30.0f + tag, 30), kRedlineChangemark));
    note->SetViewState(markupView.GetViewState());
    note->Title = title;
    note->Comment = (u"About the " + std::u16string(title)).c_str();
    note->ConversationGuid.Data1 = tag;
    return note;
  }
  HWND Item(int id) const { return GetDlgItem(panel->GetHwnd(), id); }
  std::vector<std::u16string> Labels() const {
    std::vector<std::u16string> labels;
    for (LRESULT i = 0, n = SendMessageW(Item(Panel::kList), LB_GETCOUNT, 0, 0); i < n; ++i) {
      std::u16string text(128, u'\0');
      SendMessageW(Item(Panel::kList), LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
      labels.emplace_back(text.c_str());
    }
    return labels;
  }
  int Selected() const { return static_cast<int>(SendMessageW(Item(Panel::kList), LB_GETCURSEL, 0, 0)); }
  CRedlineElement* Current() const { return app.GetChangemarkElement(app.GetCurrentChangemark()); }
  void Search(const char16_t* text) {
    SetWindowTextW(Item(Panel::kSearch), text);
    panel->ApplySearch();
  }

  oxu::win::testing::Driver driver;
  ChangemarkPanelOwner owner;
  DetailsOwner details;
  HWND parent = nullptr;
  std::unique_ptr<Panel> panel;
};

constexpr int kListButtons[] = {Panel::kPrevious, Panel::kNext, Panel::kSort};

TEST_F(ChangemarkPanelTest, AnEmptyDocumentDisablesTheListButtonsAndAFilledOneEnablesThem) {
  Open();
  EXPECT_TRUE(Labels().empty());
  for (int id : kListButtons) EXPECT_FALSE(IsWindowEnabled(Item(id))) << id;
  EXPECT_FALSE(IsWindowEnabled(Item(Panel::kCopy)));
  EXPECT_EQ(DialogItemText(panel->GetHwnd(), Panel::kType).GetLength(), 0);
  EXPECT_EQ(DialogItemText(panel->GetHwnd(), Panel::kState).GetLength(), 0);
  // Nothing selected: no reply can be added.
  EXPECT_FALSE(IsWindowEnabled(Item(Panel::kAddReply)));

  Note(u"Rail", 1);
  panel->ShowAll();
  panel->Refresh();
  EXPECT_EQ(Labels(), std::vector<std::u16string>{u"Rail"});
  for (int id : kListButtons) EXPECT_TRUE(IsWindowEnabled(Item(id))) << id;
  EXPECT_TRUE(IsWindowEnabled(Item(Panel::kCopy)));
  // A document that may not be copied keeps Copy off.
  owner.mayCopy = false;
  panel->Refresh();
  EXPECT_FALSE(IsWindowEnabled(Item(Panel::kCopy)));
}

TEST_F(ChangemarkPanelTest, NextAndPreviousWrapAndGoToTheChangemark) {
  CRedlineChangemarkElement* a = Note(u"A", 1);
  CRedlineChangemarkElement* b = Note(u"B", 2);
  CRedlineChangemarkElement* c = Note(u"C", 3);
  app.SetCurrentChangemark(-1);
  Open();
  ASSERT_EQ(Labels(), (std::vector<std::u16string>{u"A", u"B", u"C"}));
  ASSERT_EQ(Selected(), -1);
  // With nothing selected both go to the first.
  panel->GoToPrevious();
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(Current(), a);
  panel->GoToPrevious();
  EXPECT_EQ(Selected(), 2);
  EXPECT_EQ(Current(), c);
  panel->GoToNext();
  EXPECT_EQ(Selected(), 0);
  EXPECT_EQ(Current(), a);
  // A click in the list goes to its changemark, and shows it with its type and state.
  b->Category = u"Issue";
  b->State = u"Open";
  b->StateColor = DLColor(0, 0, 150);
  SendMessageW(Item(Panel::kList), LB_SETCURSEL, 1, 0);
  SendMessageW(panel->GetHwnd(), WM_COMMAND, MAKEWPARAM(Panel::kList, LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(Item(Panel::kList)));
  EXPECT_EQ(Current(), b);
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(std::u16string(DialogItemText(panel->GetHwnd(), Panel::kType).GetData()), u"Issue");
  EXPECT_EQ(std::u16string(DialogItemText(panel->GetHwnd(), Panel::kState).GetData()), u"Open");
  EXPECT_EQ(panel->GetStateColor(), RGB(0, 0, 150));
  EXPECT_TRUE(IsWindowEnabled(Item(Panel::kAddReply)));
}

TEST_F(ChangemarkPanelTest, AHiddenCurrentChangemarkDropsTheSearchAtTheNextRefresh) {
  CRedlineChangemarkElement* rail = Note(u"Rail", 1);
  CRedlineChangemarkElement* door = Note(u"Door", 2);
  Open();
  controller.GotoChangemark(door, false, false, true);
  Search(u"rail");
  EXPECT_EQ(Labels(), std::vector<std::u16string>{u"Rail"});
  // The document's changemark is not listed: the panel went to the first one that is.
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(Current(), rail);
  EXPECT_EQ(Selected(), 0);

  // The document moves to the changemark the search hides; the next refresh lists all again.
  controller.GotoChangemark(door, false, false, true);
  panel->SetSortKey(kSortTitle);
  EXPECT_TRUE(panel->GetSearchTerms().empty());
  EXPECT_EQ(Labels(), (std::vector<std::u16string>{u"Door", u"Rail"}));
  EXPECT_EQ(Selected(), 0);
}

TEST_F(ChangemarkPanelTest, CumulativeSearchesNarrowAndAnInvalidExpressionListsNothing) {
  Note(u"Rail height", 1);
  Note(u"Rail colour", 2);
  Open();
  panel->SetCumulative(true);
  Search(u"rail");
  EXPECT_EQ(Labels().size(), 2u);
  Search(u"height");
  EXPECT_EQ(Labels(), std::vector<std::u16string>{u"Rail height"});
  // Remembered searches lead the box's list.
  std::u16string first(32, u'\0');
  SendMessageW(Item(Panel::kSearch), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first.data()));
  EXPECT_EQ(std::u16string(first.c_str()), u"height");
  panel->SetCumulative(false);
  Search(u"[unclosed");
  EXPECT_TRUE(Labels().empty());
  panel->ShowAll();
  EXPECT_EQ(Labels().size(), 2u);
}

// Sorted by position, a changemark moved since the markups were sorted loses the walk its way:
// fewer are found than the document holds, and the markups are sorted afresh and collected again.
TEST_F(ChangemarkPanelTest, AChangemarkMovedSinceTheSortIsListedAllTheSame) {
  CRedlineChangemarkElement* a = Note(u"A", 1);
  Note(u"B", 2);
  Note(u"C", 3);
  Open();
  panel->SetSortKey(kSortPosition);
  ASSERT_EQ(Labels(), (std::vector<std::u16string>{u"A", u"B", u"C"}));
  a->Move(100, 0);
  panel->ShowAll();
  EXPECT_EQ(Labels(), (std::vector<std::u16string>{u"B", u"C", u"A"}));
}

// Seen as any container of the control, the panel answers its panel id, and the view reset
// of a closing document shows all changemarks again.
TEST_F(ChangemarkPanelTest, AViewResetShowsAllAgain) {
  Note(u"Rail", 1);
  Note(u"Door", 2);
  Open();
  COX2DControlContainer& container = *panel;
  EXPECT_EQ(container.GetPanelId(), 12);
  Search(u"rail");
  ASSERT_EQ(Labels(), std::vector<std::u16string>{u"Rail"});
  container.OnViewReset();
  EXPECT_TRUE(panel->GetSearchTerms().empty());
  EXPECT_EQ(DialogItemText(panel->GetHwnd(), Panel::kSearch).GetLength(), 0);
  EXPECT_EQ(Labels().size(), 2u);
}

TEST_F(ChangemarkPanelTest, AddReplyAddsTheDialogsReplyAndShowsIt) {
  CRedlineChangemarkElement* note = Note(u"Rail", 1);
  owner.editLoaded = false;
  Open();
  panel->GoToNext();
  driver.Answer(Match::Dialog(CChangemarkDetailsDlg::kTemplate),
                {Action::SetText(CChangemarkDetailsDlg::kReplyText, u"Agreed"),
                 Action::Click(CChangemarkDetailsDlg::kReply)});
  panel->AddReply();
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  // No edit markup was loaded: one was started first, with the markup tool bar put back.
  EXPECT_EQ(owner.newMarkups, 1);
  EXPECT_EQ(owner.parameters, std::vector<std::u16string>{u"markuptoolbartype=0"});
  QIV::Markup::Conversation conversation(note);
  conversation.BindReplies();
  ASSERT_EQ(conversation.GetReplyCount(), 1u);
  EXPECT_EQ(std::u16string(conversation.GetReply(0)->Reply.GetData()), u"Agreed");

  // Without an edit markup to write it into, the dialog never opens.
  owner.editLoaded = false;
  owner.newMarkupLoads = false;
  panel->AddReply();
  EXPECT_EQ(owner.newMarkups, 2);
}

// The clipboard's "Rich Text Format" data; empty without it.
std::string ClipboardRtf() {
  std::string rtf;
  if (!OpenClipboard(nullptr)) return rtf;
  if (HGLOBAL block = GetClipboardData(RegisterClipboardFormatW(u"Rich Text Format"))) {
    rtf.assign(static_cast<const char*>(GlobalLock(block)), GlobalSize(block));
    GlobalUnlock(block);
  }
  CloseClipboard();
  return rtf;
}

void EmptyTheClipboard() {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
}

// Whether each changemark of a copy was written while the progress window ran.
struct CopyWatch : CDLUIDoNothingCallback {
  bool ReportChangemarkCopyProgress(int, int) override {
    underProgressWindow.push_back(ChangemarksCopyStatusDlg::Running() != nullptr);
    return false;
  }
  std::vector<bool> underProgressWindow;
};

TEST_F(ChangemarkPanelTest, CopyPutsTheListedChangemarksWithTheirPicturesOnTheClipboard) {
  using testsupport::CommandOutput;
  if (CommandOutput("command -v unrtf").empty()) GTEST_SKIP() << "unrtf missing";
  app.LoadDefaultTexts();
  Note(u"Rail", 1);
  Note(u"Door", 2);
  Open();
  EmptyTheClipboard();
  // All notes with their pictures copy under the progress window.
  CopyWatch watch;
  CDLUICallback* host = app.GetUICallback();
  app.SetUICallback(&watch);
  driver.Answer(Match::Dialog(CChangemarksCopyDlg::kTemplate), {Action::Click(IDOK)});
  panel->OnControlClicked(Panel::kCopy);
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_EQ(watch.underProgressWindow, (std::vector<bool>{true, true}));
  const std::string rtf = ClipboardRtf();
  testsupport::ScratchFolder folder;
  testsupport::WriteBytes(folder.Native("copy.rtf"), rtf);
  // unrtf writes each picture it reads into a file of its own beside the text.
  const std::string text = CommandOutput("cd '" + folder.Native("") + "' && unrtf --text copy.rtf 2>/dev/null");
  for (const char* words : {"Rail", "About the Rail", "Door", "About the Door"})
    EXPECT_NE(text.find(words), std::string::npos) << words << "\n" << text;
  EXPECT_EQ(CommandOutput("ls '" + folder.Native("") + "' | grep -c '\\.wmf$'"), "2\n");

  // The panel's font until one is chosen: Arial, 12 points.
  EXPECT_NE(rtf.find("Arial;"), std::string::npos);
  EXPECT_NE(rtf.find("\\fs24"), std::string::npos);

  // The selected changemark alone, without pictures (no progress window), in a 14-point face.
  panel->GoToListItem(0);
  driver.Answer(Match::Dialog(CChangemarksCopyDlg::kTemplate),
                {Action::Click(CChangemarksCopyDlg::kSelected), Action::Click(CChangemarksCopyDlg::kImages),
                 Action::Click(CChangemarksCopyDlg::kFont), Action::Click(IDOK)});
  driver.Answer(Match::Kind(oxu::win::ModalKind::FontDialog),
                {Action::SetText(oxu::win::kFontFaceControl, u"Liberation Serif"),
                 Action::SetText(oxu::win::kFontSizeControl, u"14"), Action::Click(IDOK)});
  watch.underProgressWindow.clear();
  panel->OnControlClicked(Panel::kCopy);
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_EQ(watch.underProgressWindow, std::vector<bool>{false});
  app.SetUICallback(host);
  const std::string one = ClipboardRtf();
  EXPECT_NE(one.find("Door"), std::string::npos);
  EXPECT_EQ(one.find("Rail"), std::string::npos);
  EXPECT_EQ(one.find("\\pict"), std::string::npos);
  EXPECT_NE(one.find("Liberation Serif;"), std::string::npos);
  EXPECT_NE(one.find("\\fs28"), std::string::npos);

  // Without the right to copy the document the clipboard stays as it was.
  EmptyTheClipboard();
  owner.mayCopy = false;
  panel->CopyNotes();
  EXPECT_TRUE(ClipboardRtf().empty());
}

}  // namespace
}  // namespace OXU::test
