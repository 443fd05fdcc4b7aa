// Named text values in named sections, which hosts set and read back and which persist as the
// element "Container" of the settings file.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "control/services/CPersistedSettings.h"

namespace OXU {

class COXContainerSettings : public IPersistedXMLObject {
 public:
  // Section and name match in any letter case; an unknown pair reads as empty.
  DLString Get(const DLString& section, const DLString& name) const;
  void Set(const DLString& section, const DLString& name, const DLString& value);
  void Clear() { values_.clear(); }

  DLString GetName() const override { return u"Container"; }
  void ReadXml(const CXMLElement& element) override;
  void WriteXml(CXMLElement& element) const override;
  void Reset() override { Clear(); }

 private:
  // Keyed by the lower-cased section and name; the texts as first given are kept for writing.
  struct Entry {
    DLString section;
    DLString name;
    DLString value;
  };
  std::map<std::pair<std::u16string, std::u16string>, Entry> values_;
};

}  // namespace OXU
