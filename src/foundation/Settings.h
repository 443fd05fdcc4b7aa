// The typed settings store of the display-list library: values by section and key number,
// each key created on first use with its default text, saved to and read from an XML element.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "foundation/DLString.h"
#include "foundation/SettingsKeys.h"

namespace OXU {

class CXMLElement;

class CSection {
 public:
  explicit CSection(int32_t id) : m_id(id) {}
  CSection(const CSection&) = delete;
  CSection& operator=(const CSection&) = delete;
  virtual ~CSection() = default;

  int32_t GetId() const { return m_id; }
  // The key, made with `type` and its default text when missing; an existing key is returned
  // whatever type is asked for.
  CBasicKey* GetKey(int32_t keyId, int32_t type);
  CBasicKey* FindKey(int32_t keyId) const;
  // The table name; for other ids the name the section was read under, or "error".
  DLString GetName(int32_t sectionId) const;

  void ReadXml(const CXMLElement& element);
  void WriteXml(CXMLElement& element) const;

 private:
  static constexpr int32_t kPanelWidthKey = 96;

  int32_t m_id;
  std::map<int32_t, std::unique_ptr<CBasicKey>> m_keys;
  DLString m_nameText;
};

class CSettings {
 public:
  CSettings() = default;
  CSettings(const CSettings&) = delete;
  CSettings& operator=(const CSettings&) = delete;
  virtual ~CSettings() = default;

  CSection* GetSection(int32_t sectionId);

  const DLString& GetString(int32_t section, int32_t key);
  int GetInt(int32_t section, int32_t key);
  float GetReal(int32_t section, int32_t key);
  bool GetBool(int32_t section, int32_t key);
  // Each assigns only a value that differs from the current one (texts ignoring case).
  void SetString(int32_t section, int32_t key, const char16_t* text);
  void SetInt(int32_t section, int32_t key, int value);
  void SetReal(int32_t section, int32_t key, float value);
  void SetBool(int32_t section, int32_t key, bool value);

  // True when the display options hold the blockout opacity (nothing is created).
  bool HasBlockoutOpacity() const;

  // Reads the section elements that are the children of `parent`, in order.
  void ReadXml(const CXMLElement& parent);
  // Adds one element per section to `parent`, in ascending section id.
  void WriteXml(CXMLElement& parent) const;

  void Clear() { m_sections.clear(); }

  static int32_t GetSectionId(const char16_t* name);

 private:
  std::map<int32_t, std::unique_ptr<CSection>> m_sections;
};

}  // namespace OXU
