// The text record in its four stored layouts: each reads in both stream formats into a text
// element of the newest type, equal to the others and of the newest layout's size, and writes
// the newest layout with byte-quantised advances. Loader text takes the page's transform.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "ElementTestSupport.h"
#include "displaylist/elements/CreateDLElement.h"
#include "displaylist/elements/ZODDrawTruetypeText.h"
#include "displaylist/elements/ZODDumpList.h"

namespace OXU::testing {
namespace {

using Payload = std::function<void(StreamBytes&, bool format1)>;

struct TextCase {
  uint16_t type;
  uint16_t writtenType;
  int recordSize;  // of the layout the element writes
  Payload payload;
  Payload written;  // the payload it writes back
};

// "AB" at (1, 2); the record sizes count 6 header, 5 string, 8 point, 1 opaque flag, 3 colour when
// opaque, 4 largest advance, 2 advance bytes and 2 flags; the oldest layout 4 baseline length, 1
// flag and 4 for each advance instead of the largest advance, the bytes and the flags.
const TextCase kCases[] = {
    // Advances whose places the newest layout's steps hold are written in it.
    {0x1007, 0x1027, 31,
     [](StreamBytes& b, bool) {
       b.String("AB");
       b.F32(1).F32(2).F32(4.0f).U8(1).U8(9).U8(8).U8(7).U8(1).F32(2.0f).F32(2.0f);
     },
     [](StreamBytes& b, bool) {
       b.String("AB");
       b.F32(1).F32(2).U8(1).U8(9).U8(8).U8(7).F32(2.0f).U8(255).U8(255).U8(0).U8(0);
     }},
    // Those it would move (1 would become 128 / 255 of 2) keep their layout.
    {0x1007, 0x1007, 36,
     [](StreamBytes& b, bool) {
       b.String("AB");
       b.F32(1).F32(2).F32(3.0f).U8(1).U8(9).U8(8).U8(7).U8(1).F32(1.0f).F32(2.0f);
     },
     [](StreamBytes& b, bool) {
       b.String("AB");
       b.F32(1).F32(2).F32(3.0f).U8(1).U8(9).U8(8).U8(7).U8(1).F32(1.0f).F32(2.0f);
     }},
    {0x101F, 0x1027, 28,
     [](StreamBytes& b, bool) {
       b.String("AB");
       b.F32(1).F32(2).U8(0).U8(1).F32(2.0f).U8(255).U8(0);
     },
     [](StreamBytes& b, bool) {
       b.String("AB");
       b.F32(1).F32(2).U8(0).F32(2.0f).U8(255).U8(0).U8(0).U8(0);
     }},
    {0x1026, 0x1027, 28,
     [](StreamBytes& b, bool) {
       b.String("AB");
       b.F32(1).F32(2).U8(0).F32(2.0f).U8(255).U8(0).U8(1);
     },
     [](StreamBytes& b, bool) {
       b.String("AB");
       b.F32(1).F32(2).U8(0).F32(2.0f).U8(255).U8(0).U8(1).U8(0);
     }},
    {0x1027, 0x1027, 31,
     [](StreamBytes& b, bool) {
       b.String("AB");
       b.F32(1).F32(2).U8(1).U8(1).U8(2).U8(3).F32(4.0f).U8(255).U8(255).U8(0).U8(1);
     },
     [](StreamBytes& b, bool) {
       b.String("AB");
       b.F32(1).F32(2).U8(1).U8(1).U8(2).U8(3).F32(4.0f).U8(255).U8(255).U8(0).U8(1);
     }},
};

std::vector<uint8_t> Stream(bool format1, uint16_t type, const Payload& payload) {
  StreamBytes body(format1);
  payload(body, format1);
  return SingleRecordStream(format1, type, body);
}

TEST(TruetypeTextRecords, EveryLayoutReadsInBothFormatsAndWritesTheNewestThatKeepsItsPlaces) {
  for (const TextCase& c : kCases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.type);
    ZODDisplayList fromFormat1;
    ZODDisplayList fromFormat2;
    ReadStream(Stream(true, c.type, c.payload), fromFormat1);
    ReadStream(Stream(false, c.type, c.payload), fromFormat2);
    ZODElement* a = fromFormat1.GetFirst();
    ZODElement* b = fromFormat2.GetFirst();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetTypeCode(), 0x1027u);
    EXPECT_EQ(b->GetTypeCode(), 0x1027u);
    EXPECT_TRUE(a->IsEqual(b));
    EXPECT_TRUE(b->IsEqual(a));
    CDLIOSizes sizes;
    EXPECT_EQ(a->ComputeRecordSize(sizes), c.recordSize);
    EXPECT_EQ(b->ComputeRecordSize(sizes), c.recordSize);
    EXPECT_EQ(WriteStream({a}, 0), Stream(false, c.writtenType, c.written));
    EXPECT_EQ(WriteStream({b}, 0), Stream(false, c.writtenType, c.written));
    fromFormat1.DeleteAll();
    fromFormat2.DeleteAll();
  }
}

