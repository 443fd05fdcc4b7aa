// libFuzzer target for the PDF engine's readers of outside text: any bytes are read as option
// lines (a font map file), as key-value lines, as numbers and as UTF-8 and UTF-16 text. Nothing
// may crash, reach a fatal stop or leak.
#include <cstdint>
#include <string>

#include "pdfengine/gco/gcobase.h"
#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gco/rt_utf.h"
#include "pdfengine/gco/rt_utils.h"
#include "pdfengine/gco/stringmap.h"

using namespace pdfengine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);
  gco_Initialize(1);

  rt_OptDB* options = rt_OptDB::New();
  options->ParseLine(text.c_str());
  for (int32_t i = 0; i < options->Count(); ++i) {
    const OptEntry* entry = options->EntryAt(i);
    options->GetString(entry->key);
    int32_t integer;
    options->GetInt(entry->key, &integer);
  }
  options->Release();

  StringMap* map = StringMap::NewFromText(text.c_str(), size ? text[0] : '=', '#');
  map->Release();

  double real;
  int32_t integer;
  uint32_t hex;
  rt_scandouble(text.c_str(), &real);
  rt_scanint(text.c_str(), &integer);
  rt_scanhex(text.c_str(), &hex);

  auto length = static_cast<int32_t>(size);
  char16_t wide[256];
  int32_t count;
  rt_utf8_to_utf16(data, length, wide, sizeof wide);
  CharMap_Utf8ToUtf16(data, length, wide, 256, &count);
  rt_utf8_utf16size(data, length);
  std::string marked = "\xFE\xFF" + text;
  auto* bytes = reinterpret_cast<uint8_t*>(marked.data());
  rt_utf16_utf8size(bytes, static_cast<int32_t>(marked.size()));
  uint8_t out[512];
  rt_utf16_to_utf8(bytes, static_cast<int32_t>(marked.size()), out, sizeof out);

  gco_Initialize(0);
  return 0;
}
