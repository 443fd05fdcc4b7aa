// Text values by container name and key, which the host and the containers set and read back,
// kept as the element "Container" of the settings file: one child per container, one grandchild
// per key holding the value. Names and keys compare exactly.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "ui/customisation/options/PersistedXMLObject.h"

namespace OXU {

class ISettingsStore {
 public:
  virtual ~ISettingsStore() = default;
  virtual void Set(const DLString& container, const DLString& key, const DLString& value) = 0;
  // Empty for a container or key the store does not hold.
  virtual DLString Get(const DLString& container, const DLString& key) const = 0;
};

class COXContainerSettings : public IPersistedXMLObject, public ISettingsStore {
 public:
  // Whether the name can be a name of the file's elements, and so be stored.
  static bool IsStorableName(const DLString& name);

  void Set(const DLString& container, const DLString& key, const DLString& value) override;
  DLString Get(const DLString& container, const DLString& key) const override;

  DLString GetSectionName() const override { return u"Container"; }
  // Adds what the element holds; values it lacks stay.
  void ReadXml(const CXMLElement& element) override;
  // Containers and keys that cannot be element names are left out.
  void WriteXml(CXMLElement& element) const override;
  void SetDefaults() override { records_.clear(); }

 private:
  struct Record {
    DLString name;
    std::unordered_map<std::u16string, DLString> values;
  };
  std::vector<Record> records_;
};

}  // namespace OXU
