/*
 * Runs the character maps over short byte strings and compares the exact bytes they write.
 * Translate is the common path: it calls Map with a given capacity, hands back the return value
 * through needed and trims the buffer to the bytes written. Native builds expected output in
 * machine order, while plain byte lists spell out maps with a fixed order. Maps are reference
 * counted and released by the test that made them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pdfengine/gfx/charmap.h"
#include "pdfengine/gfx/cmapload.h"
#include "pdfengine/gfx/encoding.h"
#include "pdfengine/gfx/widecmap.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

using CharMapTest = testsupport::EngineFixture;

std::vector<uint8_t> Translate(CharMap* map, const std::vector<uint8_t>& in, int32_t capacity, int32_t* needed) {
  // The buffer is 8 bytes longer than Map is told. The filler does not show in results, as the
  // buffer is cut to the written length.
  std::vector<uint8_t> out(static_cast<size_t>(capacity) + 8, 0xEE);
  int32_t written = 0;
  *needed = map->Map(in.data(), static_cast<int32_t>(in.size()), out.data(), capacity, &written);
  out.resize(static_cast<size_t>(written));
  return out;
}

std::vector<uint8_t> Native(std::initializer_list<uint16_t> units) {
  std::vector<uint8_t> bytes(units.size() * 2);
  std::memcpy(bytes.data(), std::data(units), bytes.size());
  return bytes;
}

WideCMap* ToUnicodeOf(const std::string& text) {
  return WideCMap::NewFromBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size(), kCMapToUnicode);
}

TEST_F(CharMapTest, SmallMapsTranslateUnits) {
  uint16_t values[256] = {};
  values['A'] = 0x0410;
  values['B'] = 0x0411;
  values['C'] = 0x0410;  // a second code for the same value
  int32_t needed = 0;

  ToWide* wide = ToWide::New(values);
  EXPECT_EQ(Translate(wide, {'A', 'B', 'Z'}, 16, &needed), Native({0x0410, 0x0411, 0}));
  EXPECT_EQ(needed, 6);
  // Three bytes hold one 16-bit unit, so output stops after the first and no half unit is written.
  EXPECT_EQ(Translate(wide, {'A', 'B', 'Z'}, 3, &needed), Native({0x0410}));
  EXPECT_EQ(wide->GetCharset(), 204);
  WideCMap* multi = ToUnicodeOf("1 begincodespacerange <00> <FF> endcodespacerange 1 beginbfchar <5A> <00660069> endbfchar");
  ASSERT_NE(multi, nullptr);
  wide->SetProvider(multi);
  // 'Z' has no value in the table, so the provider answers with its two units, while 'A' keeps the
  // table's own value.
  EXPECT_EQ(Translate(wide, {'Z', 'A'}, 16, &needed), Native({'f', 'i', 0x0410}));
  EXPECT_EQ(needed, 6);
  wide->SetFromMulti(multi);
  uint16_t copied[256];
  wide->GetValues(copied);
  // A table slot holds one unit, so of "fi" just the 'f' is copied.
  EXPECT_EQ(copied['Z'], 'f');
  multi->Release();
  wide->Release();
  ToWide* unknown = ToWide::New();
  EXPECT_EQ(Translate(unknown, {7}, 4, &needed), Native({0xFFFF}));
  unknown->Release();

  ToNarrow* narrow = ToNarrow::New(values);
  // 0x0410 stands at both 'A' and 'C', and the lower code wins. 0x4E2D is not in the table and
  // gives 0.
  EXPECT_EQ(Translate(narrow, Native({0x0410, 0x0411, 0x4E2D}), 8, &needed), (std::vector<uint8_t>{'A', 'B', 0}));
  narrow->Release();

  const uint16_t table[3] = {0x1234, 0x5678, 0x9ABC};
  WideToWide* lookup = WideToWide::New(table, 3, 1, 0);
  // Codes are read high byte first and index the table directly: 00 01 picks 0x5678, written as 78
  // 56. Code 9 is past the three entries and gives 0.
  EXPECT_EQ(Translate(lookup, {0, 1, 0, 2, 0, 9}, 16, &needed), (std::vector<uint8_t>{0x78, 0x56, 0xBC, 0x9A, 0, 0}));
  lookup->Release();

  Utf8Map* utf8 = gco_New<Utf8Map>();
  // C3 A9 is U+00E9. C3 28 is no valid sequence, and both bytes together become a single '?'.
  EXPECT_EQ(Translate(utf8, {0xC3, 0xA9, 0xC3, 0x28, 'x'}, 16, &needed), Native({0xE9, '?', 'x'}));
  utf8->Release();

  for (bool surrogates : {true, false}) {
    Utf32Map* utf32 = Utf32Map::New(surrogates);
    // 0x1F600 needs two units, D83D DE00. Without surrogates a space takes its place.
    EXPECT_EQ(Translate(utf32, {0, 0, 0, 'A', 0, 1, 0xF6, 0}, 16, &needed),
              surrogates ? Native({'A', 0xD83D, 0xDE00}) : Native({'A', 0x20}));
    utf32->Release();
  }

  CleanCidMap* clean = gco_New<CleanCidMap>();
  // Two-byte codes pass through unchanged, and the odd fifth byte is dropped.
  EXPECT_EQ(Translate(clean, {1, 2, 3, 4, 5}, 16, &needed), (std::vector<uint8_t>{1, 2, 3, 4}));
  clean->Release();
  ProperToNativeMap* swap = gco_New<ProperToNativeMap>();
  EXPECT_EQ(Translate(swap, {0x12, 0x34}, 4, &needed), (std::vector<uint8_t>{0x34, 0x12}));
  swap->Release();
}

TEST_F(CharMapTest, ByteTablesAndCodespaces) {
  // One-byte mappings without a one-byte codespace: the byte table is filled from them.
  EncodingTable table;
  table.cids1 = {{0x41, 0x41, 7}, {0x61, 0x63, 100}};
  WideCMap* map = WideCMap::Make(&table, WideCMap::kNativeOut, nullptr);
  uint16_t bytes[256];
  // One code from the first range and three from the second make 4. The value counts up within a
  // range, so 0x63 gives 100 + 2 = 102.
  EXPECT_EQ(map->GetByteTable(bytes), 4);
  EXPECT_EQ(bytes[0x41], 7);
  EXPECT_EQ(bytes[0x63], 102);
  map->Release();

  // Mixed codespace: bytes below 0x80 are one-byte codes, the others lead two-byte codes.
  const std::string mixed = std::string("/CIDSystemInfo << /Ordering (Japan1) >> def /CMapName /Mixed-H def\n") +
                            "2 begincodespacerange <00> <80> <8140> <9FFC> endcodespacerange\n"
                            "1 begincidrange <20> <7e> 231 endcidrange\n"
                            "1 begincidchar <8140> 633 endcidchar\n"
                            "1 beginnotdefrange <00> <1f> 1 endnotdefrange endcmap";
  WideCMap* codes = WideCMap::NewFromBytes(reinterpret_cast<const uint8_t*>(mixed.data()), mixed.size(), kCMapCodes);
  ASSERT_NE(codes, nullptr);
  int32_t needed = 0;
  // Values high byte first; a two-byte code cut off by the end of the input gives nothing.
  EXPECT_EQ(Translate(codes, {0x21, 0x81, 0x40, 0x05, 0x81}, 16, &needed),
            (std::vector<uint8_t>{0, 232, 0x02, 0x79, 0, 1}));
  EXPECT_EQ(codes->GetCharset(), 128);
  EXPECT_STREQ(codes->GetName(), "Mixed-H");
  EXPECT_EQ(Translate(codes, {0x21, 0x22}, 3, &needed).size(), 2u);
  // Two codes need four bytes. The first is still written into the three available, and the return
  // value of -1 reports that the room ran out.
  EXPECT_EQ(needed, -1);
  EXPECT_EQ(codes->GetToUnicodeMap(), nullptr);  // Adobe-Japan1-UCS2 is no table here
  codes->Release();
}

}  // namespace
}  // namespace pdfengine
