// The checkview panel over an edit markup that holds checkviews of the user and of another
// author: the list and its "Checked n / m" line, the answers Ok and Not Ok (its reply typed in the
// checkview dialog) with the details they leave, Ctrl+U taking an answer back, and another
// author's checkview shown but never taken for editing; instructions edited by a double click or
// Enter, Delete taking away only the user's own checkview, a markup opened while the panel
// shows, and the view going to a checkview opening the panel on it. The status text the hover shows comes from the same replies.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "MarkupFilesFixture.h"
#include "control/ControlMarkupOwner.h"
#include "markup/model/RedlineCheckviewElements.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/Controls.h"
#include "ui/markup/CCheckviewPanel.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/markup/dialogs/CheckviewEditCtrl.h"
#include "ui/shell/CPanelContainerCtrl.h"
#include "ui/shell/DialogHelpers.h"
#include "view/IRedlineableController.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;
using Panel = CCheckviewPanel;

constexpr const char* kOwnFirst = "0123456789ABCDEF0123456789ABCD01";
constexpr const char* kOwnSecond = "0123456789ABCDEF0123456789ABCD02";
constexpr const char* kOthers = "0123456789ABCDEF0123456789ABCD03";

std::string Checkview(const char* guid, const char* text, double x) {
  std::string points;
  for (const auto& [px, py] : {std::pair{x, 600.0}, {x + 100, 600.0}, {x + 100, 500.0}, {x, 500.0}})
    points += "<Point><x>" + std::to_string(px) + "</x><y>" + std::to_string(py) + "</y></Point>";
  return std::string("<Checkview id=\"0\" creationtime=\"1700000000\" time=\"1700000000\" guid=\"") + guid +
         "\"><PointList pointcount=\"4\">" + points + "</PointList><Comment>" + text +
         "</Comment><ConversationGuid>FF" + std::string(guid).substr(2) + "</ConversationGuid></Checkview>";
}

