// Redaction scripts: any bytes read as a script file (the XML or the text form, by its first markup), then
// validated and written back as XML text; the same bytes as an XML script string, and as a word
// list the script editor imports.
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "markup/tools/CRedactionScriptBuilder.h"
#include "ui/tasks/WordListFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzFile input(data, size, u"txt");
  OXU::CRedactionScriptBuilder builder;
  int32_t flags = 0;
  builder.ReadScriptFile(OXU::DLString(input.Name()), flags);
  OXU::DLString text;
  builder.WriteXmlScriptString(text);
  int32_t warnings = 0;
  builder.ValidateAll(warnings, true);
  builder.WriteXmlScriptString(text);
  std::u16string wide;
  for (size_t i = 0; i + 1 < size; i += 2) wide.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
  OXU::CRedactionScriptBuilder fromString;
  fromString.ReadXmlScriptString(OXU::DLString(wide.c_str(), static_cast<int>(wide.size())), flags);
  std::vector<OXU::DLString> words;
  OXU::ReadWordListFile(OXU::DLString(input.Name()), words);
  return 0;
}
