/*
 * Turns display-list glyphs into Type 1 fonts inside the PDF being written. GetFont looks for a
 * character among the fonts already generated for a display-list font and, on a miss, adds it to
 * one with room or to a new one; the writer calls back into DrawGlyph for the width and outline.
 * Those fonts stay open until FinishAll ends them, while MakeFinishedFont makes and ends one
 * outside that shared list.
 */
#include "export/CPDFFontSet.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "displaylist/elements/ZODFont.h"
#include "displaylist/elements/ZODGlyph.h"
#include "pdfengine/gfx/type1gen.h"
#include "pdfengine/pdfupd/pdfrw.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {
namespace {

constexpr uint32_t kForceBold = 0x40000;
constexpr uint32_t kWideUnicode = 0x3;
constexpr size_t kMaxNameLength = 50;

// Rounds to the nearest of 1000 units per em: 0.5 becomes 500 and 0.2504 becomes 250.
int32_t Units(float emValue) { return static_cast<int32_t>(std::lround(emValue * 1000.0f)); }

}  // namespace

// A character maps to null here when no glyph was found for it; the entry still takes a place in
// the font and stops the character being added twice.
struct CPDFFontSet::Generated {
  ZODFontRef owner;  // keeps the font and its glyphs alive
  ZODFont* font = nullptr;
  pdfengine::PdfDictionary* handle = nullptr;  // borrowed from the document
  std::map<char16_t, const ZODGlyph*> glyphs;
  bool noOutlines = false;
};

namespace {

// The character a glyph procedure is to add, and where.
struct GlyphRequest {
  const ZODGlyph* glyph;
  char16_t character;
  bool widthOnly;
};

// Nothing is drawn before the first move, and a figure left open is closed by the next move or at
// the end of the points.
void DrawOutline(const ZODGlyph& glyph, pdfengine::T1Gen* generator) {
  const DLPoint* points = glyph.GetPoints();
  const uint8_t* types = glyph.GetPointTypes();
  const uint32_t count = glyph.GetPointCount();
  bool open = false;
  for (uint32_t i = 0; i < count; ++i) {
    // The close flag shares the byte with the point kind, so it is masked off before comparing.
    const uint8_t kind = types[i] & ~PT_CLOSEFIGURE;
    const int32_t x = Units(points[i].x), y = Units(points[i].y);
    if (kind == PT_MOVETO) {
      if (open) generator->ClosePath();
      generator->MoveTo(x, y);
      open = true;
    } else if (kind == PT_BEZIERTO && i + 2 < count && open) {
      generator->CurveTo(x, y, Units(points[i + 1].x), Units(points[i + 1].y), Units(points[i + 2].x),
                         Units(points[i + 2].y));
      // Steps to the curve's end point, so that the close flag tested below is that point's. A
      // curve at i = 4 uses points 4 to 6, and the loop goes on at 7.
      i += 2;
    } else if (open) {
      generator->LineTo(x, y);
    }
    if (open && (types[i] & PT_CLOSEFIGURE) != 0) {
      generator->ClosePath();
      open = false;
    }
  }
  if (open) generator->ClosePath();
}

// Index 0, a width-only request and a missing glyph get a width but no outline; without a glyph
// the width is 500.
void DrawGlyph(void* context, int index, char16_t* character, pdfengine::T1Gen* generator) {
  const GlyphRequest& request = *static_cast<const GlyphRequest*>(context);
  *character = request.character;
  const int32_t width = request.glyph != nullptr ? static_cast<int32_t>(std::lround(CPDFFontSet::Advance(request.glyph) * 1000.0))
                                                 : 500;
  generator->BeginGlyphWidth(index, width);
  if (index != 0 && !request.widthOnly && request.glyph != nullptr) DrawOutline(*request.glyph, generator);
  generator->EndGlyph();
}

bool Contains(const DLString& text, const char16_t* part) { return text.Find(part) >= 0; }

}  // namespace

CPDFFontSet::CPDFFontSet() = default;
CPDFFontSet::~CPDFFontSet() = default;

double CPDFFontSet::Advance(const ZODGlyph* glyph) { return glyph != nullptr ? glyph->GetAdvance() : 0.5; }

// The result can be null, as a font with only empty glyphs is not asked to build one.
const ZODGlyph* CPDFFontSet::GlyphOf(ZODFont& font, char16_t character) {
  const ZODGlyph* glyph = font.FindGlyph(character);
  if (glyph == nullptr && !font.HasOnlyEmptyGlyphs()) glyph = font.BuildGlyph(character);
  return glyph;
}

