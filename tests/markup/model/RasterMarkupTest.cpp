// Raster markups: pictures shared through the document's image records (one picture file loaded
// twice is one record with two users), scans turned one-bit, the picture drawn by the screen
// renderer where the matrix places it (PngSuite pictures when the suite is beside the checkout),
// copies, and the markup file (checked by xmllint).
#include <gtest/gtest.h>

#include <string>

#include "MarkupExportWorld.h"
#include "MarkupWorld.h"
#include "foundation/Guid.h"
#include "foundation/XMLTree.h"
#include "markup/model/RedlineRasterElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineRasterRecord.h"
#include "raster/ColorRasterImage.h"
#include "render/StandardRendererFixture.h"
#include "support/CommandOutput.h"
#include "support/PngSuite.h"
#include "support/ScratchFolder.h"

using namespace OXU;
using namespace markuptest;

namespace {

CRedlineRasterElement& AsRaster(const std::unique_ptr<CRedlineElement>& markup) {
  return static_cast<CRedlineRasterElement&>(*markup);
}

// A 24-bit picture whose left half is `left` and right half `right`, saved as PNG.
DLString SaveHalves(const testsupport::ScratchFolder& folder, const char* name, COLORREF left, COLORREF right) {
  CColorRasterImage picture;
  EXPECT_TRUE(picture.Create(8, 4));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) {
      uint8_t* p = picture.GetBits() + y * picture.GetStride() + x * 3;
      const COLORREF c = x < 4 ? left : right;
      p[0] = GetBValue(c), p[1] = GetGValue(c), p[2] = GetRValue(c);
    }
  const DLString path(folder.Native(name).c_str());
  EXPECT_TRUE(picture.SavePngFile(path.GetData(), false));
  return path;
}

int UsersOfOnlyRecord(const ZODRedlineDocument& document) {
  std::vector<ZODRedlineRasterRecord*> used;
  document.CollectUsedImageRecords(used);
  return used.size() == 1 ? static_cast<int>(used[0]->GetUsers().size()) : -1;
}

TEST(RasterMarkupTest, OneFileLoadedTwiceIsOneRecordWithTwoUsers) {
  MarkupWorld world;
  testsupport::ScratchFolder folder;
  const DLString png = SaveHalves(folder, "picture.png", RGB(10, 200, 30), RGB(200, 10, 30));
  auto first = world.Make(kRedlineRaster, 1);
  auto second = world.Make(kRedlineRaster, 2);
  AsRaster(first).LoadImageFile(png);
  AsRaster(second).LoadImageFile(png);
  ASSERT_EQ(world.document.GetImageRecordCount(), 1);
  ASSERT_NE(AsRaster(first).GetImage(), nullptr);
  EXPECT_EQ(AsRaster(first).GetImage(), AsRaster(second).GetImage());
  EXPECT_EQ(UsersOfOnlyRecord(world.document), 2);
  // A markup that goes leaves the record, which then no longer names it.
  second->Unregister();
  second.reset();
  EXPECT_EQ(UsersOfOnlyRecord(world.document), 1);

  // A colour picture keeps the Color property off and reports its colours.
  EXPECT_EQ(first->GetMask() & RedlineMask::kColor, 0u);
  RedlineColorSet colours;
  EXPECT_FALSE(first->CollectColors(colours));
  EXPECT_EQ(colours, (RedlineColorSet{DLColor(10, 200, 30), DLColor(200, 10, 30)}));
  EXPECT_FALSE(first->UsesHighlightFill());
  int width = 0, height = 0, dpi = 0;
  ASSERT_TRUE(AsRaster(first).GetRasterExtent(width, height, dpi));
  EXPECT_EQ(std::make_tuple(width, height, dpi), std::make_tuple(8, 4, 96));
  first->Unregister();
}

