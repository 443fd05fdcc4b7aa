// The plug-in's own messages: strings of its module's string table.
#pragma once

#include <string>

namespace integration {

enum PluginString : unsigned {
  kDescription = 100,              // "Generic Integration"
  kUnretrievable = 124,            // "Unable to retrieve prepublished file"
  kMarkupDisplayNameFailed = 129,  // "Failed to get markup display name"
  kMarkupAuthorFailed = 130,       // "Failed to get markup author"
  kNoPermission = 132,             // "You do not have permission to view this file."
  kInitializeFailed = 146,         // "Failed to initialize."
  kPublishFailed = 147,            // "Failed to publish document."
  kCsfFailed = 148,                // "Failed to create CSF file."
  kDocDisplayNameFailed = 149,     // "Failed to retrieve a user-friendly name to display ..."
  kVersion = 160,                  // "6.3.0.153"
  kCompareIsOriginal = 161,        // "Compare file is the same as the original."
  kMarkupListFailed = 165,         // "Failed to retrieve markup list.  Please check ..."
  kNoDocId = 170,                  // "Required docid OrlixXParam not present in launch page."
  kNotAvailable = 171,             // "This integration does not offer the operation yet."
};

// The text of the id; empty when the table has none.
std::u16string LoadPluginString(unsigned id);

}  // namespace integration
