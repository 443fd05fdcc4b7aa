/*
 * Opens font programs from a path or from memory with FreeType, maps codes to glyphs, and measures
 * and renders them. Opening runs in a fixed order: the thread's library, the face, Adopt to count
 * the face, then SetUp, which reads name, flags and character map from it. Measuring and rendering
 * go from GlyphIndex to a glyph load, unscaled for widths and scaled by the rendering matrix for
 * bitmaps. A copied font shares the face of the font that opened it and holds a reference to that
 * font. Size, transform and glyph slot belong to the face, so a load by one of them replaces what
 * another had loaded.
 */
#include "pdfengine/gfx/fntft.h"

#include <cmath>
#include <cstring>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/mthread.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gco/stringmap.h"
#include "pdfengine/gfx/charenc.h"
#include "pdfengine/gfx/fntftglyphtable.h"

namespace pdfengine {

GCO_DEFINE_CLASS(FntFT, Fnt);

namespace {

// Widths are read in font units. FT_LOAD_IGNORE_TRANSFORM keeps out the matrix that an earlier
// LoadScaled left on the face.
constexpr FT_Int32 kLoadUnscaled = FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM;
constexpr FT_Int32 kLoadScaled = FT_LOAD_NO_BITMAP;
// The slant of a made-up italic: x += 0.2126 y, as FreeType's own oblique.
constexpr FT_Fixed kSlant = 0x0366A;

// A thread's library lives until the thread lets it go and its last face is closed: faces of a
// thread's font cache may be closed after the library's thread value was discarded.
struct ThreadLibrary {
  FT_Library library = nullptr;
  // Faces counted in by Adopt and not yet closed by a font's destructor.
  int32_t faces = 0;
  bool released = false;
};

ThreadVar* gLibrary = nullptr;

// Runs after either condition may have changed, so whichever comes last, the release or the
// closing of the last face, ends the library. FT_Done_FreeType also destroys the faces still open,
// so ending it earlier would leave fonts with dangling faces.
void CloseWhenUnused(ThreadLibrary* owner) {
  if (!owner->released || owner->faces > 0) return;
  FT_Done_FreeType(owner->library);
  delete owner;
}

void FreeLibrary(void* value) {
  auto* owner = static_cast<ThreadLibrary*>(value);
  owner->released = true;
  CloseWhenUnused(owner);
}

// Each thread gets a library of its own, made on first use. A failed start raises before an owner
// is allocated, so the next call tries again.
ThreadLibrary* CurrentLibrary() {
  auto* owner = static_cast<ThreadLibrary*>(ThreadVar_Access(&gLibrary, FreeLibrary));
  if (!owner) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) RaiseErrorMsg<GXE>(GXE::freetypeerror, "Error from FreeType Lib");
    owner = new ThreadLibrary{library};
    gLibrary->Set(owner);
  }
  return owner;
}

FntFT* NewFont() { return gco_New<FntFT>(); }

}  // namespace

void FntFT::FactoryInit(ClassRecord* c) {
  Fnt::FactoryInit(c);
  Library();
}

void FntFT::FactoryTerm(ClassRecord* c) {
  if (gLibrary) {
    if (void* owner = gLibrary->Get()) {
      // The thread's value is cleared first because FreeLibrary may delete the owner at once.
      gLibrary->Set(nullptr);
      FreeLibrary(owner);
    }
  }
  Fnt::FactoryTerm(c);
}

FT_Library FntFT::Library() { return CurrentLibrary()->library; }

// Must run on the thread that opened the face, since it counts the face against the current
// thread's library. The destructor takes the count back through fLibrary, whichever thread it runs
// on.
void FntFT::Adopt(FT_FaceRec_* face) {
  fFace = face;
  fLibrary = CurrentLibrary();
  ++static_cast<ThreadLibrary*>(fLibrary)->faces;
}

FntFT* FntFT::Open(const char* path) { return OpenFace(path, 0); }

