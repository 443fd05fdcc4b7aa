// The XML document model: attributes, elements (with CDATA sections and comments as special
// nodes) and their indented text form. Names compare without regard to letter case.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/DLString.h"
#include "foundation/XMLNodeArena.h"
#include "foundation/XMLNodeText.h"

namespace OXU {

class CXMLElement;
class IXMLOut;

enum XMLNodeKind : int32_t {
  XMLNodeElement = 0,
  XMLNodeCData = 1,
  XMLNodeComment = 2,
};

// A name and a value, both trimmed; the untrimmed value is kept beside when trimming changed
// it, so that the text written back is the text read.
class CXMLAttribute {
 public:
  CXMLAttribute() = default;
  CXMLAttribute(const CXMLAttribute&) = delete;
  CXMLAttribute& operator=(const CXMLAttribute&) = delete;
  virtual ~CXMLAttribute() = default;

  void SetName(const char16_t* text);
  void SetValue(const char16_t* text);
  // Node copy: name, value, raw value and kind.
  void CopyFrom(const CXMLAttribute& other);

  const DLString& GetName() const { return m_name.Get(); }
  const DLString& GetValue() const { return m_value.Get(); }
  const DLString& GetRawValue() const { return m_rawValue.Get(); }
  // The text to write: the raw value when there is one, else the value.
  const DLString& GetWrittenValue() const { return WrittenText().Get(); }
  CXMLElement* GetParent() const { return m_parent; }
  XMLNodeKind GetKind() const { return m_kind; }
  void SetKind(XMLNodeKind kind) { m_kind = kind; }

 protected:
  friend class CXMLElement;

  const XMLNodeText& WrittenText() const { return m_rawValue.Length() ? m_rawValue : m_value; }
  // The reader's ways to set: the text is copied into the tree's arena, trimmed as SetName and
  // SetValue trim; it ends at a character 0 as theirs does.
  void HoldName(XMLNodeArena& arena, std::u16string_view text);
  void HoldValue(XMLNodeArena& arena, std::u16string_view text);

  XMLNodeText m_name;
  XMLNodeText m_value;
  XMLNodeText m_rawValue;
  CXMLElement* m_parent = nullptr;
  XMLNodeKind m_kind = XMLNodeElement;
};

class CXMLElement : public CXMLAttribute {
 public:
  CXMLElement() = default;
  ~CXMLElement() override = default;

  void CopyFrom(const CXMLElement& other);
  // Fills `target` through its own adding operations; CDATA and comment nodes arrive as
  // plain elements named "CDATA" and "Comment".
  void CopyTo(CXMLElement& target) const;

  CXMLElement* GetRoot();
  int GetChildCount() const { return static_cast<int>(m_children.size()); }
  CXMLElement* GetChild(int index) const;
  int IndexOfChild(const CXMLElement* element) const;
  CXMLElement* FindChild(const char16_t* name) const;
  CXMLElement* FindCDataChild() const;
  int GetAttributeCount() const { return static_cast<int>(m_attributes.size()); }
  CXMLAttribute* GetAttribute(int index) const;
  CXMLAttribute* FindAttribute(const char16_t* name) const;

  void Clear();
  void RemoveAllAttributes();

  // The value (or, with preferRaw, the raw value when there is one) of the first attribute
  // or child of that name; a shared empty text when there is none.
  const DLString& GetAttributeValue(const char16_t* name, bool preferRaw = false) const;
  bool QueryAttributeValue(const char16_t* name, DLString& out) const;
  const DLString& GetChildValue(const char16_t* name, bool preferRaw = false) const;

  CXMLElement* GetOrAddChild(const char16_t* name);
  CXMLElement* NewChild(bool append = true);
  CXMLElement* AddChild(const char16_t* name, const char16_t* value = nullptr);
  CXMLElement* AddChildWithAttribute(const char16_t* name, const char16_t* attributeName,
                                     const char16_t* attributeValue);
  CXMLAttribute* NewAttribute();
  CXMLAttribute* AddAttribute(const char16_t* name, const char16_t* value);
  CXMLAttribute* SetAttribute(const char16_t* name, const char16_t* value);

  CXMLElement* FindAuthor(const char16_t* name) const;
  CXMLElement* GetOrAddAuthor(const char16_t* name);

  static void EscapeText(DLString& out, const DLString& text);
  void Write(IXMLOut& out, bool indent, int depth) const;
  static void WriteIndent(IXMLOut& out, int depth);
  void ReportParseError();

 protected:
  friend class XMLParser;

  template <class Node>
  using Owned = std::unique_ptr<Node, XMLNodeDelete>;

  // The reader's ways to add: nodes made in the tree's arena, with this element as their parent,
  // that join its lists when adopted, all of a list at once (the list then grows once).
  CXMLElement* MakeChildIn(XMLNodeArena& arena);
  CXMLAttribute* MakeAttributeIn(XMLNodeArena& arena, std::u16string_view name, std::u16string_view value);
  void AdoptChildren(std::span<CXMLElement* const> children);
  void AdoptAttributes(std::span<CXMLAttribute* const> attributes);
  static void EscapeText(DLString& out, std::u16string_view text);
  void WritePieces(IXMLOut& out, bool indent, int depth, std::u16string& piece) const;

  std::vector<Owned<CXMLElement>> m_children;
  std::vector<Owned<CXMLAttribute>> m_attributes;
};

}  // namespace OXU
