// The publish options dialogs, run headless with the test driver on a scripted control: what
// they show of the stored settings, what Publish writes back, what they refuse, and what the
// controls that write through leave in the record after Cancel. The page-range texts are read
// by their own rules first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/Modal.h"
#include "platform/win/controls/CommonControls.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/testing/Driver.h"
#include "ui/customisation/export/ExpiryDays.h"
#include "ui/shell/DialogHelpers.h"
#include "ui/tasks/CCSFExportChoiceDlgs.h"
#include "ui/tasks/CCSFExportOptionsDlg.h"
#include "ui/tasks/CPDFExportOptionsDlg.h"
#include "ui/tasks/CTIFFExportOptionsDlg.h"
#include "ui/tasks/ScriptedExportHost.h"
#include "ui/tasks/ZODDateSelectionDlg.h"
#include "ui/tasks/ZODExportManager.h"

namespace OXU {
namespace {

using oxu::win::ModalKind;
using oxu::win::testing::Action;
using oxu::win::testing::Match;
using Pdf = CPDFExportOptionsDlg;
using Tiff = CTIFFExportOptionsDlg;
using Csf = CCSFExportOptionsDlg;

std::u16string Text(HWND dialog, int id) { return DialogItemText(dialog, id).GetData(); }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
// A combo box without a selection answers CB_ERR, which is -1.
int Selected(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0)); }

// DoModal does not return until its dialog ends, so every answer is queued with the driver
// beforehand. The actions capture the test's locals by reference and run during DoModal, which is
// why values seen inside a dialog are stored first and compared after it has closed.
class PublishOptionsDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; });
    // Layers are enabled in the configuration for every test, so a layering box found disabled is
    // due to the document or to a choice made in the dialog.
    control.Set(u"enablelayers", u"true", 0, true);
  }
  // Each refusal's message box, answered with OK.
  void ExpectMessages(int count) {
    // One answer is queued per expected box. Control 0xFFFF holds the box's text, which is saved
    // before OK closes the box, so messages keeps the texts in the order they appeared.
    for (int i = 0; i < count; ++i)
      driver.Answer(Match::Kind(ModalKind::MessageBox),
                    {Action::Run([&](HWND box) { messages.push_back(Text(box, 0xFFFF)); }), Action::Click(IDOK)});
  }

  oxu::win::testing::Driver driver;
  testing::ScriptedControl control;
  std::vector<std::u16string> messages;
};

