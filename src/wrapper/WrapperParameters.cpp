#include "wrapper/WrapperParameters.h"

#include "http/LogRedaction.h"
#include "http/Util.h"
#include "http/WideText.h"

namespace wrapper {

namespace {

bool IsLineBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

}  // namespace

bool IsTrueValue(const std::u16string& value) {
  const std::u16string trimmed = http::TrimWhiteSpace(value);
  return http::ToLower(trimmed) == u"true" || trimmed == u"1";
}

bool ExpandPathParam(std::u16string& value) {
  const size_t first = value.find(u'%');
  if (first == std::u16string::npos) return false;
  const size_t second = value.find(u'%', first + 1);
  if (second == std::u16string::npos || second == first + 1) return false;
  const http::Util::Expansion expansion = http::Util::ExpandEnvironmentVariable(value);
  // What the reference stood for: an empty variable counts as one that is not set.
  const size_t reference = second - first + 1;
  const bool empty = expansion.expanded && expansion.text.size() + reference == value.size();
  if (expansion.notSet || empty || !expansion.expanded) value.clear();
  else value = expansion.text;
  return true;
}

void CWrapperParameters::SetParamString(const std::u16string& text) {
  text_ = text;
  bool pathChanged = false;
  ParseParams(pathChanged);
  if (pathChanged) RebuildParamString();
  if (!dllFolder_.empty()) SetDllPath(dllFolder_);
}

void CWrapperParameters::ParseParams(bool& pathChanged) {
  map_.clear();
  size_t start = 0;
  while (start < text_.size()) {
    size_t end = start;
    while (end < text_.size() && !IsLineBreak(text_[end])) ++end;
    const std::u16string line = text_.substr(start, end - start);
    start = end + 1;
    const size_t equals = line.find(u'=');
    if (equals == std::u16string::npos) continue;
    const std::u16string name = http::ToLower(http::TrimWhiteSpace(line.substr(0, equals)));
    std::u16string value = http::TrimWhiteSpace(line.substr(equals + 1));
    if (name.empty() || value.empty()) continue;
    if ((name == u"dllpath" || name == u"usersettingspath") && ExpandPathParam(value)) pathChanged = true;
    map_.emplace(name, value);
  }
}

void CWrapperParameters::RebuildParamString() {
  text_.clear();
  for (const auto& [name, value] : map_) text_ += name + u"=" + value + u"\r\n";
}

void CWrapperParameters::SetDllPath(const std::u16string& folder) {
  dllFolder_ = folder;
  if (text_.empty()) return;
  const auto found = map_.find(u"dllpath");
  if (found == map_.end()) {
    text_ = u"dllpath=" + folder + u"\r\n" + text_;
    bool pathChanged = false;
    ParseParams(pathChanged);
    if (pathChanged) RebuildParamString();
  } else {
    found->second = folder;
    RebuildParamString();
  }
}

std::u16string CWrapperParameters::GetParam(const std::u16string& name, const std::u16string& fallback) const {
  const auto found = map_.find(name);
  return found == map_.end() ? fallback : found->second;
}

bool CWrapperParameters::GetBoolParam(const std::u16string& name, bool fallback) const {
  const auto found = map_.find(name);
  return found == map_.end() ? fallback : IsTrueValue(found->second);
}

std::u16string CWrapperParameters::LoggableParamString() const {
  std::u16string text;
  for (const auto& [name, value] : map_) text += name + u"=" + http::LoggableValue(name, value) + u"\r\n";
  return text;
}

}  // namespace wrapper
