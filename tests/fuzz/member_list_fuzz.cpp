// Member lists: any bytes are read as a member list; a list that reads is written out as the
// interface header and its tables.
#include <string>

#include "platform/com/dispgen/CodeWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  dispgen::MemberList list;
  std::string error;
  if (dispgen::ReadMemberList({reinterpret_cast<const char*>(data), size}, "fuzz.members", list, error)) {
    dispgen::WriteHeader(list, "fuzz.members");
    dispgen::WriteSource(list, "fuzz.members");
  }
  return 0;
}
