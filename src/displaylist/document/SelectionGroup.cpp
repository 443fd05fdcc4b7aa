#include "displaylist/document/SelectionGroup.h"

#include <cerrno>

#include "foundation/ColorRefDecl.h"
#include "platform/crt16/crt16.h"

namespace OXU {

namespace {

using Legacy::Xml::ThrowElementIsNull;
using Legacy::Xml::ThrowInvalidElement;
using Legacy::Xml::ThrowMissingAttribute;

void ExpectElement(const std::string& where, const CXMLElement* element, const char16_t* name) {
  if (!element) ThrowElementIsNull(where);
  if (!element->GetName().EqualsNoCase(name)) ThrowInvalidElement(where, element->GetName().GetData(), name);
}

// A whole number from 0 up to what 32 bits hold; anything else is a malformed document.
int32_t ReadCount(const std::string& where, const CXMLElement* element, const char16_t* name) {
  const CXMLAttribute* attribute = element->FindAttribute(name);
  if (!attribute) ThrowMissingAttribute(where, element->GetName().GetData(), name);
  const DLString& text = attribute->GetValue();
  char16_t* end = nullptr;
  errno = 0;
  const long value = text.GetLength() > 0 ? wcstol(text.GetData(), &end, 10) : -1;
  if (end == nullptr || *end != 0 || errno != 0 || value < 0 || value > INT32_MAX)
    throw System::xml_exception(where, u"Attribute '" + std::u16string(name) + u"' is not a count: '" +
                                           std::u16string(text.GetData()) + u"'");
  return static_cast<int32_t>(value);
}

void WriteCount(CXMLElement* element, const char16_t* name, int32_t value) {
  element->SetAttribute(name, DLString(static_cast<int>(value)).GetData());
}

DLColor ReadColour(const CXMLElement* element, const char16_t* name) {
  return DLColor::FromColorRef(System::ColorRefDecl::XmlReadAttribute(element, name));
}

}  // namespace

void SelectionRange::XmlRead(const CXMLElement* element) {
  constexpr const char* kWhere = "OXU::SelectionRange::XmlRead";
  ExpectElement(kWhere, element, u"Range");
  page_ = element->FindAttribute(u"page") ? ReadCount(kWhere, element, u"page") : -1;
  start_ = ReadCount(kWhere, element, u"start");
  length_ = ReadCount(kWhere, element, u"length");
}

void SelectionRange::XmlWrite(CXMLElement* element) const {
  if (!element) ThrowElementIsNull("OXU::SelectionRange::XmlWrite");
  element->SetName(u"Range");
  if (IsOnPage()) WriteCount(element, u"page", page_);
  WriteCount(element, u"start", start_);
  WriteCount(element, u"length", length_);
}

void Selection::XmlRead(const CXMLElement* element) {
  constexpr const char* kWhere = "OXU::Selection::XmlRead";
  ExpectElement(kWhere, element, u"Selection");
  colour_.reset();
  if (element->FindAttribute(u"color")) colour_ = ReadColour(element, u"color");
  const CXMLElement* content = element->FindChild(u"Content");
  content_ = content ? content->GetValue() : DLString();
  const CXMLElement* range = element->FindChild(u"Range");
  if (!range) throw System::xml_exception(kWhere, u"Element 'Selection' has no 'Range'");
  range_.XmlRead(range);
}

void Selection::XmlWrite(CXMLElement* element) const {
  if (!element) ThrowElementIsNull("OXU::Selection::XmlWrite");
  element->SetName(u"Selection");
  if (colour_) element->SetAttribute(u"color", System::ColorRefDecl::ToHexString(colour_->ToColorRef()).GetData());
  element->AddChild(u"Content", content_.GetData());
  range_.XmlWrite(element->AddChild(u"Range"));
}

void SelectionGroup::Reset() {
  properties_ = Legacy::Xml::XmlDocumentProperties();
  selections_.clear();
  defaultColour_ = kDefaultColour;
  collation_.Empty();
}

void SelectionGroup::XmlRead(const CXMLElement* element) {
  constexpr const char* kWhere = "OXU::SelectionGroup::XmlRead";
  ExpectElement(kWhere, element, u"SelectionGroup");
  properties_.Read(element);
  if (element->FindAttribute(u"default-color")) defaultColour_ = ReadColour(element, u"default-color");
  collation_ = element->GetAttributeValue(u"collation");
  XmlReadChildren(element);
}

void SelectionGroup::XmlReadChildren(const CXMLElement* element) {
  constexpr const char* kWhere = "OXU::SelectionGroup::XmlReadChildren";
  for (int i = 0; i < element->GetChildCount(); ++i) {
    const CXMLElement* child = element->GetChild(i);
    if (!child) Legacy::Xml::ThrowNullSubelement(kWhere, element->GetName().GetData());
    if (child->GetKind() != XMLNodeElement) continue;
    if (!child->GetName().EqualsNoCase(u"Selection"))
      ThrowInvalidElement(kWhere, child->GetName().GetData(), u"Selection");
    Selection selection;
    selection.XmlRead(child);
    selections_.push_back(std::move(selection));
  }
}

void SelectionGroup::XmlWrite(CXMLElement* element) const {
  if (!element) ThrowElementIsNull("OXU::SelectionGroup::XmlWrite");
  element->SetName(u"SelectionGroup");
  properties_.Write(element);
  element->SetAttribute(u"default-color", System::ColorRefDecl::ToHexString(defaultColour_.ToColorRef()).GetData());
  if (collation_.GetLength() > 0) element->SetAttribute(u"collation", collation_.GetData());
  for (const Selection& selection : selections_) selection.XmlWrite(element->AddChild(u"Selection"));
}

}  // namespace OXU
