// The raster records in both stream formats: each factory code reads back to an equal element
// of its record size, and writes the format-2 bytes it was read from; compressed records carry
// the bytes of the image files their formats name.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "ElementTestSupport.h"
#include "displaylist/elements/ZODDrawEmbeddedMonoRaster.h"
#include "displaylist/elements/ZODDrawEmbeddedRaster.h"
#include "displaylist/elements/ZODRasterReference.h"
#include "raster/ColorRasterImage.h"
#include "raster/MonochromeRasterImage.h"

namespace OXU::testing {
namespace {

// The bytes an image's own writer puts in a file of the given name.
std::vector<uint8_t> FileBytes(CRasterImage& image, const char* name) {
  TempPath temp(name);
  // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and this function
  // has to return the bytes.
  EXPECT_TRUE(image.SaveToFile(temp.Wide()));
  return ReadAll(temp.Path());
}

std::vector<uint8_t> IcrBytes() {
  CColorRasterImage image;
  image.Create(4, 2);
  for (int i = 0; i < 8; ++i) image.GetBits()[i * 3] = static_cast<uint8_t>(30 * i);
  return FileBytes(image, "fixture.icr");
}

std::vector<uint8_t> IrlBytes() {
  CMonochromeRasterImage image;
  image.Create(16, 3);
  image.Fill(0xFFFFFF);
  image.SetPixel(3, 1, true);
  image.SetPixel(15, 2, true);
  return FileBytes(image, "fixture.irl");
}

// These 31 bytes open the four records that carry pixels: six matrix floats that scale by 4 and 2
// and move to (10, 20), then three bytes and a float.
void Placement(StreamBytes& b) {
  for (float v : {4.0f, 0.0f, 0.0f, 2.0f, 10.0f, 20.0f}) b.F32(v);
  b.U8(1).U8(2).U8(3).F32(1.0f);
}

// Flag 1 comes first in both formats. Format 2 puts a 16-bit length before the characters, format
// 1 a zero byte after them, so "icr" takes 6 bytes in format 2 and 5 in format 1.
void Str(StreamBytes& b, bool format1, const char* text) {
  const size_t length = std::strlen(text);
  b.U8(1);
  if (!format1) b.U16(static_cast<uint16_t>(length));
  for (size_t i = 0; i < length; ++i) b.U8(static_cast<uint8_t>(text[i]));
  if (format1) b.U8(0);
}

struct RecordCase {
  uint16_t type;
  // The 6 bytes of format-1 type and length plus the payload, with strings counted at their
  // format-2 size. For 0x1013 that is 6 + 31 + 5 * 4 + 24 = 81.
  int recordSize;
  std::function<void(StreamBytes&, bool format1)> payload;
};

// The order matters: ReadPixelsLandInTheImageRows takes the colour raster from index 2 and the
// one-bit raster from index 3. The lambdas capture the file bytes by value, so the payloads stay
// usable after the return.
std::vector<RecordCase> Cases() {
  const std::vector<uint8_t> icr = IcrBytes();
  const std::vector<uint8_t> irl = IrlBytes();
  return {
      {0x0004, 6, [](StreamBytes&, bool) {}},
      {0x100B, 49, [](StreamBytes& b, bool f1) {
         Str(b, f1, "a.png");
         for (float v : {0.5f, 0.0f, 0.0f, 0.5f, 10.0f, 20.0f}) b.F32(v);
         b.U8(9).U8(8).U8(7).F32(0.75f).U32(0x8800C6); }},
      {0x1013, 81, [](StreamBytes& b, bool) {
         Placement(b);
         b.U32(4).U32(2).U32(12).U32(3).U32(0xCC0020);
         for (int i = 0; i < 24; ++i) b.U8(static_cast<uint8_t>(i * 7)); }},
      {0x1015, 61, [](StreamBytes& b, bool) {
         Placement(b);
         b.U32(16).U32(3).U32(4);
         // Each 4-byte row holds its 16 pixels in the first two bytes, lowest bit first: in row 0,
         // 0x01 is pixel 0 and 0x80 is pixel 15; in row 1, 0xFF 0x0F sets pixels 0 to 11.
         for (uint8_t v : {0x01, 0x80, 0, 0, 0xFF, 0x0F, 0, 0, 0x10, 0x00, 0, 0}) b.U8(v); }},
      {0x1017, 57 + 6 + 4 + static_cast<int>(icr.size()), [icr](StreamBytes& b, bool f1) {
         Placement(b);
         b.U32(4).U32(2).U32(12).U32(3).U32(0xCC0020);
         Str(b, f1, "icr");
         b.U32(static_cast<uint32_t>(icr.size())).Raw(icr); }},
      {0x1019, 53 + static_cast<int>(irl.size()), [irl](StreamBytes& b, bool) {
         Placement(b);
         b.U32(16).U32(3).U32(4).U32(static_cast<uint32_t>(irl.size())).Raw(irl); }},
  };
}

std::vector<uint8_t> Stream(bool format1, const RecordCase& c) {
  StreamBytes s(format1);
  StreamBytes payload(format1);
  // The payload is built apart because a format-1 record states its length. In format 2 the
  // payload follows the type code directly.
  c.payload(payload, format1);
  if (format1) {
    s.U8(1).U8(3).U8(0);
    s.Format1Record(c.type, payload);
  } else {
    // The last field is the checkpoint interval; zero means that no checkpoints interrupt the
    // records.
    s.U8(2).U8(17).U8(0).U32(0);
    s.U16(c.type).Raw(payload.Bytes());
  }
  return s.Bytes();
}

TEST(RasterRecords, EveryCodeReadsBothFormatsEqualSizedAndWritesBack) {
  for (const RecordCase& c : Cases()) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.type);
    std::unique_ptr<ZODElement> a = ReadRecord(Stream(true, c));
    const std::vector<uint8_t> format2 = Stream(false, c);
    std::unique_ptr<ZODElement> b = ReadRecord(format2);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->GetTypeCode(), c.type);
    EXPECT_TRUE(a->IsEqual(b.get()));
    // Equality is asked in both directions, since each element compares the other by its own rules
    // and one side alone could miss a difference.
    EXPECT_TRUE(b->IsEqual(a.get()));
    CDLIOSizes sizes;
    EXPECT_EQ(a->ComputeRecordSize(sizes), c.recordSize);
    EXPECT_EQ(b->ComputeRecordSize(sizes), c.recordSize);
    if (c.type == 0x0004) {
      // Announcing a raster file is for loaders only: it is never stored.
      EXPECT_TRUE(b->IsEmpty());
      // Seven bytes are the stream header alone: three version bytes and the four-byte interval.
      EXPECT_EQ(WriteStream({b.get()}, 0).size(), 7u);
      continue;
    }
    // A reference is written once the page's raster manager knows its file.
    TestPage page;
    b->ResolveReferences(&page);
    EXPECT_EQ(WriteStream({b.get()}, 0), format2);
  }
}

