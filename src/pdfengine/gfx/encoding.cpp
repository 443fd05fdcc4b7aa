/*
 * Finds encoding tables by name and keeps them in a cache for the whole process. A request that
 * misses the cache reads a file from the table folder, parses it as a CMap program or as the
 * engine's line-based table text, links it to its parent table and stores it. The text reader
 * takes the header counts first, then sections of ranges that are checked against those counts.
 * Lookups are binary searches, so a table has to be sorted before it is used. The cache owns its
 * tables; callers and child tables hold plain pointers into it.
 */
#include "pdfengine/gfx/encoding.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <list>
#include <mutex>

#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gfx/cmapload.h"

namespace pdfengine {

namespace {

constexpr size_t kLineLimit = 255;
constexpr size_t kNameLimit = 255;
constexpr int kParentDepthLimit = 8;
constexpr long kFileLimit = 64 << 20;

bool RangeLess(const EncodingTable::Range& a, const EncodingTable::Range& b) { return a.lo < b.lo; }

// ---- Table files

enum class Section { kNone, kNotdefs, kRanges1, kCids1, kRanges2, kCids2, kRanges4, kCids4, kMap8 };

struct SectionKey {
  const char* key;
  Section section;
};
constexpr SectionKey kSectionKeys[] = {
    {"NOTDEFS", Section::kNotdefs}, {"RANGES1", Section::kRanges1}, {"CIDS1", Section::kCids1},
    {"RANGES2", Section::kRanges2}, {"CIDS2", Section::kCids2},     {"RANGES4", Section::kRanges4},
    {"CIDS4", Section::kCids4},     {"MAP8", Section::kMap8},
};
// The count keys, in the order of the sections they size.
constexpr const char* kCountKeys[] = {"nNotdefs", "NRANGES1", "NCIDS1", "NRANGES2", "NCIDS2", "NRANGES4", "NCIDS4", "NMAP8"};

// Accepts the text only if all of it is a number that fits 32 bits, so signs and trailing
// characters fail. In base 16 a "0x" prefix is dropped first, because from_chars does not take
// one.
bool ParseNumber(std::string_view text, int base, uint32_t* out) {
  if (base == 16 && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
  if (text.empty()) return false;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *out, base);
  return error == std::errc() && end == text.data() + text.size();
}

// Splits "a,b,c," into its fields (a trailing comma adds none).
std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (size_t comma; (comma = line.find(',', start)) != std::string_view::npos; start = comma + 1) {
    fields.push_back(line.substr(start, comma - start));
  }
  if (start < line.size()) fields.push_back(line.substr(start));
  return fields;
}

// Fed one line at a time; a false from Line ends the reading. Counts, sections and data share
// fSection and fFilled, so lines must come in file order.
class TableFileReader {
 public:
  explicit TableFileReader(size_t lines) : fLines(lines) {}

  bool Line(std::string line);
  std::unique_ptr<EncodingTable> Finish();

 private:
  bool HeaderKey(const std::string& key, const std::string& value);
  bool BeginSection(Section section);
  bool CloseSection();
  bool Data(std::string line, bool braced);
  std::vector<EncodingTable::Range>* List(Section section);
  // Section values start at 1 after kNone, while the counts start at 0 in the same order.
  int32_t Declared(Section section) const { return fCounts[static_cast<int>(section) - 1]; }

