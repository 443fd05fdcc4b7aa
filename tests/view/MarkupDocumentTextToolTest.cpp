// The tools that mark the page's own text (highlight, strikethrough, underline, strikeout), the
// blockout tool and the peek-through tool, driven with presses, moves and releases over a page
// of two lines of text, and checked by the markups they leave against the page's character
// boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "displaylist/elements/ZODHeader.h"
#include "foundation/LogManager.h"
#include "geometry/CPointList.h"
#include "geometry/DLMatrix.h"
#include "markup/model/RedlineBlockoutElement.h"
#include "markup/model/RedlineElementProperties.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/RedlineGeometryGroupElement.h"
#include "markup/model/ZODRedlineEvent.h"
#include "markup/tools/MarkupShapeGeometry.h"
#include "render/ZODViewState.h"
#include "view/MarkupToolFixture.h"
#include "view/ZODRedlineSourceTextTools.h"

namespace OXU::testing {
namespace {

constexpr float kNear = 0.01f;
constexpr int kPage = 2;
// The first line is 10 units high, the second 16.
constexpr float kFirstLineHeight = 10.0f;
constexpr float kSecondLineHeight = 16.0f;
constexpr const char16_t* kFirstLine = u"alpha beta";
constexpr const char16_t* kSecondLine = u"gamma delta";

class DocumentTextToolTest : public MarkupToolTest {
 protected:
  void AddPages() override {
    AddPage(0, 200, 100);
    AddPage(1, 200, 100);
    ASSERT_EQ(document.CreatePage(DLString(), DLString(), kPage), 0);
    PageRecordWriter w(*document.GetPage(kPage));
    w.Header(200, 100, 0.01f);
    w.TextFont(u"Arial", kFirstLineHeight, DLColor(0, 0, 0));
    w.Text(kFirstLine, DLPoint(20, 70), 0.0f);
    w.TextFont(u"Arial", kSecondLineHeight, DLColor(0, 0, 0));
    w.Text(kSecondLine, DLPoint(20, 30), 0.0f);
    w.End();
    document.GetPage(kPage)->GetHeader()->SetFlag(ZODHeader::kAllowProgressiveTextSelection, true);
  }

  void SetUp() override {
    MarkupToolTest::SetUp();
    // The markups lie over the document, whose text gives them their character boxes.
    markups.SetBaseDocument(&document);
    MatchPageToDocument(kPage);
    controller.GotoPage(kPage);
    markupView.FinishAnimation();
    DrawView();
  }

  // The window pixel over the middle of a character of the page's text.
  POINT OverCharacter(int index) {
    const std::vector<DLPoint> quad = Quads(index, index);
    EXPECT_EQ(quad.size(), 4u) << "character " << index;
    if (quad.size() != 4) return POINT{};
    const DLPoint centre((quad[0].x + quad[2].x) / 2, (quad[0].y + quad[2].y) / 2);
    const DLPoint device = markupView.GetViewState().GetPageToDevice().TransformPoint(centre);
    return POINT{static_cast<LONG>(std::lround(device.x)), static_cast<LONG>(std::lround(device.y))};
  }
  void DragOverText(int first, int last) {
    const POINT a = OverCharacter(first), b = OverCharacter(last);
    Drag(a.x, a.y, b.x, b.y);
  }
  // The page's own character quads, four corners each.
  std::vector<DLPoint> Quads(int first, int last) const {
    CPointList quads;
    const int count = markups.ForwardToBaseDocument(quads, kPage, first, last);
    return std::vector<DLPoint>(quads.GetPoints(), quads.GetPoints() + count * 4);
  }
  CRedlineGeometryGroupElement* LastGroup() const {
    return dynamic_cast<CRedlineGeometryGroupElement*>(LastCreated());
  }
  static int SecondLineStart() { return static_cast<int>(std::char_traits<char16_t>::length(kFirstLine)) + 1; }
};

std::u16string Text(const DLString& text) {
  return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength()));
}

// The character runs whose boxes touch (each box's left edge on the one before's right edge).
int TouchingRuns(const std::vector<DLPoint>& quads) {
  int runs = 0;
  for (size_t q = 0; q + 3 < quads.size(); q += 4) {
    const bool touches = q > 0 && std::fabs(quads[q + 1].x - quads[q - 2].x) < 1e-6f &&
                         std::fabs(quads[q + 1].y - quads[q - 2].y) < 1e-6f &&
                         std::fabs(quads[q].x - quads[q - 1].x) < 1e-6f && std::fabs(quads[q].y - quads[q - 1].y) < 1e-6f;
    if (!touches) ++runs;
  }
  return runs;
}