class CheckviewPanelTest : public MarkupFilesTest {
 protected:
  void SetUp() override {
    Open();
    ASSERT_EQ(viewer->put_UserName(com::Bstr(u"Reviewer").Get()), S_OK);
  }
  void OpenCheckviews() {
    const std::string file = folder.Native("cv.xml");
    std::ofstream(file) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<OXUMarkupDocument xmlns=\"http://www.oxu.example/markup/2.9\" majorversion=\"2\" "
                           "minorversion=\"9\" revision=\"0\"><PageList>"
                           "<Page index=\"0\" left=\"0\" bottom=\"0\" right=\"1100\" top=\"850\"><AuthorList>"
                           "<Author name=\"reviewer\">"
                        << Checkview(kOwnFirst, "Check the\r\nkitchen door", 100) << Checkview(kOwnSecond, "Pool", 400)
                        << "</Author><Author name=\"Other\">" << Checkview(kOthers, "Dining", 700)
                        << "</Author></AuthorList></Page></PageList></OXUMarkupDocument>\n";
    Call(&IOrlixClientXView_1::OpenMarkupEdit, file);
  }
  void Show() { ASSERT_EQ(viewer->SetDisplayPanel(5, 1), S_OK); }
  Panel* ThePanel() {
    return dynamic_cast<Panel*>(control->panelContainer->GetPanel(CPanelContainerCtrl::kCheckviews));
  }
  HWND Item(int id) { return GetDlgItem(ThePanel()->GetHwnd(), id); }
  std::u16string ItemText(int row, int column) {
    char16_t text[256] = {};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = 256;
    SendMessageW(Item(Panel::kList), LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
    return text;
  }
  POINT RowMiddle(int row) {
    RECT box{};  // left 0: the whole row
    SendMessageW(Item(Panel::kList), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&box));
    return POINT{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  }
  // A click on the row, as the user selects it.
  void SelectRow(int row) {
    // Apart enough from the click before that the two make no double click.
    driver.Advance(kOpeningAnimation);
    driver.Click(Item(Panel::kList), RowMiddle(row));
    driver.PumpUntilIdle();
  }
  int SelectedRow() {
    return static_cast<int>(SendMessageW(Item(Panel::kList), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  }
  // The next checkview dialog shows the text it was given and is answered with another.
  void AnswerInstructions(const std::u16string& shown, const std::u16string& typed) {
    driver.Answer(Match::Dialog(CheckviewEditCtrl::kTemplate),
                  {Action::Run([shown](HWND dialog) {
                     EXPECT_EQ(std::u16string(DialogItemText(dialog, CheckviewEditCtrl::kText).GetData()), shown);
                   }),
                   Action::SetText(CheckviewEditCtrl::kText, typed), Action::Click(IDOK)});
  }
  std::u16string Status() { return DialogItemText(ThePanel()->GetHwnd(), Panel::kStatus).GetData(); }
  std::u16string Details() { return DialogItemText(ThePanel()->GetHwnd(), Panel::kDetails).GetData(); }
  CRedlineElement* Markup(const char* guid) {
    return control->markupOwner.FindMarkupById(DLString(std::u16string(guid, guid + 32).c_str()));
  }
};

TEST_F(CheckviewPanelTest, WithoutCheckviewsNothingIsCheckedAndNothingCanBeAnswered) {
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  Show();
  ASSERT_NE(ThePanel(), nullptr);
  EXPECT_EQ(Status(), u"Checked 0 / 0");
  EXPECT_FALSE(IsWindowEnabled(Item(Panel::kOk)));
  EXPECT_FALSE(IsWindowEnabled(Item(Panel::kNotOk)));
  EXPECT_EQ(Details(), u"");
}

TEST_F(CheckviewPanelTest, NotOkThenOkReadsOkWithBothRepliesListedNotOkFirst) {
  OpenCheckviews();
  Show();
  EXPECT_EQ(Status(), u"Checked 0 / 3");
  EXPECT_EQ(ItemText(0, 0), u"Check the kitchen door") << "a text with line feeds shows as one line";
  EXPECT_EQ(ItemText(0, 1), u"Unchecked");
  SelectRow(0);
  EXPECT_TRUE(IsWindowEnabled(Item(Panel::kOk)));
  driver.Answer(Match::Dialog(CheckviewEditCtrl::kTemplate),
                {Action::SetText(CheckviewEditCtrl::kText, u"Hinge loose"), Action::Click(IDOK)});
  ThePanel()->OnControlClicked(Panel::kNotOk);
  SelectRow(0);
  ThePanel()->OnControlClicked(Panel::kOk);
  EXPECT_EQ(ItemText(0, 1), u"Ok");
  EXPECT_EQ(Status(), u"Checked 1 / 3");
  SelectRow(0);
  const std::u16string details = Details();
  const size_t notOk = details.find(u" Not Ok"), ok = details.find(u" Ok\r\n");
  EXPECT_NE(details.find(u"Hinge loose"), std::u16string::npos) << std::string(details.begin(), details.end());
  ASSERT_NE(notOk, std::u16string::npos);
  ASSERT_NE(ok, std::u16string::npos);
  EXPECT_LT(notOk, ok);

  // Ctrl+U takes the answer back with a reply of status 0.
  SetFocus(Item(Panel::kList));
  driver.Key('U', oxu::win::testing::kCtrl);
  EXPECT_EQ(ItemText(0, 1), u"Unchecked");
  EXPECT_EQ(Status(), u"Checked 0 / 3");
}

// A click on the State header puts the checkviews still unchecked first, each part in page
// order; a click on the first header gives the page order back.
TEST_F(CheckviewPanelTest, TheStateHeaderPutsTheUncheckedFirst) {
  OpenCheckviews();
  Show();
  SelectRow(0);
  ThePanel()->OnControlClicked(Panel::kOk);
  const auto rows = [&] {
    std::vector<std::u16string> shown;
    for (int row = 0; row < 3; ++row) shown.push_back(ItemText(row, 0) + u" " + ItemText(row, 1));
    return shown;
  };
  ASSERT_EQ(rows(), (std::vector<std::u16string>{u"Check the kitchen door Ok", u"Pool Unchecked", u"Dining Unchecked"}));
  RECT list{};
  GetClientRect(Item(Panel::kList), &list);
  driver.Advance(kOpeningAnimation);
  driver.Click(Item(Panel::kList), POINT{list.right * 3 / 4, 5});
  driver.PumpUntilIdle();
  EXPECT_EQ(rows(), (std::vector<std::u16string>{u"Pool Unchecked", u"Dining Unchecked", u"Check the kitchen door Ok"}));
  EXPECT_EQ(Status(), u"Checked 1 / 3");
  driver.Advance(kOpeningAnimation);
  driver.Click(Item(Panel::kList), POINT{list.right / 4, 5});
  driver.PumpUntilIdle();
  EXPECT_EQ(rows(), (std::vector<std::u16string>{u"Check the kitchen door Ok", u"Pool Unchecked", u"Dining Unchecked"}));
}

TEST_F(CheckviewPanelTest, TheStatusTextFollowsTheNewestReplyAndItsAuthor) {
  OpenCheckviews();
  ZODMarkupManager& manager = *control->markupManager;
  CRedlineElement* checkview = Markup(kOwnSecond);
  ASSERT_NE(checkview, nullptr);
  DLString text, author;
  ASSERT_TRUE(manager.GetCheckviewStatusText(checkview, text, author));
  EXPECT_EQ(std::u16string(text.GetData()), u"Unchecked");
  ASSERT_TRUE(manager.AddCheckviewReply(checkview, 1, false));
  ASSERT_EQ(viewer->put_UserName(com::Bstr(u"Second").Get()), S_OK);
  ASSERT_TRUE(manager.AddCheckviewReply(checkview, 2, false));
  ASSERT_TRUE(manager.GetCheckviewStatusText(checkview, text, author));
  EXPECT_EQ(std::u16string(text.GetData()), u"Not Ok");
  EXPECT_EQ(std::u16string(author.GetData()), u"Second");
}

TEST_F(CheckviewPanelTest, AnotherAuthorsCheckviewIsShownButNotTakenForEditing) {
  OpenCheckviews();
  Show();
  ASSERT_EQ(ItemText(2, 0), u"Dining");
  SelectRow(2);
  EXPECT_EQ(control->markupManager->GetSelectedCheckview(), Markup(kOthers));
  EXPECT_FALSE(Markup(kOthers)->IsSelected());
  SelectRow(0);
  EXPECT_TRUE(Markup(kOwnFirst)->IsSelected()) << "the user's own checkview, its author named in another case";
}

// A double click and Enter each edit the item's instructions in one dialog, each an undoable
// step, and the keys go on in the list.
TEST_F(CheckviewPanelTest, DoubleClickAndEnterEditTheInstructions) {
  OpenCheckviews();
  Show();
  ASSERT_EQ(ItemText(1, 0), u"Pool");
  AnswerInstructions(u"Pool", u"Pool fence");
  driver.DblClick(Item(Panel::kList), RowMiddle(1));
  driver.PumpUntilIdle();
  EXPECT_EQ(ItemText(1, 0), u"Pool fence");
  EXPECT_EQ(driver.PendingAnswers(), 0u);

  SelectRow(0);
  SetFocus(Item(Panel::kList));
  AnswerInstructions(u"Check the\r\nkitchen door", u"Kitchen door");
  driver.Key(VK_RETURN);
  driver.PumpUntilIdle();
  EXPECT_EQ(ItemText(0, 0), u"Kitchen door");
  EXPECT_EQ(driver.PendingAnswers(), 0u);
  EXPECT_EQ(GetFocus(), Item(Panel::kList)) << "the keys after the dialog reach the list, not the view";
  driver.Key('Z', oxu::win::testing::kCtrl);
  driver.PumpUntilIdle();
  EXPECT_EQ(ItemText(0, 0), u"Check the kitchen door") << "one undo takes the edit back";
  EXPECT_EQ(ItemText(1, 0), u"Pool fence");

}

// Delete in the list takes away the user's own checkview as one undoable step, and leaves
// another author's.
TEST_F(CheckviewPanelTest, DeleteTakesAwayOnlyTheUsersOwnCheckviewAsOneUndoStep) {
  OpenCheckviews();
  Show();
  const auto pressInRow = [&](int row, UINT key, UINT modifiers = 0) {
    SelectRow(row);
    SetFocus(Item(Panel::kList));
    driver.Key(key, modifiers);
    driver.PumpUntilIdle();
  };
  pressInRow(2, VK_DELETE);
  EXPECT_EQ(Status(), u"Checked 0 / 3") << "another author's checkview stays";
  EXPECT_FALSE(Markup(kOthers)->IsDeleted());

  pressInRow(1, VK_DELETE);
  EXPECT_EQ(Status(), u"Checked 0 / 2");
  EXPECT_TRUE(Markup(kOwnSecond)->IsDeleted());
  EXPECT_EQ(ItemText(1, 0), u"Dining");
  pressInRow(0, 'Z', oxu::win::testing::kCtrl);
  EXPECT_EQ(Status(), u"Checked 0 / 3") << "one undo brings the checkview back";
  EXPECT_FALSE(Markup(kOwnSecond)->IsDeleted());
  EXPECT_EQ(ItemText(1, 0), u"Pool");
  EXPECT_FALSE(Markup(kOwnFirst)->IsDeleted());
}

// As the panel container passes them on: a closed markup file takes the total, an opened
// document both counts; the panel answers its panel id as any container of the control.
TEST_F(CheckviewPanelTest, TheCountsStartAgainWhenAMarkupClosesOrADocumentOpens) {
  OpenCheckviews();
  Show();
  SelectRow(0);
  ThePanel()->OnControlClicked(Panel::kOk);
  ASSERT_EQ(Status(), u"Checked 1 / 3");
  EXPECT_EQ(static_cast<COX2DControlContainer*>(ThePanel())->GetPanelId(), 32);
  control->panelContainer->OnMarkupClosed();
  EXPECT_EQ(ThePanel()->GetTotal(), 0);
  EXPECT_EQ(ThePanel()->GetChecked(), 1);
  control->panelContainer->OnDocumentLoaded();
  EXPECT_EQ(ThePanel()->GetTotal(), 0);
  EXPECT_EQ(ThePanel()->GetChecked(), 0);
  EXPECT_EQ(Status(), u"Checked 0 / 0");
}

// The panel shown before the markup opens lists its checkviews once it is open.
TEST_F(CheckviewPanelTest, AMarkupOpenedWhileThePanelShowsIsListed) {
  Show();
  EXPECT_EQ(Status(), u"Checked 0 / 0");
  OpenCheckviews();
  driver.PumpUntilIdle();
  EXPECT_EQ(Status(), u"Checked 0 / 3");
  EXPECT_EQ(ItemText(2, 0), u"Dining");
  LONG cancelled = 0;
  ASSERT_EQ(viewer->CloseMarkupEdit(0, &cancelled), S_OK);
  driver.PumpUntilIdle();
  EXPECT_EQ(Status(), u"Checked 0 / 0");
}

// The view going to a checkview without opening it (the engine's notice of that) opens the
// checkview panel with that checkview selected, and makes it the markup manager's current one.
TEST_F(CheckviewPanelTest, GoingToACheckviewOpensThePanelOnIt) {
  OpenCheckviews();
  ASSERT_EQ(viewer->SetDisplayPanel(0, 1), S_OK);
  CRedlineElement* pool = Markup(kOwnSecond);
  ASSERT_NE(pool, nullptr);
  control->GetMarkupController()->GotoCheckview(pool->GetGuid(), false, false, false, false);
  driver.PumpUntilIdle();
  LONG shown = 0;
  ASSERT_EQ(viewer->GetDisplayPanel(5, &shown), S_OK);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(SelectedRow(), 1);
  EXPECT_EQ(ItemText(SelectedRow(), 0), u"Pool");
  EXPECT_EQ(control->markupManager->GetSelectedCheckview(), pool);
  EXPECT_NE(Details().find(u"Pool"), std::u16string::npos);
}

}  // namespace
}  // namespace OXU::testing
