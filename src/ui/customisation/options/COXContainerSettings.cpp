/*
 * Keeps text values in a list of containers, each with a map from key to value. Set and Get work
 * on that list in memory; ReadXml feeds a settings element into it through Set, and WriteXml turns
 * it back into nested elements. Names are checked against the rules for element names only on
 * writing, so a value under an unstorable name can be read back with Get but does not reach the
 * file.
 */
#include "ui/customisation/options/COXContainerSettings.h"

#include "foundation/XMLCharacterClasses.h"
#include "foundation/XMLElement.h"

namespace OXU {

namespace {

std::u16string Key(const DLString& text) { return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength())); }

DLString Trimmed(const DLString& text) {
  DLString trimmed(text);
  trimmed.Trim();
  return trimmed;
}

}  // namespace

// " Tools " passes because it is judged, and later written, as "Tools"; "3D" fails on its first
// character, and an empty or all-blank name fails at once.
bool COXContainerSettings::IsStorableName(const DLString& name) {
  const DLString trimmed = Trimmed(name);
  if (trimmed.GetLength() == 0) return false;
  const char16_t first = trimmed.GetData()[0];
  if (first == u'-' || first == u'.' || (first >= u'0' && first <= u'9')) return false;
  for (int i = 0; i < trimmed.GetLength(); ++i)
    if (!IsXMLNameCharacter(trimmed.GetData()[i])) return false;
  return true;
}

void COXContainerSettings::Set(const DLString& container, const DLString& key, const DLString& value) {
  for (Record& record : records_)
    if (record.name.Compare(container.GetData()) == 0) {
      record.values[Key(key)] = value;
      return;
    }
  records_.push_back(Record{container, {{Key(key), value}}});
}

DLString COXContainerSettings::Get(const DLString& container, const DLString& key) const {
  for (const Record& record : records_) {
    if (record.name.Compare(container.GetData()) != 0) continue;
    const auto found = record.values.find(Key(key));
    return found != record.values.end() ? found->second : DLString();
  }
  return DLString();
}

// An empty CDATA section stores an empty value, while a key element without CDATA and without text
// stores nothing.
void COXContainerSettings::ReadXml(const CXMLElement& element) {
  for (int i = 0; i < element.GetChildCount(); ++i) {
    const CXMLElement* container = element.GetChild(i);
    if (container == nullptr || container->GetKind() != XMLNodeElement) continue;
    for (int j = 0; j < container->GetChildCount(); ++j) {
      const CXMLElement* key = container->GetChild(j);
      if (key == nullptr || key->GetKind() != XMLNodeElement) continue;
      // A CDATA section as written here, or plain text as a person may write it.
      if (const CXMLElement* text = key->FindCDataChild())
        Set(container->GetName(), key->GetName(), text->GetWrittenValue());
      else if (key->GetWrittenValue().GetLength() != 0)
        Set(container->GetName(), key->GetName(), key->GetWrittenValue());
    }
  }
}

void COXContainerSettings::WriteXml(CXMLElement& element) const {
  for (const Record& record : records_) {
    if (!IsStorableName(record.name)) continue;
    CXMLElement& container = *element.AddChild(Trimmed(record.name).GetData());
    for (const auto& [key, value] : record.values) {
      const DLString name(key.c_str(), static_cast<int>(key.size()));
      if (!IsStorableName(name)) continue;
      CXMLElement& entry = *container.AddChild(Trimmed(name).GetData());
      CXMLElement& text = *entry.NewChild(true);
      // CDATA lets markup characters such as the ampersand stand in the value unescaped; ReadXml
      // looks for this child first.
      text.SetKind(XMLNodeCData);
      text.SetValue(value.GetData());
    }
  }
}

}  // namespace OXU
