// Find all over pages read as UTF-8 bytes on several threads, with pages left undecoded where
// no match can start, against the same pages handed over decoded one at a time: the same hit
// records in the same order, the same hit texts, the same engine failures; and the same hits
// handed over page by page as they are found.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "displaylist/document/ZODTextSearchDocument.h"
#include "support/HandedHits.h"
#include "support/Utf8TestPages.h"

namespace OXU {
namespace {

using testsupport::Utf8TestPages;

std::string Utf8(DLString text) { return text.ToMultiByte(false, DLString::EncUTF8, false); }

// ASCII pages, pages beyond ASCII, one no expression can start a match in, ill-formed UTF-8,
// an empty page, a page that cannot be read, CR LF line ends and hits running into the next page.
std::vector<std::string> SamplePages() {
  std::string common;
  for (int i = 0; i < 60; ++i) common += "ax 1 xb ";
  return {
      "ssn 123-45-6789 and quick  fox, qu-ick\nfox; ab abc\r\nend 42",
      "Stra\xC3\x9F" "e STRASSE stra\xC3\x9F" "e K\xE2\x84\xAA kelvin \xF0\x9D\x90\x80" "b 987-65-4321 ab",
      "nothing to see here at all",
      "bad \xFF\xC3( bytes 555-12-3456 ab\xE2\x82",
      "",
      "unreadable 111-11-1111",
      common + "ab 222-22-2222 ends with qu",
      "ick fox starts this page, ab",
  };
}

struct Outcome {
  std::vector<std::string> hits;  // "page start end first colour: text"
  std::string error;
  bool found = false;
};

std::string Line(const HitRecord& hit, DLString text) {
  return std::to_string(hit.page) + " " + std::to_string(hit.start) + " " + std::to_string(hit.end) + " " +
         std::to_string(hit.first) + " " + std::to_string(hit.colour.red) + ": " +
         Utf8(text);
}

ZODTextIndex& Attach(ZODTextSearchDocument& search, Utf8TestPages& pages) {
  ZODTextIndex& index = search.GetTextIndex();
  index.SetSource(&pages);
  index.SetPageCount(pages.PageCount());
  index.SetProvidedPagesHeld(2);
  return index;
}

// The hits gathered, with their texts from the index.
Outcome FindAll(Utf8TestPages& pages, const TextSearchQuery& query) {
  ZODTextSearchDocument search;
  ZODTextIndex& index = Attach(search, pages);
  std::vector<HitRecord> records;
  Outcome run;
  run.found = search.FindText(query, records);
  run.error = Utf8(search.GetLastError());
  for (const HitRecord& hit : records) {
    DLString text;
    index.GetText(hit.page, hit.start, hit.end + 1, text);
    run.hits.push_back(Line(hit, text));
  }
  return run;
}

// The hits handed over, with the texts handed with them.
Outcome HandAll(Utf8TestPages& pages, const TextSearchQuery& query) {
  ZODTextSearchDocument search;
  Attach(search, pages);
  testsupport::HandedHits handed;
  Outcome run;
  run.found = search.FindAll(query, handed);
  run.error = Utf8(search.GetLastError());
  EXPECT_TRUE(handed.inPageOrder);
  for (size_t i = 0; i < handed.records.size(); ++i) {
    const std::u16string& text = handed.texts[i];
    run.hits.push_back(Line(handed.records[i], DLString(text.data(), static_cast<int>(text.size()))));
  }
  return run;
}

TEST(Utf8PagesSearchTest, FindsWhatTheDecodedPagesHold) {
  const struct {
    const char16_t* expression;
    int subExpression;
  } expressions[] = {
      {u"[[:digit:]]{3}-[[:digit:]]{2}-[[:digit:]]{4}", 0},
      {u"q(\\s*-\\s*)?u(\\s*-\\s*)?i(\\s*-\\s*)?c(\\s*-\\s*)?k\\s*f(\\s*-\\s*)?o(\\s*-\\s*)?x", 0},
      {u"(?<=[^[:alpha:]])ab\\b", 0},
      {u"stra\u00DFe", 0},  // case-insensitive: STRASSE too
      {u"kelvin", 0},        // and the Kelvin sign
      {u"\U0001D400b|x", 0},
      {u"\\r\\n|^end", 0},
      {u"[^\\x00-\\x7F]+", 0},
      {u"x|", 0},      // empty matches: every place is tried
      {u"(?i)AB", 0},  // a form the starts reader does not follow
      {u"(ab)(c)", 2},
      // Tried where a character every match holds lies (ASCII pages): after a look-behind,
      // within a group, and one so common that the search goes back to the starts.
      {u"(?<=[^[:alpha:]])\\d{2}-\\d", 0},
      {u"(x|b) ", 0},
      {u"[abx] [[:digit:]ax]", 0},
  };
  for (const bool matchCase : {true, false}) {
    for (const auto& [expression, subExpression] : expressions) {
      for (const bool spanPieces : {false, true}) {
        for (const int pageIndex : {-1, 6}) {
          TextSearchQuery query;
          query.expressions = {expression, u"999"};
          query.colours = {DLColor{1, 0, 0}, DLColor{2, 0, 0}};
          query.matchCase = matchCase;
          query.spanPieces = spanPieces;
          query.findAll = true;
          query.pageIndex = pageIndex;
          query.subExpression = subExpression;
          Utf8TestPages decoded(SamplePages(), false);
          Utf8TestPages bytes(SamplePages(), true);
          decoded.unreadable = bytes.unreadable = 5;
          const Outcome expected = FindAll(decoded, query);
          const Outcome run = FindAll(bytes, query);
          const std::string what = Utf8(expression) + " case " + std::to_string(matchCase) + " span " +
                                   std::to_string(spanPieces) + " page " + std::to_string(pageIndex);
          EXPECT_EQ(run.hits, expected.hits) << what;
          EXPECT_EQ(run.error, expected.error) << what;
          // The hit texts came from the search: no page was decoded again for them.
          EXPECT_EQ(bytes.provided, 0) << what;
          // Handed over as found, from the bytes or from the decoded pages, the same.
          for (Utf8TestPages* pages : {&bytes, &decoded}) {
            const Outcome handed = HandAll(*pages, query);
            EXPECT_EQ(handed.hits, expected.hits) << what;
            EXPECT_EQ(handed.found, expected.found) << what;
          }
        }
      }
    }
  }
}

// Many more pages than workers, with hits of their own, beyond ASCII and across pages: while a
// page's hits wait for the pages before it, its worker searches on; they are handed over in
// page order all the same, with their texts.
TEST(Utf8PagesSearchTest, ManyPagesAreHandedOverInOrderWhileTheWorkersGoOn) {
  std::vector<std::string> pages;
  for (int page = 0; page < 400; ++page) {
    std::string text = page % 7 == 0 ? "stra\xC3\x9F" "e " : "";
    for (int hit = 0; hit < page % 5; ++hit) text += "id " + std::to_string(100 + page) + "-" + std::to_string(10 + hit) + " ";
    pages.push_back(text + (page % 3 == 0 ? "ends with 42" : "3-44 starts"));
  }
  for (const bool spanPieces : {false, true}) {
    TextSearchQuery query;
    query.expressions = {u"\\d{3}-\\d{2}"};
    query.colours = {DLColor{1, 0, 0}};
    query.spanPieces = spanPieces;
    query.findAll = true;
    Utf8TestPages decoded(pages, false);
    Utf8TestPages bytes(pages, true);
    const Outcome expected = FindAll(decoded, query);
    ASSERT_GT(expected.hits.size(), 700u);
    const Outcome handed = HandAll(bytes, query);
    EXPECT_EQ(handed.hits, expected.hits) << "span " << spanPieces;
    EXPECT_EQ(handed.found, expected.found);
  }
}

TEST(Utf8PagesSearchTest, RunawayMatchEndsTheSearchWithNoHits) {
  std::vector<std::string> pages(6, "ssn 123-45-6789");
  pages[3] = std::string(40, 'a') + "b";
  TextSearchQuery query;
  query.expressions = {u"(a+)+$|\\d{3}"};
  query.findAll = true;
  Utf8TestPages decoded(pages, false);
  Utf8TestPages bytes(pages, true);
  const Outcome expected = FindAll(decoded, query);
  const Outcome run = FindAll(bytes, query);
  EXPECT_FALSE(expected.error.empty());
  EXPECT_EQ(run.error, expected.error);
  EXPECT_TRUE(run.hits.empty());
  // Handed over as found: the pages before the one it gave up on, and none after it.
  for (Utf8TestPages* source : {&bytes, &decoded}) {
    const Outcome handed = HandAll(*source, query);
    EXPECT_EQ(handed.error, expected.error);
    ASSERT_EQ(handed.hits.size(), 6u);  // "123" and "678" on pages 0 to 2
    EXPECT_EQ(handed.hits[4], "2 4 6 1 0: 123");
  }
}

}  // namespace
}  // namespace OXU
