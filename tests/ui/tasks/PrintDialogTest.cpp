// The Print dialog and its General page over the print driver, answered as a user would: what
// Cancel and Print keep of the changes, the defaults dialog, "Rotated", the thinnest line taken
// in millimetres, and a page list naming pages beyond the end.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Settings.h"
#include "platform/win/Win.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/testing/Driver.h"
#include "support/ImageCompare.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/tasks/PrintJobFixture.h"
#include "ui/tasks/ZODPrintCtrl.h"
#include "ui/tasks/ZODPrintDefaultsDlg.h"
#include "ui/tasks/ZODPrintDlgCtrl.h"
#include "ui/tasks/IPrintDialogOwner.h"
#include "ui/tasks/ZODPrtGeneralOptsCtrl.h"
#include "ui/tasks/ZODPrtScaleOptsCtrl.h"
#include "view/DisplayOptionKeys.h"

namespace OXU::testing {
namespace {

using oxu::win::testing::Action;
using oxu::win::testing::Match;
using Page = ZODPrtGeneralOptsCtrl;
using Scale = ZODPrtScaleOptsCtrl;
using testsupport::CommandOutput;

// The page among the dialog's children that holds the control `id`.
HWND PageWith(HWND dialog, int id) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    if (GetDlgItem(child, id) != nullptr) return child;
  return nullptr;
}
HWND GeneralPage(HWND dialog) { return PageWith(dialog, Page::kAllPages); }
HWND ScalePage(HWND dialog) { return PageWith(dialog, Scale::kUnitType); }

// Types the text into an edit key by key.
void TypeKeys(HWND page, int id, const char16_t* text) {
  for (const char16_t* c = text; *c != u'\0'; ++c) SendDlgItemMessageW(page, id, WM_CHAR, *c, 0);
}

// Chooses the list entry whose text is `text`, as a click on it would.
void ChooseEntry(HWND page, int id, const char16_t* text) {
  const auto index = SendDlgItemMessageW(page, id, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                         reinterpret_cast<LPARAM>(text));
  SendDlgItemMessageW(page, id, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SendMessageW(page, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
}

// Shows the tab `index` of the strip, as a click on it would.
void ShowTab(HWND dialog, int index) {
  HWND tabs = GetDlgItem(dialog, ZODPrintDlgCtrl::kTabs);
  SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  NMHDR header{tabs, static_cast<UINT_PTR>(ZODPrintDlgCtrl::kTabs), TCN_SELCHANGE};
  SendMessageW(dialog, WM_NOTIFY, ZODPrintDlgCtrl::kTabs, reinterpret_cast<LPARAM>(&header));
}

// The control as the dialog sees it, showing compared documents together or not; its banner
// editor runs `editBanners`.
class ComparingOwner : public IPrintDialogOwner {
 public:
  explicit ComparingOwner(bool comparing) : comparing_(comparing) {}
  void EditPrintBanners() override {
    if (editBanners) editBanners();
  }
  std::function<void()> editBanners;
  void ShowHelpTopic(int) override {}
  bool PrintsComparedPages() override { return comparing_; }

 private:
  bool comparing_;
};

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
               std::function<void()> nested = {}, IPrintDialogOwner* owner = nullptr) {
    driver.Answer(Match::Dialog(ZODPrintDlgCtrl::kTemplate),
                  {Action::Run([steps](HWND dialog) { steps(dialog, GeneralPage(dialog)); }), Action::Click(finish)});
    if (nested) nested();
    ZODPrintDlgCtrl dialog(print, owner);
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

// The Scale page: the tab shows it in place of the General page; a second point or an eighth
// character typed into a ratio box is taken out at once, and Apply waits for two numbers above
// nothing; the ratio applied (by Apply, or Enter in a box) is the driver's and shows in the
// preview.
TEST_F(PrintDialog, TheScalePageFiltersTheRatioAndAppliesIt) {
  ZODPrintCtrl print(&printHost);
  bool scaleShown = false, generalHidden = false, applyWithZero = true, applyWithBoth = false;
  std::u16string original, output, scaling, entered;
  Run(print,
      [&](HWND dialog, HWND) {
        HWND scale = ScalePage(dialog);
        ASSERT_NE(scale, nullptr);
        EXPECT_FALSE(IsWindowVisible(scale));
        ShowTab(dialog, 1);
        scaleShown = IsWindowVisible(scale);
        generalHidden = !IsWindowVisible(GeneralPage(dialog));
        ClickOnPage(scale, Scale::kCustomRatio);
        for (int id : {Scale::kOriginalUnits, Scale::kOutputUnits}) SetDlgItemTextW(scale, id, u"");
        TypeKeys(scale, Scale::kOriginalUnits, u"1.2.5");
        TypeKeys(scale, Scale::kOutputUnits, u"0");
        applyWithZero = IsWindowEnabled(GetDlgItem(scale, Scale::kApply));
        SetDlgItemTextW(scale, Scale::kOutputUnits, u"");
        TypeKeys(scale, Scale::kOutputUnits, u"123456789");
        applyWithBoth = IsWindowEnabled(GetDlgItem(scale, Scale::kApply));
        original = DialogItemText(scale, Scale::kOriginalUnits).GetData();
        output = DialogItemText(scale, Scale::kOutputUnits).GetData();
        ClickOnPage(scale, Scale::kApply);
        scaling = DialogItemText(dialog, ZODPrintDlgCtrl::kCurrentScaling).GetData();
        // Enter in a ratio box applies it too.
        for (int id : {Scale::kOriginalUnits, Scale::kOutputUnits}) SetDlgItemTextW(scale, id, u"");
        TypeKeys(scale, Scale::kOriginalUnits, u"2");
        TypeKeys(scale, Scale::kOutputUnits, u"3\r");
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        entered = DialogItemText(dialog, ZODPrintDlgCtrl::kCurrentScaling).GetData();
      },
      ZODPrintDlgCtrl::kCancel);
  EXPECT_EQ(entered, u"2/3");
  EXPECT_TRUE(scaleShown);
  EXPECT_TRUE(generalHidden);
  EXPECT_EQ(original, u"1.25");
  EXPECT_EQ(output, u"1234567");
  EXPECT_FALSE(applyWithZero);
  EXPECT_TRUE(applyWithBoth);
  EXPECT_EQ(print.Settings().scaleMode, PrintScaleMode::kCustomRatio);
  EXPECT_EQ(scaling, u"1.25/1234567");
  EXPECT_DOUBLE_EQ(print.Settings().ratioOriginal, 2);
  EXPECT_DOUBLE_EQ(print.Settings().ratioOutput, 3);
}

// A standard scale shows its label; switching from US customary to metric with 1/4 inch (1/48)
// selected leaves the list without a selection until a metric scale is chosen, and the labels
// follow the unit.
TEST_F(PrintDialog, StandardScalesFollowTheUnitType) {
  ZODPrintCtrl print(&printHost);
  std::u16string quarterLabel, unitLabel, metricUnitLabel, metricLabel;
  LRESULT afterSwitch = 0, entries = 0;
  Run(print,
      [&](HWND dialog, HWND) {
        HWND scale = ScalePage(dialog);
        ASSERT_NE(scale, nullptr);
        ClickOnPage(scale, Scale::kStandardScale);
        unitLabel = DialogItemText(scale, Scale::kUnitLabel).GetData();
        ChooseEntry(scale, Scale::kScaleList, u"1/4 inch");
        quarterLabel = DialogItemText(scale, Scale::kScaleLabel).GetData();
        ChooseEntry(scale, Scale::kUnitType, u"Metric");
        afterSwitch = SendDlgItemMessageW(scale, Scale::kScaleList, CB_GETCURSEL, 0, 0);
        entries = SendDlgItemMessageW(scale, Scale::kScaleList, CB_GETCOUNT, 0, 0);
        metricUnitLabel = DialogItemText(scale, Scale::kUnitLabel).GetData();
        ChooseEntry(scale, Scale::kScaleList, u"1/50");
        metricLabel = DialogItemText(scale, Scale::kScaleLabel).GetData();
      },
      ZODPrintDlgCtrl::kCancel);
  EXPECT_EQ(unitLabel, u"1 unit = 1 inch");
  EXPECT_EQ(quarterLabel, u"1/4 inch = 1 foot");
  EXPECT_EQ(afterSwitch, -1);
  EXPECT_EQ(entries, 4) << "Full, 1/10, 1/50 and 1/100";
  EXPECT_EQ(metricUnitLabel, u"1 unit = 1 mm");
  EXPECT_EQ(metricLabel, u"1 mm = 50 mm");
  EXPECT_TRUE(print.Settings().unitMillimetres);
  EXPECT_EQ(print.Settings().metricScale, 7);
  EXPECT_DOUBLE_EQ(print.Settings().StandardFactor(), 1.0 / 50);
}

// Compared documents shown together leave the General page alone, on the current page, without
// the page list, the thinnest line and the notes and reasons; one document's pages keep both.
TEST_F(PrintDialog, ComparedDocumentsShownTogetherHaveOnlyTheGeneralPage) {
  ZODPrintCtrl print(&printHost);
  for (const bool comparing : {false, true}) {
    ComparingOwner owner(comparing);
    LRESULT tabs = 0;
    bool scalePage = false, currentPage = false, listEnabled = true;
    Run(print,
        [&](HWND dialog, HWND page) {
          tabs = SendDlgItemMessageW(dialog, ZODPrintDlgCtrl::kTabs, TCM_GETITEMCOUNT, 0, 0);
          scalePage = ScalePage(dialog) != nullptr;
          currentPage = IsItemChecked(page, Page::kCurrentPage);
          listEnabled = false;
          for (int id : {Page::kAllPages, Page::kDesignatedPages, Page::kLineWeight, Page::kChangemarks})
            listEnabled = listEnabled || IsWindowEnabled(GetDlgItem(page, id));
        },
        ZODPrintDlgCtrl::kCancel, {}, &owner);
    EXPECT_EQ(tabs, comparing ? 1 : 2);
    EXPECT_EQ(scalePage, !comparing);
    EXPECT_EQ(currentPage, comparing);
    EXPECT_EQ(listEnabled, !comparing);
  }
}

// The preview shows the paper and the page on it: white paper on the button face, and the
// page's blue fill in its middle.
TEST_F(PrintDialog, ThePreviewShowsThePageOnThePaper) {
  ZODPrintCtrl print(&printHost);
  const std::string picture = folder.Native("preview.png");
  bool rendered = false;
  Run(print, [&](HWND dialog, HWND) { rendered = driver.RenderToPng(GetDlgItem(dialog, ZODPrintDlgCtrl::kPreview), picture); },
      ZODPrintDlgCtrl::kCancel);
  ASSERT_TRUE(rendered);
  cairo_surface_t* image = testsupport::ReadPng(picture);
  ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
  const int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
  int paper = 0, blue = 0;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image) +
                                                        static_cast<size_t>(cairo_image_surface_get_stride(image)) * y);
    for (int x = 0; x < width; ++x) {
      const int r = (row[x] >> 16) & 0xFF, g = (row[x] >> 8) & 0xFF, b = row[x] & 0xFF;
      paper += r > 250 && g > 250 && b > 250;
      blue += b > 100 && r < 80 && g < 80;
    }
  }
  cairo_surface_destroy(image);
  EXPECT_GT(paper, width * height / 20) << "no paper in the preview";
  EXPECT_GT(blue, width * height / 50) << "no page on the paper";
}