TEST_F(DocumentTextToolTest, HighlightingTwoWordsGivesOneFilledQuadPerRunOfTouchingCharacters) {
  controller.SetMouseTool(24);
  DragOverText(0, 9);
  CRedlineGeometryGroupElement* highlight = LastGroup();
  ASSERT_NE(highlight, nullptr);
  EXPECT_EQ(highlight->GetTypeId(), kRedlineGeometryGroup);
  EXPECT_TRUE(highlight->IsFixed());
  EXPECT_FALSE(markupView.HasHighlights()) << "the text selection ends with the markup";

  // The page's boxes of the two words, and the runs in which they touch: one quad each.
  const std::vector<DLPoint> characters = Quads(0, 9);
  ASSERT_FALSE(characters.empty());
  const int runs = TouchingRuns(characters);
  EXPECT_EQ(runs, 1);
  ASSERT_EQ(highlight->GetGeometryCount(), runs);
  ASSERT_EQ(highlight->GetPointCount(), 4 * runs);
  EXPECT_EQ(highlight->GetGeometryKind(0), kGeometryHighlightPolygon);
  EXPECT_EQ(highlight->GetGeometryPointCount(0), 4);
  DLPoint first, last;
  highlight->GetPoint(first, 0);
  highlight->GetPoint(last, 2);
  EXPECT_NEAR(first.x, characters[0].x, kNear);
  EXPECT_NEAR(first.y, characters[0].y, kNear);
  EXPECT_NEAR(last.x, characters[characters.size() - 2].x, kNear);
  EXPECT_NEAR(last.y, characters[characters.size() - 2].y, kNear);

  // Across the two lines: the lines' boxes do not touch, so one quad a line.
  DragOverText(6, SecondLineStart() + 2);
  highlight = LastGroup();
  ASSERT_NE(highlight, nullptr);
  EXPECT_EQ(highlight->GetGeometryCount(), TouchingRuns(Quads(6, SecondLineStart() + 4)));
  EXPECT_EQ(highlight->GetGeometryCount(), 2);

  controller.ZoomCommand(kUndo);
  EXPECT_TRUE(highlight->IsDeleted());
}

// Strikethrough and underline: a two-point line and the character's box per character; the
// line width follows the height of the last line's characters.
TEST_F(DocumentTextToolTest, LineToolsTakeTheLastLinesHeightForTheirWidth) {
  struct Case {
    int tool;
    float widthPerHeight;
    bool middle;  // the line runs through the middle, else along the bottom
  } const cases[] = {{53, 8.0f, true}, {23, 4.0f, false}};
  for (const Case& c : cases) {
    controller.SetMouseTool(c.tool);
    DragOverText(2, SecondLineStart() + 2);
    CRedlineGeometryGroupElement* group = LastGroup();
    ASSERT_NE(group, nullptr) << c.tool;
    EXPECT_NEAR(group->GetLineWidth(), c.widthPerHeight * kSecondLineHeight / 100.0f, 0.05f) << c.tool;
    ASSERT_GE(group->GetGeometryCount(), 4) << c.tool;
    ASSERT_EQ(group->GetGeometryCount() % 2, 0);
    for (int g = 0; g < group->GetGeometryCount(); g += 2) {
      EXPECT_EQ(group->GetGeometryKind(g), kGeometryPolyline);
      EXPECT_EQ(group->GetGeometryPointCount(g), 2);
      EXPECT_EQ(group->GetGeometryKind(g + 1), kGeometryInvisiblePolygon);
      EXPECT_EQ(group->GetGeometryPointCount(g + 1), 4);
    }
    // The last line's line, against the page's box of the selected text on that line.
    const std::vector<DLPoint> boxes = Quads(2, SecondLineStart() + 4);
    ASSERT_GE(boxes.size(), 8u);
    const DLPoint* box = boxes.data() + boxes.size() - 4;
    DLPoint from, to;
    group->GetPoint(from, group->GetPointCount() - 6);
    group->GetPoint(to, group->GetPointCount() - 5);
    const float expectedY = c.middle ? (box[0].y + box[1].y) / 2 : box[0].y;
    EXPECT_NEAR(from.x, box[0].x, kNear) << c.tool;
    EXPECT_NEAR(from.y, expectedY, kNear) << c.tool;
    EXPECT_NEAR(to.x, box[3].x, kNear) << c.tool;
  }
}