TEST(TruetypeTextRecords, OlderLayoutsKeepTheirFlagsAndLengths) {
  ZODDisplayList list;
  ReadStream(Stream(false, 0x1007, kCases[1].payload), list);
  ReadStream(Stream(false, 0x1027, kCases[4].payload), list);
  ASSERT_EQ(list.GetCount(), 2);
  const auto* v0 = static_cast<const ZODDrawTruetypeText*>(list.GetFirst());
  EXPECT_EQ(v0->GetVariant(), ZODDrawTruetypeText::kVariant1007);
  EXPECT_FLOAT_EQ(v0->GetBaselineLength(), 3.0f);
  EXPECT_EQ(v0->GetAdvances(), (std::vector<float>{1.0f, 2.0f}));
  EXPECT_TRUE(v0->IsOpaque());
  const auto* v3 = static_cast<const ZODDrawTruetypeText*>(list.GetLast());
  EXPECT_FLOAT_EQ(v3->GetBaselineLength(), 8.0f);  // the sum of the decoded advances
  EXPECT_TRUE(v3->AreAdvancesKnown());
  EXPECT_TRUE(v3->IsVerticalLine());
  EXPECT_FALSE(v3->IsShadow());
  list.DeleteAll();
}

// Loader text under the identity: the written largest advance and advance bytes. The baseline
// length is the advances' sum, turned backwards when asked.
void ExpectQuantised(const std::vector<float>& advances, float largest, const std::vector<uint8_t>& bytes,
                     bool backwards = false) {
  std::u16string text(advances.size(), u'x');
  float length = 0.0f;
  for (float a : advances) length += a;
  if (backwards) length = -length;
  const DLInsertTruetypeText insert{static_cast<int32_t>(text.size()), text.c_str(), 0, 0, length, 0, {0, 0, 0}, 1,
                                    advances.data()};
  ZODDrawTruetypeText element;
  element.Initialize(&insert, DLMatrix(), nullptr);
  const std::vector<uint8_t> stream = WriteStream({&element}, 0);
  // header 7, type 2, string 3 + n, point 8, opaque flag 1
  const size_t at = 7 + 2 + 3 + text.size() + 8 + 1;
  ASSERT_EQ(stream.size(), at + 4 + text.size() + 2);
  float written = 0.0f;
  std::memcpy(&written, &stream[at], 4);
  EXPECT_FLOAT_EQ(written, largest);
  EXPECT_EQ(std::vector<uint8_t>(stream.begin() + at + 4, stream.begin() + at + 4 + text.size()), bytes);
}

TEST(TruetypeTextRecords, AdvancesAreQuantisedWithoutAccumulatingErrors) {
  ExpectQuantised({1.0f, 2.0f, 3.0f}, 3.0f, {85, 170, 255});
  ExpectQuantised(std::vector<float>(10, 0.1f), 0.1f, std::vector<uint8_t>(10, 255));
  ExpectQuantised({1.0f, 0.3f, 0.3f, 0.3f, 0.3f}, 1.0f, {255, 77, 76, 77, 76});
  // A run written backwards keeps its direction in the sign of the largest advance.
  ExpectQuantised({1.0f, 2.0f}, -2.0f, {128, 255}, true);
}

