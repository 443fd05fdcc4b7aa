// Running compiled searches over a document: where a search starts and stops, what it reports
// and shows, engine errors, macros and person names.
#include <gtest/gtest.h>

#include "foundation/WarningList.h"
#include "markup/tools/SearchFakes.h"
#include "support/HandedHits.h"

namespace {

using OXU::HitRecord;
using OXU::SearchOptions;
using searchtest::SearchBench;

SearchOptions NextHit(bool forward = true) {
  SearchOptions options;
  options.fromCurrent = true;
  options.forward = forward;
  return options;
}

std::u16string HitText(SearchBench& bench, const HitRecord& hit) {
  OXU::DLString text;
  bench.document->GetTextSearchDocument()->GetTextIndex().GetText(hit.page, hit.start, hit.end + 1, text);
  return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength()));
}

bool WarnedWith(const char16_t* start) {
  for (const DLWarning& warning : GetWarningList().TakeEntries())
    if (warning.kind == 29 && warning.message.StartsWith(start) != nullptr) return true;
  return false;
}

TEST(SearchExecution, FindNextWalksTheHitsAndStopsAfterTheLast) {
  SearchBench bench({u"cat dog", u"no pets", u"a cat"});
  OXU::ZODRedlineSearch search = bench.Search();
  std::vector<HitRecord> results;
  struct Step {
    int result;
    int page;
    int start;
  };
  const Step steps[] = {{3, 0, 0}, {3, 2, 2}, {2, -1, -1}};
  for (const Step& step : steps) {
    EXPECT_EQ(search.FindAndRedact(u"cat", NextHit(), results), step.result);
    if (step.page < 0) {
      EXPECT_TRUE(results.empty());
      continue;
    }
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].page, step.page);
    EXPECT_EQ(results[0].start, step.start);
    EXPECT_EQ(results[0].end, step.start + 2);
  }
  // The second hit was on another page: the view went there and framed it at once.
  const std::vector<std::string> expected = {"FrameHit 0", "RequestRedraw", "GotoPage 2", "FrameHit 2 new page",
                                             "RequestRedraw"};
  EXPECT_EQ(bench.host.calls, expected);
  // Every call, the one that searched nothing too, ends with event 39.
  EXPECT_EQ(bench.callback.events, (std::vector<int>{39, 39, 39}));
}

TEST(SearchExecution, BackwardResultsTellWhereTheSearchStarted) {
  SearchBench bench({u"one", u"two cat"});
  OXU::ZODRedlineSearch search = bench.Search();
  std::vector<HitRecord> results;
  // From no hit, backward: the search starts at the end of the last page (the current page).
  bench.host.GotoPage(1);
  EXPECT_EQ(search.FindAndRedact(u"dog", NextHit(false), results), 1);
  EXPECT_EQ(search.FindAndRedact(u"cat", NextHit(false), results), 3);
  // From that hit, backward, nothing before it.
  EXPECT_EQ(search.FindAndRedact(u"cat", NextHit(false), results), 2);
}

TEST(SearchExecution, FindAllHandsTheHitsToTheView) {
  SearchBench bench({u"a1 b22", u"c333"});
  OXU::ZODRedlineSearch search = bench.Search();
  std::vector<HitRecord> results;
  SearchOptions all;
  all.findAll = true;
  EXPECT_EQ(search.FindAndRedact(u"regex::\\d+", all, results), 3);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(HitText(bench, results[2]), u"333");
  EXPECT_EQ(results[0].colour, bench.app.GetPaletteColor(0));
  EXPECT_EQ(bench.host.calls, (std::vector<std::string>{"SetHitRanges 3", "RequestRedraw"}));
}

TEST(SearchExecution, EmptyFirstExpressionSearchesNothing) {
  SearchBench bench({u"x"});
  OXU::ZODRedlineSearch search = bench.Search();
  OXU::ExpressionSearch run;
  run.expressions = {u"", u"x"};
  std::vector<HitRecord> results;
  EXPECT_EQ(search.FindExpressions(run, results), 1);
  EXPECT_EQ(bench.callback.events, (std::vector<int>{39}));
}

