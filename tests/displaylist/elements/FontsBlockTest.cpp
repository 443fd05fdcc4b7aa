/*
 * Saves the outlines of embedded fonts to a block and checks what a fresh font manager makes of
 * it. Most tests follow the same path: fonts are filled and their glyphs marked as used, the block
 * goes through a temporary file, and the manager that reads it is compared with the source. Only
 * marked glyphs are written, and clearing the modified state empties that selection, so the order
 * of marking, writing and clearing decides what a block holds. Blocks built byte by byte cover the
 * older versions and data that ends too early. The last test leaves files aside and checks which
 * fonts a manager lets go.
 */
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "ElementTestSupport.h"
#include "displaylist/elements/ZODFontManager.h"
#include "foundation/BinaryFile.h"
#include "geometry/CEvaluatableCubicBezierSegment.h"
#include "geometry/CEvaluatableLineSegment.h"
#include "geometry/CEvaluatableLoop.h"
#include "platform/gdi/GdiTypes.h"

namespace OXU::testing {
namespace {

ZODFontDescription Embedded(const char16_t* name) {
  ZODFontDescription description;
  description.name = DLString(name);
  return description;
}

// A triangle with one curved side: nothing of it simplifies away.
const std::vector<DLPoint> kOutline = {{0, -0.2f}, {1, -0.2f}, {0.9f, 0.5f}, {0.5f, 0.9f}, {0.2f, 0.8f}};
// Runs parallel to kOutline, one type per point. The three Bezier-to entries form one cubic, two
// control points and an end point, and the close flag sits on the last of them.
const std::vector<uint8_t> kTypes = {PT_MOVETO, PT_LINETO, PT_BEZIERTO, PT_BEZIERTO,
                                     PT_BEZIERTO | PT_CLOSEFIGURE};

// Every character gets the same outline and advance, so tests tell glyphs apart by character only.
// Adding a glyph does not mark it as used; callers do that on the returned font.
ZODFont* AddEmbeddedFont(ZODFontManager& fonts, const char16_t* name, const char16_t* characters) {
  ZODFont* font = static_cast<ZODFont*>(fonts.SetCurrentFont(Embedded(name)).Get());
  for (const char16_t* c = characters; *c; ++c)
    font->AddGlyphFromPoints(*c, kOutline.data(), kTypes.data(), static_cast<uint32_t>(kOutline.size()), 0.75f);
  return font;
}

std::vector<uint8_t> WriteBlock(ZODFontManager& fonts) {
  TempPath temp("fonts.bin");
  {
    // The inner scope destroys the writer before the file is read back, so no bytes are still held
    // in it at that point.
    DLBinaryOutFile out(temp.Wide(), false);
    fonts.WriteFonts(out);
  }
  return ReadAll(temp.Path());
}

// Passes on the answer of ReadFonts, which tells damaged data (false) from an empty block or an
// unknown version (true, but without fonts).
bool ReadBlock(ZODFontManager& fonts, const std::vector<uint8_t>& bytes) {
  TempPath temp("fonts.bin");
  WriteAll(temp.Path(), bytes);
  DLBinaryInFile in(temp.Wide(), false);
  return fonts.ReadFonts(in);
}

// Leaves out an entry keyed 0xFFFF, so that the result compares directly with the characters a
// test added.
std::vector<char16_t> Characters(const ZODFont& font) {
  std::vector<char16_t> out;
  for (const auto& entry : font.GetGlyphs())
    if (entry.first != 0xFFFF) out.push_back(entry.first);
  return out;
}

TEST(FontsBlock, HoldsOnlyTheUsedGlyphsOfUsedEmbeddedFonts) {
  ZODFontManager fonts;
  // "AxA" names a glyph twice and a character the font lacks. The block must still hold "A" once,
  // nothing for "x", and not the unmarked "B".
  AddEmbeddedFont(fonts, u"DLFONT:Alpha", u"AB")->MarkGlyphsUsed(u"AxA", 3);
  AddEmbeddedFont(fonts, u"DLFONT:Beta", u"C");
  ZODFontDescription arial;
  arial.name = DLString(u"Arial");
  // Arial is marked as used but is not embedded, while Beta is embedded but has no used glyph.
  // Either condition alone must keep a font out of the block.
  fonts.SetCurrentFont(arial)->MarkGlyphsUsed(u"H", 1);
  const std::vector<uint8_t> bytes = WriteBlock(fonts);
  // Five bytes are the shortest block: the version byte and a 32-bit font count with its low byte
  // first, which is why bytes[1] holds the count here.
  ASSERT_GE(bytes.size(), 5u);
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes[1], 1);  // one font of three

