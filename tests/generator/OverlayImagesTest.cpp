// The application object's pictures from the host: the changemark overlays of the viewer's
// resources, asked of the host until they decode, and the busy and pointer pictures, asked for
// until the host supplies them.
#include <gtest/gtest.h>

#include <vector>

#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "support/ResourceFile.h"

using namespace OXU;

namespace {

// Hands out three blocks and counts the requests and the releases.
class OverlayHost : public CDLUIDoNothingCallback {
 public:
  // The pointers lead into this object's own vectors and nothing is copied here, so the blocks
  // must not be changed or destroyed while the application is still reading them.
  bool GetOverlayImages(const void* data[3], uint32_t sizes[3]) override {
    ++asked;
    for (int i = 0; i < 3; ++i) {
      data[i] = blocks[i].data();
      sizes[i] = static_cast<uint32_t>(blocks[i].size());
    }
    return true;
  }
  void ReservedNotifyA(const void* const data[3], const uint32_t sizes[3]) override {
    // The comparison adds 1 or 0. A release counts only if the first pointer and the third size
    // are those handed out, so wrong arguments show up as a count that is too low.
    released += data[0] == blocks[0].data() && sizes[2] == blocks[2].size();
  }
  std::vector<unsigned char> blocks[3];
  int asked = 0;
  int released = 0;
};

TEST(OverlayImagesTest, TheViewerResourcesBecomeTheChangemarkPictures) {
  // Declared before the application so that it is destroyed after it, since the application is
  // given its address.
  OverlayHost host;
  const char* names[3] = {"viewer/changemark_icon.png", "viewer/changemark_overlay.png",
                          "viewer/changemark_highlight.png"};
  for (int i = 0; i < 3; ++i) {
    host.blocks[i] = testsupport::ResourceFileBytes(names[i]);
    ASSERT_FALSE(host.blocks[i].empty()) << names[i];
  }
  CRedlineableDisplayListApp app;
  IRedlineableDisplayListApp& markups = app;
  // This refusal must not be remembered: the same object has to succeed once a host is set.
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
  // Indexes run from 0 to 2, and the one past the end gives null.
  EXPECT_EQ(app.GetOverlayImage(3), nullptr);
}

TEST(OverlayImagesTest, BlocksThatAreNoPicturesAreAskedForAgain) {
  OverlayHost host;
  for (auto& block : host.blocks) block = {'n', 'o', 't', ' ', 'p', 'n', 'g'};
  CRedlineableDisplayListApp app;
  app.SetUICallback(&host);
  // The failed decode keeps nothing, so this call asks once and the HasOverlayImages call after it
  // asks again. That makes two requests, and two releases because blocks go back even when they do
  // not decode.
  EXPECT_EQ(app.GetOverlayImage(0), nullptr);
  EXPECT_FALSE(app.HasOverlayImages());
  EXPECT_EQ(std::make_pair(host.asked, host.released), std::make_pair(2, 2));
}

// Hands out four busy blocks and one pointer block, counting requests and releases.
class BusyHost : public CDLUIDoNothingCallback {
 public:
  // The single block stands for all four pictures. While it is empty the answer is still true,
  // with null pointers and zero sizes, so the caller has to look at the blocks to learn that
  // nothing was supplied.
  bool GetBusyImages(const void* data[4], uint32_t sizes[4]) override {
    ++asked;
    for (int i = 0; i < 4; ++i) {
      data[i] = block.empty() ? nullptr : block.data();
      sizes[i] = static_cast<uint32_t>(block.size());
    }
    return true;
  }
  void ReservedNotifyB(const void* const[4], const uint32_t[4]) override { ++released; }
  bool GetSingleImage(const void*& data, uint32_t& size) override {
    ++asked;
    data = block.empty() ? nullptr : block.data();
    size = static_cast<uint32_t>(block.size());
    return true;
  }
  void ReservedNotifyD(const void*, uint32_t) override { ++released; }
  std::vector<unsigned char> block;
  int asked = 0;
  int released = 0;
};

TEST(OverlayImagesTest, BusyAndPointerPicturesAreAskedForUntilTheHostSuppliesThem) {
  struct Case {
    std::vector<unsigned char> block;
    bool decodes;
  };
  // The same steps run with a real picture and with bytes that are none. The request counts must
  // be equal in both runs; only the decoded pictures differ.
  for (const Case& c : {Case{testsupport::ResourceFileBytes("viewer/changemark_icon.png"), true},
                        Case{{'n', 'o', 't', ' ', 'p', 'n', 'g'}, false}}) {
    ASSERT_FALSE(c.block.empty());
    CRedlineableDisplayListApp app;
    EXPECT_EQ(app.GetBusyImage(0), nullptr) << "no host yet";
    EXPECT_FALSE(app.HasBusyImages());
    BusyHost host;
    app.SetUICallback(&host);
    EXPECT_EQ(app.GetBusyImage(0), nullptr) << "the host has nothing yet";
    EXPECT_EQ(app.GetPointerImage(), nullptr);
    // One request for the busy pictures and one for the pointer picture. Each is released although
    // it brought nothing.
    EXPECT_EQ(std::make_pair(host.asked, host.released), std::make_pair(2, 2));
    host.block = c.block;
    // The first pass asks the host for the third time and the other three use what it brought. The
    // pointer picture makes the fourth request, which gives the totals checked at the end.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(app.GetBusyImage(i) != nullptr, c.decodes) << i;
    EXPECT_EQ(app.GetPointerImage() != nullptr, c.decodes);
    EXPECT_TRUE(app.HasBusyImages()) << "supplied blocks count, whether they decode or not";
    // There are four busy pictures, so index 4 is the first one out of range.
    EXPECT_EQ(app.GetBusyImage(4), nullptr);
    EXPECT_EQ(std::make_pair(host.asked, host.released), std::make_pair(4, 4)) << "and are not asked for again";
  }
}

}  // namespace
