// The dialogs the control opens for markups the user makes: the note of a changemark clicked on
// the page with the changemark tool (kept with OK, taken away again with Cancel), the same note
// opened again by a double click with the edit tool, and the text of a text markup that the text
// tool hands over. The notes are read back through the control's members, the saved markup
// through xmllint; an edit of either is one undoable step. Ctrl+Alt+C steps through the notes
// in the changemark panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "MarkupFilesFixture.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/services/ZODTriadManager.h"
#include "markup/model/RedlineTextElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "platform/win/controls/Controls.h"
#include "support/CommandOutput.h"
#include "ui/markup/CChangemarkPanel.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/markup/dialogs/CEditMarkupTextDlg.h"
#include "ui/markup/dialogs/ZODChangemarkEditCtrl.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "ui/shell/CTaskbarCtrl.h"
#include "ui/shell/DialogHelpers.h"

namespace OXU::testing {
namespace {

using Note = ZODChangemarkEditCtrl;
using oxu::win::testing::Action;
using oxu::win::testing::Match;

constexpr SHORT kChangemarkTool = 25;
constexpr SHORT kEditTool = 10;

struct NoteInfo {
  std::u16string title, comment;
};

bool HaveXmllint() { return testsupport::CommandOutput("command -v xmllint >/dev/null && echo ok") == "ok\n"; }

GUID GuidOf(const std::u16string& id) {
  GUID guid{};
  auto* bytes = reinterpret_cast<uint8_t*>(&guid);
  for (int i = 0; i < 16; ++i) {
    const std::string pair(id.begin() + 2 * i, id.begin() + 2 * i + 2);
    bytes[i] = static_cast<uint8_t>(std::stoul(pair, nullptr, 16));
  }
  return guid;
}

class MarkupNotesTest : public MarkupFilesTest {
 protected:
  void SetUp() override {
    Open();
    ASSERT_EQ(viewer->NewMarkup(), S_OK);
    drawing = control->documentDrawingWnd->GetHwnd();
  }
  void Tool(SHORT tool) { ASSERT_EQ(viewer->put_MouseTool(tool), S_OK); }
  void ClickAt(POINT point) {
    driver.Move(drawing, point);
    driver.Click(drawing, point);
    driver.PumpUntilIdle();
  }
  // The first click selects the note, which is drawn again before the double click.
  void DoubleClickNote(POINT point) {
    ClickAt(point);
    driver.Advance(200);
    driver.DblClick(drawing, point);
    driver.PumpUntilIdle();
  }
  SHORT Changemarks() {
    SHORT count = -1;
    viewer->get_NumberChangemarks(&count);
    return count;
  }
  NoteInfo Info(LONG number) {
    com::Bstr id, title, comment, author, link, metadata, type, state;
    LONG time = 0, page = 0, editable = 0;
    EXPECT_EQ(viewer->GetChangemarkInfo(number, id.Receive(), title.Receive(), comment.Receive(), author.Receive(),
                                        link.Receive(), metadata.Receive(), type.Receive(), state.Receive(), &time,
                                        &page, &editable),
              S_OK);
    return {std::u16string(com::BstrView(title.Get())), std::u16string(com::BstrView(comment.Get()))};
  }
  std::string Saved(const std::string& xpath) {
    const std::string file = folder.Native("notes.xml");
    EXPECT_EQ(viewer->SaveAsMarkupEdit(com::Bstr(std::u16string(file.begin(), file.end())).Get()), S_OK);
    std::string answer = testsupport::CommandOutput("xmllint --xpath \"" + xpath + "\" " + file);
    if (!answer.empty() && answer.back() == '\n') answer.pop_back();
    return answer;
  }
  // What a box of the open dialog shows, into `seen`.
  static Action Read(int id, std::u16string& seen) {
    return Action::Run([id, &seen](HWND dialog) { seen = DialogItemText(dialog, id).GetData(); });
  }

