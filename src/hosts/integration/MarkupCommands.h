// What oxu-integration asks of the plug-in's markups, stamp tokens and exports, in this order:
// the markup list with display names, a markup opened for edit, saved under a new name, stamp
// tokens resolved, a file exported. Each prints what came back.
#pragma once

#include <string>
#include <vector>

#include "control/services/CIntegration.h"

namespace integrationhost {

struct MarkupCommands {
  bool markups = false;
  std::string openMarkup;
  std::string saveAsName, saveAsFile;
  std::string exportKind, exportFile;
  std::vector<std::string> tokens;  // NAME=TEXT

  bool Any() const {
    return markups || !openMarkup.empty() || !saveAsName.empty() || !exportKind.empty() || !tokens.empty();
  }
};

// False at the first operation that failed.
bool RunMarkupCommands(OXU::CIntegration& integration, const OXU::CIntegration::Text& docId,
                       const OXU::CIntegration::Text& docVersion, const MarkupCommands& commands);

}  // namespace integrationhost