TEST(SearchExecution, EngineErrorsAndRunawayMatchesEndTheSearch) {
  SearchBench bench({std::u16string(40, u'a') + u"b"});
  OXU::ZODRedlineSearch search = bench.Search();
  std::vector<HitRecord> results;
  GetWarningList().Clear();
  // A set cut off after a range: the engine's parser reads past the end (a sanitizer build
  // sees it) unless the expression is handed over with a terminator.
  for (const char16_t* broken : {u"regex::(", u"regex::[\u00FC-@|", u"regex::[a-z-"}) {
    EXPECT_EQ(search.FindAndRedact(broken, NextHit(), results), 1);
    EXPECT_TRUE(WarnedWith(u"Invalid search expression"));
  }
  EXPECT_EQ(search.FindAndRedact(u"regex::(a+)+$", NextHit(), results), 1);
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(WarnedWith(u"Search expression too complex"));
}

TEST(SearchExecution, SubExpressionsAndTheirLimits) {
  SearchBench bench({u"id: 123-45-6789"});
  OXU::ZODRedlineSearch search = bench.Search();
  std::vector<HitRecord> results;
  ASSERT_EQ(search.FindAndRedact(u"regex:S2:(\\d{3})-(\\d{2})", NextHit(), results), 3);
  EXPECT_EQ(HitText(bench, results[0]), u"45");
  // A group beyond the expression's groups reports the whole match.
  bench.host.SetTextSelection({}, false);
  ASSERT_EQ(search.FindAndRedact(u"regex:S7:(\\d{3})-(\\d{2})", NextHit(), results), 3);
  EXPECT_EQ(HitText(bench, results[0]), u"123-45");
}

TEST(SearchExecution, QueryMacrosServeOneSearchOnly) {
  SearchBench bench({u"ssn 123-45-6789 and word"});
  bench.macros.AddMacro(u"ssn", u"\\d{3}-\\d{2}-\\d{4}", true, 0, false);
  OXU::ZODRedlineSearch search = bench.Search();
  std::vector<HitRecord> results;
  SearchOptions all;
  all.findAll = true;
  ASSERT_EQ(search.FindAndRedact(u"regex:M(ssn=word):[:ssn:]", all, results), 3);
  EXPECT_EQ(HitText(bench, results[0]), u"word");
  ASSERT_EQ(search.FindAndRedact(u"\\[ssn]", all, results), 3);
  EXPECT_EQ(HitText(bench, results[0]), u"123-45-6789");
}

TEST(SearchExecution, ConditionalMacroFollowsTheRegionMacro) {
  SearchBench bench({u"call 555-1234 or 42"});
  bench.macros.AddMacro(u"usphone", u"\\d{3}-\\d{4}", true, 0, false);
  bench.macros.AddMacro(u"region", u"us", true, 0, false);
  OXU::ZODRedlineSearch search = bench.Search();
  std::vector<HitRecord> results;
  SearchOptions all;
  all.findAll = true;
  const std::u16string query = u"regex::[:( region=\"us\" {usphone} ) ( {\"\\d+\"} )]";
  ASSERT_EQ(search.FindAndRedact(query, all, results), 3);
  EXPECT_EQ(results.size(), 1u);
  bench.macros.AddMacro(u"region", u"eu", true, 0, false);
  ASSERT_EQ(search.FindAndRedact(query, all, results), 3);
  EXPECT_EQ(results.size(), 3u);  // 555, 1234 and 42
}