  ZODFontManager read;
  EXPECT_TRUE(ReadBlock(read, bytes));
  ASSERT_EQ(read.GetFonts().size(), 1u);
  ZODFont* font = read.GetFonts()[0];
  EXPECT_EQ(read.GetCurrentFont().Get(), font);  // the block's only font
  EXPECT_TRUE(font->IsEmbedded());
  EXPECT_TRUE(font->IsLoaded());
  EXPECT_EQ(Characters(*font), std::vector<char16_t>{u'A'});
  const ZODGlyph* glyph = font->FindGlyph(u'A');
  ASSERT_EQ(glyph->GetPointCount(), kOutline.size());
  for (size_t i = 0; i < kOutline.size(); ++i) {
    // The outline runs from -0.2 to 0.9 em, so 1023 steps over it are about 0.00108 em each.
    // Rounding to the nearest step errs by half of that at most, which is within this tolerance.
    EXPECT_NEAR(glyph->GetPoints()[i].x, kOutline[i].x, 1.0f / 1023) << i;
    EXPECT_NEAR(glyph->GetPoints()[i].y, kOutline[i].y, 1.0f / 1023) << i;
    EXPECT_EQ(glyph->GetPointTypes()[i], kTypes[i]);
  }
  // The advance travels as one byte in units of 1/128 em, and 0.75 becomes 96.
  EXPECT_NEAR(glyph->GetAdvance(), 0.75f, 1.0f / 128);

  // Saved fonts start over: the next block holds what is used from then on.
  fonts.ClearModified();
  EXPECT_EQ(WriteBlock(fonts), (std::vector<uint8_t>{3, 0, 0, 0, 0}));
}

// Older packages keep their fonts in one font file, plain or gzip.
TEST(FontsBlock, FontFilesLoadPlainOrCompressed) {
  ZODFontManager source;
  AddEmbeddedFont(source, u"DLFONT:Alpha", u"A")->MarkGlyphsUsed(u"A", 1);
  // The writer is told whether to compress, but LoadFontFile gets only the path and has to
  // recognise either form from the file.
  for (bool gzip : {false, true}) {
    TempPath temp(gzip ? "fonts.gz" : "fonts.bin");
    {
      DLBinaryOutFile out(temp.Wide(), gzip);
      source.WriteFonts(out);
    }
    ZODFontManager fonts;
    EXPECT_TRUE(fonts.LoadFontFile(DLString(temp.Wide()))) << gzip;
    ASSERT_EQ(fonts.GetFonts().size(), 1u) << gzip;
    EXPECT_NE(fonts.GetFonts()[0]->FindGlyph(u'A'), nullptr);
  }
  ZODFontManager none;
  EXPECT_FALSE(none.LoadFontFile(DLString(u"/no/such/fonts.bin")));
}

TEST(FontsBlock, ReadingAgainMergesIntoTheKnownFont) {
  ZODFontManager source;
  AddEmbeddedFont(source, u"DLFONT:Alpha", u"A")->MarkGlyphsUsed(u"A", 1);
  const std::vector<uint8_t> first = WriteBlock(source);
  // Without this the second block would hold "A" as well, and the final check would pass even if
  // reading replaced the known font instead of merging into it.
  source.ClearModified();
  AddEmbeddedFont(source, u"DLFONT:Alpha", u"B")->MarkGlyphsUsed(u"B", 1);
  const std::vector<uint8_t> second = WriteBlock(source);

  ZODFontManager fonts;
  EXPECT_TRUE(ReadBlock(fonts, first));
  EXPECT_TRUE(ReadBlock(fonts, second));
  ASSERT_EQ(fonts.GetFonts().size(), 1u);
  EXPECT_EQ(Characters(*fonts.GetFonts()[0]), (std::vector<char16_t>{u'A', u'B'}));
}

// Hand-made blocks: the layout as it stands in files.
struct BlockBytes {
  std::vector<uint8_t> bytes;
  void U8(uint8_t v) { bytes.push_back(v); }
  // Multi-byte values are stored low byte first, whatever the byte order of the machine: 0x1234
  // becomes 0x34, 0x12.
  void U16(uint16_t v) { bytes.insert(bytes.end(), {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)}); }
  void U32(uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    U32(bits);
  }
  // Names are stored as 16-bit units up to a zero unit, with no length in front, so a reader finds
  // the end only by meeting that zero.
  void Name(const char16_t* name) {
    for (const char16_t* c = name; *c; ++c) U16(*c);
    U16(0);
  }
  // Description fields and factors of a plain font.
  void Fields() {
    // These fields take 21 bytes and stand between the font's name and its glyph count. The
    // hand-made blocks of versions 1, 2 and 3 all use them unchanged.
    U32(3);
    U8(0);
    F32(1.0f);
    bytes.insert(bytes.end(), {0, 0, 0, 0});
    F32(1.0f);
    F32(1.0f);
  }
};

