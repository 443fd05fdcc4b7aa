// How long the control lets a download take: the total time and the slowest speed it waits
// through come from the settings (section LoadOptions), so that a server that stalls or sends a
// byte now and then ends the fetch with an error instead of holding the host's window.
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

}  // namespace OXU