TEST(TruetypeTextRecords, TextWithoutCharactersWritesNothing) {
  ZODDrawTruetypeText empty;
  CDLIOSizes sizes;
  EXPECT_EQ(empty.ComputeRecordSize(sizes), 0);
  EXPECT_EQ(WriteStream({&empty}, 0).size(), 7u);
  TestPage page;
  EXPECT_FALSE(empty.AddToPage(&page));
  EXPECT_EQ(page.displayList.GetCount(), 0);
}

TEST(TruetypeTextRecords, UnmeasuredTextKeepsItsLengthWhenWritten) {
  const char16_t text[] = u"abcd";
  const DLInsertTruetypeText insert{4, text, 0, 0, 8.0f, 0, {0, 0, 0}, 0, nullptr};
  ZODDrawTruetypeText element;
  element.Initialize(&insert, DLMatrix(), nullptr);
  std::unique_ptr<ZODElement> back = ReadRecord(WriteStream({&element}, 0));
  ASSERT_NE(back, nullptr);
  EXPECT_FLOAT_EQ(static_cast<ZODDrawTruetypeText&>(*back).GetBaselineLength(), 8.0f);
}

TEST(TruetypeTextLoader, TakesThePageTransform) {
  DLMatrix matrix;
  matrix.SetAffine(2, 0, 0, 2, 10, 20);
  const char16_t text[] = u"ab";
  const float advances[] = {1.0f, 3.0f};

  // No baseline length: the advances scale with the transform's scale factor.
  DLInsertTruetypeText insert{2, text, 1, 1, 0.0f, 1, {4, 5, 6}, 1, advances};
  ZODDrawTruetypeText unmeasured;
  unmeasured.Initialize(&insert, matrix, nullptr);
  EXPECT_FLOAT_EQ(unmeasured.GetLocation().x, 12.0f);
  EXPECT_FLOAT_EQ(unmeasured.GetLocation().y, 22.0f);
  EXPECT_FLOAT_EQ(unmeasured.GetBaselineLength(), 0.0f);
  EXPECT_NEAR(unmeasured.GetAdvances()[0], 2.0f, 1e-5);
  EXPECT_NEAR(unmeasured.GetAdvances()[1], 6.0f, 1e-5);
  ZODColorSet colors;
  unmeasured.CollectColors(colors);
  EXPECT_EQ(colors.count(DLColor(4, 5, 6)), 1u);

  // A negative baseline runs backwards: the advances turn negative.
  insert.length = -4.0f;
  ZODDrawTruetypeText backwards;
  backwards.Initialize(&insert, matrix, nullptr);
  EXPECT_FLOAT_EQ(backwards.GetBaselineLength(), 8.0f);
  EXPECT_FLOAT_EQ(backwards.GetAdvances()[0], -2.0f);
}

TEST(TruetypeTextRecords, FactoryCodesCompareByCharactersOnly) {
  const char16_t one[] = u"Hello";
  const char16_t two[] = u"hELLO";
  const DLInsertTruetypeText a{5, one, 0, 0, 5.0f, 0, {0, 0, 0}, 0, nullptr};
  const DLInsertTruetypeText b{5, two, 40, 70, 9.0f, 1, {1, 1, 1}, 0, nullptr};
  for (uint32_t code : {0x1007u, 0x101Fu, 0x1026u, 0x1027u}) {
    std::unique_ptr<ZODElement> x(CreateDLElement(code));
    std::unique_ptr<ZODElement> y(CreateDLElement(0x1027));
    x->Initialize(&a, DLMatrix(), nullptr);
    y->Initialize(&b, DLMatrix(), nullptr);
    EXPECT_TRUE(x->IsEqual(y.get()));
    EXPECT_FALSE(x->IsEqual(nullptr));
  }
}

TEST(TruetypeTextRecords, DumpsItsFields) {
  ZODDisplayList list;
  ReadStream(Stream(false, 0x1007, kCases[1].payload), list);
  ZODDumpList dump;
  list.GetFirst()->Dump(dump);
  const DLString text = dump.ToText();
  for (const char16_t* line : {u"Draw TrueType Text", u"Text = AB", u"Location = 1, 2", u"Baseline Length = 3",
                               u"Background Color = 9, 8, 7", u"Advance = 2"})
    EXPECT_GE(text.Find(line), 0) << DLString(line).ToMultiByte();
  list.DeleteAll();
}

}  // namespace
}  // namespace OXU::testing
