#include "pdfengine/ffs/ffspath.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "pdfengine/gco/mthread.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_utils.h"
#include "pdfengine/gco/stringpool.h"
#include "platform/kernel/crt_files.h"
#include "platform/kernel/random_bytes.h"
#include "platform/kernel/temp_files.h"
#include "platform/kernel/utf16_path.h"

namespace pdfengine {

namespace {

ThreadVar* gSearchPath = nullptr;

void ReleaseSearchPath(void* list) { gco_Release(static_cast<StringArray*>(list)); }

bool IsMarked(const char* text) { return rt_bomtype(text) != 0; }

// Writes the text, marked UTF-16 (FF FE) or narrow, with its terminator; false when it does not
// fit, leaving the destination as it was.
bool Store(char* destination, int32_t size, const std::u16string& text, bool marked) {
  if (!marked) {
    const std::string narrow = kernel::ToUtf8(text);
    if (static_cast<int64_t>(narrow.size()) + 1 > size) return false;
    std::memcpy(destination, narrow.c_str(), narrow.size() + 1);
    return true;
  }
  if ((static_cast<int64_t>(text.size()) + 2) * 2 > size) return false;
  char* out = destination;
  auto put = [&out](char16_t unit) {
    *out++ = static_cast<char>(unit & 0xFF);
    *out++ = static_cast<char>(unit >> 8);
  };
  put(0xFEFF);
  for (char16_t unit : text) put(unit);
  put(0);
  return true;
}

bool IsSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

bool IsAbsolute(const std::u16string& path) {
  if (!path.empty() && IsSeparator(path[0])) return true;
  const bool drive = path.size() >= 3 && ((path[0] | 0x20) >= u'a' && (path[0] | 0x20) <= u'z');
  return drive && path[1] == u':' && IsSeparator(path[2]);
}

bool Exists(const char* path) { return _waccess(rt_WidePath(path).c_str(), 0) == 0; }

}  // namespace

std::u16string rt_WidePath(const char* text) {
  const int order = rt_bomtype(text);
  if (order == 0) return kernel::FromUtf8(text);
  std::u16string wide;
  for (const char* p = text + 2; p[0] || p[1]; p += 2) {
    const auto b0 = static_cast<unsigned char>(p[0]), b1 = static_cast<unsigned char>(p[1]);
    wide += static_cast<char16_t>(order > 0 ? b0 << 8 | b1 : b1 << 8 | b0);
  }
  return wide;
}

void rt_SetSearchPath(StringArray* folders) {
  ThreadVar_Access(&gSearchPath, ReleaseSearchPath);
  gco_AddRef(folders);
  gco_Release(static_cast<StringArray*>(gSearchPath->Get()));
  gSearchPath->Set(folders);
}

int rt_FindFile(char* destination, int32_t size, const char* name) {
  if (auto* folders = static_cast<StringArray*>(ThreadVar_Access(&gSearchPath, ReleaseSearchPath))) {
    for (int32_t i = folders->Count() - 1; i >= 0; --i) {
      if (!Store(destination, size, kernel::FromUtf8(folders->Get(i)), false)) continue;
      const int joined = rt_JoinPath(destination, size, name);
      if (joined == 0) return 0;
      if (joined > 0 && Exists(destination)) return 1;
    }
  }
  if (!Store(destination, size, rt_WidePath(name), IsMarked(name)) && size > 0) destination[0] = '\0';
  return 0;
}

int rt_JoinPath(char* destination, int32_t size, const char* name) {
  const std::u16string tail = rt_WidePath(name);
  if (IsAbsolute(tail)) {
    if (!Store(destination, size, tail, IsMarked(name)) && size > 0) destination[0] = '\0';
    return 0;
  }
  std::u16string path = rt_WidePath(destination);
  if (!path.empty() && !IsSeparator(path.back())) path += u'/';
  path += tail;
  return Store(destination, size, path, IsMarked(destination) || IsMarked(name)) ? 1 : -1;
}

void rt_PathAddSeparator(char* text, int32_t size) {
  const bool marked = IsMarked(text);
  std::u16string path = rt_WidePath(text);
  if (path.empty() || IsSeparator(path.back())) return;
  Store(text, size, path + u'/', marked);
}

FILE* rt_fopen(const char* path, const char* mode) {
  const std::u16string wideMode = IsMarked(mode) ? rt_WidePath(mode) : std::u16string(mode, mode + std::strlen(mode));
  FILE* stream = nullptr;
  if (_wfopen_s(&stream, rt_WidePath(path).c_str(), wideMode.c_str()) != 0) return nullptr;
  return stream;
}

char* rt_TempFileName() {
  char16_t folder[4096];
  const DWORD length = GetTempPathW(sizeof folder / sizeof folder[0], folder);
  if (length == 0 || length >= sizeof folder / sizeof folder[0]) return nullptr;
  for (int attempt = 0; attempt < 16; ++attempt) {
    uint8_t random[8];
    kernel::FillRandom(random, sizeof random);
    std::u16string name = std::u16string(folder, length) + u"rtn";
    for (uint8_t byte : random) {
      name += u"0123456789abcdef"[byte >> 4];
      name += u"0123456789abcdef"[byte & 15];
    }
    name += u".tmp";
    const int error = kernel::CreatePrivateFile(name.c_str());
    if (error == EEXIST) continue;
    if (error != 0) return nullptr;
    const std::string narrow = kernel::ToUtf8(name);
    return rt_strdupz(narrow.c_str());
  }
  return nullptr;
}

}  // namespace pdfengine
