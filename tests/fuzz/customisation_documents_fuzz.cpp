// Customisation documents: any bytes, each widened to a UTF-16 unit, are read as a UI
// adjustment, a command sequence and a query by example; what a reader takes is written back.
#include <string>

#include "foundation/WarningList.h"
#include "ui/customisation/extensibility/CommandSequence.h"
#include "ui/customisation/extensibility/LegacyUIAdjustment.h"
#include "ui/customisation/extensibility/QbeQuery.h"

namespace {

template <typename Document>
void ReadAndWriteBack(const std::u16string& text) {
  try {
    Document document;
    document.ReadFromString(text.c_str());
    document.WriteToString();
  } catch (const OXU::System::BaseException&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (OXU::Extensibility::RegisterQbeRelations(), true);
  (void)registered;
  const std::u16string text(data, data + size);
  ReadAndWriteBack<OXU::Extensibility::LegacyUIAdjustment>(text);
  ReadAndWriteBack<OXU::Extensibility::CommandSequence>(text);
  ReadAndWriteBack<OXU::Extensibility::QbeQuery>(text);
  GetWarningList().Clear();
  return 0;
}
