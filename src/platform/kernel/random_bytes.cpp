#include "platform/kernel/random_bytes.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdlib>

namespace kernel {

void FillRandom(void* buffer, size_t size) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  while (size > 0) {
    const ssize_t got = ::getrandom(bytes, size, 0);
    if (got < 0 && errno == EINTR) continue;
    // getrandom fails only on kernels without it; nothing here can go on without randomness.
    if (got < 0) std::abort();
    bytes += got;
    size -= static_cast<size_t>(got);
  }
}

}  // namespace kernel