TEST_F(PublishOptionsDialogs, PdfPublishWritesTheChoicesBackAndRefusesBadEntries) {
  COXPDFExportSettings settings;
  control.markupOpen = true;
  std::u16string size;
  // Starts as the opposite of what is expected, so the test fails if the script never reaches the
  // action that sets it. Other flags in these tests are preset the same way.
  bool layersOffered = true;
  std::u16string afterRefusal;
  driver.Answer(Match::Dialog(Pdf::kTemplate),
                {Action::Run([&](HWND dialog) {
                   size = Text(dialog, Pdf::kPaper.label);
                   layersOffered = Enabled(dialog, Pdf::kLayering.layering);
                 }),
                 Action::Click(Pdf::kPages.designated), Action::SetText(Pdf::kPages.edit, u"1--2"),
                 Action::Click(Pdf::kPassword.protect), Action::SetText(Pdf::kPassword.password, u"s3cret"),
                 Action::Click(IDOK),
                 Action::Run([&](HWND dialog) { afterRefusal = Text(dialog, Pdf::kPages.edit); }),
                 Action::SetText(Pdf::kPages.edit, u"2-3,2"), Action::SetText(Pdf::kPassword.confirm, u"s3cret"),
                 Action::Click(Pdf::kAsComments), Action::Click(Pdf::kBookmarks), Action::Click(IDOK)});
  // Both boxes belong to the first Publish: the range 1--2 is malformed and the confirmation is
  // still empty. The second Publish has both corrected and raises none.
  ExpectMessages(2);
  Pdf dialog(control, settings);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(size, u"8.50 x 11.00 in");
  EXPECT_FALSE(layersOffered) << "the document has no layers";
  // Both refusals on one Publish, and the dialog stayed open.
  EXPECT_EQ(messages, (std::vector<std::u16string>{u"Password and Confirmation don't match.", u"Invalid page range."}));
  // The refused range is left in the edit as typed, so the user can correct it.
  EXPECT_EQ(afterRefusal, u"1--2");
  // Pages are typed from 1 and stored from 0, in the order typed and with repeats kept: "2-3,2"
  // becomes 1, 2, 1.
  EXPECT_EQ(settings.GetSelectedPages(), (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(settings.PasswordProtected, 1);
  // The dialog has a single password, and it is stored both as owner and as user password.
  EXPECT_EQ(std::u16string(settings.GetOwnerPassword().GetData()), u"s3cret");
  EXPECT_EQ(std::u16string(settings.GetUserPassword().GetData()), u"s3cret");
  EXPECT_EQ(settings.MrkAsPDFAnnotations, 1);
  // Bookmarks are on by default, so the one click turned them off.
  EXPECT_EQ(settings.DoBookmarks, 0);
}

TEST_F(PublishOptionsDialogs, ChoosingTheArchiveTypeTakesThePasswordAwayEvenOnCancel) {
  COXPDFExportSettings settings;
  settings.PasswordProtected = 1;
  settings.SetOwnerPassword(u"old");
  // With two layers present the layering box would have a reason to be enabled; it is the archive
  // type that takes it away.
  control.layers = 2;
  bool protectOffered = true;
  bool layersOffered = true;
  driver.Answer(Match::Dialog(Pdf::kTemplate), {Action::Select(Pdf::kType, Pdf::kArchive), Action::Run([&](HWND dialog) {
                                                  protectOffered = Enabled(dialog, Pdf::kPassword.protect);
                                                  layersOffered = Enabled(dialog, Pdf::kLayering.layering);
                                                }),
                                                Action::Click(Pdf::kHelp), Action::Click(Pdf::kBanners),
                                                Action::Click(IDCANCEL)});
  Pdf dialog(control, settings);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(control.help, Pdf::kHelpContext);
  EXPECT_EQ(control.bannersEdited, std::vector<bool>{false}) << "the publish banners";
  EXPECT_FALSE(protectOffered);
  EXPECT_FALSE(layersOffered);
  // These fields were cleared in the caller's record at the moment the archive type was selected,
  // and Cancel does not bring the old values back.
  EXPECT_EQ(settings.PasswordProtected, 0);
  EXPECT_EQ(settings.GetOwnerPassword().GetLength(), 0);
  EXPECT_EQ(settings.DoLayers, 0);
  EXPECT_EQ(settings.PDFCompatibility, 0) << "the type itself is taken on Publish only";
}

TEST_F(PublishOptionsDialogs, TiffResolutionIsKeptWithinItsRange) {
  COXTIFFExportSettings settings;
  std::u16string pixels;
  std::vector<std::u16string> dpiAfter;
  // Three Publish attempts run in one dialog. The edit is read after each refusal, before the next
  // value overwrites it.
  driver.Answer(Match::Dialog(Tiff::kTemplate),
                {Action::Run([&](HWND dialog) { pixels = Text(dialog, Tiff::kPixelSize); }),
                 Action::SetText(Tiff::kDpi, u"1500"), Action::Click(IDOK),
                 Action::Run([&](HWND dialog) { dpiAfter.push_back(Text(dialog, Tiff::kDpi)); }),
                 Action::SetText(Tiff::kDpi, u"59"), Action::Click(IDOK),
                 Action::Run([&](HWND dialog) { dpiAfter.push_back(Text(dialog, Tiff::kDpi)); }),
                 Action::SetText(Tiff::kDpi, u"150"), Action::Click(IDOK)});
  ExpectMessages(2);
  Tiff dialog(control, settings);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // The default 300 DPI on a page of 8.5 x 11 inches gives 8.5 * 300 = 2550 by 11 * 300 = 3300
  // pixels.
  EXPECT_EQ(pixels, u"Pixel size: 2550 x 3300");
  EXPECT_EQ(messages, std::vector<std::u16string>(2, u"DPI must be between 60 and 1200."));
  // A refused value is replaced in the edit by the nearest limit: 1500 becomes 1200 and 59 becomes
  // 60. The dialog still stays open, so the corrected number is published only after another
  // press.
  EXPECT_EQ(dpiAfter, (std::vector<std::u16string>{u"1200", u"60"}));
  EXPECT_EQ(settings.Dpi, 150);
}

TEST_F(PublishOptionsDialogs, OneBitCompressionDrawsEverythingAsBlackLines) {
  COXTIFFExportSettings settings;
  settings.CompressionType = 3;  // not offered: shown as LZW
  control.markupOpen = true;
  int opened = -1;
  bool colouringOffered = true;
  // The selection is read before the script changes it, to see how the stored value 3 is shown.
  driver.Answer(Match::Dialog(Tiff::kTemplate), {Action::Run([&](HWND dialog) { opened = Selected(dialog, Tiff::kCompression); }),
                                                 Action::Select(Tiff::kCompression, 0), Action::Run([&](HWND dialog) {
                                                   colouringOffered = Enabled(dialog, Tiff::kColouring.documentList);
                                                 }),
                                                 Action::Click(IDOK)});
  Tiff dialog(control, settings);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(opened, 2);
  EXPECT_FALSE(colouringOffered);
  // List positions are not the stored values: position 0 is stored as 4, while the unsupported 3
  // opened at position 2.
  EXPECT_EQ(settings.CompressionType, 4);
  // The colouring choices are disabled rather than hidden, and Publish writes 0 to the three modes
  // whatever they held before.
  EXPECT_EQ(settings.VectorColorMode, 0);
  EXPECT_EQ(settings.RasterColorMode, 0);
  EXPECT_EQ(settings.MarkupColorMode, 0);
}

TEST_F(PublishOptionsDialogs, ASingleRasterPageKeepsItsOwnResolutionUntilTheDpiIsEdited) {
  // A page that is one raster image brings its own resolution, which the dialog shows in place of
  // the stored DPI.
  control.page.singleRaster = true;
  control.page.rasterDpi = 200;
  COXTIFFExportSettings kept;
  std::u16string shown;
  driver.Answer(Match::Dialog(Tiff::kTemplate),
                {Action::Run([&](HWND dialog) { shown = Text(dialog, Tiff::kDpi); }), Action::Click(IDOK)});
  Tiff keep(control, kept);
  EXPECT_EQ(keep.DoModal(), IDOK);
  EXPECT_EQ(shown, u"200");
  // Publishing without touching the edit records the raster's 200 in its own field and leaves the
  // general Dpi at its default of 300.
  EXPECT_EQ(kept.SingleRaster, 1);
  EXPECT_EQ(kept.SingleRasterDpi, 200);
  EXPECT_EQ(kept.Dpi, 300);

  // Fresh settings, so nothing carries over from the first dialog. Typing a DPI gives up the
  // raster's own resolution: SingleRaster is cleared and the typed 120 goes to Dpi.
  COXTIFFExportSettings edited;
  driver.Answer(Match::Dialog(Tiff::kTemplate), {Action::SetText(Tiff::kDpi, u"120"), Action::Click(IDOK)});
  Tiff edit(control, edited);
  EXPECT_EQ(edit.DoModal(), IDOK);
  EXPECT_EQ(edited.SingleRaster, 0);
  EXPECT_EQ(edited.Dpi, 120);
}

TEST_F(PublishOptionsDialogs, ContainerOptionsWriteThePermitsExpiryAndMarksBack) {
  COXCSFExportSettings settings;
  std::u16string days;
  // The days are read back before Publish, which shows that the edit corrects a 0 to 1 as soon as
  // it is entered, with no message box.
  driver.Answer(Match::Dialog(Csf::kTemplate),
                {Action::Click(Csf::kPermitMarkup), Action::Click(Csf::kInDays), Action::SetText(Csf::kDays, u"0"),
                 Action::Run([&](HWND dialog) { days = Text(dialog, Csf::kDays); }),
                 Action::Click(Csf::kBanners), Action::SetText(Csf::kWatermark, u"CONFIDENTIAL"),
                 Action::Click(IDOK)});
  Csf dialog(control, settings);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(days, u"1");
  EXPECT_EQ(settings.DaysToExpiration, 1);
  // 2 stands for expiry after a number of days; the test of the date picker ends with 1 for a
  // fixed date.
  EXPECT_EQ(settings.ExpireDateChoice, 2);
  // The permit is on by default, so the click takes it away, while the print permit that was not
  // clicked keeps its 1.
  EXPECT_EQ(settings.PermitMarkup, 0);
  EXPECT_EQ(settings.PermitPrintCopySave, 1);
  // The watermark is written to the control and not to the settings record.
  EXPECT_EQ(std::u16string(control.watermark.GetData()), u"CONFIDENTIAL");
  EXPECT_EQ(control.bannersEdited, std::vector<bool>{true}) << "the print banners";
  // The control reports no redactions in this test, so Publish asks for no redaction password and
  // no answer is queued for that dialog.
  EXPECT_EQ(settings.RedactionPasswordProtected, 0);
}

TEST_F(PublishOptionsDialogs, TheExpiryDateIsTomorrowOrLaterAndKeptAsTheEndOfTheDayPicked) {
  COXCSFExportSettings settings;
  settings.ExpirationDate = 1000;  // long past
  std::u16string shown;
  // Both flags start opposite to the expected result, so a picker that never opened cannot pass.
  BOOL todayTaken = TRUE;
  BOOL tomorrowTaken = FALSE;
  driver.Answer(Match::Dialog(Csf::kTemplate), {Action::Click(Csf::kOnDate),
                                                Action::Run([&](HWND dialog) { shown = Text(dialog, Csf::kDate); }),
                                                Action::Click(Csf::kSetDate), Action::Click(IDCANCEL)});
  // The picker opens from inside the options dialog, when its script clicks the date button. This
  // answer therefore runs between that click and the Cancel queued above.
  driver.Answer(Match::Dialog(ZODDateSelectionDlg::kTemplate), {Action::Run([&](HWND picker) {
                                                                  SYSTEMTIME today{};
                                                                  GetLocalTime(&today);
                                                                  // MCM_SETCURSEL returns zero when the date lies
                                                                  // outside the calendar's allowed range, so the
                                                                  // return value tells whether today can be picked.
                                                                  todayTaken = static_cast<BOOL>(SendDlgItemMessageW(
                                                                      picker, ZODDateSelectionDlg::kCalendar,
                                                                      MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&today)));
                                                                  SYSTEMTIME later{};
                                                                  // The date tried is 15 June 2999, so tomorrowTaken
                                                                  // speaks for a date far ahead and not for tomorrow
                                                                  // itself. It is also the date the picker's OK then
                                                                  // hands back.
                                                                  later.wYear = 2999, later.wMonth = 6, later.wDay = 15;
                                                                  tomorrowTaken = static_cast<BOOL>(SendDlgItemMessageW(
                                                                      picker, ZODDateSelectionDlg::kCalendar,
                                                                      MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&later)));
                                                                }),
                                                                Action::Click(ZODDateSelectionDlg::kOk)});
  Csf dialog(control, settings);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // The past date became the end of tomorrow as soon as "On:" showed it.
  EXPECT_EQ(shown, std::u16string(Csf::FormatExpiryDate(ExpiryDays::ToExpirationTime(1)).GetData()));
  EXPECT_FALSE(todayTaken);
  EXPECT_TRUE(tomorrowTaken);
  // What the picker chose stays in the record after Cancel.
  EXPECT_EQ(settings.ExpirationDate, ExpiryDays::ToExpirationTime(2999, 6, 15));
  // The choice of a fixed date is written through as well, although the options dialog was
  // cancelled.
  EXPECT_EQ(settings.ExpireDateChoice, 1);
}