TEST(RasterMarkupTest, ScansBecomeOneBitAndOtherFilesLoadNothing) {
  MarkupWorld world;
  testsupport::ScratchFolder folder;
  auto scan = world.Make(kRedlineRaster, 1);
  scan->SetColor(DLColor(0, 0, 255));
  AsRaster(scan).LoadImageFile(SaveHalves(folder, "scan.png", RGB(0, 0, 0), RGB(255, 255, 255)));
  ASSERT_NE(AsRaster(scan).GetImage(), nullptr);
  EXPECT_EQ(AsRaster(scan).GetImage()->GetBitsPerPixel(), 1);
  EXPECT_NE(scan->GetMask() & RedlineMask::kColor, 0u);
  EXPECT_TRUE(scan->UsesHighlightFill());
  RedlineColorSet colours;
  scan->CollectColors(colours);
  EXPECT_EQ(colours, RedlineColorSet{DLColor(0, 0, 255)});

  // A GIF (here PNG bytes under that name), a file that is not there, and an empty path.
  const DLString gif = SaveHalves(folder, "picture.gif", RGB(10, 200, 30), RGB(200, 10, 30));
  for (const DLString& path : {gif, DLString(folder.Native("missing.png").c_str()), DLString()}) {
    auto other = world.Make(kRedlineRaster, 2);
    AsRaster(other).LoadImageFile(path);
    EXPECT_EQ(AsRaster(other).GetImage(), nullptr);
    DLRect bounds = DLRect::FromBounds(1, 2, 3, 4);
    other->ComputeBounds(bounds);
    EXPECT_EQ(bounds.maxY, 4.0f);
    CXMLElement parent;
    other->XmlWrite(parent);
    EXPECT_EQ(parent.GetChildCount(), 0);
    other->Unregister();
  }
  scan->Unregister();
}

TEST(RasterMarkupTest, XmlTextNamesTheImageRecord) {
  MarkupWorld world;
  auto markup = world.Make(kRedlineRaster, 1);
  CXMLElement element;
  element.SetName(u"Raster");
  element.SetValue(u" 0123456789ABCDEF0123456789ABCDE ");  // 31 digits
  EXPECT_FALSE(markup->XmlRead(element));
  EXPECT_TRUE(System::SameGuid(AsRaster(markup).GetImageGuid(), GUID{}));
  markup->Unregister();
}

TEST(RasterMarkupTest, SavedFileCarriesThePictureOnceAndReadsBack) {
  if (testsupport::CommandOutput("command -v xmllint").empty()) GTEST_SKIP() << "xmllint is not installed";
  testsupport::ScratchFolder folder;
  SavedMarkupWorld world;
  const DLString png = SaveHalves(folder, "picture.png", RGB(10, 200, 30), RGB(200, 10, 30));
  for (int i = 0; i < 2; ++i) {
    auto* raster = static_cast<CRedlineRasterElement*>(world.Add(kRedlineRaster));
    raster->LoadImageFile(png);
    DLMatrix placed;
    placed.SetAffine(2, 0, 0, 2, 10.0f + 30 * i, 5);
    raster->SetElementToWorldMatrix(placed);
  }
  ASSERT_TRUE(world.Save(folder, "rasters.xml"));
  EXPECT_EQ(world.Query("count(//*[local-name()='Image'])"), "1\n");
  EXPECT_EQ(world.Query("count(//*[local-name()='Raster'])"), "2\n");
  // Each markup's text is the GUID of the one image, in 32 upper-case digits.
  EXPECT_EQ(world.Query("count(//*[local-name()='Raster'][normalize-space(text()) = "
                        "//*[local-name()='Image']/@guid])"),
            "2\n");
  EXPECT_EQ(world.Query("string-length(normalize-space(//*[local-name()='Raster'][1]/text()))"), "32\n");
  EXPECT_EQ(world.Query("string(//*[local-name()='Raster'][2]/*[local-name()='Matrix'])"), "2|0|0|2|40|5\n");

  ZODRedlineDocument read;
  read.SetOwner(&world.owner);
  ASSERT_TRUE(read.Open(world.widePath, 0));
  EXPECT_EQ(read.CountPageElements(0, true), 2);
  EXPECT_EQ(read.GetImageRecordCount(), 1);
  EXPECT_EQ(UsersOfOnlyRecord(read), 2);
}