  size_t fLines;  // an entry takes a line of its own: the counts together cannot exceed them
  size_t fDeclared = 0;
  std::unique_ptr<EncodingTable> fTable = std::make_unique<EncodingTable>();
  int32_t fCounts[8] = {};
  // Set by the first section; from then on the counts are fixed and a further count key is an
  // error.
  bool fAllocated = false;
  bool fNamed = false;
  Section fSection = Section::kNone;
  int32_t fFilled = 0;
};

std::vector<EncodingTable::Range>* TableFileReader::List(Section section) {
  switch (section) {
    case Section::kNotdefs: return &fTable->notdefs;
    case Section::kRanges1: return &fTable->ranges1;
    case Section::kCids1: return &fTable->cids1;
    case Section::kRanges2: return &fTable->ranges2;
    case Section::kCids2: return &fTable->cids2;
    case Section::kRanges4: return &fTable->ranges4;
    case Section::kCids4: return &fTable->cids4;
    default: return nullptr;
  }
}

// Stores a "key:value" line that opens no section. An unknown key makes the whole file fail.
bool TableFileReader::HeaderKey(const std::string& key, const std::string& value) {
  std::string name = value.substr(0, kNameLimit);
  if (key == "ENCODING") {
    fTable->name = name;
    fNamed = true;
    return true;
  }
  if (key == "TOUNICODE") return fTable->toUnicodeName = name, true;
  if (key == "FROMUNICODE") return fTable->fromUnicodeName = name, true;
  uint32_t number;
  if (key == "WINCHARSET") {
    if (!ParseNumber(value, 10, &number)) return false;
    fTable->charset = static_cast<int32_t>(number);
    return true;
  }
  for (int i = 0; i < 8; ++i) {
    if (key != kCountKeys[i]) continue;
    // Counts size the table, which is made at the first section.
    if (fAllocated || !ParseNumber(value, 10, &number)) return false;
    // The byte map is either absent or complete.
    if (i == 7 && number != 0 && number != 256) return false;
    if (i < 7) {
      // A repeated key replaces its earlier count: 10 and then 4 leaves 4 in the sum. The unsigned
      // subtraction may wrap, but the addition wraps it back.
      fDeclared += number - static_cast<size_t>(fCounts[i]);
      if (fDeclared > fLines) return false;
    }
    fCounts[i] = static_cast<int32_t>(number);
    return true;
  }
  return false;
}

bool TableFileReader::CloseSection() {
  fSection = Section::kNone;
  fFilled = 0;
  return true;
}

bool TableFileReader::BeginSection(Section section) {
  if (!fAllocated) {
    for (int i = 0; i < 7; ++i) {
      // The counts were held to the number of lines in HeaderKey, which bounds the memory reserved
      // here.
      if (auto* list = List(static_cast<Section>(i + 1))) list->reserve(static_cast<size_t>(fCounts[i]));
    }
    fTable->hasByteMap = fCounts[7] == 256;
    fAllocated = true;
  }
  // A section that was not closed must hold what it declared.
  if (fSection != Section::kNone && fSection != Section::kMap8 && fFilled != Declared(fSection)) return false;
  if (section == Section::kMap8 && !fTable->hasByteMap) return false;
  fSection = section;
  fFilled = 0;
  return true;
}

// Reads one data line of the open section; Line has removed blanks and braces, and braced tells
// whether there were braces. A line without a comma carries no data and is passed over.
bool TableFileReader::Data(std::string line, bool braced) {
  if (line.find(',') == std::string::npos) return true;
  std::vector<std::string_view> fields = Fields(line);
  if (fSection == Section::kMap8) {
    // Every value is followed by a comma; what follows the last comma is ignored.
    size_t values = static_cast<size_t>(std::count(line.begin(), line.end(), ','));
    for (size_t i = 0; i < values; ++i) {
      uint32_t value;
      if (fFilled >= 256 || !ParseNumber(fields[i], 10, &value) || value > 0xFFFF) return false;
      fTable->byteMap[fFilled++] = static_cast<uint16_t>(value);
    }
    return true;
  }
  std::vector<EncodingTable::Range>* list = List(fSection);
  // Once the declared count is reached, another braced entry is an error, while a line without
  // braces is ignored.
  if (fFilled >= Declared(fSection)) return !braced;
  const bool wide = fSection == Section::kRanges4 || fSection == Section::kCids4;
  const bool valued = fSection != Section::kRanges1 && fSection != Section::kRanges2 && fSection != Section::kRanges4;
  // "{0x20,0x7e,1}," arrives as "0x20,0x7e,1," and gives lo 0x20, hi 0x7E and value 1. Codespace
  // sections need the two bounds only.
  if (fields.size() < (valued ? 3u : 2u)) return false;
  uint32_t lo, hi, value = 0;
  const uint32_t limit = wide ? 0xFFFFFFFFu : 0xFFFFu;
  if (!ParseNumber(fields[0], 16, &lo) || !ParseNumber(fields[1], 16, &hi) || lo > limit || hi > limit) return false;
  if (valued && (!ParseNumber(fields[2], 10, &value) || value > 0xFFFF)) return false;
  list->push_back({lo, hi, static_cast<uint16_t>(value)});
  ++fFilled;
  return true;
}

// Blanks are removed before any test, so "CIDS1 :" and "CIDS1:" read alike. Section keys are tried
// before header keys.
bool TableFileReader::Line(std::string line) {
  line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\r' || c == '\n'; }),
             line.end());
  if (line == "};") return CloseSection();
  if (size_t colon = line.find(':'); colon != std::string::npos) {
    std::string key = line.substr(0, colon);
    for (const SectionKey& s : kSectionKeys) {
      if (key == s.key) return BeginSection(s.section);
    }
    return HeaderKey(key, line.substr(colon + 1));
  }
  // Text between sections is ignored.
  if (fSection == Section::kNone) return true;
  bool braced = line.find_first_of("{}") != std::string::npos;
  line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == '{' || c == '}'; }), line.end());
  return Data(line, braced);
}

