#include "foundation/Version.h"

#include "platform/crt16/crt16.h"

namespace OXU::System {

int versionT::Compare(const versionT& other) const {
  if (major != other.major) return major < other.major ? -1 : 1;
  if (minor != other.minor) return minor < other.minor ? -1 : 1;
  if (revision != other.revision) return revision < other.revision ? -1 : 1;
  return 0;
}

DLString versionT::ToString() const {
  DLString text;
  text.Format(u"%u.%u.%u", major, minor, revision);
  return text;
}

namespace {

// The next decimal number from `p`; false when the text ends first.
bool NextNumber(const char16_t*& p, uint32_t& out) {
  while (*p && !(*p >= u'0' && *p <= u'9')) ++p;
  if (!*p) return false;
  char16_t* end = nullptr;
  out = static_cast<uint32_t>(wcstoul(p, &end, 10));
  p = end;
  return true;
}

}  // namespace

versionT versionT::Parse(const char16_t* text) {
  versionT version;
  if (!text) return version;
  char16_t* end = nullptr;
  version.major = static_cast<uint32_t>(wcstoul(text, &end, 10));
  const char16_t* p = end;
  if (NextNumber(p, version.minor)) NextNumber(p, version.revision);
  return version;
}

}  // namespace OXU::System