// The screen renderer over a markup world whose page maps one to one onto device pixels.
class RasterPixelsTest : public OXU::testing::StandardRendererFixture {
 protected:
  void SetUp() override {
    StandardRendererFixture::SetUp();
    if (testsupport::PngSuiteFolder().empty()) GTEST_SKIP() << "the PNG suite is not beside the checkout";
  }
  DLString Suite(const char* name) const { return DLString((testsupport::PngSuiteFolder() + "/" + name).c_str()); }
  void Draw(CRedlineElement& markup) {
    target.Fill(0xFFFFFF);
    markup.BeginRender(renderer);
    markup.Draw(&renderer, 1.0f);
    markup.EndRender(renderer);
  }
  std::vector<DLColor> Snapshot() const {
    std::vector<DLColor> pixels;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) pixels.push_back(Pixel(x, y));
    return pixels;
  }
  MarkupWorld world;
};

TEST_F(RasterPixelsTest, OneBitPictureInksInTheMarkupColourWhereTheMatrixPlacesIt) {
  auto markup = world.Make(kRedlineRaster, 1);
  auto& raster = AsRaster(markup);
  raster.LoadImageFile(Suite("basn0g01.png"));  // 32 x 32, one bit
  ASSERT_NE(raster.GetImage(), nullptr);
  ASSERT_EQ(raster.GetImage()->GetBitsPerPixel(), 1);
  const DLColor red(255, 0, 0);
  raster.SetColor(red);
  DLMatrix placed;
  placed.SetAffine(1, 0, 0, 1, 50, 20);
  raster.SetElementToWorldMatrix(placed);
  Draw(raster);
  // Page y 20 to 52 are device rows 48 to 80.
  const RECT bounds = raster.GetBounds();
  EXPECT_EQ(std::make_tuple(bounds.left, bounds.top, bounds.right, bounds.bottom), std::make_tuple(50, 48, 82, 80));
  int redPixels = 0, whitePixels = 0;
  for (int y = 48; y < 80; ++y)
    for (int x = 50; x < 82; ++x) {
      const DLColor c = Pixel(x, y);
      redPixels += c == red;
      whitePixels += c == DLColor(255, 255, 255);
    }
  EXPECT_GT(redPixels, 100);
  EXPECT_GT(whitePixels, 100);
  EXPECT_EQ(redPixels + whitePixels, 32 * 32);
  EXPECT_EQ(InkIn(0, 0, kWidth, 48) + InkIn(0, 80, kWidth, kHeight) + InkIn(0, 48, 50, 80) + InkIn(82, 48, kWidth, 80),
            0);
  markup->Unregister();
}

TEST_F(RasterPixelsTest, CopyDrawsTheSamePictureBeforeAndAfterItsPageIsSet) {
  auto markup = world.Make(kRedlineRaster, 1);
  auto& raster = AsRaster(markup);
  raster.LoadImageFile(Suite("basn2c08.png"));  // 32 x 32 colour gradients
  ASSERT_NE(raster.GetImage(), nullptr);
  DLMatrix placed;
  placed.SetAffine(0, 1, -1, 0, 120, 30);  // turned a quarter
  raster.SetElementToWorldMatrix(placed);
  Draw(raster);
  const std::vector<DLColor> original = Snapshot();
  EXPECT_GT(InkIn(88, 38, 120, 70), 500);

  std::unique_ptr<CRedlineElement> copy = raster.Clone();
  auto& copied = AsRaster(copy);
  ASSERT_NE(copied.GetImage(), nullptr);
  EXPECT_NE(copied.GetImage(), raster.GetImage());
  Draw(copied);
  EXPECT_EQ(Snapshot(), original);
  copied.SetOwner(&world.page);
  EXPECT_EQ(copied.GetImage(), raster.GetImage());
  Draw(copied);
  EXPECT_EQ(Snapshot(), original);
  markup->Unregister();
}

}  // namespace
