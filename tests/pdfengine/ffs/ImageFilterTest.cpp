/*
 * Checks the JPEG and JPEG 2000 filters against the command line tools of libjpeg-turbo and
 * OpenJPEG. A typical test makes a fixed picture, wraps it as PNM, has a tool code it in the
 * scratch folder, and compares what the filter delivers with the samples from the tool's own
 * decoder. The encoding test goes the other way, from the filter to djpeg, and allows a tolerance
 * because JPEG is lossy. Further tests feed damaged or unsupported input and expect an exception
 * or a zero return. A test skips when a tool it asks for is not installed.
 */
#include <gtest/gtest.h>

#include <string>

#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/ffs/ffsjpeg.h"
#include "pdfengine/ffs/ffsjpx.h"
#include "pdfengine/gco/errmgr.h"
#include "support/PngSuite.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"
#include "StreamHelpers.h"

namespace pdfengine {
namespace {

using ffstest::DecodeWith;
using ffstest::Difference;
using ffstest::EncodeWith;
using testsupport::ReadBytes;
using testsupport::ScratchFolder;
using testsupport::WriteBytes;

// Samples of a picture with smooth areas, edges and noise, `channels` per pixel.
std::string Picture(int width, int height, int channels) {
  std::string samples;
  // The fixed seed makes two calls with the same sizes return the same bytes, so inputs and
  // expectations can be built separately.
  uint32_t noise = 7;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      for (int c = 0; c < channels; ++c) {
        // Unsigned arithmetic wraps at 32 bits; the shift below keeps the top three bits, which
        // add 0 to 7 to a sample.
        noise = noise * 1664525 + 1013904223;
        // A checkerboard of 16 pixel squares: at x = 20, y = 0, c = 1 the sample is 60 + 0 + 60 +
        // 90 = 210 plus noise. Sums above 255 wrap, which makes more hard edges.
        const int edge = (x / 16 + y / 16) % 2 ? 90 : 0;
        samples += static_cast<char>((x * 3 + y * 2 + c * 60 + edge + (noise >> 29)) & 0xFF);
      }
    }
  }
  return samples;
}

// Writes the header in text and the samples raw. Three channels give P6 and any other count P5;
// with a maxval above 255 the caller must supply two bytes a sample, high byte first.
std::string Pnm(int width, int height, int channels, const std::string& samples, int maxval = 255) {
  return (channels == 3 ? "P6\n" : "P5\n") + std::to_string(width) + " " + std::to_string(height) + "\n" +
         std::to_string(maxval) + "\n" + samples;
}

// The samples of a binary PNM file (after its three header numbers and any comment lines).
std::string PnmSamples(const std::string& pnm) {
  size_t at = 2;
  for (int fields = 0; fields < 3; ++fields) {
    for (;;) {
      while (std::isspace(static_cast<unsigned char>(pnm[at]))) ++at;
      // A comment line may stand before any of the three numbers, so the loop goes back to
      // skipping white space after each one.
      if (pnm[at] != '#') break;
      at = pnm.find('\n', at);
    }
    while (!std::isspace(static_cast<unsigned char>(pnm[at]))) ++at;
  }
  // Exactly one white space byte ends the header. Skipping more would lose leading samples whose
  // values happen to be those of spaces or newlines.
  return pnm.substr(at + 1);
}

class ImageFilterTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    rt_WarnHook = [](const char*, const char*, int) {};  // the libraries' warnings
  }
  std::string Folder(const std::string& leaf) const { return folder_.Native(leaf); }
  // GoogleTest builds a new fixture object for each test, so the files of one test do not meet
  // those of another.
  ScratchFolder folder_;
};

// Zero width, height and components are enough for reading, since the filter takes them from the
// JPEG header.
auto DctReader() {
  return [](FFs* f) { return FFsJpeg::New(f, 0, 0, 0, FFS_READ); };
}