FntFT* FntFT::OpenFace(const char* path, int faceIndex) {
  if (!path) return nullptr;
  FntFT::Class();
  FT_Face face = nullptr;
  if (FT_New_Face(Library(), path, faceIndex, &face) != 0) return nullptr;
  FntFT* font = NewFont();
  font->Adopt(face);
  font->fPath = static_cast<char*>(rt_memdup(path, static_cast<int32_t>(std::strlen(path)) + 1));
  font->fOpenedByPath = 1;
  font->fNamesWanted = 1;
  font->SetUp(0);
  return font;
}

// With ownsData the buffer passes to this call even on failure, when it is freed here. Otherwise
// the caller must keep it alive as long as the font and its copies, since FreeType reads from it
// until the face is closed.
FntFT* FntFT::OpenMemory(uint8_t* data, int32_t size, bool ownsData, bool namesWanted, uint32_t styleFlags,
                         const char** whyNot) {
  FntFT::Class();
  FT_Face face = nullptr;
  if (data && size > 0 && FT_New_Memory_Face(Library(), data, size, 0, &face) != 0 && size > 10) {
    // The second try changes the bytes, so a borrowed buffer is duplicated first and the caller's
    // stays as it was. The size test above ensures that bytes 8 and 9 exist.
    if (!ownsData) {
      data = static_cast<uint8_t*>(rt_memdup(data, size));
      ownsData = true;
    }
    std::memcpy(data + 8, data + 4, 2);
    if (FT_New_Memory_Face(Library(), data, size, 0, &face) != 0) face = nullptr;
  }
  // Written even when the face opened, so it means something only if null is returned.
  if (whyNot != nullptr) *whyNot = "its program is no font FreeType reads";
  if (face && !GlyphLocationsFit(face)) {
    // The face is not adopted yet, so it is closed without touching the library's count. It has to
    // go before the data it reads is freed below.
    FT_Done_Face(face);
    face = nullptr;
    if (whyNot != nullptr) *whyNot = "its glyph locations point past its glyph data";
  }
  if (!face) {
    if (ownsData) rt_free(data);
    return nullptr;
  }
  FntFT* font = NewFont();
  font->Adopt(face);
  font->fData = data;
  font->fDataSize = size;
  font->fOwnsData = ownsData;
  font->fNamesWanted = namesWanted;
  font->SetUp(styleFlags);
  return font;
}

bool FntFT::NameNeedsHinting(const char* name) {
  if (*name == '/') ++name;
  // Plain char may be signed, and a byte such as 0xB0 would then compare as -80 and miss the
  // range.
  const auto first = static_cast<unsigned char>(*name);
  if (first >= 0xB0 && first <= 0xBF) return true;
  for (const char* marker : {"DLC", "HuaTian", "Kai", "MingLi", "DHP", "DFP"}) {
    if (std::strstr(name, marker)) return true;
  }
  return false;
}

void FntFT::SizeFromMatrix(const double m[6], int32_t* pixelSize, int32_t transform[4]) {
  const double b = m[1];
  const double d = m[3];
  const double s = b == 0 ? std::fabs(d) : d == 0 ? std::fabs(b) : std::sqrt(b * b + d * d);
  double truncated = std::trunc(s);
  if (truncated < 1) truncated = 1;
  if (truncated > 65535) truncated = 65535;
  *pixelSize = static_cast<int32_t>(truncated);
  const double scale = s > 0 ? s : 1;
  const double parts[4] = {m[0] / scale, m[2] / scale, b / scale, d / scale};
  for (int i = 0; i < 4; ++i) transform[i] = static_cast<int32_t>(std::trunc(parts[i] * 65536.0));
}

// Face, data, map and glyph names are copied as bare pointers. They stay valid through the
// reference to fOwner, and the destructor of a copy releases that reference and nothing else of
// its own.
FntFT::FntFT(const FntFT& source, int)
    : Fnt(source, 0),
      fOwner(const_cast<FntFT&>(source).Opener()),
      fFace(source.fFace),
      fData(source.fData),
      fDataSize(source.fDataSize),
      fOpenedByPath(source.fOpenedByPath),
      fIdentityMapping(source.fIdentityMapping),
      fCidMap(source.fCidMap),
      fCidCount(source.fCidCount),
      fSymbolOffset(source.fSymbolOffset),
      fSpaceGlyph(source.fSpaceGlyph),
      fGlyphNames(source.fGlyphNames),
      fNamesWanted(source.fNamesWanted),
      fNamesLoaded(source.fNamesLoaded),
      fHinting(source.fHinting),
      fSyntheticBold(source.fSyntheticBold),
      fSyntheticItalic(source.fSyntheticItalic),
      fGlyphCount(source.fGlyphCount) {
  fOwner->AddRef();
}

