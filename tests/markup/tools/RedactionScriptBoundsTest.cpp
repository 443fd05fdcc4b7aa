// Redaction scripts past their bounds (size, steps, the length of a line or a term) or whose
// characters cannot be read are refused whole with a warning naming the script, the reason and
// the line, in both forms; a run asked to stop ends between two steps, keeping what it made.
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
  constexpr const char* kBeyond = "Redaction script beyond its bounds (";
  constexpr const char* kUnreadable = "Redaction script cannot be read (";
  const std::string longLine(RedactionScriptBounds::kMaxLineLength, 'x');
  const std::vector<Case> cases = {
      {"text form at the step bound", TextScript(kMaxSteps - 1), nullptr},
      {"text form one step past", TextScript(kMaxSteps), "B more than 20000 steps, line 20001"},
      {"XML form at the step bound", XmlScript(kMaxSteps / 2, kMaxSteps / 2 - 1), nullptr},
      {"XML form, entities past", XmlScript(kMaxSteps, 0), "B more than 20000 steps, line 1"},
      {"XML form, terms past", XmlScript(0, kMaxSteps), "B more than 20000 steps, line 1"},
      // A line is taken whole, up to its bound; it is never cut into terms.
      {"text form, a line at the bound", "!redact!reason\n" + longLine + "\n", nullptr},
      {"text form, a line past the bound", "!redact!reason\n\n" + longLine + "x\n",
       "B a line of more than 8192 characters, line 3"},
      {"XML form, a term at the bound", Term(longLine), nullptr},
      {"XML form, a term past the bound", Term(longLine + "x"), "B a search term of more than 8192 characters, line 1"},
      // Damaged UTF-8 would search for other words than were written.
      {"XML form in well-formed UTF-8", Term("caf\xC3\xA9"), nullptr},
      {"XML form in damaged UTF-8", Term("caf\xC3("), "U a byte sequence that is no UTF-8, line 1"},
      {"XML form marked UTF-8, damaged", "\xEF\xBB\xBF" + Term("\xFF\xFE"), "U a byte sequence that is no UTF-8, line 1"},
      {"XML form with a NUL", "<RedactionScript>\n" + Term(std::string("a\0b", 3)) + "</RedactionScript>",
       "U a NUL character, line 2"},
      // Without a byte-order mark the text form is UTF-8, as the search language reads text.
      {"text form in UTF-8", "!redact!reason\ncaf\xC3\xA9\n", nullptr},
      {"text form in the ANSI code page", "!redact!reason\ncaf\xE9\n", "U a byte sequence that is no UTF-8, line 2"},
      {"text form with a NUL", std::string("!redact!reason\r\nte\0rm\r\n", 23), "U a NUL character, line 2"},
      {"text form in UTF-32", std::string("\xFF\xFE\0\0!\0\0\0", 8), "U text in UTF-32, which is not read, line 1"},
      {"text form in UTF-16, its last character cut", std::string("\xFF\xFE!\0r\0\n\0x", 9),
       "U a cut last character, line 2"},
      {"text form in UTF-16, a lone surrogate", std::string("\xFE\xFF\0!\0\n\xDC\0", 8),
       "U a lone UTF-16 surrogate, line 2"},
      {"larger than the size bound", "!redact!x\n" + std::string(RedactionScriptBounds::kMaxBytes, 'a') + "\n",
       "B more than 8388608 bytes"},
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
    std::vector<std::string> warnings;
    for (const DLWarning& warning : GetWarningList().TakeEntries()) warnings.push_back(Utf8(warning.message));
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
    EXPECT_EQ(warnings[0],
              std::string(c.refusal[0] == 'B' ? kBeyond : kUnreadable) + (c.refusal + 2) + "): " + folder.Native(leaf));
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
  EXPECT_EQ(Utf8(warnings[0].message),
            "Redaction script beyond its bounds (more than 20000 steps, line 1): the script text");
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
