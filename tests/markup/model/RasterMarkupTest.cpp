// Raster markups share the document's image records: one picture file loaded twice is one
// record with two users.
#include <gtest/gtest.h>

#include "MarkupWorld.h"
#include "markup/model/RedlineRasterElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineRasterRecord.h"
#include "raster/ColorRasterImage.h"
#include "support/ScratchFolder.h"

using namespace OXU;
using namespace markuptest;

namespace {

TEST(RasterMarkupTest, OneFileLoadedTwiceIsOneRecordWithTwoUsers) {
  MarkupWorld world;
  testsupport::ScratchFolder folder;
  const DLString png(folder.Native("picture.png").c_str());
  CColorRasterImage picture;
  ASSERT_TRUE(picture.Create(8, 4));
  picture.Fill(RGB(10, 200, 30));
  ASSERT_TRUE(picture.SavePngFile(png.GetData(), false));

  auto first = world.Make(kRedlineRaster, 1);
  auto second = world.Make(kRedlineRaster, 2);
  auto& a = static_cast<CRedlineRasterElement&>(*first);
  auto& b = static_cast<CRedlineRasterElement&>(*second);
  a.LoadImageFile(png);
  b.LoadImageFile(png);
  ASSERT_EQ(world.document.GetImageRecordCount(), 1);
  ASSERT_NE(a.GetImage(), nullptr);
  EXPECT_EQ(a.GetImage(), b.GetImage());
  std::vector<ZODRedlineRasterRecord*> used;
  world.document.CollectUsedImageRecords(used);
  ASSERT_EQ(used.size(), 1u);
  EXPECT_EQ(used[0]->GetUsers().size(), 2u);

  // A file that is not there loads nothing.
  auto third = world.Make(kRedlineRaster, 3);
  auto& c = static_cast<CRedlineRasterElement&>(*third);
  c.LoadImageFile(DLString(folder.Native("missing.png").c_str()));
  EXPECT_EQ(c.GetImage(), nullptr);
  for (auto* markup : {first.get(), second.get(), third.get()}) markup->Unregister();
}

}  // namespace
