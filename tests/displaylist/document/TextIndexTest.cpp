#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <functional>
#include <string>

#include "displaylist/document/PageTextSpool.h"
#include "displaylist/document/ZODTextSearchDocument.h"
#include "support/ScratchFolder.h"

namespace OXU {
namespace {

struct FixedSource : ITextIndexSource {
  bool ProvidePageText(int page, DLString& text) override {
    ++asked;
    if (page >= static_cast<int>(texts.size())) return false;
    text = texts[page];
    return true;
  }
  std::vector<DLString> texts;
  int asked = 0;
};

TEST(TextIndexTest, PagesComeFromTheSourceOnceAndAddressGlobally) {
  FixedSource source;
  source.texts = {u"Hello world\nsecond line", u"", u"page three"};
  ZODTextIndex index;
  index.SetSource(&source);
  index.SetPageCount(3);
  EXPECT_EQ(index.GetPageTextLength(0), 23);
  EXPECT_EQ(index.GetPageTextLength(0), 23);
  EXPECT_EQ(source.asked, 1);
  EXPECT_EQ(index.PageToGlobalOffset(2, 5), 28);
  std::vector<int> pages, starts, ends;
  index.SplitRangeByPage(20, 27, pages, starts, ends);
  EXPECT_EQ(pages, (std::vector<int>{0, 2}));
  EXPECT_EQ(starts, (std::vector<int>{20, 0}));
  EXPECT_EQ(ends, (std::vector<int>{23, 4}));
  DLString stretch;
  index.GetText(2, 5, 99, stretch);
  EXPECT_EQ(stretch.Compare(u"three"), 0);
  EXPECT_EQ(index.GetCharPointer(0, 23), nullptr);
}

// A text let go comes from the source again, never from a stretch a search kept of it before
// a burn changed the page.
TEST(TextIndexTest, AForgottenPageIsProvidedAnew) {
  FixedSource source;
  source.texts = {u"call 555-0100 now"};
  ZODTextIndex index;
  index.SetSource(&source);
  index.SetPageCount(1);
  PageStretches found;
  found.Add(0, 5, u"555-0100");
  index.KeepStretches(0, {found});
  index.SetPageText(0, u"call  now");
  source.texts = {u"call  now"};
  index.ForgetPageText(0);
  EXPECT_FALSE(index.HasPageText(0));
  DLString text;
  index.GetText(0, 5, 13, text);
  EXPECT_EQ(text.Compare(u" now"), 0);
  EXPECT_EQ(source.asked, 1);
  index.ForgetPageText(3);  // beyond the index: nothing to let go
  EXPECT_EQ(index.GetPageCount(), 1);
}

TEST(TextIndexTest, WordsLinesRunsAndContext) {
  ZODTextIndex index;
  index.SetPageText(0, u"alpha, beta  gamma\ndelta epsilon");
  int first = 0, last = 0;
  ASSERT_TRUE(index.GetWordBounds(8, 0, first, last));
  EXPECT_EQ(first, 7);
  EXPECT_EQ(last, 10);
  EXPECT_TRUE(index.IsWordRange(7, 10, 0));
  EXPECT_FALSE(index.IsWordRange(7, 9, 0));
  ASSERT_TRUE(index.GetLineBounds(22, 0, first, last));
  EXPECT_EQ(first, 19);
  EXPECT_EQ(last, 31);
  EXPECT_TRUE(index.IsLineRange(0, 18, 0));
  EXPECT_EQ(index.FindRunBoundary(11, 0, true), 13);
  EXPECT_EQ(index.FindRunBoundary(12, 0, false), 11);
  DLString before, hit, after;
  EXPECT_TRUE(index.GetHitContext(0, 7, 10, 1, 1, before, hit, after));
  EXPECT_EQ(before.Compare(u"alpha, "), 0);
  EXPECT_EQ(hit.Compare(u"beta"), 0);
  EXPECT_EQ(after.Compare(u"  gamma"), 0);
  before = hit = after = DLString();
  EXPECT_TRUE(index.GetHitContext(0, 7, 10, 0, 2, before, hit, after));
  EXPECT_EQ(before.GetLength(), 0);
  EXPECT_EQ(hit.Compare(u"beta"), 0);
  EXPECT_EQ(after.Compare(u"  gamma\ndelta"), 0) << "the words after";
  EXPECT_FALSE(index.GetHitContext(0, 7, 1000, 1, 1, before, hit, after));
}

// Forty pages, two of them with text.
ZODTextIndex TwoTextPages() {
  ZODTextIndex index;
  index.SetPageCount(40);
  index.SetPageText(0, u"first page");
  index.SetPageText(33, u"Straße 東京");
  return index;
}

TEST(TextIndexTest, FileRoundTripsAndRejectsDamage) {
  testsupport::ScratchFolder folder;
  const ZODTextIndex index = TwoTextPages();
  for (int options : {0, ZODTextIndex::kWriteCompressed}) {
    const DLString path(folder.Wide("Text.idx").c_str());
    ASSERT_TRUE(index.Write(path, options));
    if (options) {
      EXPECT_EQ(std::system(("gzip -t " + folder.Native("Text.idx")).c_str()), 0);
    }
    ZODTextIndex read;
    ASSERT_TRUE(read.Read(path));
    EXPECT_EQ(read.GetPageCount(), 40);
    EXPECT_TRUE(read.HasPageText(33));
    EXPECT_FALSE(read.HasPageText(1));
    EXPECT_EQ(read.GetPageText(33)->Compare(u"Straße 東京"), 0);
  }
  // A length beyond the file's end: nothing is taken.
  std::string damaged("OXTI\x01\x00\x00\x00\x01\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\xff\xff\x00\x00", 24);
  {
    std::ofstream out(folder.Native("Bad.idx"), std::ios::binary);
    out << damaged;
  }
  ZODTextIndex read;
  EXPECT_FALSE(read.Read(DLString(folder.Wide("Bad.idx").c_str())));
  EXPECT_EQ(read.GetPageCount(), 0);
}

// A package writer's spool writes the file the index writes of the same pages, byte for byte:
// a replaced text, an empty one, pages without text and a page count grown past the last.
TEST(TextIndexTest, SpoolWritesTheIndexesFile) {
  testsupport::ScratchFolder folder;
  testsupport::TempFolderScope temp(folder);
  ZODTextIndex index = TwoTextPages();
  PageTextSpool spool;
  spool.SetPageText(33, u"replaced later");
  spool.SetPageText(0, u"first page");
  spool.SetPageText(33, u"Straße 東京");
  spool.SetPageCount(40);
  index.SetPageText(35, u"");
  spool.SetPageText(35, u"");
  for (int options : {0, ZODTextIndex::kWriteCompressed}) {
    const DLString fromIndex(folder.Wide("Index.idx").c_str());
    const DLString fromSpool(folder.Wide("Spool.idx").c_str());
    ASSERT_TRUE(index.Write(fromIndex, options));
    ASSERT_TRUE(spool.Write(fromSpool, options));
    const auto bytes = [&](const std::string& leaf) {
      std::ifstream in(folder.Native(leaf), std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(bytes("Index.idx"), bytes("Spool.idx"));
  }
  // The spool's file has no name: nothing is left in the temporary folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

// An index read when first looked at is the one read at once: whatever came between (pages
// grown, inserted or given their text, pages the file lacks taken from the source and let go
// again, a damaged or forgotten file), the same pages hold the same texts.
TEST(TextIndexTest, ReadOnDemandEndsAsReadingAtOnce) {
  testsupport::ScratchFolder folder;
  const DLString good(folder.Wide("Text.idx").c_str());
  ASSERT_TRUE(TwoTextPages().Write(good, ZODTextIndex::kWriteCompressed));
  {
    std::ofstream(folder.Native("Bad.idx"), std::ios::binary) << "OXTI\x01";
  }
  const DLString bad(folder.Wide("Bad.idx").c_str());
  FixedSource source;
  source.texts = {u"zero", u"one", u"two", u"three"};
  struct Row {
    const char* name;
    const DLString* file;
    std::function<void(ZODTextIndex&)> then;
  };
  const Row rows[] = {
      {"nothing", &good, [](ZODTextIndex&) {}},
      {"grown", &good, [](ZODTextIndex& index) { index.SetPageCount(60); }},
      {"text set", &good, [](ZODTextIndex& index) { index.SetPageText(0, u"replaced"); }},
      {"pages inserted", &good, [](ZODTextIndex& index) { index.InsertPages(1, 2); }},
      {"source", &good,
       [](ZODTextIndex& index) {
         for (int page : {1, 2, 3}) index.GetPageText(page);
       }},
      {"forgotten", &good, [](ZODTextIndex& index) { index.Clear(); }},
      {"damaged", &bad, [](ZODTextIndex& index) { index.SetPageCount(5); }},
  };
  auto describe = [](ZODTextIndex& index) {
    std::string pages = std::to_string(index.GetPageCount());
    for (int page = 0; page < index.GetPageCount(); ++page) {
      if (const DLString* text = index.HeldPageText(page)) {
        DLString copy = *text;
        pages += " " + std::to_string(page) + ":" + copy.ToMultiByte(false, DLString::EncUTF8, false);
      }
    }
    return pages;
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ZODTextIndex atOnce, onDemand;
    atOnce.SetSource(&source);
    onDemand.SetSource(&source);
    atOnce.Read(*row.file);
    onDemand.ReadOnDemand(*row.file);
    for (ZODTextIndex* index : {&atOnce, &onDemand}) {
      index->SetPageCount(40);
      index->SetProvidedPagesHeld(2);
      row.then(*index);
    }
    EXPECT_EQ(describe(onDemand), describe(atOnce));
  }
}

class TextSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ZODTextIndex& index = search_.GetTextIndex();
    index.SetPageText(0, u"The quick brown fox.\nA Fox again ");
    index.SetPageText(1, u"jumps over the lazy dog, fox");
    index.SetPageText(2, u"nothing here");
    index.SetPageText(3, u"last fox");
  }
  std::vector<HitRecord> Find(TextSearchQuery query) {
    std::vector<HitRecord> hits;
    search_.FindText(query, hits);
    return hits;
  }
  ZODTextSearchDocument search_;
};

TEST_F(TextSearchTest, FindAllOverEveryPageOrTheNeighbours) {
  TextSearchQuery query;
  query.expressions = {u"fox"};
  query.colours = {DLColor(255, 0, 0)};
  query.findAll = true;
  auto hits = Find(query);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[1].page, 0);
  EXPECT_EQ(hits[1].start, 23);
  EXPECT_EQ(hits[1].end, 25);
  EXPECT_EQ(hits[1].colour, DLColor(255, 0, 0));
  query.pageIndex = 1;  // pages 0 to 2 only
  EXPECT_EQ(Find(query).size(), 3u);
  query.matchCase = true;
  query.pageIndex = -1;
  EXPECT_EQ(Find(query).size(), 3u);
}

TEST_F(TextSearchTest, PhraseAcrossAPageBreakNeedsSpanPieces) {
  TextSearchQuery query;
  query.expressions = {u"again jumps"};
  query.findAll = true;
  EXPECT_TRUE(Find(query).empty());
  query.spanPieces = true;
  auto hits = Find(query);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].page, 0);
  EXPECT_EQ(hits[0].start, 27);
  EXPECT_EQ(hits[0].end, 32);
  EXPECT_EQ(hits[0].first, 1);
  EXPECT_EQ(hits[1].page, 1);
  EXPECT_EQ(hits[1].start, 0);
  EXPECT_EQ(hits[1].end, 4);
  EXPECT_EQ(hits[1].first, 0);
  // A stretch of 121 characters or more may not run over the break.
  query.expressions = {u"again jumps[^$]*"};
  search_.GetTextIndex().SetPageText(1, DLString((u"jumps " + std::u16string(200, u'x')).c_str()));
  for (const HitRecord& hit : Find(query)) EXPECT_EQ(hit.page, 1);
}

