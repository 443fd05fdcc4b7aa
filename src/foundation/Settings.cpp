/*
 * Keeps settings in two levels of ordered maps, sections by id and keys by id within them. Getters
 * and setters go through GetSection and GetKey, which create what is missing, so even reading a
 * setting adds it to the store and to what is saved later. Reading XML merges into the existing
 * sections: keys the XML does not mention keep their values.
 */
#include "foundation/Settings.h"

#include "foundation/SettingsCatalogue.h"
#include "foundation/XMLElement.h"

namespace OXU {

namespace {

constexpr int32_t kDisplayOptions = 1;
constexpr int32_t kBlockoutOpacityKey = 86;

int32_t KeyTypeFromName(const DLString& name) {
  for (int32_t type : {KeyTypeString, KeyTypeInt, KeyTypeReal, KeyTypeBool})
    if (name.EqualsNoCase(CBasicKey::TypeName(type))) return type;
  // A missing or unknown type name falls back to text, which keeps the value as it was written.
  return KeyTypeString;
}

}  // namespace

// The reference from m_keys[keyId] is the map's own slot, so filling it stores the key. The
// default goes in as text and is converted only when a typed getter first asks: key 96 starts as
// "216" and GetInt makes it 216.
CBasicKey* CSection::GetKey(int32_t keyId, int32_t type) {
  auto& key = m_keys[keyId];
  if (!key) {
    key = CBasicKey::Create(type);
    key->SetSectionId(m_id);
    key->SetId(keyId);
    key->SetString(CBasicKey::GetKeyDefault(keyId).GetData());
  }
  return key.get();
}

CBasicKey* CSection::FindKey(int32_t keyId) const {
  const auto found = m_keys.find(keyId);
  return found == m_keys.end() ? nullptr : found->second.get();
}

DLString CSection::GetName(int32_t sectionId) const {
  if (const char16_t* name = SettingsCatalogue::SectionName(sectionId)) return DLString(name);
  return m_nameText.GetLength() ? m_nameText : DLString(u"error");
}

void CSection::ReadXml(const CXMLElement& element) {
  m_nameText = element.GetName();
  // The id is looked up again from the element's name; a name outside the catalogue gives 0, and
  // m_nameText then supplies the name for writing.
  m_id = CSettings::GetSectionId(m_nameText.GetData());
  for (int i = 0; i < element.GetChildCount(); ++i) {
    const CXMLElement& child = *element.GetChild(i);
    const int32_t type = KeyTypeFromName(child.GetAttributeValue(u"keytype"));
    const int32_t keyId = CBasicKey::GetKeyId(child.GetName().GetData());
    // Older files saved the panel width as a Boolean: that value is no width, so the key
    // keeps its own.
    if (keyId == kPanelWidthKey && type == KeyTypeBool) {
      CBasicKey* key = GetKey(kPanelWidthKey, KeyTypeInt);
      key->SetSectionId(m_id);
      key->GetInt();
      continue;
    }
    // The type from the file counts only for a key that does not exist yet. An existing key keeps
    // its class and converts the new text in its own way.
    CBasicKey* key = GetKey(keyId, type);
    key->SetSectionId(m_id);
    key->ReadXml(child);
  }
}

void CSection::WriteXml(CXMLElement& element) const {
  for (const auto& [id, key] : m_keys)
    if (key->GetPersist()) key->WriteXml(element);
}

CSection* CSettings::GetSection(int32_t sectionId) {
  auto& section = m_sections[sectionId];
  if (!section) section = std::make_unique<CSection>(sectionId);
  return section.get();
}

const DLString& CSettings::GetString(int32_t section, int32_t key) {
  return GetSection(section)->GetKey(key, KeyTypeString)->GetString();
}

int CSettings::GetInt(int32_t section, int32_t key) {
  return GetSection(section)->GetKey(key, KeyTypeInt)->GetInt();
}

float CSettings::GetReal(int32_t section, int32_t key) {
  return GetSection(section)->GetKey(key, KeyTypeReal)->GetReal();
}

bool CSettings::GetBool(int32_t section, int32_t key) {
  return GetSection(section)->GetKey(key, KeyTypeBool)->GetBool();
}

void CSettings::SetString(int32_t section, int32_t key, const char16_t* text) {
  CBasicKey* target = GetSection(section)->GetKey(key, KeyTypeString);
  if (!target->GetString().EqualsNoCase(text ? text : u"")) target->SetString(text);
}

void CSettings::SetInt(int32_t section, int32_t key, int value) {
  CBasicKey* target = GetSection(section)->GetKey(key, KeyTypeInt);
  // The comparison is by number, not by text: a text key holding "007" is left alone when 7 is
  // set, while 8 replaces its text with "8".
  if (target->GetInt() != value) target->SetInt(value);
}

void CSettings::SetReal(int32_t section, int32_t key, float value) {
  CBasicKey* target = GetSection(section)->GetKey(key, KeyTypeReal);
  if (target->GetReal() != value) target->SetReal(value);
}

void CSettings::SetBool(int32_t section, int32_t key, bool value) {
  CBasicKey* target = GetSection(section)->GetKey(key, KeyTypeBool);
  if (target->GetBool() != value) target->SetBool(value);
}

bool CSettings::HasBlockoutOpacity() const {
  const auto found = m_sections.find(kDisplayOptions);
  // Uses find at both levels, because GetSection and GetKey would create the very key being asked
  // about. What counts is that the key exists, whatever its value.
  return found != m_sections.end() && found->second->FindKey(kBlockoutOpacityKey);
}

void CSettings::ReadXml(const CXMLElement& parent) {
  for (int i = 0; i < parent.GetChildCount(); ++i) {
    const CXMLElement& element = *parent.GetChild(i);
    GetSection(GetSectionId(element.GetName().GetData()))->ReadXml(element);
  }
}

void CSettings::WriteXml(CXMLElement& parent) const {
  for (const auto& [id, section] : m_sections) {
    // The id is passed for the table name; a section outside the table is written under the name
    // it was read with.
    CXMLElement* element = parent.AddChild(section->GetName(id).GetData());
    section->WriteXml(*element);
  }
}

int32_t CSettings::GetSectionId(const char16_t* name) { return SettingsCatalogue::SectionId(name); }

}  // namespace OXU
