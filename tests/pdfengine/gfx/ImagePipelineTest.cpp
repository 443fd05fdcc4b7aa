// The image row pipeline: stream sources, buffers, converters, resampling and cropping, on the
// small cases whose numbers follow from the pipeline's rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/clrcmmi.h"
#include "pdfengine/gfx/clrmgr.h"
#include "pdfengine/gfx/clrrow.h"
#include "pdfengine/gfx/image.h"
#include "pdfengine/gfx/imagebuf.h"
#include "pdfengine/gfx/imageconv.h"
#include "pdfengine/gfx/imagesize.h"
#include "pdfengine/gfx/imaging.h"
#include "support/Transicc.h"
#include "support/pdfengine/EngineFixture.h"

namespace {

using namespace pdfengine;

class ImagePipelineTest : public testsupport::EngineFixture {};

// BytesPerRow is left for Image::InitInfo to work out from the alignment. An alignment of -1 means
// that the caller sets BytesPerRow itself.
ImageInfo Info(int32_t width, int32_t height, int32_t components, int32_t bits, int32_t alignment = 0) {
  ImageInfo info;
  info.Width = width;
  info.Height = height;
  info.NComponents = components;
  info.BitsPerComponent = bits;
  info.RowAlignment = alignment;
  return info;
}

// A stream source over a copy of the bytes.
FFsImageSource* StreamSource(const ImageInfo& info, const std::vector<uint8_t>& bytes) {
  // The extra byte keeps the requested size above zero for an empty vector. The copy passes to the
  // stream and the stream to the source, so releasing the source, or the chain built on it, is
  // enough.
  auto* copy = static_cast<uint8_t*>(rt_alloc(static_cast<int32_t>(bytes.size()) + 1));
  std::copy(bytes.begin(), bytes.end(), copy);
  FFsBuf* stream = FFsBuf::NewOwned(copy, static_cast<int32_t>(bytes.size()));
  return FFsImageSource::New(FFsImageSource::Class(), &info, stream);
}

std::vector<uint8_t> ReadAll(ImageSource* source, int32_t rows) {
  // Rows arrive without their padding, so the buffer is sized by data bytes, plus one so that it
  // is not empty for zero rows. It is then cut to the rows really delivered, which makes a short
  // read show up as a shorter vector.
  std::vector<uint8_t> out(static_cast<size_t>(IMAGE_DATABYTES_PERROW(source->GetInfo()) * rows + 1));
  const int32_t got = source->ReadRows(out.data(), rows);
  out.resize(static_cast<size_t>(IMAGE_DATABYTES_PERROW(source->GetInfo()) * got));
  return out;
}

TEST_F(ImagePipelineTest, RowsAreReadPackedAndStreamPaddingSkipped) {
  // Three 1-bit pixels need one data byte, and the alignment of 4 stretches the row to 4 bytes.
  // Reading gives back the data byte of each row and steps over the three after it.
  ImageInfo info = Info(3, 2, 1, 1, 4);
  EXPECT_EQ(Image::InitInfo(&info), 1);
  EXPECT_EQ(info.BytesPerRow, 4);
  const std::vector<uint8_t> bytes = {0xA0, 1, 2, 3, 0x40, 4, 5, 6};
  FFsImageSource* source = StreamSource(info, bytes);
  EXPECT_EQ(ReadAll(source, 2), (std::vector<uint8_t>{0xA0, 0x40}));
  source->Release();

  // With alignment -1 the given row size is kept if the pixels fit: two pixels of three bytes need
  // 6, so 10 is accepted and 5 stops at the assertion.
  ImageInfo given = Info(2, 1, 3, 8, -1);
  given.BytesPerRow = 10;
  EXPECT_EQ(Image::InitInfo(&given), 10);
  given.BytesPerRow = 5;
  EXPECT_EQ(FatalOf([&] { Image::InitInfo(&given); }), "assert: info->BytesPerRow >= t");
}

TEST_F(ImagePipelineTest, AStreamEndingMidImageAnswersTheWholeRowsThenNothing) {
  const ImageInfo info = Info(4, 10, 1, 8);
  const std::vector<uint8_t> bytes(4 * 7 + 2, 9);  // seven rows and part of the eighth
  FFsImageSource* source = StreamSource(info, bytes);
  std::vector<uint8_t> rows(40);
  // The two bytes of the eighth row are not counted as a row, and asking again at the end of the
  // stream answers 0 instead of raising.
  EXPECT_EQ(source->ReadRows(rows.data(), 10), 7);
  EXPECT_EQ(source->ReadRows(rows.data(), 10), 0);
  source->Release();
}

TEST_F(ImagePipelineTest, ReleasingTheEndOfAChainReleasesItAll) {
  const ImageInfo info = Info(2, 2, 1, 8);
  const std::vector<uint8_t> bytes = {1, 2, 3, 4};
  FFsBuf* stream = FFsBuf::New(bytes.data(), 4);
  // The test holds a reference of its own, so it can still read the count once the chain is gone:
  // 2 while the source also holds the stream, 1 afterwards.
  stream->AddRef();
  ImageSource* chain = FFsImageSource::New(FFsImageSource::Class(), &info, stream);
  // Each stage takes over the one passed to it, which is why the variable can be overwritten. The
  // sample 1 inverts to 0xFE and widens to 0xFEFE, and swapping two equal bytes leaves it as it
  // is.
  chain = ImageSourceNot::New(chain);
  chain = ImageDecoder::New(chain, 16, false, nullptr, nullptr);
  chain = ImageByteSwap::New(chain);
  EXPECT_EQ(ReadAll(chain, 2), (std::vector<uint8_t>{0xFE, 0xFE, 0xFD, 0xFD, 0xFC, 0xFC, 0xFB, 0xFB}));
  EXPECT_EQ(stream->RefCount(), 2);
  chain->Release();
  EXPECT_EQ(stream->RefCount(), 1);
  stream->Release();
}

TEST_F(ImagePipelineTest, BuffersMirrorAndTurnBack) {
  // Ten pixels take two bytes, which leaves six padding bits. The first row, 1011001101, reads the
  // same both ways, while the second, 0000000111, becomes 1110000000. A second mirroring has to
  // bring back the padding bits as well as the pixels.
  ImageInfo mono = Info(10, 2, 1, 1);
  const std::vector<uint8_t> bits = {0xB3, 0x40, 0x01, 0xC0};
  ImageBuffer* buffer = ImageBuffer::FromDataCopy(&mono, bits.data(), 4);
  buffer->GetData()[1] |= 0x15;  // padding bits past the tenth pixel
  buffer->MirrorRows();
  EXPECT_NE(std::vector<uint8_t>(buffer->GetData(), buffer->GetData() + 4), bits);
  buffer->MirrorRows();
  EXPECT_EQ(buffer->GetData()[0], 0xB3);
  EXPECT_EQ(buffer->GetData()[1], 0x40 | 0x15);
  EXPECT_EQ(buffer->GetData()[2], 0x01);
  EXPECT_EQ(buffer->GetData()[3], 0xC0);
  buffer->Release();

  ImageInfo rgb = Info(3, 2, 3, 8);
  std::vector<uint8_t> pixels(18);
  // Steps of 13 reach 221 at the last byte, so no two bytes are equal and a misplaced sample
  // shows.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 13);
  ImageBuffer* source = ImageBuffer::FromDataCopy(&rgb, pixels.data(), 18);
  ImageBuffer* left = source->RotateLeft(nullptr);
  EXPECT_EQ(left->Info.Width, 2);
  EXPECT_EQ(left->Info.Height, 3);
  // The top right pixel of the source is the top left of the left turn.
  EXPECT_EQ(std::vector<uint8_t>(left->Row(0), left->Row(0) + 3), std::vector<uint8_t>(pixels.begin() + 6, pixels.begin() + 9));
  ImageBuffer* back = left->RotateRight(nullptr);
  EXPECT_EQ(std::vector<uint8_t>(back->GetData(), back->GetData() + 18), pixels);
  back->Release();
  left->Release();
  source->Release();
}

TEST_F(ImagePipelineTest, SampleConversions) {
  const uint8_t twelve[3] = {0xFF, 0xF0, 0x00};  // 0xFFF and 0x000
  uint8_t wide[4] = {};
  // Widening maps full scale to full scale: 0xFFF becomes 0xFFFF, where a plain shift would give
  // 0xFFF0. In the same way the 4-bit 15 below becomes 255.
  Image_ConvertSamples(1, 2, 12, twelve, 16, wide, false, nullptr, nullptr);
  EXPECT_EQ(wide[0], 0xFF);
  EXPECT_EQ(wide[1], 0xFF);
  EXPECT_EQ(wide[2], 0);
  const uint8_t nibble = 0xF0;
  uint8_t byte[2] = {};
  Image_ConvertSamples(1, 2, 4, &nibble, 8, byte, false, nullptr, nullptr);
  EXPECT_EQ(byte[0], 255);
  EXPECT_EQ(byte[1], 0);
  double scale[1], offset[1];
  const double inverted[2] = {1, 0}, plain[2] = {0, 1};
  // Equal decode arrays need no mapping, so the answer is 0. The inverted array answers 1 and
  // fills in the factors that the next conversion uses, where a set bit gives 0 and a clear one
  // 255.
  EXPECT_EQ(Image_DecodeFactors(1, 1, 8, false, plain, plain, scale, offset), 0);
  ASSERT_EQ(Image_DecodeFactors(1, 1, 8, false, inverted, nullptr, scale, offset), 1);
  const uint8_t on = 0x80;
  Image_ConvertSamples(1, 2, 1, &on, 8, byte, false, scale, offset);
  EXPECT_EQ(byte[0], 0);
  EXPECT_EQ(byte[1], 255);
  // A decode array far outside the range (as a damaged file may give) stays at its ends.
  const double huge[1] = {5.5e11}, below[1] = {-3e11};
  // The set bit gives 5.5e11 - 3e11 and the clear one -3e11. Both are far outside the range of a
  // 32-bit integer, so they have to be limited before they are narrowed to a byte.
  Image_ConvertSamples(1, 2, 1, &on, 8, byte, false, huge, below);
  EXPECT_EQ(byte[0], 255);
  EXPECT_EQ(byte[1], 0);
}

// One row converter over one 8-bit row of pixels.
template <class Make>
std::vector<uint8_t> Convert(const ImageInfo& info, const std::vector<uint8_t>& row, Make&& make) {
  // The callback takes over the stream source and returns the converter around it, so one release
  // frees both. The row count comes from the converter, because a resampler may deliver more rows
  // than its source has.
  ImageSource* source = make(StreamSource(info, row));
  std::vector<uint8_t> out = ReadAll(source, source->GetInfo()->Height);
  source->Release();
  return out;
}

TEST_F(ImagePipelineTest, Converters) {
  // Each colour is divided by its alpha and cut to a whole number: 50 * 255 / 200 = 63.75 gives
  // 63. Zero alpha cannot be divided by and gives white, and full alpha leaves the colour
  // unchanged.
  const auto unpremultiply = [](ImageSource* s) { return ImageColorConverter::New(s, 7, 3); };
  EXPECT_EQ(Convert(Info(3, 1, 4, 8), {10, 20, 30, 0, 10, 20, 30, 255, 50, 100, 150, 200}, unpremultiply),
            (std::vector<uint8_t>{255, 255, 255, 10, 20, 30, 63, 127, 191}));
  // Nothing needs converting from 3 to 3, so New answers nullptr and does not take the source,
  // which the test must then release itself.
  FFsImageSource* same = StreamSource(Info(1, 1, 3, 8), {1, 2, 3});
  EXPECT_EQ(ImageColorConverter::New(same, 3, 3), nullptr);
  same->Release();

  // The gray is multiplied by the constant alpha, 200 * 0.5 = 100, and the alpha follows it as
  // 127, which is 127.5 cut down.
  EXPECT_EQ(Convert(Info(1, 1, 1, 8), {200}, [](ImageSource* s) { return ImageAlphaFromImage::New(s, 0.5, nullptr); }),
            (std::vector<uint8_t>{100, 127}));

  const double on[3] = {1, 0, 0}, off[3] = {0, 0, 1};
  const ImageInfo rgb = Info(2, 1, 3, 8);
  // The two leading bits of 0x80 are 1 and 0, so the first pixel takes the on colour and the
  // second the off colour.
  EXPECT_EQ(Convert(Info(2, 1, 1, 1), {0x80}, [&](ImageSource* s) { return ImageFromMono::New(s, &rgb, on, off); }),
            (std::vector<uint8_t>{255, 0, 0, 0, 0, 255}));

  uint8_t half[256];
  for (int i = 0; i < 256; ++i) half[i] = static_cast<uint8_t>(i / 2);
  const uint8_t* tables[1] = {half};
  // With the last argument true, samples are inverted before and after the table: 255 becomes 0,
  // stays 0 and ends as 255, while 0 becomes 255, then 127, and ends as 128.
  EXPECT_EQ(Convert(Info(2, 1, 1, 8), {255, 0}, [&](ImageSource* s) { return ImageGammaConverter::New(s, tables, 1, 256, true); }),
            (std::vector<uint8_t>{255, 128}));
  // One table cannot serve three components here. The assertion fires before the converter has
  // taken the source, so it is still the test's to release.
  FFsImageSource* three = StreamSource(Info(1, 1, 3, 8), {1, 2, 3});
  EXPECT_EQ(FatalOf([&] { ImageGammaConverter::New(three, tables, 1, 256, false); }), "assert: ngammas >= ncomponents");
  three->Release();
}

TEST_F(ImagePipelineTest, SixteenBitCasesTheConvertersDefine) {
  // The alpha alone of premultiplied CMYK and of gray with alpha, as 16-bit samples.
  EXPECT_EQ(Convert(Info(1, 1, 5, 16), {1, 2, 3, 4, 5, 6, 7, 8, 0xAB, 0xCD},
                    [](ImageSource* s) { return ImageColorConverter::New(s, 9, 20); }),
            (std::vector<uint8_t>{0xAB, 0xCD}));
  // Each pixel is two 16-bit samples, gray and then alpha, so the alpha is bytes 2 and 3 and
  // passes through unscaled.
  EXPECT_EQ(Convert(Info(1, 1, 2, 16), {1, 2, 0x12, 0x34}, [](ImageSource* s) { return ImageColorConverter::New(s, 2, 20); }),
            (std::vector<uint8_t>{0x12, 0x34}));
  EXPECT_EQ(Convert(Info(1, 1, 5, 16), {1, 2, 3, 4, 5, 6, 7, 8, 0xAB, 0xCD},
                    [](ImageSource* s) { return ImageColorConverter::New(s, 9, 1); }),
            (std::vector<uint8_t>{0xAB, 0xCD}));
  // A soft stencil of half strength over full red: red at half, then the stencil.
  const ImageInfo rgba = Info(1, 1, 4, 16);
  const double red[4] = {1, 0, 0, 0};
  EXPECT_EQ(Convert(Info(1, 1, 1, 16), {0x00, 0x80}, [&](ImageSource* s) { return ImageFromSoftStencil::New(s, &rgba, red); }),
            (std::vector<uint8_t>{0x00, 0x80, 0, 0, 0, 0, 0x00, 0x80}));
  // The resampler's wide mode: 16-bit samples halve as values.
  const ImageInfo half = Info(1, 1, 1, 16);
  // 0x1000 and 0x3002 add up to 0x4002, and half of that is 0x2001.
  EXPECT_EQ(Convert(Info(2, 1, 1, 16), {0x10, 0x00, 0x30, 0x02}, [&](ImageSource* s) { return SizeImageSource::New(s, &half); }),
            (std::vector<uint8_t>{0x20, 0x01}));
}

TEST_F(ImagePipelineTest, RecordsFromFilesAreRefusedAsErrors) {
  ImageInfo padded = Info(1, 1, 1, 8, -1);
  padded.BytesPerRow = 9;  // eight bytes of padding
  FFsImageSource* source = StreamSource(padded, std::vector<uint8_t>(9));
  uint8_t row[16];
  EXPECT_THROW(source->ReadRows(row, 1), EngineException);
  // The field is changed on a finished source, so SkipRest has to check the row size itself and
  // cannot rely on what was checked at construction.
  source->Info.BytesPerRow = -1;
  EXPECT_THROW(source->SkipRest(), EngineException);
  source->Release();
  ImageInfo kind = Info(1, 1, 1, 8);
  kind.MaskKind = 7;
  EXPECT_THROW(Image::InitInfo(&kind), EngineException);
  // INT32_MAX pixels of 32 * 16 bits come to about 1.4e11 bytes a row, which a 32-bit row size
  // cannot hold.
  ImageInfo wide = Info(INT32_MAX, 1, 32, 16);
  EXPECT_THROW(Image::InitInfo(&wide), EngineException);
}

TEST_F(ImagePipelineTest, ColourKeyMasksTheKeyedSamples) {
  ImageInfo info = Info(4, 1, 1, 8);
  // Both ends of the key range are inside it: of 9, 10, 20 and 21 the middle two match, giving the
  // mask bits 0110, or 0x60. The image samples themselves pass through unchanged.
  info.ColorKey[0] = 10;
  info.ColorKey[1] = 20;
  const std::vector<uint8_t> row = {9, 10, 20, 21};
  ImageExplicitFromChromaKey* keyed = ImageExplicitFromChromaKey::New(StreamSource(info, row));
  EXPECT_EQ(keyed->Info.MaskKind, kImageComputedMask);
  EXPECT_EQ(ReadAll(keyed, 1), row);
  auto* mask = static_cast<ImageSource*>(keyed->Info.Mask);
  EXPECT_EQ(ReadAll(mask, 1), (std::vector<uint8_t>{0x60}));
  keyed->Release();

  // Samples narrower than a byte are keyed one by one, not read as bytes past the row.
  ImageInfo nibbles = Info(4, 1, 1, 4);
  nibbles.ColorKey[0] = 3;
  nibbles.ColorKey[1] = 9;
  keyed = ImageExplicitFromChromaKey::New(StreamSource(nibbles, {0x9A, 0x35}));
  // The row is read for its effect: the mask is computed from the samples as they pass. The
  // samples 9, 10, 3 and 5 against the range 3 to 9 give 1011, or 0xB0.
  ReadAll(keyed, 1);
  EXPECT_EQ(ReadAll(static_cast<ImageSource*>(keyed->Info.Mask), 1), (std::vector<uint8_t>{0xB0}));
  keyed->Release();
}

TEST_F(ImagePipelineTest, OneBitCmykBecomesAFourBitIndex) {
  // Four 1-bit inks fill the same four bits as one index, so the row bytes stay as they are. The
  // first pixel is 1010, index 10, whose palette entry has the first and third inks full.
  ImageIndexedFromOneBpc* indexed = ImageIndexedFromOneBpc::New(StreamSource(Info(2, 1, 4, 1), {0xA0}), kClrCmyk);
  EXPECT_EQ(indexed->Info.BitsPerComponent, 4);
  auto* space = static_cast<ClrIndex*>(indexed->Info.ColorSpace);
  uint8_t entry[4];
  space->GetEntry(10, entry);
  EXPECT_EQ(std::vector<uint8_t>(entry, entry + 4), (std::vector<uint8_t>{255, 0, 255, 0}));
  EXPECT_EQ(ReadAll(indexed, 1), (std::vector<uint8_t>{0xA0}));  // pixel 0 is index 10
  indexed->Release();
}

// The profile tests need sRGB.icc and ghostscript/ps_cmyk.icc below this directory. A missing
// profile fails them, whereas a missing transicc skips them.
const std::string kIcc = "/usr/share/color/icc/";

// Samples at 8 bits, or 16 bits big-endian.
double Sample(const std::vector<uint8_t>& row, size_t index, int bits) {
  return bits == 8 ? row[index] : Clr_Read16(&row[2 * index]);
}

TEST_F(ImagePipelineTest, TransformSourceRunsRowsThroughTheTransform) {
  if (!testsupport::HaveTransicc()) GTEST_SKIP() << "transicc (liblcms2-utils) is missing";
  CMM* cmm = CMMi_Shared();
  ColorProfile* srgb = cmm->ProfileFromFile((kIcc + "sRGB.icc").c_str());
  ColorProfile* cmyk = cmm->ProfileFromFile((kIcc + "ghostscript/ps_cmyk.icc").c_str());
  ASSERT_TRUE(srgb && cmyk);
  // The intent given here, 1, has to match the -t 1 passed to transicc below, or the two results
  // are not comparable.
  ColorXform* xform = cmm->CreateTransform(srgb, cmyk, 1, 0);
  ASSERT_NE(xform, nullptr);
  struct Case {
    int bits;
    std::vector<int> pixels;  // two RGB pixels
  } cases[] = {{8, {250, 128, 3, 20, 90, 200}}, {16, {64000, 33000, 900, 5000, 23000, 51000}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    std::vector<uint8_t> row;
    for (int v : c.pixels) {
      // The high byte goes first, so 900, which is 0x0384, is stored as 0x03 and 0x84.
      if (c.bits == 16) row.push_back(static_cast<uint8_t>(v >> 8));
      row.push_back(static_cast<uint8_t>(v));
    }
    // Both cases use the same transform, and the test releases it after the loop, so releasing the
    // source must not use up the test's own reference.
    ImageTransformSource* source = ImageTransformSource::New(StreamSource(Info(2, 1, 3, c.bits), row), xform);
    EXPECT_EQ(source->Info.NComponents, 4);
    const std::vector<uint8_t> out = ReadAll(source, 1);
    source->Release();
    ASSERT_EQ(out.size(), 2u * 4 * c.bits / 8);
    const double full = c.bits == 8 ? 255.0 : 65535.0;
    for (size_t p = 0; p < 2; ++p) {
      std::vector<double> rgb;
      // Transicc is given RGB on a scale of 0 to 255 at either depth, so the 16-bit 33000 goes in
      // as about 128.4.
      for (size_t k = 0; k < 3; ++k) rgb.push_back(c.pixels[p * 3 + k] / full * 255);
      const std::vector<double> expected = testsupport::Transicc("-i " + kIcc + "sRGB.icc -o " + kIcc + "ghostscript/ps_cmyk.icc -t 1", rgb);
      ASSERT_EQ(expected.size(), 4u);
      for (size_t k = 0; k < 4; ++k) {
        // Inks are compared as percentages, with one 8-bit step (about 0.39) allowed at both
        // depths. The expected value is clamped first, because stored samples cannot go beyond 0
        // to 100.
        EXPECT_NEAR(Sample(out, p * 4 + k, c.bits) / full * 100, std::clamp(expected[k], 0.0, 100.0), 100.0 / 255)
            << "pixel " << p << " ink " << k;
      }
    }
  }
  xform->Release();
  cmyk->Release();
  srgb->Release();
  cmm->Release();
}

TEST_F(ImagePipelineTest, OneBitCmykPaletteGoesThroughTheManagedCmykSpace) {
  if (!testsupport::HaveTransicc()) GTEST_SKIP() << "transicc (liblcms2-utils) is missing";
  ColorMgr* manager = ColorMgr_Current();
  ColorProfile* cmyk = manager->LoadProfile((kIcc + "ghostscript/ps_cmyk.icc").c_str());
  ColorProfile* srgb = manager->LoadProfile((kIcc + "sRGB.icc").c_str());
  ASSERT_TRUE(cmyk && srgb);
  // The profiles and the intent are in place before the image is made, since its palette has to be
  // converted through them.
  manager->SetProfile(kInputStage, kClrCmyk, kAllColorModes, cmyk);
  manager->SetProfile(kOutputStage, kClrRgb, kAllColorModes, srgb);
  manager->SetIntent(kClrCmyk, kClrImage, 1);
  ImageIndexedFromOneBpc* indexed = ImageIndexedFromOneBpc::New(StreamSource(Info(2, 1, 4, 1), {0xA0}), kClrRgb);
  auto* space = static_cast<ClrIndex*>(indexed->Info.ColorSpace);
  for (int index : {0, 10, 15}) {
    SCOPED_TRACE(index);
    std::vector<double> inks;
    // The highest of the four index bits is the first ink, so index 10 (1010) gives 100, 0, 100,
    // 0.
    for (int k = 0; k < 4; ++k) inks.push_back(index >> (3 - k) & 1 ? 100 : 0);
    const std::vector<double> expected = testsupport::Transicc("-i " + kIcc + "ghostscript/ps_cmyk.icc -o " + kIcc + "sRGB.icc -t 1", inks);
    ASSERT_EQ(expected.size(), 3u);
    uint8_t entry[3];
    space->GetEntry(index, entry);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(entry[k], std::clamp(expected[k], 0.0, 255.0), 1.0) << "channel " << k;
  }
  indexed->Release();
  // The manager is shared, so it is dropped here to keep its profiles and intent out of later
  // tests.
  ColorMgr_ReleaseCurrent();
}

TEST_F(ImagePipelineTest, ResamplingAndCropping) {
  const ImageInfo half = Info(2, 1, 1, 8);
  // Each output pixel is the mean of the two source pixels it covers: 10 and 20 give 15, 30 and 40
  // give 35.
  EXPECT_EQ(Convert(Info(4, 1, 1, 8), {10, 20, 30, 40}, [&](ImageSource* s) { return SizeImageSource::New(s, &half); }),
            (std::vector<uint8_t>{15, 35}));
  const ImageInfo doubled = Info(2, 2, 1, 8);
  EXPECT_EQ(Convert(Info(1, 1, 1, 8), {200}, [&](ImageSource* s) { return SizeImageSource::New(s, &doubled); }),
            (std::vector<uint8_t>{200, 200, 200, 200}));
  const ImageInfo four = Info(4, 1, 1, 1);
  EXPECT_EQ(Convert(Info(8, 1, 1, 1), {0xAA}, [&](ImageSource* s) { return SizeImageSource::New(s, &four); }),
            (std::vector<uint8_t>{0xF0}));  // bits 0, 2, 4, 6 of 10101010
  // An upstream that stops after two of its four rows: its last row fills the rest.
  const ImageInfo same = Info(1, 4, 1, 8);
  EXPECT_EQ(Convert(same, {1, 2}, [&](ImageSource* s) { return SizeImageSource::New(s, &same); }),
            (std::vector<uint8_t>{1, 2, 2, 2}));

  FFsImageSource* mono = StreamSource(Info(16, 2, 1, 1), {0x12, 0x34, 0x56, 0x78});
  // A 1-bit crop has to start on a byte boundary, so 3 is refused and 8 is accepted. A refusal
  // leaves the source with the caller, which is why it can be tried again; the crop that succeeds
  // takes it over.
  EXPECT_EQ(CropImageSource::New(mono, 3, 0, 8, 1), nullptr);
  EXPECT_EQ(CropImageSource::New(mono, 8, 0, 16, 1), nullptr);  // past the right edge
  CropImageSource* crop = CropImageSource::New(mono, 8, 0, 8, 2);
  ASSERT_NE(crop, nullptr);
  EXPECT_EQ(ReadAll(crop, 2), (std::vector<uint8_t>{0x34, 0x78}));
  crop->Release();

  // Rows 10 to 19 of a 100-row source: the rows above are read and dropped, and a request for
  // 50 rows delivers the 10 of the rectangle.
  std::vector<uint8_t> rows(200);
  // Both pixels of a row hold the row number, so each output value names the source row it came
  // from.
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<uint8_t>(i / 2);
  CropImageSource* band = CropImageSource::New(StreamSource(Info(2, 100, 1, 8), rows), 1, 10, 1, 10);
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(ReadAll(band, 50), (std::vector<uint8_t>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
  band->Release();
}

}  // namespace