// 97 by 61 is no multiple of the 8 by 8 block, so the partly used blocks at the right and bottom
// are tested too. Equality is exact: the filter must round and upsample as djpeg does by default.
TEST_F(ImageFilterTest, DctDecodesLikeDjpeg) {
  if (!ffstest::HaveTool("cjpeg") || !ffstest::HaveTool("djpeg")) GTEST_SKIP() << "libjpeg-turbo-progs is missing";
  for (int channels : {1, 3}) {
    WriteBytes(Folder("in.pnm"), Pnm(97, 61, channels, Picture(97, 61, channels)));
    ASSERT_TRUE(ffstest::Run("cjpeg -quality 85 " + Folder("in.pnm") + " > " + Folder("in.jpg")));
    ASSERT_TRUE(ffstest::Run("djpeg -pnm " + Folder("in.jpg") + " > " + Folder("out.pnm")));
    const std::string jpeg = ReadBytes(Folder("in.jpg"));
    const std::string expected = PnmSamples(ReadBytes(Folder("out.pnm")));
    EXPECT_EQ(Difference(DecodeWith(jpeg, DctReader()), expected), "") << channels << " channels";
    EXPECT_EQ(Difference(DecodeWith("stray bytes " + jpeg, DctReader()), expected), "") << "stray bytes before SOI";
    // Cut after 60%: djpeg's own reader also ends such a file with an end-of-image marker.
    WriteBytes(Folder("cut.jpg"), jpeg.substr(0, jpeg.size() * 6 / 10));
    // The result is not asserted because djpeg exits with a nonzero status after a warning, as for
    // a premature end of file, even though it has written a picture.
    ffstest::Run("djpeg -pnm " + Folder("cut.jpg") + " > " + Folder("cut.pnm"));
    const std::string cut = DecodeWith(jpeg.substr(0, jpeg.size() * 6 / 10), DctReader());
    EXPECT_EQ(Difference(cut, PnmSamples(ReadBytes(Folder("cut.pnm")))), "") << "a cut file";
    // Rows whose chroma does not reach into the next band of blocks.
    const size_t firstRows = 97u * channels * 8;
    // Eight rows are 776 bytes in grey and 2328 in colour. This compares the cut file with the
    // whole one, so it does not depend on how the missing part is filled in.
    EXPECT_EQ(cut.substr(0, firstRows), expected.substr(0, firstRows)) << "the rows before the cut are right";
  }
}

TEST_F(ImageFilterTest, DctHeadersAndRefusals) {
  if (!ffstest::HaveTool("cjpeg")) GTEST_SKIP() << "libjpeg-turbo-progs is missing";
  WriteBytes(Folder("in.pnm"), Pnm(40, 30, 3, Picture(40, 30, 3)));
  ASSERT_TRUE(ffstest::Run("cjpeg " + Folder("in.pnm") + " > " + Folder("in.jpg")));
  const std::string jpeg = ReadBytes(Folder("in.jpg"));
  FFsBuf* source = ffstest::Reader(jpeg);
  FFsJpeg* filter = FFsJpeg::New(source, 0, 0, 0, FFS_READ);
  int32_t width = 0, height = 0, components = 0;
  // Asking for the header must not use up picture data: the drain below still has to give all 40 *
  // 30 * 3 = 3600 bytes.
  EXPECT_EQ(filter->GetImageInfo(&width, &height, &components), 1) << "the header came from what File held";
  EXPECT_EQ(width, 40);
  EXPECT_EQ(height, 30);
  EXPECT_EQ(components, 3);
  EXPECT_EQ(filter->Base(), source);
  EXPECT_EQ(ffstest::Drain(filter).size(), 40u * 30 * 3);
  // The test keeps its own reference to the source, so it releases both: the filter first, then
  // what the filter reads from.
  filter->Release();
  source->Release();
  EXPECT_THROW(DecodeWith("not a JPEG at all", DctReader()), EngineException);
  source = ffstest::Reader("xyz");
  filter = FFsJpeg::New(source, 0, 0, 0, FFS_READ);
  // Without a JPEG header the query reports 0 instead of throwing, unlike the decoding just above.
  EXPECT_EQ(filter->GetImageInfo(&width, &height, &components), 0);
  filter->Release();
  source->Release();
}

