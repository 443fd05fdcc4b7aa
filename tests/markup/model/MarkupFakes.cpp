/*
 * Reads the shared activity log back as UTF-8 strings that tests can compare. Construction empties
 * the log and then enables it; destruction disables it and then empties it. The readers walk the
 * log's XML tree afresh on each call through an accessor of their own, so a LoggingOn object must
 * be alive while the tested code runs and while its events are read.
 */
#include "MarkupFakes.h"

#include "foundation/LogManager.h"

namespace markuptest {

std::string Utf8(const DLString& text) {
  DLString copy(text);
  return copy.ToMultiByte(false, DLString::EncUTF8, false);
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

// Descends one path segment per turn below the event's Data element: "group/property" finds
// "group" first, then "property" inside it. A null event or segment ends the walk and gives "".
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
