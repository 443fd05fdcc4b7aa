// The answers a scripted run gives the plug-in's dialogs, read from a file, one modal window a
// line in the order they open:
//   dialog TEMPLATE | messagebox | filedialog, then steps: click ID, text ID WORD, select ID INDEX
// e.g. "dialog 109 text 205 copy click 1" or "messagebox click 1".
#pragma once

#include <string>

#include "platform/win/testing/Driver.h"

namespace integrationhost {

// Queues the file's answers on the driver; false with `error` naming the line when one is not
// an answer.
bool QueueAnswers(const std::string& text, oxu::win::testing::Driver& driver, std::string& error);

}  // namespace integrationhost
