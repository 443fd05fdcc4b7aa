/*
 * Turns a font name into an opened font by following map entries until one gives a file that
 * opens. FactoryInit fills gMap from the built-in table, then one map file, then the installed
 * fonts; table and file lines pass through AddLine and AddToMap, which store normalised keys, so a
 * lookup has to normalise its name too. Aliases of the built-in table are replaced at once by
 * ResolveAliases, and FindEx follows those still left when a font is asked for. An opened font
 * stays in the calling thread's cache and callers receive clones of it.
 */
#include "pdfengine/gfx/fntftfiles.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "pdfengine/ffs/ffspath.h"
#include "pdfengine/gco/mthread.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gco/stringmap.h"
#include "pdfengine/gfx/fntft.h"
#include "pdfengine/gfx/fntftregistry.h"
#include "pdfengine/gfx/stdfonts.h"
#include "platform/kernel/user_folders.h"

namespace pdfengine {

GCO_DEFINE_CLASS(FntFiles, Generic);

namespace {

constexpr int kNameLimit = 255;
// Bounds the hops in ResolveAliases and FindEx, so that names leading to each other in a ring end
// the search instead of looping.
constexpr int kAliasDepthLimit = 16;
constexpr size_t kVariableLimit = 252;

// The standard fonts' names lead to the metric-compatible faces of the system.
#define OXU_LIBERATION "/usr/share/fonts/truetype/liberation2/Liberation"
// These lines have the blank-separated form of a map file and are read by AddLine. An alias here
// needs its target in the same table, or NewBuiltinMap cannot resolve it: "Helvetica" leads to
// "/Arial", whose own line gives the Sans-Regular file.
constexpr const char* kBuiltinLines[] = {
    "Times-Roman /TimesNewRoman",
    "Times-Italic /TimesNewRomanItalic",
    "Times-Bold /TimesNewRomanBold",
    "Times-BoldItalic /TimesNewRomanBoldItalic",
    "Helvetica /Arial",
    "Helvetica-Bold /ArialBold",
    "Helvetica-Oblique /ArialItalic",
    "Helvetica-BoldOblique /ArialBoldItalic",
    "Courier /CourierNew",
    "Courier-Oblique /CourierNewItalic",
    "Courier-Bold /CourierNewBold",
    "Courier-BoldOblique /CourierNewBoldItalic",
    "TimesNewRoman " OXU_LIBERATION "Serif-Regular.ttf",
    "TimesNewRomanItalic " OXU_LIBERATION "Serif-Italic.ttf",
    "TimesNewRomanBold " OXU_LIBERATION "Serif-Bold.ttf",
    "TimesNewRomanBoldItalic " OXU_LIBERATION "Serif-BoldItalic.ttf",
    "Arial " OXU_LIBERATION "Sans-Regular.ttf",
    "ArialItalic " OXU_LIBERATION "Sans-Italic.ttf",
    "ArialBold " OXU_LIBERATION "Sans-Bold.ttf",
    "ArialBoldItalic " OXU_LIBERATION "Sans-BoldItalic.ttf",
    "CourierNew " OXU_LIBERATION "Mono-Regular.ttf",
    "CourierNewItalic " OXU_LIBERATION "Mono-Italic.ttf",
    "CourierNewBold " OXU_LIBERATION "Mono-Bold.ttf",
    "CourierNewBoldItalic " OXU_LIBERATION "Mono-BoldItalic.ttf",
    "Symbol /usr/share/fonts/opentype/urw-base35/StandardSymbolsPS.otf",
    "ZapfDingbats /usr/share/fonts/opentype/urw-base35/D050000L.otf",
};
#undef OXU_LIBERATION

StringMap* gMap = nullptr;
ThreadVar* gCache = nullptr;

void ReleaseCache(void* cache) { gco_Release(static_cast<StrMap*>(cache)); }

// Each thread gets its own map on its first call, so the fonts in it need no lock. ReleaseCache is
// the function that gives such a map up.
StrMap* ThreadCache() {
  auto* cache = static_cast<StrMap*>(ThreadVar_Access(&gCache, ReleaseCache));
  if (!cache) {
    cache = StrMap::NewOwning();
    gCache->Set(cache);
  }
  return cache;
}

// A second slash tells a path from an alias: "/Arial" is an alias, "/usr/share/a.ttf" is a file. A
// file directly under the root, such as "/a.ttf", therefore counts as an alias.
bool IsAlias(const char* value) { return value[0] == '/' && !std::strchr(value + 1, '/'); }

// Makes the key under which names are stored and looked up. One leading slash is dropped and the
// name is cut to 255 characters; the zeroed buffer of 256 keeps the terminator that strncpy leaves
// out for longer names.
std::string Normalised(const char* name) {
  if (*name == '/') ++name;
  char text[256] = {};
  std::strncpy(text, name, kNameLimit);
  StdFont_NormalizeName(text);
  return text;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  return text.substr(start);
}

// The folders a path taken from the environment may lead into.
std::vector<std::filesystem::path> FontFolders() {
  std::vector<std::filesystem::path> folders = {"/usr/share/fonts", "/usr/local/share/fonts"};
  if (const std::string data = kernel::UserFolder(kernel::UserFolderKind::kData); !data.empty()) {
    folders.emplace_back(std::filesystem::path(data) / "fonts");
  }
  if (const std::string home = kernel::HomeFolder(); !home.empty()) folders.emplace_back(std::filesystem::path(home) / ".fonts");
  if (const char* root = std::getenv("SystemRoot")) folders.emplace_back(std::filesystem::path(root) / "FONTS");
  if (const char* dir = rt_Options::GetString("FontDir", nullptr)) folders.emplace_back(dir);
  return folders;
}

// Compares paths as text, after "." and ".." are folded. With the folder /usr/share/fonts,
// "/usr/share/fonts/../x" becomes "/usr/share/x", whose relative path begins with ".." and is
// refused. The folder itself gives "." and is refused as well.
bool InFontFolder(const std::string& path) {
  const std::filesystem::path normal = std::filesystem::path(path).lexically_normal();
  for (const auto& part : normal) {
    if (part == "..") return false;
  }
  for (const auto& folder : FontFolders()) {
    const std::filesystem::path relative = normal.lexically_relative(folder.lexically_normal());
    if (!relative.empty() && *relative.begin() != ".." && relative != ".") return true;
  }
  return false;
}

// "%VAR%rest": the variable's value and the rest, with '/' for '\'; empty when the variable is
// not set or the path leaves the font folders.
std::string Expanded(const std::string& value) {
  // A value that does not start with a closed "%VAR%" is returned unchanged, without the folder
  // test. With ROOT set to /usr/share, "%ROOT%\fonts\a.ttf" becomes "/usr/share/fonts/a.ttf" and
  // passes.
  const size_t close = value.size() > 1 && value[0] == '%' ? value.find('%', 1) : std::string::npos;
  if (close == std::string::npos) return value;
  const char* variable = std::getenv(value.substr(1, close - 1).c_str());
  if (!variable || std::strlen(variable) > kVariableLimit) return {};
  std::string path = variable + value.substr(close + 1);
  for (char& c : path) c = c == '\\' ? '/' : c;
  return InFontFolder(path) ? path : std::string();
}

// One map-file line into the map; lines without a value are skipped.
void AddLine(StringMap* map, std::string line) {
  while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ') line.pop_back();
  // The strip above also removes tabs and control characters, so a line of blanks ends up empty
  // here. A leading '%' marks a comment line; a variable can only stand in the value.
  if (line.empty() || line[0] == '%') return;
  std::string name, value;
  // An '=' anywhere in the line decides the form, before blanks are looked at. "My Font=/f/a.ttf"
  // can thus have a blank in its name, while the other form ends the name at the first blank and
  // takes all that follows the gap as the value.
  if (const size_t equals = line.find('='); equals != std::string::npos) {
    name = line.substr(0, equals);
    value = line.substr(equals + 1);
  } else {
    size_t start = 0;
    while (start < line.size() && line[start] == ' ') ++start;
    const size_t end = line.find(' ', start);
    if (end == std::string::npos) return;
    name = line.substr(start, end - start);
    size_t at = end;
    while (at < line.size() && line[at] == ' ') ++at;
    value = line.substr(at);
  }
  if (value.empty()) return;
  FntFiles::AddToMap(map, name.c_str(), value.c_str());
}

// Opens the first alternative of a file reference that opens.
FntFT* OpenReference(const char* value) {
  std::string text = value;
  size_t start = 0;
  // The last part sets comma to the text's length, so start ends one past it and stops the loop.
  while (start <= text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    std::string part = text.substr(start, comma - start);
    start = comma + 1;
    int face = 0;
    // The face number is cut off before the style markers are sought, since it stands after them.
    if (const size_t bracket = part.find('['); bracket != std::string::npos) {
      face = std::atoi(part.c_str() + bracket + 1);
      part.resize(bracket);
    }
    const bool bold = part.find("+BOLD") != std::string::npos;
    const bool italic = part.find("+ITALIC") != std::string::npos;
    // A marker that is absent gives npos, the largest value, so the minimum is the first marker
    // present, and the path is cut there whatever their order.
    const size_t marker = std::min(part.find("+BOLD"), part.find("+ITALIC"));
    if (marker != std::string::npos) part.resize(marker);
    char path[1024] = {};
    rt_FindFile(path, sizeof path, Trimmed(part).c_str());
    const std::string resolved = Trimmed(path);
    if (resolved.empty()) continue;
    // A negative face number is raised to 0, because FreeType uses negative indexes to query a
    // file rather than to open a usable face.
    if (FntFT* font = FntFT::OpenFace(resolved.c_str(), face < 0 ? 0 : face)) {
      if (bold) font->SetSyntheticBold();
      if (italic) font->SetSyntheticItalic();
      return font;
    }
  }
  return nullptr;
}

// The encoding goes to the copy alone: ApplyEncoding rewrites a font's code table, and the cached
// font must stay as it was opened for later callers.
FntFT* CopyOf(FntFT* font, CharEnc* encoding) {
  auto* copy = static_cast<FntFT*>(font->Clone());
  if (encoding) copy->ApplyEncoding(encoding);
  return copy;
}

}  // namespace

void FntFiles::FactoryInit(ClassRecord* c) {
  Generic::FactoryInit(c);
  FntFT::Class();
  gMap = NewBuiltinMap();
  const char* folder = rt_Options::GetString("FontDir", nullptr);
  // The first file that loads ends the search, so fonts.dat is read only when fonts.win could not
  // be. With a "FontDir" set, only that folder is tried.
  for (const char* file : {"fonts.win", "fonts.dat"}) {
    char path[1024] = {};
    if (folder) {
      std::snprintf(path, sizeof path, "%s/%s", folder, file);
    } else if (!rt_FindFile(path, sizeof path, file)) {
      continue;
    }
    if (LoadMapFile(path, gMap)) break;
  }
  FntFTRegistry_EnterInstalledFonts(gMap);
  ThreadCache();
}

void FntFiles::FactoryTerm(ClassRecord* c) {
  if (gCache) {
    if (void* cache = gCache->Get()) {
      // The thread's slot is cleared before the map is released, so that it never holds a pointer
      // to a released map. Only the cache of the thread running this is reached here.
      gCache->Set(nullptr);
      ReleaseCache(cache);
    }
  }
  gco_Release(gMap);
  gMap = nullptr;
  Generic::FactoryTerm(c);
}

StringMap* FntFiles::NewBuiltinMap() {
  StringMap* map = StringMap::New();
  for (const char* line : kBuiltinLines) AddLine(map, line);
  ResolveAliases(map);
  return map;
}

// Ends a line at CR, LF or CR LF. Bytes past the 255th of a line are dropped, and the rest of that
// line is still consumed, so it cannot turn into a line of its own.
StringMap* FntFiles::LoadMapFile(const char* path, StringMap* map) {
  FILE* file = rt_fopen(path, "rb");
  if (!file) return nullptr;
  StringMap* target = map ? map : StringMap::New();
  std::string line;
  int c;
  while ((c = std::fgetc(file)) != EOF) {
    if (c == '\r' || c == '\n') {
      AddLine(target, line);
      line.clear();
      if (c == '\r') {
        // Looks one byte past a CR to swallow the LF of a pair; another byte belongs to the next
        // line and is put back.
        const int next = std::fgetc(file);
        if (next != '\n' && next != EOF) std::ungetc(next, file);
      }
    } else if (line.size() < 255) {
      line.push_back(static_cast<char>(c));
    }
  }
  // The last line may have no line end; if it has one, the text is empty here and AddLine skips
  // it.
  AddLine(target, line);
  std::fclose(file);
  return target;
}

int FntFiles::AddToMap(StringMap* map, const char* name, const char* value) {
  if (*name == '/') ++name;
  std::string cleaned;
  for (const char* p = value; *p; ++p) {
    // Brackets and semicolons are dropped, so a value written as "(/f/a.ttf);" is stored as
    // "/f/a.ttf".
    if (*p != '(' && *p != ')' && *p != ';') cleaned.push_back(*p);
  }
  const std::string key = Normalised(name);
  const bool alias = IsAlias(cleaned.c_str());
  const std::string stored = alias ? cleaned : Expanded(cleaned);
  map->SetPair(key.c_str(), const_cast<char*>(stored.c_str()), nullptr);
  return alias ? 1 : 0;
}

void FntFiles::ResolveAliases(StringMap* map) {
  // Results are gathered first and entered after the walk, so the map does not change under its
  // iterator. They are held as copies because target points into the map's own text.
  std::vector<std::pair<std::string, std::string>> resolved;
  StrMapIterator* walk = StrMapIterator::New(map);
  for (; walk->Key(); walk->Next()) {
    const char* value = static_cast<const char*>(walk->Value());
    if (!value || !IsAlias(value)) continue;
    const char* target = value;
    for (int depth = 0; target && IsAlias(target) && depth < kAliasDepthLimit; ++depth) {
      target = map->GetText(Normalised(target + 1).c_str());
    }
    // An alias whose target is missing, or that is still an alias after 16 hops, keeps its value.
    if (target && !IsAlias(target)) resolved.emplace_back(walk->Key(), target);
  }
  walk->Release();
  for (auto& [key, value] : resolved) map->SetPair(key.c_str(), value.data(), nullptr);
}

const char* FntFiles::FileIn(StringMap* map, const char* name) {
  const char* value = map ? map->GetText(Normalised(name).c_str()) : nullptr;
  while (value && std::isspace(static_cast<unsigned char>(*value))) ++value;  // blanks after "="
  return value && *value && !IsAlias(value) ? value : nullptr;
}

const char* FntFiles::Lookup(const char* name) {
  // Class() comes before gMap is read, since gMap is null until FactoryInit has run.
  FntFiles::Class();
  return gMap ? gMap->GetText(Normalised(name).c_str()) : nullptr;
}

void FntFiles::Add(const char* name, const char* value) {
  FntFiles::Class();
  AddToMap(gMap, name, value);
}

void FntFiles::AddAndResolve(const char* name, const char* value) {
  FntFiles::Class();
  // Only an alias needs resolving; a file value is usable as stored.
  if (AddToMap(gMap, name, value)) ResolveAliases(gMap);
}

FntFT* FntFiles::Find(const char* name) { return FindEx(name, nullptr); }

FntFT* FntFiles::FindHorizontal(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "HFONT[%d]", n);
  return Find(name);
}

