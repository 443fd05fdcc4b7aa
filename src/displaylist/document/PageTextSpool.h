// The page texts a package writer gathers for the package's text index. They wait in a private
// temporary file, not in memory: the texts of a long package would otherwise all be held until
// the index is written after the last page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/DLString.h"

namespace OXU {

class PageTextSpool {
 public:
  PageTextSpool() = default;
  PageTextSpool(const PageTextSpool&) = delete;
  PageTextSpool& operator=(const PageTextSpool&) = delete;
  ~PageTextSpool();

  // Sets the page's text (a later one replaces it) and grows the index to the page.
  void SetPageText(int page, const DLString& text);
  // Grows (never shrinks) the index to n pages.
  void SetPageCount(int n);
  // "Text.idx" of the pages, as the document's text index writes it; false when it cannot be
  // written or a text could not be kept.
  bool Write(const DLString& path, int options);

 private:
  struct Entry {
    int64_t at = -1;  // in the file; -1 while the page has no text
    int32_t length = 0;  // UTF-16 units
  };
  bool Open();

  int descriptor_ = -1;
  int64_t size_ = 0;
  bool failed_ = false;
  int pageCount_ = 0;
  std::vector<Entry> entries_;
  std::vector<uint8_t> bytes_;
  std::u16string text_;
};

}  // namespace OXU