std::string CPDFFontSet::FontName(const ZODFont& font) {
  const ZODFontDescription& description = font.GetDescription();
  DLString name;
  if (font.IsEmbedded()) {
    if (!Contains(description.name, u"EMBEDDED_")) name = u"EMBEDDED_";
    name += DLString(description.name.GetData() + 7);
  } else {
    if (!Contains(description.name, u"EMBEDDED_")) name = u"Embedded_Subset_";
    name += description.name;
  }
  // Suffixes are added only where the name lacks them: a bold italic "Foo" that is not embedded
  // becomes "Embedded_Subset_Foo_Bold_Italic".
  if (description.weight > 1.0f && !Contains(name, u"Bold")) name += u"_Bold";
  if (description.italic && !Contains(name, u"Italic") && !Contains(name, u"Oblique")) name += u"_Italic";
  std::string narrow = kernel::ToUtf8(std::u16string_view(name.GetData(), static_cast<size_t>(name.GetLength())));
  if (narrow.size() > kMaxNameLength) narrow.resize(kMaxNameLength);
  return narrow;
}

std::unique_ptr<CPDFFontSet::Generated> CPDFFontSet::NewGenerated(pdfengine::PdfRW& writer, const ZODFontRef& ref,
                                                                 ZODFont& font) {
  auto made = std::make_unique<Generated>();
  made->owner = ref;
  made->font = &font;
  made->noOutlines = font.HasOnlyEmptyGlyphs();
  const uint32_t style = font.GetDescription().weight > 1.0f ? kForceBold : 0;
  made->handle = writer.NewType1Font(FontName(font).c_str(), style, kWideUnicode);
  // Added first so that it is index 0, and left out of the glyph map, so it takes none of the 250
  // places.
  GlyphRequest notdef{nullptr, 0, true};
  writer.AddType1Glyph(made->handle, DrawGlyph, &notdef);
  return made;
}

void CPDFFontSet::AddCharacter(pdfengine::PdfRW& writer, Generated& target, char16_t character) {
  const ZODGlyph* glyph = GlyphOf(*target.font, character);
  target.glyphs[character] = glyph;
  // The request lives on the stack, so it is valid only during the AddType1Glyph call.
  GlyphRequest request{glyph, character, target.noOutlines};
  writer.AddType1Glyph(target.handle, DrawGlyph, &request);
}

pdfengine::PdfDictionary* CPDFFontSet::GetFont(pdfengine::PdfRW& writer, const ZODFontRef& ref, ZODFont& font,
                                               char16_t character) {
  std::vector<std::unique_ptr<Generated>>& list = fonts_[&font];
  // All fonts are searched before any is extended, which keeps a character in one font only.
  for (const auto& generated : list)
    if (generated->glyphs.count(character) != 0) return generated->handle;
  Generated* target = nullptr;
  for (auto& generated : list)
    if (static_cast<int>(generated->glyphs.size()) < kCharactersPerFont) {
      target = generated.get();
      break;
    }
  // Reached for the first character and whenever every font is full: the 251st distinct character
  // opens a second font.
  if (target == nullptr) {
    list.push_back(NewGenerated(writer, ref, font));
    target = list.back().get();
  }
  AddCharacter(writer, *target, character);
  return target->handle;
}

pdfengine::PdfDictionary* CPDFFontSet::MakeFinishedFont(pdfengine::PdfRW& writer, const ZODFontRef& ref,
                                                        ZODFont& font, const DLString& text) {
  std::set<char16_t> characters;
  for (int i = 0; i < text.GetLength(); ++i)
    if (text.GetAt(i) != u'\n' && text.GetAt(i) != 0) characters.insert(text.GetAt(i));
  // Repeats are already gone from the set, so "aab" counts as two characters.
  if (characters.empty() || static_cast<int>(characters.size()) > kCharactersPerFont) return nullptr;
  std::unique_ptr<Generated> made = NewGenerated(writer, ref, font);
  for (const char16_t c : characters) AddCharacter(writer, *made, c);
  writer.EndType1Font(made->handle);
  // The font reference is dropped on return, but the document owns the dictionary. As it is not in
  // fonts_, Holds answers false for it and FinishAll does not end it again.
  return made->handle;
}

bool CPDFFontSet::Holds(const pdfengine::PdfDictionary* handle, char16_t character) const {
  for (const auto& [font, list] : fonts_)
    for (const auto& generated : list)
      if (generated->handle == handle) return generated->glyphs.count(character) != 0;
  return false;
}

void CPDFFontSet::FinishAll(pdfengine::PdfRW& writer) {
  for (auto& [font, list] : fonts_)
    for (auto& generated : list) writer.EndType1Font(generated->handle);
  // The map is keyed by font address, which stays valid only while the entries hold their
  // references, so both go together.
  fonts_.clear();
}

}  // namespace OXU
