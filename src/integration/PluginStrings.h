// The plug-in's own messages: strings of its module's string table.
#pragma once

#include <string>

namespace integration {

enum PluginString : unsigned {
  kMarkupDisplayNameFailed = 129,  // "Failed to get markup display name"
  kMarkupAuthorFailed = 130,       // "Failed to get markup author"
  kNoPermission = 132,             // "You do not have permission to view this file."
  kMarkupListFailed = 165,         // "Failed to retrieve markup list.  Please check ..."
};

// The text of the id; empty when the table has none.
std::u16string LoadPluginString(unsigned id);

}  // namespace integration
