// Theme documents: any bytes, each widened to a UTF-16 unit, read as a theme and written back;
// the image paths it names are taken apart as URLs.
#include <string>

#include "foundation/WarningList.h"
#include "ui/customisation/extensibility/HttpClient.h"
#include "ui/customisation/extensibility/Theme.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text(data, data + size);
  try {
    OXU::Extensibility::Theme theme;
    theme.ReadFromString(text.c_str());
    for (const OXU::Extensibility::RegionDecl& region : theme.regions) {
      OXU::HttpClient::UrlComponents url;
      OXU::HttpClient::TryParseUrl(region.background.imagePath.c_str(), url);
    }
    theme.WriteToString();
  } catch (const OXU::System::BaseException&) {
  }
  GetWarningList().Clear();
  return 0;
}