  HWND drawing = nullptr;
};

TEST_F(MarkupNotesTest, ANewChangemarkKeepsItsNoteWithOkAndGoesAgainWithCancel) {
  if (!HaveXmllint()) GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
  Tool(kChangemarkTool);
  std::u16string proposed, text = u"unset";
  driver.Answer(Match::Dialog(Note::kTemplate), {Read(Note::kTitle, proposed), Read(Note::kText, text),
                                                 Action::SetText(Note::kTitle, u"Kitchen door"),
                                                 Action::SetText(Note::kText, u"Check the hinge"), Action::Click(IDOK)});
  ClickAt(POINT{300, 300});
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_EQ(proposed, u"Changemark #01");
  EXPECT_EQ(text, u"");
  ASSERT_EQ(Changemarks(), 1);
  EXPECT_EQ(Info(1).title, u"Kitchen door");
  EXPECT_EQ(Info(1).comment, u"Check the hinge");

  // A cancelled note takes its changemark away; the next proposal still follows the last kept.
  driver.Answer(Match::Dialog(Note::kTemplate), {Read(Note::kTitle, proposed), Action::Click(IDCANCEL)});
  ClickAt(POINT{380, 300});
  EXPECT_EQ(proposed, u"Changemark #02");
  EXPECT_EQ(Changemarks(), 1);
  // Nor does a redo bring it back: the step that made it went with it.
  EXPECT_EQ(viewer->Redo(), S_OK);
  EXPECT_EQ(Changemarks(), 1);
  driver.Answer(Match::Dialog(Note::kTemplate), {Action::Click(IDOK)});
  ClickAt(POINT{460, 300});
  ASSERT_EQ(Changemarks(), 2);
  EXPECT_EQ(Info(2).title, u"Changemark #02");

  EXPECT_EQ(Saved("count(//*[local-name()='Changemark'])"), "2");
  EXPECT_EQ(Saved("string(//*[local-name()='Changemark'][1]/*[local-name()='Title'])"), "Kitchen door");
}

TEST_F(MarkupNotesTest, ADoubleClickOpensTheNoteFilledInAndTheEditIsOneUndoStep) {
  Tool(kChangemarkTool);
  driver.Answer(Match::Dialog(Note::kTemplate),
                {Action::SetText(Note::kText, u"Check the hinge"), Action::Click(IDOK)});
  ClickAt(POINT{300, 300});
  ASSERT_EQ(Changemarks(), 1);

  Tool(kEditTool);
  std::u16string title, text;
  driver.Answer(Match::Dialog(Note::kTemplate), {Read(Note::kTitle, title), Read(Note::kText, text),
                                                 Action::SetText(Note::kText, u"Hinge replaced"), Action::Click(IDOK)});
  DoubleClickNote(POINT{300, 300});
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_EQ(title, u"Changemark #01");
  EXPECT_EQ(text, u"Check the hinge");
  EXPECT_EQ(Info(1).comment, u"Hinge replaced");

  ASSERT_EQ(viewer->Undo(), S_OK);
  driver.PumpUntilIdle();
  EXPECT_EQ(Info(1).comment, u"Check the hinge");
  EXPECT_EQ(Changemarks(), 1);

  // Cancel leaves the note as it is.
  driver.Answer(Match::Dialog(Note::kTemplate), {Action::SetText(Note::kText, u"dropped"), Action::Click(IDCANCEL)});
  DoubleClickNote(POINT{300, 300});
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_EQ(Info(1).comment, u"Check the hinge");
}

// Ctrl+Alt+C, with the focus in the document, moves the changemark panel's list to the next
// changemark and the document with it; from the last it wraps to the first.
TEST_F(MarkupNotesTest, CtrlAltCGoesToTheNextChangemarkOfThePanelAndWrapsAround) {
  Tool(kChangemarkTool);
  for (const int x : {260, 340, 420}) {
    driver.Answer(Match::Dialog(Note::kTemplate), {Action::Click(IDOK)});
    ClickAt(POINT{x, 300});
  }
  ASSERT_EQ(Changemarks(), 3);
  Tool(kEditTool);
  ASSERT_EQ(viewer->SetDisplayPanel(CPanelContainerCtrl::kChangemarks, 1), S_OK);
  driver.PumpUntilIdle();
  COXDialogBar* panel = control->panelContainer->GetPanel(CPanelContainerCtrl::kChangemarks);
  ASSERT_NE(panel, nullptr);
  const HWND list = GetDlgItem(panel->GetHwnd(), CChangemarkPanel::kList);
  const auto selected = [list] { return static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)); };
  ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 3);
  const int start = selected();
  SetFocus(drawing);
  for (int step = 1; step <= 3; ++step) {
    driver.Key('C', oxu::win::testing::kCtrl | oxu::win::testing::kAlt);
    driver.PumpUntilIdle();
    const int expected = (std::max(start, -1) + step) % 3;
    EXPECT_EQ(selected(), expected) << "step " << step;
    EXPECT_EQ(control->triadManager->GetApp().GetCurrentChangemark(), expected) << "the document follows the list";
  }
}