FntFT* FntFiles::FindVertical(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "VFONT[%d]", n);
  return Find(name);
}

FntFT* FntFiles::FindEx(const char* name, CharEnc* encoding) {
  FntFiles::Class();
  if (!gMap || !name) return nullptr;
  std::string requested = *name == '/' ? name + 1 : name;
  StrMap* cache = ThreadCache();
  // Each turn looks up one name and either finishes or replaces it by the name it leads to, at
  // most 16 times.
  for (int depth = 0; depth < kAliasDepthLimit; ++depth) {
    const std::string key = Normalised(requested.c_str());
    // The cache is asked before the map, so a key already opened on this thread keeps its font
    // even if its map value changes later.
    if (auto* cached = static_cast<FntFT*>(cache->Get(key.c_str()))) return CopyOf(cached, encoding);
    const char* value = gMap->GetText(key.c_str());
    if (value && IsAlias(value)) {
      // An alias to its own key can lead nowhere else, so the search ends at once.
      if (Normalised(value + 1) == key) return nullptr;
      requested = value + 1;
      continue;
    }
    if (value) {
      FntFT* font = OpenReference(value);
      // A mapped name whose files do not open ends the search; the standard fonts are tried only
      // for names the map lacks.
      if (!font) return nullptr;
      font->SetName(requested.c_str());
      // The key is that of the last name in the chain, so aliases followed here share one cached
      // font with their target. The cache holds the opened font and the caller gets its own clone.
      cache->Set(key.c_str(), font);
      return CopyOf(font, encoding);
    }
    const StdFontRecord* standard = StdFont_Find(requested.c_str());
    // A standard name with the same key has just been looked up without success, so it is not
    // tried again.
    if (!standard || Normalised(standard->name) == key) return nullptr;
    requested = standard->name;
  }
  return nullptr;
}

}  // namespace pdfengine