// "Optimize for PDF/Postscript printing" puts the printer on the list of printers whose pages go
// out as raster bands: the job's pages are pictures then, and the next dialog shows the option
// from the list; taken off again, the pages keep their text.
TEST_F(PrintDialog, OptimizeForPdfPrintsTheQueueInRasterBands) {
  ZODPrintCtrl print(&printHost);
  print.Settings().pages = {0};
  EXPECT_EQ(Run(print, [](HWND, HWND page) { ClickOnPage(page, Page::kOptimize); }, ZODPrintDlgCtrl::kPrint), IDOK);
  EXPECT_TRUE(app.GetPrinterWrapper().IsCompatibilityPrinter());
  ASSERT_TRUE(spooler->WaitForJob(1)) << spooler->Log();
  const std::string banded = CommandOutput("pdfimages -list '" + spooler->Output() + "'");
  EXPECT_GT(std::count(banded.begin(), banded.end(), '\n'), 2) << banded;

  bool shown = false;
  Run(print,
      [&](HWND, HWND page) {
        shown = IsItemChecked(page, Page::kOptimize);
        ClickOnPage(page, Page::kOptimize);
      },
      ZODPrintDlgCtrl::kPrint);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(app.GetPrinterWrapper().IsCompatibilityPrinter());
  ASSERT_TRUE(spooler->WaitForJob(2)) << spooler->Log();
  EXPECT_NE(CommandOutput("pdftotext '" + spooler->Output() + "' -").find("Ground floor plan"), std::string::npos);
}

