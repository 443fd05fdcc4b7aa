#include "pdfengine/gfx/charenc.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <strings.h>

#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gco/stringpool.h"
#include "pdfengine/gfx/charencmap.h"
#include "pdfengine/gfx/fonttables.h"
#include "pdfengine/gfx/stdfonts.h"

namespace pdfengine {

GCO_DEFINE_CLASS(CharEnc, Generic);
GCO_DEFINE_CLASS(StdFontEnc, CharEnc);

namespace {

constexpr const char* kBadId = "assert: encoding > 0 && encoding < numberof(gCharacterEncodings)";
constexpr uint16_t kSpaceIndex = 32;

const fonttables::EncodingRecord& Record(int id) { return fonttables::kEncodings[id - 1]; }

bool IsDefined(const char* name) { return name && *name && std::strcmp(name, ".notdef") != 0; }

// A base glyph set: its names, their Unicode values and a name index sorted once.
struct BaseSet {
  const char* const* names;
  const uint16_t* unicodes;
  int32_t count;
  int32_t sorted[512];
};

const BaseSet& BaseSetOf(int id) {
  static BaseSet sets[4];
  static std::once_flag once;
  std::call_once(once, [] {
    sets[0] = {fonttables::kFullStandardNames, fonttables::kFullStandardUnicodes, fonttables::kFullStandardCount, {}};
    for (int i = 1; i <= 3; ++i) {
      const fonttables::EncodingRecord& r = Record(CharEnc::kMacExpert + i - 1);
      sets[i] = {r.names, r.unicodes, 256, {}};
    }
    for (BaseSet& set : sets) GlyphNames_Sort(set.names, set.sorted, set.count);
  });
  return sets[id <= CharEnc::kISOLatin1 ? 0 : id - CharEnc::kMacExpert + 1];
}

// Position of a name in a base set, trying its substitutes; -1 when absent.
int32_t FindInBaseSet(const BaseSet& set, const char* name) {
  int32_t position;
  if (GlyphNames_Find(set.names, set.sorted, set.count, name, &position, 1) == 1) return position;
  return GlyphNames_FindWithAlternates(set.names, set.sorted, set.count, name);
}

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int GlyphName_ParseHexCode(const char* name, uint16_t* value) {
  if (*name == '/') ++name;
  size_t length = std::strlen(name);
  if ((length != 3 && length != 7) || !IsLetter(name[0])) return 0;
  size_t digits = length == 7 ? 3 : 1;
  if (length == 7 && !(IsLetter(name[1]) && IsLetter(name[2]))) return 0;
  bool letter = false;
  for (size_t i = digits; i < length; ++i) {
    if (!IsHexDigit(name[i])) return 0;
    letter |= !IsDigit(name[i]);
  }
  *value = static_cast<uint16_t>(std::strtoul(name + digits, nullptr, 16));
  return letter ? 1 : -1;
}

bool GlyphName_ParseDecimalCode(const char* name, uint16_t* value) {
  if (*name == '/') ++name;
  const char* at = name;
  for (int letters = 0; letters < 2 && IsLetter(*at); ++letters) ++at;
  if (*at == '0') ++at;
  const char* digits = at;
  while (IsDigit(*at)) ++at;
  if (*at || at == digits || at - digits > 3) return false;
  *value = static_cast<uint16_t>(std::atoi(digits));
  return true;
}

void CharEnc::Init(int id) {
  rt_Check(id >= kFromNames && id <= kZapfDingbats, kBadId);
  fId = id;
  if (id <= kIdentity) {
    for (int code = 0; code < 256; ++code) fGlyphIndex[code] = static_cast<uint16_t>(code);
    return;
  }
  const fonttables::EncodingRecord& record = Record(id);
  for (int code = 0; code < 256; ++code) {
    fNames[code] = record.names[code];
    fUnicode[code] = record.unicodes[code];
    fGlyphIndex[code] = record.baseIndexes[code];
    if (IsDefined(fNames[code])) ++fDefinedNames;
  }
  fUnicodeValid = true;
}

CharEnc* CharEnc::New(int id) {
  rt_Check(id >= kFromNames && id <= kZapfDingbats, kBadId);
  CharEnc* encoding = gco_New<CharEnc>();
  encoding->Init(id);
  return encoding;
}

CharEnc* CharEnc::NewFromNames(const char* const names[256]) {
  CharEnc* encoding = New(kFromNames);
  for (int code = 0; code < 256; ++code) encoding->SetName(code, names[code]);
  encoding->Analyse();
  return encoding;
}

CharEnc::~CharEnc() { gco_Release(fPool); }

Generic* CharEnc::Clone() const { rt_Fatal("assert: 0"); }

int CharEnc::IdFromName(const char* name) {
  if (!name) return -1;
  if (strncasecmp(name, "Identity", 8) == 0) return kIdentity;
  if (strcasecmp(name, "AdobeStandardEncoding") == 0) return kStandard;
  if (strncasecmp(name, "Symbol", 6) == 0) return kSymbol;
  for (int id = kStandard; id <= kZapfDingbats; ++id) {
    if (strcasecmp(name, Record(id).name) == 0) return id;
  }
  return -1;
}

const char* CharEnc::NameFromId(int id) {
  rt_Check(id >= kStandard && id <= kZapfDingbats, kBadId);
  return Record(id).name;
}

int CharEnc::BestForNames(const char* const names[256]) {
  int best = 0;
  int32_t bestCount = -1;
  for (int id : {kStandard, kSymbol, kZapfDingbats}) {
    CharEnc* target = New(id);
    CharEncMap* map = CharEncMap::NewFromNames(names, target);
    target->Release();
    if (!map) continue;
    if (map->GetMappedCount() > bestCount) {
      bestCount = map->GetMappedCount();
      best = id;
    }
    map->Release();
  }
  return best;
}

CharEnc* CharEnc::SetId(int id) {
  fId = id;
  return this;
}

int32_t CharEnc::GetUnmappedCount() const {
  if (fUnknownNames == 0 && fControlCodeNames == 0) return -fGlyphListNames;
  return fUnknownNames + fControlCodeNames;
}

void CharEnc::SortIndex() {
  if (fIndexValid) return;
  GlyphNames_Sort(fNames, fSorted, 256);
  fIndexValid = true;
}

int CharEnc::FindCode(const char* name) {
  int32_t code;
  return FindCodes(name, &code, 1) == 1 ? code : -1;
}

int32_t CharEnc::FindCodes(const char* name, int32_t* out, int32_t max) {
  SortIndex();
  return GlyphNames_Find(fNames, fSorted, 256, name, out, max);
}

int CharEnc::FindCodeWithAlternates(const char* name) {
  SortIndex();
  return GlyphNames_FindWithAlternates(fNames, fSorted, 256, name);
}

void CharEnc::SetBuiltInName(int code, const char* name) {
  const BaseSet& set = BaseSetOf(fId);
  int32_t position = FindInBaseSet(set, name);
  uint16_t value = 0;
  if (position >= 0) {
    fGlyphIndex[code] = static_cast<uint16_t>(position);
    value = set.unicodes[position];
  } else {
    fGlyphIndex[code] = kSpaceIndex;
    if (std::strcmp(name, ".notdef") != 0) {
      value = GlyphName_ToUnicode(name);
      ++(value ? fGlyphListNames : fUnknownNames);
    }
  }
  fUnicode[code] = value ? value : kUnknownUnicode;
}

uint16_t CharEnc::SetName(int code, const char* name) {
  rt_Check(code >= 0 && code < 256, "assert: charNum >= 0 && charNum < 256");
  fIndexValid = false;
  if (!fPool) fPool = StringPool::New(128);
  fDefinedNames += static_cast<int>(IsDefined(name)) - static_cast<int>(IsDefined(fNames[code]));
  if (!name) {
    fNames[code] = nullptr;
    fUnicode[code] = 0;
    return 0;
  }
  fNames[code] = fPool->AddString(name);
  if (fId > kIdentity) {
    SetBuiltInName(code, name);
  } else {
    fGlyphIndex[code] = static_cast<uint16_t>(code);
    uint16_t value = GlyphName_ToUnicode(name);
    if (!value && std::strcmp(name, ".notdef") != 0) ++fUnknownNames;
    fUnicode[code] = value ? value : kUnknownUnicode;
  }
  return fUnicode[code];
}

const uint16_t* CharEnc::GetUnicodes() {
  if (!fUnicodeValid) {
    for (int code = 0; code < 256; ++code) {
      if (fUnicode[code] == 0 && fNames[code]) fUnicode[code] = GlyphName_ToUnicode(fNames[code]);
    }
    fUnicodeValid = true;
  }
  return fUnicode;
}

void CharEnc::ReadCodeNames(bool hexadecimal) {
  fCodeNames = fControlCodeNames = fUnknownNames = 0;
  for (int code = 0; code < 256; ++code) {
    const char* name = fNames[code];
    if (!IsDefined(name)) continue;
    uint16_t value = 0;
    bool coded = hexadecimal ? GlyphName_ParseHexCode(name, &value) != 0 : GlyphName_ParseDecimalCode(name, &value);
    if (!coded) {
      if (!GlyphName_ToUnicode(name)) ++fUnknownNames;
      continue;
    }
    ++fCodeNames;
    if (value < 32) {
      ++fControlCodeNames;
    } else if (const char* glyph = Unicode_ToGlyphName(value)) {
      SetName(code, glyph);
    } else {
      ++fUnknownNames;
    }
  }
}

void CharEnc::Analyse() {
  fDefinedNames = 0;
  bool hexadecimal = false, decimal = false;
  for (const char* name : fNames) {
    if (!IsDefined(name)) continue;
    ++fDefinedNames;
    uint16_t value;
    hexadecimal |= GlyphName_ParseHexCode(name, &value) == 1;
    decimal |= GlyphName_ParseDecimalCode(name, &value);
  }
  if (fId == kZapfDingbats || (!hexadecimal && !decimal)) return;
  ReadCodeNames(hexadecimal);
}

StdFontEnc* StdFontEnc::New(const char* fontName, const char* const* names) {
  const StdFontRecord* font = StdFont_Find(fontName);
  if (!font) return nullptr;
  int id = font->glyphNames == fonttables::kFullStandardNames               ? kStandard
           : font->glyphNames == fonttables::kEncodings[kSymbol - 1].names ? kSymbol
           : font->glyphNames == fonttables::kEncodings[kZapfDingbats - 1].names
               ? kZapfDingbats
               : 0;
  rt_Check(id != 0, "stdfont.encoding");
  StdFontEnc* encoding = gco_New<StdFontEnc>();
  encoding->Init(id);
  encoding->fFont = font;
  for (int code = 0; names && code < 256; ++code) {
    if (names[code]) encoding->SetName(code, names[code]);
  }
  return encoding;
}

const char* StdFontEnc::GetFontName() const { return fFont->name; }
uint32_t StdFontEnc::GetFontFlags() const { return fFont->flags; }

const uint16_t* StdFontEnc::GetWidths() {
  const uint16_t* glyphs = GetGlyphIndexes();
  for (int code = 0; code < 256; ++code) {
    fWidths[code] = glyphs[code] < fFont->glyphCount ? fFont->widths[glyphs[code]] : 0;
  }
  return fWidths;
}

}  // namespace pdfengine
