/*
 * Bounds a string for the XML reader, with a null begin when it is empty.
 */
#include "foundation/XMLInput.h"

namespace OXU {

void CXMLInString::GetRange(const char16_t*& begin, const char16_t*& end) {
  begin = m_text.GetLength() ? m_text.GetData() : nullptr;
  end = GetEnd();
}

}  // namespace OXU
