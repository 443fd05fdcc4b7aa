/*
 * Keeps one outline glyph per character and fills that map from fonts blocks, from outlines a
 * loader or another font hands over, and from the system face. Each of these goes through Store,
 * which also raises the largest ascent and descent used for layout. Measuring and vertical metrics
 * may therefore add glyphs as a side effect. Saving takes two steps: MarkGlyphsUsed flags what the
 * text needs, then Write puts out the flagged glyphs alone. SetFormatVersion has to come before
 * Read, which passes the version to each glyph.
 */
#include "displaylist/elements/ZODFont.h"

#include <cstring>
#include <string>

#include "displaylist/elements/FontsBlockBytes.h"
#include "displaylist/elements/TextFontMapping.h"
#include "displaylist/elements/ZODSystemGlyphSource.h"
#include "displaylist/elements/ZODDumpList.h"
#include "foundation/SystemFonts.h"
#include "foundation/WarningList.h"
#include "platform/crt16/wide_ctype.h"

namespace OXU {

namespace {

constexpr int kWarningMissingEmbeddedGlyph = 37;
// Font names are face names with a prefix and perhaps a subset tag; a longer run of units
// without its terminating zero is not a font name.
constexpr int kLongestFontName = 255;
// Glyphs built only so that the font learns how far its letters reach up and down.
constexpr char16_t kProbeCharacters[] = {u'A', u'g'};
constexpr char16_t kNoCharacter = 0xFFFF;
// A blank other than the space draws nothing and moves the pen this far.
constexpr float kBlankAdvance = 0.36f;

bool ReadU32(DLBinaryInFile& in, uint32_t& value) {
  uint8_t bytes[4];
  const bool ok = ReadExact(in, bytes, 4);
  value = ReadLE32(bytes);
  return ok;
}

// The face whose metrics stand for a font name: without the embedded prefix, and after the
// subset tag ("ABCDEF+Face") when there is one.
DLString MetricsFace(const DLString& name) {
  DLString face = FaceWithoutEmbeddedPrefix(name);
  const int plus = face.Find(u"+");
  if (plus >= 0) face = DLString(face.GetData() + plus + 1);
  return face;
}

}  // namespace

// An empty placeholder for 0xFFFF, so that FindGlyph answers for it and nothing is built. It
// bypasses Store and so leaves the extents and outlineState_ alone.
ZODFont::ZODFont() { glyphs_[kNoCharacter] = std::make_unique<ZODGlyph>(); }

// Defined here because the header only declares ZODSystemGlyphSource, and destroying system_ needs
// the complete type.
ZODFont::~ZODFont() = default;

// --- Description and metrics ---

void ZODFont::SetEmbeddedFromName() { embedded_ = IsEmbeddedFontName(description_.name); }

void ZODFont::SetDescription(const ZODFontDescription& description) {
  description_ = description;
  SetEmbeddedFromName();
  const TextFontMetrics metrics =
      GetTextFontMetrics(MetricsFace(description.name), description.charsetIndex, description.weight,
                         description.pitchAndFamily, description.italic, description.underline, description.strikeOut);
  descent_ = metrics.descent;
  ascent_ = metrics.ascent;
  internalLeading_ = metrics.internalLeading;
  heightFactor_ = metrics.heightFactor;
  charHeightFactor_ = metrics.charHeightFactor;
  // A face whose leading and descent take more than half its cell gives no usable nominal extents.
  if (internalLeading_ + descent_ > 0.5f) ascent_ = descent_ = 0.0f;
  // The largest extents start again from the nominal ones, so glyphs stored earlier would no
  // longer count. This must also precede the probing, which can only raise them.
  largestAscent_ = ascent_;
  largestDescent_ = descent_;
  if (!embedded_) ProbeExtents();
}

void ZODFont::ProbeExtents() {
  for (char16_t c : kProbeCharacters) {
    // A glyph already present has been counted by Store and must not be erased below.
    if (FindGlyph(c)) continue;
    BuildGlyph(c);
    // Erasing takes back only the map entry. The raised extents stay, and so does outlineState_:
    // once a probe had points, HasOnlyEmptyGlyphs answers false.
    glyphs_.erase(c);
  }
}

ZODFontExtents ZODFont::GetExtents() const { return {largestDescent_, largestAscent_, descent_, ascent_}; }

void ZODFont::GetVerticalMetrics(const char16_t* text, int count, bool heightByCharHeight, float* ascent,
                                 float* descent, float* heightFactor) {
  // The text's glyphs are built before the extents are read, so that an unusually tall letter
  // counts in the result. An embedded font answers from the glyphs it has.
  if (!embedded_ && text != nullptr) {
    for (int i = 0; i < count; ++i)
      if (!FindGlyph(text[i])) BuildGlyph(text[i]);
  }
  *heightFactor = HeightFactorFor(heightByCharHeight);
  const ZODFontExtents extents = GetExtents();
  *ascent = extents.LayoutAscent();
  *descent = extents.LayoutDescent();
}

// --- Glyphs ---

ZODGlyph* ZODFont::FindGlyph(char16_t character) const {
  auto found = glyphs_.find(character);
  return found == glyphs_.end() ? nullptr : found->second.get();
}

// Replaces any glyph the character had, which ends the life of pointers FindGlyph returned for it.
// Extents never shrink here, so a replaced glyph still counts in them. They are noted first
// because the glyph is moved away on the last line.
void ZODFont::Store(char16_t character, std::unique_ptr<ZODGlyph> glyph) {
  NoteGlyphExtents(*glyph);
  if (glyph->GetPointCount() > 0) outlineState_ = 1;
  glyphs_[character] = std::move(glyph);
}

void ZODFont::NoteGlyphExtents(const ZODGlyph& glyph) {
  // Descent is counted as a positive distance below the baseline: a lowest point of -0.25 raises a
  // largest descent of 0.2 to 0.25.
  largestDescent_ = std::max(largestDescent_, -glyph.GetMinY());
  largestAscent_ = std::max(largestAscent_, glyph.GetMaxY());
}

ZODGlyph* ZODFont::BuildGlyph(char16_t character) {
  auto glyph = std::make_unique<ZODGlyph>();
  // In a glyph index font the code is no character, so index 9 is looked up like any other while a
  // tab in an ordinary font becomes a blank. Code 0 is blank in both.
  if (character == 0 || (!description_.glyphIndexFont && iswspace(character) && character != u' ')) {
    glyph->SetOutline(nullptr, nullptr, 0, kBlankAdvance);
  } else {
    // Created on first need and then kept, so the description has to be complete by the time the
    // first outline is built.
    if (!system_) system_ = std::make_unique<ZODSystemGlyphSource>(description_);
    if (embedded_ && !iswspace(character)) {
      DLString message;
      message.Format(u"Missing glyph in embedded font: %s: %c (0x%04x)", description_.name.GetData(), character,
                     static_cast<unsigned>(character));
      GetWarningList().AddWarning(kWarningMissingEmbeddedGlyph, message);
    }
    const ZODSystemGlyph built = system_->Build(character);
    glyph->SetOutline(built.points.data(), built.types.data(), static_cast<uint32_t>(built.points.size()),
                      built.advance);
  }
  // Taken before the move, since the local pointer is empty afterwards.
  ZODGlyph* kept = glyph.get();
  Store(character, std::move(glyph));
  return kept;
}

void ZODFont::AddGlyphFromLoopData(char16_t character, float advance, const void* loops, int32_t length) {
  // Unlike Read, which lets a later glyph replace an earlier one, loaders never displace a glyph,
  // so pointers to it stay good.
  if (FindGlyph(character)) return;
  auto glyph = std::make_unique<ZODGlyph>();
  glyph->SetOutlineFromLoopData(loops, length, advance);
  Store(character, std::move(glyph));
}

void ZODFont::AddGlyphFromPoints(char16_t character, const DLPoint* points, const uint8_t* types, uint32_t count,
                                 float advance) {
  if (FindGlyph(character)) return;
  auto glyph = std::make_unique<ZODGlyph>();
  glyph->SetOutline(points, types, count, advance);
  Store(character, std::move(glyph));
}

void ZODFont::MergeGlyphs(ZODFont& other) {
  for (auto& [character, glyph] : other.glyphs_) {
    // A moved glyph leaves a null entry in the other font, and the null test passes over it if
    // that font is merged again.
    if (!glyph || FindGlyph(character)) continue;
    Store(character, std::move(glyph));
  }
}

bool ZODFont::HasOnlyEmptyGlyphs() {
  // The answer is remembered, and Store turns a remembered 2 into 1 when a glyph with points
  // arrives.
  if (outlineState_ != 0) return outlineState_ == 2;
  bool nonBlank = false;
  for (const auto& [character, glyph] : glyphs_) {
    if (glyph->GetPointCount() > 0) {
      outlineState_ = 1;
      return false;
    }
    if (character != 0 && character != kNoCharacter && !iswspace(character)) nonBlank = true;
  }
  // With blanks alone the state stays 0, so the question is examined afresh next time. A font
  // holding just a space answers false; once an "x" without points is added it answers true.
  if (nonBlank) outlineState_ = 2;
  return nonBlank;
}

void ZODFont::MarkGlyphsUsed(const char16_t* text, int count) {
  if (text == nullptr) return;
  for (int i = 0; i < count; ++i) {
    // Characters without a glyph are passed over, not built, so used_ stays false if the text has
    // no glyph here. Glyphs must exist before the marking, and the marking must precede Write.
    if (ZODGlyph* glyph = FindGlyph(text[i])) {
      glyph->SetUsed(true);
      used_ = true;
    }
  }
}

void ZODFont::ClearNewGlyphFlags() {
  used_ = false;
  for (auto& entry : glyphs_) entry.second->SetUsed(false);
}

// --- Measuring ---

ZODGlyph* ZODFont::GlyphForMeasuring(char16_t character) {
  ZODGlyph* glyph = FindGlyph(character);
  // An embedded font is not given the missing glyph here, so measuring raises no warning; the
  // caller sees null.
  if (!glyph && !embedded_) glyph = BuildGlyph(character);
  return glyph;
}

void ZODFont::MeasureGlyphs(const char16_t* text, float* advances, int count, float height, float widthFactor,
                            bool heightByCharHeight) {
  if (text == nullptr || advances == nullptr) return;
  const float factor = HeightFactorFor(heightByCharHeight);
  for (int i = 0; i < count; ++i) {
    const ZODGlyph* glyph = GlyphForMeasuring(text[i]);
    // A missing glyph counts as half an em: at height 12 and width factor 1 that is 6, before the
    // height factor. Each entry is one glyph's own advance, whereas the advances of a drawn run
    // are cumulative.
    const float advance = glyph ? glyph->GetAdvance() * height * widthFactor : 0.5f * height * widthFactor;
    advances[i] = advance * factor;
  }
}

// --- Fonts blocks ---

bool ZODFont::Read(DLBinaryInFile& in) {
  // Set before anything is read, so a font whose block breaks off also counts as loaded.
  loaded_ = true;
  std::u16string units;
  for (;;) {
    uint8_t unit[2];
    if (!ReadExact(in, unit, 2)) return false;
    const char16_t c = static_cast<char16_t>(ReadLE16(unit));
    if (c == 0) break;
    // The zero is tested first, so a name of exactly 255 units passes if its terminator follows; a
    // 256th unit that is not zero fails.
    if (units.size() == kLongestFontName) return false;
    units.push_back(c);
  }
  const DLString name(units.c_str());
  description_.name = name;
  SetEmbeddedFromName();

  // Just the nominal extents come from the face; both height factors are taken from the block
  // further down.
  System::GetFontVerticalMetrics(MetricsFace(name).GetData(), &descent_, &ascent_, &internalLeading_, nullptr);
  if (internalLeading_ + descent_ > 0.5f) ascent_ = descent_ = 0.0f;
  largestAscent_ = ascent_;
  largestDescent_ = descent_;

  // The fixed part after the name is 4 bytes of character set, 1 of pitch and family, 4 of weight,
  // 4 flags and two 4-byte factors, 21 in all. Write must keep the same order and sizes.
  uint8_t fields[21];
  if (!ReadExact(in, fields, sizeof fields)) return false;
  auto floatAt = [&fields](int at) { return FloatFromLE(fields + at); };
  description_.charsetIndex = static_cast<int32_t>(ReadLE32(fields));
  description_.pitchAndFamily = fields[4];
  description_.weight = floatAt(5);
  description_.italic = fields[9] != 0;
  description_.underline = fields[10] != 0;
  description_.strikeOut = fields[11] != 0;
  description_.glyphIndexFont = fields[12] != 0;
  heightFactor_ = floatAt(13);
  charHeightFactor_ = floatAt(17);
  // Probing waits for the whole description, because the first probe creates the glyph source from
  // it. Embedded fonts are left out, as building for them would warn about missing glyphs.
  if (!embedded_) ProbeExtents();

  uint32_t count = 0;
  if (!ReadU32(in, count)) return false;
  // Each glyph takes bytes of the file: a count larger than the file holds ends with it.
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t code[2];
    if (!ReadExact(in, code, 2)) return false;
    auto glyph = std::make_unique<ZODGlyph>();
    if (!glyph->Read(in, formatVersion_)) return false;
    // Glyphs stored before a later failure remain in the font.
    Store(static_cast<char16_t>(ReadLE16(code)), std::move(glyph));
  }
  return true;
}

