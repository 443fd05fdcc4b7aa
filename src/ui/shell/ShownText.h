// Text from a document or a host as a panel shows it: plain, of bounded length, with control
// characters as spaces (line feeds kept where the box shows lines).
#pragma once

#include "foundation/DLString.h"

namespace OXU {

DLString ShownText(const DLString& text, int maxLength, bool keepLineFeeds = false);

}  // namespace OXU
