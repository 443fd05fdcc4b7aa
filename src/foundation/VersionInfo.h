// The version resource of one module.
#pragma once

#include <string>

#include "platform/kernel/version_info.h"
#include "platform/wintypes.h"

namespace OXU::System {

class CVersionInfo {
 public:
  // Reads the module's version block; without one, every query below answers "none".
  explicit CVersionInfo(HMODULE module);
  virtual ~CVersionInfo();
  CVersionInfo(const CVersionInfo&) = delete;
  CVersionInfo& operator=(const CVersionInfo&) = delete;

  // The product version a.b.c.d; false without a version record.
  bool GetVersion(WORD& a, WORD& b, WORD& c, WORD& d) const;
  // "a.b.c.d"; empty without a version record.
  std::u16string GetVersionString() const;

 private:
  void* block_ = nullptr;
  const VS_FIXEDFILEINFO* fixedInfo_ = nullptr;
};

}  // namespace OXU::System
