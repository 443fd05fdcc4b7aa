#include "foundation/XMLNodeArena.h"

#include <algorithm>
#include <cstdint>

#include "foundation/XMLElement.h"

namespace OXU {
namespace {

constexpr size_t kBlockBytes = 32 * 1024;

// Bytes from p to the next multiple of the alignment, a power of two.
size_t PaddingFor(const std::byte* p, size_t alignment) {
  return (0 - reinterpret_cast<uintptr_t>(p)) & (alignment - 1);
}

}  // namespace

void* XMLNodeArena::Allocate(size_t size, size_t alignment) {
  size_t padding = PaddingFor(next_, alignment);
  if (next_ == nullptr || padding + size > left_) {
    const size_t bytes = std::max(kBlockBytes, size + alignment);
    blocks_.emplace_back(new std::byte[bytes]);  // nodes are built in it: no clearing
    next_ = blocks_.back().get();
    left_ = bytes;
    padding = PaddingFor(next_, alignment);
  }
  void* node = next_ + padding;
  next_ += padding + size;
  left_ -= padding + size;
  return node;
}

std::u16string_view XMLNodeArena::CopyText(std::u16string_view text) {
  if (text.empty()) return {};
  auto* copy = static_cast<char16_t*>(Allocate(text.size() * sizeof(char16_t), alignof(char16_t)));
  std::copy(text.begin(), text.end(), copy);
  return {copy, text.size()};
}

void XMLNodeDelete::operator()(CXMLAttribute* node) const {
  if (inArena) {
    node->~CXMLAttribute();
  } else {
    delete node;
  }
}

}  // namespace OXU
