// Laid-out text: positions along the baseline, what it draws, and the page text operations by
// running character index (highlighting, outlines, hit finding, search, erasing), with shadow
// copies left out of the numbering; duplicates, export geometry and the page's editing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ElementTestSupport.h"
#include "displaylist/elements/ZODDrawTruetypeText.h"
#include "displaylist/elements/ZODFont.h"
#include "displaylist/elements/ZODFontManager.h"
#include "displaylist/elements/ZODPageTextLines.h"
#include "displaylist/elements/ZODTextIndexBuilder.h"
#include "geometry/CPointList.h"
#include "render/RecordingRenderer.h"

namespace OXU::testing {
namespace {

// Text height 10 and no display-list font: boxes reach 2 below and 8 above the baseline.
class TextFixture : public ::testing::Test {
 protected:
  // Initialize lays text out in the state of the page's loading renderer, so the renderer is
  // attached and its height set before any call to Make.
  TextFixture() {
    renderer.SetCullingDisabled(true);
    page.loadingRenderer = &renderer;
    renderer.SetTextHeight(10.0f);
  }

  // Text from a loader, laid out at once in the loading renderer's state.
  std::unique_ptr<ZODDrawTruetypeText> Make(const std::u16string& text, DLPoint at, float length,
                                            const std::vector<float>& advances = {}) {
    // Without advances the known flag is 0 and the pointer refers to no elements. The identity
    // matrix below leaves position and length as given.
    const DLInsertTruetypeText insert{static_cast<int32_t>(text.size()), text.c_str(), at.x, at.y, length, 0,
                                      {0, 0, 0}, static_cast<uint8_t>(advances.empty() ? 0 : 1), advances.data()};
    auto element = std::make_unique<ZODDrawTruetypeText>();
    element->Initialize(&insert, DLMatrix(), &page);
    return element;
  }

  // Three runs of four characters, one unit each: "abcd" on y = 0, a shadow copy "wxyz" and
  // "efgh" on y = 20, numbered 0-3 and 4-7 (the shadow takes no numbers).
  void MakeLine() {
    // Must come before Make, because the layout uses the state of that moment. A length of 4 over
    // four characters makes each cell one unit wide.
    renderer.SetTextMonospacing(true);
    first = Make(u"abcd", {0, 0}, 4);
    shadow = Make(u"wxyz", {0, 20}, 4);
    shadow->MarkAsShadow(true);
    second = Make(u"efgh", {0, 20}, 4);
  }

  // Borrowed pointers in page order. The running index passes from one run to the next, so the
  // order decides the numbers.
  std::vector<ZODDrawTruetypeText*> Line() const { return {first.get(), shadow.get(), second.get()}; }

  // Declared before page, which points to it, so it is destroyed after page.
  RecordingRenderer renderer;
  TestPage page;
  std::unique_ptr<ZODDrawTruetypeText> first, shadow, second;
};

TEST_F(TextFixture, MonospacedTextSharesTheBaselineEvenly) {
  renderer.SetTextMonospacing(true);
  auto text = Make(u"abcd", {1, 2}, 10);
  EXPECT_TRUE(text->IsLaidOut());
  // After layout the advances are cumulative: each is the distance from the start to the end of
  // its character, here in steps of 10 / 4 = 2.5.
  EXPECT_EQ(text->GetAdvances(), (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));
  const DLRect& extents = text->GetStoredExtents();
  EXPECT_FLOAT_EQ(extents.minX, 1.0f);
  EXPECT_FLOAT_EQ(extents.maxX, 11.0f);
  // The baseline is at y = 2, so the box reaches from 2 - 2 = 0 to 2 + 8 = 10.
  EXPECT_NEAR(extents.minY, 0.0f, 1e-6);
  EXPECT_NEAR(extents.maxY, 10.0f, 1e-6);

  text->Render(renderer, nullptr);
  const auto drawn = renderer.CallsNamed("DrawText");
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].text.Compare(u"abcd"), 0);
  EXPECT_EQ(drawn[0].advances, text->GetAdvances());
  EXPECT_FLOAT_EQ(drawn[0].points[0].x, 1.0f);
}