// Find all over pages read from their UTF-8 bytes (several at once, undecoded where nothing
// can start) reports and shows what it does over the same pages decoded one at a time, for
// every form of query; and hands the same hits to a hit sink as it finds them, showing nothing.
TEST(SearchExecution, FindAllOverUtf8PagesMatchesDecodedPages) {
  const std::vector<std::string> pages = {
      "Dr. John Q. Smith, Jr. ssn 123-45-6789 quick  fox",
      "nothing here",
      "j smith and J. Smith; Stra\xC3\x9F" "e STRASSE 987-65-4321 qui-ck\nfox lazy dog",
      "born 01/02/1990, mail a.b@example.com, call (555) 123-4567 \xF0\x9F\x98\x80 ab",
  };
  const char16_t* queries[] = {
      u"\\[ssn]",    u"\\[email]",          u"\\[usphone]",        u"\\[dob]",
      u"name::John Smith", u"phrase::quick fox", u"anyof:: quick \"lazy dog\" stra\u00DFe",
      u"regex::(?<=ssn )\\d{3}", u"regex::x|", u"\\<\\a\\*a", u"phrase:B:quick fox",
  };
  for (const bool matchCase : {false, true}) {
    for (const char16_t* query : queries) {
      testsupport::Utf8TestPages decodedPages(pages, false);
      testsupport::Utf8TestPages bytePages(pages, true);
      SearchBench decoded(searchtest::Utf8Document(decodedPages));
      SearchBench bytes(searchtest::Utf8Document(bytePages));
      SearchOptions all;
      all.findAll = true;
      all.matchCase = matchCase;
      std::vector<HitRecord> expected, results;
      const int expectedResult = decoded.Search().FindAndRedact(query, all, expected);
      EXPECT_EQ(bytes.Search().FindAndRedact(query, all, results), expectedResult);
      ASSERT_EQ(results.size(), expected.size());
      for (size_t i = 0; i < results.size(); ++i) {
        EXPECT_EQ(results[i].page, expected[i].page);
        EXPECT_EQ(results[i].start, expected[i].start);
        EXPECT_EQ(results[i].end, expected[i].end);
        EXPECT_EQ(results[i].first, expected[i].first);
        EXPECT_EQ(results[i].colour, expected[i].colour);
        EXPECT_EQ(HitText(bytes, results[i]), HitText(decoded, expected[i]));
      }
      EXPECT_EQ(bytes.host.calls, decoded.host.calls);
      EXPECT_EQ(bytes.callback.events, decoded.callback.events);
      EXPECT_EQ(bytePages.provided, 0);

      testsupport::Utf8TestPages handingPages(pages, true);
      SearchBench handing(searchtest::Utf8Document(handingPages));
      testsupport::HandedHits handed;
      OXU::ZODRedlineSearch search = handing.Search();
      search.SetHitSink(&handed);
      std::vector<HitRecord> none;
      EXPECT_EQ(search.FindAndRedact(query, all, none), expectedResult);
      EXPECT_TRUE(none.empty());
      EXPECT_TRUE(handed.inPageOrder);
      ASSERT_EQ(handed.records.size(), expected.size());
      for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(handed.records[i].page, expected[i].page);
        EXPECT_EQ(handed.records[i].start, expected[i].start);
        EXPECT_EQ(handed.records[i].end, expected[i].end);
        EXPECT_EQ(handed.records[i].first, expected[i].first);
        EXPECT_EQ(handed.records[i].colour, expected[i].colour);
        EXPECT_EQ(handed.texts[i], HitText(decoded, expected[i]));
      }
      EXPECT_TRUE(handing.host.calls.empty());
      EXPECT_EQ(handing.callback.events, decoded.callback.events);
    }
  }
}

TEST(PersonNameSearch, SplitsAndJoinsTheParts) {
  const OXU::PersonName name = OXU::CleanPersonName(OXU::SplitPersonName(u"Dr., John Q. Smith, Jr."));
  EXPECT_EQ(name.first, u"John");
  EXPECT_EQ(name.middle, u"Q");
  EXPECT_EQ(name.last, u"Smith");
  const OXU::SubExpressionMap map = OXU::PersonNameSubExpressions(name);
  ASSERT_EQ(map.entries.size(), 8u);
  EXPECT_EQ(map.entries[6].value, u"Dr");
  EXPECT_EQ(map.entries[7].value, u"Jr");
  EXPECT_EQ(map.entries[1].value, u"J");

  OXU::PersonName titles;
  titles.prefixes = {u"Mr", u"Mrs."};
  EXPECT_EQ(OXU::PersonNameSubExpressions(titles).entries[6].value, u"Mrs|Mr");
  // Parts are literal text: a full stop is no wildcard and a parenthesis no group.
  OXU::PersonName odd;
  odd.first = u"St. John";
  odd.suffixes = {u"(Jr"};
  const OXU::SubExpressionMap escaped = OXU::PersonNameSubExpressions(odd);
  EXPECT_EQ(escaped.entries[0].value, u"St\\. John");
  EXPECT_EQ(escaped.entries[7].value, u"\\(Jr");
}

TEST(PersonNameSearch, ShortHitsMustLookLikeTheName) {
  OXU::PersonName name;
  name.first = u"Jo";
  name.last = u"Smith";
  struct Case {
    const char16_t* hit;
    bool passes;
  };
  const Case cases[] = {{u"j", false}, {u"J", true}, {u"jo", true}, {u" smith ", true}, {u"ab c", false},
                        {u"abcd", true}, {u"1.", true}};
  for (const Case& c : cases) EXPECT_EQ(OXU::HitLooksLikeName(c.hit, name), c.passes) << std::string(c.hit, c.hit + 1);
}

