// Multi-page TIFF export, read back by independent tools: tiffinfo for the depth, palette,
// strips and report pages each sheet gets, tiffcp and tiff2pdf for soundness, tesseract for
// what a reader sees, and for what a blockout must not let through.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "displaylist/elements/ZODTableDefineBrush.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "export/CTiffExportRenderer.h"
#include "foundation/WarningList.h"
#include "raster/ColorRasterImage.h"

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

// The colours of a sheet's top rows are counted first; only when they fit a palette is the
// whole sheet drawn to count them. Either way the sheet written is the whole sheet: a black
// square at its foot shows in it, and a sheet whose top rows hold few colours keeps a palette.
TEST_F(TiffExportTest, ColoursCountedInTheTopRowsDecideAsTheWholeSheets) {
  REQUIRE_TOOLS();
  struct Case {
    const char* name;
    int colours;
    const char* bits;
    const char* photometric;
  } cases[] = {
      {"300 colours in the top rows", 299, "8", "RGB color"},
      {"200 colours in the top rows", 199, "8", "palette color (RGB from colormap)"},
  };
  for (const Case& c : cases) {
    const int page = document.GetPageCount();
    AddPage(8.5f, 11.0f, [&](PageRecordWriter& w) {
      const std::vector<DLColor> colours = Colours(c.colours);
      for (size_t i = 0; i < colours.size(); ++i) {
        const float x = 20.0f + static_cast<float>(i % 100) * 8.0f, y = 1080.0f - static_cast<float>(i / 100) * 8.0f;
        const DLPoint square[4] = {{x, y}, {x + 6, y}, {x + 6, y + 6}, {x, y + 6}};
        w.SolidBrush(colours[i]);
        w.Polygon(square, 4, false);
      }
      const DLPoint foot[4] = {{400, 20}, {440, 20}, {440, 60}, {400, 60}};
      w.SolidBrush(DLColor(0, 0, 0));
      w.Polygon(foot, 4, false);
    });
    Export e;
    e.compression = kTiffLzw;
    e.pages = {page};
    ASSERT_EQ(Run(e), kExportDone) << c.name;
    const std::string info = TiffInfo(Path("out.tif"));
    EXPECT_EQ(TiffField(info, "Bits/Sample"), std::vector<std::string>{c.bits}) << c.name << "\n" << info;
    EXPECT_EQ(TiffField(info, "Photometric Interpretation"), std::vector<std::string>{c.photometric}) << c.name;
    if (std::string(c.photometric) == "RGB color") {
      // 425 x 550 pixels at 50 dpi: the foot square covers x 200 to 220, y 520 to 540.
      const std::vector<uint8_t> bytes = PageBytes(Path("out.tif"), 0, Path(""));
      const size_t at = (static_cast<size_t>(530) * 425 + 210) * 3;
      ASSERT_GT(bytes.size(), at + 2) << c.name;
      EXPECT_EQ((std::array<uint8_t, 3>{bytes[at], bytes[at + 1], bytes[at + 2]}), (std::array<uint8_t, 3>{0, 0, 0}))
          << c.name;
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
    // A near white in the sheet's first pixels, one step from white in every channel.
    const DLPoint strip[4] = {{0, 0}, {300, 0}, {300, 50}, {0, 50}};
    w.SolidBrush(DLColor(254, 254, 254));
    w.Polygon(strip, 4, false);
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
  // The bands keep the sheet's own colours: the white and the square's red, read back by libtiff
  // from a corner of the first page that holds both, and no near white for the white.
  ASSERT_NE(info.find("palette color"), std::string::npos) << info;
  ASSERT_EQ(std::system(("tiffcrop -N 1 -U px -z 180,4780,220,4820 '" + Path("out.tif") + "' '" + Path("corner.tif") +
                         "' && tiff2rgba -n '" + Path("corner.tif") + "' '" + Path("corner-rgb.tif") + "'")
                            .c_str()),
            0);
  const std::string colours = CommandOutput("convert '" + Path("corner-rgb.tif") + "' -format %c histogram:info:-");
  EXPECT_NE(colours.find("(255,255,255)"), std::string::npos) << colours;
  EXPECT_NE(colours.find("(200,30,30)"), std::string::npos) << colours;
  EXPECT_EQ(colours.find("(254,254,254)"), std::string::npos) << colours;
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
  ReadMarkups({}, {"Terrace", "Garden"});
  Export e;
  e.options |= kExportChangemarkReport;
  e.dpi = 300;
  ASSERT_EQ(Run(e), kExportDone);
  EXPECT_EQ(TiffField(TiffInfo(Path("out.tif")), "Image Width").size(), 2u);
  const std::string text = OcrText(Path("out.tif"));
  EXPECT_NE(text.find("2 notes )"), std::string::npos) << text;
  EXPECT_NE(text.find("terrace comment"), std::string::npos) << text;
  // The notes number from 1, once each, though the sheet is drawn more than once.
  EXPECT_NE(text.find("1 - terrace"), std::string::npos) << text;
  EXPECT_NE(text.find("2 - garden"), std::string::npos) << text;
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
// rows ink and every third row below.
constexpr int kScanWidth = 850, kScanHeight = 1100, kScanRowBytes = (kScanWidth + 7) / 8;
bool ScanInk(int row) { return row < 100 || row % 3 == 0; }

// The rows of the page that are not the scan's, to the bit (checked at three places a row).
int RowsUnlikeTheScan(const std::vector<uint8_t>& bytes) {
  if (bytes.size() != static_cast<size_t>(kScanRowBytes) * kScanHeight) return kScanHeight;
  int wrong = 0;
  for (int row = 0; row < kScanHeight; ++row)
    for (int b : {0, kScanRowBytes / 2, kScanRowBytes - 2})
      wrong += bytes[static_cast<size_t>(row) * kScanRowBytes + b] != (ScanInk(row) ? 0xFF : 0x00);
  return wrong;
}

class ScannedPageTest : public TiffExportTest {
 protected:
  void AddScannedPage() {
    constexpr int kStride = (kScanWidth + 31) / 32 * 4;
    pixels.assign(static_cast<size_t>(kStride) * kScanHeight, 0);
    for (int memoryRow = 0; memoryRow < kScanHeight; ++memoryRow)
      if (ScanInk(kScanHeight - 1 - memoryRow))
        std::fill_n(&pixels[static_cast<size_t>(memoryRow) * kStride], kStride, 0xFF);
    AddPage(8.5f, 11.0f, [&](PageRecordWriter& w) {
      DLInsertEmbeddedMonoRaster record{};
      record.xAxis[0] = 850.0f;
      record.yAxis[1] = 1100.0f;
      record.opacity = 1.0f;
      record.width = kScanWidth;
      record.height = kScanHeight;
      record.stride = kStride;
      record.pixels = pixels.data();
      w.Insert(TypeCode::kEmbeddedMonoRaster, &record);
    });
  }
  std::vector<uint8_t> pixels;
};

// Exported at its own resolution the scanned page is written from the raster: the page's rows
// are the raster's, to the bit.
TEST_F(ScannedPageTest, ScannedPageIsWrittenFromItsRaster) {
  REQUIRE_TOOLS();
  AddScannedPage();
  Export e;
  e.compression = kTiffGroup4;
  e.dpi = 100;
  ASSERT_EQ(Run(e), kExportDone);
  const std::string info = TiffInfo(Path("out.tif"));
  EXPECT_EQ(TiffField(info, "Image Width"), std::vector<std::string>{"850"}) << info;
  EXPECT_EQ(TiffField(info, "Resolution"), std::vector<std::string>{"100, 100 pixels/inch"}) << info;
  EXPECT_EQ(RowsUnlikeTheScan(PageBytes(Path("out.tif"), 0, folder)), 0);
  ExpectSound();
}

// With the raster pass-through a page that is one raster goes out as that raster whatever the
// export's resolution and compression: one-bit in Group 4, colour in LZW with a palette. Without
// it the pages are drawn at the export's resolution. A page that is not one raster fails.
TEST_F(ScannedPageTest, RasterPassThroughWritesTheRasterItself) {
  REQUIRE_TOOLS();
  AddScannedPage();
  // A colour scan of four blocks, 50 pixels to the inch, over a 2 x 2 inch page.
  constexpr int kSide = 100;
  std::vector<uint8_t> colour(static_cast<size_t>(kSide) * kSide * 3);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      uint8_t* p = &colour[(static_cast<size_t>(y) * kSide + x) * 3];
      p[0] = x < kSide / 2 ? 200 : 30, p[1] = y < kSide / 2 ? 180 : 60, p[2] = 90;
    }
  AddPage(2.0f, 2.0f, [&](PageRecordWriter& w) {
    DLInsertEmbeddedRaster record{};
    record.xAxis[0] = 200.0f;
    record.yAxis[1] = 200.0f;
    record.opacity = 1.0f;
    record.rop = 0xCC0020;
    record.width = kSide;
    record.height = kSide;
    record.stride = kSide * 3;
    record.bytesPerPixel = 3;
    record.pixels = colour.data();
    w.Insert(TypeCode::kEmbeddedRaster, &record);
  });
  AddTextPage(8.5f, 11.0f, {u"Not a scan"});

  struct Case {
    const char* name;
    bool passThrough;
    std::vector<std::string> widths, compressions, bits;
  } cases[] = {
      {"passed through", true, {"850", "100"}, {"CCITT Group 4", "LZW"}, {"1", "8"}},
      {"drawn", false, {"212", "50"}, {"PackBits", "PackBits"}, {}},
  };
  for (const Case& c : cases) {
    CTIFFExporter exporter(&controller, kExportMarkupModeBit1);
    exporter.SetResolution(25);
    exporter.SetCompression(kTiffPackBits);
    exporter.SetRasterPassThrough(c.passThrough);
    exporter.SetPages({0, 1});
    GetWarningList().Clear();
    ASSERT_EQ(RunExport(exporter, WidePath("out.tif")), kExportDone) << c.name;
    const std::string info = TiffInfo(Path("out.tif"));
    EXPECT_EQ(TiffField(info, "Image Width"), c.widths) << c.name << "\n" << info;
    EXPECT_EQ(TiffField(info, "Compression Scheme"), c.compressions) << c.name;
    if (!c.bits.empty()) {
      EXPECT_EQ(TiffField(info, "Bits/Sample"), c.bits) << c.name;
    }
    if (c.passThrough) {
      EXPECT_EQ(RowsUnlikeTheScan(PageBytes(Path("out.tif"), 0, folder)), 0);
    }
    ExpectSound();
  }

  CTIFFExporter exporter(&controller, kExportMarkupModeBit1);
  exporter.SetRasterPassThrough(true);
  exporter.SetPages({0, 2});
  GetWarningList().Clear();
  EXPECT_EQ(RunExport(exporter, WidePath("text.tif")), kExportFailed);
  EXPECT_FALSE(std::filesystem::exists(Path("text.tif")));
  EXPECT_EQ(Warnings(), std::vector<std::string>{"15 Could not create tiff image for page: 2"});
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

// The red, green and blue of pixel (x, y) counted from the top left of a 24-bit page.
std::array<int, 3> RgbAt(const std::vector<uint8_t>& bytes, int width, int x, int y) {
  const size_t at = (static_cast<size_t>(y) * width + x) * 3;
  if (at + 2 >= bytes.size()) return {-1, -1, -1};
  return {bytes[at], bytes[at + 1], bytes[at + 2]};
}

bool IsGrey(const std::array<int, 3>& c) { return c[0] >= 0 && c[0] == c[1] && c[1] == c[2]; }

// The export's colour modes reach what is filled with a pattern (the raster mode: its grey copy)
// and the tint of a blockout (the markup mode), while the vector mode stays full colour so that
// the sheet itself is not made grey afterwards.
TEST_F(TiffExportTest, ColourModesReachPatternsAndBlockoutTints) {
  REQUIRE_TOOLS();
  // A 2 x 2 inch page: a square filled with a red 8 x 8 pattern on the left, a red blockout on
  // the right.
  const std::vector<uint8_t> pattern(8 * 8 * 3, 0);
  std::vector<uint8_t> red(pattern.size());
  for (size_t i = 0; i < red.size(); i += 3) red[i] = 40, red[i + 1] = 40, red[i + 2] = 210;
  AddPage(2.0f, 2.0f, [&](PageRecordWriter& w) {
    DLInsertBrush brush{};
    brush.brushType = ZODTableDefineBrush::kPattern;
    brush.patternWidth = 8;
    brush.patternHeight = 8;
    brush.patternRowLength = 8 * 3;
    brush.patternPixels = red.data();
    brush.handle = 1;
    w.Insert(TypeCode::kDefineBrush, &brush);
    w.Insert(TypeCode::kBrush, &brush.handle);
    const DLPoint square[4] = {{20, 60}, {80, 60}, {80, 140}, {20, 140}};
    w.Polygon(square, 4, false);
  });
  ReadMarkups({{0, 120, 60, 180, 140, "Tint", "255|0|0"}});
  struct Case {
    const char* name;
    int mode;
    bool grey;
  } cases[] = {{"full colour", kFullColour, false}, {"greyscale", kGreyscale, true}, {"one colour", kOneColour, true}};
  for (const Case& c : cases) {
    Export e;
    e.automatic = false;
    e.limit = 24;
    e.raster.mode = c.mode;
    e.markup.mode = c.mode;
    ASSERT_EQ(Run(e), kExportDone) << c.name;
    EXPECT_EQ(TiffField(TiffInfo(Path("out.tif")), "Photometric Interpretation"), std::vector<std::string>{"RGB color"});
    const std::vector<uint8_t> bytes = PageBytes(Path("out.tif"), 0, folder);
    ASSERT_EQ(bytes.size(), 100u * 100u * 3u) << c.name;
    const std::array<int, 3> patterned = RgbAt(bytes, 100, 25, 50), tinted = RgbAt(bytes, 100, 75, 50);
    EXPECT_EQ(IsGrey(tinted), c.grey) << c.name << ": " << tinted[0] << " " << tinted[1] << " " << tinted[2];
    EXPECT_NE(tinted, (std::array<int, 3>{255, 255, 255})) << c.name;
    // In full colour the square shows the pattern's own red; otherwise its grey copy.
    if (!c.grey) {
      EXPECT_EQ(patterned, (std::array<int, 3>{210, 40, 40})) << c.name;
    } else {
      EXPECT_TRUE(IsGrey(patterned)) << c.name << ": " << patterned[0] << " " << patterned[1] << " " << patterned[2];
      EXPECT_NE(patterned, (std::array<int, 3>{255, 255, 255})) << c.name;
    }
    ExpectSound();
  }
}

// A silhouette (a solid colour through an image's alpha) is inked black unless the raster
// colour mode is full colour: a yellow one falls below the bilevel threshold only in colour.
TEST_F(TiffExportTest, SilhouettesAreBlackUnlessInFullColour) {
  REQUIRE_TOOLS();
  CColorRasterImage mask;
  mask.SetColorDepth(32);
  ASSERT_TRUE(mask.Create(8, 8));
  std::fill_n(mask.GetBits(), mask.GetImageSize(), uint8_t{0xFF});
  DLMatrix placement;
  placement.SetAffine(12.5, 0, 0, 12.5, 0, 0);  // over the whole 100-pixel page
  const DLColor yellow(255, 255, 0);
  struct Case {
    int rule;
    uint8_t ink;
  } cases[] = {{ZODColorRule::kUnchanged, 0x00}, {ZODColorRule::kGrey, 0xFF}, {ZODColorRule::kSingleColor, 0xFF}};
  for (const Case& c : cases) {
    {
      CTiffExportRenderer renderer(document.GetFontManager(), &app);
      ASSERT_TRUE(renderer.OpenDocument(WidePath("mask.tif"), 1));
      renderer.BeginPageEx(1.0f, 1.0f, DLString(), 100);
      renderer.SetColourCategory(CTiffExportRenderer::kMarkups);
      renderer.SetColorRule(ZODRenderer::kSharedRule, ZODColorRule{c.rule, DLColor(0, 0, 0)});
      renderer.DrawAlphaMaskRaster(&mask, &placement, &yellow);
      renderer.EndPage();
      ASSERT_TRUE(renderer.CloseDocument(true));
    }
    const std::vector<uint8_t> bytes = PageBytes(Path("mask.tif"), 0, folder);
    ASSERT_EQ(bytes.size(), 13u * 100u) << c.rule;
    EXPECT_EQ(bytes[50 * 13 + 6], c.ink) << c.rule;
  }
}

// A changemark in a later band of a banded sheet shows its number there: the sheet differs
// where the number goes from the same export without numbers.
TEST_F(TiffExportTest, ChangemarkNumbersShowInEveryBand) {
  REQUIRE_TOOLS();
  // 10,000 x 1,000 pixels at 200 dots per inch; bands of 278 rows. The note lies over rows 700
  // to 800, in the third band.
  AddPage(50.0f, 5.0f);
  ReadMarkups({}, {"Later band"});
  ASSERT_LT(BandRows(10000, kTiffPackBits) * 2, 700);
  int dark[2] = {0, 0};
  for (bool numbers : {false, true}) {
    Export e;
    e.dpi = 200;
    if (numbers) e.options |= kExportChangemarkReport;
    ASSERT_EQ(Run(e), kExportDone);
    const std::string info = TiffInfo(Path("out.tif"));
    ASSERT_EQ(TiffField(info, "Rows/Strip")[0], std::to_string(BandRows(10000, kTiffPackBits))) << info;
    const std::vector<std::array<unsigned, 3>> map = ColourMap(Path("out.tif"));
    const std::vector<uint8_t> bytes = PageBytes(Path("out.tif"), 0, folder);
    const int bits = std::stoi(TiffField(info, "Bits/Sample")[0]);
    ASSERT_TRUE(bits == 4 || bits == 8) << info;
    const size_t rowBytes = 10000 * bits / 8;
    ASSERT_EQ(bytes.size(), rowBytes * 1000u);
    const auto index = [&](int x, int y) {
      const uint8_t byte = bytes[static_cast<size_t>(y) * rowBytes + static_cast<size_t>(x) * bits / 8];
      return bits == 8 ? byte : x % 2 == 0 ? byte >> 4 : byte & 0x0F;
    };
    unsigned brightest = 1;
    for (const auto& entry : map) brightest = std::max({brightest, entry[0], entry[1], entry[2]});
    // The inner part of the note, where its number is centred.
    for (int y = 720; y < 780; ++y)
      for (int x = 225; x < 275; ++x) {
        const auto& colour = map.at(index(x, y));
        dark[numbers] += colour[0] + colour[1] + colour[2] < brightest;
      }
    ExpectSound();
  }
  EXPECT_GT(dark[1], dark[0] + 20) << dark[0] << " " << dark[1];
  // The sheet is drawn more than once (its colours, its palette, its bands); its note is
  // reported once.
  if (!HasTool("tesseract")) GTEST_SKIP() << "tesseract missing";
  const std::string text = OcrText(Path("out.tif"));
  EXPECT_NE(text.find("changemark notes (1 note )"), std::string::npos) << text;
}

}  // namespace
}  // namespace exporttest
