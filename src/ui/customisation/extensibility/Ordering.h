// The three-way comparisons the declarations' orderings are built from.
#pragma once

#include <string>

#include "platform/crt16/wide_string.h"

namespace OXU::Extensibility {

template <typename T>
int Order(const T& a, const T& b) {
  return a < b ? -1 : b < a ? 1 : 0;
}

// Texts without regard to case.
inline int OrderNoCase(const std::u16string& a, const std::u16string& b) {
  const int order = _wcsicmp(a.c_str(), b.c_str());
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace OXU::Extensibility
