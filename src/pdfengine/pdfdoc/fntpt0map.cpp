/*
 * Finds a substitute font program by font name. The option file and folder are loaded on first use
 * and shared by later calls. FontMap_Path turns a name into a path, and FntPT0_MappedProgram opens
 * it or tries the font's own name in the same folder. An empty path stands for no candidate
 * throughout, and a font file that fails to open gives null rather than an error.
 */
#include "pdfengine/pdfdoc/fntpt0map.h"

#include <cstring>
#include <mutex>

#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gfx/fntft.h"

namespace pdfengine {

namespace {

bool Absolute(const std::string& name) {
  // The colon test also catches drive forms such as "C:font.ttf".
  return !name.empty() && (name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':'));
}

// Only a whole path component counts: "a/../b.ttf" climbs, "a..b.ttf" does not.
bool Climbs(const std::string& name) {
  size_t start = 0;
  while (start <= name.size()) {
    const size_t end = name.find_first_of("/\\", start);
    if (name.compare(start, (end == std::string::npos ? name.size() : end) - start, "..") == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

std::string Joined(const std::string& folder, const std::string& entry) {
  if (entry.empty() || Absolute(entry) || Climbs(entry)) return {};
  return folder + entry;
}

struct ProcessMapping {
  rt_OptDB* mapping = nullptr;  // kept for the process
  std::string folder;
};

const ProcessMapping& Mapping() {
  static ProcessMapping loaded;
  static std::once_flag once;
  std::call_once(once, [] {
    const char* folder = rt_Options::GetString("FontDir", nullptr);
    const char* file = rt_Options::GetString("FontMappingFile", nullptr);
    // Without both options the mapping stays null, and every lookup then gives an empty path.
    if (!folder || !file) return;
    loaded.folder = folder;
    loaded.mapping = rt_OptDB::LoadFile(file);
    if (!loaded.mapping) loaded.mapping = rt_OptDB::LoadFile("font.map");
  });
  return loaded;
}

FntFT* OpenQuietly(const std::string& path) {
  if (path.empty()) return nullptr;
  FntFT* program = nullptr;
  rt_ErrorValues error;
  rt_Protect(error, [&] { program = FntFT::Open(path.c_str()); });
  return program;
}

}  // namespace

std::string FontMap_Path(const rt_OptDB* mapping, const std::string& folder, const char* fontName) {
  if (!mapping || !fontName) return {};
  if (*fontName == '/') ++fontName;
  const char* entry = mapping->GetString(fontName);
  if (!entry) entry = mapping->GetString("Default");
  return entry ? Joined(folder, entry) : std::string();
}

FntFT* FntPT0_MappedProgram(const char* fontName) {
  const ProcessMapping& process = Mapping();
  const std::string path = FontMap_Path(process.mapping, process.folder, fontName);
  if (path.empty()) return nullptr;
  if (FntFT* program = OpenQuietly(path)) return program;
  // fontName cannot be null here, since a null name gave an empty path above.
  const char* bare = *fontName == '/' ? fontName + 1 : fontName;
  const std::string own = Joined(process.folder, bare);
  return own != path ? OpenQuietly(own) : nullptr;
}

}  // namespace pdfengine
