/*
 * Asks fontconfig which font file answers a family, weight and slant, or a character, and lists
 * the installed scalable faces. Both resolving functions build a pattern, let Match choose a face
 * and note what must be synthesised, then keep the answer, failures included, for later calls.
 * Listing queries fontconfig afresh each time. One non-recursive mutex covers the fontconfig calls
 * and the kept answers: Match and FamilyPattern run with it held, while FindFaceForCharacter takes
 * it itself.
 */
#include "platform/gdi/FontResolver.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>

namespace oxu::gdi {
namespace {

constexpr const char* kDefaultFamily = "Arial";

std::mutex& ConfigLock() {
  static std::mutex* lock = new std::mutex;
  return *lock;
}

// Substitution alters `pattern`, which the caller still owns and destroys. `out` is written only
// when the match names a file.
bool Match(FcPattern* pattern, int weight, bool italic, ResolvedFace& out) {
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // This returns the nearest face, not an exact one, so an unknown family normally still resolves.
  // It relies on both substitutions having been applied first.
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (!match) return false;
  // These strings belong to `match`, so they are copied into `out` before it is destroyed.
  FcChar8* file = nullptr;
  FcChar8* family = nullptr;
  // The defaults stand for properties the match lacks: with no weight given it counts as regular,
  // and a request for 700 then sets syntheticBold.
  int index = 0, matchedWeight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
  FcBool embolden = FcFalse;
  bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
  if (ok) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &matchedWeight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
      out.family = reinterpret_cast<const char*>(family);
    out.path = reinterpret_cast<const char*>(file);
    out.index = index;
    // Fontconfig's own rules say when a face is to be made bold; a face lighter than asked for is.
    out.syntheticBold = weight >= 600 && (embolden || matchedWeight < FC_WEIGHT_DEMIBOLD);
    // An oblique face is not roman, so it is not slanted a second time.
    out.syntheticItalic = italic && slant == FC_SLANT_ROMAN;
  }
  FcPatternDestroy(match);
  return ok;
}

// The faces dialogs and controls name draw with Liberation Sans, as the metric-compatible
// stand-in; fontconfig alone would pick a wider face for them.
std::string FamilyFor(const std::string& family) {
  static const char* const kSansSerifDialogFaces[] = {"MS Shell Dlg", "MS Shell Dlg 2", "MS Sans Serif",
                                                      "Microsoft Sans Serif", "Tahoma", "Segoe UI"};
  if (family.empty()) return kDefaultFamily;
  for (const char* face : kSansSerifDialogFaces) {
    if (strcasecmp(family.c_str(), face) == 0) return "Liberation Sans";
  }
  return family;
}

FcPattern* FamilyPattern(const std::string& family, int weight, bool italic) {
  FcPattern* pattern = FcPatternCreate();
  const std::string name = FamilyFor(family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  // Fontconfig has its own weight scale, on which 400 becomes 80 and 700 becomes 200. Zero or less
  // means no preference and is taken as normal.
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight <= 0 ? 400 : weight));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  return pattern;
}

bool FindFaceForCharacter(char32_t c, const std::string& family, ResolvedFace& out);

}  // namespace

// Matching is slow next to measuring, and fonts are made and dropped often: answers are kept for
// the life of the process (the installed fonts do not change under a running program).
bool ResolveFace(const std::string& family, int weight, bool italic, ResolvedFace& out) {
  // The key holds the family as the caller spelt it, so spellings differing in case get separate
  // entries. An empty optional records a failed match, which is then not repeated.
  static auto* answers = new std::map<std::tuple<std::string, int, bool>, std::optional<ResolvedFace>>;
  std::lock_guard lock(ConfigLock());
  auto key = std::make_tuple(family, weight, italic);
  auto known = answers->find(key);
  if (known == answers->end()) {
    FcPattern* pattern = FamilyPattern(family, weight, italic);
    ResolvedFace face;
    bool ok = Match(pattern, weight, italic, face);
    FcPatternDestroy(pattern);
    known = answers->emplace(key, ok ? std::optional<ResolvedFace>(face) : std::nullopt).first;
  }
  if (!known->second) return false;
  out = *known->second;
  return true;
}

bool ResolveFaceForCharacter(char32_t c, const std::string& family, ResolvedFace& out) {
  static auto* answers = new std::map<std::pair<char32_t, std::string>, std::optional<ResolvedFace>>;
  {
    // The lock is dropped at the end of this block because FindFaceForCharacter locks the same
    // mutex and would deadlock. Two threads may thus search for the same key; emplace keeps the
    // first answer.
    std::lock_guard lock(ConfigLock());
    auto known = answers->find({c, family});
    if (known != answers->end()) {
      if (known->second) out = *known->second;
      return known->second.has_value();
    }
  }
  // `out` means something only when the result is true: the search fills it before it checks that
  // the face has the character.
  bool has = FindFaceForCharacter(c, family, out);
  std::lock_guard lock(ConfigLock());
  answers->emplace(std::make_pair(c, family), has ? std::optional<ResolvedFace>(out) : std::nullopt);
  return has;
}

