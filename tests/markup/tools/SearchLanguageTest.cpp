// The search language: each query of the table compiles to the expressions the search runs.
#include <gtest/gtest.h>

#include "foundation/WarningList.h"
#include "markup/tools/PatternCompiler.h"
#include "markup/tools/PhraseCompiler.h"
#include "markup/tools/SearchFakes.h"

namespace {

using OXU::ExpressionSearch;
using OXU::SearchOptions;

struct Compiled {
  int result = 0;
  std::vector<ExpressionSearch> searches;
};

// What a query compiles to over one text page (a drawing page when asked), searching nothing.
Compiled Compile(const std::u16string& query, bool matchCase = false, bool drawing = false,
                 OXU::MacroTable* macros = nullptr) {
  searchtest::SearchBench bench({u"text"}, drawing);
  if (macros != nullptr) bench.macros = *macros;
  OXU::ZODRedlineSearch search = bench.Search();
  Compiled compiled;
  search.SetExplainSink(&compiled.searches);
  SearchOptions options;
  options.matchCase = matchCase;
  std::vector<OXU::HitRecord> results;
  compiled.result = search.FindAndRedact(query, options, results);
  return compiled;
}

std::vector<std::u16string> Expressions(const Compiled& compiled) {
  return compiled.searches.empty() ? std::vector<std::u16string>() : compiled.searches[0].expressions;
}

TEST(SearchLanguage, QueriesCompileToTheirExpressions) {
  OXU::MacroTable macros;
  macros.AddMacro(u"ssn", u"\\d{3}-\\d{2}-\\d{4}", true, 0, false);
  struct Case {
    const char* name;
    std::u16string query;
    bool matchCase;
    bool drawing;
    std::vector<std::u16string> expressions;
    bool searchesWithCase;
  };
  const Case cases[] = {
      {"digits", u"\\#\\#\\#-\\#\\#-\\#\\#\\#\\#", false, false, {u"[[:digit:]]{3}-[[:digit:]]{2}-[[:digit:]]{4}"}, false},
      {"begin anchor and lazy letters", u"\\<\\a\\*a", false, false,
       {u"(\\`|(?<=[^[:alpha:]]))[[:alpha:]][[:alpha:]]*?"}, false},
      {"optional numbers merge", u"\\+%\\+%\\+%", false, false, {u"\\d{0,3}"}, false},
      {"quoted letter switches case on", u"\\'A'b", false, false, {u"[A][bB]"}, true},
      {"group and optional space", u"\\{ab\\}\\?", false, false, {u"(ab)[[:space:]]?"}, false},
      {"loose phrase", u"phrase::ab c", false, false, {u"a(\\s*-\\s*)?b\\s*c"}, false},
      {"phrase on a drawing", u"phrase::ab c", false, true, {u"ab\\sc"}, false},
      {"regex alternatives end at an empty piece", u"regex::\\d{3}[:or:]x[:or:][:or:]y", false, false,
       {u"\\d{3}", u"x"}, false},
      // On drawings every character stands for itself: the words show plainly.
      {"any of", u"anyof:: one \"two three\" four", false, true, {u"one", u"two\\sthree", u"four"}, false},
      {"any of: a quote discards what came before", u"anyof::ab\"cd\"", false, true, {u"cd"}, false},
      {"macro reference", u"\\[ssn]", false, false, {u"\\d{3}-\\d{2}-\\d{4}"}, false},
      {"whole-word phrase", u"\\<word\\>", false, true, {u"\\bword\\b"}, false},
      {"pattern", u"a\\#b", false, false, {u"a[[:digit:]]b"}, false},
      {"options block with colours", u"phrase:C[2](255|0|0)C(0x10|0x20|0x30):x", false, false, {u"x"}, false},
      {"case-sensitive options", u"phrase:w-i-:Hello", false, true, {u"Hello"}, true},
      {"whole word and ignore case", u"phrase:wi:Hello", true, true, {u"\\bHello\\b"}, false},
      {"pattern alternatives end at an empty piece", u"oxu::a\\|\\|b", false, false, {u"a"}, false},
      {"trailing separator opens nothing", u"oxu::a\\|b\\|", false, false, {u"a", u"b"}, false},
      {"escaped backslash is no separator", u"oxu::\\\\|x", false, false, {u"[\\\\]\\|x"}, false},
      {"unbalanced group closes at the end", u"oxu::\\{ab", false, false, {u"(ab)"}, false},
      {"unbalanced group opens at the start", u"oxu::ab\\}", false, false, {u"(ab)"}, false},
      {"pattern ending in a star", u"oxu::a\\*", false, false, {u"a.*?"}, false},
      {"plain phrase keeps a backslash bar", u"a\\|b", false, false,
       {u"a\\s*\\\\\\s*\\|\\s*b"}, false},
      {"loose number", u"\\*%", false, false,
       {u"((\\d+)|((?<=\\d)(?:\\,|\\ )(?=\\d))|(((?<=\\d)\\.(?=\\d))|((?<!\\d)\\.(?=\\d))|((?<=\\d)\\.(?!\\d)))|"
        u"(((?<!\\d)(?:\\-|\\+)(?=\\d))|((?<=\\d)(?:\\-|\\+)(?!\\d)))){2,100}"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Compiled compiled = Compile(c.query, c.matchCase, c.drawing, &macros);
    EXPECT_EQ(Expressions(compiled), c.expressions);
    ASSERT_EQ(compiled.searches.size(), 1u);
    EXPECT_EQ(compiled.searches[0].matchCase, c.searchesWithCase);
  }
}

TEST(SearchLanguage, OptionsColoursAndWarnings) {
  GetWarningList().Clear();
  OXU::CRedlineableDisplayListApp app;
  OXU::SearchPalette palette(&app);
  SearchOptions options;
  OXU::ParseSearchOptions(u"C[2](255|0|0)C(0x10|0x20|0x30)", options, palette);
  EXPECT_EQ(options.colour, (OXU::DLColor{16, 32, 48}));
  ASSERT_EQ(options.colours.colours.size(), 3u);
  EXPECT_EQ(options.colours.colours[2], (OXU::DLColor{255, 0, 0}));
  // The indices the query did not set take the query colour when C set one.
  EXPECT_EQ(options.colours.colours[0], (OXU::DLColor{16, 32, 48}));

  SearchOptions palettes;
  OXU::SearchPalette fresh(&app);
  OXU::ParseSearchOptions(u"C[1](1|2|3) S12 M(first=Jo)", palettes, fresh);
  EXPECT_EQ(palettes.colours.colours[0], app.GetPaletteColor(0));
  EXPECT_EQ(palettes.subExpression, 12);
  ASSERT_EQ(palettes.subExpressions.entries.size(), 1u);
  EXPECT_EQ(palettes.subExpressions.entries[0].value, u"Jo");
  EXPECT_TRUE(GetWarningList().IsEmpty());

  // An unknown option warns and the search goes on.
  const Compiled compiled = Compile(u"phrase:x:abc");
  EXPECT_EQ(Expressions(compiled), (std::vector<std::u16string>{u"a(\\s*-\\s*)?b(\\s*-\\s*)?c"}));
  const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].kind, 29);
  EXPECT_TRUE(warnings[0].message.EqualsNoCase(u"Invalid Parameter"));

  // A colour index beyond any query's expressions is ignored rather than grown to.
  SearchOptions huge;
  OXU::ParseSearchOptions(u"C[99999999](1|2|3)", huge, fresh);
  EXPECT_TRUE(huge.colours.colours.empty());
}

TEST(SearchLanguage, QueriesThatSearchNothing) {
  // No second colon: no options block and an empty phrase.
  EXPECT_EQ(Compile(u"phrase:hello").result, 1);
  EXPECT_TRUE(Compile(u"phrase:hello").searches.empty());
  EXPECT_TRUE(Compile(u"regex:").searches.empty());
  EXPECT_TRUE(Compile(u"oxu::\\|a").searches.empty());
  EXPECT_EQ(Compile(u"").result, 1);
}

TEST(SearchLanguage, ContextAndFlagsOfPatterns) {
  const OXU::CompiledPattern pattern = OXU::CompilePattern(u"a\\|b\\~\\#\\$", false);
  ASSERT_EQ(pattern.expressions.size(), 2u);
  EXPECT_EQ(pattern.contextExpressions[0], u"");
  EXPECT_EQ(pattern.contextExpressions[1], u"[[:digit:]]");
  EXPECT_TRUE(pattern.singleLine);
  EXPECT_FALSE(pattern.contextHits);
  EXPECT_TRUE(OXU::CompilePattern(u"a\\^b", false).contextHits);
}

TEST(SearchLanguage, Classification) {
  std::u16string name;
  EXPECT_TRUE(OXU::ParseMacroReference(u"\\[ssn]", name));
  EXPECT_EQ(name, u"ssn");
  EXPECT_TRUE(OXU::ParseMacroReference(u"[:us-phone_2:]", name));
  EXPECT_FALSE(OXU::ParseMacroReference(u"\\[a b]", name));
  OXU::PlainPhrase phrase;
  EXPECT_TRUE(OXU::IsPlainPhrase(u"\\<word\\>", phrase));
  EXPECT_TRUE(phrase.beginWord && phrase.endWord);
  EXPECT_EQ(phrase.text, u"word");
  EXPECT_FALSE(OXU::IsPlainPhrase(u"a\\#b", phrase));
  EXPECT_TRUE(OXU::IsPlainPhrase(u"end\\", phrase));
  EXPECT_EQ(phrase.text, u"end\\");
}

}  // namespace
