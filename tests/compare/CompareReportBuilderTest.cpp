// The report builder's typesetting, read back from the records it leaves in its pages: words,
// lines, wrapping, change bars, rules, bookmarks and centred headings; and its file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "compare/ZODCompareReportBuilder.h"
#include "displaylist/document/ZODBookMark.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "displaylist/elements/ZODDrawLineSegment.h"
#include "displaylist/elements/ZODDrawTruetypeText.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "support/ScratchFolder.h"

namespace OXU {
namespace {

// Typesets runs of text and checks the result by walking the display list of the finished page,
// where words, underlines and change bars are records of different types. Add hands one run to the
// shared builder, Close starts a new page so that the last line and a pending bookmark are
// written, and Words and Elements read a page back. Expected places come from the same settings
// the builder was given; y grows upwards, so a later line has a smaller y. Tests that need several
// reports make a fresh builder on the shared application.
struct Word {
  std::u16string text;
  float x, y;
};

class ReportBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app.Attach(&host, false);
    data.OutputFile = DLString(scratch.Wide("report.pdf").c_str());
    builder.Attach();
    builder.ApplySettings(data);
    // A fixed height of 0.2 lets the tests work out line distances and the number of lines on a
    // page.
    builder.SetTextHeight(0.2f);
  }

  // Every element of the page of that type, in order.
  std::vector<ZODElement*> Elements(int page, uint32_t type) {
    std::vector<ZODElement*> out;
    ZODPage* p = builder.GetDocument().GetPage(page);
    if (p == nullptr) return out;
    ZODElementGroup& list = p->GetDisplayList();
    // The list keeps its own reading position, so without this a second search of the same page
    // would start where the last one stopped.
    list.Rewind();
    while (ZODElement* e = list.FindNextByType(type)) out.push_back(e);
    return out;
  }
  std::vector<Word> Words(int page) {
    std::vector<Word> out;
    for (ZODElement* e : Elements(page, TypeCode::kTruetypeText)) {
      auto* text = static_cast<ZODDrawTruetypeText*>(e);
      ZODTextGeometry geometry;
      text->GetTextGeometry(geometry, nullptr);
      const DLString& characters = text->GetText();
      out.push_back({std::u16string(characters.GetData(), characters.GetLength()), geometry.origin.x,
                     geometry.origin.y});
    }
    return out;
  }
  std::vector<std::u16string> BookmarkNames() {
    std::vector<std::u16string> out;
    for (const auto& b : builder.GetDocument().GetBookMarkTree().GetTopLevel())
      out.emplace_back(b->name.GetData(), b->name.GetLength());
    return out;
  }
  void Add(const std::u16string& text, int32_t style, bool underline = false, bool strike = false) {
    ReportRun run;
    run.text = text.c_str();
    run.count = static_cast<int32_t>(text.size());
    run.style = style;
    run.underline = underline;
    run.strikeThrough = strike;
    builder.AddRun(run);
  }
  // Ends the page so that its records are complete.
  void Close() { builder.NewPage(); }

  // Members are destroyed from last to first: the builder goes before the application it points
  // to, the application before its host, and the folder last.
  testsupport::ScratchFolder scratch;
  CDLUIDoNothingCallback host;
  CRedlineableDisplayListApp app;
  TextCompareReportData data;
  ZODCompareReportBuilder builder{&app};
};

TEST_F(ReportBuilderTest, ARunIsCutIntoWordsThatALineFeedEnds) {
  Add(u"Hello, world\n", kReportAdded, true, false);
  Add(u"next", kReportAdded);
  Close();
  const std::vector<Word> words = Words(0);
  ASSERT_EQ(words.size(), 4u);
  EXPECT_EQ(words[0].text, u"Hello");
  EXPECT_EQ(words[1].text, u", ");
  EXPECT_EQ(words[2].text, u"world") << "the text record keeps no line feed";
  EXPECT_EQ(words[3].text, u"next");
  // Body text starts three indent units in from the left margin.
  const float left = data.LeftMargin + 3 * data.IndentUnit;
  EXPECT_FLOAT_EQ(words[0].x, left);
  EXPECT_GT(words[1].x, words[0].x);
  EXPECT_EQ(words[1].y, words[0].y);
  EXPECT_FLOAT_EQ(words[3].x, left) << "the line feed ended the line";
  EXPECT_LT(words[3].y, words[0].y);
  // The underline under each underlined word; one change bar on each of the two lines.
  EXPECT_EQ(Elements(0, TypeCode::kLineSegment).size(), 3u);
  EXPECT_EQ(Elements(0, TypeCode::kPolygon).size(), 2u);
}

