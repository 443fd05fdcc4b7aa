/*
 * Writes a parameter map as text for the server and parses the server's text back into a map.
 * ReadServerProperties empties its target first, so the host's own settings are gone after it;
 * KeepHostSettings has to follow, with the host's map, to restore them.
 */
#include "integration/ServerProperties.h"

#include "http/WideText.h"
#include "integration/GenericDataAccessor.h"

namespace integration {
namespace {

std::u16string ReplaceAll(std::u16string text, std::u16string_view from, std::u16string_view to) {
  // The search goes on behind the inserted text, so a replacement is not scanned again.
  for (size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::u16string DecodeEntities(const std::u16string& value) {
  if (value.find(u"&quot;") != std::u16string::npos) return ReplaceAll(value, u"&quot;", u"\"");
  if (value.find(u"&apos;") != std::u16string::npos) return ReplaceAll(value, u"&apos;", u"'");
  return value;
}

}  // namespace

std::u16string ServerPropertiesBody(const LaunchParameterMap& params) {
  std::u16string body;
  for (const auto& [name, value] : params) body += name + u"=" + DecodeEntities(value) + u"\n";
  return body;
}

bool ReadServerProperties(const std::u16string& answer, LaunchParameterMap* params) {
  params->clear();
  if (answer.size() > kMaxAnswerBytes) return false;
  size_t lines = 0;
  for (size_t start = 0; start < answer.size();) {
    size_t end = answer.find(u'\n', start);
    if (end == std::u16string::npos) end = answer.size();
    const std::u16string line = answer.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    // Blank lines are skipped before this count. When the limit is passed, params still holds the
    // entries read so far.
    if (++lines > kMaxListEntries) return false;
    const size_t equals = line.find(u'=');
    // Without "=" the npos length takes the whole line: "Flag" gives "flag" with an empty value,
    // "A=b=c" gives "a" with "b=c".
    const std::u16string name = http::ToLower(line.substr(0, equals));
    (*params)[name] = equals == std::u16string::npos ? std::u16string() : line.substr(equals + 1);
  }
  return true;
}

void KeepHostSettings(const LaunchParameterMap& host, LaunchParameterMap* params) {
  // Lower case matches the names ReadServerProperties stores; the host's map is searched for the
  // same spelling.
  for (const char16_t* name : {u"dllpath", u"clientlogfile", u"helpfile"}) {
    const auto own = host.find(name);
    if (own == host.end()) {
      params->erase(name);
    } else {
      (*params)[name] = own->second;
    }
  }
}

}  // namespace integration
