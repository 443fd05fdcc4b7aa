// Glyph names of a FreeType face, and the encodings they make or serve: the face's own
// encoding and a document's encoding mapped onto the face's glyphs.
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "pdfengine/gco/stringmap.h"
#include "pdfengine/gfx/charenc.h"
#include "pdfengine/gfx/fntft.h"
#include "pdfengine/gfx/stdfonts.h"

namespace pdfengine {

namespace {

// Glyphs from index 5120 on are left out of the name index and cannot be found by name.
constexpr int32_t kNameLimit = 5120;

// The first code of the selected map, or the first code after 31 when the first has glyph 0.
FT_ULong FirstCode(FT_Face face, FT_UInt* glyph) {
  FT_ULong code = FT_Get_First_Char(face, glyph);
  if (*glyph == 0 && code == 0) return 0;
  if (*glyph == 0) {
    code = FT_Get_Next_Char(face, 31, glyph);
  }
  return code;
}

}  // namespace

// The font that opened the face reads the names once, and its copies take over the same index
// pointer, space glyph and symbol offset. Its flag is set before the work, so a face without names
// is not examined again.
void FntFT::LoadGlyphNames() {
  FntFT* opener = Opener();
  if (!opener->fNamesLoaded) {
    opener->fNamesLoaded = 1;
    FT_Face face = opener->fFace;
    const bool hasNames = FT_HAS_GLYPH_NAMES(face);
    if (hasNames || face->charmap) {
      const int32_t count = opener->fGlyphCount < kNameLimit ? opener->fGlyphCount : kNameLimit;
      StringIndex* names = StringIndex::New();
      names->SetCount(count);
      for (int32_t glyph = 0; glyph < count; ++glyph) {
        char name[256] = {};
        if (hasNames && FT_Get_Glyph_Name(face, static_cast<FT_UInt>(glyph), name, sizeof name) != 0) name[0] = 0;
        names->SetAt(glyph, name);
        // The first glyph named "space" is kept; glyph 0 cannot serve, as 0 means none was found.
        if (!opener->fSpaceGlyph && std::strcmp(name, "space") == 0) opener->fSpaceGlyph = glyph;
      }
      // Without names the index holds only empty strings. It is kept for kind 2, so that
      // GetEncoding can still build an encoding, which then gets the identity id.
      if (!hasNames && opener->fKind != 2) {
        names->Release();
        names = nullptr;
      }
      opener->fGlyphNames = names;
    }
    if (opener->fKind == 2 && face->charmap && face->charmap->platform_id == 3 && face->charmap->encoding_id == 0) {
      FT_UInt glyph = 0;
      // Symbol maps often place their codes in a high page: a first code of 0xF020 gives the
      // offset 0xF000, which GetEncoding takes off again.
      opener->fSymbolOffset = static_cast<int32_t>(FirstCode(face, &glyph) & 0xFF00);
    }
  }
  fGlyphNames = opener->fGlyphNames;
  fNamesLoaded = 1;
  fSpaceGlyph = opener->fSpaceGlyph;
  fSymbolOffset = opener->fSymbolOffset;
}

bool FntFT::SetGlyphByName(int code, const char* glyphName) {
  if (code < 0 || code > 255) return false;
  if (fNamesWanted && !fNamesLoaded) LoadGlyphNames();
  const int32_t glyph = fGlyphNames && glyphName ? fGlyphNames->IndexOf(glyphName) : -1;
  const bool found = glyph > 0;
  // A name that is missing, or that leads to glyph 0, makes the code draw the space glyph, and the
  // caller gets false.
  fCodeTable[code] = static_cast<uint16_t>(found ? glyph : fSpaceGlyph);
  return found;
}

// Fills the code table from the encoding's names. Returns 0 when it leaves the table alone:
// without an encoding, with a to-Unicode kind set, or for a symbolic font of kind 2.
int FntFT::ApplyEncoding(CharEnc* encoding) {
  if (fToUnicodeKind != 0 || !encoding || (fKind == 2 && (fFlags & kFntSymbolic))) return 0;
  if (fNamesWanted && !fNamesLoaded) LoadGlyphNames();
  const char* const* names = encoding->GetNames();
  if (fKind == 2) {
    const bool unicodeMap = fFace->charmap && fFace->charmap->encoding == FT_ENCODING_UNICODE;
    CharEnc* macRoman = unicodeMap ? nullptr : CharEnc::New(CharEnc::kMacRoman);
    for (int code = 0; code < 256; ++code) {
      const char* name = names[code];
      if (!name) continue;
      int value = 0;
      // The name must become a code of the map the face has selected. "Adieresis" is 196 in
      // Unicode but 128 in Mac Roman, so the wrong choice would fetch another glyph.
      if (unicodeMap) {
        value = GlyphName_ToUnicode(name);
      } else {
        value = macRoman->FindCode(name);
        if (value < 0) value = macRoman->FindCodeWithAlternates(name);
      }
      FT_UInt glyph = value > 0 && fFace->charmap ? FT_Get_Char_Index(fFace, static_cast<FT_ULong>(value)) : 0;
      if (glyph == 0 && fGlyphNames) {
        const int32_t named = fGlyphNames->IndexOf(name);
        glyph = named > 0 ? static_cast<FT_UInt>(named) : 0;
      }
      // A code whose name leads to no glyph keeps the entry it had.
      if (glyph) fCodeTable[code] = static_cast<uint16_t>(glyph);
    }
    gco_Release(macRoman);
    return 1;
  }
  if (!fGlyphNames) return 1;
  const int32_t count = fGlyphNames->Count();
  // For other kinds the walk goes from glyphs to codes, since one name may stand at several codes,
  // such as "space" at 32 and 160. Only entries still 0 are filled, so the first glyph of a name
  // wins.
  for (int32_t glyph = 0; glyph < count; ++glyph) {
    const char* name = fGlyphNames->TextAt(glyph);
    if (!name || !*name) continue;
    int32_t codes[256];
    const int32_t n = encoding->FindCodes(name, codes, 256);
    for (int32_t i = 0; i < n; ++i) {
      if (!fCodeTable[codes[i]]) fCodeTable[codes[i]] = static_cast<uint16_t>(glyph);
    }
  }
  // Alternate names come in a second pass, so they serve only codes for which the exact name gave
  // no glyph.
  for (int code = 0; code < 256; ++code) {
    if (fCodeTable[code] || !names[code]) continue;
    const char* const* alternates = GlyphName_Alternates(names[code]);
    for (; alternates && *alternates; ++alternates) {
      const int32_t glyph = fGlyphNames->IndexOf(*alternates);
      if (glyph > 0) {
        fCodeTable[code] = static_cast<uint16_t>(glyph);
        break;
      }
    }
  }
  return 1;
}

// Builds the encoding once and keeps it in fEncoding; null when a to-Unicode kind is set or the
// face has no name index.
CharEnc* FntFT::GetEncoding() {
  if (fEncoding) return fEncoding;
  if (fToUnicodeKind != 0) return nullptr;
  if (!fNamesLoaded) LoadGlyphNames();
  if (!fGlyphNames) return nullptr;
  const char* names[256] = {};
  bool any = false;
  if (fFace->charmap) {
    FT_UInt glyph = 0;
    // FreeType reports the end of the map by glyph 0, not by a code.
    for (FT_ULong code = FirstCode(fFace, &glyph); glyph != 0; code = FT_Get_Next_Char(fFace, code, &glyph)) {
      // With the offset 0xF000, code 0xF041 lands at 65. Codes outside 0 to 255 are passed over
      // but still count as a map in use.
      const long at = static_cast<long>(code) - fSymbolOffset;
      const char* name = fGlyphNames->TextAt(static_cast<int32_t>(glyph));
      any = true;
      if (at >= 0 && at < 256 && name && *name) names[at] = name;
    }
  }
  // With no mapped characters the glyph index serves as the code: a glyph 3 named "A" is entered
  // at code 3.
  if (!any) {
    const int32_t count = fGlyphNames->Count() < 256 ? fGlyphNames->Count() : 256;
    for (int32_t glyph = 0; glyph < count; ++glyph) {
      const char* name = fGlyphNames->TextAt(glyph);
      if (name && *name) names[glyph] = name;
    }
  }
  fEncoding = CharEnc::NewFromNames(names);
  bool textual = false;
  for (const char* name : names) textual = textual || (name && GlyphName_ToUnicode(name) > 32);
  // If no name leads to a character above 32, the names say nothing about the text, and the
  // encoding is marked as identity.
  if (!textual) fEncoding->SetId(CharEnc::kIdentity);
  return fEncoding;
}

}  // namespace pdfengine
