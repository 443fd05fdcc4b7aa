// The C++ that oxu-dispgen writes for a member list: NAME.h (the interface with its
// operations in table order, or the event dispinterface with its firing class, or the class
// identifier) and NAME.cpp (the member table, the calls through the interface, the persisted
// properties and, for a class, its default interface and source).
#pragma once

#include <string>

#include "platform/com/dispgen/MemberList.h"

namespace dispgen {

std::string WriteHeader(const MemberList& list, const std::string& sourceName);
std::string WriteSource(const MemberList& list, const std::string& sourceName);

}  // namespace dispgen
