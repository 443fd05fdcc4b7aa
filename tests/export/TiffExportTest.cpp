// Multi-page TIFF export, read back by independent tools: tiffinfo for the depth, palette,
// strips and report pages each sheet gets, tiffcp and tiff2pdf for soundness, tesseract for
// what a reader sees, and for what a blockout must not let through.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "export/CTIFFExporter.h"
#include "export/ExportFixture.h"
#include "export/TiffSheetChoices.h"
#include "displaylist/elements/ZODRasterInsertRecords.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "foundation/WarningList.h"

namespace exporttest {
namespace {

using namespace OXU;

#define REQUIRE_TOOLS()                                                                                     \
  if (!HasTool("tiffinfo") || !HasTool("tiffcp") || !HasTool("tiff2pdf")) GTEST_SKIP() << "libtiff-tools missing"

// The colour map entries (red, green, blue) tiffinfo prints for the file's pages.
std::vector<std::array<unsigned, 3>> ColourMap(const std::string& path) {
  std::istringstream map(CommandOutput("tiffinfo -c '" + path + "'"));
  std::vector<std::array<unsigned, 3>> entries;
  std::string line;
  while (std::getline(map, line)) {
    unsigned index, r, g, b;
    if (std::sscanf(line.c_str(), " %u: %u %u %u", &index, &r, &g, &b) == 4) entries.push_back({r, g, b});
  }
  return entries;
}

// The pixel bytes of one page, uncompressed by tiffcp and dumped by tiffinfo.
std::vector<uint8_t> PageBytes(const std::string& path, int page, const std::string& scratch) {
  const std::string plain = scratch + "/plain.tif";
  if (std::system(("tiffcp -c none '" + path + "," + std::to_string(page) + "' '" + plain + "' 2>/dev/null").c_str()) != 0)
    return {};
  std::istringstream dump(CommandOutput("tiffinfo -d '" + plain + "'"));
  std::vector<uint8_t> bytes;
  std::string line;
  bool data = false;
  while (std::getline(dump, line)) {
    if (line.rfind("Strip ", 0) == 0) {
      data = true;
      continue;
    }
    if (!data) continue;
    std::istringstream hex(line);
    unsigned value;
    while (hex >> std::hex >> value) bytes.push_back(static_cast<uint8_t>(value));
  }
  return bytes;
}

struct Export {
  uint32_t options = kExportMarkupModeBit1;
  int compression = kTiffPackBits;
  int dpi = 50;
  bool automatic = true;
  int limit = 0;
  ExportColourSetting vector, raster, markup;
  std::vector<int> pages;
  std::string textFile;
};

class TiffExportTest : public ExportTest {
 protected:
  int Run(const Export& e, const std::string& name = "out.tif") {
    CTIFFExporter exporter(&controller, e.options);
    exporter.SetResolution(e.dpi);
    exporter.SetCompression(e.compression);
    exporter.SetBitDepth(e.automatic, e.limit);
    exporter.SetColourModes(e.vector, e.raster, e.markup);
    exporter.SetPages(e.pages);
    exporter.SetRedactionReportName(DLString(u"out.tif"));
    exporter.SetChangemarkReportName(DLString(u"out.tif"));
    if (!e.textFile.empty()) exporter.SetExtraPagesTextFile(WidePath(e.textFile));
    GetWarningList().Clear();
    return RunExport(exporter, WidePath(name));
  }
  // The file is sound for tiffcp and tiff2pdf.
  void ExpectSound(const std::string& name = "out.tif") {
    const std::string path = Path(name);
    EXPECT_EQ(std::system(("tiffcp '" + path + "' '" + Path("copy.tif") + "' 2>/dev/null").c_str()), 0) << name;
    EXPECT_EQ(std::system(("tiff2pdf -o '" + Path("copy.pdf") + "' '" + path + "' 2>/dev/null").c_str()), 0) << name;
  }
  // A page of filled squares in the colours, on white.
  void AddSquaresPage(const std::vector<DLColor>& colours) {
    AddPage(8.5f, 11.0f, [&](PageRecordWriter& w) {
      for (size_t i = 0; i < colours.size(); ++i) {
        const float x = 20.0f + static_cast<float>(i % 20) * 40.0f, y = 20.0f + static_cast<float>(i / 20) * 40.0f;
        const DLPoint square[4] = {{x, y}, {x + 30, y}, {x + 30, y + 30}, {x, y + 30}};
        w.SolidBrush(colours[i]);
        w.Polygon(square, 4, false);
      }
    });
  }
  static std::vector<DLColor> Colours(int count) {
    std::vector<DLColor> colours;
    for (int i = 0; i < count; ++i)
      colours.emplace_back(static_cast<uint8_t>(20 + i * 7 % 200), static_cast<uint8_t>(i * 13 % 200),
                           static_cast<uint8_t>(i * 29 % 250));
    return colours;
  }
  std::vector<std::string> Warnings() {
    std::vector<std::string> out;
    for (const DLWarning& w : GetWarningList().TakeEntries())
      out.push_back(std::to_string(w.kind) + " " + std::string(w.message.GetData(), w.message.GetData() + w.message.GetLength()));
    return out;
  }
};

struct DepthCase {
  const char* name;
  int colours;  // 0: black text on white
  int compression;
  bool automatic;
  int limit;
  const char* bits;
  const char* photometric;
  size_t colourMapEntries;  // 0: none
};

TEST_F(TiffExportTest, DepthFollowsTheSheetsColours) {
  REQUIRE_TOOLS();
  const DepthCase cases[] = {
      {"black on white, PackBits", 0, kTiffPackBits, true, 0, "1", "min-is-white", 0},
      {"black on white, JPEG", 0, kTiffJpeg, true, 0, "8", "RGB color", 0},
      {"colours, Group 4", 20, kTiffGroup4, true, 0, "1", "min-is-white", 0},
      {"three colours", 2, kTiffPackBits, true, 0, "4", "palette color (RGB from colormap)", 16},
      {"seventeen colours", 16, kTiffLzw, true, 0, "8", "palette color (RGB from colormap)", 256},
      {"limit 2 with sixteen colours", 15, kTiffPackBits, true, 2, "4", "palette color (RGB from colormap)", 16},
      {"limit 8 with 300 colours", 299, kTiffPackBits, true, 8, "8", "palette color (RGB from colormap)", 256},
      {"300 colours", 299, kTiffPackBits, true, 0, "8", "RGB color", 0},
  };
  for (const DepthCase& c : cases) {
    const int page = document.GetPageCount();
    if (c.colours == 0) {
      AddTextPage(8.5f, 11.0f, {u"Black words on white paper"});
    } else {
      AddSquaresPage(Colours(c.colours));
    }
    Export e;
    e.compression = c.compression;
    e.automatic = c.automatic;
    e.limit = c.limit;
    e.pages = {page};
    ASSERT_EQ(Run(e), kExportDone) << c.name;
    const std::string info = TiffInfo(Path("out.tif"));
    EXPECT_EQ(TiffField(info, "Bits/Sample"), std::vector<std::string>{c.bits}) << c.name << "\n" << info;
    EXPECT_EQ(TiffField(info, "Photometric Interpretation"), std::vector<std::string>{c.photometric}) << c.name;
    if (c.colourMapEntries > 0) {
      EXPECT_EQ(ColourMap(Path("out.tif")).size(), c.colourMapEntries) << c.name;
    }
    ExpectSound();
  }
}

TEST_F(TiffExportTest, GreyExportsAreEightBitGrey) {
  REQUIRE_TOOLS();
  AddSquaresPage(Colours(3));
  Export e;
  e.vector.mode = kGreyscale;
  e.raster.mode = kGreyscale;
  ASSERT_EQ(Run(e), kExportDone);
  const std::string info = TiffInfo(Path("out.tif"));
  EXPECT_EQ(TiffField(info, "Bits/Sample"), std::vector<std::string>{"8"}) << info;
  EXPECT_EQ(TiffField(info, "Samples/Pixel"), std::vector<std::string>{"1"}) << info;
  // Every entry of its colour map is a grey.
  const std::vector<std::array<unsigned, 3>> map = ColourMap(Path("out.tif"));
  EXPECT_EQ(map.size(), 256u);
  for (const auto& entry : map) EXPECT_TRUE(entry[0] == entry[1] && entry[1] == entry[2]);
  ExpectSound();
}

TEST_F(TiffExportTest, GroupFourLinesStopAtTheFaxLineLength) {
  REQUIRE_TOOLS();
  AddTextPage(40.0f, 1.0f, {u"A long strip"});
  Export e;
  e.compression = kTiffGroup4;
  e.dpi = 300;
  ASSERT_EQ(Run(e), kExportDone);
  EXPECT_EQ(TiffField(TiffInfo(Path("out.tif")), "Image Width"), std::vector<std::string>{"12000"});
  ExpectSound();
  e.dpi = 820;
  EXPECT_EQ(Run(e, "wide.tif"), kExportFailed);
  EXPECT_FALSE(std::filesystem::exists(Path("wide.tif")));
  EXPECT_EQ(Warnings(), std::vector<std::string>{"15 Could not create tiff image for page: 1"});
}

TEST_F(TiffExportTest, LargeColourSheetsAreWrittenInBands) {
  REQUIRE_TOOLS();
  // 10,000 x 5,000 pixels, then 9,999 x 1,000, at 200 dots per inch.
  AddPage(50.0f, 25.0f, [](PageRecordWriter& w) {
    const DLPoint square[4] = {{100, 100}, {4000, 100}, {4000, 2000}, {100, 2000}};
    w.SolidBrush(DLColor(200, 30, 30));
    w.Polygon(square, 4, false);
  });
  AddPage(49.9975f, 5.0f, [](PageRecordWriter& w) {
    const DLPoint square[4] = {{100, 100}, {4000, 100}, {4000, 400}, {100, 400}};
    w.SolidBrush(DLColor(30, 30, 200));
    w.Polygon(square, 4, false);
  });
  Export e;
  e.dpi = 200;
  ASSERT_EQ(Run(e), kExportDone);
  const std::string info = TiffInfo(Path("out.tif"));
  const std::string bandRows = std::to_string(BandRows(10000, kTiffPackBits));
  const std::vector<std::string> rows = TiffField(info, "Rows/Strip");
  ASSERT_EQ(rows.size(), 2u) << info;
  EXPECT_EQ(rows[0], bandRows) << info;
  EXPECT_NE(rows[1], bandRows) << info;
  EXPECT_EQ(TiffField(info, "Image Width"), (std::vector<std::string>{"10000", "9999"}));
  ExpectSound();
}

TEST_F(TiffExportTest, ReportPagesAreLetterSheetsInGroupFour) {
  REQUIRE_TOOLS();
  AddTextPage(8.5f, 11.0f, {u"Visible words"});
  ReadMarkups({{0, 40, 900, 200, 1000, "Privacy"}});
  Export e;
  e.options |= kExportReasonReport | kExportChangemarkReport;
  e.dpi = 300;
  e.compression = kTiffLzw;
  ASSERT_EQ(Run(e), kExportDone);
  const std::string info = TiffInfo(Path("out.tif"));
  const std::vector<std::string> widths = TiffField(info, "Image Width");
  ASSERT_EQ(widths.size(), 3u) << info;  // the page, the reason report, the notes
  const std::vector<std::string> lengths = TiffField(info, "Image Length");
  const std::vector<std::string> compressions = TiffField(info, "Compression Scheme");
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(widths[i], "2550");
    EXPECT_EQ(lengths[i], "3300");
    EXPECT_EQ(compressions[i], "CCITT Group 4");
    EXPECT_EQ(TiffField(info, "Bits/Sample")[i], "1");
    EXPECT_EQ(TiffField(info, "Resolution")[i], "300, 300 pixels/inch");
  }
  ExpectSound();
  if (!HasTool("tesseract")) GTEST_SKIP() << "tesseract missing";
  const std::string text = OcrText(Path("out.tif"));
  EXPECT_NE(text.find("redaction summary"), std::string::npos) << text;
  EXPECT_NE(text.find("no changemarks applied"), std::string::npos) << text;
  EXPECT_NE(text.find("0 notes"), std::string::npos) << text;
}

TEST_F(TiffExportTest, NotesReportHoldsEachChangemarksNote) {
  REQUIRE_TOOLS();
  if (!HasTool("tesseract")) GTEST_SKIP() << "tesseract missing";
  AddTextPage(8.5f, 11.0f, {u"Reviewed page"});
  ReadMarkups({}, {"Terrace"});
  Export e;
  e.options |= kExportChangemarkReport;
  e.dpi = 300;
  ASSERT_EQ(Run(e), kExportDone);
  EXPECT_EQ(TiffField(TiffInfo(Path("out.tif")), "Image Width").size(), 2u);
  const std::string text = OcrText(Path("out.tif"));
  EXPECT_NE(text.find("changemark notes (1 note )"), std::string::npos) << text;
  EXPECT_NE(text.find("terrace comment"), std::string::npos) << text;
}

// What a blockout covers is in no output: not in the pages a reader sees, not in the text file;
// what it does not cover is in both places where it belongs.
TEST_F(TiffExportTest, BlockoutsLeaveNothingOfWhatTheyCover) {
  REQUIRE_TOOLS();
  if (!HasTool("tesseract")) GTEST_SKIP() << "tesseract missing";
  AddTextPage(8.5f, 11.0f, {u"Public information stays", u"Secretword Confidential", u"Ordinary ending line"});
  // The second line's baseline is at 940 units, its words 30 units high.
  ReadMarkups({{0, 30, 925, 800, 980, "Exemption four"}, {0, 30, 925, 800, 980, "Exemption four"}});
  for (int compression : {kTiffGroup4, kTiffPackBits, kTiffJpeg}) {
    Export e;
    e.options |= kExportReasonReport;
    e.dpi = 200;
    e.compression = compression;
    e.textFile = "extra.txt";
    ASSERT_EQ(Run(e), kExportDone);
    ExpectSound();
    const std::string text = OcrText(Path("out.tif"));
    EXPECT_EQ(text.find("secretword"), std::string::npos) << text;
    EXPECT_EQ(text.find("confidential"), std::string::npos) << text;
    EXPECT_NE(text.find("public information"), std::string::npos) << text;
    EXPECT_NE(text.find("ordinary ending"), std::string::npos) << text;
    EXPECT_NE(text.find("exemption four"), std::string::npos) << text;

    std::ifstream file(Path("extra.txt"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF", 0), 0u);
    EXPECT_NE(bytes.find("Redaction Summary ( 2 redactions )\r\n" + std::string(74, '-') + "\r\n"), std::string::npos)
        << bytes;
    EXPECT_NE(bytes.find("Page 1, Exemption four, 2 instances\r\n"), std::string::npos) << bytes;
    EXPECT_EQ(bytes.find("Secretword"), std::string::npos);
    EXPECT_EQ(bytes.find("Confidential"), std::string::npos);
  }
}

// A scanned page: one one-bit raster over the whole page, 100 pixels to the inch, its top 100
// rows ink and every third row below. Exported at its own resolution it is written from the
// raster: the page's rows are the raster's, to the bit.
TEST_F(TiffExportTest, ScannedPageIsWrittenFromItsRaster) {
  REQUIRE_TOOLS();
  constexpr int kWidth = 850, kHeight = 1100, kStride = (kWidth + 31) / 32 * 4;
  const auto ink = [](int row) { return row < 100 || row % 3 == 0; };
  std::vector<uint8_t> pixels(static_cast<size_t>(kStride) * kHeight, 0);
  for (int memoryRow = 0; memoryRow < kHeight; ++memoryRow)
    if (ink(kHeight - 1 - memoryRow)) std::fill_n(&pixels[static_cast<size_t>(memoryRow) * kStride], kStride, 0xFF);
  AddPage(8.5f, 11.0f, [&](PageRecordWriter& w) {
    DLInsertEmbeddedMonoRaster record{};
    record.xAxis[0] = 850.0f;
    record.yAxis[1] = 1100.0f;
    record.opacity = 1.0f;
    record.width = kWidth;
    record.height = kHeight;
    record.stride = kStride;
    record.pixels = pixels.data();
    w.Insert(TypeCode::kEmbeddedMonoRaster, &record);
  });
  Export e;
  e.compression = kTiffGroup4;
  e.dpi = 100;
  ASSERT_EQ(Run(e), kExportDone);
  const std::string info = TiffInfo(Path("out.tif"));
  EXPECT_EQ(TiffField(info, "Image Width"), std::vector<std::string>{"850"}) << info;
  EXPECT_EQ(TiffField(info, "Resolution"), std::vector<std::string>{"100, 100 pixels/inch"}) << info;
  const std::vector<uint8_t> bytes = PageBytes(Path("out.tif"), 0, folder);
  constexpr size_t kRowBytes = (kWidth + 7) / 8;
  ASSERT_EQ(bytes.size(), kRowBytes * kHeight);
  int wrong = 0;
  for (int row = 0; row < kHeight; ++row)
    for (size_t b : {size_t{0}, kRowBytes / 2, kRowBytes - 2})
      wrong += bytes[row * kRowBytes + b] != (ink(row) ? 0xFF : 0x00);
  EXPECT_EQ(wrong, 0);
  ExpectSound();
}

TEST_F(TiffExportTest, StepWiseExportWritesEachPageAsItComes) {
  REQUIRE_TOOLS();
  for (int i = 0; i < 3; ++i) AddTextPage(8.5f, 11.0f, {u"Page"});
  CTIFFExporter exporter(&controller, kExportMarkupModeBit1);
  exporter.SetResolution(50);
  exporter.SetOutputPath(WidePath("out.tif"));
  exporter.SetPages({2, 0});
  exporter.BeginExport(2);
  EXPECT_EQ(exporter.ExportPage(2), kExportDone);
  EXPECT_EQ(exporter.ExportPage(0), kExportDone);
  EXPECT_EQ(exporter.EndExport(2), 0);
  EXPECT_EQ(TiffField(TiffInfo(Path("out.tif")), "Page Number"), (std::vector<std::string>{"0-0", "1-0"}));
  ExpectSound();
}

TEST_F(TiffExportTest, SheetsPastTheMemoryLimitAreWarnedOfAndStillWritten) {
  AddTextPage(8.5f, 11.0f, {u"Page"});
  app.SetIntSetting(8, 87, 100000);
  EXPECT_EQ(Run(Export{}), kExportDone);
  // 425 x 550 pixels of three bytes at 50 dots per inch.
  EXPECT_EQ(Warnings(), std::vector<std::string>{"16 Failed to allocate memory for page 0, size required: 0 meg"});
  EXPECT_TRUE(std::filesystem::exists(Path("out.tif")));
}

TEST_F(TiffExportTest, CancelOnTheThirdPageLeavesNoFileAndNoWarning) {
  for (int i = 0; i < 4; ++i) AddTextPage(8.5f, 11.0f, {u"Page"});
  host.cancelAt = 2;
  EXPECT_EQ(Run(Export{}), kExportCancelled);
  EXPECT_EQ(host.progressCalls, 3);
  EXPECT_EQ(host.finishedCalls, 0);
  EXPECT_FALSE(std::filesystem::exists(Path("out.tif")));
  EXPECT_TRUE(Warnings().empty());
  // Nothing is left beside the target either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 0);
}

TEST_F(TiffExportTest, OutputThatCannotBeWrittenIsAFailure) {
  AddTextPage(8.5f, 11.0f, {u"Page"});
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  CTIFFExporter exporter(&controller, kExportMarkupModeBit1);
  exporter.SetResolution(50);
  GetWarningList().Clear();
  EXPECT_EQ(RunExport(exporter, DLString(u"/dev/full")), kExportFailed);
  EXPECT_EQ(Warnings(), std::vector<std::string>{"15 Could not write to file: /dev/full"});
  EXPECT_EQ(host.finishedCalls, 0);
}

TEST_F(TiffExportTest, AnExistingFileIsReplacedOnlyByAWholeExport) {
  AddTextPage(8.5f, 11.0f, {u"Page"});
  { std::ofstream(Path("out.tif")) << "previous"; }
  host.cancelAt = 0;
  EXPECT_EQ(Run(Export{}), kExportCancelled);
  EXPECT_EQ(std::filesystem::file_size(Path("out.tif")), 8u);
  host.cancelAt = -1;
  EXPECT_EQ(Run(Export{}), kExportDone);
  EXPECT_GT(std::filesystem::file_size(Path("out.tif")), 8u);
}

}  // namespace
}  // namespace exporttest
