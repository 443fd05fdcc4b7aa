#include "hosts/export/ExportSettingsText.h"

#include <fstream>
#include <iterator>

#include "platform/kernel/utf16_path.h"
#include "ui/customisation/extensibility/DocumentText.h"

namespace hostexport {

bool ReadSettingsText(const std::string& path, OXU::DLString& text, std::string& reason) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    reason = "cannot be read";
    return false;
  }
  std::string bytes;
  bytes.resize(kLongestSettingsFile + 1);
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(file.gcount()));
  if (bytes.size() > kLongestSettingsFile) {
    reason = "is too long for a settings text";
    return false;
  }
  const bool littleEndian = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                            static_cast<unsigned char>(bytes[1]) == 0xFE;
  std::u16string wide;
  if (littleEndian) {
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
      wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                           (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  } else {
    wide = kernel::FromUtf8(bytes);
  }
  // The settings are XML read by the system's own reader: a document type declaration, and the
  // entities it could bring, is refused as every reader of documents from outside refuses it.
  if (const auto refused = OXU::Extensibility::RefuseDocumentText(wide)) {
    reason = "is refused: " + kernel::ToUtf8(*refused);
    return false;
  }
  text = OXU::DLString(wide.c_str(), static_cast<int>(wide.size()));
  return true;
}

}  // namespace hostexport