TEST_F(PublishOptionsDialogs, ThePasswordForTheUnredactedViewIsAskedWhenOffered) {
  COXCSFExportSettings settings;
  // Any redactions in the document make Publish open a second dialog after the options. Without
  // them, as in the container test above, the password is not asked for.
  control.redactions = 2;
  driver.Answer(Match::Dialog(Csf::kTemplate), {Action::Click(IDOK)});
  driver.Answer(Match::Dialog(CCSFExportRedactionOptionsDlg::kTemplate),
                {Action::Click(CCSFExportRedactionOptionsDlg::kAllowUnredacted),
                 Action::SetText(CCSFExportRedactionOptionsDlg::kPassword, u"reviewer"),
                 Action::SetText(CCSFExportRedactionOptionsDlg::kConfirm, u"reviewer"), Action::Click(IDOK)});
  Csf dialog(control, settings);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(settings.RedactionPasswordProtected, 1);
  EXPECT_EQ(std::u16string(settings.GetRedactionPassword().GetData()), u"reviewer");
}

TEST_F(PublishOptionsDialogs, CancelInAnOptionsDialogStopsTheInteractivePublish) {
  control.Set(u"exportoutputtype", u"0");
  // Only the PDF and TIFF dialogs are switched on here; the container dialog appears without such
  // a setting in this test.
  for (const char16_t* on : {u"displaypdfexportoptions", u"displaytiffexportoptions"}) control.Set(on, u"true", 0, true);
  ZODExportManager manager(&control);
  driver.Answer(Match::Dialog(Pdf::kTemplate), {Action::Click(IDCANCEL)});
  EXPECT_EQ(manager.PublishToPDF(), ZODExportManager::PublishOutcome::kStopped);
  driver.Answer(Match::Dialog(Tiff::kTemplate), {Action::Click(IDCANCEL)});
  EXPECT_EQ(manager.PublishToTIFF(), ZODExportManager::PublishOutcome::kStopped);
  driver.Answer(Match::Dialog(Csf::kTemplate), {Action::Click(IDCANCEL)});
  EXPECT_EQ(manager.PublishToCSF(), ZODExportManager::PublishOutcome::kStopped);
  // Cancel takes effect before the user is asked for a file and before any export call, so neither
  // list has an entry after three stopped publishes.
  EXPECT_TRUE(control.calls.empty());
  EXPECT_TRUE(control.browsed.empty());

  // Publish goes on to the file and the member, with what the dialog chose.
  driver.Answer(Match::Dialog(Tiff::kTemplate), {Action::SetText(Tiff::kDpi, u"240"), Action::Click(IDOK)});
  EXPECT_EQ(manager.PublishToTIFF(), ZODExportManager::PublishOutcome::kRan);
  // The 240 typed in the dialog arrives in the export call, and this is the only call made.
  EXPECT_EQ(control.Calls(), (std::vector<std::u16string>{u"tiff /out/file 240"}));
}

}  // namespace
}  // namespace OXU
