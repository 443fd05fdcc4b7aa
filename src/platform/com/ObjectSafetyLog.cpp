/*
 * Builds one warning line from two UTF-16 names and writes it to standard error in a single call.
 */
#include "platform/com/ObjectSafetyLog.h"

#include <cstdio>
#include <string>

#include "platform/kernel/utf16_path.h"

namespace com {

void WarnBlockedForUntrustedCaller(const char16_t* interfaceName, const char16_t* memberName) {
  // A null name counts as empty, so two nulls still print a line.
  const std::string text = "warning: " + kernel::ToUtf8(interfaceName ? interfaceName : u"") + "." +
                           kernel::ToUtf8(memberName ? memberName : u"") +
                           " was not run for an untrusted caller\n";
  std::fputs(text.c_str(), stderr);
}

}  // namespace com
