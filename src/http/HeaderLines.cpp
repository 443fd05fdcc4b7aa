#include "http/HeaderLines.h"

#include "http/WideText.h"
#include "platform/crt16/wide_string.h"

namespace http {
std::vector<std::u16string> HeaderValues(const std::u16string& raw, const std::u16string& name) {
  std::vector<std::u16string> values;
  size_t start = 0;
  while (start < raw.size()) {
    size_t end = raw.find(u'\n', start);
    if (end == std::u16string::npos) end = raw.size();
    if (end - start > name.size() && raw[start + name.size()] == u':' &&
        _wcsnicmp(raw.c_str() + start, name.c_str(), name.size()) == 0) {
      values.push_back(TrimWhiteSpace(raw.substr(start + name.size() + 1, end - start - name.size() - 1)));
    }
    start = end + 1;
  }
  return values;
}

bool FindHeaderValue(const std::u16string& raw, const std::u16string& name, std::u16string* value) {
  const std::vector<std::u16string> values = HeaderValues(raw, name);
  if (values.empty()) return false;
  if (value != nullptr) *value = values.front();
  return true;
}

}  // namespace http
