// One typed setting: its value as text and, in the typed keys, the value itself. A typed key's
// text lags behind its value until UpdateText, which saving calls first.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/DLString.h"

namespace OXU {

class CXMLElement;

enum SettingsKeyType : int32_t {
  KeyTypeString = 0,
  KeyTypeInt = 1,
  KeyTypeReal = 2,
  KeyTypeBool = 3,
};

class CBasicKey {
 public:
  CBasicKey() = default;
  CBasicKey(const CBasicKey&) = delete;
  CBasicKey& operator=(const CBasicKey&) = delete;
  virtual ~CBasicKey() = default;

  virtual SettingsKeyType GetType() const { return m_type; }
  virtual int32_t GetId() const { return m_keyId; }
  virtual void SetId(int32_t id) { m_keyId = id; }
  virtual void SetSectionId(int32_t id) { m_sectionId = id; }
  virtual const DLString& GetString() const { return m_valueText; }
  virtual int GetInt();
  virtual float GetReal();
  virtual bool GetBool();
  // New text makes a typed key take its value from the text again.
  virtual void SetString(const char16_t* text) {
    m_valueText = text;
    m_parsed = false;
  }
  virtual void SetInt(int value);
  virtual void SetReal(float value);
  virtual void SetBool(bool value);
  virtual void WriteXml(CXMLElement& parent);
  virtual void ReadXml(const CXMLElement& element);
  virtual void UpdateText() {}

  int32_t GetSectionId() const { return m_sectionId; }
  bool GetPersist() const { return m_persist; }
  // A value that must not be saved clears the flag; the key then stays out of the XML form.
  void SetPersist(bool persist) { m_persist = persist; }
  // The table name; for keys without one, the name the key was read under, or "error".
  DLString GetKeyName(int32_t keyId) const;

  // A key of the class for `type` (text for any unknown type).
  static std::unique_ptr<CBasicKey> Create(int32_t type);
  static int32_t GetKeyId(const char16_t* name);
  static DLString GetKeyDefault(int32_t keyId);
  static const char16_t* TypeName(int32_t type);

 protected:
  SettingsKeyType m_type = KeyTypeString;
  int32_t m_keyId = 0;
  int32_t m_sectionId = 0;
  DLString m_valueText;
  bool m_parsed = false;
  bool m_persist = true;
  DLString m_nameText;
};

class CIntKey final : public CBasicKey {
 public:
  CIntKey() { m_type = KeyTypeInt; }
  int GetInt() override;
  void SetInt(int value) override;
  void ReadXml(const CXMLElement& element) override;
  void UpdateText() override;

 private:
  int m_value = 0;
};

class CRealKey final : public CBasicKey {
 public:
  CRealKey() { m_type = KeyTypeReal; }
  float GetReal() override;
  void SetReal(float value) override;
  void ReadXml(const CXMLElement& element) override;
  void UpdateText() override;

 private:
  float m_value = 0;
};

class CBoolKey final : public CBasicKey {
 public:
  CBoolKey() { m_type = KeyTypeBool; }
  bool GetBool() override;
  void SetBool(bool value) override;
  void ReadXml(const CXMLElement& element) override;
  void UpdateText() override;

 private:
  bool m_value = false;
};

}  // namespace OXU
