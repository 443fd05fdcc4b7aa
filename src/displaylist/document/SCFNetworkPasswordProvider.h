// Who supplies a container's network password when none was handed to the manager: the
// corporate network a file is bound to answers it, not the user.
#pragma once

#include <cstddef>

namespace OXU {

class CSCFNetworkPasswordProvider {
 public:
  // The longest answer taken, in characters.
  static constexpr size_t kMaxLength = 1024;

  // Writes the password, zero-terminated, into `buffer` of `capacity` characters (at least
  // kMaxLength + 1); false when there is none.
  virtual bool GetNetworkPassword(char16_t* buffer, size_t capacity) = 0;

 protected:
  ~CSCFNetworkPasswordProvider() = default;
};

}  // namespace OXU
