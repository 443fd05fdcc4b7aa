/*
 * Checks pen property records, the layer, line style and brush definitions, and the property
 * records that refer to those by handle. Values arrive through FromLoader or as hand-made stream
 * bytes, since the two ways treat some values differently. Definitions go onto the page before the
 * records that refer to them are added. The effect is then read from TraceRenderer's calls and
 * state, from the bytes written back, or from the getters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ElementTestSupport.h"
#include "TraceRenderer.h"
#include "displaylist/elements/CreateDLElement.h"
#include "displaylist/elements/ZODDrawPointArrays.h"
#include "displaylist/elements/ZODPenProperties.h"
#include "displaylist/elements/ZODPropSetRefs.h"
#include "displaylist/elements/ZODStateRenderer.h"
#include "displaylist/elements/ZODTableDefineBrush.h"
#include "displaylist/elements/ZODTableDefineLayer.h"
#include "displaylist/elements/ZODTableDefineLinestyle.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace OXU::testing {
namespace {

// Makes a record from the factory and fills it from a loader value.
template <typename T, typename Value>
std::unique_ptr<T> FromLoader(uint32_t code, const Value& value, const DLMatrix& matrix = DLMatrix(),
                              ZODPageContext* page = nullptr) {
  // The cast is unchecked, so T must fit the code, and Value must be exactly the type that the
  // element reads, such as int32_t for a handle. The caller owns the result; release it before
  // giving it to a page.
  std::unique_ptr<T> element(static_cast<T*>(CreateDLElement(code)));
  element->Initialize(&value, matrix, page);
  return element;
}

DLMatrix Scaling(double factor) {
  DLMatrix m;
  m.SetAffine(factor, 0, 0, factor, 0, 0);
  return m;
}

TEST(PenProperties, DefaultTestsFollowTheRendererStartValues) {
  struct Case {
    uint32_t code;
    bool freshIsDefault;
  } cases[] = {{0x2001, false}, {0x2002, true},  {0x2003, true}, {0x2004, false}, {0x2005, true},
               {0x200A, true},  {0x200B, false}, {0x201C, true}, {0x201F, true},  {0x202D, true},
               {0x202E, true},  {0x2024, false}};
  for (const Case& c : cases) {
    std::unique_ptr<ZODElement> element(CreateDLElement(c.code));
    // Fresh means straight from the factory, with no value loaded yet. The code is printed in hex
    // to identify a failing row.
    EXPECT_EQ(element->IsDefaultValue(), c.freshIsDefault) << std::hex << c.code;
    EXPECT_TRUE(element->IsPropertySet());
  }
  // A fresh layer reference is not the default, but one that explicitly names no layer is.
  const int32_t none = -1;
  EXPECT_TRUE(FromLoader<ZODElement>(0x2001, none)->IsDefaultValue());
  // Three channels of 3 still pass as black while a single 4 does not, so the channels are judged
  // one by one and not by their sum.
  const uint8_t nearBlack[3] = {3, 3, 3};
  const uint8_t red[3] = {4, 0, 0};
  EXPECT_TRUE(FromLoader<ZODElement>(0x2002, nearBlack)->IsDefaultValue());
  EXPECT_FALSE(FromLoader<ZODElement>(0x2002, red)->IsDefaultValue());
}

TEST(PenProperties, LoaderWidthsScaleWithTheMatrixAndTinyOnesBecomeZero) {
  const float tiny = 5e-7f;
  const float one = 1.0f;
  // The width is 5e-7, or 1e-6 once doubled, and must end as exactly 0. The temporary element
  // lives until the end of the statement, long enough for the getter.
  EXPECT_EQ(FromLoader<ZODPropSetPenWidth>(0x2003, tiny, Scaling(2))->GetWidth(), 0.0f);
  EXPECT_FLOAT_EQ(FromLoader<ZODPropSetPenWidth>(0x2003, one, Scaling(2))->GetWidth(), 2.0f);
  EXPECT_FLOAT_EQ(FromLoader<ZODPropSetPenWeight>(0x2019, one, Scaling(2))->GetValue(), 2.0f);
  // The miter limit and alpha are taken as they are.
  const float four = 4.0f;
  EXPECT_EQ(FromLoader<ZODPropSetMiterLimit>(0x200A, four, Scaling(2))->GetValue(), 4.0f);
  // A line-style scale of 0 is only scaled from a loader, and becomes 1 from a page file.
  const float zero = 0.0f;
  EXPECT_EQ(FromLoader<ZODPropSetLinestyleScale>(0x2005, zero, Scaling(2))->GetValue(), 0.0f);
  // A negative scale from a page file is replaced in the same way as 0.
  for (float stored : {0.0f, -2.0f}) {
    StreamBytes s(false);
    s.U8(2).U8(17).U8(0).U32(0).U16(0x2005).F32(stored);
    EXPECT_EQ(static_cast<ZODPropSetLinestyleScale*>(ReadRecord(s.Bytes()).get())->GetValue(), 1.0f);
  }
}

TEST(PenProperties, NoAnchorCapIsKeptAsFlat) {
  const int32_t noAnchor = 16;
  // The start cap is tested through the loader and the end cap through a stream, so both ways in
  // must turn 16 into 0.
  auto start = FromLoader<ZODPropSetEndcapStyleStart>(0x202E, noAnchor);
  EXPECT_EQ(start->GetValue(), 0);
  StreamBytes s(false);
  s.U8(2).U8(17).U8(0).U32(0).U16(0x202F).U8(16);
  EXPECT_EQ(static_cast<ZODPropSetEndcapStyleEnd*>(ReadRecord(s.Bytes()).get())->GetValue(), 0);
}

TEST(PenProperties, OlderEndcapRecordLoadsAndIsNeverWritten) {
  StreamBytes s(false);
  s.U8(2).U8(17).U8(0).U32(0).U16(0x2008).U8(1).U16(0x2002).U8(1).U8(2).U8(3);
  ZODDisplayList list;
  ReadStream(s.Bytes(), list);
  // Two elements show that the older record took exactly its one byte; otherwise the colour record
  // behind it would not have been found.
  ASSERT_EQ(list.GetCount(), 2);
  TraceRenderer renderer;
  list.GetFirst()->Render(renderer, nullptr);
  EXPECT_TRUE(renderer.calls.empty());
  // The older record draws nothing and is left out on writing, so just the header and the colour
  // record are expected back.
  StreamBytes expected(false);
  expected.U8(2).U8(17).U8(0).U32(0).U16(0x2002).U8(1).U8(2).U8(3);
  EXPECT_EQ(WriteStream({list.GetFirst(), list.GetLast()}, 0), expected.Bytes());
  list.DeleteAll();
}

TEST(PenProperties, EnableLineWeightOnlyTurnsOnFromAFile) {
  // Any byte other than 0 has to read as true, hence the 7.
  for (uint8_t byte : {0, 7}) {
    StreamBytes s(false);
    s.U8(2).U8(17).U8(0).U32(0).U16(0x202A).U8(byte);
    std::unique_ptr<ZODElement> flag = ReadRecord(s.Bytes());
    EXPECT_EQ(static_cast<ZODPropEnableLineWeight*>(flag.get())->GetValue(), byte != 0);
    if (byte) {
      // The flag is written back as 1 whatever byte it was read from, so 7 does not survive the
      // round trip.
      StreamBytes back(false);
      back.U8(2).U8(17).U8(0).U32(0).U16(0x202A).U8(1);
      EXPECT_EQ(WriteStream({flag.get()}, 0), back.Bytes());
    }
  }
}

TEST(PenProperties, AlphaIsSkippedOnRenderersThatOnlyFollowTheState) {
  ZODStateRenderer loading;
  const float half = 0.5f;
  FromLoader<ZODElement>(0x202D, half)->Render(loading, nullptr);
  // The state-only renderer keeps its starting alpha of 1, whereas the drawing one below takes the
  // 0.5.
  EXPECT_EQ(loading.GetRenderState().alpha, 1.0f);
  TraceRenderer drawing;
  FromLoader<ZODElement>(0x202D, half)->Render(drawing, nullptr);
  EXPECT_EQ(drawing.GetRenderState().alpha, 0.5f);
}

TEST(TableDefinitions, LayersOfOldStreamsAreNumberedAsTheyAreAdded) {
  TestPage page;
  for (const char* name : {"A", "B", "C"}) {
    StreamBytes payload(true);
    payload.U8(1);
    for (const char* c = name; *c; ++c) payload.U8(static_cast<uint8_t>(*c));
    payload.U8(0).U32(1).U8(1);
    StreamBytes s(true);
    s.U8(1).U8(3).U8(0).Format1Record(0x4001, payload);
    std::unique_ptr<ZODElement> read = ReadRecord(s.Bytes());
    auto* layer = static_cast<ZODTableDefineLayer*>(read.get());
    // These streams carry no index, so the layer has none until AddToPage numbers it by its place
    // among the page's layers.
    EXPECT_EQ(layer->GetLayerIndex(), -1);
    // The page takes over ownership, so the pointer must be released and not freed here.
    read.release()->AddToPage(&page);
  }
  ASSERT_EQ(page.layers.size(), 3u);
  for (int32_t index = 0; index < 3; ++index)
    EXPECT_EQ(static_cast<ZODTableDefineLayer*>(page.layers[index])->GetLayerIndex(), index);
}

TEST(TableDefinitions, LayerOrderAndEqualityLookAtNameAndFlag) {
  ZODTableDefineLayer upper;
  ZODTableDefineLayer lower;
  const DLInsertLayer a{u"Layer", 5, 1};
  const DLInsertLayer b{u"layer", 9, 1};
  upper.Initialize(&a, DLMatrix(), nullptr);
  lower.Initialize(&b, DLMatrix(), nullptr);
  // The names differ only in case and the handles are 5 and 9, so neither case nor handle counts
  // for equality.
  EXPECT_TRUE(upper.IsEqual(&lower));
  // The order does look at case: a capital L sorts before a small one. Two layers can therefore be
  // equal and still have an order, so equality cannot be derived from IsLessThan.
  EXPECT_TRUE(upper.IsLessThan(&lower));
  EXPECT_FALSE(lower.IsLessThan(&upper));
  // The same name switched off orders first.
  ZODTableDefineLayer off;
  const DLInsertLayer c{u"Layer", 6, 0};
  off.Initialize(&c, DLMatrix(), nullptr);
  EXPECT_TRUE(off.IsLessThan(&upper));
  EXPECT_FALSE(off.IsEqual(&upper));
}

TEST(TableDefinitions, DuplicateLayerReportsTheFirstHandle) {
  TestPage page;
  auto* first = new ZODTableDefineLayer();
  DLInsertLayer record{u"A", 5, 1};
  first->Initialize(&record, DLMatrix(), &page);
  first->AddToPage(&page);
  EXPECT_EQ(first->GetLayerIndex(), 0);
  // Not const, because the handle is written back into it below.
  DLInsertLayer again{u"A", 9, 1};
  ZODTableDefineLayer second;
  second.Initialize(&again, DLMatrix(), &page);
  ZODElement* found = page.propTable.FindEqual(&second);
  ASSERT_EQ(found, first);
  // The second layer is never added. Its loader record is given the handle of the one already
  // there, 5 in place of 9, so that later references can use the first definition.
  second.ReportTableHandle(&again, static_cast<ZODElementTableEntry*>(found)->GetTableHandle());
  EXPECT_EQ(again.handle, 5);
}

TEST(TableDefinitions, AdvancedLayerAnswersItsLinestyle) {
  TestPage page;
  auto* style = new ZODTableDefineLinestyle();
  style->Set(7, DLLinestyle({2.0f, 1.0f}));
  style->AddToPage(&page);
  // A negative handle is kept as the index itself and has no pattern. The handle 7 is looked up
  // among the page's line styles and becomes index 0, the place of the style added above.
  for (int32_t handle : {-3, 7}) {
    auto* layer = new ZODTableDefineAdvLayer();
    DLInsertAdvLayer record{u"L", 20 + handle, 1, {1, 2, 3}, handle, 0.5f};
    layer->Initialize(&record, DLMatrix(), &page);
    layer->AddToPage(&page);
    if (handle < 0) {
      EXPECT_EQ(layer->GetLinestyleIndex(), -3);
      EXPECT_EQ(layer->GetLinestylePattern(), nullptr);
    } else {
      EXPECT_EQ(layer->GetLinestyleIndex(), 0);
      // The addresses are compared: the layer points at the style's own pattern and holds no copy,
      // so the style must outlive such use.
      EXPECT_EQ(layer->GetLinestylePattern(), &style->GetPattern());
    }
  }
}

TEST(TableDefinitions, BrushesAsPensAndNullBrushes) {
  const DLInsertBrush hatch{2, {10, 20, 30}, 0, 0, 0, nullptr, 3, 1, {40, 50, 60}, 4};
  ZODTableDefineBrush brush;
  brush.Initialize(&hatch, DLMatrix(), nullptr);
  TraceRenderer renderer;
  brush.ApplyAsPen(renderer);
  const ZODRenderState& state = renderer.GetRenderState();
  EXPECT_EQ(renderer.calls, std::vector<std::string>{"SetPenHatch"});
  EXPECT_EQ(state.penHatchStyle, 3);
  EXPECT_TRUE(state.penHatchOpaque);
  EXPECT_EQ(state.penHatchBackground, DLColor(40, 50, 60));

  const DLInsertBrush none{3, {1, 1, 1}, 0, 0, 0, nullptr, 0, 0, {0, 0, 0}, 5};
  // Colour, hatch, background and handle all differ from the brush above. Both are null brushes,
  // so none of that counts for equality.
  const DLInsertBrush otherNone{3, {9, 9, 9}, 0, 0, 0, nullptr, 2, 1, {9, 9, 9}, 6};
  ZODTableDefineBrush a;
  ZODTableDefineBrush b;
  a.Initialize(&none, DLMatrix(), nullptr);
  b.Initialize(&otherNone, DLMatrix(), nullptr);
  EXPECT_TRUE(a.IsEqual(&b));
  EXPECT_EQ(a.ComputeRecordSize(CDLIOSizes()), 11);
  TraceRenderer pen;
  a.ApplyAsPen(pen);
  // A null brush used as a pen sets a line style, and neither a colour nor a hatch.
  EXPECT_EQ(pen.calls, std::vector<std::string>{"SetLinestyleIndex"});
  EXPECT_EQ(pen.GetRenderState().linestyleIndex, -6);
}

TEST(TableDefinitions, PatternBrushKeepsPackedRowsFromAPaddedLoaderImage) {
  // Two pixels of three bytes fill 6 of the 8 bytes in a row. The 0xEE bytes are padding and must
  // not turn up in the stored pattern.
  const uint8_t pixels[2][8] = {{1, 2, 3, 4, 5, 6, 0xEE, 0xEE}, {7, 8, 9, 10, 11, 12, 0xEE, 0xEE}};
  const DLInsertBrush record{1, {0, 0, 0}, 2, 8, 2, &pixels[0][0], 0, 0, {0, 0, 0}, 1};
  ZODTableDefineBrush brush;
  brush.Initialize(&record, DLMatrix(), nullptr);
  ASSERT_NE(brush.GetPattern(), nullptr);
  // To the 11 bytes that a brush without a pattern takes come 8 for the two dimensions and 2 * 2 *
  // 3 = 12 for the pixels.
  EXPECT_EQ(brush.ComputeRecordSize(CDLIOSizes()), 11 + 8 + 12);
  StreamBytes expected(false);
  expected.U8(2).U8(17).U8(0).U32(0).U16(0x4005).U32(1).U8(1).U32(2).U32(2);
  for (uint8_t v = 1; v <= 12; ++v) expected.U8(v);
  EXPECT_EQ(WriteStream({&brush}, 0), expected.Bytes());
  ZODColorSet colors;
  EXPECT_TRUE(brush.CollectColors(colors));  // no palette: the colours cannot be listed
}

TEST(TableDefinitions, HugePatternOrDashCountsAreRefused) {
  StreamBytes pattern(false);
  // 0x10000 * 0x10000 is 2^32, which wraps to 0 in 32-bit arithmetic. The size must be refused
  // although such a product would look small.
  pattern.U8(2).U8(17).U8(0).U32(0).U16(0x4005).U32(1).U8(1).U32(0x10000).U32(0x10000).U8(1);
  ZODDisplayList list;
  EXPECT_FALSE(ReadStream(pattern.Bytes(), list));
  // Frees whatever was read before the failure, so that the list can be used again.
  list.DeleteAll();
  StreamBytes dashes(true);
  StreamBytes payload(true);
  // At 4 bytes a dash, 0x40000000 dashes also come to 2^32 bytes, while the payload holds a single
  // one.
  payload.U32(1).U32(0x40000000).F32(1.0f);
  dashes.U8(1).U8(3).U8(0).Format1Record(0x4004, payload);
  EXPECT_FALSE(ReadStream(dashes.Bytes(), list));
  list.DeleteAll();
}

TEST(PropertyReferences, ResolveByHandleAndCompareByDefinition) {
  TestPage page;
  const DLInsertBrush red{0, {255, 0, 0}, 0, 0, 0, nullptr, 0, 0, {0, 0, 0}, 1};
  // Two brushes that are alike except for their handles, so that references to them differ in
  // handle but not in definition.
  for (int32_t handle : {1, 2}) {
    auto* brush = new ZODTableDefineBrush();
    DLInsertBrush record = red;
    record.handle = handle;
    brush->Initialize(&record, DLMatrix(), &page);
    brush->AddToPage(&page);
  }
  // Added to the page, the records belong to its display list.
  const int32_t one = 1, two = 2, missing = 40;
  ZODElement* a = FromLoader<ZODPropSetPenFromBrush>(0x2018, one).release();
  ZODElement* b = FromLoader<ZODPropSetPenFromBrush>(0x2018, two).release();
  ZODElement* unresolved = FromLoader<ZODPropSetPenFromBrush>(0x2018, missing).release();
  for (ZODElement* record : {a, b, unresolved}) record->AddToPage(&page);
  // The handles 1 and 2 differ, yet both lead to the same red brush, and it is the definitions
  // that are compared.
  EXPECT_TRUE(a->IsEqual(b));
  EXPECT_FALSE(a->IsEqual(unresolved));
  TraceRenderer renderer;
  // A reference whose handle 40 finds no brush makes no call, so the single SetPenColor below
  // comes from the other record.
  unresolved->Render(renderer, nullptr);
  a->Render(renderer, nullptr);
  EXPECT_EQ(renderer.calls, std::vector<std::string>{"SetPenColor"});
  EXPECT_EQ(renderer.GetRenderState().penColor, DLColor(255, 0, 0));
}

TEST(PropertyReferences, LayerAndLinestyleHandles) {
  TestPage page;
  TraceRenderer renderer;
  const int32_t none = -1, dotted = -3, unknown = 12;
  FromLoader<ZODElement>(0x2001, none)->Render(renderer, nullptr);
  // This record was never added to a page, so the handle 12 leads nowhere and no call is made. The
  // negative handles around it need no definition and take effect at once.
  FromLoader<ZODElement>(0x2001, unknown)->Render(renderer, nullptr);
  FromLoader<ZODElement>(0x2004, dotted)->Render(renderer, nullptr);
  EXPECT_EQ(renderer.calls, (std::vector<std::string>{"SetLayer", "SetLinestyleIndex"}));
  EXPECT_EQ(renderer.GetRenderState().layerId, -1);
}

}  // namespace
}  // namespace OXU::testing
