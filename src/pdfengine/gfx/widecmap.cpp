/*
 * Translates strings of font codes into CIDs or Unicode through EncodingTable objects, which are
 * loaded by name or parsed from a CMap stream. Map splits the input by the table's codespace, or
 * into plain byte pairs, and passes the codes to PutCode, which takes a multi-unit entry if there
 * is one and else the single value from Lookup. Both searches climb from the map's table through
 * its parents. The mode bits set the byte order on each side, so maps run in sequence must agree
 * on it. uni2Map chains two such maps, and the swap maps serve where codes already are Unicode.
 */
#include "pdfengine/gfx/widecmap.h"

#include <atomic>
#include <cstring>
#include <strings.h>
#include <vector>

#include "pdfengine/ffs/ffs.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gfx/cmapload.h"
#include "pdfengine/gfx/encoding.h"

namespace pdfengine {

GCO_DEFINE_CLASS(WideCMap, CharMap);
GCO_DEFINE_CLASS(uni2Map, CharMap);
GCO_DEFINE_CLASS(ProperToNativeMap, CharMap);
GCO_DEFINE_CLASS(NativeToProperMap, ProperToNativeMap);

namespace {

// Lookup's answer when neither a range nor a notdef entry gives a value.
constexpr uint16_t kNoValue = 0xFFFF;
// The charset value that makes NewFromBytes reject a ToUnicode map.
constexpr int32_t kNoUsableUnicode = 0x8000;

// Returns the bytes the whole input needs, not those written: 7 bytes into a capacity of 5 writes
// 4 and returns 6. An odd last byte is dropped. The high byte is saved first, so source and
// destination may be the same buffer.
int32_t SwapUnits(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity, int32_t* written) {
  int32_t n = std::min(sourceLength, std::max(capacity, 0)) & ~1;
  for (int32_t i = 0; i < n; i += 2) {
    uint8_t high = source[i];
    destination[i] = source[i + 1];
    destination[i + 1] = high;
  }
  *written = n;
  return sourceLength & ~1;
}

// The text converters by kind, and whether each table was found missing.
enum TextConverter { kOverride, kSymbol, kZapfDingbats, kConverterCount };
// Indexed by TextConverter, so the order must follow the enum.
constexpr const char* kConverterTables[kConverterCount] = {"Override-UTF16", "Symbol-UTF16", "ZapfDingbats-UTF16"};
std::atomic<bool> gConverterMissing[kConverterCount];

WideCMap* TextConverterMap(TextConverter which) {
  WideCMap::Class();  // the class's shutdown forgets what was missing
  if (gConverterMissing[which].load(std::memory_order_acquire)) return nullptr;
  WideCMap* map = WideCMap::Make(EncodingTable_Load(kConverterTables[which]), WideCMap::kLowByteFirstIn, nullptr);
  if (!map) gConverterMissing[which].store(true, std::memory_order_release);
  return map;
}

}  // namespace

void WideCMap::FactoryTerm(ClassRecord* c) {
  // Acts only for the record of WideCMap itself, so a call with another class's record leaves the
  // cache and the flags alone.
  if (c != &WideCMap::gClass) return;
  EncodingTable_ClearCache();
  for (std::atomic<bool>& missing : gConverterMissing) missing.store(false, std::memory_order_release);
}

WideCMap* WideCMap::OverrideUTF16() { return TextConverterMap(kOverride); }
WideCMap* WideCMap::SymbolUTF16() { return TextConverterMap(kSymbol); }
WideCMap* WideCMap::ZapfDingbatsUTF16() { return TextConverterMap(kZapfDingbats); }

WideCMap* WideCMap::Make(const EncodingTable* table, int mode, std::unique_ptr<EncodingTable> owned) {
  // Lets callers pass a loader's result straight in; a failed load becomes a null map.
  if (!table) return nullptr;
  WideCMap* map = gco_New<WideCMap>();
  map->fTable = table;
  map->fMode = mode;
  map->fOwned = owned.release();
  return map;
}

WideCMap::~WideCMap() {
  // The owned table may hold a bare pointer to the parent map's table, so it goes before the
  // parent map is released.
  delete fOwned;
  gco_Release(fParentMap);
}

void WideCMap::UseParent(WideCMap* parent) {
  if (!parent) return;
  // A parent is refused for a table this map does not own, for one already linked, and for one
  // whose program names a parent, even if no table was linked for that name. The reference is used
  // up in each case.
  if (!fOwned || fOwned->parent || !fOwned->parentName.empty() || parent == this) {
    parent->Release();
    return;
  }
  fOwned->Link(parent->fTable);
  // Keeping the parent map keeps alive a table that it owns and that the link above points into.
  fParentMap = parent;
}

WideCMap* WideCMap::NewByName(const char* name) { return Make(EncodingTable_Load(name), kBigEndianOut, nullptr); }
WideCMap* WideCMap::NewByNameNative(const char* name) { return Make(EncodingTable_Load(name), kNativeOut, nullptr); }

WideCMap* WideCMap::NewFromBytes(const uint8_t* data, size_t size, int kind) {
  std::unique_ptr<EncodingTable> table = CMapLoad_Parse(data, size, kind);
  if (!table) return nullptr;
  if (!table->parentName.empty()) table->Link(EncodingTable_Load(table->parentName.c_str()));
  if (table->charset == 0) table->charset = EncodingTable_GuessCharset(*table);
  // Only the ToUnicode kinds are turned down here; a code CMap with the same charset value is
  // still returned.
  if (kind != kCMapCodes && table->charset == kNoUsableUnicode) return nullptr;
  // Taken before the call because arguments are evaluated in no fixed order, and the move could
  // empty the pointer first.
  const EncodingTable* raw = table.get();
  return Make(raw, kind == kCMapCodes ? kBigEndianOut : kNativeOut, std::move(table));
}

namespace {

WideCMap* FromStream(FFs* stream, int kind) {
  if (!stream) return nullptr;
  int32_t length = 0;
  uint8_t* bytes = FFS_ReadAll(stream, &length);  // consumes the stream
  if (!bytes) return nullptr;
  WideCMap* map = WideCMap::NewFromBytes(bytes, static_cast<size_t>(length), kind);
  // The bytes go as soon as parsing ends, so a parsed table must not point into them.
  rt_free(bytes);
  return map;
}

}  // namespace

WideCMap* WideCMap::NewFromStream(FFs* stream) { return FromStream(stream, kCMapCodes); }
WideCMap* WideCMap::NewToUnicode(FFs* stream) { return FromStream(stream, kCMapToUnicode); }
WideCMap* WideCMap::NewToUnicodeOneByte(FFs* stream) { return FromStream(stream, kCMapOneByteToUnicode); }

const char* WideCMap::GetName() const { return fTable->name.c_str(); }

void WideCMap::Put(uint16_t value, uint8_t* at) const {
  if (fMode & kBigEndianOut) {
    at[0] = static_cast<uint8_t>(value >> 8);
    at[1] = static_cast<uint8_t>(value);
  } else {
    // Copied bytewise because the output position need not be aligned for a 16-bit store.
    std::memcpy(at, &value, sizeof value);
  }
}

// The nearest table with a range for the code wins, and width selects the list, so 0x41 as one
// byte and 0x0041 as two bytes are separate codes. A range that starts at 0x20 with value 1 maps
// 0x41 to 1 + 0x21 = 34.
uint16_t WideCMap::Lookup(uint32_t code, int width) const {
  const EncodingTable* last = fTable;
  for (const EncodingTable* t = fTable; t; t = t->parent) {
    const auto& list = width == 1 ? t->cids1 : width == 2 ? t->cids2 : t->cids4;
    if (const EncodingTable::Range* r = EncodingTable::Find(list, code)) return static_cast<uint16_t>(r->value + (code - r->lo));
    last = t;
  }
  // Notdef entries are read from the last table of the chain alone. Every code of a notdef range
  // gets the same value, with no offset added; a code outside them gets the first entry's value.
  if (const EncodingTable::Range* r = EncodingTable::Find(last->notdefs, code)) return r->value;
  return last->notdefs.empty() ? kNoValue : last->notdefs.front().value;
}

const uint16_t* WideCMap::FindMulti(uint16_t code, int32_t* count) const {
  for (const EncodingTable* t = fTable; t; t = t->parent) {
    if (const EncodingTable::Multi* m = t->FindMulti(code)) {
      *count = m->count;
      return m->units;
    }
  }
  *count = 0;
  return nullptr;
}

bool WideCMap::PutCode(uint32_t code, int width, uint8_t* destination, int32_t capacity, int32_t* out) const {
  int32_t count = 0;
  // Multi-unit entries are keyed by 16 bits, so a four-byte code skips them rather than being cut
  // to its low half.
  const uint16_t* units = width < 4 ? FindMulti(static_cast<uint16_t>(code), &count) : nullptr;
  const uint16_t value = units ? 0 : Lookup(code, width);
  if (!units) units = &value, count = 1;
  // Checked for the whole code before anything is written: three units need 6 bytes, and with 4
  // left none of them is stored.
  if (capacity - *out < 2 * count) return false;
  for (int32_t u = 0; u < count; ++u, *out += 2) Put(units[u], destination + *out);
  return true;
}

int WideCMap::CodeWidth(const uint8_t* source, int32_t sourceLength) const {
  if (sourceLength <= 0) return 0;
  const EncodingTable& t = *fTable;
  // With neither one-byte nor four-byte ranges, codes are byte pairs, and a lone last byte counts
  // as incomplete.
  if (t.ranges1.empty() && t.ranges4.empty()) return sourceLength >= 2 ? 2 : 0;
  const uint8_t b = source[0];
  // One byte is tried first, then two, then four. With one-byte range 00-80 and two-byte range
  // 8140-9FFC, 0x41 has width 1 and 0x81 0x40 width 2. Bytes that match no range still get a
  // width, so a scan keeps moving.
  if ((t.hasByteMap && t.byteMap[b]) || (t.ranges2.empty() && t.ranges4.empty()) || EncodingTable::Find(t.ranges1, b))
    return 1;
  if (sourceLength < 2) return 0;
  const uint32_t code = fMode & kLowByteFirstIn ? uint32_t{b} | uint32_t{source[1]} << 8 : uint32_t{b} << 8 | source[1];
  if (t.ranges4.empty() || EncodingTable::Find(t.ranges2, code)) return 2;
  return sourceLength >= 4 ? 4 : 0;
}

int32_t WideCMap::MapByCodespace(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
                                 int32_t* written) {
  const EncodingTable& t = *fTable;
  int32_t out = 0;
  int32_t i = 0;
  while (i < sourceLength) {
    // Each code yields at least one unit, so this also covers the byte map branch, which stores
    // without a check of its own. On failure *written counts the codes already stored whole.
    if (capacity - out < 2) {
      *written = out;
      return -1;
    }
    const uint8_t* at = source + i;
    const int width = CodeWidth(at, sourceLength - i);
    if (width == 0) break;  // the input ends inside a code
    i += width;
    // A nonzero byte map entry is final and bypasses multi-unit entries and ranges; a zero entry
    // falls through to PutCode.
    if (width == 1 && t.hasByteMap && t.byteMap[at[0]]) {
      Put(t.byteMap[at[0]], destination + out);
      out += 2;
      continue;
    }
    uint32_t code = at[0];
    if (width >= 2) code = fMode & kLowByteFirstIn ? uint32_t{at[0]} | uint32_t{at[1]} << 8 : uint32_t{at[0]} << 8 | at[1];
    // The first pair becomes the upper half: 00 01 02 03, read high byte first, gives 0x00010203.
    if (width == 4) code = code << 16 | uint32_t{at[2]} << 8 | at[3];
    if (!PutCode(code, width, destination, capacity, &out)) {
      *written = out;
      return -1;
    }
  }
  *written = out;
  return out;
}

int32_t WideCMap::MapTwoByte(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
                             int32_t* written) {
  *written = 0;
  // Two input bytes give at least two output bytes, so a smaller buffer is refused before anything
  // is written. PutCode still checks each code, since a multi-unit entry can outgrow this
  // estimate.
  if (capacity < sourceLength) return -1;
  int32_t out = 0;
  for (int32_t i = 0; i + 1 < sourceLength; i += 2) {
    const uint16_t code = fMode & kLowByteFirstIn ? static_cast<uint16_t>(source[i] | source[i + 1] << 8)
                                                  : static_cast<uint16_t>(source[i] << 8 | source[i + 1]);
    if (!PutCode(code, 2, destination, capacity, &out)) {
      *written = out;
      return -1;
    }
  }
  *written = out;
  return out;
}

int32_t WideCMap::Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
                      int32_t* written) {
  if (!fTable->ranges1.empty() || !fTable->ranges4.empty()) return MapByCodespace(source, sourceLength, destination, capacity, written);
  return MapTwoByte(source, sourceLength, destination, capacity, written);
}