FntFT::~FntFT() {
  if (fOwner) {
    fOwner->Release();
    return;
  }
  if (fFace) {
    // The order matters: the face is closed before its library may go and before the memory it
    // reads is freed.
    FT_Done_Face(fFace);
    auto* owner = static_cast<ThreadLibrary*>(fLibrary);
    --owner->faces;
    CloseWhenUnused(owner);
  }
  rt_free(fPath);
  if (fOwnsData) rt_free(fData);
  gco_Release(fGlyphNames);
}

Generic* FntFT::Clone() const {
  // Names are loaded before the copy is made, so that they belong to this font and the copy shares
  // them.
  if (fNamesWanted && !fNamesLoaded) const_cast<FntFT*>(this)->LoadGlyphNames();
  return Generic::Clone();
}

// Looks one step up only, so fOwner has to be the font that opened the file, not another copy.
const char* FntFT::GetPath() const { return fOwner ? fOwner->fPath : fPath; }

// Needs fFace. fKind and the symbolic flag must be set before SelectCharMap, which chooses by
// them. Family "Foo" with style "Bold" becomes "/Foo Bold"; the style "Regular" is left out.
void FntFT::SetUp(uint32_t styleFlags) {
  fKind = 1;
  fHinting = rt_Options::GetBool("FreeTypeHinting", false);
  char name[kNameSize] = {};
  std::strncpy(name, fFace->family_name ? fFace->family_name : "", kNameSize - 1);
  if (fFace->style_name && std::strcmp(fFace->style_name, "Regular") != 0) {
    std::strncat(name, " ", kNameSize - 1 - std::strlen(name));
    std::strncat(name, fFace->style_name, kNameSize - 1 - std::strlen(name));
  }
  Fnt::SetName(name);
  fFlags = 0;
  if (FT_IS_FIXED_WIDTH(fFace)) fFlags |= kFntFixedPitch;
  // Serif is guessed from the first letter alone: names in H or A count as sans serif, others as
  // serif. The local name is tested because fName begins with "/".
  if (name[0] != 'H' && name[0] != 'A') fFlags |= kFntSerif;
  if (fFace->style_flags & FT_STYLE_FLAG_ITALIC) fFlags |= kFntItalic;
  if (fFace->style_flags & FT_STYLE_FLAG_BOLD) fFlags |= kFntBold;
  fFlags |= styleFlags & kFntSymbolic;
  if (FT_IS_SFNT(fFace)) {
    fKind = 2;
    if (NameNeedsHinting(name)) fHinting = 1;
  }
  fGlyphCount = static_cast<int32_t>(fFace->num_glyphs);
  SelectCharMap();
  const double em = fFace->units_per_EM > 0 ? fFace->units_per_EM : 1000.0;
  fBBox[0] = fFace->bbox.xMin / em;
  fBBox[1] = fFace->bbox.yMin / em;
  fBBox[2] = fFace->bbox.xMax / em;
  fBBox[3] = fFace->bbox.yMax / em;
  fHasProgram = 1;
}

// For an sfnt font the order is the Windows symbol map (3, 0) or Unicode map (3, 1) by the
// symbolic flag, then Mac Roman (1, 0), then the first map. Other fonts take the first map, unless
// there are exactly two and the first is Unicode, when the second is used. A face without maps is
// left so, and GlyphIndex handles that case.
void FntFT::SelectCharMap() {
  const int count = fFace->num_charmaps;
  if (count == 0) return;
  FT_CharMap chosen = nullptr;
  auto find = [&](int platform, int encoding) -> FT_CharMap {
    for (int i = 0; i < count; ++i) {
      FT_CharMap map = fFace->charmaps[i];
      if (map->platform_id == platform && map->encoding_id == encoding) return map;
    }
    return nullptr;
  };
  if (fKind == 2) {
    chosen = (fFlags & kFntSymbolic) ? find(3, 0) : find(3, 1);
    if (!chosen) chosen = find(1, 0);
    if (!chosen) chosen = fFace->charmaps[0];
  } else {
    chosen = count == 2 && fFace->charmaps[0]->encoding == FT_ENCODING_UNICODE ? fFace->charmaps[1]
                                                                                : fFace->charmaps[0];
  }
  FT_Set_Charmap(fFace, chosen);
}

