/*
 * Builds Type 1 fonts from glyphs that a callback draws and embeds them in the document. The state
 * of a font under construction is the code map attached to its dictionary, which carries the
 * generator, so the dictionary is all that passes from step to step. The order is NewType1Font,
 * AddType1Glyph for each glyph, then EndType1Font; MakeType1Font runs all three. After the end the
 * generator is gone, but the map stays and lets the text methods encode and measure with the font.
 */
#include <cstdio>
#include <cstring>
#include <vector>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/charenc.h"
#include "pdfengine/gfx/stdfonts.h"
#include "pdfengine/gfx/type1gen.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdmemstream.h"
#include "pdfengine/pdfupd/pdfcodemap.h"
#include "pdfengine/pdfupd/pdfrw.h"

namespace pdfengine {

namespace {

// The values equal the descriptor's flag bits, but EmbedType1Font does not copy them: it works out
// the flags from what the generator reports.
enum : uint32_t { kStyleFixed = 0x1, kStyleSerif = 0x2, kStyleItalic = 0x40, kStyleBold = 0x40000 };
enum : uint32_t { kCodingWide = 0x1, kCodingUnicode = 0x2, kCodingSymbolic = 0x4 };

// The glyph name of a character: the standard name of a Unicode value, or of a standard-encoding
// code, else "G" and the number; empty for 0.
std::string GlyphNameOf(const PdfCodeMap& map, uint16_t c) {
  const char* name = nullptr;
  // A Unicode map looks up the value itself; otherwise codes below 256 go through the standard
  // encoding unless the map is symbolic. Code 65 there gives "A", while 300 has no standard name
  // and gives "G300".
  if (map.unicode) {
    name = Unicode_ToGlyphName(c);
  } else if (!map.symbolic && c < 256) {
    CharEnc* standard = CharEnc::New(CharEnc::kStandard);
    const char* found = standard->GetNames()[c];
    // The name is copied because it is read from the encoding object, which is released on the
    // next line.
    std::string kept = found ? found : "";
    standard->Release();
    if (!kept.empty()) return kept;
  }
  if (name && *name) return name;
  return c ? "G" + std::to_string(c) : "";
}

}  // namespace

PdfDictionary* PdfRW::NewType1Font(const char* name, uint32_t style, uint32_t coding) {
  PdfCodeMap* map = PdfCodeMap::New((coding & kCodingWide) != 0);
  map->unicode = (coding & kCodingUnicode) != 0;
  map->symbolic = (coding & kCodingSymbolic) != 0;
  if (map->unicode && map->symbolic) {
    // Nothing else holds the map yet, so it is released before the check that is bound to fail.
    map->Release();
    rt_Check(false, "assert: !fs->isUnicode || !fs->isSymbolic");
  }
  T1Gen* gen = T1Gen::New(name);
  map->generator = gen;
  if (style & kStyleFixed) gen->SetFixedPitch(1);
  if (style & kStyleSerif) gen->SetSerif(1);
  if (style & kStyleItalic) gen->SetItalicAngle(10);
  if (style & kStyleBold) gen->SetWeight("Bold");
  gen->SetEncoding(nullptr);
  PdfDictionary* font = PdfDictionary::New(fDoc);
  font->MakeIndirect();
  font->Release();  // the document holds it
  // From here the map is reached through the font; the two later steps look it up there and fail
  // if it has no generator.
  font->SetAttached(map);
  return font;
}

void PdfRW::AddType1Glyph(PdfDictionary* font, Type1GlyphProc proc, void* context) {
  PdfCodeMap* map = gco_Cast<PdfCodeMap>(font->GetAttached());
  rt_Check(map != nullptr && map->generator != nullptr, "assert: fobj");
  // The index is also the character code in the font: glyphs get 0, 1, 2 and so on in the order
  // they are added. Codes are single bytes, hence the limit of 256.
  const int index = map->GlyphCount();
  rt_Check(index < 256, "assert: fs->count < 256");
  map->SetGlyphCount(index + 1);
  char16_t c = 0;
  // The callback draws the glyph into the generator and reports its character in c. The width
  // below is read after it has run and brought to size 1: 600 becomes 0.6.
  proc(context, index, &c, map->generator);
  rt_Check(map->IsWide() || c < 256, "assert: fs->isWide || c < 256");
  const std::string name = GlyphNameOf(*map, c);
  if (!name.empty()) map->generator->SetGlyphName(index, name.c_str());
  map->Map(c, index, map->generator->GetWidths()[index] / 1000.0);
}

void PdfRW::EndType1Font(PdfDictionary* font) {
  PdfCodeMap* map = gco_Cast<PdfCodeMap>(font->GetAttached());
  rt_Check(map != nullptr && map->generator != nullptr, "assert: fobj");
  EmbedType1Font(font, map->generator);
  if (map->unicode) {
    // The characters are listed in code order, so a reader can turn the font's own codes back into
    // Unicode text.
    std::vector<uint16_t> characters;
    for (int code = 0; code < map->GlyphCount(); ++code) characters.push_back(map->CharacterOf(code));
    font->Put("/ToUnicode", PdfToUnicode_New(fDoc, 0, characters.data(), map->GlyphCount()));
  }
  // The generator may go only now, after the font program and the widths have been taken from it.
  gco_Release(map->generator);
  map->generator = nullptr;
}

// The callback sees the indices 0 to count - 1, as the font is new. More than 256 glyphs fail in
// AddType1Glyph.
PdfDictionary* PdfRW::MakeType1Font(const char* name, int count, uint32_t style, uint32_t coding,
                                    Type1GlyphProc proc, void* context) {
  PdfDictionary* font = NewType1Font(name, style, coding);
  for (int i = 0; i < count; ++i) AddType1Glyph(font, proc, context);
  EndType1Font(font);
  return font;
}

void PdfRW::EmbedType1Font(PdfDictionary* font, T1Gen* gen) {
  int first = 0, last = 0;
  gen->GetCodeRange(&first, &last);
  if (first > last) first = last = 0;  // no glyph above code 0
  font->PutName("/Type", "/Font");
  font->PutName("/Subtype", "/Type1");
  font->PutName("/BaseFont", gen->GetFullName());
  font->PutInt("/FirstChar", first);
  font->PutInt("/LastChar", last);
  // The generator's widths are indexed by code while the array in the file starts at /FirstChar,
  // hence the shift by first.
  font->PutInts("/Widths", gen->GetWidths() + first, last - first + 1);
  PdfDictionary* encoding = PdfDictionary::New(fDoc);
  encoding->MakeIndirect();
  PdfArray* differences = PdfArray::New(fDoc);
  // One number followed by names gives them consecutive codes: 65, /A, /B names codes 65 and 66. A
  // code without a glyph name still needs an entry, or the names after it would slip down by one.
  differences->PutInt(0, first);
  for (int code = first; code <= last; ++code) {
    const char* name = gen->GetGlyphName(code);
    differences->PutName(differences->Count(), name ? name : ".notdef");
  }
  encoding->Put("/Differences", differences);
  font->Put("/Encoding", encoding);
  encoding->Release();  // the document holds it

  const int32_t* box = gen->GetBBox();
  // 32 marks a font of standard characters and 4 a symbolic one, and exactly one of them is set. A
  // serif italic font with standard names gets 32 + 2 + 64 = 98.
  int32_t flags = gen->NamesAreStandard() ? 32 : 4;
  if (gen->ComputeFixedPitch()) flags |= 1;
  if (gen->GetSerif()) flags |= 2;
  if (gen->GetItalicAngle()) flags |= 64;
  if (!std::strcmp(gen->GetWeight(), "Bold")) flags |= 0x40000;
  PdfDictionary* descriptor = PdfDictionary::New(fDoc);
  descriptor->MakeIndirect();
  descriptor->PutName("/Type", "/FontDescriptor");
  descriptor->PutName("/FontName", gen->GetFullName());
  descriptor->PutInts("/FontBBox", box, 4);
  // The box is left, bottom, right, top, so its top serves as ascent and cap height and its bottom
  // as descent.
  descriptor->PutInt("/Ascent", box[3]);
  descriptor->PutInt("/Descent", box[1]);
  const double matrix[6] = {0.001, 0, 0, 0.001, 0, 0};
  descriptor->PutReals("/FontMatrix", matrix, 6);
  descriptor->PutInt("/Flags", flags);
  descriptor->PutInt("/ItalicAngle", gen->GetItalicAngle());
  descriptor->PutInt("/CapHeight", box[3]);
  descriptor->PutInt("/StemV", 77);
  PdfDeferredStream* program = PdfDeferredStream::New(fDoc);
  program->PutName("/Filter", "/FlateDecode");
  FFs* out = program->OpenWrite();
  int32_t lengths[3] = {};
  gen->WriteFont(out, &lengths[0], &lengths[1], &lengths[2]);
  out->Release();
  // The lengths of the three parts of the font program are known only once it has been written, so
  // they are added to the dictionary afterwards.
  program->PutInt("/Length1", lengths[0]);
  program->PutInt("/Length2", lengths[1]);
  program->PutInt("/Length3", lengths[2]);
  descriptor->Put("/FontFile", program);
  program->Release();  // the document holds it
  font->Put("/FontDescriptor", descriptor);
  descriptor->Release();
  Registered(font);
}

}  // namespace pdfengine
