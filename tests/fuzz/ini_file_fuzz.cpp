// INI files: any bytes read as the accessor reads them (encoding told from the bytes), a key
// set and a section replaced, written back and read again; what was set must read back and the
// other sections must stay.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ui/customisation/options/IniDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  OXU::IniDocument document = OXU::IniDocument::Parse(bytes);
  const OXU::IniDocument::Entries before = document.GetSection(u"Keep");
  document.GetSection(u"Redactions");
  document.Find(u"Redactions", u"Reason0");
  document.Set(u"Fuzz", u"Key", u"value \u00E9\u4E2D");
  document.ReplaceSection(u"Redactions", {{u"Reason0", u"a"}, {u"MRUReason", u"a"}});
  const OXU::IniDocument again = OXU::IniDocument::Parse(document.Serialize());
  if (again.Find(u"Fuzz", u"Key") != std::u16string(u"value \u00E9\u4E2D")) std::abort();
  if (again.Find(u"Redactions", u"Reason0") != std::u16string(u"a")) std::abort();
  // A section the changes did not name keeps its keys, unless the fuzzed file named it twice or
  // under one of the changed names.
  if (again.GetSection(u"Keep").size() < before.size()) std::abort();
  return 0;
}
