/*
 * Checks what the application's printer wrapper answers without a printer, with a device installed
 * by hand and with the default printer of a spooler. Each test gets its own application and
 * scratch folder, and a test that needs a spooler starts a private one in that folder. The
 * compatibility list is set and read back through the application's settings, which the wrapper
 * also works on, so both sides must use the same key.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "markup/model/CRedlineableDisplayListApp.h"
#include "support/PrivateSpooler.h"
#include "support/ScratchFolder.h"

namespace OXU {
namespace {

// Key within the print options of the list of compatibility printers, a text in which each name is
// ended by a semicolon.
constexpr int32_t kCompatibilityPrinters = 45;

// The names block of a printer called `device`, as the print dialog makes it.
HGLOBAL DeviceNames(const std::u16string& device) {
  const std::u16string texts[] = {u"driver", device, u"port"};
  // GHND zeroes the memory, and that is what terminates the three texts: only their characters are
  // copied below, and the 3 in the size leaves room for one zero behind each.
  HGLOBAL block = GlobalAlloc(GHND, sizeof(DEVNAMES) + 2 * (texts[0].size() + texts[1].size() + texts[2].size() + 3));
  auto* names = static_cast<DEVNAMES*>(GlobalLock(block));
  auto* characters = reinterpret_cast<char16_t*>(names);
  // The offsets count characters from the start of the block, not bytes, so the size of the header
  // is halved.
  WORD at = sizeof(DEVNAMES) / 2;
  WORD* offsets[] = {&names->wDriverOffset, &names->wDeviceOffset, &names->wOutputOffset};
  for (int i = 0; i < 3; ++i) {
    *offsets[i] = at;
    texts[i].copy(characters + at, texts[i].size());
    // The 1 steps over the terminator. For the device "PDF" the 8-byte header puts the driver at
    // 4, the device at 4 + 6 + 1 = 11 and the port at 11 + 3 + 1 = 15.
    at = static_cast<WORD>(at + texts[i].size() + 1);
  }
  GlobalUnlock(block);
  return block;
}

HGLOBAL Settings() { return GlobalAlloc(GHND, sizeof(DEVMODEW)); }

class PrinterWrapperTest : public ::testing::Test {
 protected:
  ZODPrinterWrapper& Printer() { return app.GetPrinterWrapper(); }
  DLString List() { return app.GetSettings()->GetString(CDisplayListApp::kPrintOptions, kCompatibilityPrinters); }
  void SetList(const char16_t* text) {
    app.GetSettings()->SetString(CDisplayListApp::kPrintOptions, kCompatibilityPrinters, text);
  }

  testsupport::ScratchFolder folder;
  CRedlineableDisplayListApp app;
};

TEST_F(PrinterWrapperTest, WithoutAPrinterEveryAnswerIsEmptyAndTheDialogRunsOnce) {
  ::setenv("CUPS_SERVER", folder.Native("no-spooler.sock").c_str(), 1);
  DLString name(u"unchanged");
  EXPECT_FALSE(Printer().GetDeviceName(name));
  EXPECT_FALSE(Printer().IsMonochromePrinter());
  // Seeded with ones so that an untouched rectangle differs from an emptied one; the width of -1
  // below serves the same purpose. The name buffer, in contrast, has to be emptied.
  RECT page{1, 1, 1, 1};
  EXPECT_EQ(Printer().CreatePrinterDC(&page, nullptr), nullptr);
  EXPECT_EQ(page.left, 1) << "untouched";
  // Without a printer the resolution is 1 and not 0, so it can still be used as a divisor.
  EXPECT_EQ(Printer().GetPrinterResolution(), 1);
  char16_t buffer[1024] = u"previous";
  float width = -1.0f;
  Printer().GetPrinterInfo(buffer, nullptr, &width, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(buffer[0], u'\0');
  EXPECT_EQ(width, -1.0f) << "the outputs stay as they were";
  EXPECT_FALSE(Printer().IsCompatibilityPrinter());

  // A printer that appears later is not looked for again until the selection is reset.
  if (!testsupport::MissingSpooler().empty()) GTEST_SKIP() << testsupport::MissingSpooler();
  // Everything before the skip works without a spooler, so that part has been checked even where
  // the test ends there.
  testsupport::PrivateSpooler spooler(folder.path());
  ASSERT_TRUE(spooler.Running()) << spooler.Problem();
  EXPECT_FALSE(Printer().GetDeviceName(name));
  Printer().ResetToDefault();
  ASSERT_TRUE(Printer().GetDeviceName(name));
  EXPECT_TRUE(name.EqualsNoCase(DLString("Office")));
}

// Whole entries count, ignoring case; a name that only ends a listed one is not listed.
TEST_F(PrinterWrapperTest, TheRasterBandListMatchesWholeNames) {
  // "PDF" is also the end of the listed "Office PDF", so a plain search for the text within the
  // list would give wrong matches.
  Printer().InstallPrinter(Settings(), DeviceNames(u"PDF"));
  struct Case {
    const char16_t* list;
    bool listed;
  };
  for (const Case& c : {Case{u"Office PDF;", false}, Case{u"PDF;", true}, Case{u"Office PDF;pdf;", true},
                        Case{u"", false}, Case{u"PDF Office;", false}}) {
    SetList(c.list);
    EXPECT_EQ(Printer().IsCompatibilityPrinter(), c.listed) << std::u16string(c.list).size();
  }
  SetList(u"Office PDF;");
  // The name goes behind the existing entries with its own semicolon. "Office PDF" does not count
  // as the device, so it does not prevent the addition.
  Printer().AddCompatibilityPrinter();
  EXPECT_TRUE(List().EqualsNoCase(DLString(u"Office PDF;PDF;")));
  Printer().AddCompatibilityPrinter();
  EXPECT_TRUE(List().EqualsNoCase(DLString(u"Office PDF;PDF;"))) << "a listed device is not added again";
  // The two entries to remove differ in case and stand at both ends; the one between them must
  // survive although it ends in the same letters.
  SetList(u"PDF;Office PDF;pdf;");
  Printer().RemoveCompatibilityPrinter();
  EXPECT_TRUE(List().EqualsNoCase(DLString(u"Office PDF;"))) << "every entry of the name goes";
}

TEST_F(PrinterWrapperTest, TheDefaultPrinterMeasuresItsPaper) {
  OXU_NEED_SPOOLER();
  testsupport::PrivateSpooler spooler(folder.path());
  ASSERT_TRUE(spooler.Running()) << spooler.Problem();
  // The call is given no length for this buffer, so it has to be large enough for the name from
  // the start.
  char16_t name[1024];
  float paperWidth = 0, paperHeight = 0, printableWidth = 0, printableHeight = 0;
  bool monochrome = true;
  Printer().GetPrinterInfo(name, nullptr, &paperWidth, &paperHeight, &printableWidth, &printableHeight, &monochrome);
  EXPECT_EQ(std::u16string(name), u"Office");
  // The driver's default paper is A4.
  EXPECT_NEAR(paperWidth, 210 / 25.4, 0.01);
  // Sizes come in inches: 210 mm is about 8.27 and 297 mm about 11.69.
  EXPECT_NEAR(paperHeight, 297 / 25.4, 0.01);
  EXPECT_LE(printableWidth, paperWidth);
  EXPECT_GT(printableHeight, 0.0f);
  EXPECT_FALSE(monochrome);
  EXPECT_EQ(Printer().GetPrinterResolution(), 300);
  RECT page{}, printable{};
  HDC dc = Printer().CreatePrinterDC(&page, &printable);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(page.right, GetDeviceCaps(dc, PHYSICALWIDTH));
  // The page rectangle starts at 0, so its right side is the full paper width in device units. The
  // printable one is shifted by the unprintable margin, so its width has to be taken as a
  // difference and its top is the vertical offset.
  EXPECT_EQ(printable.right - printable.left, Printer().GetPrintableWidth());
  EXPECT_EQ(printable.top, Printer().GetOffsetY());
  // The context belongs to the caller, who has to delete it.
  DeleteDC(dc);
}

}  // namespace
}  // namespace OXU
