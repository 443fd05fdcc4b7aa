// Any bytes as the document server's answer to the plug-in: its parameter set ("serverproperties"),
// then readiness, the main display list and a display-list file of a published document, then
// the markup list a display name is looked up in, resolved stamp tokens, the invoked server
// method and the signature item rules. Every operation must end with true or false, never crash.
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
  OXU::IntegrationParameterMap params = {{Text(u"serverproperties"), url}};
  plugin.Intg_GetServerParams(params);
  params = {{Text(u"docid"), Text(u"7")},   {Text(u"compositionid"), Text(u"C")}, {Text(u"docextension"), Text(u"pdf")},
            {Text(u"isready"), url},        {Text(u"getxdl"), url},               {Text(u"getdl"), url}};
  for (const char16_t* operation : {u"markuplist", u"getmarkup", u"resolvestampentity",
                                    u"retrievesignatureitemdatarules", u"retrievesignatureitemdata"})
    params[Text(operation)] = url;
  if (plugin.Intg_Initialize(params, nullptr, nullptr)) {
    Text path, extension;
    const uint8_t* block = nullptr;
    uint64_t length = 0;
    bool byteRanges = false;
    plugin.Intg_GetFile(Text(u"7"), Text(), 0, path, block, length, extension, byteRanges);
    plugin.Intg_GetDL(Text(u"7"), Text(), Text(u"Page0.zdl"), path, 0);
    Text name(u"plan"), result;
    plugin.Intg_OpenMarkup(Text(u"7"), Text(), name, path);
    OXU::StampEntityToken token{Text(u"%dbstring1"), Text(u"a"), 1, Text()};
    OXU::StampEntityTokenList tokens{&token};
    plugin.Intg_ResolveStampEntityTokenSet(tokens);
    plugin.Intg_InvokeMethod(Text(u"7"), Text(), Text(u"m"), Text(), result);
    Text items[5];
    bool suppress = false, rules = false;
    plugin.Intg_RequestSignatureStrings(Text(u"u"), Text(u"7"), Text(), items[0], items[1], items[2], items[3],
                                        items[4], suppress, rules);
  }
  plugin.Intg_GetErrorMessageDetail();
  Server().Stop();
  return 0;
}
