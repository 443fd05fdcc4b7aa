/*
 * Keeps named texts in a map keyed by the lower-cased name, so lookups ignore case while each
 * entry retains one spelling for output. Construction, reading and a reset all start from
 * defaults_, and each value enters through Set, which decides between a new entry and a changed
 * one.
 */
#include "control/services/NamedValuesObject.h"

#include "control/services/ParameterValues.h"
#include "foundation/XMLElement.h"

namespace OXU {

namespace {

// The key under which a name is kept so that it matches in any letter case.
std::u16string NameKey(const DLString& name) {
  DLString lower(name);
  lower.MakeLower();
  return std::u16string(lower.GetData(), lower.GetLength());
}

}  // namespace

NamedValuesObject::NamedValuesObject(const char16_t* elementName, std::vector<std::pair<DLString, DLString>> defaults)
    : elementName_(elementName), defaults_(std::move(defaults)) {
  SetDefaults();
}

DLString NamedValuesObject::Get(const DLString& name) const {
  const auto found = values_.find(NameKey(name));
  return found != values_.end() ? found->second.value : DLString();
}

void NamedValuesObject::Set(const DLString& name, const DLString& value) {
  if (name.GetLength() == 0) return;
  // try_emplace leaves an existing entry alone, so the first spelling of a name is kept: setting
  // "WIDTH" over a default "Width" changes the value, and WriteXml still writes "Width".
  auto [entry, added] = values_.try_emplace(NameKey(name), Entry{name, value});
  if (!added) entry->second.value = value;
}

int32_t NamedValuesObject::GetNumber(const DLString& name) const { return ParseInteger(Get(name)); }

void NamedValuesObject::SetNumber(const DLString& name, int32_t value) {
  DLString text;
  text.Format(u"%d", value);
  Set(name, text);
}

void NamedValuesObject::SetDefaults() {
  values_.clear();
  for (const auto& [name, value] : defaults_) Set(name, value);
}

// <Element><Value name="...">text</Value>...</Element>
void NamedValuesObject::ReadXml(const CXMLElement& element) {
  // Drops what an earlier read or Set left behind, so the element is laid over the defaults alone.
  SetDefaults();
  for (int i = 0; i < element.GetChildCount(); ++i) {
    const CXMLElement* child = element.GetChild(i);
    DLString name;
    if (child == nullptr || child->GetKind() != XMLNodeElement || !child->GetName().EqualsNoCase(u"Value") ||
        !child->QueryAttributeValue(u"name", name))
      continue;
    Set(name, child->GetValue());
  }
}

void NamedValuesObject::WriteXml(CXMLElement& element) const {
  // Children come out in the map's order, sorted by lower-cased name, not in the order of
  // defaults_.
  for (const auto& [key, entry] : values_) {
    CXMLElement& child = *element.AddChild(u"Value", entry.value.GetData());
    child.SetAttribute(u"name", entry.name.GetData());
  }
}

}  // namespace OXU
