// Pages with raster references: the page's raster manager finds the files beside the page,
// loads their images once, and a burnt page is written with a blanked copy of its raster.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "PageTestSupport.h"
#include "displaylist/document/ZODPageAreaBurning.h"
#include "displaylist/document/ZODPageFile.h"
#include "displaylist/elements/ZODRasterInsertRecords.h"
#include "displaylist/elements/ZODRasterData.h"
#include "displaylist/elements/ZODRasterManager.h"
#include "displaylist/elements/ZODRasterReference.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "raster/ColorRasterImage.h"

namespace OXU::testing {
namespace {

DLString Wide(const std::filesystem::path& path) {
  const std::string narrow = path.string();
  return DLString(std::u16string(narrow.begin(), narrow.end()).c_str());
}

class PageRasters : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("oxu_page_rasters_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    CColorRasterImage scan;
    scan.Create(30, 20);
    scan.Fill(0x0000FF);  // red
    ASSERT_TRUE(scan.SavePngFile(Wide(folder_ / "scan.png").GetData(), false));
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // A page that draws scan.png over 0..30 x 0..20.
  void Build(ZODPage& page) {
    page.GetRasterManager().SetFolder(Wide(folder_));
    DLInsertRasterReference record{};
    record.matrixGiven = 1;
    record.matrix[0] = record.matrix[3] = 1;
    record.opacity = 1;
    record.rop = 0xCC0020;
    record.fileName = u"scan.png";
    page.InsertRecord(TypeCode::kRasterReference, &record);
    page.ReleaseLoadingContext();
    page.GetDisplayList().ResolveReferences(&page);
  }

  static ZODDrawRasterReference* FirstReference(ZODPage& page) {
    return static_cast<ZODDrawRasterReference*>(page.GetDisplayList().GetFirst());
  }

  std::filesystem::path folder_;
};

TEST_F(PageRasters, APageFileLoadsItsRasterThroughTheRasterManager) {
  ZODPage page;
  Build(page);
  EXPECT_TRUE(page.HasRasterReferences());
  EXPECT_EQ(page.GetRasterMemoryTotal(), 30 * 20 * 3);
  const DLString path = Wide(folder_ / "Page0.dl");
  ASSERT_TRUE(SavePageFile(page, path, ZODWriteOptions{}));
  EXPECT_EQ(page.GetRasterFilesWritten().count(DLString(u"scan.png")), 1u);
  const std::string dump = DumpPageFile(path);
  EXPECT_NE(dump.find("Draw Raster Reference"), std::string::npos) << dump;
  EXPECT_NE(dump.find("scan.png"), std::string::npos) << dump;

  ZODPage reloaded;
  ASSERT_TRUE(LoadPageFile(reloaded, path));
  ZODDrawRasterReference* reference = FirstReference(reloaded);
  ASSERT_TRUE(reference && reference->GetTypeCode() == TypeCode::kRasterReference);
  ASSERT_TRUE(reference->GetRasterData());
  // Placed on the page as it is read, before anything resolves it.
  DLRect extents;
  reference->GetExtents(extents, nullptr);
  EXPECT_TRUE(extents.IsEqual(DLRect::FromBounds(0, 0, 30, 20)));
  OXUSmartPtr<CRasterImage> image = reference->GetRasterData()->GetImageAtSize(reloaded.GetRasterLoadScale());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->GetWidth(), 30);
  EXPECT_EQ(image->GetHeight(), 20);
  EXPECT_TRUE(reloaded.GetRasterManager().FindRaster(DLString(u"SCAN.PNG")));
}

TEST_F(PageRasters, ABurntPageIsWrittenWithABlankedCopyOfItsRaster) {
  ZODPage page;
  Build(page);
  const DLPoint area[4] = {{0, 0}, {15, 0}, {15, 20}, {0, 20}};
  EXPECT_TRUE(BurnAreas(page, area, 4, 0, 0).rasterRemoved);
  const DLString path = Wide(folder_ / "Page0.dl");
  ASSERT_TRUE(SavePageFile(page, path, ZODWriteOptions{}));
  ASSERT_EQ(page.GetRasterFilesWritten().size(), 1u);
  // The copy lies beside the page file under a plain name, the original stays as it was.
  const DLString copy = *page.GetRasterFilesWritten().begin();
  EXPECT_EQ(copy.Compare(u"Page0_raster1.jpg"), 0);
  ASSERT_TRUE(std::filesystem::exists(folder_ / "Page0_raster1.jpg"));

  // The burn pass paints the area in its colour, black; the rest stays red (the copy is a
  // JPEG, whose colours bleed a little at the edge). The reloaded page draws from the copy.
  ZODPage reloaded;
  ASSERT_TRUE(LoadPageFile(reloaded, path));
  reloaded.GetDisplayList().ResolveReferences(&reloaded);
  ZODDrawRasterReference* reference = FirstReference(reloaded);
  ASSERT_NE(reference, nullptr);
  ASSERT_TRUE(reference->GetRasterData());
  OXUSmartPtr<CRasterImage> image = reference->GetRasterData()->GetFullSizeImage();
  ASSERT_TRUE(image);
  auto* saved = static_cast<CColorRasterImage*>(image.Get());
  const auto red = [&](int x, int y) { return saved->GetBits()[y * saved->GetStride() + 3 * x + 2]; };
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 15; ++x) ASSERT_LT(red(x, y), 128) << x << "," << y;
  EXPECT_GT(red(25, 10), 200);
}

TEST(RasterManager, PendingReferencesAreTakenInNameOrder) {
  ZODRasterManager manager;
  // Deferred: the files are still to come, nothing is looked for.
  for (const char16_t* name : {u"b.dwg", u"a.dwg", u"c.dwg", u"d.dwg"}) manager.GetOrAddRaster(name, 0, 0, false, 1, true);
  const uint8_t data[3] = {1, 2, 3};
  OXUSmartPtr<ZODRasterData> bound = manager.GetOrAddRaster(u"e.dwg", 0, 0, false, 1, true, {data, data + 3});
  EXPECT_EQ(bound->GetReferenceData(), (std::vector<uint8_t>{1, 2, 3}));
  bound->SetLoaderBinding(u"dwg");
  bound->ClearLoaderBinding();
  EXPECT_TRUE(bound->GetReferenceData().empty() && bound->GetLoaderBinding().GetLength() == 0);

  EXPECT_FALSE(manager.GetNextPendingReference(DLString()));
  for (const char16_t* name : {u"c.dwg", u"a.dwg", u"d.dwg"}) manager.FindRaster(name)->SetPendingReference(true);
  std::vector<std::u16string> order;
  for (auto next = manager.GetNextPendingReference(DLString()); next;
       next = manager.GetNextPendingReference(next->GetFileName())) {
    order.emplace_back(next->GetFileName().GetData());
    next->SetPendingReference(false);  // resolved
  }
  EXPECT_EQ(order, (std::vector<std::u16string>{u"a.dwg", u"c.dwg", u"d.dwg"}));
  EXPECT_FALSE(manager.GetNextPendingReference(DLString()));
}

}  // namespace
}  // namespace OXU::testing
