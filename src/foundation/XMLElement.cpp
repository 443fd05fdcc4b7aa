#include "foundation/XMLElement.h"

#include "foundation/WarningList.h"
#include "foundation/XMLOutput.h"

namespace OXU {

namespace {

const DLString& SharedEmptyText() {
  static const DLString empty;
  return empty;
}

// Same length and equal without regard to case; a null name matches an empty one.
bool NameMatches(const DLString& name, const char16_t* wanted) {
  return name.EqualsNoCase(wanted);
}

}  // namespace

void CXMLAttribute::SetName(const char16_t* text) {
  m_name = text;
  m_name.Trim();
}

void CXMLAttribute::SetValue(const char16_t* text) {
  DLString value(text);
  const int untrimmedLength = value.GetLength();
  value.Trim();
  if (value.GetLength() != untrimmedLength)
    m_rawValue = text;
  else
    m_rawValue.Empty();
  m_value = std::move(value);
}

void CXMLAttribute::CopyFrom(const CXMLAttribute& other) {
  m_name = other.m_name;
  m_value = other.m_value;
  m_rawValue = other.m_rawValue;
  m_kind = other.m_kind;
}

void CXMLElement::CopyFrom(const CXMLElement& other) {
  Clear();
  CXMLAttribute::CopyFrom(other);
  for (const auto& child : other.m_children) {
    Owned<CXMLElement> copy(new CXMLElement);
    copy->CopyFrom(*child);
    copy->m_parent = this;
    m_children.push_back(std::move(copy));
  }
  for (const auto& attribute : other.m_attributes) {
    Owned<CXMLAttribute> copy(new CXMLAttribute);
    copy->CopyFrom(*attribute);
    copy->m_parent = this;
    m_attributes.push_back(std::move(copy));
  }
}

void CXMLElement::CopyTo(CXMLElement& target) const {
  target.SetName(m_name.GetData());
  target.SetValue(GetWrittenValue().GetData());
  for (const auto& attribute : m_attributes) {
    CXMLAttribute* copy = target.NewAttribute();
    copy->SetName(attribute->m_name.GetData());
    copy->SetValue(attribute->GetWrittenValue().GetData());
  }
  for (const auto& child : m_children) child->CopyTo(*target.NewChild(true));
}

CXMLElement* CXMLElement::GetRoot() {
  CXMLElement* element = this;
  while (element->m_parent) element = element->m_parent;
  return element;
}

CXMLElement* CXMLElement::GetChild(int index) const {
  return index >= 0 && index < GetChildCount() ? m_children[index].get() : nullptr;
}

int CXMLElement::IndexOfChild(const CXMLElement* element) const {
  for (int i = 0; i < GetChildCount(); ++i)
    if (m_children[i].get() == element) return i;
  return -1;
}

CXMLElement* CXMLElement::FindChild(const char16_t* name) const {
  for (const auto& child : m_children)
    if (NameMatches(child->m_name, name)) return child.get();
  return nullptr;
}

CXMLElement* CXMLElement::FindCDataChild() const {
  for (const auto& child : m_children)
    if (child->m_kind == XMLNodeCData) return child.get();
  return nullptr;
}

CXMLAttribute* CXMLElement::GetAttribute(int index) const {
  return index >= 0 && index < GetAttributeCount() ? m_attributes[index].get() : nullptr;
}

CXMLAttribute* CXMLElement::FindAttribute(const char16_t* name) const {
  for (const auto& attribute : m_attributes)
    if (NameMatches(attribute->m_name, name)) return attribute.get();
  return nullptr;
}

void CXMLElement::Clear() {
  m_children.clear();
  m_attributes.clear();
}

void CXMLElement::RemoveAllAttributes() { m_attributes.clear(); }

const DLString& CXMLElement::GetAttributeValue(const char16_t* name, bool preferRaw) const {
  const CXMLAttribute* attribute = FindAttribute(name);
  if (!attribute) return SharedEmptyText();
  return preferRaw ? attribute->GetWrittenValue() : attribute->m_value;
}

bool CXMLElement::QueryAttributeValue(const char16_t* name, DLString& out) const {
  const CXMLAttribute* attribute = FindAttribute(name);
  if (!attribute) return false;
  out = attribute->m_value;
  return true;
}

const DLString& CXMLElement::GetChildValue(const char16_t* name, bool preferRaw) const {
  const CXMLElement* child = FindChild(name);
  if (!child) return SharedEmptyText();
  return preferRaw ? child->GetWrittenValue() : child->m_value;
}

CXMLElement* CXMLElement::GetOrAddChild(const char16_t* name) {
  if (CXMLElement* child = FindChild(name)) return child;
  return AddChild(name);
}

CXMLElement* CXMLElement::NewChild(bool append) {
  Owned<CXMLElement> child(new CXMLElement);
  child->m_parent = this;
  CXMLElement* added = child.get();
  if (append)
    m_children.push_back(std::move(child));
  else
    m_children.insert(m_children.begin(), std::move(child));
  return added;
}

CXMLElement* CXMLElement::AddChild(const char16_t* name, const char16_t* value) {
  CXMLElement* child = NewChild(true);
  child->SetName(name);
  if (value) child->SetValue(value);
  return child;
}

CXMLElement* CXMLElement::AddChildWithAttribute(const char16_t* name,
                                                const char16_t* attributeName,
                                                const char16_t* attributeValue) {
  CXMLElement* child = AddChild(name);
  if (attributeName && attributeValue) child->AddAttribute(attributeName, attributeValue);
  return child;
}

CXMLAttribute* CXMLElement::NewAttribute() {
  Owned<CXMLAttribute> attribute(new CXMLAttribute);
  attribute->m_parent = this;
  m_attributes.push_back(std::move(attribute));
  return m_attributes.back().get();
}

CXMLElement* CXMLElement::NewChildIn(XMLNodeArena& arena) {
  m_children.emplace_back(arena.Make<CXMLElement>(), XMLNodeDelete{true});
  m_children.back()->m_parent = this;
  return m_children.back().get();
}

void CXMLElement::AddAttributeIn(XMLNodeArena& arena, const char16_t* name, const char16_t* value) {
  m_attributes.emplace_back(arena.Make<CXMLAttribute>(), XMLNodeDelete{true});
  CXMLAttribute& attribute = *m_attributes.back();
  attribute.m_parent = this;
  attribute.SetName(name);
  attribute.SetValue(value);
}

CXMLAttribute* CXMLElement::AddAttribute(const char16_t* name, const char16_t* value) {
  CXMLAttribute* attribute = NewAttribute();
  attribute->SetName(name);
  attribute->SetValue(value);
  return attribute;
}

CXMLAttribute* CXMLElement::SetAttribute(const char16_t* name, const char16_t* value) {
  if (CXMLAttribute* attribute = FindAttribute(name)) {
    attribute->SetValue(value);
    return attribute;
  }
  return AddAttribute(name, value);
}

CXMLElement* CXMLElement::FindAuthor(const char16_t* name) const {
  for (const auto& child : m_children) {
    if (NameMatches(child->m_name, u"Author") &&
        NameMatches(child->GetAttributeValue(u"name"), name))
      return child.get();
  }
  return nullptr;
}

CXMLElement* CXMLElement::GetOrAddAuthor(const char16_t* name) {
  if (CXMLElement* author = FindAuthor(name)) return author;
  return AddChildWithAttribute(u"Author", u"name", name ? name : u"");
}

void CXMLElement::EscapeText(DLString& out, const DLString& text) {
  const char16_t* p = text.GetData();
  const int length = text.GetLength();
  for (int i = 0; i < length; ++i) {
    const char16_t c = p[i];
    switch (c) {
      case u'\n':
      case u'\r':
        // A CR LF or LF CR pair is one line break.
        if (i + 1 < length && (p[i + 1] == u'\n' || p[i + 1] == u'\r') && p[i + 1] != c) ++i;
        out += u"&#10;";
        break;
      case u'"': out += u"&quot;"; break;
      case u'&': out += u"&amp;"; break;
      case u'\'': out += u"&apos;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      default: out.Append(&c, 1);
    }
  }
}

void CXMLElement::WriteIndent(IXMLOut& out, int depth) {
  for (int i = 0; i < depth; ++i) out.Write(u"   ");
}

void CXMLElement::Write(IXMLOut& out, bool indent, int depth) const {
  if (m_kind == XMLNodeCData || m_kind == XMLNodeComment) {
    const bool cdata = m_kind == XMLNodeCData;
    out.Write(cdata ? u"<![CDATA[" : u"<!--");
    out.Write(GetWrittenValue().GetData());
    out.Write(cdata ? u"]]>" : u"-->");
    return;
  }
  DLString text(u"<");
  text += m_name;
  for (const auto& attribute : m_attributes) {
    text += u" ";
    text += attribute->m_name;
    text += u"=\"";
    EscapeText(text, attribute->GetWrittenValue());
    text += u"\"";
  }
  const DLString& value = GetWrittenValue();
  if (value.GetLength() == 0 && m_children.empty()) {
    text += u"/>";
    out.Write(text.GetData());
    return;
  }
  text += u">";
  EscapeText(text, value);
  out.Write(text.GetData());
  for (size_t i = 0; i < m_children.size(); ++i) {
    // Text and the first child share the start tag's line.
    if (i > 0 || value.GetLength() == 0) {
      out.Write(u"\n");
      if (indent) WriteIndent(out, depth + 1);
    }
    m_children[i]->Write(out, indent, depth + 1);
  }
  if (!m_children.empty()) {
    out.Write(u"\n");
    if (indent) WriteIndent(out, depth);
  }
  DLString end(u"</");
  end += m_name;
  end += u">";
  out.Write(end.GetData());
}

void CXMLElement::ReportParseError() {
  CXMLElement* root = GetRoot();
  DLString message;
  message.Format(u"XML parsing error around line #: %d in file: %s", root->m_line + 1,
                 root->m_fileName.GetData());
  GetWarningList().AddWarning(31, message);
}

}  // namespace OXU
