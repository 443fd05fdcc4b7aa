// The integration object against the test document server: every server operation of the
// plug-in goes to the server's document mode, whose files live in a folder of the test.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include "control/services/CIntegration.h"
#include "http/UrlEncoding.h"
#include "integration/CGenericIntegration.h"
#include "support/DocServer.h"
#include "support/ScratchFolder.h"

namespace plugintest {

using Text = OXU::CIntegration::Text;
using Pairs = std::initializer_list<std::pair<std::u16string, std::u16string>>;

// Gives the tests an integration object wired to a local document server, with small helpers that
// convert text and build or query parameter maps. ServedPlugin ties them together: Params points
// the operations at the server, Initialize hands the result to the plug-in, Store and Publish
// place files where the server finds them, Answer scripts a reply, and Operations returns the log
// of what was asked. The store folder belongs to the server, while files holds the test's own
// working files.
inline std::string Narrow(const std::u16string& text) { return http::ToUtf8(text); }
inline std::string Narrow(const Text& text) { return http::ToUtf8(std::u16string(text.View())); }
inline std::u16string Wide(const std::string& text) { return http::FromUtf8(text); }
inline bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

inline OXU::IntegrationParameterMap Map(Pairs pairs) {
  OXU::IntegrationParameterMap map;
  // Assignment by key lets the last of several pairs with the same name win.
  for (const auto& [name, value] : pairs) map[Text(name)] = Text(value);
  return map;
}

inline std::u16string Value(const OXU::IntegrationParameterMap& map, const std::u16string& name) {
  const auto found = map.find(Text(name));
  // A missing name and an empty value both give an empty string, so a test that must tell them
  // apart uses count().
  return found == map.end() ? std::u16string() : std::u16string(found->second.View());
}

struct ServedPlugin {
  ServedPlugin() : server(false, store.Native("")) {}

  // The server's operations, the document's identity and the given parameters.
  OXU::IntegrationParameterMap Params(Pairs extra) const {
    OXU::IntegrationParameterMap map = Map({{u"docid", u"7"}, {u"docversion", u"2"}, {u"sessionid", u"s1"}});
    for (const char16_t* operation :
         {u"isready", u"publishmultisource", u"getxdl", u"getdl", u"getmultisource", u"serverdocsourceretriever",
          u"haspermission", u"getlasterror"})
      map[Text(operation)] = Text(server.Url("/dms"));
    // Applied last, so a test can override the identity or an operation's address set above.
    for (const auto& [name, value] : extra) map[Text(name)] = Text(value);
    return map;
  }
  bool Initialize(Pairs extra) { return integration.Intg_Initialize(Params(extra), nullptr, nullptr); }
  void Answer(const std::string& method, const std::string& bytes, const std::string& options = "") {
    // Each call overwrites the same file, so queueing several answers relies on the server having
    // taken the bytes when SetAnswer returns. The options are appended directly to the method and
    // therefore bring their own separator, as in "isready&queue=1".
    testsupport::WriteBytes(files.Native("answer"), bytes);
    server.SetAnswer(method + options, files.Native("answer"));
  }
  // A file the server publishes under the composition id, or a page source, or a source file.
  void Publish(const std::string& composition, const std::string& name, const std::string& bytes) {
    std::string quoted;
    // The unsigned type keeps bytes above 127 valid for isalnum and for the table index. A caret,
    // 0x5E, gives the digits 5 and E and becomes "%5E".
    for (const unsigned char c : composition) {
      static const char kHex[] = "0123456789ABCDEF";
      if (std::isalnum(c) || c == '_' || c == '.' || c == '-' || c == '~') {
        quoted += static_cast<char>(c);
      } else {
        quoted += '%';
        quoted += kHex[c >> 4];
        quoted += kHex[c & 15];
      }
    }
    Store("published/" + quoted + "/" + name, bytes);
  }
  void Store(const std::string& relative, const std::string& bytes) {
    const std::filesystem::path path = store.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    testsupport::WriteBytes(path.string(), bytes);
  }
  std::string Message() { return Narrow(integration.Intg_GetErrorMessage()); }
  std::string Detail() { return Narrow(integration.Intg_GetErrorMessageDetail()); }
  std::string Operations() const { return server.Operations(); }

  // The order of these members matters: the server's constructor needs the path of store, and
  // destruction in reverse ends the integration object while the server and both folders still
  // exist.
  testsupport::ScratchFolder store;
  testsupport::ScratchFolder files;
  testsupport::DocServer server;
  integration::CGenericIntegration integration;
};

}  // namespace plugintest
