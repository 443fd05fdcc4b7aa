// Every record of the table-definition, pen-property and line-primitive families, made by hand
// in both stream formats: each reads back to an equal element of the specified record size,
// and writing it again gives the format-2 bytes it was read from.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

#include "ElementTestSupport.h"
#include "displaylist/elements/CDLIOIn.h"
#include "displaylist/elements/CreateDLElement.h"

namespace OXU::testing {
namespace {

using Payload = std::function<void(StreamBytes&, bool format1)>;

// One row holds the payload alone; SingleRecordStream puts the type code and the framing of the
// wanted format around it.
struct RecordCase {
  uint16_t type;
  // Six bytes plus the payload as format 2 holds it: the empty 0x2024 record gives 6, and 0x1001
  // with four floats gives 6 + 16 = 22.
  int recordSize;
  Payload payload;
};

void Rgb(StreamBytes& b, uint8_t r, uint8_t g, uint8_t bl) { b.U8(r).U8(g).U8(bl); }
void Pt(StreamBytes& b, float x, float y) { b.F32(x).F32(y); }

// The arc lies on the file little-endian in both formats.
void LittleEndianFloats(StreamBytes& b, std::initializer_list<float> values) {
  // The float's bits are copied to an integer and sent lowest byte first, so neither the host's
  // byte order nor the format flag of the stream changes the result: 1.5f has the bits 0x3FC00000
  // and goes out as 00 00 C0 3F.
  for (float v : values) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    for (int i = 0; i < 4; ++i) b.U8(static_cast<uint8_t>(bits >> (8 * i)));
  }
}

// Only the first two rows use the format flag, because format 1 lacks one of their numbers. The
// expected size counts that number for both elements: 0x4001 gives 6 + 5 for the string + 4 + 1 +
// 4 = 20.
const RecordCase kCases[] = {
    {0x4001, 20, [](StreamBytes& b, bool f1) { b.String("L1"); b.U32(7).U8(1); if (!f1) b.U32(3); }},
    {0x4007, 31, [](StreamBytes& b, bool f1) {
       b.String("L2"); b.U32(8).U8(0); if (!f1) b.U32(4);
       // 0xFFFFFFFD is -3 as a signed 32-bit number, so a set high bit has to survive the trip
       // too.
       b.U32(0xFFFFFFFD); Rgb(b, 1, 2, 3); b.F32(0.5f); }},
    {0x4004, 22, [](StreamBytes& b, bool) { b.U32(5).U32(2).F32(1.5f).F32(0.5f); }},
    {0x4005, 14, [](StreamBytes& b, bool) { b.U32(1).U8(0); Rgb(b, 9, 8, 7); }},
    {0x4005, 25, [](StreamBytes& b, bool) {
       // The payload is 4 + 1 + 4 + 4 + 6 = 19 bytes, hence the size 25.
       b.U32(2).U8(1).U32(2).U32(1);
       for (uint8_t v : {1, 2, 3, 4, 5, 6}) b.U8(v); }},
    {0x4005, 19, [](StreamBytes& b, bool) { b.U32(3).U8(2); Rgb(b, 1, 1, 1); b.U8(5).U8(1); Rgb(b, 2, 2, 2); }},
    {0x4005, 11, [](StreamBytes& b, bool) { b.U32(4).U8(3); }},
    {0x2001, 10, [](StreamBytes& b, bool) { b.U32(3); }},
    {0x2002, 9, [](StreamBytes& b, bool) { Rgb(b, 200, 10, 20); }},
    {0x2003, 10, [](StreamBytes& b, bool) { b.F32(0.25f); }},
    {0x2004, 10, [](StreamBytes& b, bool) { b.U32(0xFFFFFFFE); }},
    {0x2005, 10, [](StreamBytes& b, bool) { b.F32(2.0f); }},
    {0x2006, 7, [](StreamBytes& b, bool) { b.U8(1); }},
    {0x2007, 7, [](StreamBytes& b, bool) { b.U8(2); }},
    {0x2009, 7, [](StreamBytes& b, bool) { b.U8(2); }},
    {0x200A, 10, [](StreamBytes& b, bool) { b.F32(4.0f); }},
    {0x200B, 10, [](StreamBytes& b, bool) { b.U32(9); }},
    {0x2018, 10, [](StreamBytes& b, bool) { b.U32(9); }},
    {0x2019, 10, [](StreamBytes& b, bool) { b.F32(0.01f); }},
    {0x201C, 7, [](StreamBytes& b, bool) { b.U8(7); }},
    {0x201D, 7, [](StreamBytes& b, bool) { b.U8(1); }},
    {0x201F, 7, [](StreamBytes& b, bool) { b.U8(0); }},
    {0x2022, 7, [](StreamBytes& b, bool) { b.U8(1); }},
    {0x2023, 7, [](StreamBytes& b, bool) { b.U8(1); }},
    {0x2024, 6, [](StreamBytes&, bool) {}},
    {0x2027, 7, [](StreamBytes& b, bool) { b.U8(1); }},
    {0x2028, 7, [](StreamBytes& b, bool) { b.U8(2); }},
    {0x2029, 7, [](StreamBytes& b, bool) { b.U8(3); }},
    {0x202A, 7, [](StreamBytes& b, bool) { b.U8(1); }},
    {0x202D, 10, [](StreamBytes& b, bool) { b.F32(0.5f); }},
    {0x202E, 7, [](StreamBytes& b, bool) { b.U8(20); }},
    {0x202F, 7, [](StreamBytes& b, bool) { b.U8(18); }},
    {0x200C, 43, [](StreamBytes& b, bool) { b.U8(2).U32(4); Pt(b, 0, 0); Pt(b, 4, 0); Pt(b, 4, 4); Pt(b, 0, 4); }},
    {0x1001, 22, [](StreamBytes& b, bool) { Pt(b, 1, 2); Pt(b, 3, 4); }},
    {0x1002, 26, [](StreamBytes& b, bool) { b.U32(2); Pt(b, 0, 0); Pt(b, 5, 5); }},
    {0x1003, 35, [](StreamBytes& b, bool) { b.U8(1).U32(3); Pt(b, 0, 0); Pt(b, 4, 0); Pt(b, 4, 3); }},
    {0x1008, 35, [](StreamBytes& b, bool) { b.U8(1).U32(3); Pt(b, 0, 0); Pt(b, 4, 0); Pt(b, 4, 3); }},
    {0x100D, 34, [](StreamBytes& b, bool) { b.U32(3); Pt(b, 0, 0); Pt(b, 1, 0); Pt(b, 0, 1); }},
    {0x1016, 22, [](StreamBytes& b, bool) { Pt(b, 5, 6); Rgb(b, 1, 2, 3); b.F32(2.0f).U8(0); }},
    {0x1018, 29, [](StreamBytes& b, bool) { Pt(b, 0, 0); Pt(b, 10, 0); Rgb(b, 4, 5, 6); b.F32(1.5f); }},
    {0x1004, 40, [](StreamBytes& b, bool) {
       b.U8(1).U8(0);
       LittleEndianFloats(b, {2, 0, 0, 1, 10, 20, 0.0f, 1.5f}); }},
};

// The same flag has to reach the payload buffer, the row's lambda and the record framing; mixing
// them would put the bytes of one format into a stream of the other.
std::vector<uint8_t> Stream(bool format1, const RecordCase& c) {
  StreamBytes payload(format1);
  c.payload(payload, format1);
  return SingleRecordStream(format1, c.type, payload);
}

TEST(LineRecordFamilies, ReadBothFormatsEqualSizedAndWriteBack) {
  for (const RecordCase& c : kCases) {
    // The size is traced next to the type because 0x4005 has four rows; std::dec is needed so that
    // the size does not print in hex.
    SCOPED_TRACE(::testing::Message() << std::hex << c.type << std::dec << " size " << c.recordSize);
    ZODDisplayList fromFormat1;
    ZODDisplayList fromFormat2;
    ReadStream(Stream(true, c), fromFormat1);
    // Kept in a variable because these bytes are both the input and the expected output of the
    // write below.
    const std::vector<uint8_t> format2 = Stream(false, c);
    ReadStream(format2, fromFormat2);
    ZODElement* a = fromFormat1.GetFirst();
    ZODElement* b = fromFormat2.GetFirst();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetTypeCode(), c.type);
    // Asked in both directions, so a comparison that ignores a difference from one side only is
    // still caught.
    EXPECT_TRUE(a->IsEqual(b));
    EXPECT_TRUE(b->IsEqual(a));
    CDLIOSizes sizes;
    EXPECT_EQ(a->ComputeRecordSize(sizes), c.recordSize);
    EXPECT_EQ(b->ComputeRecordSize(sizes), c.recordSize);
    EXPECT_EQ(WriteStream({b}, 0), format2);
    // a and b point into these lists, so the lists are emptied only after the last check on them.
    fromFormat1.DeleteAll();
    fromFormat2.DeleteAll();
  }
}

}  // namespace
}  // namespace OXU::testing
