// Joining the bands of a scanned image: the page draws the same pixels from one raster.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "displaylist/document/ZODElaborateDocument.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageRasterJoining.h"
#include "displaylist/elements/ZODDrawEmbeddedMonoRaster.h"
#include "displaylist/elements/ZODDrawEmbeddedRaster.h"
#include "displaylist/elements/ZODDrawPointArrays.h"
#include "displaylist/elements/ZODRasterInsertRecords.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "raster/ColorRasterImage.h"
#include "raster/MonochromeRasterImage.h"

namespace OXU::testing {
namespace {

constexpr int kPageWidth = 60;
constexpr int kPageHeight = 50;
// Twelve bands of three rows make a scan of 36 rows, which at one unit a pixel covers 5..45 by
// 5..41 on the page.
constexpr int kBandWidth = 40;
constexpr int kBandHeight = 3;

// The pixel a band holds at (x, row of the whole scan).
uint8_t ColourScanGreen(int row) { return static_cast<uint8_t>(row * 8); }
// Every third pixel is ink, shifted by one column a row: row 0 has ink at x = 0, 3, 6 and row 1 at
// x = 2, 5, 8.
bool MonoScanInk(int x, int row) { return (x + row) % 3 == 0; }

// Where a loader places band `band` of a scan whose top left lies at (5, 5), one unit a pixel.
template <typename Record>
void PlaceBand(Record& record, int band) {
  // A scale of one and a shift, so that bands meet without a gap: band 0 covers y 5..8 and band 1
  // starts at 8. The template serves both record types because they name these fields alike.
  record.matrixGiven = 1;
  record.matrix[0] = record.matrix[3] = 1;
  record.matrix[4] = 5;
  record.matrix[5] = static_cast<float>(5 + band * kBandHeight);
  record.opacity = 1;
  record.width = kBandWidth;
  record.height = kBandHeight;
}

// Band `band` of a colour scan: every pixel differs from its neighbours.
void InsertColourBand(ZODPage& page, int band, uint32_t code = TypeCode::kEmbeddedRaster) {
  CColorRasterImage pixels;
  pixels.Create(kBandWidth, kBandHeight);
  for (int row = 0; row < kBandHeight; ++row)
    for (int x = 0; x < kBandWidth; ++x) {
      // Rows are addressed by stride, not by width times three, since a row may be padded.
      uint8_t* p = pixels.GetBits() + row * pixels.GetStride() + x * 3;
      p[0] = static_cast<uint8_t>(x * 6);
      // The green value comes from the row in the whole scan, so a band joined at the wrong height
      // shows up. It wraps in a byte, row 35 giving 280 - 256 = 24, and the check calls the same
      // function.
      p[1] = ColourScanGreen(band * kBandHeight + row);
      p[2] = 90;
    }
  DLInsertEmbeddedRaster record{};
  PlaceBand(record, band);
  record.rop = 0xCC0020;
  record.stride = pixels.GetStride();
  record.bytesPerPixel = 3;
  // The record only points into the local image, which therefore has to live until InsertRecord
  // has returned.
  record.pixels = pixels.GetBits();
  record.format = u"icr";
  page.InsertRecord(code, &record);
}

void InsertMonoBand(ZODPage& page, int band) {
  CMonochromeRasterImage pixels;
  pixels.Create(kBandWidth, kBandHeight);
  pixels.Fill(0xFFFFFF);
  for (int row = 0; row < kBandHeight; ++row)
    for (int x = 0; x < kBandWidth; ++x) pixels.SetPixel(x, row, MonoScanInk(x, band * kBandHeight + row));
  DLInsertEmbeddedMonoRaster record{};
  PlaceBand(record, band);
  record.stride = pixels.GetStride();
  record.pixels = pixels.GetBits();
  page.InsertRecord(TypeCode::kEmbeddedMonoRaster, &record);
}

// Lies at x 50..55, clear of the scan that ends at 45. Depending on where it is inserted, it is a
// bystander that must survive or the record that breaks a run.
void InsertBox(ZODPage& page) {
  const DLPoint box[4] = {{50, 40}, {55, 40}, {55, 45}, {50, 45}};
  DLInsertFlaggedPoints record{0, 4, box};
  page.InsertRecord(TypeCode::kPolygon, &record);
}

// Type codes in list order, a snapshot to compare before and after a pass.
std::vector<uint32_t> Codes(ZODPage& page) {
  std::vector<uint32_t> codes;
  ZODDisplayList& list = page.GetDisplayList();
  for (auto it = list.GetBeginNode(); it != list.GetEndNode(); ++it) codes.push_back((*it)->GetTypeCode());
  return codes;
}

TEST(PageRasterJoining, TheBandsOfAScanBecomeOneRasterOfTheSamePixels) {
  constexpr int kBands = 12;
  constexpr int kRows = kBands * kBandHeight;
  for (const bool mono : {false, true}) {
    ZODPage page;
    // Bands of both colour classes join: the compressed class holds the same image in memory.
    for (int band = 0; band < kBands; ++band) {
      if (mono)
        InsertMonoBand(page, band);
      else
        InsertColourBand(page, band, band % 2 ? TypeCode::kEmbeddedRasterCompressed : TypeCode::kEmbeddedRaster);
    }
    InsertBox(page);
    // The result counts joins, not rasters: twelve bands take eleven joins to become one.
    EXPECT_EQ(JoinAdjacentRasters(page), kBands - 1) << mono;
    // The joined raster and the box are left. No end record is expected, as this page never
    // released a loading context.
    ASSERT_EQ(page.GetDisplayList().GetCount(), 2) << mono;
    ZODElement* joined = page.GetDisplayList().GetFirst();
    DLRect extents;
    joined->GetExtents(extents, nullptr);
    EXPECT_TRUE(extents.IsEqual(DLRect::FromBounds(5, 5, 5 + kBandWidth, 5 + kRows))) << mono;
    // Mismatches are counted and checked once, so a bad join gives one failure instead of up to 40
    // * 36 = 1440.
    int wrong = 0;
    if (mono) {
      // The cast is unchecked and relies on a joined mono run still being a mono raster element,
      // just as the other branch relies on the colour class.
      auto image = static_cast<ZODDrawEmbeddedMonoRaster*>(joined)->GetRaster();
      ASSERT_EQ(image->GetHeight(), kRows);
      auto& pixels = static_cast<CMonochromeRasterImage&>(*image);
      for (int row = 0; row < kRows; ++row)
        for (int x = 0; x < kBandWidth; ++x) wrong += pixels.GetPixel(x, row) != MonoScanInk(x, row);
    } else {
      auto image = static_cast<ZODDrawEmbeddedRaster*>(joined)->GetRaster();
      ASSERT_EQ(image->GetHeight(), kRows);
      for (int row = 0; row < kRows; ++row)
        for (int x = 0; x < kBandWidth; ++x) {
          const uint8_t* p = image->GetBits() + row * image->GetStride() + x * 3;
          wrong += p[0] != static_cast<uint8_t>(x * 6) || p[1] != ColourScanGreen(row) || p[2] != 90;
        }
    }
    EXPECT_EQ(wrong, 0) << mono;
    // A second pass finds nothing more to join, so running it again on a finished page is
    // harmless.
    EXPECT_EQ(JoinAdjacentRasters(page), 0);
  }
}

// All four bands touch their neighbours in position, so only the list order and the raster family
// can keep them apart.
TEST(PageRasterJoining, RunsBrokenByOtherRecordsOrOfMixedFamiliesStayApart) {
  ZODPage page;
  InsertColourBand(page, 0);
  InsertBox(page);
  InsertColourBand(page, 1);  // abuts the first, but the box lies between them
  InsertMonoBand(page, 2);    // abuts the second, of the other family
  InsertColourBand(page, 3);
  // Taken before the pass, so that the comparison also catches a reordering that leaves the count
  // unchanged.
  const std::vector<uint32_t> codes = Codes(page);
  EXPECT_EQ(JoinAdjacentRasters(page), 0);
  EXPECT_EQ(Codes(page), codes);
}

// A page a loader built is finished before the package writer writes it: its bands arrive
// joined in the page file.
TEST(PageRasterJoining, APackageWriterWritesLoaderBuiltPagesFinished) {
  ZODElaborateDocument document;
  ASSERT_EQ(document.CreatePage(u"", u"", 0), 0);
  ZODPage& built = *document.GetPage(0);
  // The bands go in between creating and releasing the loading context; the release is what
  // appends the end record expected in the file.
  built.CreateLoadingContext();
  for (int band = 0; band < 4; ++band) InsertColourBand(built, band);
  built.ReleaseLoadingContext();
  // The process id keeps test runs going on at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("oxu_joined_package_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string indexPath = (folder / "Index.xdl").string();
  DLString index;
  index.AppendMultiByte(indexPath.c_str(), static_cast<int>(indexPath.size()), DLString::EncUTF8);
  DLString scratch;
  EXPECT_EQ(document.ExportPackage(index, scratch, nullptr, nullptr, 2, 0, 0, false, 0), 0);

  // Reading into a fresh document checks what reached the file, not what the first document holds
  // in memory.
  ZODElaborateDocument written;
  ASSERT_TRUE(written.OpenSourceFile(index, u""));
  ZODPage* page = written.GetPage(0);
  ASSERT_NE(page, nullptr);
  // Four bands have become one raster, followed by the end record.
  EXPECT_EQ(Codes(*page), (std::vector<uint32_t>{TypeCode::kEmbeddedRaster, TypeCode::kEnd}));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace OXU::testing
