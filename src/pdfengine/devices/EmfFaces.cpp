/*
 * Finds, for a PDF font, an installed face that can show its letters. The font's name is split
 * into family and style, fontconfig is asked for the nearest match to them, and the family and
 * character set of that match are kept in known_ under the name and the style flags. For is the
 * entry and draws on the helpers above it, while Has later answers from the character set that For
 * stored. A face with an empty family is a result like the others and stays cached too.
 */
#include "pdfengine/devices/EmfFaces.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <vector>

#include "pdfengine/gfx/fnt.h"

namespace pdfengine {

namespace {

constexpr uint32_t kNonSymbolic = 0x20;

// The cast to unsigned char is needed because tolower is undefined for the negative values a plain
// char can hold.
bool Contains(const std::string& text, const char* word) {
  std::string lower, target(word);
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char& c : target) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find(target) != std::string::npos;
}

bool ContainsAny(const std::string& text, std::initializer_list<const char*> words) {
  for (const char* word : words)
    if (Contains(text, word)) return true;
  return false;
}

// "TimesNewRoman" is known to fontconfig as "Times New Roman".
std::string Spaced(const std::string& family) {
  std::string spaced;
  for (size_t i = 0; i < family.size(); ++i) {
    // A break falls only between a small letter and a capital, so "CMBX" stays whole while
    // "TeXGyre" becomes "Te XGyre".
    if (i > 0 && std::isupper(static_cast<unsigned char>(family[i])) &&
        std::islower(static_cast<unsigned char>(family[i - 1])))
      spaced += ' ';
    spaced += family[i];
  }
  return spaced;
}

// What stands behind the name when fontconfig knows no face of it.
const char* GenericFamily(const std::string& family, Fnt* font) {
  // The order of the tests decides: "DejaVuSansMono" holds "Sans" as well, but is caught here
  // first as monospace.
  if (font->HasFlags(kFntFixedPitch) || ContainsAny(family, {"Mono", "MonL", "Courier", "Typewriter", "CMTT", "Code"}))
    return "monospace";
  if (ContainsAny(family, {"Sans", "SanL", "Arial", "Helvetica", "Gothic", "Grotesk", "Verdana", "Tahoma", "Calibri", "CMSS"}))
    return "sans-serif";
  // Only a name that told nothing so far gets here, and the flags decide. A font with neither the
  // serif nor the nonsymbolic flag ends as serif.
  if (!font->HasFlags(kFntSerif) && font->HasFlags(kNonSymbolic) && !ContainsAny(family, {"Times", "Roman", "Serif"}))
    return "sans-serif";
  return "serif";
}

std::u16string Utf16(const char* utf8) {
  std::u16string out;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8);
  while (*p) {
    char32_t c = *p++;
    // The lead byte tells how many bytes follow and how many of its own bits count. For E2 82 AC,
    // more is 2, the mask 0x0F leaves 2, and the two following bytes make it 0x20AC.
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (more) c &= 0x3F >> more;
    // The test for a following byte also fails on the closing zero, so a sequence cut short at the
    // end is not read past it.
    for (; more > 0 && (*p & 0xC0) == 0x80; --more) c = c << 6 | (*p++ & 0x3F);
    // Beyond 16 bits a surrogate pair is needed: 0x1F600 less 0x10000 is 0xF600, which gives
    // 0xD83D and 0xDE00.
    if (c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

}  // namespace

bool InstalledFace::Has(char32_t character) const {
  return charset && FcCharSetHasChar(static_cast<FcCharSet*>(charset.get()), character);
}

FontNameParts SplitFontName(const std::string& name) {
  std::string rest = name;
  // A subset's six capitals and a plus sign.
  if (rest.size() > 7 && rest[6] == '+') {
    bool tag = true;
    for (int i = 0; i < 6; ++i) tag = tag && std::isupper(static_cast<unsigned char>(rest[i]));
    if (tag) rest = rest.substr(7);
  }
  FontNameParts parts;
  // Only the first hyphen or comma splits, so all that follows it counts as style, as in
  // "Arial,Bold".
  const size_t split = rest.find_first_of("-,");
  parts.family = rest.substr(0, split);
  const std::string style = split == std::string::npos ? std::string() : rest.substr(split + 1);
  // The longest suffix comes first: with "MT" ahead of it, "TimesNewRomanPSMT" would keep its
  // "PS". The size test below leaves a family alone that is nothing but the suffix.
  for (const char* suffix : {"PSMT", "MT", "PS"}) {
    const std::string s(suffix);
    if (parts.family.size() > s.size() && parts.family.compare(parts.family.size() - s.size(), s.size(), s) == 0) {
      parts.family.resize(parts.family.size() - s.size());
      break;
    }
  }
  // TeX's bold faces say so in their names' letters: CMBX10, CMB10.
  parts.bold = ContainsAny(style, {"Bold", "Black", "Heavy", "Semibold", "Demi"}) ||
               ContainsAny(parts.family, {"Bold", "CMBX", "CMB1"});
  parts.italic = ContainsAny(style, {"Italic", "Oblique", "Slanted"});
  return parts;
}

EmfFaces::EmfFaces() { FcInit(); }
EmfFaces::~EmfFaces() = default;

const InstalledFace& EmfFaces::For(Fnt* font) {
  const char* name = font->GetName();
  // The flags are part of the key because one name can come with different bold and italic flags,
  // and each combination asks for another face.
  const std::string key = std::string(name ? name : "") + "/" + std::to_string(font->HasFlags(kFntBold)) +
                          std::to_string(font->HasFlags(kFntItalic));
  if (auto found = known_.find(key); found != known_.end()) return found->second;
  // The entry exists before the lookup, so each early return below leaves an empty family cached
  // and the search is not repeated. References into a std::map outlast later insertions, so a
  // returned face stays valid as long as this object.
  InstalledFace& face = known_[key];
  const FontNameParts parts = SplitFontName(name ? name : "");
  face.weight = parts.bold || font->HasFlags(kFntBold) ? 700 : 400;
  face.italic = parts.italic || font->HasFlags(kFntItalic);
  // A symbolic font's codes are no letters a face of another font could show.
  if (font->HasFlags(kFntSymbolic) && !font->HasFlags(kNonSymbolic) && !font->GetToUnicode()) return face;

  FcPattern* pattern = FcPatternCreate();
  std::vector<std::string> families;
  if (!parts.family.empty()) families = {parts.family, Spaced(parts.family)};
  // Behind the name, the standard faces of PDF readers, whose letters are as wide as those of
  // the fonts PDF files most often name, then fontconfig's own kinds.
  const std::string generic = GenericFamily(parts.family, font);
  families.push_back(generic == "monospace" ? "Courier" : generic == "sans-serif" ? "Helvetica" : "Times");
  families.push_back(generic);
  for (const std::string& family : families)
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, face.weight >= 700 ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, face.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // FcFontMatch expects both substitutions to have been made on the pattern, the configuration's
  // first and the defaults after it.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return face;
  FcChar8* family = nullptr;
  FcCharSet* charset = nullptr;
  // The family recorded is that of the match, which may differ from the one asked for. Both
  // strings and sets still belong to the match here, so they are converted or referenced before it
  // is destroyed. If either is lacking, the face stays empty.
  if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family &&
      FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch && charset) {
    face.family = Utf16(reinterpret_cast<const char*>(family));
    face.charset = std::shared_ptr<void>(FcCharSetCopy(charset), [](void* set) {
      FcCharSetDestroy(static_cast<FcCharSet*>(set));
    });
  }
  FcPatternDestroy(match);
  return face;
}

}  // namespace pdfengine
