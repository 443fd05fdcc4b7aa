/*
 * Checks hyperlinks, attribute blocks and raster logos by building them from loader records or raw
 * stream bytes, then drawing, measuring, cutting or writing them. Drawing goes to a renderer that
 * logs its calls as strings, so the tests compare the order of calls and not pixels. The attribute
 * tests share a page with two nested blocks; the page's block entries come into being in the first
 * draw, so tests that look at the entries render before they do so. The logo tests follow pixels
 * from memory or a JPEG file into the stream and back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>

#include "ElementTestSupport.h"
#include "displaylist/elements/CreateDLElement.h"
#include "displaylist/elements/DLAttributeBlock.h"
#include "displaylist/elements/ZODAttributes.h"
#include "displaylist/elements/ZODDrawHyperLink.h"
#include "displaylist/elements/ZODDrawRasterLogo.h"
#include "displaylist/elements/ZODStateRenderer.h"
#include "raster/RasterImageDC.h"
#include "render/ZODRenderer.h"
#include "support/ScratchFolder.h"

namespace OXU::testing {
namespace {

// Writes down the group, colour and alternate-text calls of attribute blocks and links.
class GroupRenderer : public ZODRenderer {
 public:
  // With culling off, no element can drop out of the log because of where it lies.
  GroupRenderer() { SetCullingDisabled(true); }
  int BeginElementGroup(int kind, int subKind, ZODElement*) override {
    // The two numbers are logged as kind/subKind: links show up as 2/2 and the attribute blocks of
    // these tests as 3/2.
    calls.push_back("Begin " + std::to_string(kind) + "/" + std::to_string(subKind));
    return 0;
  }
  void EndElementGroup() override { calls.push_back("End"); }
  void DrawGroupPolygon(const DLPoint*, int count, bool, bool) override {
    calls.push_back("Polygon " + std::to_string(count));
  }
  void SetFixedColor(bool on, const DLColor*) override { calls.push_back(on ? "Override on" : "Override off"); }
  // Passed on to the base class as well, because a test asks GetContextText for the text
  // afterwards.
  void SetContextText(const DLString* text) override {
    calls.push_back("Text");
    ZODRenderer::SetContextText(text);
  }
  // Logged but not passed on, so the last text can still be read from the renderer after the block
  // has ended.
  void ClearContextText() override { calls.push_back("Clear"); }
  std::vector<std::string> calls;
};

// Goes through the same Initialize call as a loader record. The default matrix leaves the points
// where they are, and no page is given, so these links stand alone.
std::unique_ptr<ZODDrawHyperLink> Link(const DLPoint* points, int32_t count, const char16_t* label,
                                       const char16_t* link, int32_t type) {
  auto element = std::make_unique<ZODDrawHyperLink>();
  const DLInsertHyperLink record{count, points, label, link, type};
  element->Initialize(&record, DLMatrix(), nullptr);
  return element;
}

// A square from 1 to 3 on both axes; the expected extents and the cutting areas below are chosen
// around it.
const DLPoint kSquare[4] = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};

// A link that is not empty wins over the label, and with both empty an entry with empty text is
// still made. Types 1 and 2 pass through to the entry, while 7 becomes 0.
TEST(HyperLinks, EntriesTakeTheLinkOrElseTheLabel) {
  struct Case {
    const char16_t* label;
    const char16_t* link;
    int32_t type;
    const char16_t* text;
    int entryType;
  } cases[] = {{u"Label", u"", 1, u"Label", 1},
               {u"", u"", 2, u"", 2},
               {u"Label", u"http://x", 7, u"http://x", 0}};
  for (const Case& c : cases) {
    std::vector<DLHyperLinkEntry> links;
    DLMatrix doubling;
    // Scaling by two turns the square's 1 to 3 into 2 to 6, which shows that the matrix reaches
    // the extents.
    doubling.SetAffine(2, 0, 0, 2, 0, 0);
    Link(kSquare, 4, c.label, c.link, c.type)->CollectHyperLinks(links, &doubling);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].text.Compare(c.text), 0);
    EXPECT_EQ(links[0].linkType, c.entryType);
    EXPECT_TRUE(links[0].extents.IsEqual(DLRect::FromBounds(2, 2, 6, 6)));
  }
}

// The two offsets bracket the tolerance: about 5e-7 still counts as equal and about 2e-6 does not.
// The first comparison also swaps the case of label and link, so it needs both texts to compare
// without regard to case.
TEST(HyperLinks, PointsCompareWithinTheTolerance) {
  DLPoint near[4] = {{1, 1}, {3, 1}, {3, 3}, {1, 3}};
  auto base = Link(kSquare, 4, u"A", u"x", 1);
  near[2].x += 5e-7f;
  EXPECT_TRUE(base->IsEqual(Link(near, 4, u"a", u"X", 1).get()));
  // Set from 3.0f again so that the first offset is not added in. The texts are now identical,
  // which leaves the moved point as the only reason for inequality.
  near[2].x = 3.0f + 2e-6f;
  EXPECT_FALSE(base->IsEqual(Link(near, 4, u"A", u"x", 1).get()));
}

// A count of zero must neither read points beyond the record nor write any, so the stream comes
// back byte for byte. The size is then 11 fixed bytes plus 3 for each of the two empty strings, 17
// in all.
TEST(HyperLinks, ZeroCountReadsNoPointsAndWritesZero) {
  StreamBytes s(false);
  s.U8(2).U8(17).U8(0).U32(0).U16(0x100F).U8(0).U16(0).U8(0).U16(0).U8(1).U32(0);
  std::unique_ptr<ZODElement> link = ReadRecord(s.Bytes());
  EXPECT_EQ(WriteStream({link.get()}, 0), s.Bytes());
  EXPECT_EQ(link->ComputeRecordSize(CDLIOSizes()), 11 + 3 + 3);
}

// The link sends its outline as a group polygon between Begin and End, and no colour or text call
// appears in the log.
TEST(HyperLinks, DrawOnlyIntoThePickImage) {
  GroupRenderer renderer;
  Link(kSquare, 4, u"", u"x", 1)->Render(renderer, nullptr);
  EXPECT_EQ(renderer.calls, (std::vector<std::string>{"Begin 2/2", "Polygon 4", "End"}));
  // Nothing is compared for the state renderer; this part only requires that Render gets through
  // with it.
  ZODStateRenderer loading;
  Link(kSquare, 4, u"", u"x", 1)->Render(loading, nullptr);
}

// The two numbers after the areas are the count of cutting points and the count of sparing points
// that follow them in the same array.
TEST(HyperLinks, CuttingRemovesLinksUnlessOutsideOrSpared) {
  auto link = Link(kSquare, 4, u"", u"x", 1);
  // The first four points cover 0 to 10 and cut; the last four cover 0 to 5 and spare. The link,
  // from 1 to 3, lies inside both.
  const DLPoint areas[8] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {5, 0}, {5, 5}, {0, 5}};
  bool changed = false;
  // The bounds alone decide here: the points would cover the link, but bounds of 20 to 30 do not
  // touch it, so the answer is 0.
  EXPECT_EQ(link->ClipOutRectangles(areas, 4, 0, DLRect::FromBounds(20, 20, 30, 30), nullptr, changed, 0, 0), 0);
  // The link lies wholly in the sparing square, so it stays although the cutting square covers it
  // too.
  EXPECT_EQ(link->ClipOutRectangles(areas, 4, 4, DLRect::FromBounds(0, 0, 10, 10), nullptr, changed, 0, 0), 0);
  // Same areas with no sparing points: the link is hit and the answer is 1.
  EXPECT_EQ(link->ClipOutRectangles(areas, 4, 0, DLRect::FromBounds(0, 0, 10, 10), nullptr, changed, 0, 0), 1);
}

// Start A, start B, end, end on a page: the first end closes B, the second A.
struct NestedBlocks {
  NestedBlocks() {
    const DLInsertStartAttrib a{u"A"};
    const DLInsertStartAttrib b{u"B"};
    startA = static_cast<ZODDrawStartAttrib*>(CreateDLElement(0x1011));
    startB = static_cast<ZODDrawStartAttrib*>(CreateDLElement(0x1011));
    startA->Initialize(&a, DLMatrix(), &page);
    startB->Initialize(&b, DLMatrix(), &page);
    // Both ends are made from the same type code and get no name, so nothing in them says which
    // block they close.
    endB = static_cast<ZODDrawEndAttrib*>(CreateDLElement(0x1012));
    endA = static_cast<ZODDrawEndAttrib*>(CreateDLElement(0x1012));
    // The order of this list is the nesting. Swapping the two ends would pair endA with startB,
    // and the partner checks would fail.
    for (ZODElement* e : {static_cast<ZODElement*>(startA), static_cast<ZODElement*>(startB),
                          static_cast<ZODElement*>(endB), static_cast<ZODElement*>(endA)})
      e->AddToPage(&page);
  }
  TestPage page;
  ZODDrawStartAttrib* startA;
  ZODDrawStartAttrib* startB;
  ZODDrawEndAttrib* endA;
  ZODDrawEndAttrib* endB;
};

// Pairing is checked first, then the call order of a draw, then the extents, which rise from the
// inner block to the outer one and on to the caller's rectangle.
TEST(AttributeBlocks, NestedBlocksPairAndMeasureIntoTheirEntries) {
  NestedBlocks blocks;
  EXPECT_TRUE(blocks.page.hasAttributes);
  EXPECT_EQ(blocks.endB->GetPartner(), blocks.startB);
  EXPECT_EQ(blocks.endA->GetPartner(), blocks.startA);

  // Draw once so that the entries exist, then measure with a drawable inside B.
  GroupRenderer renderer;
  blocks.page.displayList.Render(renderer, nullptr);
  // Each end closes its group before it clears the text, and the inner block is finished before
  // the outer one.
  EXPECT_EQ(renderer.calls, (std::vector<std::string>{"Begin 3/2", "Begin 3/2", "End", "Clear", "End", "Clear"}));
  ASSERT_EQ(blocks.page.blocks.size(), 2u);

  // One rectangle stands for the surroundings. Each start puts another on top, so the stack grows
  // to three and the two ends bring it back to one.
  std::vector<DLRect> stack(1);
  blocks.startA->AccumulateExtents(stack, nullptr, nullptr);
  blocks.startB->AccumulateExtents(stack, nullptr, nullptr);
  // Stands in for a drawable inside B, which would grow the top rectangle.
  stack.back() = DLRect::FromBounds(1, 1, 4, 4);
  blocks.endB->AccumulateExtents(stack, nullptr, nullptr);
  blocks.endA->AccumulateExtents(stack, nullptr, nullptr);
  ASSERT_EQ(stack.size(), 1u);
  // B's end passes the rectangle down to A's, and A's end passes it to the bottom one. As B is all
  // that A contains, both entries get the same extents.
  EXPECT_TRUE(stack[0].IsEqual(DLRect::FromBounds(1, 1, 4, 4)));
  for (const DLAttributeBlock& entry : blocks.page.blocks)
    EXPECT_TRUE(entry.extents.IsEqual(DLRect::FromBounds(1, 1, 4, 4)));
}

// Nothing is drawn beforehand, so the stack also has to balance when the page's entries have not
// been made by a draw.
TEST(AttributeBlocks, UnclosedInnerBlockLeavesNothingOnTheStack) {
  NestedBlocks blocks;
  std::vector<DLRect> stack(1);
  blocks.startA->AccumulateExtents(stack, nullptr, nullptr);
  blocks.startB->AccumulateExtents(stack, nullptr, nullptr);
  stack.back() = DLRect::FromBounds(2, 2, 3, 3);
  // B's end is never reached: A's end still takes both rectangles off.
  blocks.endA->AccumulateExtents(stack, nullptr, nullptr);
  // Popping only one rectangle would leave two here, and the extents of B would be missing from
  // the bottom one.
  ASSERT_EQ(stack.size(), 1u);
  EXPECT_TRUE(stack[0].IsEqual(DLRect::FromBounds(2, 2, 3, 3)));
}

// The flag lives in the page's entry, not in the element, so it has to last from the first draw to
// the second.
TEST(AttributeBlocks, ColouredBlockOverridesUntilItsEnd) {
  NestedBlocks blocks;
  // A renderer of its own takes the first draw, which keeps its calls out of the log compared
  // below.
  GroupRenderer first;
  blocks.page.displayList.Render(first, nullptr);
  for (DLAttributeBlock& entry : blocks.page.blocks)
    if (entry.start == blocks.startB) entry.colorFlag = true;
  GroupRenderer renderer;
  blocks.page.displayList.Render(renderer, nullptr);
  // The override starts after B's group has begun and is lifted after that group has ended but
  // before the text is cleared, so the rest of A is drawn without it.
  EXPECT_EQ(renderer.calls, (std::vector<std::string>{"Begin 3/2", "Begin 3/2", "Override on", "End",
                                                      "Override off", "Clear", "End", "Clear"}));
}

// The attributes are joined in the order they were added, with " : " between them. The name
// "Title" does not get into the text.
TEST(AttributeBlocks, AlternateTextJoinsTheAttributes) {
  TestPage page;
  auto* start = static_cast<ZODDrawStartAttrib*>(CreateDLElement(0x1029));
  const DLInsertStartAttrib record{u"Title"};
  start->Initialize(&record, DLMatrix(), &page);
  start->AddAttribute(DLString(u"P"));
  start->AddAttribute(DLString(u"Q"));
  start->AddToPage(&page);
  CreateDLElement(0x1012)->AddToPage(&page);
  GroupRenderer renderer;
  page.displayList.Render(renderer, nullptr);
  EXPECT_EQ(renderer.GetContextText()->Compare(u"P : Q"), 0);
  EXPECT_EQ(renderer.calls, (std::vector<std::string>{"Begin 3/2", "Text", "End", "Clear"}));
}

// Plain starts compare by name without regard to case, and the attribute added to b does not
// count. The extended start compares its kind as well.
TEST(AttributeBlocks, EqualityAndExtendedPayload) {
  ZODDrawStartAttrib a;
  ZODDrawStartAttrib b;
  const DLInsertStartAttrib name{u"Door"};
  const DLInsertStartAttrib other{u"DOOR"};
  a.Initialize(&name, DLMatrix(), nullptr);
  b.Initialize(&other, DLMatrix(), nullptr);
  b.AddAttribute(DLString(u"x"));
  EXPECT_TRUE(a.IsEqual(&b));

  ZODDrawStartAttribEx one;
  ZODDrawStartAttribEx two;
  const DLInsertStartAttribEx kindOne{u"", 1};
  const DLInsertStartAttribEx kindTwo{u"", 2};
  one.Initialize(&kindOne, DLMatrix(), nullptr);
  two.Initialize(&kindTwo, DLMatrix(), nullptr);
  // The names are both empty, so the kinds 1 and 2 alone make the difference.
  EXPECT_FALSE(one.IsEqual(&two));
  one.AddIndex(0);
  one.AddIndex(2);
  const int emptyName = CDLIOSizes::SizeOfString(DLString());
  // 15 fixed bytes, the empty name, and 4 bytes for each of the two indices.
  EXPECT_EQ(one.ComputeRecordSize(CDLIOSizes()), 15 + emptyName + 8);
  std::unique_ptr<ZODElement> back = ReadRecord(WriteStream({&one}, 0));
  auto* read = static_cast<ZODDrawStartAttribEx*>(back.get());
  EXPECT_EQ(read->GetKind(), 1);
  EXPECT_EQ(read->GetIndices(), (std::vector<int32_t>{0, 2}));
  std::unique_ptr<ZODElement> plain = ReadRecord(WriteStream({&a}, 0));
  EXPECT_EQ(static_cast<ZODDrawStartAttrib*>(plain.get())->GetKind(), 2);
}

TEST(AttributeBlocks, EndRecordIsSixBytesInFormatOne) {
  ZODDrawEndAttrib end;
  EXPECT_EQ(end.ComputeRecordSize(CDLIOSizes()), 6);
  StreamBytes s(true);
  // Both records have an empty payload, so the reader must step over exactly the framing of the
  // first to find the second.
  s.U8(1).U8(3).U8(0).Format1Record(0x1012, StreamBytes(true)).Format1Record(0x8002, StreamBytes(true));
  ZODDisplayList list;
  EXPECT_TRUE(ReadStream(s.Bytes(), list));
  EXPECT_EQ(list.GetFirst()->GetTypeCode(), 0x1012u);
}

// The row length written is the padded one from memory, yet the pixels go out without the padding,
// and reading has to put it back.
TEST(RasterLogo, WritesPackedRowsOfAPaddedImage) {
  ZODDrawRasterLogo logo;
  const DLInsertRasterLogo record{1, u"", u"http://logo"};
  logo.Initialize(&record, DLMatrix(), nullptr);
  ASSERT_TRUE(logo.GetImage()->Create(2, 2));
  // Two pixels of 3 bytes take 6 bytes, padded to 8. With the bytes numbered 0 to 15, the padding
  // is 6, 7, 14 and 15, and these must be absent from the output.
  ASSERT_EQ(logo.GetImage()->GetStride(), 8);
  for (int i = 0; i < 16; ++i) logo.GetImage()->GetBits()[i] = static_cast<uint8_t>(i);
  const std::vector<uint8_t> bytes = WriteStream({&logo}, 0);
  // Header, type, position, hyperlink, then width, height, row length 8 and 3 bytes per pixel.
  const size_t sizes = 7 + 2 + 1 + 3 + 11;
  ASSERT_EQ(bytes.size(), sizes + 16 + 12);
  EXPECT_EQ(bytes[sizes + 8], 8);
  const std::vector<uint8_t> pixels(bytes.end() - 12, bytes.end());
  EXPECT_EQ(pixels, (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13}));
  std::unique_ptr<ZODElement> back = ReadRecord(bytes);
  EXPECT_TRUE(back->IsEqual(&logo));
  // The record size is 23 + (11 + 3) + 12 = 49, whereas the stream spends only 45 bytes after its
  // 7-byte header; the two are not interchangeable.
  EXPECT_EQ(back->ComputeRecordSize(CDLIOSizes()), 23 + 14 + 12);
}

// Covers the two other pixel widths: four bytes are kept as an image, two bytes are read and
// dropped.
TEST(RasterLogo, FourBytesPerPixelAndUnusablePixelsAreConsumed) {
  StreamBytes s(false);
  s.U8(2).U8(17).U8(0).U32(0).U16(0x1014).U8(0).U8(0).U16(0).U32(1).U32(1).U32(4).U32(4);
  s.U8(1).U8(2).U8(3).U8(4);
  std::unique_ptr<ZODElement> logo = ReadRecord(s.Bytes());
  EXPECT_EQ(static_cast<ZODDrawRasterLogo*>(logo.get())->GetImage()->GetBytesPerPixel(), 4);

  // Two bytes per pixel fit no image, yet the pixels are read so the next record is found.
  StreamBytes odd(false);
  odd.U8(2).U8(17).U8(0).U32(0).U16(0x1014).U8(0).U8(0).U16(0).U32(1).U32(1).U32(2).U32(2);
  // If the two pixel bytes were left unread, 0x0909 would be taken for the next type code instead
  // of 0x8002.
  odd.U8(9).U8(9).U16(0x8002);
  ZODDisplayList list;
  EXPECT_TRUE(ReadStream(odd.Bytes(), list));
  EXPECT_EQ(list.GetCount(), 2);
}

// A 16 x 8 picture, red on the left half and blue on the right, compressed by cjpeg.
TEST(RasterLogo, TakesItsPixelsFromTheLoadersJpegFile) {
  // The picture is made by an outside tool, so the test is skipped rather than failed where that
  // tool is not installed.
  if (std::system("command -v cjpeg >/dev/null 2>&1") != 0) GTEST_SKIP() << "cjpeg (libjpeg-turbo-progs) is missing";
  const testsupport::ScratchFolder scratch;
  const std::filesystem::path& folder = scratch.path();
  const std::string ppm = (folder / "logo.ppm").string(), jpeg = (folder / "logo.jpg").string();
  {
    // The stream lives in its own block so that the file is flushed and closed before cjpeg opens
    // it.
    std::ofstream out(ppm, std::ios::binary);
    out << "P6 16 8 255\n";
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) out.write(x < 8 ? "\xff\x00\x00" : "\x00\x00\xff", 3);
  }
  ASSERT_EQ(std::system(("cjpeg -quality 100 -outfile " + jpeg + " " + ppm).c_str()), 0);

  ZODDrawRasterLogo logo;
  // Widened byte by byte, which is right only as long as the scratch path is plain ASCII.
  const std::u16string path(jpeg.begin(), jpeg.end());
  const DLInsertRasterLogo record{3, path.c_str(), u"http://logo"};
  logo.Initialize(&record, DLMatrix(), nullptr);
  const CColorRasterImageDC* image = logo.GetImage();
  ASSERT_EQ(image->GetWidth(), 16);
  ASSERT_EQ(image->GetHeight(), 8);
  ASSERT_EQ(image->GetBytesPerPixel(), 3);
  // Memory rows are bottom-up and B, G, R: the picture's top row is the last memory row.
  const uint8_t* top = image->GetBits() + 7 * image->GetStride();
  // The samples at x = 1 and x = 14 keep clear of the colour edge at x = 8, where lossy
  // compression may blend red and blue; a margin of 6 absorbs the remaining rounding.
  for (const auto& [x, b, r] : {std::tuple{1, 0, 255}, std::tuple{14, 255, 0}}) {
    EXPECT_NEAR(top[x * 3], b, 6) << x;
    EXPECT_NEAR(top[x * 3 + 1], 0, 6) << x;
    EXPECT_NEAR(top[x * 3 + 2], r, 6) << x;
  }
  std::unique_ptr<ZODElement> back = ReadRecord(WriteStream({&logo}, 0));
  const CColorRasterImageDC* read = static_cast<ZODDrawRasterLogo*>(back.get())->GetImage();
  ASSERT_TRUE(back->IsEqual(&logo));
  // Compared row by row over 16 * 3 = 48 bytes, each image with its own stride, so padding never
  // takes part.
  for (int y = 0; y < 8; ++y)
    EXPECT_EQ(std::memcmp(read->GetBits() + y * read->GetStride(), image->GetBits() + y * image->GetStride(), 48), 0);

  // A file that is no JPEG leaves the image empty, also after a good one.
  const std::u16string notJpeg(ppm.begin(), ppm.end());
  const DLInsertRasterLogo broken{3, notJpeg.c_str(), u""};
  // Initialised again on the same object: the pixels of the good picture must be gone, and the
  // size falls back to the fixed part plus an empty string.
  logo.Initialize(&broken, DLMatrix(), nullptr);
  EXPECT_EQ(logo.GetImage()->GetWidth(), 0);
  EXPECT_EQ(logo.ComputeRecordSize(CDLIOSizes()), 23 + CDLIOSizes::SizeOfString(DLString()));
}

}  // namespace
}  // namespace OXU::testing