TEST_F(DocumentTextToolTest, AStrikeoutScribblesOneStrokePerCharacterHeightOfLength) {
  struct Case {
    float height, length;
    size_t points;
  } const cases[] = {{10, 35, 10}, {10, 5, 4}, {10, 0, 4}, {10, 104, 22}};
  for (const Case& c : cases) {
    const DLPoint quad[4] = {{0, 0}, {0, c.height}, {c.length, c.height}, {c.length, 0}};
    const std::vector<DLPoint> scribble = StrikeoutScribble(quad);
    ASSERT_EQ(scribble.size(), c.points) << c.length;
    EXPECT_NEAR(scribble.front().x, 0.0f, kNear);
    EXPECT_NEAR(scribble.front().y, c.height / 2, kNear);
    EXPECT_NEAR(scribble.back().x, c.length, kNear);
    EXPECT_NEAR(scribble.back().y, c.height / 2, kNear);
    // Upper and lower vertices alternate, each within a seventh of the height of its band.
    for (size_t i = 1; i + 1 < scribble.size(); ++i) {
      const float band = i % 2 == 1 ? c.height * 0.75f : c.height * 0.25f;
      EXPECT_LE(std::fabs(scribble[i].y - band), c.height / 7 + kNear) << i;
    }
  }

  // Driven over a word of the page: one polyline of 2n + 2 points over its box, n strokes for
  // its length in heights.
  controller.SetMouseTool(22);
  DragOverText(0, 4);
  CRedlineGeometryGroupElement* strikeout = LastGroup();
  ASSERT_NE(strikeout, nullptr);
  const std::vector<DLPoint> word = Quads(0, 4);
  ASSERT_EQ(word.size(), 4u);
  const float height = std::hypot(word[1].x - word[0].x, word[1].y - word[0].y);
  const float length = std::hypot(word[2].x - word[1].x, word[2].y - word[1].y);
  ASSERT_EQ(strikeout->GetGeometryCount(), 1);
  EXPECT_EQ(strikeout->GetGeometryKind(0), kGeometryPolyline);
  EXPECT_EQ(strikeout->GetGeometryPointCount(0), 2 * std::max(1L, std::lround(length / height)) + 2);
  EXPECT_NEAR(strikeout->GetLineWidth(), 8.0f * height / 100.0f, 0.01f);
}

TEST_F(DocumentTextToolTest, AReleaseOverNoTextMakesNothing) {
  controller.SetMouseTool(24);
  const int steps = markups.GetUndoEventCount();
  Drag(5, 5, 30, 20);
  EXPECT_EQ(markups.GetUndoEventCount(), steps);
  EXPECT_EQ(markups.CountMatchingElements(kRedlineGeometryGroup, false, false), 0);
}

TEST_F(DocumentTextToolTest, ABlockoutCoversTheDraggedRectangleOffTextAndTheSelectedCharactersOnIt) {
  controller.SetMouseTool(33);
  // Empty page area, 50 x 30 device units: 25 x 15 page units at this zoom.
  Drag(300, 20, 350, 50);
  auto* area = dynamic_cast<CRedlineBlockoutElement*>(LastCreated());
  ASSERT_NE(area, nullptr);
  ASSERT_EQ(area->GetPointCount(), 4);
  const DLRect onScreen = OnScreen(*area);
  EXPECT_NEAR(onScreen.GetWidth(), 50.0f, 0.1f);
  EXPECT_NEAR(std::fabs(onScreen.GetHeight()), 30.0f, 0.1f);
  EXPECT_EQ(host.Count(35), 1) << "the host hears of the blockout";

  // The same press on text: the selected characters' boxes, and the text they cover.
  DragOverText(0, 4);
  auto* text = dynamic_cast<CRedlineBlockoutElement*>(LastCreated());
  ASSERT_NE(text, nullptr);
  ASSERT_NE(text, area);
  const std::vector<DLPoint> characters = Quads(0, 4);
  ASSERT_EQ(text->GetPointCount(), static_cast<int>(characters.size()));
  for (int i = 0; i < text->GetPointCount(); ++i) {
    DLPoint point;
    text->GetPoint(point, i);
    EXPECT_NEAR(point.x, characters[static_cast<size_t>(i)].x, kNear) << i;
    EXPECT_NEAR(point.y, characters[static_cast<size_t>(i)].y, kNear) << i;
  }
  std::vector<int32_t> starts, ends;
  text->CollectCoveredText(starts, ends);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0], 0);
  EXPECT_EQ(ends[0], 4);
  EXPECT_FALSE(markupView.HasHighlights());

  // A rectangle pressed off the text and dragged over the first line covers its characters.
  const std::vector<DLPoint> first = Quads(0, 9);
  ASSERT_EQ(first.size(), 4u);
  const DLMatrix& toDevice = markupView.GetViewState().GetPageToDevice();
  const DLPoint from = toDevice.TransformPoint(DLPoint(first[1].x - 3, first[1].y + 3));
  const DLPoint to = toDevice.TransformPoint(DLPoint(first[3].x + 3, first[3].y - 1));
  Drag(static_cast<int>(from.x), static_cast<int>(from.y), static_cast<int>(to.x), static_cast<int>(to.y));
  auto* over = dynamic_cast<CRedlineBlockoutElement*>(LastCreated());
  ASSERT_NE(over, nullptr);
  EXPECT_EQ(over->GetPointCount(), 4);
  starts.clear();
  ends.clear();
  over->CollectCoveredText(starts, ends);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0], 0);
  EXPECT_GE(ends[0], 9) << "the line and at most its end";
  EXPECT_LE(ends[0], 10);

  // A click, on text or off it, makes none.
  const int steps = markups.GetUndoEventCount();
  const POINT onText = OverCharacter(7);
  Click(onText.x, onText.y);
  Drag(300, 20, 303, 23);
  EXPECT_EQ(markups.GetUndoEventCount(), steps);
}

