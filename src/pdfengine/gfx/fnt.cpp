/*
 * Holds the state that fonts have in common and answers their operations from it, so that a
 * derived class overrides just what it can do better. The encoding and the character maps are
 * counted objects: the copy constructor adds a reference for the pointers it copies and the
 * destructor gives them back. Names are kept with a leading "/" and handed out without it, and the
 * style read from a name is joined with the flags when a substitute is picked. Fnt::New makes the
 * instance from a class record and its caller then fills in the fields, as FntFixed::New does.
 */
#include "pdfengine/gfx/fnt.h"

#include <cstring>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gfx/charenc.h"
#include "pdfengine/gfx/charmap.h"

namespace pdfengine {

GCO_DEFINE_CLASS(Fnt, Generic);
GCO_DEFINE_CLASS(FntFixed, Fnt);

Fnt* Fnt::New(ClassRecord* c) {
  rt_Check(Generic::IsSubclassOf(Fnt::Class(), c) != nullptr, "assert: a font class");
  return static_cast<Fnt*>(Generic::New(c));
}

// Weight, slant and width words count only from the first "-" on: "Foo-BoldItalic" gives kFntBold
// | kFntItalic, 0x40040, while "FooBold" gives 0. Serif is looked for in the whole name, so it is
// settled before the return for a name without "-".
uint32_t Fnt::StyleFromName(const char* name) {
  uint32_t flags = std::strstr(name, "Serif") && !std::strstr(name, "Sans") ? uint32_t{kFntSerif} : 0u;
  const char* style = std::strchr(name, '-');
  if (!style) return flags;
  if (std::strstr(style, "Bold") || std::strstr(style, "Medium")) flags |= kFntBold;
  if (std::strstr(style, "Italic") || std::strstr(style, "Oblique")) flags |= kFntItalic;
  if (std::strstr(style, "Narrow") || std::strstr(style, "Condensed")) flags |= kFntNarrow;
  return flags;
}

Fnt::~Fnt() {
  // The same five pointers get a reference in the copy constructor. The two lists must stay equal,
  // or a map leaks or is freed while another font still uses it. fSource is held without a
  // reference and so is in neither.
  for (Generic* owned : {static_cast<Generic*>(fEncoding), static_cast<Generic*>(fWidenMap),
                         static_cast<Generic*>(fToUnicode), static_cast<Generic*>(fFromUnicode),
                         static_cast<Generic*>(fCodeToUnicode)}) {
    gco_Release(owned);
  }
}

Fnt::Fnt(const Fnt& source, int)
    : Generic(source, 0),
      fKind(source.fKind),
      fFlags(source.fFlags),
      fEmbedded(source.fEmbedded),
      fHasProgram(source.fHasProgram),
      fEncodingId(source.fEncodingId),
      fEncoding(source.fEncoding),
      fToUnicodeKind(source.fToUnicodeKind),
      fWidenMap(source.fWidenMap),
      fToUnicode(source.fToUnicode),
      fFromUnicode(source.fFromUnicode),
      fCodeToUnicode(source.fCodeToUnicode) {
  std::memcpy(fName, source.fName, sizeof fName);
  std::memcpy(fFontMatrix, source.fFontMatrix, sizeof fFontMatrix);
  std::memcpy(fRenderMatrix, source.fRenderMatrix, sizeof fRenderMatrix);
  std::memcpy(fBBox, source.fBBox, sizeof fBBox);
  for (Generic* shared : {static_cast<Generic*>(fEncoding), static_cast<Generic*>(fWidenMap),
                          static_cast<Generic*>(fToUnicode), static_cast<Generic*>(fFromUnicode),
                          static_cast<Generic*>(fCodeToUnicode)}) {
    gco_AddRef(shared);
  }
}

Generic* Fnt::Clone() const { RaiseError<Error>(Error::AbstractMethod); }

// Keeps at most 127 characters, an added "/" included, and cuts the rest. The name passed in must
// not lie in fName, which is emptied first.
void Fnt::SetName(const char* name) {
  fName[0] = 0;
  if (*name != '/') std::strcpy(fName, "/");
  std::strncat(fName, name, kNameSize - 1 - std::strlen(fName));
}

int Fnt::IsSame(const Fnt* other) const { return this == other; }
int Fnt::GetKind() const { return fKind; }
int Fnt::HasFlags(uint32_t mask) const { return (fFlags & mask) != 0; }
// Points into fName: the text changes with the next SetName and must not be freed.
char* Fnt::GetName() { return fName[0] == '/' ? fName + 1 : fName; }
void Fnt::SetMatrix(const double m[6]) { std::memcpy(fRenderMatrix, m, sizeof fRenderMatrix); }
const double* Fnt::GetMatrix() const { return fRenderMatrix; }
const double* Fnt::GetFontMatrix() const { return fFontMatrix; }
const double* Fnt::GetBBox() const { return fBBox; }
int Fnt::HasWidths() const { return 0; }
double Fnt::GetWidth(int) { return 0; }
double Fnt::GetAvgWidth() { return 0; }
void* Fnt::GetObjectId() { return nullptr; }
int Fnt::GetTextQuality() const { return 1; }
int Fnt::IsEmbedded() const { return fEmbedded; }
FntGlyphBitmap* Fnt::RenderGlyph(int, int) { return nullptr; }
FntGlyphBitmap* Fnt::RenderGlyphBold(int, int) { return nullptr; }
FntGlyphBitmap* Fnt::RenderGlyphPlain(int, int) { return nullptr; }
int Fnt::HasProgram() const { return fHasProgram; }
FntOutline* Fnt::GetGlyphOutline(int) { return nullptr; }
int Fnt::GetToUnicodeKind() const { return fToUnicodeKind; }
CharMap* Fnt::GetDingbatsMap() { return nullptr; }
CharMap* Fnt::GetWidenMap() { return fWidenMap; }
CharMap* Fnt::GetToUnicode() { return fToUnicode; }
CharMap* Fnt::GetFromUnicode() { return fFromUnicode; }
CharMap* Fnt::GetCodeToUnicode() { return fCodeToUnicode; }
// Goes through the virtual GetWidth, so a class that overrides that one alone, such as FntFixed,
// answers here too.
double Fnt::GetCIDWidth(int code) { return GetWidth(code); }
void Fnt::ReplaceProgram(Generic*) {}
void* Fnt::GetProgram() { return nullptr; }
void* Fnt::GetProgramData() { return nullptr; }

void Fnt::FreeGlyphRecord(FntGlyphBitmap* record) {
  if (!record) return;
  rt_free(record->buffer);
  rt_free(record);
}

void Fnt::FreeOutline(FntOutline* outline) {
  if (!outline) return;
  rt_free(outline->pointCounts);
  rt_free(outline->points);
  rt_free(outline->flags);
  rt_free(outline);
}

int Fnt::GetEncodingId() const { return fEncoding ? fEncoding->GetId() : fEncodingId; }

// The font keeps the encoding it makes until its destructor, so the caller borrows the pointer.
// Once the object exists, GetEncodingId asks it instead of fEncodingId. With id 0 no object is
// made and the result is null.
CharEnc* Fnt::GetEncoding() {
  if (fEncodingId == 0) return nullptr;
  if (!fEncoding) fEncoding = CharEnc::New(fEncodingId);
  return fEncoding;
}

const char* Fnt::GetStdFontName() {
  int encoding = GetEncodingId();
  if (encoding == CharEnc::kSymbol) return "Symbol";
  if (encoding == CharEnc::kZapfDingbats) return "ZapfDingbats";
  // A style given by either the flags or the name is enough. Fixed pitch is tested before serif
  // and hides it. Flags of kFntSerif with the name "/Foo-Bold" give family 1 and variant 1,
  // "Times-Bold".
  uint32_t style = (fFlags & (kFntBold | kFntItalic | kFntSerif)) | StyleFromName(fName);
  static constexpr const char* kNames[3][4] = {
      {"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"},
      {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"},
      {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"},
  };
  int family = (fFlags & kFntFixedPitch) ? 0 : (style & kFntSerif) ? 1 : 2;
  int variant = ((style & kFntBold) ? 1 : 0) + ((style & kFntItalic) ? 2 : 0);
  return kNames[family][variant];
}

// Results are optional, a null pointer skips one. The origin is centred over the glyph: a width of
// 0.6 gives vx 0.3.
void Fnt::GetVerticalMetrics(int code, double* w1y, double* vx, double* vy) {
  if (w1y) *w1y = 1.0;
  if (vx) *vx = GetCIDWidth(code) * 0.5;
  if (vy) *vy = 0.86;
}

// Returns the operand it applied, not the new flags: clearing 0x40 returns 0xFFFFFFBF.
uint32_t Fnt::SetFlags(uint32_t mask, int on) {
  if (on) {
    fFlags |= mask;
    return mask;
  }
  fFlags &= ~mask;
  return ~mask;
}

FntFixed* FntFixed::New(const char* name, double width, uint32_t flags, int encodingId) {
  auto* font = static_cast<FntFixed*>(Fnt::New(FntFixed::Class()));
  font->SetName(name);
  font->fWidth = width;
  font->fFlags = flags;
  font->fEncodingId = encodingId;
  return font;
}

}  // namespace pdfengine
