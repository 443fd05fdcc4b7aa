/*
 * Converts a setting between its text and its typed value. A plain key has only the text and
 * converts it at every call; the int, real and bool keys convert once, keep the result in m_value
 * and use m_parsed to tell whether that was done. Setting a typed value leaves the text behind,
 * and UpdateText brings it level just before WriteXml stores it.
 */
#include "foundation/SettingsKeys.h"

#include "foundation/SettingsCatalogue.h"
#include "foundation/XMLElement.h"

namespace OXU {

namespace {

DLString RealText(float value) {
  DLString text;
  text.AppendReal(value);
  return text;
}

const char16_t* BoolText(bool value) { return value ? u"true" : u"false"; }

}  // namespace

int CBasicKey::GetInt() {
  m_parsed = true;
  return m_valueText.ToInt();
}

float CBasicKey::GetReal() {
  m_parsed = true;
  return static_cast<float>(m_valueText.ToDouble());
}

bool CBasicKey::GetBool() {
  m_parsed = true;
  return m_valueText.ToBool();
}

// A plain key has no other place for the value, so the text is replaced at once.
void CBasicKey::SetInt(int value) { m_valueText = DLString(value); }
void CBasicKey::SetReal(float value) { m_valueText = RealText(value); }
void CBasicKey::SetBool(bool value) { m_valueText = BoolText(value); }

void CBasicKey::WriteXml(CXMLElement& parent) {
  // Without this a changed typed key would save its old text: after SetInt(250) on a key that
  // began as "100", the text is still "100" here.
  UpdateText();
  CXMLElement* element = parent.AddChild(GetKeyName(m_keyId).GetData());
  element->SetValue(m_valueText.GetData());
  element->AddAttribute(u"keytype", TypeName(GetType()));
}

void CBasicKey::ReadXml(const CXMLElement& element) {
  // The name is kept even if the table lacks it, so that GetKeyName can write the key back under
  // the same name.
  m_nameText = element.GetName();
  m_keyId = GetKeyId(m_nameText.GetData());
  m_valueText = element.GetValue();
}

DLString CBasicKey::GetKeyName(int32_t keyId) const {
  if (const char16_t* name = SettingsCatalogue::KeyName(keyId)) return DLString(name);
  return m_nameText.GetLength() ? m_nameText : DLString(u"error");
}

std::unique_ptr<CBasicKey> CBasicKey::Create(int32_t type) {
  switch (type) {
    case KeyTypeInt: return std::make_unique<CIntKey>();
    case KeyTypeReal: return std::make_unique<CRealKey>();
    case KeyTypeBool: return std::make_unique<CBoolKey>();
    default: return std::make_unique<CBasicKey>();
  }
}

int32_t CBasicKey::GetKeyId(const char16_t* name) { return SettingsCatalogue::KeyId(name); }

DLString CBasicKey::GetKeyDefault(int32_t keyId) {
  return DLString(SettingsCatalogue::KeyDefault(keyId));
}

// These names are written as the "keytype" attribute and matched again on reading, so changing one
// makes older files fall back to text.
const char16_t* CBasicKey::TypeName(int32_t type) {
  switch (type) {
    case KeyTypeString: return u"string";
    case KeyTypeInt: return u"int";
    case KeyTypeReal: return u"real";
    case KeyTypeBool: return u"bool";
    default: return u"error";
  }
}

int CIntKey::GetInt() {
  if (!m_parsed) {
    m_value = m_valueText.ToInt();
    m_parsed = true;
  }
  return m_value;
}

void CIntKey::SetInt(int value) {
  m_value = value;
  m_parsed = true;
}

void CIntKey::ReadXml(const CXMLElement& element) {
  CBasicKey::ReadXml(element);
  // Without the reset, a key converted earlier would keep its old value, and the next save would
  // write that over the text just read.
  m_parsed = false;
  GetInt();
}

// A value never taken from the text is the text itself: it stays as it is.
void CIntKey::UpdateText() {
  if (m_parsed) m_valueText = DLString(m_value);
}

float CRealKey::GetReal() {
  if (!m_parsed) {
    m_value = static_cast<float>(m_valueText.ToDouble());
    m_parsed = true;
  }
  return m_value;
}

void CRealKey::SetReal(float value) {
  m_value = value;
  m_parsed = true;
}

void CRealKey::ReadXml(const CXMLElement& element) {
  CBasicKey::ReadXml(element);
  m_parsed = false;
  GetReal();
}

void CRealKey::UpdateText() {
  // A default that was never converted is saved exactly as the table has it, with no trip through
  // float.
  if (m_parsed) m_valueText = RealText(m_value);
}

bool CBoolKey::GetBool() {
  if (!m_parsed) {
    m_value = m_valueText.ToBool();
    m_parsed = true;
  }
  return m_value;
}

void CBoolKey::SetBool(bool value) {
  m_value = value;
  m_parsed = true;
}

void CBoolKey::ReadXml(const CXMLElement& element) {
  CBasicKey::ReadXml(element);
  m_parsed = false;
  GetBool();
}

void CBoolKey::UpdateText() {
  if (m_parsed) m_valueText = BoolText(m_value);
}

}  // namespace OXU
