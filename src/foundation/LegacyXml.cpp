/*
 * Reads and writes the header attributes of a legacy XML document and throws
 * System::xml_exception, with a where-text naming the operation, when one is unusable.
 * XmlDocumentProperties::Read takes the version through XmlVersion::Read, checks it against the
 * supported range, then checks the locale and reads the two times. Write sets the same attributes
 * plus two namespace declarations. The Throw helpers never return, so code after a null test that
 * calls one may use the pointer.
 */
#include "foundation/LegacyXml.h"

#include "foundation/DateTimeIso8601.h"
#include "platform/crt16/crt16.h"

namespace OXU::System {

bool EqualsNoCaseLocale(const std::u16string& text, const char16_t* other) {
  if (!other) return false;
  size_t i = 0;
  for (; i < text.size(); ++i)
    if (!other[i] || towupper(text[i]) != towupper(other[i])) return false;
  // The loop covers only the length of text, so this rejects a longer other: "en" against "en-US"
  // stops at '-'.
  return other[i] == 0;
}

}  // namespace OXU::System

namespace OXU::Legacy::Xml {

namespace {

constexpr const char16_t* kSchemaVersionAttribute = u"schema-version";
constexpr const char16_t* kSupportedLocale = u"en-US";

// A null text gives two quotes with nothing between, as a u16string must not be built from null.
std::u16string Quoted(const char16_t* text) {
  return u"'" + std::u16string(text ? text : u"") + u"'";
}

std::u16string Quoted(const DLString& text) { return Quoted(text.GetData()); }

SYSTEMTIME UtcNow() {
  SYSTEMTIME now{};
  GetSystemTime(&now);
  return now;
}

}  // namespace

void ThrowInvalidElement(const std::string& where, const char16_t* found,
                         const char16_t* expected) {
  throw System::xml_exception(where, u"Invalid element " + Quoted(found) +
                                         u" encountered, expecting " + Quoted(expected));
}

void ThrowElementIsNull(const std::string& where) {
  throw System::xml_exception(where, u"Element is null");
}

void ThrowMissingAttribute(const std::string& where, const char16_t* element,
                           const char16_t* attribute) {
  throw System::xml_exception(where, u"Element " + Quoted(element) +
                                         u" is missing required attribute " + Quoted(attribute));
}

void ThrowNullSubelement(const std::string& where, const char16_t* element) {
  throw System::xml_exception(where, u"Element " + Quoted(element) + u" contains null subelement");
}

void ReadDateTimeIso8601Attribute(const CXMLElement* element, const char16_t* name,
                                  SYSTEMTIME& out) {
  constexpr const char* kWhere = "OXU::Legacy::Xml::ReadDateTimeIso8601Attribute";
  if (!element) ThrowElementIsNull(kWhere);
  const CXMLAttribute* attribute = element->FindAttribute(name);
  if (!attribute) {
    // An unreadable value throws, but an absent one is replaced by the clock, so two reads can
    // give different times.
    out = UtcNow();
    return;
  }
  if (!System::DateTimeIso8601::Parse(attribute->GetValue().GetData(), out))
    throw System::xml_exception(kWhere, u"Failed to convert " + Quoted(name) +
                                            u" attribute to datetime: " +
                                            attribute->GetValue().GetData());
}

// A null element leaves the version untouched, whereas a missing attribute leaves 0.0.0, which
// XmlDocumentProperties::Read then refuses as below 4.0.0.
void XmlVersion::Read(const CXMLElement* element, const char16_t* name) {
  if (!element) return;
  *this = XmlVersion();
  const CXMLAttribute* attribute = element->FindAttribute(name ? name : kSchemaVersionAttribute);
  if (!attribute) return;
  // Assigned through the base reference, as XmlVersion adds no fields to it.
  static_cast<System::versionT&>(*this) = versionT::Parse(attribute->GetValue().GetData());
}

void XmlVersion::Write(CXMLElement* element, const char16_t* name) const {
  if (!element)
    throw System::xml_exception("OXU::Legacy::Xml::XmlVersion::Write", u"Element is null");
  const char16_t* attribute = name ? name : kSchemaVersionAttribute;
  // A version already on the element wins, even if it differs from this one.
  if (!element->FindAttribute(attribute)) element->SetAttribute(attribute, ToString().GetData());
}

// Both ends are accepted; a document of a later schema is refused until kNewestVersion is raised.
const XmlVersion XmlDocumentProperties::kOldestVersion(4, 0, 0);
const XmlVersion XmlDocumentProperties::kNewestVersion(4, 0, 1);

// The member created is declared before modified and so is initialised first; a new document
// carries the same instant in both.
XmlDocumentProperties::XmlDocumentProperties()
    : version(kOldestVersion), created(UtcNow()), modified(created) {}

// The times take no part: documents of equal version and locale compare equal whatever their
// dates.
int XmlDocumentProperties::Compare(const XmlDocumentProperties& other) const {
  if (const int byVersion = version.Compare(other.version)) return byVersion;
  return localeId < other.localeId ? -1 : localeId > other.localeId ? 1 : 0;
}

// A null element changes nothing. The version is stored before it is checked, so after a version
// or locale error it holds the value just read while the times are still the earlier ones.
void XmlDocumentProperties::Read(const CXMLElement* element) {
  constexpr const char* kWhere = "OXU::Legacy::Xml::XmlDocumentProperties::Read";
  if (!element) return;
  version.Read(element, kSchemaVersionAttribute);
  if (version < kOldestVersion)
    throw System::xml_exception(kWhere, u"Schema version " + Quoted(version.ToString()) +
                                            u" not supported, minimum supported version is " +
                                            Quoted(kOldestVersion.ToString()));
  if (version > kNewestVersion)
    throw System::xml_exception(
        kWhere, u"Schema version " + Quoted(version.ToString()) +
                    u" was created by a more recent version of the product, contact OXU to "
                    u"upgrade your version " +
                    Quoted(kNewestVersion.ToString()) + u" of the software");
  const CXMLAttribute* locale = element->FindAttribute(u"locale");
  if (!locale) ThrowMissingAttribute(kWhere, element->GetName().GetData(), u"locale");
  const std::u16string localeText(locale->GetValue().GetData());
  // Case is ignored, so "EN-us" passes.
  if (!System::EqualsNoCaseLocale(localeText, kSupportedLocale))
    throw System::xml_exception(kWhere, u"Locale " + Quoted(locale->GetValue()) +
                                            u" not supported. Localized variants are not "
                                            u"currently supported. Locale should be set to " +
                                            Quoted(kSupportedLocale));
  // If both are missing, each call reads the clock itself, so the two may differ slightly.
  ReadDateTimeIso8601Attribute(element, u"created", created);
  ReadDateTimeIso8601Attribute(element, u"modified", modified);
}

// Throws on a null element, where Read just returns.
void XmlDocumentProperties::Write(CXMLElement* element) const {
  if (!element) ThrowElementIsNull("OXU::Legacy::Xml::XmlDocumentProperties::Write");
  version.Write(element, kSchemaVersionAttribute);
  // The text comes from the constant, not from localeId.
  element->SetAttribute(u"locale", kSupportedLocale);
  element->SetAttribute(u"created", System::DateTimeIso8601::Format(created).GetData());
  element->SetAttribute(u"modified", System::DateTimeIso8601::Format(modified).GetData());
  element->SetAttribute(u"xmlns:xsi", u"http://www.w3.org/2001/XMLSchema-instance");
  element->SetAttribute(u"xmlns:xsd", u"http://www.w3.org/2001/XMLSchema");
}

}  // namespace OXU::Legacy::Xml
