// The wrapper's launch parameters: the text the page gives (lines of name=value), the map read
// from it (names lower case, looked up without regard to case, the first occurrence kept) and
// the folder of the wrapper's own module, which always stands as "dllpath" once known.
#pragma once

#include <string>

#include "http/HttpMap.h"

namespace wrapper {

using ParameterMap = http::HttpMap;

class CWrapperParameters {
 public:
  void SetParamString(const std::u16string& text);
  void SetDllPath(const std::u16string& folder);

  const std::u16string& GetParamString() const { return text_; }
  const ParameterMap& Map() const { return map_; }
  std::u16string GetParam(const std::u16string& name, const std::u16string& fallback = {}) const;
  bool HasParam(const std::u16string& name) const { return map_.count(name) != 0; }
  bool GetBoolParam(const std::u16string& name, bool fallback = false) const;

  std::u16string GetDllPath() const { return GetParam(u"dllpath"); }
  std::u16string GetIntegrationDllName() const { return GetParam(u"integrationdllname", u"Integration"); }
  std::u16string GetIntegrationUrl() const { return GetParam(u"integrationurl"); }
  std::u16string GetIntegrationVersion() const { return GetParam(u"integrationversion"); }
  std::u16string GetResourceUrl() const { return GetParam(u"orlixclientxresourceurl", GetIntegrationUrl()); }
  std::u16string GetResourceVersion() const {
    return GetParam(u"orlixclientxresourceversion", GetIntegrationVersion());
  }

  // The text for the log: every secret value as "***".
  std::u16string LoggableParamString() const;

 private:
  void ParseParams(bool& pathChanged);
  void RebuildParamString();

  std::u16string dllFolder_;
  std::u16string text_;
  ParameterMap map_;
};

// A boolean parameter's value: "true" in any letter case, or exactly "1".
bool IsTrueValue(const std::u16string& value);

// The first %NAME% of the value replaced by the variable's value; a variable that is not set
// (or is empty) empties the whole value. True when the value changed this way.
bool ExpandPathParam(std::u16string& value);

}  // namespace wrapper