CharMap* WideCMap::GetToUnicodeMap() {
  // A table that names no Unicode companion is treated as having Unicode codes, which need just
  // their bytes swapped.
  if (fTable->toUnicodeName.empty()) return gco_New<ProperToNativeMap>();
  const EncodingTable* unicodes = EncodingTable_Load(fTable->toUnicodeName.c_str());
  return unicodes ? uni2Map::New(fTable, unicodes) : nullptr;
}

CharMap* WideCMap::GetFromUnicodeMap() {
  const std::string& name = fTable->fromUnicodeName;
  if (name.empty()) return nullptr;
  // A table that names itself as its Unicode source needs no lookup, and the swap alone does the
  // work.
  if (strcasecmp(name.c_str(), fTable->name.c_str()) == 0) return gco_New<NativeToProperMap>();
  // Takes Unicode low byte first and writes the codes high byte first.
  return Make(EncodingTable_Load(name.c_str()), kBigEndianOut | kLowByteFirstIn, nullptr);
}

CharMap* WideCMap::GetToUnicodeTable() {
  if (fTable->toUnicodeName.empty()) return gco_New<ProperToNativeMap>();
  // Unlike GetToUnicodeMap, this is the second stage alone: its input is the values this map
  // writes, not the codes.
  return Make(EncodingTable_Load(fTable->toUnicodeName.c_str()), kNativeOut, nullptr);
}