void ZODFont::Write(DLBinaryOutFile& out) const {
  if (!used_) return;
  std::vector<uint8_t> bytes;
  for (int i = 0; i < description_.name.GetLength(); ++i) {
    const char16_t c = description_.name.GetData()[i];
    bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  // The two zero bytes are the terminator at which Read stops collecting the name.
  bytes.insert(bytes.end(), {0, 0});
  PutLE32(bytes, static_cast<uint32_t>(description_.charsetIndex));
  bytes.push_back(description_.pitchAndFamily);
  PutFloat(bytes, description_.weight);
  bytes.insert(bytes.end(), {description_.italic, description_.underline, description_.strikeOut,
                             description_.glyphIndexFont});
  PutFloat(bytes, heightFactor_);
  PutFloat(bytes, charHeightFactor_);
  uint32_t usedCount = 0;
  // The count precedes the glyphs, so it is taken in a pass of its own. It must use the same test
  // as the loop below, or Read would stop too early or run on past the last glyph.
  for (const auto& entry : glyphs_) usedCount += entry.second->IsUsed() ? 1 : 0;
  PutLE32(bytes, usedCount);
  out.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  for (const auto& [character, glyph] : glyphs_) {
    if (!glyph->IsUsed()) continue;
    const uint8_t code[2] = {static_cast<uint8_t>(character), static_cast<uint8_t>(character >> 8)};
    out.Write(code, 2);
    glyph->Write(out);
  }
}

}  // namespace OXU