TEST_F(DocumentTextToolTest, APeekThroughCutsOneWindowIntoEveryBlockoutItMeetsInOneUndoStep) {
  CRedlineElement* left = AddRectangle(kPage, DLRect::FromBounds(100, 10, 130, 40), kRedlineBlockout);
  CRedlineElement* right = AddRectangle(kPage, DLRect::FromBounds(140, 10, 170, 40), kRedlineBlockout);
  CRedlineElement* apart = AddRectangle(kPage, DLRect::FromBounds(180, 80, 195, 95), kRedlineBlockout);
  DrawView();
  const auto device = [&](float x, float y) {
    return markupView.GetViewState().GetPageToDevice().TransformPoint(DLPoint(x, y));
  };
  controller.SetMouseTool(40);
  const int steps = markups.GetUndoEventCount();
  // Ten device units each way is not yet a window.
  DLPoint a = device(110, 30);
  Drag(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(a.x) + 10, static_cast<int>(a.y) + 10);
  EXPECT_EQ(markups.GetUndoEventCount(), steps);

  a = device(120, 30);
  const DLPoint b = device(150, 20);
  Drag(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y));
  ASSERT_EQ(markups.GetUndoEventCount(), steps + 1);
  const ZODRedlineEvent* window = markups.GetLastUndoEvent();
  EXPECT_EQ(window->GetKind(), kRedlineEventBlockoutPeekThrough);
  EXPECT_EQ(window->GetElementCount(), 2);
  for (CRedlineElement* blockout : {left, right})
    EXPECT_EQ(static_cast<CRedlineBlockoutElement*>(blockout)->GetPeekThroughPointCount(), 4);
  EXPECT_EQ(static_cast<CRedlineBlockoutElement*>(apart)->GetPeekThroughPointCount(), 0);

  markups.Undo();
  for (CRedlineElement* blockout : {left, right})
    EXPECT_EQ(static_cast<CRedlineBlockoutElement*>(blockout)->GetPeekThroughPointCount(), 0);

  // A window that meets no blockout records nothing.
  const int afterUndo = markups.GetUndoEventCount();
  const DLPoint c = device(20, 95), d = device(60, 85);
  Drag(static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(d.x), static_cast<int>(d.y));
  EXPECT_EQ(markups.GetUndoEventCount(), afterUndo);
}