int32_t WideCMap::GetCharset() const { return fTable->charset; }
int32_t WideCMap::GetMappingCount() const { return fTable->MappingCount(); }

int32_t WideCMap::GetMultiCount() const {
  int32_t n = 0;
  // Adds up the tables of the chain, so a code defined in both a table and its parent counts
  // twice.
  for (const EncodingTable* t = fTable; t; t = t->parent) n += static_cast<int32_t>(t->multi.size());
  return n;
}

// Returns -1 when a ready byte map was copied, else the number of entries set from the one-byte
// ranges. A range 0x20-0x22 with value 5 sets out[32] to out[34] to 5, 6, 7 and adds 3. Parents
// are not consulted.
int32_t WideCMap::GetByteTable(uint16_t out[256]) const {
  if (fTable->hasByteMap) {
    std::memcpy(out, fTable->byteMap, sizeof fTable->byteMap);
    return -1;
  }
  std::memset(out, 0, 256 * sizeof out[0]);
  int32_t set = 0;
  for (const auto& r : fTable->cids1) {
    for (uint32_t code = r.lo; code <= std::min<uint32_t>(r.hi, 255); ++code, ++set) {
      out[code] = static_cast<uint16_t>(r.value + code - r.lo);
    }
  }
  return set;
}

bool WideCMap::IsIdentityUCS() const {
  const EncodingTable& t = *fTable;
  // The name is not enough: the table must also have just one one-byte range that starts at 0x21
  // and maps it to itself.
  return t.name == "Adobe-Identity-UCS" && t.notdefs.empty() && t.ranges1.size() == 1 && t.ranges2.empty() &&
         t.ranges4.empty() && t.cids2.empty() && t.cids4.empty() && t.cids1.size() == 1 && t.cids1[0].lo == 0x21 &&
         t.cids1[0].value == 0x21;
}

