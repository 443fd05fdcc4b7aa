#include "platform/com/Bstr.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<long> liveStrings{0};

// The byte count sits in the four bytes before the text; the block starts there.
constexpr size_t kPrefix = sizeof(uint32_t);
// Lengths beyond this do not fit the 32-bit byte count with its terminator.
constexpr UINT kMaxBytes = 0x7FFFFFF0u;

uint32_t* Header(BSTR text) {
  return reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(text) - kPrefix);
}

BSTR AllocateBytes(const void* data, UINT bytes) {
  if (bytes > kMaxBytes) return nullptr;
  // The terminator is a whole character even for an odd byte count.
  char* block = static_cast<char*>(std::malloc(kPrefix + bytes + sizeof(OLECHAR) + 1));
  if (block == nullptr) return nullptr;
  const uint32_t count = bytes;
  std::memcpy(block, &count, kPrefix);
  if (data != nullptr) std::memcpy(block + kPrefix, data, bytes);
  std::memset(block + kPrefix + bytes, 0, sizeof(OLECHAR) + 1);
  liveStrings.fetch_add(1, std::memory_order_relaxed);
  return reinterpret_cast<BSTR>(block + kPrefix);
}

size_t TextLength(const OLECHAR* text) {
  size_t n = 0;
  while (text[n] != u'\0') ++n;
  return n;
}

}  // namespace

BSTR SysAllocString(const OLECHAR* text) {
  if (text == nullptr) return nullptr;
  const size_t length = TextLength(text);
  if (length > kMaxBytes / sizeof(OLECHAR)) return nullptr;
  return SysAllocStringLen(text, static_cast<UINT>(length));
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) {
  if (length > kMaxBytes / sizeof(OLECHAR)) return nullptr;
  return AllocateBytes(text, length * static_cast<UINT>(sizeof(OLECHAR)));
}

BSTR SysAllocStringByteLen(LPCSTR data, UINT bytes) { return AllocateBytes(data, bytes); }

INT SysReAllocString(BSTR* target, const OLECHAR* text) {
  if (target == nullptr) return FALSE;
  if (text == nullptr) {
    SysFreeString(*target);
    *target = nullptr;
    return TRUE;
  }
  const size_t length = TextLength(text);
  if (length > kMaxBytes / sizeof(OLECHAR)) return FALSE;
  return SysReAllocStringLen(target, text, static_cast<UINT>(length));
}

INT SysReAllocStringLen(BSTR* target, const OLECHAR* text, UINT length) {
  if (target == nullptr) return FALSE;
  // The new copy is made before the old string goes: `text` may point into it.
  BSTR copy = SysAllocStringLen(text, length);
  if (copy == nullptr) return FALSE;
  SysFreeString(*target);
  *target = copy;
  return TRUE;
}

void SysFreeString(BSTR text) {
  if (text == nullptr) return;
  liveStrings.fetch_sub(1, std::memory_order_relaxed);
  std::free(Header(text));
}

UINT SysStringLen(BSTR text) { return text ? *Header(text) / sizeof(OLECHAR) : 0; }

UINT SysStringByteLen(BSTR text) { return text ? *Header(text) : 0; }

namespace com {

long LiveBstrCount() { return liveStrings.load(std::memory_order_relaxed); }

}  // namespace com
