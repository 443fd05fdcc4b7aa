// The three-way question: its answer, and its button row just left of the centre.
#include <gtest/gtest.h>

#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/testing/Driver.h"
#include "ui/shell/CYesNoOrCancelDlg.h"

namespace OXU::test {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;

RECT PlaceIn(HWND dialog, int id) {
  RECT rect{};
  GetWindowRect(GetDlgItem(dialog, id), &rect);
  // Both corners are mapped from the screen to the dialog's client area, so they can be compared
  // with the centre taken there.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

TEST(ThreeWayQuestion, RowSitsFourPixelsLeftOfCentre) {
  // Both layouts are checked, because the row is shorter without Cancel and has to be centred
  // anew.
  for (bool showCancel : {true, false}) {
    oxu::win::testing::Driver driver;
    driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; });
    CYesNoOrCancelDlg question;
    question.SetText(u"Save the markups?");
    question.SetCaption(u"Closing");
    question.SetShowCancel(showCancel);
    int centre = 0, rowLeft = 0, rowRight = 0;
    bool cancelVisible = false;
    // Room for 31 characters and a terminator; the question has 17.
    std::u16string text(32, u'\0');
    driver.Answer(Match::Dialog(CYesNoOrCancelDlg::kTemplate),
                  {Action::Run([&](HWND dialog) {
                     RECT client{};
                     GetClientRect(dialog, &client);
                     centre = client.right / 2;
                     // With Cancel hidden the row ends at No, so the right edge must be taken from
                     // there.
                     int last = showCancel ? CYesNoOrCancelDlg::kCancel : CYesNoOrCancelDlg::kNo;
                     rowLeft = PlaceIn(dialog, CYesNoOrCancelDlg::kYes).left;
                     rowRight = PlaceIn(dialog, last).right;
                     // The gap between neighbouring buttons is 8 pixels in both layouts.
                     EXPECT_EQ(PlaceIn(dialog, CYesNoOrCancelDlg::kNo).left, PlaceIn(dialog, CYesNoOrCancelDlg::kYes).right + 8);
                     cancelVisible = IsWindowVisible(GetDlgItem(dialog, CYesNoOrCancelDlg::kCancel)) != 0;
                     GetDlgItemTextW(dialog, CYesNoOrCancelDlg::kText, text.data(), 32);
                   }),
                   Action::Click(CYesNoOrCancelDlg::kNo)});
    // The dialog returns the identifier of the button pressed, while GetChoice gives the dialog's
    // own code for the answer.
    EXPECT_EQ(question.DoModal(nullptr), CYesNoOrCancelDlg::kNo);
    EXPECT_EQ(question.GetChoice(), CYesNoOrCancelDlg::kChoiceNo);
    EXPECT_EQ(cancelVisible, showCancel);
    // In a client area 300 wide the centre is 150, so the middle of the row must be at 146. Half a
    // pixel is allowed for a row of odd width.
    EXPECT_NEAR((rowLeft + rowRight) / 2.0, centre - 4, 0.5) << "cancel shown: " << showCancel;
    EXPECT_EQ(std::u16string(text.c_str()), u"Save the markups?");
  }
}

}  // namespace
}  // namespace OXU::test
