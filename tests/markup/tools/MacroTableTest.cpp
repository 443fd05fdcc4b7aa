// Search macros: files, merging, expansion passes, conditional invocations and their bounds.
#include <gtest/gtest.h>

#include "foundation/WarningList.h"
#include "markup/tools/MacroTable.h"
#include "support/ScratchFolder.h"

namespace {

using OXU::MacroTable;

// Checks a table of search macros, from reading its files to expanding the references in a search
// expression. Tests that load files write them to a scratch folder through one helper and name
// them to the table through the other, so both must be given the same folder and leaf name. The
// other tests add macros directly, expand a text in place and compare it with the text expected.
OXU::DLString Path(const testsupport::ScratchFolder& folder, const std::string& leaf) {
  return OXU::DLString(folder.Wide(leaf).c_str());
}

void Write(const testsupport::ScratchFolder& folder, const std::string& leaf, const std::string& text) {
  std::ofstream(folder.Native(leaf), std::ios::binary) << text;
}

TEST(MacroTable, FilesMergeWithTheCustomBodyWinning) {
  testsupport::ScratchFolder folder;
  Write(folder, "search_macros.xml",
        "<Macros><!-- shipped --><ssn regex=\"true\" sub_expression=\"0x2\">\\d{9}</ssn>"
        "<zip sub_expression=\"12abc\">\\#\\#\\#\\#\\#</zip><plain>x</plain></Macros>");
  Write(folder, "custom_macros.xml",
        "<Custom><ssn>\\d{3}-\\d{2}-\\d{4}</ssn><plain regex=\"True\" simpleonly=\"TRUE\">y</plain></Custom>");
  MacroTable table;
  table.LoadMacroFile(Path(folder, "search_macros.xml"));
  // A sub-expression number may be hexadecimal, so "0x2" gives 2, and reading stops at the first
  // character that is no digit, so "12abc" gives 12.
  EXPECT_EQ(table.FindMacro(u"ssn")->subExpression, 2);
  EXPECT_EQ(table.FindMacro(u"zip")->subExpression, 12);
  table.LoadMacroFile(Path(folder, "custom_macros.xml"));
  // Both files define ssn and plain, and zip is only in the first. A repeated name therefore
  // changes the record it finds and adds none: three records, not five.
  ASSERT_EQ(table.GetRecords().size(), 3u);
  const OXU::MacroRecord* ssn = table.FindMacro(u"SSN");  // names compare without case
  ASSERT_NE(ssn, nullptr);
  EXPECT_EQ(ssn->body, u"\\d{3}-\\d{2}-\\d{4}");
  EXPECT_TRUE(ssn->regex);  // the custom file cannot take the regex flag back
  EXPECT_TRUE(table.IsRegexMacro(u"plain"));
  EXPECT_TRUE(table.IsSimpleOnlyMacro(u"plain"));
}

TEST(MacroTable, UnreadableAndBrokenFiles) {
  testsupport::ScratchFolder folder;
  // The warning list is shared with code outside this test, so an entry left from earlier would
  // fail the IsEmpty check after the missing file, which must add no warning.
  GetWarningList().Clear();
  MacroTable table;
  table.AddMacro(u"kept", u"k", false, 0, false);
  table.LoadMacroFile(Path(folder, "missing.xml"));
  EXPECT_TRUE(GetWarningList().IsEmpty());
  Write(folder, "broken.xml", "<Macros><a x=>1</a><b>");
  table.LoadMacroFile(Path(folder, "broken.xml"));
  // The one record is "kept": a file that fails to parse adds nothing and takes nothing away.
  EXPECT_EQ(table.GetRecords().size(), 1u);
  bool warned = false;
  for (const DLWarning& warning : GetWarningList().TakeEntries())
    warned = warned || (warning.kind == 0 && warning.message.EqualsNoCase(u"Could not parse macros xml file."));
  EXPECT_TRUE(warned);
}

TEST(MacroTable, ExpansionByKindAndCase) {
  MacroTable table;
  table.AddMacro(u"ssn", u"\\d{3}-[:sep:]\\d{4}", true, 3, false);
  table.AddMacro(u"sep", u"\\d{2}-", true, 0, false);
  table.AddMacro(u"zip", u"\\#\\#\\#\\#\\#", false, 0, false);

  std::u16string regex = u"[:ssn:] \\[zip] [:SSN:]";
  // The result is the sub-expression of ssn, 3. The nested sep macro has 0 and does not replace
  // it.
  EXPECT_EQ(table.Expand(regex, true), 3);
  // Nested bodies expand fully; pattern references and other cases stay.
  EXPECT_EQ(regex, u"\\d{3}-\\d{2}-\\d{4} \\[zip] [:SSN:]");

  std::u16string pattern = u"\\[zip] [:ssn:]";
  table.Expand(pattern, false);
  EXPECT_EQ(pattern, u"\\#\\#\\#\\#\\# [:ssn:]");
}

TEST(MacroTable, ConditionalInvocations) {
  MacroTable table;
  table.AddMacro(u"usphone", u"\\d{3}-\\d{4}", true, 0, false);
  // Each group in parentheses holds a condition and a part in braces. A bare name in the braces
  // stands for that macro's body, a quoted part for its own text. The first group that holds
  // replaces the whole invocation, and the angle brackets around it show that nothing else is
  // touched.
  const std::u16string invocation = u"<[:( region=\"us\" {usphone} ) ( {\"\\d+\"} )]>";
  struct Case {
    const char* name;
    const char16_t* region;  // null: no region macro
    std::u16string expected;
  };
  const Case cases[] = {
      {"region us", u"US", u"<\\d{3}-\\d{4}>"},
      {"other region", u"eu", u"<\\d+>"},
      {"unknown key holds", nullptr, u"<\\d{3}-\\d{4}>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case works on its own copy, so the region macro of one case is not there in the next.
    // The last case depends on that.
    MacroTable scoped = table;
    if (c.region != nullptr) scoped.AddMacro(u"region", c.region, true, 0, false);
    std::u16string text = invocation;
    scoped.Expand(text, true);
    EXPECT_EQ(text, c.expected);
  }
  // No group holds: nothing; without its "]" the opening stays plain text.
  table.AddMacro(u"region", u"eu", true, 0, false);
  std::u16string none = u"a[:( region=\"us\" {usphone} )]b";
  // True means that an invocation was replaced, even by nothing. The unclosed one below gives
  // false and leaves its text as it was.
  EXPECT_TRUE(table.ExpandConditionalMacros(none));
  EXPECT_EQ(none, u"ab");
  std::u16string open = u"a[:( region=\"us\" {usphone} ) b";
  EXPECT_FALSE(table.ExpandConditionalMacros(open));
  EXPECT_EQ(open, u"a[:( region=\"us\" {usphone} ) b");
}

TEST(MacroTable, SelfReferenceIsBounded) {
  MacroTable table;
  // Each expansion of loop leaves two new references, so n passes would give 2^n of them. The
  // length limit has to stop this, as well as the conditional macro that names itself.
  table.AddMacro(u"loop", u"x[:loop:][:loop:]", true, 0, false);
  table.AddMacro(u"again", u"[:( {again} )]", true, 0, false);
  std::u16string text = u"[:loop:]";
  table.Expand(text, true);
  EXPECT_LE(text.size(), MacroTable::kMaxExpandedLength);
  std::u16string conditional = u"[:again:]";
  table.Expand(conditional, true);
  EXPECT_LE(conditional.size(), MacroTable::kMaxExpandedLength);
}

TEST(MacroTable, ScopeTakesBackTemporaryMacros) {
  MacroTable table;
  table.AddMacro(u"ssn", u"\\d{9}", true, 0, false);
  {
    // The inner braces set the lifetime of the scope: at their end the replaced ssn body comes
    // back and firstname, which was new, is gone.
    MacroTable::Scope scope(&table);
    table.AddMacro(u"ssn", u"anything", true, 0, false);
    table.AddMacro(u"firstname", u"Jo", true, 0, false);
    EXPECT_EQ(table.FindMacro(u"ssn")->body, u"anything");
  }
  EXPECT_EQ(table.FindMacro(u"ssn")->body, u"\\d{9}");
  EXPECT_EQ(table.FindMacroIndex(u"firstname"), -1);
}

}  // namespace