std::unique_ptr<EncodingTable> TableFileReader::Finish() {
  // A file without an ENCODING name is not accepted as a table.
  if (!fNamed || fTable->name.empty()) return nullptr;
  fTable->Sort();
  return std::move(fTable);
}

// ---- The cache

std::mutex gCacheLock;
// A list of owning pointers, so a table keeps its address while others are added; the pointers
// handed out depend on that.
std::list<std::unique_ptr<EncodingTable>> gCache;

const EncodingTable* Cached(const std::string& name) {
  std::lock_guard<std::mutex> hold(gCacheLock);
  for (const auto& table : gCache) {
    if (table->name == name) return table.get();
  }
  return nullptr;
}

// A file whole (bounded); false when it cannot be opened or is too large.
bool ReadWholeFile(const std::string& path, std::string* bytes) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  long size = ok ? std::ftell(file) : -1;
  // ftell gives -1 on failure, which the size test catches before resize.
  ok = ok && size >= 0 && size <= kFileLimit && std::fseek(file, 0, SEEK_SET) == 0;
  if (ok) {
    bytes->resize(static_cast<size_t>(size));
    ok = std::fread(bytes->data(), 1, bytes->size(), file) == bytes->size();
  }
  std::fclose(file);
  return ok;
}

// A name taken from a document stays inside the table folder.
bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name.size() > 511) return false;
  if (name.find_first_of("/\\:") != std::string::npos) return false;
  return name.find("..") == std::string::npos;
}

std::string Lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::unique_ptr<EncodingTable> ReadTable(const std::string& bytes) {
  std::unique_ptr<EncodingTable> table;
  // A leading '%' suggests a CMap program. If that parse fails, the same bytes are still tried as
  // table text.
  if (!bytes.empty() && bytes[0] == '%') table = CMapLoad_Parse(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0);
  if (!table) table = EncodingTable_ReadText(bytes.data(), bytes.size());
  return table;
}

// Takes the table from the cache or reads it, together with the chain of its parents. Null means a
// refused name, too deep a chain, or a file that cannot be read or parsed.
const EncodingTable* Load(const std::string& name, int depth) {
  if (const EncodingTable* table = Cached(name)) return table;
  // Tables enter the cache only after their parents are loaded, so two tables that name each other
  // are not stopped by the cache; the depth limit ends that recursion.
  if (!IsPlainFileName(name) || depth > kParentDepthLimit) return nullptr;
  const char* option = rt_Options::GetString("EncodingDir", nullptr);
  std::string folder = option && *option ? option : "encoding";
  if (folder.back() != '/' && folder.back() != '\\') folder += '/';
  std::string bytes;
  // The name is tried as written and then in lower case.
  if (!ReadWholeFile(folder + name, &bytes) && !ReadWholeFile(folder + Lowered(name), &bytes)) {
    return nullptr;
  }
  std::unique_ptr<EncodingTable> table = ReadTable(bytes);
  if (!table) return nullptr;
  // The cache knows the table by the name it was asked for.
  table->name = name;
  // No lock may be held here: the recursive call locks the same mutex, which is not recursive. A
  // parent that fails to load leaves this table without one.
  if (!table->parentName.empty() && table->parentName != name) table->Link(Load(table->parentName, depth + 1));
  std::lock_guard<std::mutex> hold(gCacheLock);
  // The lock was free during the file reading, so the name is looked up again. If it is there, the
  // new table is discarded and everyone shares the first.
  for (const auto& cached : gCache) {
    if (cached->name == name) return cached.get();  // another thread was quicker
  }
  gCache.push_back(std::move(table));
  return gCache.back().get();
}

}  // namespace

