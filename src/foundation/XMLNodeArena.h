// Memory for the nodes a reading of a document makes: taken in large blocks and given back all at
// once with the tree, so that many small nodes cost few allocations and lie close together.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

namespace OXU {

class CXMLAttribute;

class XMLNodeArena {
 public:
  template <class Node>
  Node* Make() {
    return new (Allocate(sizeof(Node), alignof(Node))) Node();
  }
  // A copy of the text, living as long as the arena.
  std::u16string_view CopyText(std::u16string_view text);

 private:
  void* Allocate(size_t size, size_t alignment);

  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::byte* next_ = nullptr;
  size_t left_ = 0;
};

// Deletes a node made on the heap; only ends the life of one made in an arena, whose memory goes
// back with the arena.
struct XMLNodeDelete {
  bool inArena = false;
  void operator()(CXMLAttribute* node) const;
};

}  // namespace OXU
