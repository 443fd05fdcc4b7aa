// Calls refused because the caller is not trusted: the object marked itself safe for untrusted
// callers (IObjectSafety), and a member that names paths, launches programs or tells who the
// user is was called anyway. The call does nothing; the warning says what was refused.
#pragma once

namespace com {

// Writes "warning: <Interface>.<Member> was not run for an untrusted caller" to standard error.
void WarnBlockedForUntrustedCaller(const char16_t* interfaceName, const char16_t* memberName);

}  // namespace com
