// Helpers for object models that persist themselves as XML documents and report problems by
// throwing: the document template, uniform exceptions for malformed documents, and attribute
// readers and writers for date-times, versions and the document header.
#pragma once

#include <string>

#include "foundation/DLString.h"
#include "foundation/Exceptions.h"
#include "foundation/FileIO.h"
#include "foundation/Version.h"
#include "foundation/XMLTree.h"
#include "platform/kernel/clock.h"

namespace OXU::System {

// Same length and equal character by character after upper-casing.
bool EqualsNoCaseLocale(const std::u16string& text, const char16_t* other);

}  // namespace OXU::System

namespace OXU::Legacy::Xml {

[[noreturn]] void ThrowInvalidElement(const std::string& where, const char16_t* found,
                                      const char16_t* expected);
[[noreturn]] void ThrowElementIsNull(const std::string& where);
[[noreturn]] void ThrowMissingAttribute(const std::string& where, const char16_t* element,
                                        const char16_t* attribute);
[[noreturn]] void ThrowNullSubelement(const std::string& where, const char16_t* element);

// The attribute as UTC; a missing attribute gives the current UTC time.
void ReadDateTimeIso8601Attribute(const CXMLElement* element, const char16_t* name,
                                  SYSTEMTIME& out);

class XmlVersion : public System::versionT {
 public:
  using versionT::versionT;

  // From the attribute (default "schema-version"): the first three numbers, whatever
  // separates them; 0.0.0 when the attribute is missing.
  void Read(const CXMLElement* element, const char16_t* name = nullptr);
  // Sets the attribute only when the element does not have it yet.
  void Write(CXMLElement* element, const char16_t* name = nullptr) const;
};

class XmlDocumentProperties : public System::IOrderable<XmlDocumentProperties> {
 public:
  static const XmlVersion kOldestVersion;
  static const XmlVersion kNewestVersion;

  XmlDocumentProperties();

  int Compare(const XmlDocumentProperties& other) const override;
  void Read(const CXMLElement* element);
  void Write(CXMLElement* element) const;

  XmlVersion version;
  int32_t localeId = 1033;
  SYSTEMTIME created{};
  SYSTEMTIME modified{};
};

class IXmlLegacySerializable {
 public:
  virtual ~IXmlLegacySerializable() = default;
  virtual void XmlRead(const CXMLElement* element) = 0;
  virtual void XmlWrite(CXMLElement* element) const = 0;
};

class IXmlLegacyDocument {
 public:
  virtual ~IXmlLegacyDocument() = default;
  // Brings the document to its initial state before it is read.
  virtual void Reset() = 0;
};

// A document of type T read from and written to files and strings. T derives from
// XmlDocumentImpl<T> and supplies XmlRead, XmlWrite, Reset, IsUtf16() and the qualified
// name XmlTypeName() that the exceptions' where-texts carry.
template <typename T>
class XmlDocumentImpl : public IXmlLegacySerializable, public IXmlLegacyDocument {
 public:
  virtual void Read(const char16_t* path) {
    if (!path) throw System::argument_null_exception(Where("Read"), u"File name is null");
    System::FileIOStandard io;
    CXMLTree tree;
    if (!tree.ReadFile(path, CXMLFileAccess{&io, true, true}))
      throw System::xml_exception(Where("Read"),
                                  u"Unable to read file '" + std::u16string(path) + u"'");
    Reset();
    XmlRead(&tree);
  }

  virtual void ReadFromString(const char16_t* content) {
    if (!content) throw System::argument_null_exception(Where("ReadFromString"), u"Content is null");
    CXMLTree tree;
    if (!tree.ReadString(DLString(content)))
      throw System::xml_exception(Where("ReadFromString"), u"Failed to read buffer contents");
    Reset();
    XmlRead(&tree);
  }

  virtual void Write(const char16_t* path) {
    if (!path) throw System::argument_null_exception(Where("Write"), u"File name is null");
    CXMLTree tree;
    XmlWrite(&tree);
    System::FileIOStandard io;
    tree.WriteFile(path, CXMLFileAccess{&io, static_cast<const T*>(this)->IsUtf16(), true});
  }

  virtual std::u16string WriteToString() {
    CXMLTree tree;
    XmlWrite(&tree);
    DLString text;
    tree.WriteString(text);
    return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength()));
  }

 private:
  static std::string Where(const char* operation) {
    return std::string("OXU::Legacy::Xml::XmlDocumentImpl<class ") + T::XmlTypeName() + ">::" +
           operation;
  }
};

}  // namespace OXU::Legacy::Xml
