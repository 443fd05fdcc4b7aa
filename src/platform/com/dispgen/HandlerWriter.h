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

// The function that calls a handler's operation for an event raised through IDispatch:
//   bool FUNCTION(CLASS& handler, DISPID id, const DISPPARAMS& params, BSTR* outputs)
// for the events of `list` up to `through`; each argument is read from `params` (last first)
// with the readers `include` declares (TextArgument, LongArgument, LongReference,
// TextReference), and the answer objects' places take outputs[0], outputs[1]... False for a
// DISPID it does not know.
std::string WriteHandlerCaller(const MemberList& list, const std::string& className, const std::string& function,
                               int through, const std::string& include, const std::string& sourceName);

}  // namespace dispgen
