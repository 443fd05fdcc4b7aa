// The Print dialog and its General page over the print driver, answered as a user would: what
// Cancel and Print keep of the changes, the defaults dialog, "Rotated", the thinnest line taken
// in millimetres, and a page list naming pages beyond the end.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Settings.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/testing/Driver.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/tasks/PrintJobFixture.h"
#include "ui/tasks/ZODPrintCtrl.h"
#include "ui/tasks/ZODPrintDefaultsDlg.h"
#include "ui/tasks/ZODPrintDlgCtrl.h"
#include "ui/tasks/ZODPrtGeneralOptsCtrl.h"
#include "view/DisplayOptionKeys.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;
using Page = ZODPrtGeneralOptsCtrl;

// The General page among the dialog's children.
HWND GeneralPage(HWND dialog) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    if (GetDlgItem(child, Page::kAllPages) != nullptr) return child;
  return nullptr;
}

// Types the text into an edit of the page and leaves it, as Tab would.
void TypeAndLeave(HWND page, int id, const char16_t* text) {
  SetDlgItemTextW(page, id, text);
  SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
}

void ClickOnPage(HWND page, int id) { SendDlgItemMessageW(page, id, BM_CLICK, 0, 0); }

class PrintDialog : public PrintDriverJob {
 protected:
  // Runs the dialog: `steps` act on the dialog and its page, then the button `finish` is pressed;
  // `nested` is the answer of a dialog the steps open.
  intptr_t Run(ZODPrintCtrl& print, std::function<void(HWND dialog, HWND page)> steps, int finish,
               std::function<void()> nested = {}) {
    driver.Answer(Match::Dialog(ZODPrintDlgCtrl::kTemplate),
                  {Action::Run([steps](HWND dialog) { steps(dialog, GeneralPage(dialog)); }), Action::Click(finish)});
    if (nested) nested();
    ZODPrintDlgCtrl dialog(print, nullptr);
    return dialog.DoModal(nullptr);
  }
  bool StoredAutoRotate() { return app.GetSettings()->GetBool(PrintOption::kSection, PrintOption::kAutoRotate); }
};

TEST_F(PrintDialog, CancelKeepsNothingAndPrintKeepsTheChangesUnlessDefaultsWereSaved) {
  ZODPrintCtrl print(&printHost);
  const bool stored = StoredAutoRotate();
  const auto toggleRotate = [](HWND, HWND page) { ClickOnPage(page, Page::kAutoRotate); };
  EXPECT_EQ(Run(print, toggleRotate, ZODPrintDlgCtrl::kCancel), IDCANCEL);
  EXPECT_EQ(StoredAutoRotate(), stored);
  EXPECT_TRUE(printHost.events.empty());

  EXPECT_EQ(Run(print, toggleRotate, ZODPrintDlgCtrl::kPrint), IDOK);
  EXPECT_EQ(StoredAutoRotate(), !stored);
  EXPECT_EQ(printHost.events, (std::vector<std::string>{"page 1/3", "page 2/3", "page 3/3", "complete 3"}));
  EXPECT_TRUE(spooler->WaitForJob(1)) << spooler->Log();

  // Saved defaults stay as they were saved: a later Print keeps its changes to itself.
  Run(print, [](HWND dialog, HWND) { SendDlgItemMessageW(dialog, ZODPrintDlgCtrl::kDefaults, BM_CLICK, 0, 0); },
      ZODPrintDlgCtrl::kCancel,
      [&] { driver.Answer(Match::Dialog(ZODPrintDefaultsDlg::kTemplate), {Action::Click(IDOK)}); });
  EXPECT_TRUE(app.GetSettings()->GetBool(PrintOption::kSection, PrintOption::kPersistSettings));
  Run(print, toggleRotate, ZODPrintDlgCtrl::kPrint);
  EXPECT_EQ(StoredAutoRotate(), !stored);
}

TEST_F(PrintDialog, ClearDefaultsRestoresTheBuiltInValuesOnANewGeneralPage) {
  ZODPrintCtrl print(&printHost);
  bool rotateShown = false;
  Run(print,
      [&](HWND dialog, HWND page) {
        if (IsItemChecked(page, Page::kAutoRotate)) ClickOnPage(page, Page::kAutoRotate);
        ClickOnPage(page, Page::kCurrentPage);
        SendDlgItemMessageW(dialog, ZODPrintDlgCtrl::kDefaults, BM_CLICK, 0, 0);
        HWND fresh = GeneralPage(dialog);
        rotateShown = IsItemChecked(fresh, Page::kAutoRotate) && IsItemChecked(fresh, Page::kAllPages) &&
                      IsWindowVisible(fresh);
      },
      ZODPrintDlgCtrl::kCancel,
      [&] { driver.Answer(Match::Dialog(ZODPrintDefaultsDlg::kTemplate), {Action::Click(ZODPrintDefaultsDlg::kClear)}); });
  EXPECT_TRUE(rotateShown);
  EXPECT_TRUE(print.Settings().autoRotate);
  EXPECT_EQ(print.Settings().range, PrintRange::kAllPages);
}

