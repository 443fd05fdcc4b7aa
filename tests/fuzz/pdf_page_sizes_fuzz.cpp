// The page sizes the print stand-in takes from pdfinfo's report on a printed PDF, which a
// hostile PDF shapes: any bytes as the report. Sizes taken are a page each, in order, within
// the largest page PDF allows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/print/PrintOutputFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<oxu::print::PageSize> sizes;
  if (!oxu::print::ParsePdfPageSizes(std::string(reinterpret_cast<const char*>(data), size), sizes)) return 0;
  if (sizes.empty()) std::abort();
  for (const oxu::print::PageSize& page : sizes)
    if (!(page.width > 0 && page.width <= 14400 && page.height > 0 && page.height <= 14400)) std::abort();
  return 0;
}
