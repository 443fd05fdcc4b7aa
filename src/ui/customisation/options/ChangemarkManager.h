// The changemark types the markup user interface offers, each with its states (a name, a
// colour, a default flag), read from "ChangemarkConfig.xml" beside the control library or from
// a text the host hands over. Every load replaces the whole list.
#pragma once

#include <vector>

#include "foundation/DLString.h"
#include "platform/wintypes.h"

namespace OXU {

class CXMLElement;

struct ChangemarkState {
  COLORREF color = 0xFFFFFF;  // red in the low byte
  DLString name;
  bool isDefault = false;
};

struct ChangemarkType {
  DLString name;
  bool isDefault = false;
  std::vector<ChangemarkState> states;
};

class ChangemarkManager {
 public:
  static constexpr const char16_t* kFileName = u"ChangemarkConfig.xml";

  ChangemarkManager() = default;
  virtual ~ChangemarkManager() = default;
  ChangemarkManager(const ChangemarkManager&) = delete;
  ChangemarkManager& operator=(const ChangemarkManager&) = delete;

  // False (and no types) when the document cannot be read, its root is not
  // "ChangemarkConfiguration" or it has no "Types".
  bool LoadFromFile(const DLString& path);
  bool LoadFromString(const DLString& xml);

  const std::vector<ChangemarkType>& GetTypes() const { return types_; }
  // The type of that name (letter case ignored); null when none is configured.
  const ChangemarkType* FindType(const DLString& name) const;

 private:
  bool Parse(const CXMLElement& root);

  std::vector<ChangemarkType> types_;
};

}  // namespace OXU
