#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "pdfengine/gco/rt_options.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

std::vector<std::string> gTraces;
void RecordingPrintHook(uint32_t, const char* text) { gTraces.push_back(text); }

class OptionsTest : public testsupport::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    gTraces.clear();
    rt_PrintHook = RecordingPrintHook;
    rt_TraceMask = kTraceOptions;
  }
};

TEST_F(OptionsTest, LinesAreTypedByTheirValue) {
  rt_OptDB* db = rt_OptDB::New();
  db->ParseLine(
      "Hinting = T\nCount = 1\nWord = true\nName = \"A B\"\nSize=-2.50\nPlus = +2\nBig = 99999999999\n"
      "# Hidden = 1\n;Hidden = 2\nNoEquals\nDotted = 1.2.3\n");
  struct Case {
    const char* key;
    OptEntry::Type type;
  } types[] = {{"Hinting", OptEntry::kBool}, {"Count", OptEntry::kInt},  {"Word", OptEntry::kText},
               {"Name", OptEntry::kText},    {"Size", OptEntry::kReal},  {"Plus", OptEntry::kText},
               {"Big", OptEntry::kReal},     {"Dotted", OptEntry::kReal}};
  for (const Case& c : types) {
    ASSERT_NE(db->Find(c.key), nullptr) << c.key;
    EXPECT_EQ(db->Find(c.key)->type, c.type) << c.key;
  }
  EXPECT_EQ(db->Count(), 8);
  EXPECT_EQ(db->Find("Hidden"), nullptr);

  bool flag = false;
  int32_t integer = 0;
  double real = 0;
  EXPECT_TRUE(db->GetBool("Hinting", &flag) && flag);
  EXPECT_TRUE(db->GetBool("Count", &flag) && flag);
  EXPECT_TRUE(db->GetInt("Count", &integer) && integer == 1);
  EXPECT_FALSE(db->GetBool("Word", &flag));
  EXPECT_STREQ(db->GetString("Word"), "true");
  EXPECT_STREQ(db->GetString("Name"), "A B");
  EXPECT_STREQ(db->GetString("Plus"), "+2");
  EXPECT_TRUE(db->GetFloat("Size", &real) && real == -2.5);
  EXPECT_TRUE(db->GetInt("Size", &integer) && integer == -2);
  EXPECT_TRUE(db->GetFloat("Dotted", &real) && real == 1.2);
  EXPECT_EQ(db->GetString("Size"), nullptr);

  db->SetInt("Count", 5);
  db->SetString("Count", "text");
  EXPECT_STREQ(db->GetString("Count"), "text");
  db->SetString("Count", "longer text");
  EXPECT_STREQ(db->GetString("Count"), "longer text");
  db->Release();
}

TEST_F(OptionsTest, ReadsFallBackToTheGlobalStoreAndTraceOnce) {
  EXPECT_TRUE(rt_Options::GetBool("Missing", true));
  EXPECT_TRUE(gTraces.empty());

  rt_Options::GlobalStoreCreate()->ParseLine("Hinting = 1\nFastCMYK = Y\n");
  EXPECT_EQ(rt_Options::GetInt("Hinting", 0), 1);
  EXPECT_EQ(rt_Options::GetInt("Hinting", 0), 1);
  EXPECT_EQ(gTraces, std::vector<std::string>{"Ini: GetInt    Hinting=1 (in thread)"});

  rt_Options::UsePerThread();
  rt_Options::ThreadStoreCreate()->SetFloat("Scale", 0.5);
  EXPECT_TRUE(rt_OptGetBool("FastCMYK", false));
  EXPECT_EQ(rt_OptGetFloat("Scale", 1), 0.5);
  EXPECT_EQ(gTraces[1], "Ini: GetBool   FastCMYK=T (in global)");
  EXPECT_EQ(gTraces[2], "Ini: GetFloat  Scale=0.500000 (in thread)");

  std::thread other([] { EXPECT_EQ(rt_OptGetFloat("Scale", 1), 1); });
  other.join();
}

TEST_F(OptionsTest, ObjectsCarryTheirOwnOptions) {
  Generic* page = gco_New<Generic>();
  bool warned = false;
  EXPECT_FALSE(rt_OptPatternWarning(page, &warned));
  rt_OptObjectStore(page, true)->SetBool("PatternWarning", true);
  EXPECT_TRUE(rt_OptPatternWarning(page, &warned));
  EXPECT_TRUE(warned);
  EXPECT_EQ(rt_OptObjectStore(nullptr, true), nullptr);
  page->Release();

  rt_OptDB* map = rt_OptDB::New();
  map->ParseLine("Arial = LiberationSans");
  EXPECT_EQ(rt_OptMapString("Arial"), nullptr);
  rt_OptSetTextMap(map);
  map->Release();
  EXPECT_STREQ(rt_OptMapString("Arial"), "LiberationSans");
}

TEST_F(OptionsTest, ArraysHoldValuesByIndex) {
  rt_OptAR* array = rt_OptAR::New();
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
  EXPECT_EQ(array->GetObject(-1), nullptr);
  Generic* held = array->GetObject(0);
  EXPECT_EQ(held->RefCount(), 2);
  held->Release();
  array->Release();
}

}  // namespace
}  // namespace pdfengine
