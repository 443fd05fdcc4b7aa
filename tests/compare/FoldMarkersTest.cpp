// The fold markers' pictures: the manager decodes them when the callback hands out all four,
// the panes draw the large ones in a folded band's marker row, and without them the panes draw
// their own square; the control's PNG pictures pass pngcheck.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "compare/CDifferenceGroup.h"
#include "compare/CTCUserInterface.h"
#include "compare/ComparisonText.h"
#include "compare/ZODTextCompareManager.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "raster/RasterImageDC.h"
#include "support/ScratchFolder.h"

namespace OXU {
namespace {

const char* const kPictures[4] = {"fold_small.png", "fold_small_hot.png", "fold_large.png", "fold_large_hot.png"};

std::string Picture(int index) { return std::string(OXU_MARKER_FOLDER) + "/" + kPictures[index]; }

// Hands out the first `given` pictures, as a control whose later resources are missing does.
class MarkerCallback final : public CDLUIDoNothingCallback {
 public:
  explicit MarkerCallback(int given) {
    for (int i = 0; i < given; ++i) bytes_.push_back(testsupport::ReadBytes(Picture(i)));
  }
  bool GetImageSetB(const void* data[4], uint32_t sizes[4]) override {
    for (int i = 0; i < 4; ++i) {
      const bool has = i < static_cast<int>(bytes_.size());
      data[i] = has ? bytes_[static_cast<size_t>(i)].data() : nullptr;
      sizes[i] = has ? static_cast<uint32_t>(bytes_[static_cast<size_t>(i)].size()) : 0;
    }
    return bytes_.size() >= 2;
  }
  void ReservedNotifyC(const void* const[4], const uint32_t[4]) override { ++returned; }
  int returned = 0;

 private:
  std::vector<std::string> bytes_;
};

std::u16string Lines(int count) {
  std::u16string out;
  for (int i = 0; i < count; ++i) out += u"unchanged line " + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) + u"\n";
  return out;
}

// The first pane of a comparison whose long unchanged start folds, painted with the pictures
// the callback gives.
struct FoldedPane {
  explicit FoldedPane(int given) : callback(given) {
    manager.SetUICallback(&callback);
    TextPageSource first{{Lines(40) + u"old end\n", {}}}, second{{Lines(40) + u"new end\n", {}}};
    EXPECT_EQ(manager.CompareSources(first, second, nullptr), 0);
    manager.LoadMarkerImages();
    CTCUserInterface& ui = *manager.GetUserInterface();
    ui.SetSmoothScroll(false);
    picture.Create(400, 300);
    const RECT pane{0, 0, 400, 300};
    for (int i = 0; i < 3; ++i) ui.PaintTextPane(1, picture.GetMemoryDC(), &pane);
    const CDifferenceGroup* band = ui.GetBand(0);
    EXPECT_TRUE(band != nullptr && band->folded);
  }
  int Count(COLORREF colour) {
    int n = 0;
    for (int y = 0; y < picture.GetHeight(); ++y)
      for (int x = 0; x < picture.GetWidth(); ++x) n += GetPixel(picture.GetMemoryDC(), x, y) == colour;
    return n;
  }
  MarkerCallback callback;
  ZODTextCompareManager manager;
  CColorRasterImageDC picture;
};

TEST(FoldMarkers, ThePanesDrawThePicturesOnlyWhenAllFourAreGiven) {
  constexpr COLORREF kPictureGrey = RGB(150, 150, 150);
  FoldedPane pictured(4);
  EXPECT_TRUE(pictured.manager.HasMarkerImages());
  EXPECT_EQ(pictured.callback.returned, 1) << "the buffers are given back";
  EXPECT_EQ(pictured.manager.GetMarkerImage(2).GetWidth(), 330);
  EXPECT_EQ(pictured.manager.GetMarkerImage(2).GetHeight(), 80);
  EXPECT_GT(pictured.Count(kPictureGrey), 0);

  for (int given : {0, 2, 3}) {
    SCOPED_TRACE(given);
    FoldedPane drawn(given);
    EXPECT_FALSE(drawn.manager.HasMarkerImages());
    EXPECT_EQ(drawn.Count(kPictureGrey), 0) << "the panes' own square instead";
    EXPECT_GT(drawn.manager.GetDifferences().size(), 1u) << "the comparison itself is whole";
  }
}

TEST(FoldMarkers, TheControlsPicturesAreSoundPngFiles) {
  if (std::system("command -v pngcheck >/dev/null 2>&1") != 0) GTEST_SKIP() << "pngcheck is needed";
  for (int i = 0; i < 4; ++i) {
    const std::string command = "pngcheck -q '" + Picture(i) + "' >/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
  }
}

}  // namespace
}  // namespace OXU