// Must run before Find or FindMulti. The sort is stable, so entries with equal starts keep their
// file order: Find then sees the last of them and FindMulti the first.
void EncodingTable::Sort() {
  for (auto* list : {&notdefs, &ranges1, &ranges2, &ranges4, &cids1, &cids2, &cids4}) {
    std::stable_sort(list->begin(), list->end(), RangeLess);
  }
  std::stable_sort(multi.begin(), multi.end(), [](const Multi& a, const Multi& b) { return a.code < b.code; });
}

// Ties a table to the one it builds on. Codespace and not-def ranges are copied from the parent,
// but its CID ranges and multi-unit entries are not; the pointer is the only way to them. The
// parent is not owned and must live as long as this table.
void EncodingTable::Link(const EncodingTable* usedTable) {
  parent = usedTable;
  if (!usedTable) return;
  if (!usedTable->notdefs.empty()) notdefs = usedTable->notdefs;
  // The three codespace lists are replaced together, so the result never mixes ranges of both
  // tables.
  if (!usedTable->ranges1.empty() || !usedTable->ranges2.empty() || !usedTable->ranges4.empty()) {
    ranges1 = usedTable->ranges1;
    ranges2 = usedTable->ranges2;
    ranges4 = usedTable->ranges4;
  }
  if (hasByteMap && usedTable->hasByteMap) {
    for (int code = 0; code < 256; ++code) {
      // A zero counts as unmapped, so this table's own bytes win over the parent's.
      if (!byteMap[code]) byteMap[code] = usedTable->byteMap[code];
    }
  }
}

// The list must be sorted by lo. Only the last range that starts at or below code is tested: with
// 0x20 to 0x7E and 0xA0 to 0xFF, code 0x90 picks the first, exceeds its hi and gives null.
const EncodingTable::Range* EncodingTable::Find(const std::vector<Range>& list, uint32_t code) {
  auto at = std::upper_bound(list.begin(), list.end(), code, [](uint32_t c, const Range& r) { return c < r.lo; });
  if (at == list.begin()) return nullptr;
  --at;
  return code <= at->hi ? &*at : nullptr;
}

const EncodingTable::Multi* EncodingTable::FindMulti(uint16_t code) const {
  auto at = std::lower_bound(multi.begin(), multi.end(), code, [](const Multi& m, uint16_t c) { return m.code < c; });
  return at != multi.end() && at->code == code ? &*at : nullptr;
}

std::unique_ptr<EncodingTable> EncodingTable_ReadText(const char* text, size_t size) {
  // One more than the line breaks, to count a last line that has none.
  TableFileReader reader(static_cast<size_t>(std::count(text, text + size, '\n')) + 1);
  size_t start = 0;
  while (start < size) {
    // Lines are read in pieces of at most 255 bytes.
    size_t end = start;
    while (end < size && end - start < kLineLimit && text[end] != '\n') ++end;
    if (end < size && text[end] == '\n') ++end;
    if (!reader.Line(std::string(text + start, end - start))) return nullptr;
    start = end;
  }
  return reader.Finish();
}

const EncodingTable* EncodingTable_Load(const char* name) { return name ? Load(name, 0) : nullptr; }

// Destroys the tables, so each pointer that EncodingTable_Load returned earlier is invalid
// afterwards.
void EncodingTable_ClearCache() {
  std::lock_guard<std::mutex> hold(gCacheLock);
  gCache.clear();
}

}  // namespace pdfengine
