// Code tables: what a CMap or one of the engine's table files says about a font's codes (their
// codespace, the value of every code, the codes that map to several units) and the companion
// tables that translate the values further. Tables are found by name in the folder of the option
// "EncodingDir" ("encoding" when unset) and kept for the life of the process.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pdfengine {

struct EncodingTable {
  struct Range {  // value = value + (code - lo); for codespace ranges value is unused
    uint32_t lo;
    uint32_t hi;
    uint16_t value;
  };
  static constexpr int kMaxUnits = 10;
  struct Multi {
    uint16_t code;
    uint16_t count;
    uint16_t units[kMaxUnits];
  };

  const EncodingTable* parent = nullptr;  // the usecmap table, owned by the cache
  std::string name;
  std::string parentName;
  std::string toUnicodeName;
  std::string fromUnicodeName;
  int32_t charset = 0;
  bool hasByteMap = false;
  uint16_t byteMap[256] = {};
  std::vector<Range> notdefs;
  std::vector<Range> ranges1, ranges2, ranges4;  // codespace
  std::vector<Range> cids1, cids2, cids4;        // mappings
  std::vector<Multi> multi;

  // Orders every list by lo (the multi-unit list by code) for the binary searches.
  void Sort();
  // Takes the parent's not-def and codespace ranges and fills the zero entries of the byte map.
  void Link(const EncodingTable* usedTable);
  int32_t MappingCount() const {
    return static_cast<int32_t>(cids1.size() + cids2.size() + cids4.size() + multi.size());
  }
  // The mapping of a code in a sorted list, or null.
  static const Range* Find(const std::vector<Range>& list, uint32_t code);
  const Multi* FindMulti(uint16_t code) const;
};

// A table file in the engine's text format; null when it does not read as one.
std::unique_ptr<EncodingTable> EncodingTable_ReadText(const char* text, size_t size);
// A table by name, from the cache or from disk (a CMap when the file begins with "%", else a
// table file), its parent linked; null when no such table can be read. Only plain file names
// are looked for: a name with a separator, "..", a drive or a scheme finds nothing.
const EncodingTable* EncodingTable_Load(const char* name);
// Forgets every cached table; no table may be in use.
void EncodingTable_ClearCache();

}  // namespace pdfengine
