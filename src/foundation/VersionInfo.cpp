#include "foundation/VersionInfo.h"

#include <cstdlib>

#include "platform/kernel/modules.h"

namespace OXU::System {

CVersionInfo::CVersionInfo(HMODULE module) {
  char16_t fileName[1024];
  const DWORD length = GetModuleFileNameW(module, fileName, 1024);
  if (length == 0 || length >= 1023) return;
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(fileName, &handle);
  if (size == 0) return;
  block_ = std::malloc(size);
  if (block_ == nullptr || !GetFileVersionInfoW(fileName, handle, size, block_)) return;
  void* value = nullptr;
  UINT valueLength = 0;
  if (VerQueryValueW(block_, u"\\", &value, &valueLength) &&
      valueLength >= sizeof(VS_FIXEDFILEINFO)) {
    fixedInfo_ = static_cast<const VS_FIXEDFILEINFO*>(value);
  }
}

CVersionInfo::~CVersionInfo() { std::free(block_); }

bool CVersionInfo::GetVersion(WORD& a, WORD& b, WORD& c, WORD& d) const {
  if (fixedInfo_ == nullptr) return false;
  a = static_cast<WORD>(fixedInfo_->dwProductVersionMS >> 16);
  b = static_cast<WORD>(fixedInfo_->dwProductVersionMS & 0xFFFF);
  c = static_cast<WORD>(fixedInfo_->dwProductVersionLS >> 16);
  d = static_cast<WORD>(fixedInfo_->dwProductVersionLS & 0xFFFF);
  return true;
}

std::u16string CVersionInfo::GetVersionString() const {
  WORD parts[4];
  if (!GetVersion(parts[0], parts[1], parts[2], parts[3])) return {};
  std::string text;
  for (int i = 0; i < 4; ++i) text += (i > 0 ? "." : "") + std::to_string(parts[i]);
  return std::u16string(text.begin(), text.end());
}

}  // namespace OXU::System
