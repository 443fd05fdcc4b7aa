// The encryption the PDF writing hosts offer (--encrypt 40|128|aes): the standard handler's
// 40-bit RC4 (R 2), 128-bit RC4 (R 3) or AES-128 (R 4), named by the PDF version each needs.
#pragma once

#include <cstdint>
#include <string>

namespace pdfhost {

// The PDF version an encryption needs, or 0 for an unknown name.
inline int32_t EncryptionVersion(const std::string& name) {
  if (name == "40") return 0x103;
  if (name == "128") return 0x104;
  if (name == "aes") return 0x106;
  return 0;
}

}  // namespace pdfhost