TEST_F(TextFixture, ALineFeedEndingTheRunDrawsNothing) {
  renderer.SetTextMonospacing(true);
  auto text = Make(u"abcd", {1, 2}, 10);
  text->AppendBreak(true, false, 0.0f);
  ASSERT_EQ(text->GetText().Compare(u"abcd\n"), 0);
  text->Render(renderer, nullptr);
  const auto drawn = renderer.CallsNamed("DrawText");
  ASSERT_EQ(drawn.size(), 1u);
  // The line feed stays in the element's text and is left out only of the draw call.
  EXPECT_EQ(drawn[0].text.Compare(u"abcd"), 0);
}

TEST_F(TextFixture, LoaderTextIsCleanedOfNarrowSpaces) {
  // The space width is 0.4 x 10: a space narrower than 1 goes, a wider tab becomes a space.
  auto text = Make(u"a b\tc", {0, 0}, 20.5f, {5, 0.5f, 5, 5, 5});
  EXPECT_EQ(text->GetText().Compare(u"ab c"), 0);
  // The dropped space takes its 0.5 off the baseline, 20.5 - 0.5 = 20, and the following
  // characters close up. The tab keeps its advance of 5 as a space.
  EXPECT_FLOAT_EQ(text->GetBaselineLength(), 20.0f);
  EXPECT_EQ(text->GetAdvances(), (std::vector<float>{5, 10, 15, 20}));
}

TEST_F(TextFixture, TextRunsBackwardsAlongANegativeBaseline) {
  auto text = Make(u"ab", {10, 0}, -4, {2, 2});
  // The cumulative advances run downwards from 0, so the text covers x from 10 - 4 = 6 to 10. The
  // box still reaches 2 below and 8 above.
  EXPECT_EQ(text->GetAdvances(), (std::vector<float>{-2.0f, -4.0f}));
  EXPECT_FLOAT_EQ(text->GetStoredExtents().minY, -2.0f);
  EXPECT_FLOAT_EQ(text->GetStoredExtents().minX, 6.0f);
  EXPECT_FLOAT_EQ(text->GetStoredExtents().maxX, 10.0f);
}

