// The metadata text a host hands to the export option records (--settings FILE.xml).
#pragma once

#include <string>

#include "foundation/DLString.h"

namespace hostexport {

// Files past this are no settings text.
constexpr size_t kLongestSettingsFile = 1 << 20;

// The file's text (UTF-16 with a byte-order mark, else UTF-8); false with the reason when it
// cannot be read, is too long or carries a document type declaration.
bool ReadSettingsText(const std::string& path, OXU::DLString& text, std::string& reason);

}  // namespace hostexport
