// The application object's overlay images: the changemark pictures of the viewer's resources,
// asked of the host until they decode.
#include <gtest/gtest.h>

#include <vector>

#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "generator/CRedlineableDisplayListApp.h"
#include "support/ResourceFile.h"

using namespace OXU;

namespace {

// Hands out three blocks and counts the requests and the releases.
class OverlayHost : public CDLUIDoNothingCallback {
 public:
  bool GetOverlayImages(const void* data[3], uint32_t sizes[3]) override {
    ++asked;
    for (int i = 0; i < 3; ++i) {
      data[i] = blocks[i].data();
      sizes[i] = static_cast<uint32_t>(blocks[i].size());
    }
    return true;
  }
  void ReservedNotifyA(const void* const data[3], const uint32_t sizes[3]) override {
    released += data[0] == blocks[0].data() && sizes[2] == blocks[2].size();
  }
  std::vector<unsigned char> blocks[3];
  int asked = 0;
  int released = 0;
};

TEST(OverlayImagesTest, TheViewerResourcesBecomeTheChangemarkPictures) {
  OverlayHost host;
  const char* names[3] = {"viewer/changemark_icon.png", "viewer/changemark_overlay.png",
                          "viewer/changemark_highlight.png"};
  for (int i = 0; i < 3; ++i) {
    host.blocks[i] = testsupport::ResourceFileBytes(names[i]);
    ASSERT_FALSE(host.blocks[i].empty()) << names[i];
  }
  CRedlineableDisplayListApp app;
  IRedlineableDisplayListApp& markups = app;
  EXPECT_FALSE(markups.HasChangemarkImages());  // no host yet
  app.SetUICallback(&host);
  ASSERT_TRUE(markups.HasChangemarkImages());
  const std::pair<CColorRasterImage*, int> pictures[] = {{markups.GetChangemarkIcon(), 240},
                                                         {markups.GetChangemarkOverlay(), 280},
                                                         {markups.GetChangemarkHighlightOverlay(), 280}};
  for (const auto& [picture, size] : pictures) {
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(std::make_tuple(picture->GetWidth(), picture->GetHeight(), picture->GetBitsPerPixel()),
              std::make_tuple(size, size, 32));
  }
  // Loaded once: the host is not asked again, and got its blocks back once.
  EXPECT_EQ(std::make_pair(host.asked, host.released), std::make_pair(1, 1));
  EXPECT_EQ(app.GetOverlayImage(3), nullptr);
}

TEST(OverlayImagesTest, BlocksThatAreNoPicturesAreAskedForAgain) {
  OverlayHost host;
  for (auto& block : host.blocks) block = {'n', 'o', 't', ' ', 'p', 'n', 'g'};
  CRedlineableDisplayListApp app;
  app.SetUICallback(&host);
  EXPECT_EQ(app.GetOverlayImage(0), nullptr);
  EXPECT_FALSE(app.HasOverlayImages());
  EXPECT_EQ(std::make_pair(host.asked, host.released), std::make_pair(2, 2));
}

}  // namespace
