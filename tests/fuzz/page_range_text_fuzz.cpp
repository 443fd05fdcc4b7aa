// What users type in page fields and find-and-redact boxes: any UTF-16 text (the input's bytes
// taken two at a time) as a page-range text for a page count taken from the first two bytes,
// and as a search text with a kind prefix.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/shell/PageRanges.h"
#include "ui/shell/SearchPrefix.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int pageCount = data[0] | data[1] << 8;
  std::u16string text;
  for (size_t i = 2; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
  const OXU::DLString typed(text.c_str(), static_cast<int>(text.size()));

  std::vector<int> pages;
  if (OXU::ParsePageRange(typed, pageCount, pages)) {
    if (!OXU::IsPageRangeTextValid(typed) || pages.empty()) __builtin_trap();
    for (const int page : pages)
      if (page < 0 || page >= pageCount) __builtin_trap();
    // The written form of the pages named, sorted and once each, names them again.
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    std::vector<int> numbers;
    for (const int page : pages) numbers.push_back(page + 1);
    std::vector<int> again;
    if (!OXU::ParsePageRange(OXU::FormatPageRange(numbers), pageCount, again)) __builtin_trap();
    if (again != pages) __builtin_trap();
  } else if (!pages.empty()) {
    __builtin_trap();
  }
  OXU::DLString cleaned = typed;
  OXU::FilterPageRangeText(cleaned);
  std::vector<int> rest;
  OXU::GetPagesNotInRange(cleaned, pageCount, rest);

  OXU::DLString prefix, after;
  if (OXU::SplitSearchPrefix(typed, prefix, after) != OXU::HasSearchPrefix(typed)) __builtin_trap();
  if (!OXU::HasSearchPrefix(OXU::EnsureRegexPrefix(typed))) __builtin_trap();
  return 0;
}