TEST_F(TextSearchTest, NextAndPreviousHitFromAPlace) {
  TextSearchQuery query;
  query.expressions = {u"fox"};
  query.startPage = 0;
  query.startPosition = 17;
  auto hits = Find(query);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].start, 23);
  query.startPosition = 26;
  hits = Find(query);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].page, 1);
  EXPECT_EQ(hits[0].start, 25);
  query.forward = false;
  query.startPage = 1;
  query.startPosition = 24;
  hits = Find(query);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].page, 0);
  EXPECT_EQ(hits[0].start, 23);
  query.startPage = 3;
  query.startPosition = -1;
  EXPECT_EQ(Find(query)[0].page, 3);
}

TEST_F(TextSearchTest, SingleLineContextAndSubExpressions) {
  TextSearchQuery query;
  query.findAll = true;
  query.pageIndex = -1;
  query.expressions = {u"fox.\\s+a"};
  EXPECT_EQ(Find(query).size(), 1u);
  query.singleLine = true;
  EXPECT_TRUE(Find(query).empty());

  query = TextSearchQuery();
  query.findAll = true;
  query.expressions = {u"quick"};
  query.contextExpressions = {u"fox"};
  auto hits = Find(query);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].start, 4);
  EXPECT_EQ(hits[0].end, 15);  // up to the context
  query.contextHits = true;
  EXPECT_EQ(Find(query)[0].end, 18);
  query.contextExpressions = {u"cat"};
  EXPECT_TRUE(Find(query).empty());

  query = TextSearchQuery();
  query.findAll = true;
  query.expressions = {u"lazy (dog)"};
  query.subExpression = 1;
  hits = Find(query);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].start, 20);
  EXPECT_EQ(hits[0].end, 22);
}

TEST_F(TextSearchTest, GivenTextAndBadExpressions) {
  TextSearchQuery query;
  query.expressions = {u"(unclosed", u"b+"};
  query.findAll = true;
  const DLString text(u"abba bb");
  std::vector<HitRecord> hits;
  EXPECT_TRUE(search_.FindText(query, hits, &text));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[1].start, 5);
  query.expressions = {u""};
  hits.clear();
  EXPECT_FALSE(search_.FindText(query, hits, &text));
}

}  // namespace
}  // namespace OXU