// The task bar's review menu: Review Changemarks starts at the first of the panel's list, Next and
// Previous step through it with wrap-around, the document following each time.
TEST_F(MarkupNotesTest, TheTaskBarsReviewItemsStepThroughThePanelsChangemarks) {
  Tool(kChangemarkTool);
  for (const int x : {260, 340, 420}) {
    driver.Answer(Match::Dialog(Note::kTemplate), {Action::Click(IDOK)});
    ClickAt(POINT{x, 300});
  }
  ASSERT_EQ(Changemarks(), 3);
  Tool(kEditTool);
  struct Step {
    int item;
    int selected;
  };
  for (const Step& step : {Step{42084, 0}, Step{42093, 2}, Step{42093, 1}, Step{42092, 2}, Step{42092, 0},
                           Step{42084, 0}}) {
    control->taskBar->OnCommand(step.item);
    driver.PumpUntilIdle();
    LONG shown = 0;
    ASSERT_EQ(viewer->GetDisplayPanel(CPanelContainerCtrl::kChangemarks, &shown), S_OK);
    EXPECT_EQ(shown, 1) << step.item;
    COXDialogBar* panel = control->panelContainer->GetPanel(CPanelContainerCtrl::kChangemarks);
    ASSERT_NE(panel, nullptr);
    const HWND list = GetDlgItem(panel->GetHwnd(), CChangemarkPanel::kList);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), step.selected) << step.item;
    EXPECT_EQ(control->triadManager->GetApp().GetCurrentChangemark(), step.selected) << step.item;
  }
}

TEST_F(MarkupNotesTest, AHandedOverTextIsEditedInTheControlsDialog) {
  if (!HaveXmllint()) GTEST_SKIP() << "xmllint (libxml2-utils) is not installed";
  const std::vector<std::u16string> ids = CreateMarkups({{"Text", u"", 0.2, 0.6, 0.5, 0.7}, {"Line", u"", 0.2, 0.2, 0.5, 0.3}});
  ASSERT_EQ(ids.size(), 2u);
  const GUID text = GuidOf(ids[0]), line = GuidOf(ids[1]);
  const auto words = [&] {
    auto* element = dynamic_cast<CRedlineTextElement*>(control->markupManager->GetEditMarkup()->FindElementByGuid(text));
    return element != nullptr ? std::u16string(element->GetText().GetData()) : std::u16string(u"(gone)");
  };

  // The answer comes once the control's message arrives, after the callback returned.
  driver.Answer(Match::Dialog(CEditMarkupTextDlg::kTemplate),
                {Action::SetText(CEditMarkupTextDlg::kText, u"Line one\r\nLine two"), Action::Click(IDOK)});
  EXPECT_FALSE(control->EditMarkupText(0, reinterpret_cast<const uint8_t*>(&text)));
  EXPECT_EQ(driver.PendingAnswers(), 1u);
  driver.PumpUntilIdle();
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_EQ(words(), u"Line one\nLine two");
  EXPECT_EQ(Saved("count(//*[local-name()='Text']/*[local-name()='TextLine'])"), "2");
  EXPECT_EQ(Saved("string(//*[local-name()='Text']/*[local-name()='TextLine'][2])"), "Line two");

  ASSERT_EQ(viewer->Undo(), S_OK);
  EXPECT_EQ(words(), u"");

  driver.Answer(Match::Dialog(CEditMarkupTextDlg::kTemplate),
                {Action::SetText(CEditMarkupTextDlg::kText, u"not kept"), Action::Click(IDCANCEL)});
  control->EditMarkupText(0, reinterpret_cast<const uint8_t*>(&text));
  driver.PumpUntilIdle();
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_EQ(words(), u"");

  // Another markup, or a text the edit markup does not hold, opens nothing.
  const GUID unknown{};
  control->EditMarkupText(0, reinterpret_cast<const uint8_t*>(&line));
  control->EditMarkupText(0, reinterpret_cast<const uint8_t*>(&unknown));
  driver.PumpUntilIdle();
}

}  // namespace
}  // namespace OXU::testing
