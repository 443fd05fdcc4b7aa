// Any bytes as the document server's answer to the plug-in's markup work: the markup list a
// display name is looked up in, the resolved stamp tokens, the invoked server method and the
// signature item rules. Every operation must end with true or false, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "LoopbackAnswer.h"
#include "integration/CGenericIntegration.h"

namespace {

LoopbackAnswer& Server() {
  static LoopbackAnswer server(SOCK_STREAM);
  return server;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  Server().Start(LoopbackAnswer::HttpOk(body));
  using Text = OXU::CIntegration::Text;
  const std::string address = Server().Url("/dms");
  const Text url(std::u16string(address.begin(), address.end()));
  integration::CGenericIntegration plugin;
  OXU::IntegrationParameterMap params = {{Text(u"docid"), Text(u"7")}};
  for (const char16_t* operation : {u"markuplist", u"getmarkup", u"resolvestampentity",
                                    u"retrievesignatureitemdatarules", u"retrievesignatureitemdata"})
    params[Text(operation)] = url;
  if (plugin.Intg_Initialize(params, nullptr, nullptr)) {
    const Text doc(u"7"), version;
    Text name(u"plan"), file, result;
    plugin.Intg_OpenMarkup(doc, version, name, file);
    OXU::StampEntityToken token{Text(u"%dbstring1"), Text(u"a"), 1, Text()};
    OXU::StampEntityTokenList tokens{&token};
    plugin.Intg_ResolveStampEntityTokenSet(tokens);
    plugin.Intg_InvokeMethod(doc, version, Text(u"m"), Text(), result);
    Text items[5];
    bool suppress = false, rules = false;
    plugin.Intg_RequestSignatureStrings(Text(u"u"), doc, version, items[0], items[1], items[2], items[3], items[4],
                                        suppress, rules);
  }
  Server().Stop();
  return 0;
}
