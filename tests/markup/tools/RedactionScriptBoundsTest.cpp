// Redaction scripts past their bounds (size, steps) are refused whole with a warning naming the
// script and the bound, in both forms; a run asked to stop ends between two steps, keeping what
// it made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RedactionWorld.h"
#include "foundation/WarningList.h"
#include "markup/tools/CRedactionScriptBuilder.h"
#include "markup/tools/RedactionScriptBounds.h"
#include "support/ScratchFolder.h"
#include "../model/MarkupFakes.h"

namespace {

using namespace OXU;
using markuptest::Utf8;
using redactiontest::RedactionWorld;

constexpr int kMaxSteps = RedactionScriptBounds::kMaxSteps;

// A text script of one command with `terms` terms: 1 + terms steps.
std::string TextScript(int terms) {
  std::string text = "!redact!reason\n";
  for (int i = 0; i < terms; ++i) text += "term" + std::to_string(i) + "\n";
  return text;
}

// An XML script of `colours` colour entities and one command of `terms` terms.
std::string XmlScript(int colours, int terms) {
  std::string xml = "<RedactionScript version=\"3\">";
  for (int i = 0; i < colours; ++i) xml += "<RedactionColor red=\"1\" green=\"2\" blue=\"3\"/>";
  xml += "<RedactionCommand comment=\"c\">";
  for (int i = 0; i < terms; ++i) xml += "<SearchString string=\"t\" matchWholeWord=\"false\" matchCase=\"false\"/>";
  return xml + "</RedactionCommand></RedactionScript>";
}

// An XML script of one command searching for the bytes of `term`.
std::string Term(const std::string& term) {
  return "<RedactionScript version=\"3\"><RedactionCommand comment=\"c\"><SearchString string=\"" + term +
         "\"/></RedactionCommand></RedactionScript>";
}

TEST(RedactionScriptBoundsTest, AScriptPastItsBoundsIsRefusedWhole) {
  testsupport::ScratchFolder folder;
  struct Case {
    const char* name;
    std::string content;
    const char* refusal;  // null: read
  };
  const std::vector<Case> cases = {
      {"text form at the step bound", TextScript(kMaxSteps - 1), nullptr},
      {"text form one step past", TextScript(kMaxSteps), "more than 20000 steps"},
      {"XML form at the step bound", XmlScript(kMaxSteps / 2, kMaxSteps / 2 - 1), nullptr},
      {"XML form, entities past", XmlScript(kMaxSteps, 0), "more than 20000 steps"},
      {"XML form, terms past", XmlScript(0, kMaxSteps), "more than 20000 steps"},
      // Damaged UTF-8 would search for other words than were written.
      {"XML form in well-formed UTF-8", Term("caf\xC3\xA9"), nullptr},
      {"XML form in damaged UTF-8", Term("caf\xC3("), "damaged UTF-8 text"},
      {"XML form marked UTF-8, damaged", "\xEF\xBB\xBF" + Term("\xFF\xFE"), "damaged UTF-8 text"},
      {"text form in the ANSI code page", "!redact!reason\ncaf\xE9\n", nullptr},
      {"larger than the size bound", "!redact!x\n" + std::string(RedactionScriptBounds::kMaxBytes, 'a') + "\n",
       "more than 8388608 bytes"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const std::string leaf = "script" + std::to_string(i);
    testsupport::WriteBytes(folder.Native(leaf), c.content);
    GetWarningList().Clear();
    CRedactionScriptBuilder builder;
    int32_t flags = -1;
    const bool read = builder.ReadScriptFile(DLString(folder.Wide(leaf).c_str()), flags);
    // (A text script first fails as XML, with the parser's warning.)
    std::vector<std::string> warnings;
    for (const DLWarning& warning : GetWarningList().TakeEntries())
      if (Utf8(warning.message).find("bounds") != std::string::npos) warnings.push_back(Utf8(warning.message));
    if (c.refusal == nullptr) {
      EXPECT_TRUE(read);
      EXPECT_EQ(flags, 0);
      EXPECT_TRUE(warnings.empty());
      continue;
    }
    EXPECT_FALSE(read);
    EXPECT_EQ(flags, INVALID_SCRIPT_FORMAT);
    EXPECT_EQ(builder.GetEntityCount(), 0);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], std::string("Redaction script beyond its bounds (") + c.refusal + "): " + folder.Native(leaf));
  }
}

TEST(RedactionScriptBoundsTest, AScriptStringPastItsBoundsIsRefusedKeepingWhatWasHeld) {
  CRedactionScriptBuilder builder;
  builder.CreateEntity(kRedactAllRastersType);
  const std::string xml = XmlScript(kMaxSteps, 1);
  GetWarningList().Clear();
  int32_t flags = -1;
  EXPECT_FALSE(builder.ReadXmlScriptString(DLString(std::u16string(xml.begin(), xml.end()).c_str()), flags));
  EXPECT_EQ(flags, INVALID_SCRIPT_FORMAT);
  EXPECT_EQ(builder.GetEntityCount(), 1);
  const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(Utf8(warnings[0].message), "Redaction script beyond its bounds (more than 20000 steps): the script text");
}

TEST(RedactionScriptBoundsTest, ACancelledRunEndsBetweenStepsKeepingWhatItMade) {
  RedactionWorld world({{{u"Alpha beta gamma", 50, 700}}});
  int asked = 0;
  // The first two questions come before the command and its first term; then the run is told to end.
  world.Engine().SetCancelCheck([&asked] { return ++asked > 2; });
  const std::u16string script =
      u"<RedactionScript version=\"3\"><RedactionCommand comment=\"c\">"
      u"<SearchString string=\"Alpha\" matchWholeWord=\"false\" matchCase=\"false\"/>"
      u"<SearchString string=\"beta\" matchWholeWord=\"false\" matchCase=\"false\"/></RedactionCommand>"
      u"<RedactionCommand comment=\"d\"><SearchString string=\"gamma\" matchWholeWord=\"false\" "
      u"matchCase=\"false\"/></RedactionCommand></RedactionScript>";
  int created = 0, changed = 0, removed = 0;
  world.Engine().RunScriptFromString(DLString(script.c_str()), created, changed, removed, nullptr);
  EXPECT_TRUE(world.Engine().WasLastRunCancelled());
  EXPECT_EQ(created, 1);
  ASSERT_EQ(world.Blockouts().size(), 1u);
  EXPECT_EQ(asked, 3);
  // Without the check, the next run goes to its end.
  world.Engine().SetCancelCheck(nullptr);
  world.Engine().RunScriptFromString(DLString(script.c_str()), created, changed, removed, nullptr);
  EXPECT_FALSE(world.Engine().WasLastRunCancelled());
  EXPECT_EQ(created, 2);
}

}  // namespace
