// The encryption the PDF writing hosts offer (--encrypt 40|128|aes): the standard handler's
// 40-bit RC4 (R 2), 128-bit RC4 (R 3) or AES-128 (R 4), named by the PDF version each needs; and
// the passwords, read from the files named (never from the command line).
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "hosts/HostSecrets.h"

namespace pdfhost {

// The PDF version an encryption needs, or 0 for an unknown name.
inline int32_t EncryptionVersion(const std::string& name) {
  if (name == "40") return 0x103;
  if (name == "128") return 0x104;
  if (name == "aes") return 0x106;
  return 0;
}

// Reads each secret from its file when one is named; false, with the reason on standard error
// under the program's name, when one cannot be read.
inline bool ReadSecrets(const char* program, std::initializer_list<std::pair<const std::string*, std::string*>> secrets) {
  for (const auto& [path, secret] : secrets) {
    if (path->empty()) continue;
    std::string error;
    std::optional<std::string> read = OXU::ReadSecretFile(*path, error);
    if (!read) {
      std::fprintf(stderr, "%s: %s\n", program, error.c_str());
      return false;
    }
    *secret = std::move(*read);
  }
  return true;
}

}  // namespace pdfhost