TEST_F(TextFixture, ShadowTextTakesNoPartInTheRunningIndex) {
  MakeLine();
  // Passed by reference: each run that takes part adds its character count, so one variable
  // numbers the whole page and must be reset before another pass.
  int index = 0;
  for (ZODDrawTruetypeText* text : Line()) text->HighlightTextRange(renderer, nullptr, index, 5, 6);
  EXPECT_EQ(index, 8);
  const auto highlights = renderer.CallsNamed("AddHighlightPolygon");
  ASSERT_EQ(highlights.size(), 1u);  // only "fg" of the second run
  // The range 5 to 6 includes both ends. The second run starts at number 4, so these are its
  // characters 1 and 2, covering x from 1 to 3, and y from 20 - 2 to 20 + 8.
  EXPECT_FLOAT_EQ(highlights[0].points[0].x, 1.0f);
  EXPECT_FLOAT_EQ(highlights[0].points[2].x, 3.0f);
  EXPECT_FLOAT_EQ(highlights[0].points[0].y, 18.0f);
  EXPECT_FLOAT_EQ(highlights[0].points[1].y, 28.0f);

  CPointList outline;
  index = 0;
  std::vector<int> touched;
  for (ZODDrawTruetypeText* text : Line()) touched.push_back(text->CollectTextRangeOutline(outline, nullptr, index, 2, 4));
  // The result tells whether a run was touched: numbers 2 to 4 are "cd" and "e". Each touched run
  // adds four corners, eight in all.
  EXPECT_EQ(touched, (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(outline.GetCount(), 8);
  EXPECT_EQ(index, 8);

  index = 0;
  // The boxes reach from -2 to 8 and from 18 to 28, all inside -5 to 30. The shadow copy answers
  // true as well but does not advance the index.
  for (ZODDrawTruetypeText* text : Line()) EXPECT_TRUE(text->IsWithinVerticalSpan({0, -5}, {0, 30}, index));
  EXPECT_EQ(index, 8);
  index = 0;
  EXPECT_FALSE(first->IsWithinVerticalSpan({0, 0}, {0, 30}, index));  // its descent reaches below 0
}

TEST_F(TextFixture, FindsTheCharacterUnderAPointAboveTheBaseline) {
  MakeLine();
  struct Case {
    DLPoint point;
    bool found;
    int index;
  };
  const Case cases[] = {
      {{2.5f, 21.0f}, true, 6},   // "g", between baseline and top, after the 4 of the first run
      {{2.5f, 19.0f}, false, 8},  // the same column in the descent below the baseline
      {{0.5f, 7.9f}, true, 0},    // "a" near its top
      {{5.0f, 21.0f}, false, 8},  // beyond the runs
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.point.x << ", " << c.point.y);
    int index = 0;
    bool found = false;
    DLPoint point = c.point;
    for (ZODDrawTruetypeText* text : Line()) {
      // A hit leaves index at the number of the character found, so the loop must stop there. A
      // miss moves it past the run, which is why a failed search ends at 8.
      if (text->FindCharacterAt(point, point, index)) {
        found = true;
        break;
      }
    }
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(index, c.index);
  }
}

TEST_F(TextFixture, SearchFindsRunsOfCharactersWhoseCentresLieInside) {
  MakeLine();
  std::vector<int> starts, ends;
  int index = 0;
  // Centres lie at x + 0.5 and 4 above the baseline: "bc" and "fg".
  const DLRect rect = DLRect::FromBounds(1.0f, 0.0f, 2.9f, 30.0f);
  for (ZODDrawTruetypeText* text : Line()) text->FindTextInRectangle(rect, index, starts, ends);
  // "b" and "c" have centres at 1.5 and 2.5, inside 1 to 2.9, although the cell of "c" ends at 3;
  // 0.5 and 3.5 fall outside. Starts and ends are paired and both inclusive.
  EXPECT_EQ(starts, (std::vector<int>{1, 5}));
  EXPECT_EQ(ends, (std::vector<int>{2, 6}));
  EXPECT_EQ(index, 8);

  starts.clear();
  ends.clear();
  index = 0;
  // Centres of the first run lie at y = 4, outside the polygon, yet its four characters are still
  // counted. In the second run 0.5 and 1.5 are inside, giving 4 to 5.
  const DLPoint quad[4] = {{-1, 15}, {2, 15}, {2, 30}, {-1, 30}};
  for (ZODDrawTruetypeText* text : Line()) text->FindTextInPolygon(quad, 4, DLRect::FromBounds(-1, 15, 2, 30), index, starts, ends);
  EXPECT_EQ(starts, (std::vector<int>{4}));
  EXPECT_EQ(ends, (std::vector<int>{5}));
}

TEST_F(TextFixture, ErasingLeavesNothingOfTheRangeAndKeepsTheRestInPlace) {
  MakeLine();
  int index = 0;
  for (ZODDrawTruetypeText* text : Line()) text->EraseTextRange(index, 1, 5);
  EXPECT_EQ(index, 8);
  // Erased characters are replaced one for one with U+FFFF. The length of the run, and so the
  // number of each later character, stays the same.
  EXPECT_EQ(first->GetText().Compare(u"a\uFFFF\uFFFF\uFFFF"), 0);
  // The first erased character takes the width of the whole erased stretch, from 1 to 4, and the
  // others get none.
  EXPECT_EQ(first->GetAdvances(), (std::vector<float>{1, 4, 4, 4}));
  // The shadow copy erases the numbers of the text it duplicates.
  EXPECT_EQ(shadow->GetText().Compare(u"\uFFFF\uFFFFyz"), 0);
  EXPECT_EQ(second->GetText().Compare(u"\uFFFF\uFFFFgh"), 0);
  // "g" still starts at 2, where it was before the erasure.
  EXPECT_EQ(second->GetAdvances(), (std::vector<float>{2, 2, 3, 4}));

  DLString text;
  for (ZODDrawTruetypeText* t : Line()) t->AppendText(text);
  // The shadow copy adds nothing to the collected text.
  EXPECT_EQ(text.Compare(u"a\uFFFF\uFFFF\uFFFF\uFFFF\uFFFFgh"), 0);

  second->Render(renderer, nullptr);
  const auto drawn = renderer.CallsNamed("DrawText");
  ASSERT_EQ(drawn.size(), 1u);
  // The placeholders are passed on with the rest, so text and advances still match in length.
  EXPECT_EQ(drawn[0].text.Compare(u"\uFFFF\uFFFFgh"), 0);
}

TEST_F(TextFixture, ErasingAWholeRunKeepsItOnThePage) {
  renderer.SetTextMonospacing(true);
  auto text = Make(u"abc", {0, 0}, 3);
  // Starting at 10 gives the characters the numbers 10 to 12. The range may reach beyond the run
  // on both sides, and the index still advances by three.
  int index = 10;
  text->EraseTextRange(index, 0, 100);
  EXPECT_EQ(index, 13);
  EXPECT_EQ(text->GetText().Compare(u"\uFFFF\uFFFF\uFFFF"), 0);
  EXPECT_EQ(text->GetAdvances(), (std::vector<float>{3, 3, 3}));
  // Placeholders count as characters, so a fully erased run is not empty and can still be added to
  // the page.
  EXPECT_FALSE(text->IsEmpty());
  EXPECT_FALSE(text->AddToPage(&page));
  // The false result does not mean the element was refused: it is in the list, whose DeleteAll
  // frees it. The unique_ptr has to let go first, or the element would be deleted twice.
  text.release();
  EXPECT_EQ(page.displayList.GetCount(), 1);
  page.displayList.DeleteAll();
}

TEST_F(TextFixture, ShadowTextUnderAnAreaErasesItsOwnCharacters) {
  MakeLine();
  // Two quadrilaterals in one array: the first spans x from -1 to 3, the second acts as a hole
  // from 0.9 to 2. "w" at 0.5 and "y" at 2.5 are erased, "x" at 1.5 lies in the hole, and "z" at
  // 3.5 is outside.
  const DLPoint areas[8] = {{-1, 15}, {3, 15}, {3, 30}, {-1, 30}, {0.9f, 15}, {2, 15}, {2, 30}, {0.9f, 30}};
  bool changed = false;
  EXPECT_EQ(shadow->ClipOutRectangles(areas, 4, 4, DLRect::FromBounds(-1, 15, 3, 30), &page, changed, 0, 0), 0);
  EXPECT_EQ(shadow->GetText().Compare(u"\uFFFFx\uFFFFz"), 0);
  EXPECT_TRUE(shadow->IsShadow());
  // Text that is not shadow is left to the page.
  EXPECT_EQ(second->ClipOutRectangles(areas, 4, 0, DLRect::FromBounds(-1, 15, 3, 30), &page, changed, 0, 0), 0);
  // Only the shadow flag differs: the same area over the same position leaves this run untouched.
  EXPECT_EQ(second->GetText().Compare(u"efgh"), 0);
}

TEST_F(TextFixture, NumbersOnlyTextThatTakesPart) {
  MakeLine();
  std::map<const ZODElement*, int> numbers;
  for (ZODDrawTruetypeText* text : Line()) text->NumberTextElements(numbers);
  // Numbering an element again neither adds an entry nor changes its number.
  first->NumberTextElements(numbers);
  // Checked before the lookups below, since operator[] would insert a 0 for an absent element.
  EXPECT_EQ(numbers.size(), 2u);
  EXPECT_EQ(numbers[first.get()], 0);
  EXPECT_EQ(numbers[second.get()], 1);
}

class IndexPage : public ZODTextIndexBuilder {
 public:
  // Appends, so the text of successive runs ends up in one string.
  void AppendPageText(const DLString& text) override { text_ += text; }
  DLString text_;
};

TEST_F(TextFixture, IndexesAndJoinsLinesOfTheTextThatTakesPart) {
  MakeLine();
  IndexPage index;
  for (ZODDrawTruetypeText* text : Line()) text->AppendToTextIndex(index);
  EXPECT_EQ(index.text_.Compare(u"abcdefgh"), 0);

  auto continued = Make(u"ij", {4, 0}, 2);  // starts where "abcd" ends, on its bottom
  // The shadow copy stands between the two runs that join, and must not break their line.
  const std::vector<ZODDrawTruetypeText*> order = {first.get(), shadow.get(), continued.get(), second.get()};
  ZODPageTextLines joined;
  DLMatrix shift;
  shift.SetAffine(1, 0, 0, 1, 5, 0);
  for (ZODDrawTruetypeText* text : order) text->CollectTextLines(joined, &shift);
  ASSERT_EQ(joined.GetLines().size(), 2u);
  ASSERT_EQ(joined.GetLines()[0].runs.size(), 2u);
  EXPECT_EQ(joined.GetLines()[0].runs[1].element, continued.get());
  EXPECT_TRUE(joined.GetLines()[0].runs[1].hasMatrix);
  // m20 is the translation along x; the matrix is kept with the run.
  EXPECT_EQ(joined.GetLines()[0].runs[1].matrix.m20(), 5.0);
  EXPECT_EQ(joined.GetLines()[1].runs[0].element, second.get());

  ZODPageTextLines separate(false);
  for (ZODDrawTruetypeText* text : order) text->CollectTextLines(separate, nullptr);
  // With joining off, each of the three runs that take part forms a line of its own.
  EXPECT_EQ(separate.GetLines().size(), 3u);
}

TEST_F(TextFixture, PrivateUseCharactersThatDrawNothingBecomeSpaces) {
  ZODFontManager fonts;
  renderer.Begin(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &fonts, nullptr);
  // Set again after Begin, so the layout doesn't depend on what Begin does to the text state.
  renderer.SetTextHeight(10.0f);
  const DLString name(u"DLFONT:Symbols");
  renderer.SetTextFontName(&name);
  auto* symbols = new ZODFont;
  // Taken after the height and the name are set, so the font matches the state in which Make looks
  // for it.
  symbols->SetDescription(renderer.GetFontDescription());
  symbols->AddGlyphFromPoints(0xE001, nullptr, nullptr, 0, 0.5f);
  fonts.AddFont(ZODFontRef(symbols));
  auto text = Make(u"a\uE001\uE002", {0, 0}, 15, {5, 5, 5});
  // U+E001 has a glyph without points and becomes a space. U+E002 has no glyph in this font and is
  // kept.
  EXPECT_EQ(text->GetText().Compare(u"a \uE002"), 0);
  EXPECT_EQ(text->GetFont().Get(), symbols);
}

TEST_F(TextFixture, DuplicatesOverlapInTheirFirstCharacter) {
  renderer.SetTextMonospacing(true);
  auto text = Make(u"Total", {10, 10}, 5);
  // Trailing blanks do not count. Characters may be missing from the other text, as in "Tal", but
  // "Totals" with one more is no duplicate.
  EXPECT_TRUE(text->IsDuplicatedBy(*Make(u"Total  ", {10.2f, 10.5f}, 7)));
  EXPECT_TRUE(text->IsDuplicatedBy(*Make(u"Tal", {10.2f, 10}, 3)));
  EXPECT_FALSE(text->IsDuplicatedBy(*Make(u"Totals", {10, 10}, 6)));
  // Characters are one unit wide: a shift of 0.6 leaves 0.4 of the first covered, while the 0.2
  // above leaves 0.8.
  EXPECT_FALSE(text->IsDuplicatedBy(*Make(u"Total", {10.6f, 10}, 5)));  // overlaps less than half
}

TEST_F(TextFixture, ExportGeometryFollowsTheBaseline) {
  renderer.SetTextMonospacing(true);
  renderer.SetTextOrientation(1.5707964f);
  auto text = Make(u"ab", {5, 5}, 4);
  ZODTextGeometry geometry;
  text->GetTextGeometry(geometry, nullptr);
  EXPECT_NEAR(geometry.angle, 1.5707964f, 1e-6);
  EXPECT_NEAR(geometry.height, 10.0f, 1e-5);
  EXPECT_NEAR(geometry.origin.x, 7.0f, 1e-5);  // two below the upward baseline lies to its right
  EXPECT_NEAR(geometry.origin.y, 5.0f, 1e-5);
  ASSERT_EQ(geometry.widths.size(), 2u);
  // The exported widths are those of single characters, 4 / 2 = 2; a cumulative value would be 4
  // here.
  EXPECT_NEAR(geometry.widths[1], 2.0f, 1e-5);
}

TEST_F(TextFixture, EditingKeepsAdvancesAndBaselineInStep) {
  renderer.SetTextMonospacing(true);
  auto text = Make(u"end  ", {0, 0}, 5);
  // The second argument drops the trailing blanks before the line feed is added. The line feed has
  // no width, so the last two advances are both 3 and the baseline shrinks from 5 to 3.
  text->AppendBreak(true, true, 0.0f);
  EXPECT_EQ(text->GetText().Compare(u"end\n"), 0);
  EXPECT_EQ(text->GetAdvances(), (std::vector<float>{1, 2, 3, 3}));
  EXPECT_FLOAT_EQ(text->GetBaselineLength(), 3.0f);
  text->ReplaceTrailingNewline();
  EXPECT_EQ(text->GetText().Compare(u"end "), 0);

  auto word = Make(u"go", {0, 0}, 2);
  // With the first argument false a space is added instead, using the given width: 2 + 1.5 = 3.5.
  word->AppendBreak(false, true, 1.5f);
  EXPECT_EQ(word->GetText().Compare(u"go "), 0);
  EXPECT_EQ(word->GetAdvances(), (std::vector<float>{1, 2, 3.5f}));
  // The space is only 1.5 wide, so a request for 5 takes off 1.5 and ends at 2, where "o" ends.
  word->ShrinkLastAdvance(5.0f, true);  // no more than the last character's own advance
  EXPECT_EQ(word->GetAdvances(), (std::vector<float>{1, 2, 2}));
  EXPECT_FLOAT_EQ(word->GetBaselineLength(), 2.0f);
  // GetAdvance gives the width of one character, 2 - 1 = 1, not the cumulative value, and 0 for an
  // index past the end.
  EXPECT_FLOAT_EQ(word->GetAdvance(1), 1.0f);
  EXPECT_FLOAT_EQ(word->GetAdvance(7), 0.0f);
  // A character of 0 removes the one at that index; another value replaces it.
  word->SetCharacter(0, 2);
  word->SetCharacter(u'o', 0);
  EXPECT_EQ(word->GetText().Compare(u"oo"), 0);
  // Removed from the back, so index 0 is still valid for the last call.
  word->SetCharacter(0, 1);
  word->SetCharacter(0, 0);
  EXPECT_TRUE(word->IsEmpty());
  EXPECT_FLOAT_EQ(word->GetBaselineLength(), 0.0f);
}

}  // namespace
}  // namespace OXU::testing