TEST(FontsBlock, DamagedBlocksEndWithTheirData) {
  struct Case {
    const char* what;
    BlockBytes block;
    size_t fonts = 0;
  };
  std::vector<Case> cases(3);
  cases[0].what = "font count beyond the data";
  cases[0].block.U8(3);
  // Nothing follows this count, so the reader has to stop at the end of the data instead of
  // trusting the number.
  cases[0].block.U32(0xFFFFFFFF);
  cases[1].what = "name without its end";
  cases[1].block.U8(3);
  cases[1].block.U32(1);
  // No zero unit ever comes, so the name is never complete and no font may be added for it.
  for (int i = 0; i < 100000; ++i) cases[1].block.U16(u'x');
  cases[2].what = "glyph count beyond the data";
  cases[2].block.U8(3);
  cases[2].block.U32(1);
  cases[2].block.Name(u"DLFONT:X");
  cases[2].block.Fields();
  cases[2].block.U32(0xFFFFFFFF);
  // The name and fields are whole and only the glyphs are missing, so the font is already in the
  // list when the read fails, and it stays there.
  cases[2].fonts = 1;
  for (const Case& c : cases) {
    ZODFontManager fonts;
    EXPECT_FALSE(ReadBlock(fonts, c.block.bytes)) << c.what;
    EXPECT_EQ(fonts.GetFonts().size(), c.fonts) << c.what;
  }
}

TEST(FontsBlock, UnknownVersionsAndMissingBlocksAddNoFont) {
  BlockBytes version4;
  version4.U8(4);
  version4.U32(1);
  version4.Name(u"DLFONT:X");
  for (const std::vector<uint8_t>& bytes : {version4.bytes, std::vector<uint8_t>{}}) {
    ZODFontManager fonts;
    // An unknown version is skipped without being reported as damage, and so is a block of no
    // bytes at all. Both differ from the cases above only in this answer.
    EXPECT_TRUE(ReadBlock(fonts, bytes));
    EXPECT_TRUE(fonts.GetFonts().empty());
  }
}

