// The C++ handler class that oxu-dispgen writes for an event interface (--handler): one
// virtual operation per event in DISPID order, each taking the event's parameters as a
// handler gets them (texts and numbers as given, by-reference values and answer objects as
// the caller's own BSTR or long variables), whose body does nothing; before them the
// destructor and the three operations that give a handler its viewer and parameters.
#pragma once

#include <string>
#include <vector>

#include "platform/com/dispgen/MemberList.h"

namespace dispgen {

// The events of `list` up to DISPID `through`, then `extra` in order.
std::string WriteHandlerHeader(const MemberList& list, const std::string& className, int through,
                               const std::vector<Member>& extra, const std::string& sourceName);

}  // namespace dispgen
