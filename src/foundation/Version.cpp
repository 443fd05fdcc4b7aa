#include "foundation/Version.h"

namespace OXU::System {

int versionT::CompareTo(const versionT& other) const {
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

}  // namespace OXU::System