TEST(FontsBlock, OlderGlyphLayoutsRead) {
  // Version 2: no advance byte; the glyph answers its outline's width.
  BlockBytes v2;
  v2.U8(2);
  v2.U32(1);
  v2.Name(u"DLFONT:Old");
  v2.Fields();
  v2.U32(1);
  v2.U16(u'L');
  v2.U16(2);
  v2.F32(0.5f / 1023);  // scale
  v2.F32(0.1f);         // x offset
  v2.F32(0.0f);
  // A point packs two ten-bit coordinates, at bits 14 and 4, with its type in the low four bits.
  // That makes 24 bits, so three bytes are written. The second point has x = 1023 * 0.5 / 1023 +
  // 0.1 = 0.6.
  const uint32_t points[2] = {0u << 14 | 0u << 4 | PT_MOVETO, 1023u << 14 | 1023u << 4 | PT_LINETO};
  for (uint32_t p : points) v2.bytes.insert(v2.bytes.end(), {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16)});
  ZODFontManager fonts;
  ASSERT_TRUE(ReadBlock(fonts, v2.bytes));
  const ZODGlyph* l = fonts.GetFonts()[0]->FindGlyph(u'L');
  ASSERT_NE(l, nullptr);
  // The outline runs from x = 0.1 to 0.6, hence the advance of 0.5.
  EXPECT_NEAR(l->GetAdvance(), 0.5f, 1e-5f);
  EXPECT_NEAR(l->GetPoints()[1].x, 0.6f, 1e-5f);

  // Version 1: a stored loop list and a float advance.
  CEvaluatableLoopList loops;
  CEvaluatableLoop loop;
  loop.AddSegment(std::make_unique<CEvaluatableLineSegment>(DLPoint(0, 0), DLPoint(1, 0)));
  auto curve = std::make_unique<CEvaluatableCubicBezierSegment>();
  const float xy[8] = {1, 0, 1.2f, 0.6f, 0.6f, 1.1f, 0, 1};
  curve->SetControlPoints(xy);
  loop.AddSegment(std::move(curve));
  loops.GetLoops().push_back(std::move(loop));
  // The loop list can only be written to a file, so it goes through one of its own and its bytes
  // are then spliced in between the character and the advance.
  TempPath temp("loops.bin");
  {
    DLBinaryOutFile out(temp.Wide(), false);
    loops.Write(out);
  }
  BlockBytes v1;
  v1.U8(1);
  v1.U32(1);
  v1.Name(u"DLFONT:Oldest");
  v1.Fields();
  v1.U32(1);
  v1.U16(u'D');
  const std::vector<uint8_t> stored = ReadAll(temp.Path());
  v1.bytes.insert(v1.bytes.end(), stored.begin(), stored.end());
  v1.F32(0.8f);
  ZODFontManager older;
  ASSERT_TRUE(ReadBlock(older, v1.bytes));
  const ZODGlyph* d = older.GetFonts()[0]->FindGlyph(u'D');
  ASSERT_NE(d, nullptr);
  const std::vector<uint8_t> types(d->GetPointTypes(), d->GetPointTypes() + d->GetPointCount());
  // The line gives the move-to and the line-to, the cubic its three points. The curve ends at (0,
  // 1), not at the start, so the figure is closed by the flag and not by an extra point.
  EXPECT_EQ(types, (std::vector<uint8_t>{PT_MOVETO, PT_LINETO, PT_BEZIERTO, PT_BEZIERTO,
                                         PT_BEZIERTO | PT_CLOSEFIGURE}));
  EXPECT_FLOAT_EQ(d->GetAdvance(), 0.8f);
}

TEST(FontsBlock, UnusedFontsAreReleasedOnlyWhenNothingElseHoldsThem) {
  ZODFontManager fonts;
  // This reference is what keeps the font alive later. Those returned by the next two calls are
  // dropped at once, leaving Loose with no holder and Current protected only by being the
  // manager's current font.
  ZODFontRef held = fonts.SetCurrentFont(Embedded(u"DLFONT:Held"));
  fonts.SetCurrentFont(Embedded(u"DLFONT:Loose"));
  fonts.SetCurrentFont(Embedded(u"DLFONT:Current"));
  fonts.ReleaseUnusedFonts();  // keep-all is on from the start
  EXPECT_EQ(fonts.GetFonts().size(), 3u);
  fonts.SetKeepAll(false);
  fonts.ReleaseUnusedFonts();
  ASSERT_EQ(fonts.GetFonts().size(), 2u);
  EXPECT_EQ(fonts.GetFonts()[0]->GetDescription().name.Compare(u"DLFONT:Current"), 0);
  EXPECT_EQ(fonts.GetFonts()[1], held.Get());
}

}  // namespace
}  // namespace OXU::testing
