#include "foundation/XMLTree.h"

#include "foundation/XMLOutput.h"
#include "foundation/XMLParser.h"

namespace OXU {

bool CXMLTree::ReadString(const DLString& text) {
  CXMLInString input(text);
  return Read(input);
}

bool CXMLTree::Read(IXMLIn& input, IXMLReadGuard* guard, XMLReading reading) {
  return XMLParser(input, *this, guard, reading).ReadDocument();
}

XMLNodeArena& CXMLTree::Arena() {
  if (!m_arena) m_arena = std::make_unique<XMLNodeArena>();
  return *m_arena;
}

void CXMLTree::WriteString(DLString& out) const {
  out += kUtf16Header;
  WriteStylesheet(out);
  CXMLOutString output(out);
  Write(output, true, 0);
}

void CXMLTree::WriteStringUTF8(DLString& out) const {
  out += kUtf8Header;
  WriteStylesheet(out);
  CXMLOutString output(out);
  Write(output, true, 0);
}

void CXMLTree::WriteStylesheet(DLString& out) const {
  if (!m_stylesheetPresent) return;
  // The values are escaped: a quote or "?>" in a reference cannot end the instruction early.
  out += u"<?xml-stylesheet type=\"";
  EscapeText(out, m_stylesheetType);
  out += u"\" href=\"";
  EscapeText(out, m_stylesheetHref);
  out += u"\"?>\n";
}

void CXMLTree::SetStylesheet(const char16_t* type, const char16_t* href) {
  m_stylesheetPresent = true;
  m_stylesheetType = type;
  m_stylesheetHref = href;
}

void CXMLTree::ClearStylesheet() {
  m_stylesheetPresent = false;
  m_stylesheetType.Empty();
  m_stylesheetHref.Empty();
}

}  // namespace OXU
