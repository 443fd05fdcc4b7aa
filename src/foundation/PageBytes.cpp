/*
 * Lends a page's bytes through one view, which points either into the holder's own buffer or into
 * a private read-only mapping that GiveBack unguards and unmaps.
 */
#include "foundation/PageBytes.h"

#include <sys/mman.h>

#include "foundation/MappedFileGuard.h"

namespace OXU {

PageBytes::~PageBytes() { GiveBack(); }

void PageBytes::TakeOwn(size_t length) {
  GiveBack();
  view_ = std::string_view(own_.Data(), length);
}

bool PageBytes::MapFile(int fd, size_t length) {
  if (length == 0) return false;
  void* mapped = mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
  if (mapped == MAP_FAILED) return false;
  // The old loan ends before the new range is guarded: GiveBack also zeroes spoiled_, which would
  // wipe a mark already set for the new mapping.
  GiveBack();
  if (!GuardMappedRange(mapped, length, PROT_READ, &spoiled_)) {
    munmap(mapped, length);
    return false;
  }
  mapped_ = static_cast<char*>(mapped);
  mappedLength_ = length;
  view_ = std::string_view(mapped_, length);
  return true;
}

void PageBytes::GiveBack() {
  if (mapped_ == nullptr) return;
  // The guard goes first, so it never covers addresses that are already unmapped.
  UnguardMappedRange(mapped_);
  munmap(mapped_, mappedLength_);
  mapped_ = nullptr;
  mappedLength_ = 0;
  spoiled_ = 0;
  view_ = {};
}

}  // namespace OXU
