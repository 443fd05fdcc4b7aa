#include <gtest/gtest.h>

#include <string>

#include "export/CAdvPrintSettings.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "support/PrivateSpooler.h"
#include "support/ScratchFolder.h"

namespace OXU {
namespace {

constexpr int32_t kCompatibilityPrinters = 45;

// A driver description offering `papers` papers of different sizes.
std::string DescriptionWithPapers(int papers) {
  std::string text =
      "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
      "*LanguageEncoding: ISOLatin1\n*PCFileName: \"PLOTTER.PPD\"\n*Manufacturer: \"Test\"\n*Product: \"(Plotter)\"\n"
      "*ModelName: \"Test Plotter\"\n*ShortNickName: \"Test Plotter\"\n*NickName: \"Test Plotter\"\n"
      "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: True\n*DefaultColorSpace: RGB\n"
      "*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 pdftopdf\"\n"
      "*OpenUI *PageSize: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n*DefaultPageSize: P0\n";
  std::string area = "*DefaultImageableArea: P0\n", dimension = "*DefaultPaperDimension: P0\n";
  for (int i = 0; i < papers; ++i) {
    const std::string name = "P" + std::to_string(i);
    const std::string size = std::to_string(200 + i) + " " + std::to_string(300 + 2 * i);
    text += "*PageSize " + name + ": \"<</PageSize[" + size + "]>>setpagedevice\"\n";
    area += "*ImageableArea " + name + ": \"0 0 " + size + "\"\n";
    dimension += "*PaperDimension " + name + ": \"" + size + "\"\n";
  }
  return text + "*CloseUI: *PageSize\n" + area + dimension;
}

// A driver whose first paper's name fills its whole slot of 64 characters.
int DriverWithLongPaperName(LPCWSTR, LPCWSTR, WORD capability, LPWSTR output, const DEVMODEW*) {
  if (capability != DC_PAPERNAMES) return DeviceCapabilitiesW(u"Office", nullptr, capability, output, nullptr);
  if (output != nullptr) {
    std::u16string(64, u'x').copy(output, 64);
    std::u16string(u"A4").copy(output + 64, 2);
  }
  return 2;
}

class PrinterListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OXU_NEED_SPOOLER();
    spooler = std::make_unique<testsupport::PrivateSpooler>(folder.path());
    ASSERT_TRUE(spooler->Running()) << spooler->Problem();
  }
  DLString List() { return app.GetSettings()->GetString(CDisplayListApp::kPrintOptions, kCompatibilityPrinters); }

  testsupport::ScratchFolder folder;
  std::unique_ptr<testsupport::PrivateSpooler> spooler;
  CRedlineableDisplayListApp app;
};

TEST_F(PrinterListTest, PrintersAreFoundByNameAndByTheIdsOfTheirOwnList) {
  CAdvPrintSettings first;
  EXPECT_TRUE(first.GetDefaultPrinterName().EqualsNoCase(DLString(u"Office")));
  std::vector<DLString> names;
  EXPECT_EQ(first.GetPrinterNames(names), 0) << "nothing before an enumeration";
  EXPECT_EQ(first.FindPrinterByName(DLString(u"Office")), nullptr);
  ASSERT_EQ(first.Enumerate(), 1);
  ASSERT_EQ(first.GetPrinterNames(names), 1);
  CAdvPrinterInfo* office = first.FindPrinterByName(DLString(u"OFFICE"));
  ASSERT_NE(office, nullptr);
  EXPECT_EQ(first.FindPrinterByName(DLString(u"Offic")), nullptr);
  const DLString id = office->GetPrinterID();
  EXPECT_EQ(first.FindPrinterByID(id), office);
  DLString lower(u"printer");
  lower += DLString(id.GetData() + 7);
  EXPECT_EQ(first.FindPrinterByID(lower), office) << "IDs compare without regard to case";

  CAdvPrintSettings second;
  ASSERT_EQ(second.Enumerate(), 1);
  EXPECT_NE(second.FindPrinterByID(id), office);
  EXPECT_EQ(second.FindPrinterByID(id), nullptr) << "an ID of the first list names nothing in the second";

  EXPECT_EQ(first.FindPrinterByID(DLString(u"current")), nullptr) << "no application, no current printer";
  first.SetApp(&app);
  EXPECT_EQ(first.FindPrinterByID(DLString(u"current")), office);
  EXPECT_EQ(first.FindPrinterByID(DLString(u"CURRENT")), office);
}

