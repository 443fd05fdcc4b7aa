// libFuzzer target for the readers of code tables: the bytes are read as a CMap program of each
// kind and as a table file of the engine's own format, and each table that loads decodes a few
// byte strings. Malformed input gives no table; nothing may crash, stop or leak.
#include <cstdint>

#include "EngineFuzz.h"
#include "pdfengine/gfx/cmapload.h"
#include "pdfengine/gfx/encoding.h"
#include "pdfengine/gfx/widecmap.h"

using namespace pdfengine;

namespace {

void Decode(std::unique_ptr<EncodingTable> table) {
  if (!table) return;
  EncodingTable_GuessCharset(*table);
  for (int mode : {int{WideCMap::kNativeOut}, WideCMap::kBigEndianOut | WideCMap::kLowByteFirstIn}) {
    const EncodingTable* raw = table.get();
    WideCMap* map = WideCMap::Make(raw, mode, nullptr);
    static const uint8_t kCodes[] = {0x00, 0x20, 0x41, 0x81, 0x40, 0xFF, 0xFF, 0x00, 0x03, 0x12};
    uint8_t out[64];
    int32_t written = 0;
    for (int32_t length : {1, 2, 7, 10}) {
      map->Map(kCodes, length, out, sizeof out, &written);
      map->Map(kCodes, length, out, 3, &written);
    }
    uint16_t bytes[256];
    map->GetByteTable(bytes);
    map->Release();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  StartEngineForFuzzing();
  for (int kind : {kCMapOneByteToUnicode, kCMapCodes, kCMapToUnicode}) Decode(CMapLoad_Parse(data, size, kind));
  Decode(EncodingTable_ReadText(reinterpret_cast<const char*>(data), size));
  return 0;
}
