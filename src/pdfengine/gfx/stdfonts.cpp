/*
 * Maps font names to fixed metric records, and glyph names to Unicode values and back, over
 * constant tables. A font name is normalised and then compared byte by byte with record names and
 * aliases normalised the same way, so a change to that routine moves both sides. The glyph lookups
 * are binary searches that depend on the order of their tables. For an array of names supplied by
 * a caller, GlyphNames_Sort must build the index before GlyphNames_Find or the substitute search
 * can use it.
 */
#include "pdfengine/gfx/stdfonts.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <numeric>
#include <thread>

#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/fonttables.h"

namespace pdfengine {

namespace {

using fonttables::kEncodings;
using fonttables::kFullStandardNames;
using fonttables::kStandardWidths;

constexpr int kSymbolEncoding = 7;  // index of SymbolEncoding among the built-in records
constexpr int kDingbatsEncoding = 8;

// Made on first use: the widths live in another translation unit.
const StdFontRecord* Records() {
  // Widths are matched by position, so a record must keep the same place as its entry in
  // kStandardWidths. Symbol and ZapfDingbats take the 256 names of their own encodings; the other
  // twelve share the list of 422.
  static const StdFontRecord records[kStdFontCount] = {
    {"Courier", 629, -157, {-23, -250, 715, 805}, kStandardWidths[0], kFullStandardNames, 422, 0x21},
    {"Courier-Bold", 629, -157, {-113, -250, 749, 801}, kStandardWidths[1], kFullStandardNames, 422, 0x40021},
    {"Courier-BoldOblique", 629, -157, {-57, -250, 869, 801}, kStandardWidths[2], kFullStandardNames, 422, 0x40061},
    {"Courier-Oblique", 629, -157, {-27, -250, 849, 805}, kStandardWidths[3], kFullStandardNames, 422, 0x61},
    {"Helvetica", 718, -207, {-166, -225, 1000, 931}, kStandardWidths[4], kFullStandardNames, 422, 0x20},
    {"Helvetica-Bold", 718, -207, {-170, -228, 1003, 962}, kStandardWidths[5], kFullStandardNames, 422, 0x40020},
    {"Helvetica-BoldOblique", 718, -207, {-174, -228, 1114, 962}, kStandardWidths[6], kFullStandardNames, 422, 0x40060},
    {"Helvetica-Oblique", 718, -207, {-170, -225, 1116, 931}, kStandardWidths[7], kFullStandardNames, 422, 0x60},
    {"Symbol", 673, 0, {-180, -293, 1090, 1010}, kStandardWidths[8], kEncodings[kSymbolEncoding].names, 256, 0x4},
    {"Times-Bold", 683, -217, {-168, -218, 1000, 935}, kStandardWidths[9], kFullStandardNames, 422, 0x40022},
    {"Times-BoldItalic", 683, -217, {-200, -218, 996, 921}, kStandardWidths[10], kFullStandardNames, 422, 0x40062},
    {"Times-Italic", 683, -217, {-169, -217, 1010, 883}, kStandardWidths[11], kFullStandardNames, 422, 0x62},
    {"Times-Roman", 683, -217, {-168, -218, 1000, 898}, kStandardWidths[12], kFullStandardNames, 422, 0x22},
    {"ZapfDingbats", 692, 0, {-1, -143, 981, 820}, kStandardWidths[13], kEncodings[kDingbatsEncoding].names, 256, 0x4},
  };
  return records;
}

struct Alias {
  const char* alias;
  const char* font;
};

// The right-hand names are compared with the record names by plain strcmp, so they need the exact
// spelling, hyphen included. The left-hand names are normalised before use.
constexpr Alias kAliases[] = {
    {"CourierNew", "Courier"},
    {"CourierNewBold", "Courier-Bold"},
    {"CourierNewBoldItalic", "Courier-BoldOblique"},
    {"CourierItalic", "Courier-Oblique"},
    {"CourierNewItalic", "Courier-Oblique"},
    {"Arial", "Helvetica"},
    {"ArialBold", "Helvetica-Bold"},
    {"HelveticaBoldItalic", "Helvetica-BoldOblique"},
    {"ArialBoldItalic", "Helvetica-BoldOblique"},
    {"HelveticaItalic", "Helvetica-Oblique"},
    {"ArialItalic", "Helvetica-Oblique"},
    {"TimesNewRomanBold", "Times-Bold"},
    {"TimesNewRomanBoldItalic", "Times-BoldItalic"},
    {"TimesNewRomanItalic", "Times-Italic"},
    {"TimesNewRoman", "Times-Roman"},
};

// Compound styles stand before their own endings because the first match wins: with "Italic" tried
// first, "ArialBoldItalic" would split into "ArialBold" and "Italic".
constexpr const char* kStyleSuffixes[] = {"BoldOblique", "BoldItalic", "BoldIt", "Oblique", "Italic", "Bold", "Regular"};

// A row holds at most three alternates, so that the unfilled fourth slot stays null and ends the
// list.
struct Substitutes {
  const char* name;
  const char* alternates[4];
};

// Sorted by name; each list ends with null.
constexpr Substitutes kSubstitutes[] = {
    {"Zcaron", {"Z"}},
    {"bullet", {"hyphen", "minus"}},
    {"copyright", {"copyrightsans", "copyrightserif"}},
    {"copyrightsans", {"copyright", "copyrightserif"}},
    {"copyrightserif", {"copyright", "copyrightsans"}},
    {"degree", {"ring"}},
    {"emdash", {"minus", "endash", "hyphen"}},
    {"endash", {"hyphen", "minus", "emdash"}},
    {"grave", {"quoteleft", "quotesingle"}},
    {"hyphen", {"minus", "endash"}},
    {"minus", {"hyphen", "emdash"}},
    {"quotedblleft", {"quotedbl"}},
    {"quotedblright", {"quotedbl"}},
    {"quoteleft", {"grave", "quotesingle"}},
    {"quoteright", {"quotesingle"}},
    {"quotesingle", {"quoteright"}},
    {"ring", {"degree"}},
    {"zcaron", {"z"}},
};

constexpr const char* kLigatures[] = {"ff", "fi", "fl", "ffi", "ffl", "ft", "st"};

int CompareBytes(const char* a, const char* b) {
  int c = std::strcmp(a, b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

bool EndsWithNoCase(const char* name, size_t length, const char* suffix) {
  size_t n = std::strlen(suffix);
  return length > n && strncasecmp(name + length - n, suffix, n) == 0;
}

// A name that compares with others: its normalised copy.
struct NormalName {
  explicit NormalName(const char* name) {
    // At most 255 bytes are copied into the zeroed buffer, so the text is always terminated.
    // Longer names are cut before normalising, which also loses a style suffix beyond the cut.
    std::strncpy(text, name, sizeof text - 1);
    StdFont_NormalizeName(text);
  }
  char text[256] = {};
};

// Orders positions of a name array (nulls first, then by bytes, then by position).
bool NameLess(const char* const* names, int32_t a, int32_t b) {
  const char* x = names[a];
  const char* y = names[b];
  if (!x || !y) return x == y ? a < b : !x;
  int c = std::strcmp(x, y);
  // Position breaks ties because std::sort is not stable; without it equal names could come out in
  // any order.
  return c != 0 ? c < 0 : a < b;
}

// Compares a key with a name (null keys and names first).
int KeyCompare(const char* key, const char* name) {
  // Must agree with NameLess on where nulls go, or the binary search would miss them. A null key
  // equals a null name.
  if (!key || !name) return key == name ? 0 : key ? 1 : -1;
  return std::strcmp(key, name);
}

// The sort of name indexes is process-wide: one thread sorts at a time, and a sort that enters
// itself again is a programming error.
std::mutex gSortLock;
// A default id means that no sort is running. It is atomic because GlyphNames_Sort reads it before
// taking the lock.
std::atomic<std::thread::id> gSortOwner{};

}  // namespace

const StdFontRecord* StdFont_Records() { return Records(); }

// True means the suffix was found, not that it was removed. With "MT", "ArialMT" becomes "Arial",
// but "TimesNewRomanPSMT" keeps its ending because "S" stands before it, which leaves "PSMT" whole
// for a later call.
bool StdFont_StripSuffix(char* name, const char* suffix) {
  size_t length = std::strlen(name);
  size_t n = std::strlen(suffix);
  if (length <= n || std::strcmp(name + length - n, suffix) != 0) return false;
  char before = name[length - n - 1];
  if (!(before >= 'B' && before <= 'Y')) name[length - n] = 0;
  return true;
}

int StdFont_FindStyleSuffix(const char* name) {
  size_t length = std::strlen(name);
  for (const char* suffix : kStyleSuffixes) {
    if (EndsWithNoCase(name, length, suffix)) return static_cast<int>(length - std::strlen(suffix));
  }
  return -1;
}

// For example, "TimesNewRomanPS-BoldMT" loses its hyphen and "MT", is split into "TimesNewRomanPS"
// and "Bold", loses "PS" and ends as "TimesNewRomanBold". The style keeps its letter case, so
// "ArialBOLD" and "ArialBold" stay different.
void StdFont_NormalizeName(char* name) {
  char* out = name;
  for (const char* in = name; *in; ++in) {
    if (*in != ',' && *in != '-' && *in != ' ') *out++ = *in;
  }
  *out = 0;
  // Maker suffixes at the very end go first, since they would hide the style from the search
  // below.
  StdFont_StripSuffix(name, "MT");
  StdFont_StripSuffix(name, "ITC");
  char style[32] = {};
  int at = StdFont_FindStyleSuffix(name);
  if (at >= 0) {
    // The style must be saved before the next line cuts the name, as it lies in the same buffer.
    std::strncpy(style, name + at, sizeof style - 1);
    name[at] = 0;
  }
  // Now that the style is off, a maker suffix that stood in front of it is at the end and can be
  // stripped.
  for (const char* suffix : {"PSMT", "MT", "PS"}) StdFont_StripSuffix(name, suffix);
  if (at >= 0 && strcasecmp(style, "Regular") != 0) std::strncat(name, style, 255 - std::strlen(name));
}

int StdFont_CompareNames(const char* a, const char* b) {
  NormalName x(a), y(b);
  return CompareBytes(x.text, y.text);
}

// Expects a non-null name without a leading slash; StdFont_Find sees to both.
const StdFontRecord* StdFont_FindAlias(const char* name) {
  NormalName wanted(name);
  for (const Alias& alias : kAliases) {
    if (std::strcmp(wanted.text, NormalName(alias.alias).text) != 0) continue;
    for (const StdFontRecord* record = Records(); record != Records() + kStdFontCount; ++record) {
      if (std::strcmp(record->name, alias.font) == 0) return record;
    }
  }
  return nullptr;
}

const StdFontRecord* StdFont_Find(const char* name) {
  if (!name) return nullptr;
  if (*name == '/') ++name;
  NormalName wanted(name);
  for (const StdFontRecord* record = Records(); record != Records() + kStdFontCount; ++record) {
    if (std::strcmp(wanted.text, NormalName(record->name).text) == 0) return record;
  }
  return StdFont_FindAlias(name);
}

uint16_t GlyphName_ToUnicodeExact(const char* name) {
  const fonttables::GlyphEntry* begin = fonttables::kGlyphs;
  const fonttables::GlyphEntry* end = begin + fonttables::kGlyphCount;
  // Needs kGlyphs sorted by name in strcmp order; an entry out of place could not be found
  // reliably.
  const fonttables::GlyphEntry* hit = std::lower_bound(
      begin, end, name, [](const fonttables::GlyphEntry& e, const char* key) { return std::strcmp(e.name, key) < 0; });
  return hit != end && std::strcmp(hit->name, name) == 0 ? hit->value : 0;
}

uint16_t GlyphName_ToUnicode(const char* name) {
  if (!name) return 0;
  if (uint16_t value = GlyphName_ToUnicodeExact(name)) return value;
  char copy[256] = {};
  std::strncpy(copy, name, sizeof copy - 1);
  // A name that starts with its first dot, such as ".notdef", is not cut, as nothing would be left
  // to look up.
  if (char* dot = std::strchr(copy, '.'); dot && dot != copy) {
    *dot = 0;
    // The answer is final even when it is 0: a dotted name never reaches the hexadecimal form
    // below.
    return GlyphName_ToUnicodeExact(copy);
  }
  if (copy[0] != 'U') return 0;
  // "U0041" gives 0x41. Parsing stops at the first character that is not a hexadecimal digit, and
  // no digits at all give 0.
  return static_cast<uint16_t>(std::strtoul(copy + 1, nullptr, 16));
}

const char* Unicode_ToGlyphName(uint16_t value) {
  int lo = 0, hi = fonttables::kGlyphCount - 1;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    // kGlyphsByValue lists positions in kGlyphs by rising value. If several glyphs share a value,
    // the one returned is whichever the search meets first.
    const fonttables::GlyphEntry& entry = fonttables::kGlyphs[fonttables::kGlyphsByValue[mid]];
    if (entry.value == value) return entry.name;
    if (entry.value < value) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return nullptr;
}

bool Unicode_HasPrivateUse(const char16_t* units, int32_t n) {
  return std::any_of(units, units + std::max(n, 0), [](char16_t u) { return u >= 0xE000 && u <= 0xF8FF; });
}

void GlyphNames_Sort(const char* const* names, int32_t* index, int32_t n) {
  // Checked before locking, because a thread that locks a std::mutex it already holds has
  // undefined behaviour.
  rt_Check(gSortOwner.load() != std::this_thread::get_id(), "Unexpected Recursion");
  std::lock_guard<std::mutex> hold(gSortLock);
  gSortOwner.store(std::this_thread::get_id());
  std::iota(index, index + n, int32_t{0});
  std::sort(index, index + n, [names](int32_t a, int32_t b) { return NameLess(names, a, b); });
  // Cleared while the lock is still held, so this cannot wipe out the id of the next thread to
  // sort.
  gSortOwner.store(std::thread::id());
}

int32_t GlyphNames_Find(const char* const* names, const int32_t* index, int32_t n, const char* key, int32_t* out,
                        int32_t max) {
  const int32_t* end = index + n;
  // The index must come from GlyphNames_Sort over the same names. Equal names lie side by side by
  // rising position, so the loop below collects them from the first hit on.
  const int32_t* hit =
      std::lower_bound(index, end, key, [names](int32_t i, const char* k) { return KeyCompare(names[i], k) < 0; });
  int32_t count = 0;
  for (; hit != end && count < max && KeyCompare(key, names[*hit]) == 0; ++hit) out[count++] = *hit;
  return count;
}

const char* const* GlyphName_Alternates(const char* name) {
  if (!name) return nullptr;
  for (const Substitutes& row : kSubstitutes) {
    int c = std::strcmp(row.name, name);
    if (c == 0) return row.alternates;
    // The rows are sorted, so a greater name means that no later row can match.
    if (c > 0) break;
  }
  return nullptr;
}

// Looks only for the substitutes, not for the key itself. For "bullet" it tries "hyphen" and then
// "minus", and takes the lowest position of the first one present. A null key gives -1.
int32_t GlyphNames_FindWithAlternates(const char* const* names, const int32_t* index, int32_t n, const char* key) {
  const char* const* alternates = GlyphName_Alternates(key);
  for (; alternates && *alternates; ++alternates) {
    int32_t position;
    if (GlyphNames_Find(names, index, n, *alternates, &position, 1) == 1 && position >= 0) return position;
  }
  return -1;
}

int GlyphName_LigatureIndex(const char* name) {
  // Each ligature name begins with "f" or "s", so other names are turned away without a
  // comparison; a new entry with another initial must be added here.
  if (!name || (name[0] != 'f' && name[0] != 's')) return -1;
  for (int i = 0; i < static_cast<int>(std::size(kLigatures)); ++i) {
    if (std::strcmp(kLigatures[i], name) == 0) return i;
  }
  return -1;
}

// The index is not checked; it must be one that GlyphName_LigatureIndex can return, 0 to 6.
const char* GlyphName_Ligature(int index) { return kLigatures[index]; }

}  // namespace pdfengine
