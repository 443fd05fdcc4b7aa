/*
 * Checks the pictures a view makes besides its back buffer: page images, rasters, thumbnails and
 * saved JPEG or PNG files. Sizes and single pixels are compared with values worked out from the
 * page measures. Saved files are read back with command-line tools where these are installed. Show
 * gives the view its first drawing, which saving a view image needs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>

#include "displaylist/elements/ZODTableDefineLayer.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "view/ViewFixture.h"

namespace OXU::testing {
namespace {

using testsupport::CommandOutput;
using testsupport::ReadBytes;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

class ViewImagesTest : public ViewTest {
 protected:
  void Show(int page) {
    view.SetViewportIfEmpty(RECT{0, 0, 400, 200});
    view.GoToPage(page, false);
    view.FinishAnimation();
    Draw();
  }
};

TEST_F(ViewImagesTest, PageImagesFitThePageIntoTheRequestedSize) {
  AddPage(0, 200, 100);
  // A strip so thin that its short side would vanish: at 100 pixels wide the height would be 0.1
  // pixel, and 2 is expected.
  AddPage(1, 1000, 1);
  Open(true);
  struct Case {
    int page;
    int size;
    float rotation;
    int width;
    int height;
  };
  // 64 / 200 gives 0.32 pixels per unit, so 100 units become 32; a quarter turn swaps the sides.
  for (const Case& c : {Case{0, 64, 0.0f, 64, 32}, Case{0, 64, static_cast<float>(std::numbers::pi / 2), 32, 64},
                        Case{1, 100, 0.0f, 100, 2}}) {
    CColorRasterImageDC image;
    view.RenderPageImage(image, c.page, true, c.size, true, c.rotation, false, DLColor(), DLColor(), false, false, false,
                         true);
    EXPECT_EQ(image.GetWidth(), c.width);
    EXPECT_EQ(image.GetHeight(), c.height);
  }
}

TEST_F(ViewImagesTest, RastersShowTheGivenViewScaledToTheImageWithThePagesOwnLayersByDefault) {
  // A square on the left of the page, on a layer that is off unless a table turns it on.
  ASSERT_EQ(document.CreatePage(DLString(), DLString(), 0), 0);
  PageRecordWriter w(*document.GetPage(0));
  w.Header(200, 100, 0.01f);
  DLInsertLayer notes{u"Notes", 1, 0};
  w.Insert(TypeCode::kDefineLayer, &notes);
  // The handle makes the layer current, so the polygon written after it belongs to the layer.
  w.Insert(TypeCode::kSetLayer, &notes.handle);
  w.SolidBrush(kInk);
  const DLPoint left[4] = {{10, 25}, {60, 25}, {60, 75}, {10, 75}};
  w.Polygon(left, 4, false);
  w.End();
  Open(true);
  Show(0);
  // The view fits the page into 400 x 200; the image of half that size shows the same picture.
  CColorRasterImageDC image;
  ASSERT_TRUE(image.Create(200, 100));
  const ZODLayerVisibilityTable everyLayer;
  // One pixel per unit here, so (35, 50) is the centre of the square and (150, 50) is bare paper.
  view.RenderPageToRaster(image, view.GetViewState(), 0, &everyLayer);
  EXPECT_EQ(PixelAt(image, 35, 50), kInk);
  EXPECT_EQ(PixelAt(image, 150, 50), DLColor(255, 255, 255));
  // Wiped first, so that ink left from the rendering before cannot hide that the page's own
  // setting leaves the layer out.
  image.Fill(0xFFFFFF);
  view.RenderPageToRaster(image, view.GetViewState(), 0, nullptr);
  EXPECT_EQ(PixelAt(image, 35, 50), DLColor(255, 255, 255));
}

TEST_F(ViewImagesTest, ThumbnailsAreRenderedOneAtATime) {
  AddPage(0, 200, 100);
  AddPage(1, 100, 200);
  Open(true);
  Show(0);
  // Asking gives null but puts the work in line; each UpdateNextThumbnail then renders one page
  // and returns its index, or -1 when none is left.
  EXPECT_EQ(view.GetThumbnail(1, 50), nullptr);
  EXPECT_TRUE(view.AreThumbnailsPending());
  EXPECT_EQ(view.UpdateNextThumbnail(), 0);
  EXPECT_EQ(view.UpdateNextThumbnail(), 1);
  ASSERT_NE(view.GetThumbnail(1, 50), nullptr);
  // The longer side gets the 50 pixels: 100 x 200 becomes 25 x 50.
  EXPECT_EQ(view.GetThumbnail(1, 50)->GetWidth(), 25);
  EXPECT_EQ(view.GetThumbnail(1, 50)->GetHeight(), 50);
  // The square in the middle of the page is drawn.
  EXPECT_EQ(PixelAt(*view.GetThumbnail(1, 50), 12, 25), kInk);
  EXPECT_EQ(view.UpdateNextThumbnail(), -1);
  EXPECT_FALSE(view.AreThumbnailsPending());
  // A new size drops every rendered thumbnail.
  EXPECT_EQ(view.GetThumbnail(1, 80), nullptr);
  view.InvalidateThumbnail(0);
  EXPECT_EQ(view.UpdateNextThumbnail(), 0);
}

TEST_F(ViewImagesTest, ViewImagesAreJpegOfClampedQualityAndReplaceFilesWhole) {
  AddPage(0, 200, 100);
  Open(true);
  ScratchFolder folder;
  const std::string path = folder.Native("view.jpg");
  EXPECT_FALSE(view.SaveViewImage(DLString(folder.Wide("view.jpg").c_str()), 90)) << "nothing drawn yet";
  Show(0);
  const std::string identify = CommandOutput("command -v identify");
  // Quality 0 is written as libjpeg's lowest, which reads back as 1.
  for (const auto& [asked, written] : {std::pair{150, "100"}, std::pair{-5, "1"}}) {
    ASSERT_TRUE(view.SaveViewImage(DLString(folder.Wide("view.jpg").c_str()), asked));
    // The save is checked even without the tool, but the skip ends the test here.
    if (identify.empty()) GTEST_SKIP() << "identify (Debian package imagemagick) is missing";
    EXPECT_EQ(CommandOutput("identify -format %Q " + path), written);
    EXPECT_EQ(CommandOutput("identify -format %wx%h " + path), "400x200");
  }
  uint8_t* data = nullptr;
  size_t size = 0;
  ASSERT_TRUE(view.GetViewImageJpeg(75, data, size));
  EXPECT_GT(size, 100u);
  EXPECT_EQ(data[0], 0xFF);
  EXPECT_EQ(data[1], 0xD8);
  // The caller owns the buffer and gives it back with free.
  std::free(data);
  // Without right 8192 nothing is written and the old file stays.
  document.SetRightsWord(~8192u);
  // The known text shows whether the refused save touched the file.
  WriteBytes(path, "old");
  EXPECT_FALSE(view.SaveViewImage(DLString(folder.Wide("view.jpg").c_str()), 90));
  EXPECT_EQ(ReadBytes(path), "old");
  // A file that cannot be written is reported.
  document.SetRightsWord(~0u);
  EXPECT_FALSE(view.SaveViewImagePng(DLString(folder.Wide("no-such-folder/view.png").c_str())));
  ASSERT_TRUE(view.SaveViewImagePng(DLString(folder.Wide("view.png").c_str())));
  if (!CommandOutput("command -v pngcheck").empty()) {
    EXPECT_EQ(std::system(("pngcheck -q " + folder.Native("view.png")).c_str()), 0);
  }
}

}  // namespace
}  // namespace OXU::testing