TEST_F(ReportBuilderTest, AWordWiderThanALineOverflowsOnALineOfItsOwn) {
  Add(u"short ", kReportPlain);
  Add(std::u16string(400, u'W') + u" after", kReportPlain);
  Close();
  const std::vector<Word> words = Words(0);
  ASSERT_EQ(words.size(), 3u);
  const float left = data.LeftMargin + 3 * data.IndentUnit;
  EXPECT_FLOAT_EQ(words[1].x, left);
  EXPECT_LT(words[1].y, words[0].y);
  EXPECT_LT(words[2].y, words[1].y) << "the word after the overflow starts the next line";
  EXPECT_EQ(Elements(0, TypeCode::kPolygon).size(), 0u) << "plain text has no change bar";
}

TEST_F(ReportBuilderTest, UsedUpLinesStartANewPageWithItsHeaderAndColours) {
  // Sixty lines run over onto a second page; the page that Close starts is the third and stays
  // without text.
  for (int i = 0; i < 60; ++i) Add(u"line\n", kReportDeleted);
  Close();
  EXPECT_EQ(builder.GetDocument().GetPageCount(), 3);  // two full, the one NewPage started
  // Header and text colour are records in a page's own list, so a page begun because the last one
  // was full has to get them anew.
  EXPECT_EQ(Elements(1, TypeCode::kHeader).size(), 1u);
  EXPECT_EQ(Elements(1, TypeCode::kTextColor).size(), 1u);
  // The cast drops the fraction, because a line that fits in part goes onto the next page.
  const int linesPerPage = static_cast<int>((data.PageHeight - data.TopMargin - data.BottomMargin) / 0.2f);
  EXPECT_EQ(Words(0).size(), static_cast<size_t>(linesPerPage));
}

struct LinkCase {
  const char* name;
  // Text and style of each run. The expected names show the styles: 0 added, 1 deleted, 2 changed
  // in the newer text, 3 changed in the older, 4 plain, which gets no bookmark, and 5 a heading.
  std::vector<std::pair<std::u16string, int32_t>> runs;
  std::vector<std::u16string> bookmarks;
};

TEST_F(ReportBuilderTest, EveryRunOfDifferingTextGetsOneBookmark) {
  const LinkCase cases[] = {
      {"two added runs are one", {{u"ab ", 0}, {u"cd", 0}, {u" plain", 4}}, {u"Added : ab cd"}},
      {"a heading between ends it", {{u"ab", 0}, {u"Label", 5}, {u"cd", 0}, {u" plain", 4}},
       {u"Added : ab", u"Added : cd"}},
      {"each style its own", {{u"old", 3}, {u"new", 2}, {u"gone", 1}, {u"x", 4}},
       {u"Changed (old) : old", u"Changed (new) : new", u"Deleted : gone"}},
      {"the page end emits the last", {{u"tail", 1}}, {u"Deleted : tail"}},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A builder of its own for each case, so no bookmark of the case before is counted.
    ZODCompareReportBuilder fresh(&app);
    fresh.ApplySettings(data);
    fresh.SetTextHeight(0.2f);
    fresh.SetLinkTracking(true);
    fresh.SetLinkTextMode(true);
    for (const auto& [text, style] : c.runs) fresh.AddRun(ReportRun{text.c_str(), nullptr, static_cast<int32_t>(text.size()), style});
    // NewPage closes a bookmark that is still open; in the last case no run follows "tail" that
    // could end it.
    fresh.NewPage();
    std::vector<std::u16string> names;
    for (const auto& b : fresh.GetDocument().GetBookMarkTree().GetTopLevel()) names.emplace_back(b->name.GetData());
    EXPECT_EQ(names, c.bookmarks);
  }
}

TEST_F(ReportBuilderTest, ABookmarkTextStopsAtFiftyCharactersWithOneEllipsis) {
  builder.SetLinkTracking(true);
  builder.SetLinkTextMode(true);
  std::u16string many;
  // Two hundred characters, four times the limit; the plain run after them ends the bookmark.
  for (int i = 0; i < 40; ++i) many += u"word ";
  Add(many, kReportAdded);
  Add(u"x", kReportPlain);
  Close();
  const std::vector<std::u16string> names = BookmarkNames();
  ASSERT_EQ(names.size(), 1u);
  const std::u16string text = names[0].substr(std::u16string(u"Added : ").size());
  EXPECT_GE(text.size(), 50u);
  EXPECT_LT(text.size(), 60u);
  EXPECT_EQ(text.substr(text.size() - 3), u"...");
  // The first ellipsis found is the one at the end, so the words after the cut added no more.
  EXPECT_EQ(text.find(u"..."), text.size() - 3) << "once";
}

