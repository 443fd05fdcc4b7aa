/*
 * Answers version queries with one fixed record made from the build's version numbers; the named
 * file is checked for existence but not read. A caller asks for the size, has GetFileVersionInfoW
 * fill a block of its own, then gets the record's address from VerQueryValueW.
 */
#include "platform/kernel/version_info.h"

#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/kernel/last_error.h"
#include "platform/kernel/utf16_path.h"

namespace {

// Major in the upper 16 bits, minor in the lower: 2.5 would give 0x00020005.
constexpr DWORD kVersionMS = (OXU_VERSION_MAJOR << 16) | OXU_VERSION_MINOR;
constexpr DWORD kVersionLS = (OXU_VERSION_PATCH << 16) | OXU_VERSION_BUILD;
constexpr DWORD VOS_NT_WINDOWS32 = 0x00040004u;
constexpr DWORD VFT_DLL = 2;

bool FileExists(LPCWSTR fileName) {
  const std::string path = kernel::NativePath(fileName);
  // A null name becomes an empty path and counts as missing.
  return !path.empty() && ::access(path.c_str(), F_OK) == 0;
}

}  // namespace

DWORD GetFileVersionInfoSizeW(LPCWSTR fileName, DWORD* handle) {
  if (handle != nullptr) *handle = 0;
  if (!FileExists(fileName)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  return sizeof(VS_FIXEDFILEINFO);
}

BOOL GetFileVersionInfoW(LPCWSTR fileName, DWORD, DWORD size, void* data) {
  // Tested before the file, so a short buffer is the error reported even when the file is missing
  // too.
  if (data == nullptr || size < sizeof(VS_FIXEDFILEINFO)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  if (!FileExists(fileName)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  const VS_FIXEDFILEINFO info{VS_FFI_SIGNATURE, VS_FFI_STRUCVERSION, kVersionMS, kVersionLS,
                              kVersionMS, kVersionLS, 0x3F, 0, VOS_NT_WINDOWS32, VFT_DLL, 0, 0, 0};
  std::memcpy(data, &info, sizeof info);
  return TRUE;
}

BOOL VerQueryValueW(const void* block, LPCWSTR subBlock, void** value, UINT* length) {
  // The value returned is the caller's own block, so it lives only as long as that block.
  if (block == nullptr || subBlock == nullptr || value == nullptr || length == nullptr ||
      std::u16string_view(subBlock) != u"\\") {
    return FALSE;
  }
  *value = const_cast<void*>(block);
  *length = sizeof(VS_FIXEDFILEINFO);
  return TRUE;
}