uni2Map* uni2Map::New(const EncodingTable* codes, const EncodingTable* unicodes) {
  uni2Map* map = gco_New<uni2Map>();
  // Written high byte first because the second map, without kLowByteFirstIn, reads its codes that
  // way.
  map->fFirst = codes ? WideCMap::Make(codes, WideCMap::kBigEndianOut, nullptr) : nullptr;
  map->fSecond = unicodes ? WideCMap::Make(unicodes, WideCMap::kNativeOut, nullptr) : nullptr;
  return map;
}

uni2Map::~uni2Map() {
  gco_Release(fFirst);
  gco_Release(fSecond);
}

int32_t uni2Map::Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
                     int32_t* written) {
  // Without a Unicode table the input is taken as big-endian Unicode and only swapped; without a
  // code table it is taken as CIDs already.
  if (!fSecond) return SwapUnits(source, sourceLength, destination, capacity, written);
  if (!fFirst) return fSecond->Map(source, sourceLength, destination, capacity, written);
  // Sized for the worst case, where each input byte is a code of kMaxUnits units of two bytes; the
  // extra 2 keeps the buffer from being empty.
  std::vector<uint8_t> cids(static_cast<size_t>(std::max(sourceLength, 0)) * 2 * EncodingTable::kMaxUnits + 2);
  int32_t n = 0;
  fFirst->Map(source, sourceLength, cids.data(), static_cast<int32_t>(cids.size()), &n);
  return fSecond->Map(cids.data(), n, destination, capacity, written);
}

int32_t ProperToNativeMap::Map(const uint8_t* source, int32_t sourceLength, uint8_t* destination, int32_t capacity,
                               int32_t* written) {
  return SwapUnits(source, sourceLength, destination, capacity, written);
}

}  // namespace pdfengine