// A banner edited through Watermark/Banners... shows in the preview at once: the picture is drawn
// afresh, not copied from before the edit.
TEST_F(PrintDialog, ThePreviewFollowsTheBannerEditor) {
  ZODPrintCtrl print(&printHost);
  ComparingOwner owner(false);
  owner.editBanners = [&] { app.GetIsoBanners().printSet.SetText(u"CONFIDENTIAL", kBannerTopCenter, true); };
  std::string before, after;
  Run(print,
      [&](HWND dialog, HWND) {
        HWND preview = GetDlgItem(dialog, ZODPrintDlgCtrl::kPreview);
        ASSERT_TRUE(driver.RenderToPng(preview, folder.Native("before.png")));
        SendDlgItemMessageW(dialog, ZODPrintDlgCtrl::kBanners, BM_CLICK, 0, 0);
        ASSERT_TRUE(driver.RenderToPng(preview, folder.Native("after.png")));
      },
      ZODPrintDlgCtrl::kCancel, {}, &owner);
  const double similarity = testsupport::PsnrOfFiles(folder.Native("before.png"), folder.Native("after.png"));
  EXPECT_GT(similarity, 0) << "the pictures cannot be read";
  EXPECT_TRUE(std::isfinite(similarity)) << "the banner is not in the preview";
}

}  // namespace
}  // namespace OXU::testing
