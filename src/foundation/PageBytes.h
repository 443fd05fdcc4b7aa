// A page's bytes as a text source hands them out: read into the holder's own buffer, or lent
// from a read-only mapping of the page's file, which the holder gives back when it takes the
// next page or goes. Mapping a file costs no copy and no fresh memory; reading one costs both.
//
// A file cut short by another program while it is mapped reads as zeros past its new end, on
// whichever thread reads it (foundation/MappedFileGuard.h), and the holder reports its bytes as
// spoiled: the caller then takes the page as unreadable.
#pragma once

#include <csignal>
#include <cstddef>
#include <string_view>

#include "foundation/LargeBuffer.h"

namespace OXU {

class PageBytes {
 public:
  PageBytes() = default;
  PageBytes(const PageBytes&) = delete;
  PageBytes& operator=(const PageBytes&) = delete;
  ~PageBytes();

  // The holder's own memory, for a source that reads; what is lent stays lent.
  LargeBuffer& Own() { return own_; }
  // The first `length` bytes of the own memory are the page's; what was lent is given back.
  void TakeOwn(size_t length);
  // Maps `length` bytes of the open file and lends them; false (nothing lent, the own memory
  // untouched) when it cannot be mapped or guarded.
  bool MapFile(int fd, size_t length);
  // The page's bytes start `n` bytes further (a byte-order mark).
  void Skip(size_t n) { view_.remove_prefix(n < view_.size() ? n : view_.size()); }

  std::string_view View() const { return view_; }
  // True when the file lent was cut short while it was read: the bytes past its end read as
  // zeros.
  bool Spoiled() const { return spoiled_ != 0; }

 private:
  void GiveBack();

  LargeBuffer own_;
  std::string_view view_;
  char* mapped_ = nullptr;
  size_t mappedLength_ = 0;
  volatile sig_atomic_t spoiled_ = 0;
};

}  // namespace OXU
