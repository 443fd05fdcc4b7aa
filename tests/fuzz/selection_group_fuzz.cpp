// Selection group documents: any bytes, each widened to a UTF-16 unit, are read as a selection
// group; a document the reader refuses throws, one it takes is written back.
#include <string>

#include "displaylist/document/SelectionGroup.h"
#include "foundation/Exceptions.h"
#include "foundation/WarningList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text(data, data + size);
  OXU::SelectionGroup group;
  try {
    group.ReadFromString(text.c_str());
    group.WriteToString();
  } catch (const OXU::System::base_exception&) {
  }
  GetWarningList().Clear();
  return 0;
}
