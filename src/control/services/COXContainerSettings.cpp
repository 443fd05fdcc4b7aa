#include "control/services/COXContainerSettings.h"

#include "control/services/NamedValuesObject.h"
#include "foundation/XMLElement.h"

namespace OXU {

DLString COXContainerSettings::Get(const DLString& section, const DLString& name) const {
  const auto found = values_.find({NameKey(section), NameKey(name)});
  return found != values_.end() ? found->second.value : DLString();
}

void COXContainerSettings::Set(const DLString& section, const DLString& name, const DLString& value) {
  values_[{NameKey(section), NameKey(name)}] = Entry{section, name, value};
}

// <Container><Value section="..." name="...">text</Value>...</Container>
void COXContainerSettings::ReadXml(const CXMLElement& element) {
  Clear();
  for (int i = 0; i < element.GetChildCount(); ++i) {
    const CXMLElement* child = element.GetChild(i);
    DLString section;
    DLString name;
    if (child == nullptr || child->GetKind() != XMLNodeElement || !child->GetName().EqualsNoCase(u"Value") ||
        !child->QueryAttributeValue(u"section", section) || !child->QueryAttributeValue(u"name", name))
      continue;
    Set(section, name, child->GetValue());
  }
}

void COXContainerSettings::WriteXml(CXMLElement& element) const {
  for (const auto& [key, entry] : values_) {
    CXMLElement& child = *element.AddChild(u"Value", entry.value.GetData());
    child.SetAttribute(u"section", entry.section.GetData());
    child.SetAttribute(u"name", entry.name.GetData());
  }
}

}  // namespace OXU
