#include "foundation/XMLElement.h"

#include "foundation/WarningList.h"
#include "foundation/XMLCharacterClasses.h"
#include "foundation/XMLOutput.h"
#include "foundation/XMLTree.h"

namespace OXU {

namespace {

const DLString& SharedEmptyText() {
  static const DLString empty;
  return empty;
}

// The text as a C string would read it (up to a character 0), then without the white space
// DLString::Trim takes off.
std::u16string_view UpToZero(std::u16string_view text) { return text.substr(0, text.find(u'\0')); }

std::u16string_view Trimmed(std::u16string_view text) {
  size_t end = text.size();
  while (end > 0 && IsXMLSpace(text[end - 1])) --end;
  size_t start = 0;
  while (start < end && IsXMLSpace(text[start])) ++start;
  return text.substr(start, end - start);
}

// The text with its markup characters and line breaks as references, handed to put(text, n)
// in runs: the characters that need none, and each reference.
template <class Put>
void Escape(std::u16string_view text, Put put) {
  const char16_t* p = text.data();
  const size_t length = text.size();
  size_t plain = 0;  // the start of the run of characters that need no escaping
  for (size_t i = 0; i < length; ++i) {
    std::u16string_view escaped;
    switch (p[i]) {
      case u'\n':
      case u'\r':
        escaped = u"&#10;";
        break;
      case u'"': escaped = u"&quot;"; break;
      case u'&': escaped = u"&amp;"; break;
      case u'\'': escaped = u"&apos;"; break;
      case u'<': escaped = u"&lt;"; break;
      case u'>': escaped = u"&gt;"; break;
      default: continue;
    }
    if (i > plain) put(p + plain, i - plain);
    put(escaped.data(), escaped.size());
    // A CR LF or LF CR pair is one line break.
    const char16_t c = p[i];
    if ((c == u'\n' || c == u'\r') && i + 1 < length && (p[i + 1] == u'\n' || p[i + 1] == u'\r') && p[i + 1] != c) ++i;
    plain = i + 1;
  }
  if (length > plain) put(p + plain, length - plain);
}

}  // namespace

void CXMLAttribute::SetName(const char16_t* text) {
  DLString name(text);
  name.Trim();
  m_name.Set(std::move(name));
}

void CXMLAttribute::SetValue(const char16_t* text) {
  DLString value(text);
  const int untrimmedLength = value.GetLength();
  value.Trim();
  if (value.GetLength() != untrimmedLength)
    m_rawValue.Set(DLString(text));
  else
    m_rawValue.Empty();
  m_value.Set(std::move(value));
}

void CXMLAttribute::HoldName(XMLNodeArena& arena, std::u16string_view text) {
  m_name.Hold(arena.CopyText(Trimmed(UpToZero(text))));
}

void CXMLAttribute::HoldValue(XMLNodeArena& arena, std::u16string_view text) {
  text = UpToZero(text);
  const std::u16string_view trimmed = Trimmed(text);
  if (trimmed.size() == text.size()) {
    m_value.Hold(arena.CopyText(text));
    m_rawValue.Empty();
    return;
  }
  // One copy serves both: the value is the trimmed part of the raw value.
  const std::u16string_view raw = arena.CopyText(text);
  m_rawValue.Hold(raw);
  m_value.Hold(raw.substr(static_cast<size_t>(trimmed.data() - text.data()), trimmed.size()));
}

void CXMLAttribute::CopyFrom(const CXMLAttribute& other) {
  m_name.CopyFrom(other.m_name);
  m_value.CopyFrom(other.m_value);
  m_rawValue.CopyFrom(other.m_rawValue);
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
  target.SetName(GetName().GetData());
  target.SetValue(GetWrittenValue().GetData());
  for (const auto& attribute : m_attributes) {
    CXMLAttribute* copy = target.NewAttribute();
    copy->SetName(attribute->GetName().GetData());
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
    if (child->m_name.EqualsNoCase(name)) return child.get();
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
    if (attribute->m_name.EqualsNoCase(name)) return attribute.get();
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
  return preferRaw ? attribute->GetWrittenValue() : attribute->GetValue();
}

bool CXMLElement::QueryAttributeValue(const char16_t* name, DLString& out) const {
  const CXMLAttribute* attribute = FindAttribute(name);
  if (!attribute) return false;
  out = attribute->GetValue();
  return true;
}

const DLString& CXMLElement::GetChildValue(const char16_t* name, bool preferRaw) const {
  const CXMLElement* child = FindChild(name);
  if (!child) return SharedEmptyText();
  return preferRaw ? child->GetWrittenValue() : child->GetValue();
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

CXMLElement* CXMLElement::MakeChildIn(XMLNodeArena& arena) {
  CXMLElement* child = arena.Make<CXMLElement>();
  child->m_parent = this;
  return child;
}

CXMLAttribute* CXMLElement::MakeAttributeIn(XMLNodeArena& arena, std::u16string_view name,
                                            std::u16string_view value) {
  CXMLAttribute* attribute = arena.Make<CXMLAttribute>();
  attribute->m_parent = this;
  attribute->HoldName(arena, name);
  attribute->HoldValue(arena, value);
  return attribute;
}

void CXMLElement::AdoptChildren(std::span<CXMLElement* const> children) {
  m_children.reserve(m_children.size() + children.size());
  for (CXMLElement* child : children) m_children.emplace_back(child, XMLNodeDelete{true});
}

void CXMLElement::AdoptAttributes(std::span<CXMLAttribute* const> attributes) {
  m_attributes.reserve(m_attributes.size() + attributes.size());
  for (CXMLAttribute* attribute : attributes) m_attributes.emplace_back(attribute, XMLNodeDelete{true});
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
    if (child->m_name.EqualsNoCase(u"Author") && child->GetAttributeValue(u"name").EqualsNoCase(name))
      return child.get();
  }
  return nullptr;
}

CXMLElement* CXMLElement::GetOrAddAuthor(const char16_t* name) {
  if (CXMLElement* author = FindAuthor(name)) return author;
  return AddChildWithAttribute(u"Author", u"name", name ? name : u"");
}

void CXMLElement::EscapeText(DLString& out, const DLString& text) {
  EscapeText(out, std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength())));
}

