#include "MarkupFakes.h"

#include <cctype>

#include "foundation/LogManager.h"

namespace markuptest {

std::string Utf8(const DLString& text) {
  DLString copy(text);
  return copy.ToMultiByte(false, DLString::EncUTF8, false);
}

namespace {

bool Number(const std::u16string& text, double& out) {
  const DLString value(text.c_str());
  if (text.empty() || !(std::isdigit(static_cast<int>(text[0])) || text[0] == u'-' || text[0] == u'.')) return false;
  out = value.ToDouble();
  return true;
}

}  // namespace

std::vector<std::pair<std::u16string, std::vector<std::u16string>>>::iterator FakeLegacyRecord::Find(
    const char16_t* keyword) {
  const DLString wanted(keyword);
  for (auto it = groups.begin(); it != groups.end(); ++it) {
    if (wanted.EqualsNoCase(it->first.c_str())) return it;
  }
  return groups.end();
}

bool FakeLegacyRecord::ReadIntegers(const char16_t* keyword, int* a, int* b, int* c) {
  const auto group = Find(keyword);
  if (group == groups.end()) return false;
  const std::vector<std::u16string> values = group->second;
  groups.erase(group);
  int* outs[3] = {a, b, c};
  for (size_t i = 0; i < 3; ++i) {
    if (outs[i] == nullptr) continue;
    double value = 0.0;
    if (i >= values.size() || !Number(values[i], value) || value != static_cast<int>(value)) return false;
    *outs[i] = static_cast<int>(value);
  }
  return true;
}

bool FakeLegacyRecord::ReadReals(const char16_t* keyword, double* a, double* b, double* c, double* d, bool remove) {
  const auto group = Find(keyword);
  if (group == groups.end()) return false;
  const std::vector<std::u16string> values = group->second;
  if (remove) groups.erase(group);
  double* outs[4] = {a, b, c, d};
  for (size_t i = 0; i < 4 && i < values.size(); ++i) {
    double value = 0.0;
    if (!Number(values[i], value)) return false;
    if (outs[i] != nullptr) *outs[i] = value;
  }
  return true;
}

bool FakeLegacyRecord::ReadText(const char16_t* keyword, DLString& out) {
  const auto group = Find(keyword);
  if (group == groups.end()) return false;
  if (!group->second.empty()) out = group->second[0].c_str();
  groups.erase(group);
  return true;
}

bool FakeLegacyRecord::ReadPoints(const char16_t* keyword, std::vector<DLPoint>& out) {
  const auto group = Find(keyword);
  if (group == groups.end()) return false;
  const std::vector<std::u16string> values = group->second;
  groups.erase(group);
  double count = 0.0;
  if (values.empty() || !Number(values[0], count)) return false;
  out.clear();
  for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
    double x = 0.0, y = 0.0;
    if (2 + 2 * i >= values.size() || !Number(values[1 + 2 * i], x) || !Number(values[2 + 2 * i], y))
      return false;
    out.emplace_back(static_cast<float>(x), static_cast<float>(y));
  }
  return true;
}

LoggingOn::LoggingOn() {
  CLogManagerAccessor log;
  log->Reset();
  log->SetEnabled(true);
}

LoggingOn::~LoggingOn() {
  CLogManagerAccessor log;
  log->SetEnabled(false);
  log->Reset();
}

std::vector<std::string> LoggingOn::EventNames() const {
  std::vector<std::string> names;
  CLogManagerAccessor log;
  CXMLElement& root = log->GetDocument();
  for (int i = 0; i < root.GetChildCount(); ++i) names.push_back(Utf8(root.GetChild(i)->GetName()));
  return names;
}

std::string LoggingOn::Property(int event, const std::string& path) const {
  CLogManagerAccessor log;
  const CXMLElement* at = log->GetDocument().GetChild(event);
  if (at != nullptr) at = at->FindChild(u"Data");
  size_t start = 0;
  while (at != nullptr && start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    at = at->FindChild(DLString(name.c_str()).GetData());
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return at != nullptr ? Utf8(at->GetValue()) : std::string();
}

std::vector<std::string> LoggingOn::PropertyNames(int event) const {
  std::vector<std::string> names;
  CLogManagerAccessor log;
  const CXMLElement* at = log->GetDocument().GetChild(event);
  const CXMLElement* data = at != nullptr ? at->FindChild(u"Data") : nullptr;
  for (int i = 0; data != nullptr && i < data->GetChildCount(); ++i) names.push_back(Utf8(data->GetChild(i)->GetName()));
  return names;
}

}  // namespace markuptest