namespace OXU {

void ZODFont::Dump(ZODDumpList& dump) const {
  dump.AddTitle(u"Font");
  dump.AddField(u"Name", description_.name);
  dump.AddField(u"Format Version", static_cast<int>(formatVersion_));
  dump.AddField(u"Character Set", static_cast<int>(description_.charsetIndex));
  dump.AddField(u"Pitch And Family", static_cast<int>(description_.pitchAndFamily));
  dump.AddField(u"Weight", description_.weight);
  dump.AddField(u"Italic", description_.italic);
  dump.AddField(u"Underline", description_.underline);
  dump.AddField(u"StrikeOut", description_.strikeOut);
  dump.AddField(u"Glyph Index Font", description_.glyphIndexFont);
  dump.AddField(u"Height Factor", heightFactor_);
  dump.AddField(u"Char Height Factor", charHeightFactor_);
  for (const auto& [character, glyph] : glyphs_) {
    // The constructor's placeholder is left out unless a real outline has taken its place.
    if (character == kNoCharacter && glyph->GetPointCount() == 0) continue;
    DLString caption;
    caption.Format(u"Glyph 0x%04x", static_cast<unsigned>(character));
    DLString value;
    value.Format(u"Advance = %g, Points = %u", static_cast<double>(glyph->GetAdvance()), glyph->GetPointCount());
    dump.AddField(caption.GetData(), value);
  }
}

}  // namespace OXU