void CXMLElement::EscapeText(DLString& out, std::u16string_view text) {
  Escape(text, [&](const char16_t* p, size_t n) { out.Append(p, static_cast<int>(n)); });
}

void CXMLElement::WriteIndent(IXMLOut& out, int depth) {
  for (int i = 0; i < depth; ++i) out.Write(u"   ");
}

void CXMLElement::Write(IXMLOut& out, bool indent, int depth) const {
  std::u16string piece;
  WritePieces(out, indent, depth, piece);
}

// Each tag (the start tag with the element's text) is one piece, made in the one string the
// whole writing shares.
void CXMLElement::WritePieces(IXMLOut& out, bool indent, int depth, std::u16string& piece) const {
  const auto put = [&](const char16_t* p, size_t n) { piece.append(p, n); };
  if (m_kind == XMLNodeCData || m_kind == XMLNodeComment) {
    const bool cdata = m_kind == XMLNodeCData;
    out.Write(cdata ? u"<![CDATA[" : u"<!--");
    piece.assign(WrittenText().View());
    out.Write(piece);
    out.Write(cdata ? u"]]>" : u"-->");
    return;
  }
  piece.assign(u"<");
  piece.append(m_name.View());
  for (const auto& attribute : m_attributes) {
    piece.append(u" ");
    piece.append(attribute->m_name.View());
    piece.append(u"=\"");
    Escape(attribute->WrittenText().View(), put);
    piece.append(u"\"");
  }
  const std::u16string_view value = WrittenText().View();
  if (value.empty() && m_children.empty()) {
    piece.append(u"/>");
    out.Write(piece);
    return;
  }
  piece.append(u">");
  Escape(value, put);
  out.Write(piece);
  for (size_t i = 0; i < m_children.size(); ++i) {
    // Text and the first child share the start tag's line.
    if (i > 0 || value.empty()) {
      out.Write(u"\n");
      if (indent) WriteIndent(out, depth + 1);
    }
    m_children[i]->WritePieces(out, indent, depth + 1, piece);
  }
  if (!m_children.empty()) {
    out.Write(u"\n");
    if (indent) WriteIndent(out, depth);
  }
  piece.assign(u"</");
  piece.append(m_name.View());
  piece.append(u">");
  out.Write(piece);
}

void CXMLElement::ReportParseError() {
  // Only a tree being read knows its file and line; an element outside one reports the first line.
  const auto* tree = dynamic_cast<const CXMLTree*>(GetRoot());
  DLString message;
  message.Format(u"XML parsing error around line #: %d in file: %s", tree ? tree->m_line + 1 : 1,
                 tree ? tree->m_fileName.GetData() : u"");
  GetWarningList().AddWarning(31, message);
}

}  // namespace OXU
