// The export option records: any bytes as the metadata text a host hands over (read as UTF-16
// and as UTF-8) and as the values of the records' settings keys; what is read must be written
// again and every page selected must be a page number.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/WarningList.h"
#include "ui/customisation/export/COXCSFExportSettings.h"
#include "ui/customisation/export/COXPDFExportSettings.h"
#include "ui/customisation/export/COXTIFFExportSettings.h"
#include "ui/customisation/options/COXContainerSettings.h"

namespace {

// Every key a record reads holds the same text.
class SameValueStore : public OXU::ISettingsStore {
 public:
  explicit SameValueStore(const OXU::DLString& value) : value_(value) {}
  void Set(const OXU::DLString&, const OXU::DLString&, const OXU::DLString&) override {}
  OXU::DLString Get(const OXU::DLString&, const OXU::DLString&) const override { return value_; }

 private:
  OXU::DLString value_;
};

void Exercise(OXU::COXExportSettings& record, const OXU::DLString& text) {
  record.SetMetadataXml(text);
  record.ReadXml();
  for (int page : record.GetSelectedPages())
    if (page < 0) std::abort();
  record.WriteXml();
  SameValueStore store(text.GetLength() > 300 ? OXU::DLString(text.GetData(), 300) : text);
  record.ReadKeys(store);
  record.WriteKeys(store);
  if (record.GetPageSizes().size() > record.GetBuiltInCount() + OXU::COXExportSettings::kMaxCustomSizes + 1)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string wide;
  for (size_t i = 0; i + 1 < size; i += 2) wide.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  const OXU::DLString utf16(wide.data(), static_cast<int>(wide.size()));
  const OXU::DLString bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
  for (const OXU::DLString* text : {&utf16, &bytes}) {
    OXU::COXPDFExportSettings pdf;
    Exercise(pdf, *text);
    OXU::COXTIFFExportSettings tiff;
    Exercise(tiff, *text);
    OXU::COXCSFExportSettings csf;
    Exercise(csf, *text);
  }
  GetWarningList().Clear();
  return 0;
}
