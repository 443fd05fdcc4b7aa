// The base of every customisation document of kind T: reading from a file or a string (the
// document is reset only once the text parsed), writing to a file through a temporary file
// renamed into place, and writing to a string. T names itself with `kClassName`.
#pragma once

#include <string>

#include "foundation/XMLTree.h"
#include "ui/customisation/extensibility/XmlFramework.h"

namespace OXU::Extensibility {

// The parsed tree of a file or a text, or an XmlException that names the reason.
void ParseDocumentFile(const std::u16string& where, const char16_t* path, CXMLTree& tree);
void ParseDocumentText(const std::u16string& where, const char16_t* text, CXMLTree& tree);
// As a document's CreateFromText reads: the reader's verdict on the syntax is not consulted
// (what is no XML leaves a root that fails the caller's root test), but a text that must not
// be parsed at all raises the XmlException that names why.
void ReadTextIntoTree(const std::u16string& where, const char16_t* text, CXMLTree& tree);
// The tree as text under the UTF-16 declaration.
std::u16string WriteDocumentToString(const CXMLTree& tree);
// False when the file could not be written; an existing file then stays as it was.
bool WriteDocumentFile(const CXMLTree& tree, const char16_t* path, bool utf16);

template <typename T>
class XmlDocumentImpl : public IXmlLegacySerializable, public IXmlLegacyDocument {
 public:
  virtual void Read(const char16_t* path) {
    if (!path) throw System::ArgumentNullException(Where(u"Read"), u"File name is null");
    CXMLTree tree;
    ParseDocumentFile(Where(u"Read"), path, tree);
    Reset();
    XmlRead(&tree);
  }

  virtual void ReadFromString(const char16_t* text) {
    if (!text)
      throw System::ArgumentNullException(Where(u"ReadFromString"), u"Content is null");
    CXMLTree tree;
    ParseDocumentText(Where(u"ReadFromString"), text, tree);
    Reset();
    XmlRead(&tree);
  }

  // False, with nothing created or changed, when the file cannot be written.
  virtual bool Write(const char16_t* path) {
    if (!path) throw System::ArgumentNullException(Where(u"Write"), u"File name is null");
    CXMLTree tree;
    XmlWrite(&tree);
    return WriteDocumentFile(tree, path, m_writeUtf16);
  }

  virtual std::u16string WriteToString() {
    CXMLTree tree;
    XmlWrite(&tree);
    return WriteDocumentToString(tree);
  }

  XmlDocumentProperties& Properties() { return m_properties; }
  const XmlDocumentProperties& Properties() const { return m_properties; }

 protected:
  static std::u16string Where(const char16_t* operation) {
    return std::u16string(u"OXU::Extensibility::XmlDocumentImpl<class OXU::Extensibility::") +
           T::kClassName + u">::" + operation;
  }

  XmlDocumentProperties m_properties;
  bool m_writeUtf16 = false;
};

}  // namespace OXU::Extensibility