namespace {

bool FindFaceForCharacter(char32_t c, const std::string& family, ResolvedFace& out) {
  std::lock_guard lock(ConfigLock());
  FcPattern* pattern = FamilyPattern(family, 400, false);
  FcCharSet* chars = FcCharSetCreate();
  FcCharSetAddChar(chars, c);
  FcPatternAddCharSet(pattern, FC_CHARSET, chars);
  FcCharSetDestroy(chars);
  // With weight 400 and no italic, Match sets neither synthetic flag.
  bool ok = Match(pattern, 400, false, out);
  FcPatternDestroy(pattern);
  if (!ok) return false;
  // The best match may still lack the character when no installed face has it.
  FcPattern* query = FcPatternBuild(nullptr, FC_FILE, FcTypeString, out.path.c_str(), FC_INDEX, FcTypeInteger,
                                    out.index, nullptr);
  FcObjectSet* objects = FcObjectSetBuild(FC_CHARSET, nullptr);
  // Lists the chosen file and index again to read the character set the face really has.
  FcFontSet* set = FcFontList(nullptr, query, objects);
  bool has = false;
  for (int i = 0; set && i < set->nfont && !has; ++i) {
    FcCharSet* cs = nullptr;
    if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &cs) == FcResultMatch) has = FcCharSetHasChar(cs, c);
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(query);
  return has;
}

}  // namespace

namespace {

// The last English value of a text property (fontconfig lists a face's typographic family first
// and its legacy family after it), else the last value.
std::string LastEnglish(FcPattern* face, const char* object, const char* langObject) {
  // Values and languages run in parallel by index: A (en), B (en), C (fr) yields B, and with no
  // English entry the result is C.
  std::string last, english;
  FcChar8* value = nullptr;
  for (int i = 0; FcPatternGetString(face, object, i, &value) == FcResultMatch; ++i) {
    last = reinterpret_cast<const char*>(value);
    FcChar8* lang = nullptr;
    if (FcPatternGetString(face, langObject, i, &lang) == FcResultMatch && strcasecmp(reinterpret_cast<const char*>(lang), "en") == 0)
      english = last;
  }
  return english.empty() ? last : english;
}

std::string First(FcPattern* face, const char* object) {
  FcChar8* value = nullptr;
  return FcPatternGetString(face, object, 0, &value) == FcResultMatch ? reinterpret_cast<const char*>(value) : std::string();
}

}  // namespace

std::vector<InstalledFace> ListInstalledFaces(const std::vector<char32_t>& probes) {
  std::vector<InstalledFace> faces;
  std::lock_guard lock(ConfigLock());
  FcPattern* query = FcPatternBuild(nullptr, FC_SCALABLE, FcTypeBool, FcTrue, nullptr);
  // The listed patterns carry only the properties named here, so any further one read in the loop
  // must be added.
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_STYLE, FC_STYLELANG, FC_FULLNAME, FC_WEIGHT,
                                          FC_SLANT, FC_SPACING, FC_CHARSET, nullptr);
  FcFontSet* set = FcFontList(nullptr, query, objects);
  for (int i = 0; set && i < set->nfont; ++i) {
    FcPattern* face = set->fonts[i];
    InstalledFace out;
    out.family = LastEnglish(face, FC_FAMILY, FC_FAMILYLANG);
    if (out.family.empty()) continue;
    out.style = LastEnglish(face, FC_STYLE, FC_STYLELANG);
    out.fullName = First(face, FC_FULLNAME);
    if (out.fullName.empty()) out.fullName = out.family;
    int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN, spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(face, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(face, FC_SLANT, 0, &slant);
    FcPatternGetInteger(face, FC_SPACING, 0, &spacing);
    out.weight = FcWeightToOpenType(weight);
    out.italic = slant != FC_SLANT_ROMAN;
    // Character-cell spacing ranks above FC_MONO and counts as fixed; dual-width spacing ranks
    // below and does not.
    out.fixedPitch = spacing >= FC_MONO;
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(face, FC_CHARSET, 0, &chars) == FcResultMatch) {
      for (char32_t c : probes) {
        if (FcCharSetHasChar(chars, c)) out.covered.push_back(c);
      }
    }
    faces.push_back(std::move(out));
  }
  if (set) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(query);
  // Upright sorts before italic, as false is less than true. EnumFontFamiliesExW keeps the earlier
  // face on a tie, so of upright weights 300 and 500, equally far from 400, the 300 represents the
  // family.
  std::sort(faces.begin(), faces.end(), [](const InstalledFace& a, const InstalledFace& b) {
    return std::tie(a.family, a.weight, a.italic, a.style) < std::tie(b.family, b.weight, b.italic, b.style);
  });
  return faces;
}

}  // namespace oxu::gdi
