#include "foundation/XMLOutputFile.h"

#include <cstring>
#include <vector>

namespace OXU {

void CXMLOutFile::Write(const char16_t* text) {
  if (!m_handle) return;
  DLString lines(text);
  lines.ToCRLF();
  if (m_utf16) {
    std::vector<uint8_t> bytes;
    if (m_markPending) bytes = {0xFF, 0xFE};
    const char16_t* p = lines.GetData();
    for (int i = 0; i < lines.GetLength(); ++i) {
      bytes.push_back(static_cast<uint8_t>(p[i] & 0xFF));
      bytes.push_back(static_cast<uint8_t>(p[i] >> 8));
    }
    if (!bytes.empty()) m_io.Write(bytes.data(), 1, bytes.size(), m_handle);
  } else {
    const char* narrow = lines.ToMultiByte(false, DLString::EncUTF8, m_markPending);
    m_io.Write(narrow, 1, std::strlen(narrow), m_handle);
  }
  m_markPending = false;
}

}  // namespace OXU
