/*
 * Checks how CMap programs and table files become an EncodingTable, and how a WideCMap built on
 * such a table turns bytes into 16-bit values. Programs go through CMapLoad_Parse, table files
 * through EncodingTable_ReadText or, by name, through EncodingTable_Load, which looks in the
 * folder set as EncodingDir. That option, the table cache and the warning list are global state,
 * so the fixture resets them around each test. Maps handed out as raw pointers are given back with
 * Release.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "pdfengine/gco/rt_options.h"
#include "pdfengine/gfx/cmapload.h"
#include "pdfengine/gfx/encoding.h"
#include "pdfengine/gfx/widecmap.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

// At namespace scope because the hook that SetUp installs is a lambda without captures and must
// still reach the list.
std::vector<std::string> gWarnings;

class CMapTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    gWarnings.clear();
    rt_WarnHook = [](const char* text, const char*, int) { gWarnings.push_back(text); };
  }
  void TearDown() override {
    // A loaded table stays cached, so without this a later test could get a table from a scratch
    // folder that is already gone.
    EncodingTable_ClearCache();
    rt_Options::SetString("EncodingDir", "");
    EngineFixture::TearDown();
  }

  static std::unique_ptr<EncodingTable> Parse(const std::string& text, int kind = kCMapToUnicode) {
    return CMapLoad_Parse(reinterpret_cast<const uint8_t*>(text.data()), text.size(), kind);
  }
  // The error name and message a malformed program raises, or "" when it loads.
  static std::string RaisedBy(const std::string& text) {
    // rt_Protect gives true when the body ran to its end; otherwise the raised name and message
    // are left in error. The message can be null, which is shown as an empty string.
    rt_ErrorValues error;
    if (rt_Protect(error, [&] { CMapLoad_ParseOrRaise(reinterpret_cast<const uint8_t*>(text.data()), text.size(), 1); })) return "";
    return std::string(error.name) + " " + (error.Message() ? error.Message() : "");
  }
  // The 16-bit values (machine order) a map gives for the bytes.
  static std::vector<uint16_t> Decode(CharMap* map, const std::vector<uint8_t>& bytes) {
    // Room for ten units per input byte plus four, so that codes with several units fit. Map
    // counts in bytes: it is told twice the number of units, and what it wrote is halved again
    // below.
    std::vector<uint16_t> out(bytes.size() * 10 + 4);
    int32_t written = 0;
    map->Map(bytes.data(), static_cast<int32_t>(bytes.size()), reinterpret_cast<uint8_t*>(out.data()),
             static_cast<int32_t>(out.size() * 2), &written);
    out.resize(static_cast<size_t>(written / 2));
    return out;
  }
  static WideCMap* ToUnicode(const std::string& text) {
    return WideCMap::NewFromBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size(), kCMapToUnicode);
  }
  static void Write(const testsupport::ScratchFolder& folder, const std::string& leaf, const std::string& text) {
    std::ofstream(folder.Native(leaf), std::ios::binary) << text;
  }
};

using Ranges = std::vector<std::vector<uint32_t>>;
// Flattens each range to {lo, hi, value}, which lets a test compare a whole list in one
// expectation.
Ranges Of(const std::vector<EncodingTable::Range>& list) {
  Ranges out;
  for (const auto& r : list) out.push_back({r.lo, r.hi, r.value});
  return out;
}

const char* const kHeader = "%!PS-Adobe-3.0 Resource-CMap\n/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n";

TEST_F(CMapTest, ToUnicodeSectionsGiveTheirEntries) {
  auto oneByte = Parse(std::string(kHeader) + "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n"
                       "2 beginbfchar\n<20> <0020>\n<41> <0041>\nendbfchar\nendcmap\n");
  ASSERT_NE(oneByte, nullptr);
  EXPECT_TRUE(oneByte->hasByteMap);
  EXPECT_EQ(oneByte->byteMap[32], 0x20);
  EXPECT_EQ(oneByte->byteMap[65], 0x41);
  // A code in the codespace without a bfchar entry stays 0 in the byte map.
  EXPECT_EQ(oneByte->byteMap[66], 0);

  auto multi = Parse(std::string(kHeader) + "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
                     "2 beginbfrange\n<0001> <0003> <D835DC00>\n<0010> <0011> <006600660069>\nendbfrange\nendcmap\n");
  ASSERT_NE(multi, nullptr);
  // Three codes from the first range and two from the second. Within a range the last unit rises
  // with the code: 1, 2 and 3 give D835 followed by DC00, DC01 and DC02, and 0x11 gives 66 66 6A.
  // The entries stand in code order, so multi[4] is code 0x11.
  ASSERT_EQ(multi->multi.size(), 5u);
  EXPECT_EQ(multi->multi[1].code, 2);
  EXPECT_EQ(multi->multi[1].count, 2);
  EXPECT_EQ(multi->multi[1].units[0], 0xD835);
  EXPECT_EQ(multi->multi[2].units[1], 0xDC02);
  EXPECT_EQ(multi->multi[4].code, 0x11);
  EXPECT_EQ(std::vector<uint16_t>(multi->multi[4].units, multi->multi[4].units + 3),
            (std::vector<uint16_t>{0x66, 0x66, 0x6A}));

  auto array = Parse(std::string(kHeader) + "1 begincodespacerange <00> <FF> endcodespacerange\n"
                     "1 beginbfrange\n<20> <22> [<0041> <0042> <0043> <0044>]\nendbfrange\nendcmap\n");
  ASSERT_NE(array, nullptr);
  // The array holds four values for the three codes 0x20 to 0x22. The fourth is dropped, so 0x23
  // stays 0.
  EXPECT_EQ(std::vector<uint16_t>(array->byteMap + 0x20, array->byteMap + 0x24), (std::vector<uint16_t>{'A', 'B', 'C', 0}));

  auto cids = Parse(std::string(kHeader) + "1 begincodespacerange <8140> <FFFF> endcodespacerange\n"
                    "2 begincidrange\n<8140> <817E> 633\n<8140> <8240> 1\nendcidrange\nendcmap\n", kCMapCodes);
  ASSERT_NE(cids, nullptr);
  // A range whose ends differ in the high byte is split, one piece per high byte, with the low
  // byte running between the two low ends. <8140> <8240> thus covers just 8140 and 8240, and the
  // value counts on from piece to piece: 1, then 2. The first range stays within high byte 81 and
  // is kept whole.
  EXPECT_EQ(Of(cids->cids2), (Ranges{{0x8140, 0x817E, 633}, {0x8140, 0x8140, 1}, {0x8240, 0x8240, 2}}));
  EXPECT_EQ(Of(cids->ranges2), (Ranges{{0x8140, 0xFFFF, 0}}));
}

TEST_F(CMapTest, CompanionsAndCharsetFollowNames) {
  struct Case {
    const char* name;
    const char* ordering;
    const char* toUnicode;
    const char* fromUnicode;
    int32_t charset;
  } cases[] = {
      {"Adobe-Japan1-UCS2", "Japan1", "Adobe-Japan1-UCS2", "UniJIS-UCS2", 128},
      {"90ms-RKSJ-H", "Japan1", "Adobe-Japan1-UCS2", "UniJIS-UCS2", 128},
      {"UniKS-UCS2-H", "Korea1", "", "UniKS-UCS2-H", 129},
      {"Custom-H", "GB2", "Adobe-GB2-UCS2", "", 134},
      {"Identity-H", "Identity", "Adobe-Identity-UCS2", "", 0},
  };
  // The charset follows the ordering, as in Japan1 to 128 or GB2 to 134. So does the to-Unicode
  // companion, except that UniKS-UCS2-H, whose codes are Unicode already, has none and names
  // itself as the from-Unicode table. Custom-H shows that an unfamiliar CMap name still gets its
  // companion from GB2.
  for (const Case& c : cases) {
    std::string text = std::string(kHeader) + "/CIDSystemInfo 3 dict dup begin /Registry (Adobe) def /Ordering (" + c.ordering +
                       ") def /Supplement 2 def end def\n/CMapName /" + c.name + " def\n" +
                       "1 begincodespacerange <0000> <FFFF> endcodespacerange\nendcmap\n";
    auto table = Parse(text, kCMapCodes);
    ASSERT_NE(table, nullptr) << c.name;
    EXPECT_EQ(table->name, c.name);
    EXPECT_EQ(table->toUnicodeName, c.toUnicode) << c.name;
    EXPECT_EQ(table->fromUnicodeName, c.fromUnicode) << c.name;
    EXPECT_EQ(table->charset, c.charset) << c.name;
  }
}

TEST_F(CMapTest, CharsetGuessReadsTheValues) {
  // Stores the values as one-code ranges in cids2, since the guess looks at the mapped values and
  // the codes do not matter here.
  auto guess = [](std::vector<uint16_t> values) {
    EncodingTable table;
    for (size_t i = 0; i < values.size(); ++i) table.cids2.push_back({uint32_t(i), uint32_t(i), values[i]});
    return EncodingTable_GuessCharset(table);
  };
  // One telling value among plain letters decides: 0x4E2D gives 128 and 0xAC00 gives 129. Letters
  // alone give 1. Two private-use values out of three give 0x1000, and two 0xFFFD out of nine are
  // enough for 0x8000.
  EXPECT_EQ(guess({'A', 'B', 0x4E2D}), 128);
  EXPECT_EQ(guess({'A', 0xAC00}), 129);
  EXPECT_EQ(guess({0x0410, 0x0411}), 204);
  EXPECT_EQ(guess({'A', 0x0158}), 238);
  EXPECT_EQ(guess({'A', 'B', 'C'}), 1);
  EXPECT_EQ(guess({0xE000, 0xE001, 'A'}), 0x1000);
  EXPECT_EQ(guess({'A', 'B', 'C', 'D', 'E', 'F', 'G', 0xFFFD, 0xFFFD}), 0x8000);
  // A byte map alone never counts as a mapping value.
  EncodingTable byteMapOnly;
  byteMapOnly.hasByteMap = true;
  byteMapOnly.byteMap[1] = 0x0158;
  byteMapOnly.byteMap[2] = 'A';
  EXPECT_EQ(EncodingTable_GuessCharset(byteMapOnly), 1);

  // Two of the three codes map to U+FFFD, and NewFromBytes then returns null although the program
  // itself is well formed.
  std::string mostlyUnknown = std::string(kHeader) + "1 begincodespacerange <00> <FF> endcodespacerange\n"
                              "3 beginbfchar <41> <0041> <42> <FFFD> <43> <FFFD> endbfchar endcmap";
  EXPECT_EQ(ToUnicode(mostlyUnknown), nullptr);
}

TEST_F(CMapTest, MalformedProgramsAreRefusedWithTheWarning) {
  // Builds 129 strings that no operator consumes, which must end in a RangeCheck instead of
  // running past the operand store.
  std::string many = "1 begincodespacerange <0000> <FFFF> endcodespacerange\n";
  for (int i = 0; i < 129; ++i) many += "<20> ";
  struct Case {
    std::string text;
    std::string raised;
  } cases[] = {
      {"1 beginbfchar <20 <0020> endbfchar", "SyntaxError invalid cmap"},
      {"1 beginbfchar <2G> <0020> endbfchar", "SyntaxError invalid cmap"},
      {"1 beginbfchar <20> <00", "SyntaxError invalid cmap"},
      {many, "RangeCheck too many values"},
      {"1 beginbfrange <0000> <8000> <00410042> endbfrange", "SyntaxError invalid cmap"},
      {"1 beginbfrange <0000> [<0041>] endbfrange", "RangeCheck not enough values"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RaisedBy(c.text), c.raised) << c.text;
    // RaisedBy has just loaded the same text, so the list is emptied to hold what Parse alone
    // reports. Parse returns null and warns where CMapLoad_ParseOrRaise raises.
    gWarnings.clear();
    EXPECT_EQ(Parse(c.text), nullptr) << c.text;
    EXPECT_EQ(gWarnings, std::vector<std::string>{"cmap (/ToUnicode) failed to load"}) << c.text;
  }
  // The counterpart of the refused <0000> <8000> case: with a two-unit value, a range of 0x7FFF
  // codes loads and one of 0x8001 does not.
  EXPECT_EQ(RaisedBy("1 beginbfrange <0000> <7FFE> <00410042> endbfrange"), "");
}

// Ranges that run up to the last four-byte code load in a time of their own length, whatever
// the program is read as: a multi-unit range there once wrapped its code round and never ended.
TEST_F(CMapTest, RangesUpToTheLastFourByteCodeLoadAsAnyKind) {
  // The first range has 0x7FFF codes, the longest multi-unit range that these tests load, and ends
  // at FFFFFFFF, where adding 1 to a 32-bit code gives 0. The third begins in the 16-bit codes and
  // runs on past them, from FFF0 to 10100.
  const std::string program = std::string(kHeader) +
                              "1 begincodespacerange <00000000> <FFFFFFFF> endcodespacerange\n"
                              "3 beginbfrange\n<FFFF8001> <FFFFFFFF> <00410042>\n<FFFFFFF0> <FFFFFFFF> <004100420043>\n"
                              "<0000FFF0> <00010100> <00660069>\nendbfrange\n"
                              "1 begincidrange <00000000> <FFFFFFFF> 1 endcidrange\nendcmap\n";
  for (int kind : {kCMapCodes, kCMapToUnicode}) {
    auto table = Parse(program, kind);
    ASSERT_NE(table, nullptr) << kind;
    // Only the 16-bit codes of the last range keep multi-unit entries.
    ASSERT_EQ(table->multi.size(), 16u) << kind;
    EXPECT_EQ(table->multi.front().code, 0xFFF0);
    EXPECT_EQ(table->multi.back().code, 0xFFFF);
    // The last unit rises by one per code, so FFFF, the sixteenth code of the range, has 0x69 + 15
    // = 0x78.
    EXPECT_EQ(table->multi.back().units[1], 0x0069 + 15);
    EXPECT_EQ(Of(table->cids4), (Ranges{{0, 0xFFFFFFFF, 1}})) << kind;
  }
  EXPECT_NE(Parse(program, kCMapOneByteToUnicode), nullptr);
}

TEST_F(CMapTest, ToUnicodeMapsDecodeCodes) {
  WideCMap* map = ToUnicode(std::string(kHeader) + "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
                            "1 beginbfchar <0003> <00660069> endbfchar\n1 beginbfrange <0010> <0012> <0041> endbfrange endcmap");
  ASSERT_NE(map, nullptr);
  // 0x11 is one past the start of the range, so 0x41 + 1 gives 'B', and 0x12 gives 'C'. Code 3
  // yields two units, so three codes become four values.
  EXPECT_EQ(Decode(map, {0, 0x11, 0, 3, 0, 0x12}), (std::vector<uint16_t>{'B', 'f', 'i', 'C'}));
  // 0x99 lies in the codespace but has no mapping, which gives 0xFFFF.
  EXPECT_EQ(Decode(map, {0, 0x99}), std::vector<uint16_t>{0xFFFF});
  uint8_t small[2];
  int32_t written = 0;
  const uint8_t codes[] = {0, 0x11, 0, 0x12};
  EXPECT_EQ(map->Map(codes, 4, small, 2, &written), -1);  // less room than input
  // Four codes are mapped, 3 and 0x10 to 0x12, yet the count is 2: the range counts once and not
  // per code.
  EXPECT_EQ(map->GetMappingCount(), 2);
  map->Release();
}

TEST_F(CMapTest, TablesAreFoundByNameInTheirFolder) {
  testsupport::ScratchFolder folder;
  // The leaf is written in lower case while the test asks for Identity-H, so the lookup has to
  // cope with a difference in case.
  Write(folder, "identity-h", "ENCODING: Identity-H\nNRANGES2: 1\nNCIDS2: 1\nRANGES2:\n{0x0000,0xffff},\n};\n"
                              "CIDS2:\n{0x0000,0xffff,0},\n};\n");
  Write(folder, "Ascii-H", "ENCODING: Ascii-H\nNCIDS2: 1\nCIDS2:\n{ 0x20, 0x7e, 1 },\n};\n");
  // This file exists so that a name such as "sub/Sub-H" or "C:Sub-H" would find a table if its
  // prefix were merely cut off. The null results below therefore show that the whole name is
  // refused.
  Write(folder, "Sub-H", "ENCODING: Sub-H\nNCIDS2: 1\nCIDS2:\n{0x41,0x41,500},\n};\n");
  rt_Options::SetString("EncodingDir", folder.path().c_str());
  WideCMap* identity = WideCMap::NewByName("Identity-H");
  ASSERT_NE(identity, nullptr);
  // Code 0x1234 maps to itself and is written as the bytes 12 34, which a little-endian machine
  // reads back as 0x3412. NewByNameNative writes machine order instead, so its values below
  // compare directly.
  EXPECT_EQ(Decode(identity, {0x12, 0x34}), std::vector<uint16_t>{0x3412});  // high byte first
  identity->Release();
  WideCMap* ascii = WideCMap::NewByNameNative("Ascii-H");
  ASSERT_NE(ascii, nullptr);
  // The range starts at 0x20 with value 1, so 0x7E gives 1 + 0x5E = 95.
  EXPECT_EQ(Decode(ascii, {0x00, 0x20, 0x00, 0x7E}), (std::vector<uint16_t>{1, 95}));
  ascii->Release();
  EXPECT_EQ(EncodingTable_Load("Ascii-H"), EncodingTable_Load("Ascii-H"));  // cached

  // Names from documents stay inside the folder.
  for (const char* name : {"../identity-h", "sub/Sub-H", "C:Sub-H", "file:Sub-H", "..", ""}) {
    EXPECT_EQ(EncodingTable_Load(name), nullptr) << name;
  }
  std::filesystem::create_directory(folder.path() / "encoding");
  Write(folder, "encoding/Plain-H", "ENCODING: Plain-H\nNCIDS2: 1\nCIDS2:\n{0x41,0x41,7},\n};\n");
  // With an empty EncodingDir the table is looked for in "encoding" under the current directory,
  // hence the change of directory below.
  rt_Options::SetString("EncodingDir", "");
  char* before = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(folder.path().c_str()), 0);
  const EncodingTable* plain = EncodingTable_Load("Plain-H");
  // Going back comes before the ASSERT on plain, because a failed ASSERT leaves the test at once
  // and the process would stay in the scratch folder.
  EXPECT_EQ(chdir(before), 0);
  free(before);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->cids2[0].value, 7);
}

TEST_F(CMapTest, TableFilesReadLikeInitialiserLists) {
  auto read = [](const std::string& text) { return EncodingTable_ReadText(text.data(), text.size()); };
  std::string map8 = "ENCODING: Bytes\nTOUNICODE: Bytes-UCS2\nWINCHARSET: 204\nNMAP8: 256\nNRANGES1: 1\nRANGES1:\n{0x00,0xff},\n};\nMAP8:\n";
  // Sixteen rows of sixteen numbers make up the 256 that NMAP8 declares, each equal to its own
  // index.
  for (int row = 0; row < 16; ++row) {
    for (int i = 0; i < 16; ++i) map8 += std::to_string(row * 16 + i) + ",";
    map8 += "\n";
  }
  map8 += "};\n";
  auto table = read(map8);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->name, "Bytes");
  EXPECT_EQ(table->toUnicodeName, "Bytes-UCS2");
  EXPECT_EQ(table->charset, 204);
  EXPECT_TRUE(table->hasByteMap);
  EXPECT_EQ(table->byteMap[255], 255);
  // A RANGES1 entry has two numbers, so its value reads as 0.
  EXPECT_EQ(Of(table->ranges1), (Ranges{{0, 0xFF, 0}}));

  for (const char* bad : {
           "ENCODING: X\nNCOUNT: 1\n",                                              // unknown key
           "ENCODING: X\nNCIDS2: 2\nCIDS2:\n{0x20,0x7e,1},\nNOTDEFS:\n",             // miscounted section
           "ENCODING: X\nNCIDS2: 1\nCIDS2:\n{0x20,0x7e,1},\n{0x80,0x8e,1},\n};\n",  // more lines than declared
           "ENCODING: X\nNMAP8: 128\n",                                             // neither 0 nor 256
           "ENCODING: X\nNCIDS2: 1\nCIDS2:\n{0x2Z,0x7e,1},\n};\n",                  // a bad number
           "ENCODING: X\nNCIDS2: 1\nCIDS2:\n{0x20,0x7e,70000},\n};\n",              // a value over 16 bits
           "NCIDS2: 1\nCIDS2:\n{0x20,0x7e,1},\n};\n",                               // no name
           "ENCODING: X\nNCIDS2: 99999999\nCIDS2:\n",                               // more than the file holds
       }) {
    EXPECT_EQ(read(bad), nullptr) << bad;
  }
}

// Every CMap that poppler-data ships loads, with the entries that an independent reader counts.
TEST_F(CMapTest, EveryPackagedCMapLoads) {
  const char* root = "/usr/share/poppler/cMap";
  if (!std::filesystem::exists(root)) GTEST_SKIP() << "poppler-data is needed";
  const std::string reader = std::string(OXU_FIXTURES) + "/../support/cmap_entries.py";
  std::istringstream listing(testsupport::CommandOutput("/usr/bin/python3 " + reader + " " + root));
  int files = 0;
  for (std::string path, count; listing >> path >> count; ++files) {
    std::filesystem::path file(path);
    // Tables are found by leaf name, so the folder of each listed file has to become EncodingDir
    // first.
    rt_Options::SetString("EncodingDir", file.parent_path().c_str());
    const EncodingTable* table = EncodingTable_Load(file.filename().c_str());
    ASSERT_NE(table, nullptr) << path;
    EXPECT_EQ(static_cast<unsigned long>(table->MappingCount()), std::stoul(count)) << path;
    // Emptied after each file, so that a file with the same leaf name in another folder is read
    // itself and not answered from the cache.
    EncodingTable_ClearCache();
  }
  // If the reader script printed nothing, the loop would not run at all; this count keeps that
  // from passing.
  EXPECT_GT(files, 200);
  EXPECT_EQ(gWarnings, std::vector<std::string>{});

  // Shift-JIS codes to CIDs, and the CIDs to Unicode through the collection's companion table.
  rt_Options::SetString("EncodingDir", (std::string(root) + "/Adobe-Japan1").c_str());
  WideCMap* sjis = WideCMap::NewByName("90ms-RKSJ-H");
  ASSERT_NE(sjis, nullptr);
  EXPECT_EQ(sjis->GetCharset(), 128);
  CharMap* unicode = sjis->GetToUnicodeMap();
  ASSERT_NE(unicode, nullptr);
  // The codes are 41, 82A0 and 93FA: one byte, then twice two, so five bytes give three values.
  EXPECT_EQ(Decode(unicode, {0x41, 0x82, 0xA0, 0x93, 0xFA}), (std::vector<uint16_t>{'A', 0x3042, 0x65E5}));
  unicode->Release();
  sjis->Release();
}

}  // namespace
}  // namespace pdfengine
