// Queries by example from the host: any bytes, each widened to a UTF-16 unit, are read as a query
// and turned into a markup filter, which is then asked about a markup of each kind of property.
#include <cstdint>
#include <string>

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "ui/markup/MarkupQuery.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text(data, data + size);
  OXU::ZODRedlineElementFilter filter;
  if (!OXU::TryCreateFilterFromQuery(OXU::DLString(text.c_str()), filter)) return 0;
  for (int32_t type : {OXU::kRedlineLine, OXU::kRedlineText, OXU::kRedlineBlockout}) {
    auto markup = OXU::CreateRedlineElement(type);
    filter.Matches(markup.get());
  }
  return 0;
}