TEST_F(ReportBuilderTest, WithoutLinkTrackingBarsAndRulesStayButNoBookmark) {
  Add(u"new ", kReportChangedNewer, true, false);
  Add(u"old", kReportChangedOlder, false, true);
  Close();
  EXPECT_TRUE(BookmarkNames().empty());
  // Both runs stand on the same line and share its one change bar, while the underline and the
  // strike-through are a rule each.
  EXPECT_EQ(Elements(0, TypeCode::kPolygon).size(), 1u);
  EXPECT_EQ(Elements(0, TypeCode::kLineSegment).size(), 2u);
}

TEST_F(ReportBuilderTest, ACentredHeadingHasOneFeedBeforeTwoAfterAndEqualRules) {
  Add(u"before", kReportPlain);
  const std::u16string heading = u"  End of page 1  ";
  // AddCenteredLine sets its own line feeds; with a height of 0.2 the heading lies 0.2 below
  // "before", and "after" 0.4 below the heading.
  builder.AddCenteredLine(heading.c_str(), static_cast<int32_t>(heading.size()));
  Add(u"after", kReportPlain);
  Close();
  // Line feeds leave no text of their own: the lines tell them.
  const std::vector<Word> words = Words(0);
  ASSERT_GE(words.size(), 3u);
  EXPECT_EQ(words.front().text, u"before");
  EXPECT_EQ(words.back().text, u"after");
  const float h = builder.GetTextHeight();
  const float headingLine = words[1].y;
  EXPECT_NEAR(words.front().y - headingLine, h, 1e-4) << "one line feed before";
  EXPECT_NEAR(headingLine - words.back().y, 2 * h, 1e-4) << "two after";
  for (size_t i = 1; i + 1 < words.size(); ++i) EXPECT_EQ(words[i].y, headingLine);
  const std::vector<ZODElement*> rules = Elements(0, TypeCode::kLineSegment);
  ASSERT_EQ(rules.size(), 2u);
  DLRect a, b;
  rules[0]->GetExtents(a, nullptr);
  rules[1]->GetExtents(b, nullptr);
  // One rule on each side of the heading: equal widths mean that it is centred.
  EXPECT_NEAR(a.GetWidth(), b.GetWidth(), 1e-4);
  EXPECT_GT(a.GetWidth(), 1.0f);
}

TEST_F(ReportBuilderTest, FontNamesAreCutToWhatTheRecordHolds) {
  TextCompareReportData longName = data;
  longName.FontName = DLString(std::u16string(300, u'F').c_str());
  builder.ApplySettings(longName);
  EXPECT_EQ(builder.GetSettings().FontName.GetLength(), ZODCompareReportBuilder::kMaxFontName);
}

TEST_F(ReportBuilderTest, AnUnwritablePathFailsTheReportAndLeavesNoFile) {
  for (const char* leaf : {"missing/report.pdf", "locked/report.pdf"}) {
    SCOPED_TRACE(leaf);
    // The superuser writes into a read-only folder all the same.
    if (std::string(leaf).rfind("locked", 0) == 0 && ::geteuid() == 0) continue;
    // The first round makes the folder and a second finds it, which create_directory does not
    // treat as an error. Read and search rights without the write right let the checks below look
    // inside while no file can be created.
    std::filesystem::create_directory(scratch.path() / "locked");
    std::filesystem::permissions(scratch.path() / "locked", std::filesystem::perms::owner_read |
                                                                std::filesystem::perms::owner_exec);
    ZODCompareReportBuilder fresh(&app);
    TextCompareReportData settings = data;
    settings.OutputFile = DLString(scratch.Wide(leaf).c_str());
    fresh.ApplySettings(settings);
    fresh.SetTextHeight(0.2f);
    fresh.AddRun(ReportRun{u"text", nullptr, 4, kReportPlain});
    EXPECT_FALSE(fresh.FinishReport());
    EXPECT_FALSE(std::filesystem::exists(scratch.Native(leaf)));
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path() / "locked"));
  }
  std::filesystem::permissions(scratch.path() / "locked", std::filesystem::perms::owner_all);
}

TEST_F(ReportBuilderTest, EmptyRunsAddNothing) {
  builder.AddRun(ReportRun{u"", nullptr, 0, kReportAdded});
  builder.AddRun(ReportRun{nullptr, nullptr, 5, kReportAdded});
  // Neither a count of 0 nor a null text with a count of 5 may start a page.
  EXPECT_EQ(builder.GetDocument().GetPageCount(), 0);
  EXPECT_FALSE(builder.FinishReport()) << "a report without a page writes nothing";
}

}  // namespace
}  // namespace OXU
