// A persisted object that keeps its state as named texts, each with a default: the element
// holds one "Value" child per name. Options whose inner format belongs to another part of the
// viewer travel in this form, so nothing of them is lost on the way through the settings file.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ui/customisation/options/PersistedXMLObject.h"

namespace OXU {

class NamedValuesObject : public IPersistedXMLObject {
 public:
  // The element name and the defaults that a reset restores, in the order they are written.
  NamedValuesObject(const char16_t* elementName, std::vector<std::pair<DLString, DLString>> defaults);

  // Names match in any letter case; an unknown name reads as empty.
  DLString Get(const DLString& name) const;
  void Set(const DLString& name, const DLString& value);
  int32_t GetNumber(const DLString& name) const;
  void SetNumber(const DLString& name, int32_t value);

  DLString GetSectionName() const override { return elementName_; }
  // Names the element lacks keep their defaults.
  void ReadXml(const CXMLElement& element) override;
  void WriteXml(CXMLElement& element) const override;
  void SetDefaults() override;

 private:
  struct Entry {
    DLString name;
    DLString value;
  };
  DLString elementName_;
  std::vector<std::pair<DLString, DLString>> defaults_;
  // Keyed by the lower-cased name.
  std::map<std::u16string, Entry> values_;
};

}  // namespace OXU