// Redacting text like the selection: the trimmed selection's every occurrence, as a whole word
// only when the selection is one; the log keeps the length and the matching, never the text.
TEST_F(DocumentTextToolTest, RedactingTextLikeTheSelectionNeedsTwoCharactersAndLogsNoText) {
  const auto select = [&](int first, int last) {
    ZODTextHighlight range;
    range.Set(kPage, first, last, DLColor());
    markupView.ClearHighlights();
    markupView.SetHasHighlights(true);
    markupView.SetHighlights({range}, false, false);
  };
  const auto loggedWholeWord = [&] {
    CLogManagerAccessor log;
    CXMLElement& root = log->GetDocument();
    for (int i = root.GetChildCount() - 1; i >= 0; --i) {
      const CXMLElement* data = root.GetChild(i)->FindChild(u"Data");
      if (root.GetChild(i)->GetName().Compare(u"RedactTextLikeSelection") == 0 && data != nullptr)
        return Text(data->GetChildValue(u"matchWholeWord"));
    }
    return std::u16string(u"none");
  };
  select(0, 0);
  EXPECT_FALSE(controller.RedactTextLikeSelection()) << "one character";
  EXPECT_EQ(markups.CountMatchingElements(kRedlineBlockout, false, false), 0);

  // "delt" goes on into a letter: not a whole word; "delta" ends at the line's end: one.
  const int delta = SecondLineStart() + 6;
  select(delta, delta + 3);
  EXPECT_TRUE(controller.RedactTextLikeSelection());
  EXPECT_EQ(loggedWholeWord(), u"false");
  select(delta, delta + 5);
  EXPECT_TRUE(controller.RedactTextLikeSelection());
  EXPECT_EQ(loggedWholeWord(), u"true");
  // " alpha " trimmed, followed by a space: a whole word.
  select(0, 5);
  EXPECT_TRUE(controller.RedactTextLikeSelection());
  EXPECT_EQ(loggedWholeWord(), u"true");

  DLString logged;
  {
    CLogManagerAccessor log;
    log->GetDocument().WriteString(logged);
  }
  const std::u16string text = Text(logged);
  EXPECT_NE(text.find(u"RedactTextLikeSelection"), std::u16string::npos);
  EXPECT_EQ(text.find(u"alpha"), std::u16string::npos) << "the redacted text reached the log";
  EXPECT_EQ(text.find(u"delta"), std::u16string::npos) << "the redacted text reached the log";
}

// Over the text the automatic blockout tool selects, and at the release the host blocks out
// every occurrence of what was selected.
TEST_F(DocumentTextToolTest, TheAutomaticBlockoutToolBlocksTextOutAtRelease) {
  host.redactLikeSelection = [&] { return controller.RedactTextLikeSelection(); };
  controller.SetMouseTool(54);
  DragOverText(SecondLineStart(), SecondLineStart() + 4);
  EXPECT_EQ(markups.CountMatchingElements(kRedlineBlockout, false, false), 1) << "gamma blocked out";
  EXPECT_FALSE(markupView.HasHighlights());
}

TEST_F(DocumentTextToolTest, ToolsOfferThePropertiesOfWhatTheyMake) {
  const uint32_t blockout =
      static_cast<uint32_t>(CRedlineElement::PropertyMaskForType(kRedlineBlockout)) & ~(0x400u | 0x800u | 0x800000u);
  struct Case {
    int tool;
    uint32_t mask;
  } const cases[] = {{22, 4}, {23, 4}, {24, 4}, {53, 4}, {33, blockout}, {40, 0}, {28, 0}, {54, 0x600000}};
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<uint32_t>(controller.FindRedlineTool(c.tool)->GetPropertyMask()), c.mask) << c.tool;
}

// The text tools with a changemark hand the selected text to the controller while the note is
// made (the host hears of the new note then), and take it back afterwards; their cursor is the
// text cursor over the page's text and their own elsewhere.
TEST_F(DocumentTextToolTest, TheTextToolsWithANoteHandTheSelectedTextOverWhileTheNoteIsMade) {
  constexpr int kChangemarkAdded = 24;
  constexpr int kTextCursor = 22;
  struct Case {
    int tool;
    int cursor;
  } const cases[] = {{49, 54}, {57, 62}};
  for (const Case& c : cases) {
    controller.SetMouseTool(c.tool);
    std::u16string whileMade;
    host.onEvent = [&](int code) {
      if (code == kChangemarkAdded) whileMade = Text(controller.GetChangemarkSourceText());
    };
    DragOverText(0, 4);
    host.onEvent = nullptr;
    EXPECT_EQ(whileMade, u"alpha") << c.tool;
    EXPECT_EQ(controller.GetChangemarkSourceText().GetLength(), 0) << c.tool;
    ASSERT_NE(LastCreated(), nullptr);
    EXPECT_EQ(LastCreated()->GetTypeId(), kRedlineChangemark) << c.tool;
    controller.ClearMarkupSelection();
    const POINT overText = OverCharacter(SecondLineStart() + 2);
    MoveTo(overText.x, overText.y);
    EXPECT_EQ(controller.GetCursorId(), kTextCursor) << c.tool;
    MoveTo(2, 2);
    EXPECT_EQ(controller.GetCursorId(), c.cursor) << c.tool;
  }
}

}  // namespace
}  // namespace OXU::testing