TEST_F(PrinterListTest, ARecordHoldsTheDriversPapersAndNoBinsWithoutASource) {
  CAdvPrinterInfo office(DLString(u"Office"));
  ASSERT_EQ(office.IsLoaded(), 1);
  ASSERT_NE(office.GetDevMode(), nullptr);
  EXPECT_EQ(office.GetDevMode()->dmDefaultSource, 0);
  EXPECT_TRUE(office.GetBinNames().empty());
  EXPECT_EQ(office.IsBinSupported(DMBIN_AUTO), 0);
  ASSERT_FALSE(office.GetPaperIds().empty());
  EXPECT_EQ(office.GetPaperNames().size(), office.GetPaperIds().size());
  EXPECT_EQ(office.GetPaperSizes().size(), office.GetPaperIds().size());
  EXPECT_EQ(office.IsPaperSupported(DMPAPER_LETTER), 1);
  EXPECT_EQ(office.IsPaperSupported(4321), 0);
  EXPECT_FALSE(office.GetResolutions().empty());
  EXPECT_TRUE(office.GetDriverName().GetLength() > 0);

  // The control's setter writes the paper and asks the driver.
  office.GetDevMode()->dmPaperSize = DMPAPER_LETTER;
  EXPECT_TRUE(office.UpdateDevMode());
  EXPECT_EQ(office.GetDevMode()->dmPaperSize, DMPAPER_LETTER);
}

TEST_F(PrinterListTest, PaperListsBeyondTheLimitAreLeftEmptyAndFullNamesKept) {
  ASSERT_TRUE(spooler->AddQueue("Plotter", DescriptionWithPapers(300))) << spooler->Log();
  CAdvPrinterInfo plotter(DLString(u"Plotter"));
  ASSERT_NE(plotter.GetDevMode(), nullptr);
  EXPECT_TRUE(plotter.GetPaperNames().empty());
  EXPECT_TRUE(plotter.GetPaperIds().empty());
  EXPECT_TRUE(plotter.GetPaperSizes().empty());
  ASSERT_TRUE(spooler->AddQueue("Small", DescriptionWithPapers(299))) << spooler->Log();
  EXPECT_EQ(CAdvPrinterInfo(DLString(u"Small")).GetPaperIds().size(), 299u);

  CAdvPrinterInfo longNames(DLString(u"Office"), DriverWithLongPaperName);
  ASSERT_EQ(longNames.GetPaperNames().size(), 2u);
  EXPECT_EQ(longNames.GetPaperNames()[0].GetLength(), 64);
  EXPECT_TRUE(longNames.GetPaperNames()[1].EqualsNoCase(DLString(u"A4")));
}

TEST_F(PrinterListTest, SelectingAPrinterFollowsItsRasterBandingFlag) {
  app.GetSettings()->SetString(CDisplayListApp::kPrintOptions, kCompatibilityPrinters, u"Draft;");
  CAdvPrinterInfo office(DLString(u"Office"));
  office.SetRasterBanding(1);
  office.SelectPrinter(&app);
  EXPECT_TRUE(List().EqualsNoCase(DLString(u"Draft;Office;")));
  DLString name;
  ASSERT_TRUE(app.GetPrinterWrapper().GetDeviceName(name));
  EXPECT_TRUE(name.EqualsNoCase(DLString(u"Office")));
  office.SetRasterBanding(0);
  office.SelectPrinter(&app);
  EXPECT_TRUE(List().EqualsNoCase(DLString(u"Draft;")));
  // The record's handles are its own: the wrapper keeps its printer after the record goes.
  {
    CAdvPrinterInfo again(DLString(u"Office"));
    again.SelectPrinter(&app);
  }
  EXPECT_GT(app.GetPrinterWrapper().GetPrinterResolution(), 1);
}

TEST_F(PrinterListTest, APrinterThatCannotBeOpenedHasItsNameOnly) {
  CAdvPrinterInfo missing(DLString(u"Nowhere"));
  EXPECT_EQ(missing.IsLoaded(), 0);
  EXPECT_EQ(missing.GetDevMode(), nullptr);
  EXPECT_TRUE(missing.GetPaperIds().empty());
  EXPECT_FALSE(missing.UpdateDevMode());
  EXPECT_FALSE(missing.BuildDialogHandles());
  DLString before;
  ASSERT_TRUE(app.GetPrinterWrapper().GetDeviceName(before));
  missing.SelectPrinter(&app);
  DLString after;
  ASSERT_TRUE(app.GetPrinterWrapper().GetDeviceName(after));
  EXPECT_TRUE(after.EqualsNoCase(before)) << "selecting it changes nothing";
}

}  // namespace
}  // namespace OXU
