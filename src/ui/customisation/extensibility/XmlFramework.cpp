/*
 * Gives the customisation documents their shared means of walking, reading and writing XML, and
 * handles the properties every root carries. The Throw functions build the messages in one place
 * and do not return, so code after a failed test may rely on its value. XmlDocumentProperties
 * reads the schema version first and refuses one outside the supported range before it looks at
 * the locale and the dates. Writing sets the same attributes again, with a new modification time.
 * XmlVersion holds the limits of that range.
 */
#include "ui/customisation/extensibility/XmlFramework.h"

#include "platform/crt16/crt16.h"

namespace OXU::Extensibility {

namespace {

// A null text is shown as '' so that building an error message cannot itself fail.
std::u16string Quoted(const char16_t* text) {
  return u"'" + std::u16string(text ? text : u"") + u"'";
}

}  // namespace

void ThrowInvalidElement(const std::u16string& where, const char16_t* found,
                         const char16_t* expected) {
  throw System::XmlException(where, u"Invalid element " + Quoted(found) +
                                        u" encountered, expecting " + Quoted(expected) + u".");
}

void ThrowElementNull(const std::u16string& where, const char16_t* expected) {
  std::u16string message = u"Element is null";
  if (expected) message += u"; expecting element " + Quoted(expected);
  throw System::XmlException(where, message);
}

void ThrowElementNameNull(const std::u16string& where) {
  throw System::XmlException(where, u"Element name is null");
}

void ThrowMissingAttribute(const std::u16string& where, const char16_t* element,
                           const char16_t* attribute) {
  throw System::XmlException(where, u"Element " + Quoted(element) +
                                        u" is missing required attribute " + Quoted(attribute) +
                                        u".");
}

void ThrowNullSubelement(const std::u16string& where, const char16_t* element) {
  throw System::XmlException(where, u"Element " + Quoted(element) + u" contains null subelement.");
}

// Raises InvalidOperationException, not the XmlException of the functions above, so a handler for
// XmlException alone does not see it. With 1000 and "regions in one theme" the message is "More
// than 1000 regions in one theme".
void ThrowTooMany(const std::u16string& where, int limit, const char16_t* what) {
  throw System::InvalidOperationException(where, u"More than " + TextFromInteger(limit) + u" " + what);
}

// Two names a and b give "{ a, b }". The flag first puts the comma before each later name, so none
// trails at the end.
std::u16string NameChoice(std::initializer_list<const char16_t*> names) {
  std::u16string text = u"{ ";
  bool first = true;
  for (const char16_t* name : names) {
    if (!first) text += u", ";
    text += name;
    first = false;
  }
  return text + u" }";
}

void ForEachChildElement(const std::u16string& where, const CXMLElement* element,
                         const std::function<void(const CXMLElement&)>& visit) {
  const int count = element->GetChildCount();
  for (int i = 0; i < count; ++i) {
    // The count is asked for again because visit may have changed the tree. If children have gone,
    // the index is not used and the walk ends with the null subelement error; children added
    // meanwhile are not visited.
    const CXMLElement* child = i < element->GetChildCount() ? element->GetChild(i) : nullptr;
    if (!child) ThrowNullSubelement(where, element->GetName().GetData());
    // Comments, white space and other nodes that are not elements are passed over, so callers can
    // treat each child they get as one they must recognise.
    if (child->GetKind() != XMLNodeElement) continue;
    visit(*child);
  }
}

CXMLElement* AppendChildElement(CXMLElement* parent) { return parent->NewChild(true); }

// Nothing but the word "true" counts, in any case and with blanks around it. "1" and "yes" are
// false, as are null and empty text, and no error is raised.
bool BoolFromText(const char16_t* text) {
  if (!text || !*text) return false;
  DLString trimmed(text);
  trimmed.Trim();
  return trimmed.EqualsNoCase(u"true");
}

const char16_t* TextFromBool(bool value) { return value ? u"true" : u"false"; }

// Null means the attribute is absent, which callers keep apart from an attribute that is present
// but empty.
const char16_t* FindAttributeText(const CXMLElement* element, const char16_t* name) {
  const CXMLAttribute* attribute = element->FindAttribute(name);
  return attribute ? attribute->GetValue().GetData() : nullptr;
}

// Only absence is an error; an empty value is returned as it is.
const char16_t* RequiredAttributeText(const std::u16string& where, const CXMLElement* element,
                                      const char16_t* name) {
  const char16_t* text = FindAttributeText(element, name);
  if (!text) ThrowMissingAttribute(where, element->GetName().GetData(), name);
  return text;
}

// wcstol skips leading white space and stops at the first character that is no digit, so "12px"
// gives 12 and "abc" gives 0. A caller cannot tell a bad text from a real zero.
int32_t IntegerFromText(const char16_t* text) {
  if (!text) return 0;
  return static_cast<int32_t>(wcstol(text, nullptr, 10));
}

std::u16string TextFromInteger(int32_t value) {
  const std::string digits = std::to_string(value);
  // Digits and the minus sign are ASCII, so widening each char gives the right UTF-16 unit.
  return std::u16string(digits.begin(), digits.end());
}

void AppendImageElement(CXMLElement* parent, const char16_t* text, const char16_t* name) {
  if (!parent) ThrowElementNull(u"OXU::Extensibility::AppendImageElement");
  CXMLElement* image = AppendChildElement(parent);
  image->SetName(name);
  image->SetValue(text);
}

// Taking modified from created, not from a second UtcNow, makes both dates of a new document
// equal. Members are initialised in the order of their declaration, so created has to be declared
// before modified.
XmlDocumentProperties::XmlDocumentProperties()
    : schemaVersion(System::XmlVersion::kCurrent), created(UtcNow()), modified(created) {}

// The dates are left out, so documents that differ only in when they were made or saved compare as
// equal.
int XmlDocumentProperties::Compare(const XmlDocumentProperties& other) const {
  if (const int byVersion = schemaVersion.Compare(other.schemaVersion)) return byVersion;
  const auto a = static_cast<uint32_t>(locale), b = static_cast<uint32_t>(other.locale);
  return a < b ? -1 : a > b ? 1 : 0;
}

void XmlDocumentProperties::Read(const CXMLElement* root) {
  const std::u16string where = u"OXU::Extensibility::XmlDocumentProperties::Read";
  if (!root) return;
  schemaVersion.Read(root);
  using System::XmlVersion;
  const std::u16string found = schemaVersion.ToString().GetData();
  // Both limits are themselves accepted: 7.0.0 and 7.1.0 are read, while 6.9.0 fails here and
  // 7.2.0 fails the next test.
  if (schemaVersion < XmlVersion::kMinimumSupported)
    throw System::XmlException(where, u"Schema version " + Quoted(found.c_str()) +
                                          u" not supported, minimum supported version is " +
                                          Quoted(XmlVersion::kMinimumSupported.ToString().GetData()));
  if (schemaVersion > XmlVersion::kCurrent)
    throw System::XmlException(
        where, u"Schema version " + Quoted(found.c_str()) +
                   u" was created by a more recent version of the product, contact your supplier "
                   u"to upgrade your version " +
                   Quoted(XmlVersion::kCurrent.ToString().GetData()) + u" of the software");
  // Any locale is read; the documents are written for en-US whatever they said.
  RequiredAttributeText(where, root, u"locale");
  // A missing date becomes the present time, but a date that cannot be parsed raises and ends the
  // read.
  created = ReadDateTimeISOElement(root, u"created");
  modified = ReadDateTimeISOElement(root, u"modified");
}

void XmlDocumentProperties::Write(CXMLElement* root) {
  if (!root) ThrowElementNull(u"OXU::Extensibility::XmlDocumentProperties::Write");
  // Writes the version held by this object, so a document read as 7.0.0 is not raised to 7.1.0 by
  // saving it.
  schemaVersion.Write(root);
  root->SetAttribute(u"locale", u"en-US");
  root->SetAttribute(u"created", FormatIsoDateTime(created).c_str());
  // Writing changes the object too: modified moves to the present time at each call, while created
  // is kept.
  modified = UtcNow();
  root->SetAttribute(u"modified", FormatIsoDateTime(modified).c_str());
  root->SetAttribute(u"xmlns:xsi", u"http://www.w3.org/2001/XMLSchema-instance");
  root->SetAttribute(u"xmlns:xsd", u"http://www.w3.org/2001/XMLSchema");
}

OleDateTime ReadDateTimeISOElement(const CXMLElement* element, const char16_t* attribute) {
  const std::u16string where = u"OXU::Extensibility::ReadDateTimeISOElement";
  if (!element) ThrowElementNull(where);
  const char16_t* text = FindAttributeText(element, attribute);
  if (!text) return UtcNow();
  OleDateTime value;
  if (!ParseIsoDateTime(text, value))
    throw System::XmlException(where, u"Failed to convert " + Quoted(attribute) +
                                          u" attribute to datetime: " + text);
  return value;
}

}  // namespace OXU::Extensibility

namespace OXU::System {

const XmlVersion XmlVersion::kCurrent(7, 1, 0);
const XmlVersion XmlVersion::kMinimumSupported(7, 0, 0);

void XmlVersion::Read(const CXMLElement* element) {
  if (!element) return;
  *this = versionT::Parse(Extensibility::FindAttributeText(element, u"schema-version"));
}

void XmlVersion::Write(CXMLElement* element) const {
  if (!element) throw XmlException(u"OXU::System::XmlVersion::Write", u"Element is null");
  // A version already on the element wins. On a root that has "7.0.0" this call changes nothing,
  // whatever version the object holds.
  if (!element->FindAttribute(u"schema-version"))
    element->SetAttribute(u"schema-version", ToString().GetData());
}

}  // namespace OXU::System
