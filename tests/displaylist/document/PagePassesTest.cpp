/*
 * Checks two passes that rewrite a page's display list: burning, which cuts content out of given
 * areas, and occlusion, which drops content hidden by later opaque shapes. Two stub elements stand
 * in for real drawings. One finds and blanks characters by a running index, the other logs its
 * visits and returns a chosen answer. Each test fills a page, runs one pass and then compares the
 * surviving elements, their order and the visit log. Areas go to the burn as one flat point array,
 * primary corners first and secondary corners after them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageAreaBurning.h"
#include "displaylist/document/ZODPageOcclusion.h"
#include "displaylist/elements/CreateDLElement.h"
#include "displaylist/elements/ZODDrawPointArrays.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace OXU::testing {
namespace {

// Text laid out one unit per character along y = row, addressed by the running index.
class RowText : public ZODElement {
 public:
  RowText(std::u16string text, float row) : ZODElement(TypeCode::kTruetypeText), text_(std::move(text)), row_(row) {}
  void Initialize(const void*, const DLMatrix&, ZODPageContext*) override {}
  void Read(CDLIOIn&, int32_t, ZODPageContext*) override {}
  void Write(CDLIOOut&) override {}
  int GetTextLength() const override { return static_cast<int>(text_.size()); }
  void FindTextInPolygon(const DLPoint*, int, const DLRect& bounds, int& index, std::vector<int>& starts,
                         std::vector<int>& ends) override {
    // The reported runs are inclusive at both ends. With bounds x 1..3 on row 0, the centres 1.5
    // and 2.5 are inside, so start = index + 1 is pushed at i = 1 and end = index + 2 at i = 3.
    bool inRun = false;
    for (int i = 0; i < GetTextLength(); ++i) {
      // Testing the centre of the unit cell keeps an area edge that lies on a cell border from
      // being ambiguous.
      const bool inside = bounds.ContainsPoint(DLPoint{i + 0.5f, row_ + 0.5f});
      if (inside && !inRun) starts.push_back(index + i);
      if (!inside && inRun) ends.push_back(index + i - 1);
      inRun = inside;
    }
    // A run that reaches the last character meets no outside character to close it, so it is
    // closed here; otherwise starts and ends would differ in length.
    if (inRun) ends.push_back(index + GetTextLength() - 1);
    // The index moves on even when nothing matched, because it numbers characters across all
    // texts: HELLO takes 0..4 and WORLD 5..9.
    index += GetTextLength();
  }
  void EraseTextRange(int& index, int first, int last) override {
    // The range is inclusive and uses the same running numbers as the search, so both walks must
    // pass the texts in the same order and advance by the full length.
    for (int i = 0; i < GetTextLength(); ++i)
      if (index + i >= first && index + i <= last) text_[i] = 0xFFFF;
    index += GetTextLength();
  }
  const std::u16string& Text() const { return text_; }

 private:
  std::u16string text_;
  float row_;
};

// A drawing that records its visits and answers the burning pass as it is told.
class ScriptedCut : public ZODElement {
 public:
  enum Action { kStay, kRemove, kInsertBefore, kInsertAfter };
  ScriptedCut(std::vector<int>& visits, int id, Action action)
      : ZODElement(TypeCode::kPolygon), visits_(visits), id_(id), action_(action) {}
  void Initialize(const void*, const DLMatrix&, ZODPageContext*) override {}
  void Read(CDLIOIn&, int32_t, ZODPageContext*) override {}
  void Write(CDLIOOut&) override {}
  int ClipOutRectangles(const DLPoint*, int, int, const DLRect&, ZODPageContext* page, bool& changed, int,
                        int) override {
    // Logged before the action is chosen, so an element that is then removed still shows up as
    // visited.
    visits_.push_back(id_);
    ZODElementGroup& group = page->GetCurrentGroup();
    switch (action_) {
      case kRemove:
        return kClipOutRemove;
      case kInsertBefore:
        // The piece gets ten times the id, 2 giving 20, and shares the log, so a visit to it would
        // be seen there.
        group.InsertAtCursor(new ScriptedCut(visits_, id_ * 10, kStay));
        // Stepping past the new piece lets the pass carry on from this element, which is why 20
        // never appears in the log.
        group.Next();
        changed = true;
        return kClipOutInserted;
      case kInsertAfter:
        // The answer is "replaced": the pass drops this element, and the piece behind it is the
        // next one visited.
        group.InsertAfterCursor(new ScriptedCut(visits_, id_ * 10, kStay));
        return kClipOutReplaced;
      default:
        return kClipOutUnchanged;
    }
  }
  int Id() const { return id_; }

 private:
  // Held by reference, so the test's vector must still exist whenever a pass may call this
  // element.
  std::vector<int>& visits_;
  int id_;
  Action action_;
};

// The corners run round the rectangle from its minimum corner, four points to a rectangle, which
// is why the burn counts below are multiples of four.
std::vector<DLPoint> Quad(float minX, float minY, float maxX, float maxY) {
  return {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}};
}

// Elements of other classes fail the cast and are skipped, so a clip record in the list leaves no
// trace in the result.
std::vector<int> Ids(ZODDisplayList& list) {
  std::vector<int> ids;
  for (auto it = list.GetBeginNode(); it != list.GetEndNode(); ++it)
    if (auto* cut = dynamic_cast<ScriptedCut*>(*it)) ids.push_back(cut->Id());
  return ids;
}

TEST(PageBurning, DrivesEveryElementAndRemovesWhatAsksToGo) {
  ZODPage page;
  std::vector<int> visits;
  ZODDisplayList& list = page.GetDisplayList();
  list.Append(new ScriptedCut(visits, 1, ScriptedCut::kRemove));  // the first element goes
  list.Append(new ScriptedCut(visits, 2, ScriptedCut::kInsertBefore));
  list.Append(new ScriptedCut(visits, 3, ScriptedCut::kInsertAfter));
  list.Append(CreateDLElement(TypeCode::kModifyClipRegion));  // clips are never cut
  list.Append(new ScriptedCut(visits, 4, ScriptedCut::kStay));
  const std::vector<DLPoint> areas = Quad(0, 0, 10, 10);
  // Four primary points and no secondary ones: a single area with nothing exempted.
  const ZODBurnResult result = BurnAreas(page, areas.data(), 4, 0, 0);
  // Pieces inserted before an element are not visited; one inserted after it is, next.
  EXPECT_EQ(visits, (std::vector<int>{1, 2, 3, 30, 4}));
  // Element 1 is removed, 20 stands before the surviving 2, 30 has taken the place of 3, and 4 is
  // untouched.
  EXPECT_EQ(Ids(list), (std::vector<int>{20, 2, 30, 4}));
  EXPECT_TRUE(result.vectorRemoved);
  EXPECT_FALSE(result.rasterRemoved);
}

TEST(PageBurning, ErasesTextUnderPrimaryAreasOutsideSecondaryOnes) {
  ZODPage page;
  auto* first = new RowText(u"HELLO", 0);
  auto* second = new RowText(u"WORLD", 2);
  page.GetDisplayList().Append(first);
  page.GetDisplayList().Append(second);
  // Primary: columns 1..3 of both rows; secondary keeps column 2 of the first row.
  std::vector<DLPoint> areas = Quad(1, 0, 3, 1);
  const std::vector<DLPoint> lower = Quad(1, 2, 4, 3);
  const std::vector<DLPoint> kept = Quad(2, 0, 3, 1);
  areas.insert(areas.end(), lower.begin(), lower.end());
  areas.insert(areas.end(), kept.begin(), kept.end());
  // The first eight points are the two primary rectangles and the next four the secondary one, so
  // the order of the inserts above must match these counts.
  BurnAreas(page, areas.data(), 8, 4, 0);
  // The first primary area covers characters 1 and 2, and the secondary area gives 2 back, leaving
  // only the E to blank.
  EXPECT_EQ(first->Text(), std::u16string(u"H\uFFFFLLO"));
  // Columns 1 to 3 of the second row are characters 6 to 8 in the running count, since HELLO used
  // up 0 to 4.
  EXPECT_EQ(second->Text(), std::u16string(u"W\uFFFF\uFFFF\uFFFFD"));
}

// No region can be made of a coordinate that is not finite: such a burn is refused whole,
// before any element is cut.
TEST(PageBurning, APageOrAreaWithACoordinateNotFiniteIsRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    DLRect extents;
    std::vector<DLPoint> areas;  // one primary, one secondary
  };
  const DLRect page = DLRect::FromBounds(0, 0, 10, 10);
  std::vector<DLPoint> finite = Quad(0, 0, 5, 5);
  const std::vector<DLPoint> kept = Quad(1, 1, 2, 2);
  finite.insert(finite.end(), kept.begin(), kept.end());
  // Each case spoils one input and leaves the rest valid. Points 0..3 are the primary rectangle
  // and 4..7 the secondary, so index 2 is a primary corner and index 6 a secondary one.
  const std::vector<Case> cases = {
      {"page extents NaN", DLRect::FromBounds(0, 0, nan, nan), finite},
      {"page extents infinite", DLRect::FromBounds(-inf, 0, 10, 10), finite},
      {"primary corner NaN", page, [&] { auto a = finite; a[2].x = nan; return a; }()},
      {"secondary corner infinite", page, [&] { auto a = finite; a[6].y = inf; return a; }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZODPage burnt;
    burnt.SetExtents(c.extents);
    std::vector<int> visits;
    // This element would go at its first visit, so an empty log and a count of one together prove
    // that the refusal came before any cutting.
    burnt.GetDisplayList().Append(new ScriptedCut(visits, 1, ScriptedCut::kRemove));
    EXPECT_TRUE(BurnAreas(burnt, c.areas.data(), 4, 4, 0).refused);
    EXPECT_TRUE(visits.empty());
    EXPECT_EQ(burnt.GetDisplayList().GetCount(), 1);
  }
  // The counter-check: the same areas on a page with finite extents are accepted, so the refusals
  // above come from the spoilt coordinate.
  ZODPage sound;
  sound.SetExtents(page);
  EXPECT_FALSE(BurnAreas(sound, finite.data(), 4, 4, 0).refused);
}

TEST(PageBurning, TooFewPointsBurnNothing) {
  ZODPage page;
  std::vector<int> visits;
  page.GetDisplayList().Append(new ScriptedCut(visits, 1, ScriptedCut::kRemove));
  const std::vector<DLPoint> areas = Quad(0, 0, 1, 1);
  // Three points do not make up one rectangle, and the next call gives a count without an array;
  // both must return without visiting anything.
  BurnAreas(page, areas.data(), 3, 0, 0);
  BurnAreas(page, nullptr, 4, 0, 0);
  EXPECT_TRUE(visits.empty());
  EXPECT_EQ(page.GetDisplayList().GetCount(), 1);
}

// Builds the element directly and returns its pointer, so that tests can check by identity which
// polygon survived.
ZODElement* Polygon(ZODPage& page, float minX, float minY, float maxX, float maxY) {
  const std::vector<DLPoint> points = Quad(minX, minY, maxX, maxY);
  DLInsertFlaggedPoints record{0, 4, points.data()};
  ZODElement* polygon = CreateDLElement(TypeCode::kPolygon);
  polygon->Initialize(&record, DLMatrix(), &page);
  page.GetDisplayList().Append(polygon);
  return polygon;
}

TEST(PageOcclusion, DropsWhatALaterOpaqueRectangleCovers) {
  ZODPage page;
  Polygon(page, 2, 2, 3, 3);                                 // under the cover: goes
  ZODElement* straddling = Polygon(page, 3, 3, 9, 9);       // reaches out: stays
  page.GetDisplayList().Append(new RowText(u"kept", 2.5f));  // text stays
  ZODElement* cover = Polygon(page, 1, 1, 5, 5);
  // Same rectangle as the first polygon; only its place after the cover saves it, so the pass must
  // respect drawing order.
  ZODElement* above = Polygon(page, 2, 2, 3, 3);             // drawn over the cover: stays
  EXPECT_EQ(RemoveOccludedContent(page), 1);
  ZODDisplayList& list = page.GetDisplayList();
  ASSERT_EQ(list.GetCount(), 4);
  list.Rewind();
  // After a rewind the first step lands on the first element. The two steps further down pass over
  // the text to reach the cover.
  list.Next();
  EXPECT_EQ(list.Current(), straddling);
  list.Next();
  list.Next();
  EXPECT_EQ(list.Current(), cover);
  list.Next();
  EXPECT_EQ(list.Current(), above);
}

TEST(PageOcclusion, ClipsAndNonSolidBrushesHideNothing) {
  // Each record is put between the small polygon and the one covering it, so the cover is drawn
  // under a clip, at half opacity or with a pen operation other than copy.
  for (uint32_t code : {TypeCode::kModifyClipRegion, TypeCode::kAlpha, TypeCode::kROPCode}) {
    ZODPage page;
    Polygon(page, 2, 2, 3, 3);
    ZODElement* record = CreateDLElement(code);
    float half = 0.5f;
    int32_t xorPen = 7;
    // Initialize reads its data through an untyped pointer, so the type must fit the record: a
    // float for alpha, a 32-bit integer for the raster operation.
    if (code == TypeCode::kAlpha) record->Initialize(&half, DLMatrix(), &page);
    if (code == TypeCode::kROPCode) record->Initialize(&xorPen, DLMatrix(), &page);
    page.GetDisplayList().Append(record);
    Polygon(page, 1, 1, 5, 5);
    EXPECT_EQ(RemoveOccludedContent(page), 0) << std::hex << code;
    EXPECT_EQ(page.GetDisplayList().GetCount(), 3);
  }
}

}  // namespace
}  // namespace OXU::testing
