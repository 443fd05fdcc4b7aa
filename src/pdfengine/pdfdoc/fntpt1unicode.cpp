// The Unicode side of a PDF font: its ToUnicode map laid over what the encoding says, the
// encoding of a Symbol or dingbat font renamed from private-use values, the map back from
// Unicode to codes, and how far the Unicode of its codes can be trusted.
#include <cstring>

#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gfx/charenc.h"
#include "pdfengine/gfx/charencmap.h"
#include "pdfengine/gfx/charmap.h"
#include "pdfengine/gfx/fntft.h"
#include "pdfengine/gfx/stdfonts.h"
#include "pdfengine/gfx/widecmap.h"
#include "pdfengine/pdfdoc/fntpt1.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

namespace {

// The charset of a map whose values lie mostly in the private-use range.
constexpr int32_t kPrivateUseCharset = 0x1000;

// An /Encoding entry other than a name beginning with "Identity".
bool HasNonIdentityEncoding(PdfDictionary* dictionary) {
  PdfItem* entry = dictionary->Get("/Encoding");
  if (!entry) return false;
  PdfName* name = entry->AsName();
  if (!name) return true;
  const char* text = name->GetText();
  if (*text == '/') ++text;
  return std::strncmp(text, "Identity", 8) != 0;
}

bool SameName(const char* a, const char* b) { return a == b || (a && b && !std::strcmp(a, b)); }

}  // namespace

void FntPT1::ReadToUnicode(PdfDictionary* encodingDictionary) {
  PdfItem* entry = encodingDictionary->Get("/ToUnicode");
  if (!entry || fToUnicode) return;
  fHasToUnicode = 1;
  if (PdfName* name = entry->AsName()) {
    if (!std::strcmp(name->GetText(), "/Identity-H")) {
      fToUnicode = gco_New<ProperToNativeMap>();  // two-byte codes are their own Unicode
      fToUnicodeKind = 1;
    }
    return;
  }
  PdfStream* stream = entry->AsStream();
  if (!stream) return;
  FFs* data = stream->OpenRead();  // released by the reader
  WideCMap* map = fFontKind == kCID ? WideCMap::NewToUnicode(data) : WideCMap::NewToUnicodeOneByte(data);
  if (!map) return;
  fToUnicodeIdentity = map->IsIdentityUCS();
  const int32_t charset = map->GetCharset();
  fToUnicodeKind = charset ? charset : (fFlags & kFntSymbolic) ? 2 : 1;
  if (fFontKind == kCID) {
    fToUnicode = map;
    return;
  }
  const int id = GetEncodingId();
  const bool renames = charset == kPrivateUseCharset && (id == CharEnc::kZapfDingbats ||
                                                          (id == CharEnc::kSymbol && !HasNonIdentityEncoding(encodingDictionary)));
  const bool keepsTable = renames ? (RebuildEncodingFromPrivateUse(map), false) : MergeWithEncoding(map);
  map->Release();
  if (!keepsTable) {
    fHasToUnicode = 0;  // the encoding alone gives the Unicode
    fToUnicodeKind = 0;
  }
}

void FntPT1::RebuildEncodingFromPrivateUse(const WideCMap* map) {
  uint16_t values[256];
  map->GetByteTable(values);
  const int id = GetEncodingId();
  CharEnc* names = CharEnc::New(id);
  CharEnc* rebuilt = CharEnc::New(id);
  // A code without a value takes the name of code 0, which these encodings leave unnamed.
  for (int code = 0; code < 256; ++code) rebuilt->SetName(code, names->GetNames()[values[code] & 0xFF]);
  names->Release();
  gco_Release(fEncoding);
  fEncoding = rebuilt;
  fEncodingId = id;
}

bool FntPT1::MergeWithEncoding(WideCMap* map) {
  ToWide* table = ToWide::New();
  CharEnc* encoding = GetEncoding();
  if (encoding) table->SetValues(encoding->GetUnicodes());
  uint16_t values[256];
  if (map->GetByteTable(values) != 0) {
    table->SetValues(values);
    if (map->GetMultiCount() > 0) {
      if (fToUnicodeIdentity) table->SetFromMulti(map);
      else table->SetProvider(map);
    }
    // Codes named after their Unicode values, in code order, for as long as the glyph list has
    // a name for the value; when all are named the encoding says what the map says.
    bool allNamed = encoding && encoding->GetId() > CharEnc::kIdentity;
    table->GetValues(values);
    for (int code = 0; allNamed && code < 256; ++code) {
      if (!values[code]) continue;
      const char* name = Unicode_ToGlyphName(values[code]);
      if (!name || !std::strcmp(name, "apple")) allNamed = false;
      else encoding->SetName(code, name);
    }
    const bool dingbatsAsUnicode =
        encoding && encoding->GetId() == CharEnc::kZapfDingbats && rt_Options::GetBool("UnicodeDingbats", false);
    if (allNamed && encoding->GetUnmappedCount() == 0 && !dingbatsAsUnicode) {
      table->Release();
      return false;
    }
  }
  fToUnicode = table;
  fWidenMap = gco_New<WidenProper>();
  fCodeToUnicode = UnwidenProperAndMap::New(table);
  const int32_t charset = table->GetCharset();
  fToUnicodeKind = charset ? charset : 1;
  return true;
}

void FntPT1::MakeFromUnicodeMap(PdfDictionary* encodingDictionary) {
  if (encodingDictionary != fSource || fFromUnicode) return;
  CharEnc* encoding = GetEncoding();
  if (encoding && encoding->GetUnmappedCount() == 0) fFromUnicode = ToNarrow::New(encoding->GetUnicodes());
}

CharMap* FntPT1::GetDingbatsMap() {
  if (fDingbatsMap || GetEncodingId() != CharEnc::kZapfDingbats || !fEncoding) return fDingbatsMap;
  CharEnc* dingbats = CharEnc::New(CharEnc::kZapfDingbats);
  bool renamed = false;
  for (int code = 0; code < 256 && !renamed; ++code) {
    renamed = !SameName(fEncoding->GetNames()[code], dingbats->GetNames()[code]);
  }
  if (renamed) fDingbatsMap = CharEncMap::New(fEncoding, dingbats);
  dingbats->Release();
  return fDingbatsMap;
}

int FntPT1::GetTextQuality() const {
  const int32_t unmapped = fEncoding ? fEncoding->GetUnmappedCount() : 0;
  if (!fProgramIdentity) return 1;
  // The document keeps no text setting of its own, so a ToUnicode map is judged as its zero says.
  if (fHasToUnicode && fToUnicode) return -1;
  if (fRawCodes || fHasToUnicode) return 0;
  if (GetEncodingId() == CharEnc::kSymbol) return unmapped == 0 ? 1 : 0;
  if (unmapped == 0 || fToUnicodeKind != 0 || fToUnicode) return 1;
  return unmapped < 0 ? -2 : 0;
}

}  // namespace pdfengine
