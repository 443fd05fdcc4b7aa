// What the control lets the files it reads cost: the settings' load options (section
// LoadOptions) bound the pages and markup files it reads and the downloads it makes, so that a
// hostile page or markup file is refused at its limit and a server that stalls or sends a byte
// now and then ends the fetch with an error instead of holding the host's window.
#pragma once

#include <cstdint>

#include "platform/net/Net.h"

namespace OXU {

class CSettings;

// Key numbers of the download limits in the settings catalogue (section 4, integers).
constexpr int32_t kKeyDownloadMaxSeconds = 121;
constexpr int32_t kKeyDownloadMinBytesPerSecond = 122;
constexpr int32_t kKeyDownloadSlowSeconds = 123;

// The process's transfer limits with the time and speed bounds of the settings; a value below 1
// gives that bound its default.
net::TransferLimits DownloadLimitsFromSettings(CSettings& settings);

// Makes the limits of the settings those of the process: the page and markup budgets of every
// file read from now on, and the bounds of downloads.
void ApplyLoadLimits(CSettings& settings);

}  // namespace OXU
