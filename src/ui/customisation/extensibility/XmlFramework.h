// What every customisation document shares: serialisation interfaces, the error raisers, the
// document properties on its root (schema version, locale, created and modified) and the
// reading rules for children and booleans.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/Version.h"
#include "foundation/XMLElement.h"
#include "platform/crt16/wide_string.h"
#include "ui/customisation/extensibility/OleDateTime.h"
#include "ui/customisation/extensibility/SystemExceptions.h"

namespace OXU::Extensibility {

class IXmlLegacySerializable {
 public:
  virtual ~IXmlLegacySerializable() = default;
  // Fills the object from the element that represents it.
  virtual void XmlRead(const CXMLElement* element) = 0;
  // Fills a fresh element, already attached to its parent, with the object.
  virtual void XmlWrite(CXMLElement* element) = 0;
};

class IXmlLegacyDocument {
 public:
  virtual ~IXmlLegacyDocument() = default;
  // Empties the document's content.
  virtual void Reset() = 0;
};

[[noreturn]] void ThrowInvalidElement(const std::u16string& where, const char16_t* found,
                                      const char16_t* expected);
[[noreturn]] void ThrowElementNull(const std::u16string& where, const char16_t* expected = nullptr);
[[noreturn]] void ThrowElementNameNull(const std::u16string& where);
[[noreturn]] void ThrowMissingAttribute(const std::u16string& where, const char16_t* element,
                                        const char16_t* attribute);
[[noreturn]] void ThrowNullSubelement(const std::u16string& where, const char16_t* element);
// A document that lists more of something than any user interface holds is refused whole:
// InvalidOperationException "More than LIMIT WHAT".
[[noreturn]] void ThrowTooMany(const std::u16string& where, int limit, const char16_t* what);

// "{ a, b, c }", the expected text of an element that may bear one of several names.
std::u16string NameChoice(std::initializer_list<const char16_t*> names);

// Visits the element children in document order, skipping CDATA and comments; a child missing
// from the count taken at the start raises the null-subelement error.
void ForEachChildElement(const std::u16string& where, const CXMLElement* element,
                         const std::function<void(const CXMLElement&)>& visit);

// A new child appended to the parent, to be filled by the child object's XmlWrite.
CXMLElement* AppendChildElement(CXMLElement* parent);

// Orders texts without regard to case, as the name tables of the documents compare them.
using NoCaseLess = crt16::NoCaseLess;

// Only "true", in any case and with white space around it, is true.
bool BoolFromText(const char16_t* text);
const char16_t* TextFromBool(bool value);

// The attribute's value, or null when the element does not have it.
const char16_t* FindAttributeText(const CXMLElement* element, const char16_t* name);
// The value of a required attribute, or the missing-attribute error.
const char16_t* RequiredAttributeText(const std::u16string& where, const CXMLElement* element,
                                      const char16_t* name);
// A leading decimal integer with an optional sign; 0 for text without leading digits.
int32_t IntegerFromText(const char16_t* text);
std::u16string TextFromInteger(int32_t value);

void AppendImageElement(CXMLElement* parent, const char16_t* text, const char16_t* name);

}  // namespace OXU::Extensibility

namespace OXU::System {

class XmlVersion : public versionT {
 public:
  using versionT::versionT;
  XmlVersion(const versionT& version) : versionT(version) {}

  static const XmlVersion kCurrent;           // 7.1.0, what new documents carry
  static const XmlVersion kMinimumSupported;  // 7.0.0

  // "schema-version", 0.0.0 when absent; a null element changes nothing.
  void Read(const CXMLElement* element);
  // Adds "schema-version" when the element does not have it yet.
  void Write(CXMLElement* element) const;
};

}  // namespace OXU::System

namespace OXU::Extensibility {

class XmlDocumentProperties : public System::IOrderable<XmlDocumentProperties> {
 public:
  XmlDocumentProperties();

  // Versions, then locales; the times take no part.
  int Compare(const XmlDocumentProperties& other) const override;
  void Read(const CXMLElement* root);
  // Sets the modified time to now.
  void Write(CXMLElement* root);

  System::XmlVersion schemaVersion;
  int32_t locale = 1033;
  OleDateTime created;
  OleDateTime modified;
};

// The attribute's date-time, the current time when it is absent.
OleDateTime ReadDateTimeISOElement(const CXMLElement* element, const char16_t* attribute);

}  // namespace OXU::Extensibility