TEST(RasterRecords, ReadPixelsLandInTheImageRows) {
  const std::vector<RecordCase> cases = Cases();
  std::unique_ptr<ZODElement> colour = ReadRecord(Stream(false, cases[2]));
  const auto& raster = static_cast<ZODDrawEmbeddedRaster&>(*colour);
  OXUSmartPtr<CRasterImage> image = raster.GetRaster();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->GetWidth(), 4);
  // Byte 5 of row 1 is payload byte 12 + 5 = 17, which the case filled with 17 * 7 = 119.
  EXPECT_EQ(image->GetBits()[image->GetStride() + 5], 17 * 7);
  // The extents are the image corners through the matrix.
  DLRect extents;
  colour->GetExtents(extents, nullptr);
  // The 4 by 2 pixels, scaled by 4 and 2, cover 16 by 4 units from (10, 20).
  EXPECT_TRUE(extents.IsEqual(DLRect::FromBounds(10, 20, 26, 24)));

  std::unique_ptr<ZODElement> mono = ReadRecord(Stream(false, cases[3]));
  auto& image1 = static_cast<CMonochromeRasterImage&>(*static_cast<ZODDrawEmbeddedMonoRaster&>(*mono).GetRaster());
  EXPECT_TRUE(image1.GetPixel(0, 0));
  EXPECT_TRUE(image1.GetPixel(15, 0));
  EXPECT_FALSE(image1.GetPixel(1, 0));
  EXPECT_TRUE(image1.GetPixel(11, 1));
}

TEST(RasterRecords, CompressedFormatsOutsideTheWritersCarryNoBytes) {
  CColorRasterImage pixels;
  pixels.Create(4, 2);
  pixels.Fill(0x00FF00);
  const std::vector<uint8_t> raw(pixels.GetBits(), pixels.GetBits() + pixels.GetImageSize());
  // The branches below tell the formats apart by their first character, so a new entry needs a
  // distinct one or a branch of its own. ".jpg" also shows that a leading dot is accepted.
  for (const char16_t* format : {u"png", u".jpg", u"icr"}) {
    DLInsertEmbeddedRaster record{};
    record.matrixGiven = 1;
    record.matrix[0] = record.matrix[3] = 1;
    record.opacity = 1;
    record.rop = kRopSourceCopy;
    record.width = 4;
    record.height = 2;
    record.stride = pixels.GetStride();
    record.bytesPerPixel = 3;
    record.pixels = raw.data();
    record.format = format;
    ZODDrawEmbeddedRasterCompressed raster;
    raster.Initialize(&record, DLMatrix(), nullptr);
    raster.EncodeImage();
    const std::vector<uint8_t>& bytes = raster.GetEncoded().GetBytes();
    if (format[0] == u'p') {
      EXPECT_TRUE(bytes.empty());
    } else if (format[0] == u'.') {
      ASSERT_GE(bytes.size(), 3u);
      EXPECT_EQ(bytes[0], 0xFF);  // a JPEG stream
      EXPECT_EQ(bytes[1], 0xD8);
    } else {
      EXPECT_FALSE(bytes.empty());
    }
  }
}

}  // namespace
}  // namespace OXU::testing
