/*
 * Tests the options store, in which lines of "key = value" text become typed values. A read looks
 * in the calling thread's store, then in the global one, and falls back to the caller's default.
 * Objects can carry a store of their own, files are loaded through the same line parser, and an
 * array variant keeps values by index. The fixture records trace lines, so the tests can also tell
 * which store answered a read.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <string>
#include <thread>
#include <vector>

#include "pdfengine/gco/rt_options.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

std::vector<std::string> gTraces;
void RecordingPrintHook(uint32_t, const char* text) { gTraces.push_back(text); }

class OptionsTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first, so that the hook and mask set below are the ones in force
    // during the test.
    EngineFixture::SetUp();
    gTraces.clear();
    rt_PrintHook = RecordingPrintHook;
    rt_TraceMask = kTraceOptions;
  }
};

TEST_F(OptionsTest, LinesAreTypedByTheirValue) {
  // The line, then what the typed reads of its key answer ("-" for not found).
  struct Case {
    // The value alone decides the type. A single letter such as T or n is a boolean, and 0 and 1
    // answer as boolean and as integer. "true" stays text, as does "+2" with its sign. Quotes are
    // taken off. -2.50 is a real number that reads as the integer -2, cut toward zero, and
    // 99999999999 is too big for 32 bits, so the integer read fails.
    const char* line;
    const char* key;
    const char* asBool;
    const char* asInt;
    const char* asText;
  } cases[] = {
      {"Hinting = T", "Hinting", "1", "-", "-"},
      {"Hinting = 1", "Hinting", "1", "1", "-"},
      {"Hinting = 0", "Hinting", "0", "0", "-"},
      {"Hinting = 2", "Hinting", "-", "2", "-"},
      {"Hinting = true", "Hinting", "-", "-", "true"},
      {"Hinting = n", "Hinting", "0", "-", "-"},
      {"Name = \"A B\"", "Name", "-", "-", "A B"},
      {"Size=-2.50", "Size", "-", "-2", "-"},
      {"Size = +2", "Size", "-", "-", "+2"},
      {"Big = 99999999999", "Big", "-", "-", "-"},
      {"Empty =", "Empty", "-", "-", ""},
      {"Marked = \xFE\xFFx", "Marked", "-", "-", "\xFE\xFFx"},  // a narrow text, whatever it starts with
      {"# Hidden = 1", "Hidden", "-", "-", "-"},
      {";Hidden = 1", "Hidden", "-", "-", "-"},
      {"Hidden", "Hidden", "-", "-", "-"},
  };
  for (const Case& c : cases) {
    rt_OptDB* db = rt_OptDB::New();
    db->ParseLine(c.line);
    bool flag = false;
    int32_t integer = 0;
    EXPECT_EQ(db->GetBool(c.key, &flag) ? std::to_string(flag) : "-", c.asBool) << c.line;
    EXPECT_EQ(db->GetInt(c.key, &integer) ? std::to_string(integer) : "-", c.asInt) << c.line;
    const char* text = db->GetString(c.key);
    EXPECT_EQ(text ? text : "-", std::string(c.asText)) << c.line;
    db->Release();
  }

  rt_OptDB* db = rt_OptDB::New();
  // One call takes several lines, with either kind of line end and blanks around key and value.
  // "1.2.3" is read as a number up to its second point.
  db->ParseLine("Size=-2.50\nDotted = 1.2.3\r\n  Key = value \n");
  double real = 0;
  EXPECT_TRUE(db->GetFloat("Size", &real) && real == -2.5);
  EXPECT_TRUE(db->GetFloat("Dotted", &real) && real == 1.2);
  EXPECT_STREQ(db->GetString("Key"), "value");
  EXPECT_EQ(db->Count(), 3);
  // Setting a key again replaces its type along with its value. The longer text checks that the
  // storage is renewed, too.
  db->SetInt("Size", 5);
  db->SetString("Size", "text");
  EXPECT_STREQ(db->GetString("Size"), "text");
  db->SetString("Size", "longer text");
  EXPECT_STREQ(db->GetString("Size"), "longer text");
  EXPECT_EQ(FatalOf([db] { db->Clone(); }), "unimplemented");
  db->Release();
}

TEST_F(OptionsTest, ReadsFallBackToTheGlobalStoreAndTraceOnce) {
  EXPECT_TRUE(rt_Options::GetBool("Missing", true));
  // A read that falls back to its default leaves no trace.
  EXPECT_TRUE(gTraces.empty());

  rt_Options::GlobalStoreCreate()->ParseLine("Hinting = 1\nFastCMYK = Y\n");
  // Before UsePerThread the global store also serves as the thread's, hence "(in thread)" in the
  // trace. The second read of the same key adds no line.
  EXPECT_EQ(rt_Options::GetInt("Hinting", 0), 1);
  EXPECT_EQ(rt_Options::GetInt("Hinting", 0), 1);
  EXPECT_EQ(gTraces, std::vector<std::string>{"Ini: GetInt    Hinting=1 (in thread)"});

  rt_Options::UsePerThread();
  rt_Options::ThreadStoreCreate()->SetFloat("Scale", 0.5);
  // The thread now has a store of its own without this key, so the read goes on to the global one.
  EXPECT_TRUE(rt_OptGetBool("FastCMYK", false));
  EXPECT_EQ(rt_OptGetFloat("Scale", 1), 0.5);
  EXPECT_EQ(gTraces[1], "Ini: GetBool   FastCMYK=T (in global)");
  EXPECT_EQ(gTraces[2], "Ini: GetFloat  Scale=0.500000 (in thread)");

  // A new thread does not see the first thread's Scale, and the global store has none, so it gets
  // its default of 1.
  std::thread other([] { EXPECT_EQ(rt_OptGetFloat("Scale", 1), 1); });
  other.join();
}

TEST_F(OptionsTest, ObjectsCarryTheirOwnOptions) {
  Generic* page = gco_New<Generic>();
  bool warned = false;
  EXPECT_FALSE(rt_OptPatternWarning(page, &warned));
  // The second argument asks for the store to be created if the page has none yet. A null object
  // gets no store even then.
  rt_OptObjectStore(page, true)->SetBool("PatternWarning", true);
  EXPECT_TRUE(rt_OptPatternWarning(page, &warned));
  EXPECT_TRUE(warned);
  EXPECT_EQ(rt_OptObjectStore(nullptr, true), nullptr);
  page->Release();

  rt_OptDB* map = rt_OptDB::New();
  map->ParseLine("Arial = LiberationSans");
  EXPECT_EQ(rt_OptMapString("Arial"), nullptr);
  rt_OptSetTextMap(map);
  // The map stays in use after this release, so setting it took a reference.
  map->Release();
  EXPECT_STREQ(rt_OptMapString("Arial"), "LiberationSans");
}

TEST_F(OptionsTest, OptionFilesAreReadInPiecesOfLines) {
  testsupport::ScratchFolder folder;
  // One line of 1,500 bytes: the first piece holds "a" and 1,021 bytes of its value, the rest
  // is a line of its own.
  std::ofstream(folder.Native("fonts.map")) << "a=" << std::string(1021, 'x') << "b=" << std::string(475, 'y') << "\n"
                                             << "# a comment\nFontDir = \"/usr/share/fonts\"\n";
  // "a=" and 1,021 characters make 1,023 bytes, so the cut falls just before "b=" and the rest
  // parses as an entry. The stream that wrote the file was a temporary and is closed by now.
  rt_OptDB* db = rt_OptDB::LoadFile(folder.Native("fonts.map").c_str());
  ASSERT_NE(db, nullptr);
  EXPECT_EQ(std::string(db->GetString("a")), std::string(1021, 'x'));
  EXPECT_EQ(std::string(db->GetString("b")), std::string(475, 'y'));
  EXPECT_STREQ(db->GetString("FontDir"), "/usr/share/fonts");
  EXPECT_EQ(db->Count(), 3);
  db->Release();

  // Counts live allocations around the failing load, so a database created before the file was
  // found missing would show.
  const int32_t live = rt_AllocLiveCount();
  EXPECT_EQ(rt_OptDB::LoadFile(folder.Native("missing.map").c_str()), nullptr);
  EXPECT_EQ(rt_AllocLiveCount(), live);  // no database left behind
}

TEST_F(OptionsTest, ArraysHoldValuesByIndex) {
  rt_OptAR* array = rt_OptAR::New();
  // Setting index 2 in an empty array makes it 3 long with empty places before it. Index -1 then
  // appends at 3, which gives the count of 4.
  array->SetInt(2, 7);
  array->SetString(-1, "appended");
  Generic* object = gco_New<Generic>();
  array->SetObject(0, object);
  object->Release();
  EXPECT_EQ(array->Count(), 4);
  int32_t value = 0;
  EXPECT_TRUE(array->GetInt(2, &value) && value == 7);
  EXPECT_STREQ(array->GetString(3), "appended");
  EXPECT_FALSE(array->GetInt(1, &value));
  // For reads -1 is simply out of range and does not mean the last entry.
  EXPECT_EQ(array->GetObject(-1), nullptr);
  Generic* held = array->GetObject(0);
  // One reference belongs to the array and one came with GetObject, which the caller must release.
  EXPECT_EQ(held->RefCount(), 2);
  held->Release();
  array->Release();
}

}  // namespace
}  // namespace pdfengine