// Keeps the pointer without copying or freeing the map, so the caller must keep it alive for this
// font and its copies.
void FntFT::SetCidToGidMap(const uint16_t* map, int32_t count) {
  fCidMap = map;
  fCidCount = count;
}

void FntFT::SetSyntheticBold() {
  fFlags |= kFntBold;
  fSyntheticBold = 1;
}

void FntFT::SetSyntheticItalic() {
  fFlags |= kFntItalic;
  fSyntheticItalic = 1;
}

// The first rule that applies wins: identity, CID map, the table for codes below 256, then the
// face's character map. A code past the end of the CID map falls through to the later rules. With
// fSymbolOffset 0xF000, code 0x41 would be looked up as 0xF041. Returns -1 for a negative code; 0
// is the glyph for missing characters.
int FntFT::GlyphIndex(int code) {
  if (code < 0) return -1;
  if (fIdentityMapping) return code;
  if (fCidMap && code < fCidCount) return fCidMap[code];
  if (fToUnicodeKind == 0) {
    if (code < 256 && fCodeTable[code]) return fCodeTable[code];
    if (code < 256 && !fFace->charmap) return 0;
    code |= fSymbolOffset;
  } else if (!fFace->charmap) {
    return code;
  }
  return fFace->charmap ? static_cast<int>(FT_Get_Char_Index(fFace, static_cast<FT_ULong>(code))) : 0;
}

int32_t FntFT::EmboldenStrength(bool unscaled) const {
  // One 24th of the em, in the units the glyph was loaded in.
  const long em = unscaled ? fFace->units_per_EM : static_cast<long>(fFace->size->metrics.y_ppem) * 64;
  // An em of 1000 font units gives 41; at 12 pixels per em the result is 768 / 24 = 32, half a
  // pixel in 1/64 units.
  return static_cast<int32_t>(em / 24);
}

double FntFT::GetWidth(int code) {
  const int glyph = GlyphIndex(code);
  if (glyph < 0 || fFace->units_per_EM == 0) return 0.0;
  const FT_Int32 flags = kLoadUnscaled | (fHinting ? 0 : FT_LOAD_NO_HINTING);
  if (FT_Load_Glyph(fFace, static_cast<FT_UInt>(glyph), flags) != 0) return 0.0;
  FT_Pos advance = fFace->glyph->metrics.horiAdvance;
  // Matches the advance that LoadScaled widens for bold: 500 units in an em of 1000 become 541, a
  // width of 0.541.
  if (fSyntheticBold) advance += EmboldenStrength(true);
  return static_cast<double>(advance) / fFace->units_per_EM;
}

// Leaves the glyph in the face's slot for Render. Size and transform are set on each call because
// the fonts sharing the face may have different matrices.
bool FntFT::LoadScaled(int code, bool bold, bool italic) {
  const int glyph = GlyphIndex(code);
  if (glyph < 0) return false;
  int32_t pixels = 0;
  int32_t t[4] = {};
  SizeFromMatrix(fRenderMatrix, &pixels, t);
  FT_Size_RequestRec request = {FT_SIZE_REQUEST_TYPE_NOMINAL, pixels * 64L, pixels * 64L, 0, 0};
  if (FT_Request_Size(fFace, &request) != 0) return false;
  FT_Matrix matrix = {t[0], t[1], t[2], t[3]};
  FT_Set_Transform(fFace, &matrix, nullptr);
  const FT_Int32 flags = kLoadScaled | (fHinting ? 0 : FT_LOAD_NO_HINTING);
  if (FT_Load_Glyph(fFace, static_cast<FT_UInt>(glyph), flags) != 0) return false;
  FT_GlyphSlot slot = fFace->glyph;
  // A bitmap glyph is accepted as it is, without bold or slant; formats other than outline and
  // bitmap fail.
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return slot->format == FT_GLYPH_FORMAT_BITMAP;
  if (bold) {
    const int32_t strength = EmboldenStrength(false);
    if (FT_Outline_Embolden(&slot->outline, strength) != 0) return false;
    // FT_Outline_Embolden changes the outline only, so the advance is widened here.
    slot->advance.x += strength;
  }
  if (italic) {
    // A point at height 640 moves 136 to the right, and one on the baseline stays.
    FT_Matrix shear = {0x10000, kSlant, 0, 0x10000};
    FT_Outline_Transform(&slot->outline, &shear);
  }
  return true;
}