TEST(PersonNameSearch, FindAllDropsHitsThatFail) {
  SearchBench bench({u"John met j and J."});
  bench.macros.AddMacro(u"name", u"\\b(?:[:firstname:]|[:firstinitial:])\\b", true, 0, false);
  OXU::ZODRedlineSearch search = bench.Search();
  std::vector<HitRecord> results;
  SearchOptions all;
  all.findAll = true;
  EXPECT_EQ(search.FindAndRedact(u"name::John", all, results), 3);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(HitText(bench, results[0]), u"John");
  EXPECT_EQ(HitText(bench, results[1]), u"J");
  // The view was given all three, then only the two that passed.
  EXPECT_EQ(bench.host.calls,
            (std::vector<std::string>{"SetHitRanges 3", "RequestRedraw", "SetHitRanges 2", "RequestRedraw"}));
  // The name parts were the search's own.
  EXPECT_EQ(bench.macros.FindMacroIndex(u"firstname"), -1);
}

TEST(PersonNameSearch, FindAllHandsOnlyHitsThatPass) {
  SearchBench bench({u"John met j and J.", u"j", u"and John"});
  bench.macros.AddMacro(u"name", u"\\b(?:[:firstname:]|[:firstinitial:])\\b", true, 0, false);
  OXU::ZODRedlineSearch search = bench.Search();
  testsupport::HandedHits handed;
  search.SetHitSink(&handed);
  std::vector<HitRecord> results;
  SearchOptions all;
  all.findAll = true;
  EXPECT_EQ(search.FindAndRedact(u"name::John", all, results), 3);
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(handed.texts, (std::vector<std::u16string>{u"John", u"J", u"John"}));
  ASSERT_EQ(handed.records.size(), 3u);
  EXPECT_EQ(handed.records[2].page, 2);
  EXPECT_TRUE(handed.inPageOrder);  // the page with nothing that passed was not handed over
  EXPECT_TRUE(bench.host.calls.empty());
  // Searches after it hand over to the sink itself, unfiltered.
  EXPECT_EQ(search.FindAndRedact(u"regex::\\bj\\b", all, results), 3);
  EXPECT_EQ(handed.texts.size(), 6u);  // j and J, j
}

TEST(PersonNameSearch, FindNextPassesOverHitsThatFail) {
  // Failing hits "j" lie on each side of the one that passes, and going back over two pages;
  // with the hit shown the view holds it, without it the search steps past it by position.
  // With nothing but failing hits the search ends at either end of the document.
  const std::vector<std::u16string> withName{u"j then John j", u"j j", u"j"};
  const std::vector<std::u16string> without{u"j j", u"j"};
  const struct {
    const std::vector<std::u16string>& pages;
    int startPage;
    bool showHit;
    bool forward;
    int result;
  } cases[] = {
      {withName, 0, true, true, 3},  {withName, 2, true, false, 3}, {withName, 0, false, true, 3},
      {withName, 2, false, false, 3}, {without, 0, false, true, 2},  {without, 1, false, false, 2},
  };
  for (const auto& c : cases) {
    SearchBench bench(c.pages);
    bench.host.GotoPage(c.startPage);
    bench.macros.AddMacro(u"name", u"\\b(?:[:firstname:]|[:firstinitial:])\\b", true, 0, false);
    OXU::ZODRedlineSearch search = bench.Search();
    std::vector<HitRecord> results;
    SearchOptions options;
    options.showHit = c.showHit;
    options.forward = c.forward;
    EXPECT_EQ(search.FindAndRedact(u"name::John", options, results), c.result) << c.showHit << c.forward;
    if (c.result != 3) {
      EXPECT_TRUE(results.empty());
      continue;
    }
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].page, 0);
    EXPECT_EQ(HitText(bench, results[0]), u"John");
  }
}

TEST(PersonNameSearch, ShippedNameMacroFindsTheForms) {
  SearchBench bench({u"Dr. John Q. Smith, Jr. met J. Smith; Smith, John and john smith. Jane Smith left."});
  bench.macros.LoadMacroFile(OXU::DLString(u"" OXU_SEARCH_MACROS));
  OXU::ZODRedlineSearch search = bench.Search();
  std::vector<HitRecord> results;
  SearchOptions all;
  all.findAll = true;
  ASSERT_EQ(search.FindAndRedact(u"name::Dr., John Q. Smith, Jr.", all, results), 3);
  std::vector<std::u16string> hits;
  for (const HitRecord& hit : results) hits.push_back(HitText(bench, hit));
  EXPECT_EQ(hits, (std::vector<std::u16string>{u"Dr. John Q. Smith, Jr.", u"J. Smith", u"Smith, John", u"john smith"}));
}

}  // namespace
