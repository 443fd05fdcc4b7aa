// A loader's identification line, "Loader Version Info: NAME 1.2.3.4", which loaders send as a
// comment with every page: the documents keep one record per loader version that made pages.
#pragma once

#include <array>

#include "foundation/DLString.h"

namespace OXU {

struct ZODLoaderVersionInfo {
  static constexpr const char16_t* kPrefix = u"Loader Version Info:";

  DLString name;
  std::array<int, 4> version{};

  // Reads a line that starts with the prefix and goes on with a name, a blank and a version of
  // four dot-separated numbers. False, with the record untouched, for any other text.
  bool Parse(const DLString& text);
  // The dotted version ("1.2.3.4").
  DLString GetVersionText() const;
  bool operator==(const ZODLoaderVersionInfo& other) const;
};

}  // namespace OXU