TEST_F(ImageFilterTest, DctEncodingDecodesWithDjpeg) {
  if (!ffstest::HaveTool("djpeg")) GTEST_SKIP() << "libjpeg-turbo-progs is missing";
  const std::string picture = Picture(64, 48, 3);
  std::string sizes;
  size_t previous = 0;
  for (int quality : {75, 90}) {
    // The quality is a static setting shared by all encoders, so the old value is put back right
    // after the encoding and before any assertion can leave the test.
    const int before = FFsJpeg::SetQuality(quality);
    const std::string jpeg = EncodeWith(picture, [](FFs* f) { return FFsJpeg::New(f, 64, 48, 3, FFS_WRITE); });
    FFsJpeg::SetQuality(before);
    WriteBytes(Folder("ours.jpg"), jpeg);
    ASSERT_TRUE(ffstest::Run("djpeg -pnm " + Folder("ours.jpg") + " > " + Folder("ours.pnm"))) << quality;
    const std::string back = PnmSamples(ReadBytes(Folder("ours.pnm")));
    // Must stop the test on a mismatch, because the loop below indexes both strings by the size of
    // one.
    ASSERT_EQ(back.size(), picture.size()) << quality;
    double error = 0;
    for (size_t i = 0; i < back.size(); ++i) error += std::abs(static_cast<unsigned char>(back[i]) - static_cast<unsigned char>(picture[i]));
    // The mean absolute difference per sample, which leaves room for the loss on noise and hard
    // edges but not for swapped channels or shifted rows throughout.
    EXPECT_LT(error / back.size(), 25.0) << quality;
    EXPECT_GT(jpeg.size(), previous) << "a higher quality keeps more";
    previous = jpeg.size();
  }
  // A writer has no header to take the sizes from, so the zeros that are fine for reading are
  // refused here.
  EXPECT_THROW(EncodeWith(picture, [](FFs* f) { return FFsJpeg::New(f, 0, 0, 3, FFS_WRITE); }), EngineException);
}

class JpxTest : public ImageFilterTest {
 protected:
  void SetUp() override {
    ImageFilterTest::SetUp();
    // A skip in SetUp keeps the test body from running, so the tests below need not ask for these
    // two tools.
    if (!ffstest::HaveTool("opj_compress") || !ffstest::HaveTool("opj_decompress")) {
      GTEST_SKIP() << "libopenjp2-tools is missing";
    }
  }
  // Three resolutions halve the picture only twice, which suits pictures as small as 20 by 10. The
  // extension of the output picks the format: .jp2 has boxes, .j2k is the bare codestream. The
  // check is an EXPECT because ASSERT macros need a function returning void.
  std::string Compress(const std::string& input, const std::string& output, const std::string& options = "") {
    EXPECT_TRUE(ffstest::Run("opj_compress -n 3 -i " + Folder(input) + " -o " + Folder(output) + " " + options +
                             " >/dev/null"));
    return ReadBytes(Folder(output));
  }
  // Gives the exception as "name: message", or an empty string when decoding succeeds, so input
  // that is wrongly accepted shows up as a mismatch.
  static std::string Message(const std::string& data) {
    try {
      DecodeWith(data, [](FFs* f) { return FFsJpx::New(f, FFS_READ); });
    } catch (const EngineException& e) {
      return std::string(e.Name()) + ": " + (e.Message() ? e.Message() : "");
    }
    return "";
  }
};

auto Jpx() {
  return [](FFs* f) { return FFsJpx::New(f, FFS_READ); };
}

TEST_F(JpxTest, DecodesLikeOpjDecompress) {
  struct Case {
    int channels;
    const char* coded;
  } cases[] = {{1, "g.jp2"}, {3, "c.jp2"}, {3, "c.j2k"}};
  for (const Case& c : cases) {
    const std::string input = c.channels == 1 ? "in.pgm" : "in.ppm";
    WriteBytes(Folder(input), Pnm(53, 37, c.channels, Picture(53, 37, c.channels)));
    // A ratio of 20 is lossy, so the comparison also covers the inexact reconstruction and not
    // just the parsing.
    const std::string coded = Compress(input, c.coded, "-r 20");
    const std::string decoded = std::string("out") + (c.channels == 1 ? ".pgm" : ".ppm");
    ASSERT_TRUE(ffstest::Run("opj_decompress -i " + Folder(c.coded) + " -o " + Folder(decoded) + " >/dev/null"));
    EXPECT_EQ(Difference(DecodeWith(coded, Jpx()), PnmSamples(ReadBytes(Folder(decoded)))), "") << c.coded;
  }
}

