// Pictures from PNG resources and PNG bytes: good, missing, damaged, truncated and too large.
#include <gtest/gtest.h>

#include <vector>

#include "platform/res/Resources.h"
#include "ui/shell/COXGdiPlusBitmap.h"
#include "ui/shell/ShellModule.h"

namespace OXU::test {
namespace {

constexpr int32_t kIcon = 3003;
constexpr int32_t kOverlay = 3002;

// The control starts the drawing library before any picture is loaded; so does each test.
class Bitmap : public ::testing::Test {
 protected:
  // The token from the start is needed again for the shutdown. A fatal failure here keeps the test
  // body from running without the library.
  void SetUp() override {
    GdiplusStartupInput input;
    ASSERT_EQ(GdiplusStartup(&token_, &input, nullptr), Ok);
  }
  // The pictures are locals of the test bodies and are gone by now. They must be, since GDI+
  // objects have to be released before the library shuts down.
  void TearDown() override { GdiplusShutdown(token_); }

 private:
  ULONG_PTR token_ = 0;
};

// The bytes are copied out of the module, so a test may damage them. A missing resource gives an
// empty vector, which is why callers check the size before indexing.
std::vector<uint8_t> ResourceBytes(int32_t id) {
  HRSRC resource = FindResourceW(ShellModule(), MAKEINTRESOURCEW(id), u"PNG");
  if (resource == nullptr) return {};
  auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(ShellModule(), resource)));
  return {data, data + SizeofResource(ShellModule(), resource)};
}

TEST_F(Bitmap, LoadsAPngResourceAndReplacesItOnTheNextLoad) {
  std::vector<uint8_t> icon = ResourceBytes(kIcon);
  std::vector<uint8_t> overlay = ResourceBytes(kOverlay);
  ASSERT_GT(icon.size(), 24u);
  ASSERT_GT(overlay.size(), 24u);
  // A PNG holds its width in bytes 16 to 19, highest byte first, behind the 8-byte signature and
  // the header chunk's length and type. Bytes 0, 0, 1, 4 would give 260.
  auto width = [](const std::vector<uint8_t>& png) { return (png[16] << 24) | (png[17] << 16) | (png[18] << 8) | png[19]; };
  COXGdiPlusBitmap picture;
  ASSERT_TRUE(picture.LoadPng(kIcon));
  EXPECT_EQ(static_cast<int>(picture.Width()), width(icon));
  // The holder is not cleared in between: the second load has to release the first picture itself.
  ASSERT_TRUE(picture.LoadPng(kOverlay));
  EXPECT_EQ(static_cast<int>(picture.Width()), width(overlay));
  EXPECT_FALSE(picture.LoadPng(99999));
  EXPECT_TRUE(picture.IsEmpty()) << "a failed load leaves the holder empty";
  EXPECT_EQ(picture.Width(), 0u);
}

TEST_F(Bitmap, BadBytesLeaveTheHolderEmpty) {
  std::vector<uint8_t> good = ResourceBytes(kIcon);
  ASSERT_GT(good.size(), 64u);
  std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  std::vector<uint8_t> damaged = good;
  // The signature and header, bytes 0 to 32, stay whole, as do the last 12 bytes, the end chunk.
  // The damage is therefore met only past the header. XOR with a nonzero value changes every byte
  // it touches.
  for (size_t i = 40; i < damaged.size() - 12; ++i) damaged[i] ^= 0x5A;
  // 33 bytes are the signature and the complete header chunk, so the width can be read but no
  // picture data follows.
  std::vector<uint8_t> huge(good.begin(), good.begin() + 33);
  huge[16] = 0, huge[17] = 0, huge[18] = 0x4E, huge[19] = 0x20;  // 20,000 pixels wide
  std::vector<uint8_t> notPng(good.size(), 0x42);
  const std::pair<const char*, std::vector<uint8_t>*> cases[] = {
      {"truncated", &truncated}, {"damaged", &damaged}, {"20,000 pixels wide", &huge}, {"no PNG", &notPng}};
  for (const auto& [what, bytes] : cases) {
    COXGdiPlusBitmap picture;
    // A good picture is loaded first, so the empty holder afterwards proves that a failed load
    // drops the earlier picture too.
    ASSERT_TRUE(picture.LoadPngData(good.data(), static_cast<uint32_t>(good.size())));
    EXPECT_FALSE(picture.LoadPngData(bytes->data(), static_cast<uint32_t>(bytes->size()))) << what;
    EXPECT_TRUE(picture.IsEmpty()) << what;
  }
}

TEST_F(Bitmap, EachLoaderReadsOnlyItsOwnKind) {
  constexpr int32_t kDropPng = 2862, kDropBitmap = 2863, kDropIcon = 2864;
  COXGdiPlusBitmap picture;
  // The refused ids belong to resources that exist and load through their own loader, so it is the
  // kind that is refused and not a missing id.
  EXPECT_FALSE(picture.LoadPng(kDropBitmap)) << "a bitmap resource is no PNG";
  ASSERT_TRUE(picture.LoadBitmapResource(kDropBitmap));
  EXPECT_EQ(picture.Width(), 16u);
  EXPECT_EQ(picture.Height(), 21u);
  EXPECT_FALSE(picture.LoadBitmapResource(kDropPng));
  EXPECT_TRUE(picture.IsEmpty());
  ASSERT_TRUE(picture.LoadIcon(kDropIcon));
  EXPECT_EQ(picture.Width(), 16u);
  EXPECT_FALSE(picture.LoadIcon(kDropPng));
}

}  // namespace
}  // namespace OXU::test
