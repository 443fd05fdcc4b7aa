// Changemark notes drawn by the screen renderer: as a shape with its shadow, or with the host's
// pictures (the viewer's own changemark resources) stretched over the note.
#include <gtest/gtest.h>

#include <string>

#include "MarkupFakes.h"
#include "markup/model/RedlineChangemarkElements.h"
#include "markup/model/ZODRedlineDocument.h"
#include "raster/ColorRasterImage.h"
#include "render/StandardRendererFixture.h"

using namespace OXU;
using markuptest::FakeChangemarkRegistry;

namespace {

// An application that has the viewer's changemark pictures, or none.
class PictureApp : public FakeChangemarkRegistry {
 public:
  explicit PictureApp(bool withPictures) : withPictures_(withPictures) {
    const std::string folder = std::string(OXU_FIXTURES) + "/../../res/viewer/";
    const char* names[3] = {"changemark_icon.png", "changemark_overlay.png", "changemark_highlight.png"};
    for (int i = 0; i < 3; ++i)
      loaded_ = pictures_[i].LoadFromFile(DLString((folder + names[i]).c_str()).GetData(), nullptr, false, 1.0);
  }
  bool HasChangemarkImages() override { return withPictures_ && loaded_; }
  CColorRasterImage* GetChangemarkIcon() override { return &pictures_[0]; }
  CColorRasterImage* GetChangemarkOverlay() override { return &pictures_[1]; }
  CColorRasterImage* GetChangemarkHighlightOverlay() override { return &pictures_[2]; }

 private:
  bool withPictures_;
  bool loaded_ = false;
  CColorRasterImage pictures_[3];
};

class ChangemarkDrawingTest : public OXU::testing::StandardRendererFixture {
 protected:
  // A 60 x 60 note from page (40, 20) to (100, 80): device columns 40 to 100, rows 20 to 80.
  RECT DrawNote(bool withPictures, bool highlighted) {
    PictureApp app(withPictures);
    ZODRedlineDocument document;
    document.SetOwner(&app);
    ZODRedlinePage page(&document, 0);
    CRedlineChangemarkElement note;
    note.SetOwner(&page);
    for (DLPoint p : {DLPoint(100, 80), DLPoint(40, 80), DLPoint(40, 20), DLPoint(88, 20), DLPoint(100, 32),
                      DLPoint(88, 32)})
      note.AddPoint(p);
    note.SetColor(yellow);
    note.SetTransientHighlight(highlighted);
    target.Fill(0xFFFFFF);
    note.BeginRender(renderer);
    note.Draw(&renderer, 1.0f);
    note.EndRender(renderer);
    return note.GetBounds();
  }
  int Count(const DLColor& colour, int left, int top, int right, int bottom) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) n += Pixel(x, y) == colour;
    return n;
  }
  const DLColor yellow{255, 255, 0};
  const DLColor blue{0, 0, 255};
};

TEST_F(ChangemarkDrawingTest, WithoutPicturesTheShapeCastsAShadow) {
  DrawNote(false, false);
  EXPECT_EQ(Pixel(60, 50), yellow);
  // The grey shadow, blended over the page, lies 5 pixels down and right of the note.
  EXPECT_EQ(Pixel(103, 40), DLColor(191, 191, 191));
}

TEST_F(ChangemarkDrawingTest, WithPicturesTheNoteIsPaintedInItsColourAndFramed) {
  const RECT bounds = DrawNote(true, false);
  EXPECT_EQ(std::make_tuple(bounds.left, bounds.top, bounds.right, bounds.bottom), std::make_tuple(40, 20, 100, 80));
  // The picture fills the note (its bevelled corner aside) in the note's colour, without shadow.
  EXPECT_GT(Count(yellow, 40, 20, 100, 80), 50 * 50);
  EXPECT_EQ(Pixel(103, 40), DLColor(255, 255, 255));
  // The frame's dark edge runs just right of the note; nothing is blue.
  EXPECT_GT(InkIn(100, 25, 103, 70) - Count(yellow, 100, 25, 103, 70), 60);
  EXPECT_EQ(Count(blue, 0, 0, kWidth, kHeight), 0);

  DrawNote(true, true);
  EXPECT_GT(Count(blue, 36, 16, 104, 84), 100);
  EXPECT_EQ(Count(blue, 42, 22, 98, 70), 0);  // only around the note and along its bevelled corner
}

}  // namespace