TEST_F(PrintDialog, ALandscapePageOnPortraitPaperShowsRotatedWithItsSizesTurned) {
  ZODPrintCtrl print(&printHost);
  bool rotated = false, rotatedWithout = true;
  std::u16string actual;
  Run(print,
      [&](HWND dialog, HWND page) {
        if (!IsItemChecked(page, Page::kAutoRotate)) ClickOnPage(page, Page::kAutoRotate);
        rotated = IsWindowVisible(GetDlgItem(dialog, ZODPrintDlgCtrl::kRotated));
        actual = DialogItemText(dialog, ZODPrintDlgCtrl::kActualSize).GetData();
        ClickOnPage(page, Page::kAutoRotate);
        rotatedWithout = IsWindowVisible(GetDlgItem(dialog, ZODPrintDlgCtrl::kRotated));
      },
      ZODPrintDlgCtrl::kCancel);
  EXPECT_TRUE(rotated);
  EXPECT_FALSE(rotatedWithout);
  // The 1100 x 850 page shows its height first.
  double width = 0, height = 0;
  print.GetActualSize(width, height);
  DLString expected;
  expected.Format(u"%.2f x %.2f units", height, width);
  EXPECT_EQ(actual, std::u16string(expected.GetData()));
}

TEST_F(PrintDialog, TheThinnestLineInMillimetresAndAPageListBeyondTheEnd) {
  ZODPrintCtrl print(&printHost);
  float taken = 0, afterTooThick = 0;
  bool printAfterRefusal = true, printAfterList = false;
  std::u16string listAfterRefusal = u"?";
  std::vector<int> pages;
  Run(print,
      [&](HWND dialog, HWND page) {
        SendDlgItemMessageW(page, Page::kLineUnit, CB_SETCURSEL, 0, 0);
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(Page::kLineUnit, CBN_SELCHANGE), 0);
        TypeAndLeave(page, Page::kLineWeight, u"0.15");
        taken = print.Settings().minimumLineWeight;
        TypeAndLeave(page, Page::kLineWeight, u"254");
        afterTooThick = print.Settings().minimumLineWeight;

        ClickOnPage(page, Page::kDesignatedPages);
        TypeAndLeave(page, Page::kPageList, u"1,3,5-12");
        printAfterRefusal = IsWindowEnabled(GetDlgItem(dialog, ZODPrintDlgCtrl::kPrint));
        listAfterRefusal = DialogItemText(page, Page::kPageList).GetData();
        TypeAndLeave(page, Page::kPageList, u"3,1");
        printAfterList = IsWindowEnabled(GetDlgItem(dialog, ZODPrintDlgCtrl::kPrint));
        pages = print.Settings().pages;
      },
      ZODPrintDlgCtrl::kCancel, [&] { driver.Answer(Match::Caption(u"Invalid Page Range"), {Action::End(IDOK)}); });
  EXPECT_NEAR(taken, 0.0059055, 1e-7);
  EXPECT_FLOAT_EQ(afterTooThick, taken) << "254 mm is 10 inches, too thick to take";
  EXPECT_FALSE(printAfterRefusal);
  EXPECT_EQ(listAfterRefusal, u"");
  EXPECT_TRUE(printAfterList);
  EXPECT_EQ(pages, (std::vector<int>{2, 0}));
}

TEST_F(PrintDialog, ARegionPrintsOnlyItselfWithoutNotesOrReasons) {
  ZODPrintCtrl print(&printHost);
  const DLPoint corners[4] = {DLPoint(0, 0), DLPoint(100, 0), DLPoint(100, 50), DLPoint(0, 50)};
  print.SetPrintRegion(true, corners);
  std::u16string label;
  bool regionChecked = false, othersEnabled = true;
  Run(print,
      [&](HWND, HWND page) {
        label = DialogItemText(page, Page::kCurrentView).GetData();
        regionChecked = IsItemChecked(page, Page::kCurrentView);
        for (int id : {Page::kAllPages, Page::kCurrentPage, Page::kDesignatedPages, Page::kPageList})
          othersEnabled = othersEnabled && IsWindowEnabled(GetDlgItem(page, id));
      },
      ZODPrintDlgCtrl::kCancel);
  EXPECT_EQ(label, u"Current Region");
  EXPECT_TRUE(regionChecked);
  EXPECT_FALSE(othersEnabled);
  EXPECT_EQ(print.Settings().range, PrintRange::kCurrentView);
  EXPECT_FALSE(print.Settings().printChangemarks);
  EXPECT_FALSE(print.Settings().printReasons);
}

}  // namespace
}  // namespace OXU::testing
