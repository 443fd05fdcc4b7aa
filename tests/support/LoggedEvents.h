// How many events of a name the process's log holds, read from its document as written.
#pragma once

#include <string>

#include "foundation/LogManager.h"

namespace testsupport {

inline int LoggedEvents(const std::u16string& name) {
  OXU::DLString text;
  OXU::CLogManagerAccessor log;
  log->GetDocument().WriteString(text);
  const std::u16string xml(text.GetData(), static_cast<size_t>(text.GetLength()));
  const std::u16string tag = u"<" + name;
  int count = 0;
  for (size_t at = xml.find(tag); at != std::u16string::npos; at = xml.find(tag, at + 1)) ++count;
  return count;
}

}  // namespace testsupport