// Copies the bitmap out of the slot, since the next load overwrites it. The caller owns the record
// and gives it to FreeGlyphRecord. Null means that the glyph could not be loaded or rendered, or
// was too large.
FntGlyphBitmap* FntFT::Render(int code, int depth, bool bold, bool italic) {
  rt_Check(depth == 1 || depth == 8, "assert: depth == 1 || depth==8");
  if (!LoadScaled(code, bold, italic)) return nullptr;
  FT_GlyphSlot slot = fFace->glyph;
  if (FT_Render_Glyph(slot, depth == 8 ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) return nullptr;
  const FT_Bitmap& bitmap = slot->bitmap;
  const int32_t pitch = std::abs(bitmap.pitch);
  // Multiplied in 64 bits so that the product cannot overflow before the limit of 64 MiB is
  // tested; what passes also fits the int32_t size given to rt_alloc.
  const int64_t bytes = static_cast<int64_t>(pitch) * bitmap.rows;
  if (bytes > (1 << 26)) return nullptr;
  auto* record = static_cast<FntGlyphBitmap*>(rt_clalloc(sizeof(FntGlyphBitmap)));
  record->width = static_cast<int32_t>(bitmap.width);
  record->height = static_cast<int32_t>(bitmap.rows);
  record->depth = depth;
  record->rowBytes = pitch;
  record->left = slot->bitmap_left;
  record->top = slot->bitmap_top;
  record->advanceX = static_cast<int32_t>(slot->advance.x);
  record->advanceY = static_cast<int32_t>(slot->advance.y);
  // A glyph without pixels, such as a space, still returns a record, for its advance.
  if (bytes > 0) {
    record->buffer = static_cast<uint8_t*>(rt_alloc(static_cast<int32_t>(bytes)));
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      // A negative pitch means that the rows are stored bottom first: of 3 rows, row 0 is then
      // read from index 2, so the record has the top row first either way.
      const uint8_t* source = bitmap.pitch >= 0 ? bitmap.buffer + row * pitch
                                                : bitmap.buffer + (bitmap.rows - 1 - row) * pitch;
      std::memcpy(record->buffer + row * pitch, source, pitch);
    }
  }
  return record;
}

FntGlyphBitmap* FntFT::RenderGlyph(int code, int depth) {
  return Render(code, depth, fSyntheticBold, fSyntheticItalic);
}
// Emboldens whatever the synthetic flags say and adds no slant.
FntGlyphBitmap* FntFT::RenderGlyphBold(int code, int depth) { return Render(code, depth, true, false); }
FntGlyphBitmap* FntFT::RenderGlyphPlain(int code, int depth) { return Render(code, depth, false, false); }

// A null buffer asks just for the number of glyphs; count is in entries, not bytes. Glyphs that no
// code reaches keep 0. Codes come in rising order, so a glyph reached from both 0x20 and 0xA0 ends
// with 0xA0.
int32_t FntFT::GetGlyphToCodeTable(uint16_t* buffer, int32_t count) {
  if (!buffer) return fGlyphCount;
  std::memset(buffer, 0, sizeof(uint16_t) * static_cast<size_t>(count));
  if (!fFace->charmap) return fGlyphCount;
  FT_UInt glyph = 0;
  for (FT_ULong code = FT_Get_First_Char(fFace, &glyph); glyph != 0; code = FT_Get_Next_Char(fFace, code, &glyph)) {
    if (static_cast<int32_t>(glyph) < count && static_cast<int32_t>(glyph) < fGlyphCount) {
      buffer[glyph] = static_cast<uint16_t>(code);
    }
  }
  return fGlyphCount;
}

}  // namespace pdfengine
