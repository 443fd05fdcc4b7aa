// Page text scanned for link addresses, and loader lines read as version records: any UTF-16
// text (the input's bytes taken two at a time).
#include <cstdint>
#include <string>

#include "displaylist/document/LinkDetection.h"
#include "displaylist/document/ZODLoaderVersionInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
  int last = -1;
  for (const OXU::DetectedLink& link : OXU::FindLinksInText(text)) {
    // Links come in order, inside the text, without overlapping.
    if (link.first <= last || link.last < link.first || link.last >= static_cast<int>(text.size())) __builtin_trap();
    last = link.last;
  }
  OXU::ZODLoaderVersionInfo info;
  info.Parse(OXU::DLString(text.c_str()));
  return 0;
}
