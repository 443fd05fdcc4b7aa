// Any bytes as the document server's answer to the accessor's list and line requests (markup
// and stamp-template lists, signature rules, permission, database values), and as a native
// name. Every call must end with true or false within the answer bounds, never crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "LoopbackAnswer.h"
#include "http/UrlEncoding.h"
#include "integration/DMSDataAccessor.h"
#include "integration/DocData.h"

namespace {

LoopbackAnswer& Server() {
  static LoopbackAnswer server(SOCK_STREAM);
  return server;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  Server().Start(LoopbackAnswer::HttpOk(body));
  integration::DocData doc;
  const std::string url = Server().Url("/dms");
  for (const char16_t* operation :
       {u"markuplist", u"stamptemplatelist", u"retrievesignatureitemdatarules", u"haspermission", u"dbvalue"})
    doc.SetParam(operation, std::u16string(url.begin(), url.end()));
  integration::DMSDataAccessor& accessor = doc.Accessor();
  integration::NameList names;
  accessor.RetrieveMarkupList(false, names);
  for (const std::u16string& name : names) {
    int64_t date = 0;
    std::u16string text;
    accessor.GetMarkupDate(name, &date);
    accessor.GetMarkupAuthor(name, &text);
  }
  accessor.RetrieveStampTemplateList(names);
  std::u16string rules[5];
  bool allowed[5] = {};
  bool suppress = false;
  bool requested = false;
  accessor.GetRulesForSignatureDataItems(u"user", &rules[0], &allowed[0], &rules[1], &allowed[1], &rules[2],
                                         &allowed[2], &rules[3], &allowed[3], &rules[4], &allowed[4], &suppress,
                                         &requested);
  bool permitted = false;
  accessor.HasPermission(&permitted);
  std::u16string value;
  accessor.GetDBValue(u"token", &value);
  Server().Stop();

  const std::u16string native = http::FromUtf8(body);
  int64_t date = 0;
  std::u16string text;
  accessor.GetMarkupDate(native, &date);
  accessor.GetMarkupAuthor(native, &text);
  accessor.GetMarkupDisplayName(native, &text);
  bool valid = false;
  accessor.IsValidMarkupName(native, &valid);
  return 0;
}
