// What the option record tests share: texts between DLString and UTF-8, a scratch folder's
// paths as DLString, and the python3 interpreter as an independent reader of INI files.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "foundation/DLString.h"
#include "platform/kernel/utf16_path.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

namespace options_test {

inline std::string Utf8(const OXU::DLString& text) {
  return kernel::ToUtf8(std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength())));
}
inline OXU::DLString Text(const std::string& utf8) { return OXU::DLString(kernel::FromUtf8(utf8).c_str()); }
inline OXU::DLString PathIn(const testsupport::ScratchFolder& folder, const std::string& leaf) {
  return Text(folder.Native(leaf));
}
inline bool HaveCommand(const std::string& name) {
  return !testsupport::CommandOutput("command -v " + name + " 2>/dev/null").empty();
}

}  // namespace options_test