TEST_F(JpxTest, AlphaIsLeftOut) {
  if (!ffstest::HaveTool("pngtopnm")) GTEST_SKIP() << "netpbm is missing";
  const std::string suite = testsupport::PngSuiteFolder();
  if (suite.empty()) GTEST_SKIP() << "the PNG test suite is missing";
  const std::string png = suite + "/basn6a08.png";
  ASSERT_TRUE(ffstest::Run("opj_compress -n 3 -i " + png + " -o " + Folder("rgba.jp2") + " >/dev/null"));
  // By default pngtopnm writes the colours and drops the alpha, which gives the expected three
  // samples a pixel.
  ASSERT_TRUE(ffstest::Run("pngtopnm " + png + " > " + Folder("rgb.ppm")));
  EXPECT_EQ(Difference(DecodeWith(ReadBytes(Folder("rgba.jp2")), Jpx()), PnmSamples(ReadBytes(Folder("rgb.ppm")))), "")
      << "four components, RGB and alpha, deliver three a pixel";
}

TEST_F(JpxTest, EnumeratedColourSpace12IsCmyk) {
  const std::string picture = Picture(20, 10, 4);
  std::string planar;
  for (int c = 0; c < 4; ++c) {
    // The raw input holds one whole component after another, so component 1 takes bytes 1, 5, 9
    // and so on of the interleaved picture.
    for (size_t i = c; i < picture.size(); i += 4) planar += picture[i];
  }
  WriteBytes(Folder("in.raw"), planar);
  std::string coded = Compress("in.raw", "four.jp2", "-F 20,10,4,8,u");
  const size_t colr = coded.find("colr");
  ASSERT_NE(colr, std::string::npos);
  ASSERT_EQ(coded[colr + 4], 1) << "an enumerated colour space";
  // After the type come one byte each for method, precedence and approximation, then four for the
  // colour space, hence offset 7. Four bytes replace four, so the box lengths stay right. The
  // explicit length is needed because the literal starts with a zero byte.
  coded.replace(colr + 7, 4, std::string("\0\0\0\x0C", 4));
  FFsBuf* source = ffstest::Reader(coded);
  FFsJpx* jpx = FFsJpx::New(source, FFS_READ);
  int32_t width, height, components, bits;
  EXPECT_EQ(jpx->GetImageInfo(&width, &height, &components, &bits), 1);
  EXPECT_EQ(components, 4);
  EXPECT_EQ(Difference(ffstest::Drain(jpx), picture), "") << "four components a pixel, as coded";
  jpx->Release();
  source->Release();
}

TEST_F(JpxTest, RefusesWhatItCannotDeliver) {
  std::string wide;
  // Two bytes a sample, high byte first, to go with the maxval of 65535.
  for (int i = 0; i < 30 * 20; ++i) wide += static_cast<char>(i >> 2), wide += static_cast<char>(i * 7);
  WriteBytes(Folder("deep.pgm"), Pnm(30, 20, 1, wide, 65535));
  EXPECT_EQ(Message(Compress("deep.pgm", "deep.jp2")), "IOError: invalid image attributes") << "16 bits";
  WriteBytes(Folder("in.ppm"), Pnm(30, 20, 3, Picture(30, 20, 3)));
  EXPECT_EQ(Message(Compress("in.ppm", "sub.jp2", "-s 2,2")), "IOError: invalid image attributes") << "subsampled";
  // Starts with the codestream's SOC and SIZ markers, so the data looks like JPEG 2000 until its
  // contents are parsed.
  EXPECT_EQ(Message("\xFF\x4F\xFF\x51 not really"), "IOError: JPX decode failed");
  // Another static setting: it is on just while the filter is made, so that an empty source can be
  // queried before any decoding.
  FFsJpx::SetDeferDecode(true);
  FFsBuf* source = ffstest::Reader("");
  FFsJpx* jpx = FFsJpx::New(source, FFS_READ);
  FFsJpx::SetDeferDecode(false);
  // If the query left these alone, the sum below would be -4 and not 11.
  int32_t width = -1, height = -1, components = -1, bits = -1;
  EXPECT_EQ(jpx->GetImageInfo(&width, &height, &components, &bits), 0);
  EXPECT_EQ(width + height + components + bits, 11) << "0, 0, 3, 8 before decoding";
  jpx->Release();
  source->Release();
}

}  // namespace
}  // namespace pdfengine
