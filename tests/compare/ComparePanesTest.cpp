// The compare panes' model and painter on small comparisons: scroll animation, the repaint
// events, keeping the panes in step, clicks on the virtual clock, selection rules and input
// that must paint an empty pane.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compare/CTCUserInterface.h"
#include "compare/ComparisonText.h"
#include "compare/ZODTextCompareManager.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "platform/kernel/clock.h"
#include "raster/RasterImageDC.h"
#include "view/ZODCompareController.h"
#include "view/ZODCompareView.h"

namespace OXU {
namespace {

// Compares two short texts through the manager and paints the panes into an off-screen image, so
// scrolling, selection and mouse input run without a window. Panes holds the callback, the manager
// and the image. Painting carries a scroll forward and takes up pending repaint events, so many
// tests call Settle, change one thing, and then read the offsets or the recorded event codes. The
// click test switches to a virtual clock and has to switch back.
class RecordingCallback : public CDLUIDoNothingCallback {
 public:
  int NotifyEvent(int code, intptr_t) override {
    events.push_back(code);
    return 0;
  }
  void NotifyTextCompare(int count, int number, int) override {
    differences = count;
    current = number;
  }
  std::vector<int> events;
  int differences = -1, current = -1;
};

// "prefix 0\nprefix 1\n..." for lines from..to-1.
std::u16string Lines(const std::u16string& prefix, int from, int to) {
  std::u16string out;
  for (int i = from; i < to; ++i) {
    const std::string n = std::to_string(i);
    out += prefix + u" " + std::u16string(n.begin(), n.end()) + u"\n";
  }
  return out;
}

constexpr int kLine = CTCUserInterface::kDefaultFontSize;

struct Panes {
  explicit Panes(const std::u16string& a, const std::u16string& b, int width = 400, int height = 400) {
    manager.SetUICallback(&callback);
    // Unchanged lines stay unfolded, so line n of a text is row n of its pane and tests can scroll
    // to places such as 60 * kLine.
    manager.SetHideUnchanged(false);
    TextPageSource first{{a, {}}}, second{{b, {}}};
    manager.CompareSources(first, second, nullptr);
    ui = manager.GetUserInterface();
    pane = {0, 0, width, height};
    align = {0, 0, 40, height};
    target.Create(std::max(width, 40), std::max(height, 1));
    ui->SetSmoothScroll(false);
  }
  HDC dc() { return target.GetMemoryDC(); }
  void Paint() {
    ui->PaintTextPane(1, dc(), &pane);
    ui->PaintTextPane(2, dc(), &pane);
    ui->PaintAlignArea(dc(), &align);
  }
  // The three rounds of painting take up what earlier steps left pending. Without them a following
  // change could raise nothing, because a pane already waiting for a paint adds no second set of
  // events.
  void Settle() {
    for (int i = 0; i < 3; ++i) Paint();
    callback.events.clear();
  }
  // A point inside the record's text (or anchor) on its first line of the pane.
  POINT On(const TextDifference& record, int pane) const {
    const CDifferenceGroup* band = ui->GetBand(record.group);
    // The record's line numbers count from the start of its band, not of the text, so they index
    // the band's own lines and are added to the band's top.
    const int32_t index = pane == 1 ? record.firstLine1 : record.firstLine2;
    const TextCompareLine& line = *band->Lines(pane)[static_cast<size_t>(index)];
    int32_t x = ui->GetMargin() - ui->GetHorizontalOffset();
    for (const TextCompareSegment& s : line.segments) {
      // The match is by address, so the record must be the one in the manager's list, not a copy.
      // With x starting at 20 and widths 30 and 40, a match on the second segment gives x = 20 +
      // 30 + 20 = 70. An anchor is met at its left edge.
      if (s.difference == &record) return {x + (s.anchor ? 0 : s.width / 2), band->Top(pane) + kLine * index + kLine / 2};
      x += s.width;
    }
    return {-1, -1};
  }
  // Declared before the manager, which is given its address: members are destroyed in reverse
  // order, so the callback outlives the manager.
  RecordingCallback callback;
  ZODTextCompareManager manager;
  CTCUserInterface* ui = nullptr;
  CColorRasterImageDC target;
  RECT pane{}, align{};
};

// Gives a reference into the manager's list, so its address can be compared with the selected
// difference. With no match it gives a static default record, so the reference stays valid.
const TextDifference& FirstOf(const ZODTextCompareManager& manager, DifferenceKind kind) {
  for (const TextDifference& r : manager.GetDifferences())
    if (r.kind == kind) return r;
  static const TextDifference none;
  return none;
}

TEST(ComparePanes, SmoothScrollingStepsATenthAtLeastOnePixel) {
  Panes p(Lines(u"line", 0, 100), Lines(u"line", 0, 50) + u"changed\n" + Lines(u"line", 51, 100));
  p.ui->SetSmoothScroll(true);
  p.Settle();
  // A tenth of 5 is less than a pixel, so the one pixel minimum applies and five paints are
  // needed.
  p.ui->ScrollPaneTo(5, 1);
  for (int step = 1; step <= 5; ++step) {
    p.Paint();
    EXPECT_EQ(p.ui->GetVerticalOffset(1), step);
  }
  // From 5 to 105 there are 100 pixels left, so one paint moves 10, to 15.
  p.ui->ScrollPaneTo(105, 1);
  p.Paint();
  EXPECT_EQ(p.ui->GetVerticalOffset(1), 15);
}

TEST(ComparePanes, ChangesBetweenPaintsRaiseOneSetOfEvents) {
  const std::u16string wide(200, u'w');
  Panes p(wide + u"\n" + Lines(u"line", 0, 40), wide + u"\nnew\n" + Lines(u"line", 0, 40));
  p.Settle();
  p.ui->NotifyPaneChanged(1);
  p.ui->NotifyPaneChanged(1);
  EXPECT_EQ(p.callback.events, (std::vector<int>{45, 48}));
  p.Settle();
  // The page-text form scrolls sideways: 50 once the offset really moved.
  p.ui->ScrollHorizontalTo(30);
  EXPECT_EQ(p.callback.events, (std::vector<int>{45, 48, 50, 46, 49}));
  p.Settle();
  // The offset is 30 already, so the repaint codes come again but 50 does not.
  p.ui->ScrollHorizontalTo(30);
  EXPECT_EQ(p.callback.events, (std::vector<int>{45, 48, 46, 49}));
  p.Settle();
  p.ui->SetLineForm(true);
  p.Settle();
  p.ui->ScrollHorizontalTo(60);
  for (int code : p.callback.events) EXPECT_NE(code, 50);
}

TEST(ComparePanes, PageDownMovesWholeLinesOfNineTenthsOfThePane) {
  Panes p(Lines(u"line", 0, 200), Lines(u"line", 0, 100) + u"changed\n" + Lines(u"line", 101, 200));
  p.Settle();
  p.ui->PageDown(1);
  // Nine tenths of 400 is 360, and 352 is the largest whole number of lines within it.
  EXPECT_EQ(p.ui->GetTargetVerticalOffset(1), 352);
  p.ui->PageUp(1);
  EXPECT_EQ(p.ui->GetTargetVerticalOffset(1), 0);
}

TEST(ComparePanes, WithoutASelectionTheOtherPaneKeepsTheBandAtTheMiddleLine) {
  // Five lines added in the second text after line 30 make its bands lower from there on.
  Panes p(Lines(u"line", 0, 120), Lines(u"line", 0, 30) + Lines(u"extra", 0, 5) + Lines(u"line", 30, 120));
  p.Settle();
  for (int32_t y : {100, 420, 900}) {
    p.ui->ScrollPaneTo(y, 1);
    p.Settle();
    const int32_t middle = p.ui->GetAlignHalfHeight();
    double f1 = 0, f2 = 0;
    const int32_t band1 = p.ui->LocateBandAtY(1, middle, f1);
    const int32_t band2 = p.ui->LocateBandAtY(2, middle, f2);
    ASSERT_GE(band1, 0);
    EXPECT_EQ(band1, band2) << y;
    const CDifferenceGroup& band = *p.ui->GetBand(band1);
    // Offsets are whole pixels, so the fractions may differ by one pixel of the second pane's
    // band: for a band 80 pixels high, 1 / 80 = 0.0125.
    EXPECT_NEAR(f1, f2, 1.0 / (band.bottom2 - band.top2)) << y;
  }
}

TEST(ComparePanes, WithASelectedDifferenceItsEdgesOrFractionMeetTheMiddleLine) {
  // A difference of 2 lines in the first text against 12 in the second.
  Panes p(Lines(u"line", 0, 60) + Lines(u"old", 0, 2) + Lines(u"line", 60, 120),
          Lines(u"line", 0, 60) + Lines(u"new", 0, 12) + Lines(u"line", 60, 120));
  p.Settle();
  const TextDifference& record = FirstOf(p.manager, DifferenceKind::kChanged);
  ASSERT_GE(record.group, 0);
  p.ui->ScrollPaneTo(60 * kLine - 150, 1);
  p.Settle();
  const POINT at = p.On(record, 1);
  p.ui->OnMouseMove(1, at.x, at.y);
  p.ui->OnMouseDown(1, at.x, at.y);
  p.ui->OnMouseUp(1, at.x, at.y);
  ASSERT_EQ(p.ui->GetSelectedDifference(), &record);
  auto rows = [&](int pane, int32_t& top, int32_t& bottom) {
    const CDifferenceGroup& band = *p.ui->GetBand(record.group);
    const int32_t first = pane == 1 ? record.firstLine1 : record.firstLine2;
    const int32_t last = pane == 1 ? record.lastLine1 : record.lastLine2;
    top = band.Top(pane) + kLine * first;
    bottom = band.Top(pane) + kLine * (last + 1);
  };
  const int32_t middle = p.ui->GetAlignHalfHeight();
  // Pane 1's rows are 60..62 lines down: above, across and below the middle line in turn.
  for (int32_t y : {60 * kLine - 50, 60 * kLine - middle + kLine, 60 * kLine - 300}) {
    p.ui->ScrollPaneTo(y, 1);
    p.Settle();
    int32_t top1, bottom1, top2, bottom2;
    rows(1, top1, bottom1);
    rows(2, top2, bottom2);
    // With the difference above the middle, the lower edges are level, so the unchanged text after
    // it lines up in both panes; below the middle the upper edges are, for the text before it.
    if (bottom1 < middle) {
      EXPECT_EQ(bottom1, bottom2) << y;
    } else if (top1 > middle) {
      EXPECT_EQ(top1, top2) << y;
    } else {
      // In the second round the top lies one row above the middle and the bottom one row below, so
      // f1 is 1 / 2 and six of the second pane's twelve rows should be above the middle.
      const double f1 = static_cast<double>(middle - top1) / (bottom1 - top1);
      const double f2 = static_cast<double>(middle - top2) / (bottom2 - top2);
      EXPECT_NEAR(f1, f2, 1.0 / (bottom2 - top2)) << y;
    }
  }
}

TEST(ComparePanes, ClicksSelectTheDifferenceOnlyWhenQuickAndStill) {
  // Held times of exactly 499 and 500 cannot be had from a real clock; here the test moves the
  // time itself.
  kernel::UseVirtualClock();
  Panes p(u"one two three\nfour five\n", u"one TWO three\nfour five\n");
  p.Settle();
  const TextDifference& record = FirstOf(p.manager, DifferenceKind::kChanged);
  const POINT at = p.On(record, 1);
  struct Case {
    uint32_t held;
    bool drag;
    bool selects;
  };
  for (const Case& c : {Case{499, false, true}, Case{500, false, false}, Case{100, true, false}}) {
    p.ui->ClearSelection();
    p.ui->OnMouseLeave();
    p.ui->OnMouseMove(1, at.x, at.y);
    p.ui->OnMouseDown(1, at.x, at.y);
    if (c.drag) p.ui->OnMouseMove(1, at.x + 60, at.y);
    kernel::AdvanceVirtualClock(c.held);
    p.ui->OnMouseUp(1, c.drag ? at.x + 60 : at.x, at.y);
    EXPECT_EQ(p.ui->GetSelectedDifference() == &record, c.selects) << c.held << " " << c.drag;
    p.Settle();
    if (c.selects) {
      // A quick click where no difference is clears it.
      const int32_t y = p.On(record, 1).y + kLine;
      p.ui->OnMouseMove(1, p.ui->GetMargin() + 2, y);
      p.ui->OnMouseDown(1, p.ui->GetMargin() + 2, y);
      p.ui->OnMouseUp(1, p.ui->GetMargin() + 2, y);
      EXPECT_EQ(p.ui->GetSelectedDifference(), nullptr);
    }
  }
  // The choice of clock outlives this test, so later tests would otherwise run on a clock that
  // stands still.
  kernel::UseRealClock();
}

TEST(ComparePanes, SelectionEndingAtABlankLineEndsOnTheLineBefore) {
  Panes p(u"abc\n\n\ndef\nend\n", u"abc\n\n\nxyz\nend\n");
  p.Settle();
  p.ui->SelectRange(1, 1, 6);  // to the start of "def", over two blank lines
  EXPECT_EQ(p.ui->GetSelectionStart(), 1);
  // In the first text abc takes offsets 0 to 2, the line feeds 3 to 5, and d is 6. The end goes
  // back from 6 to 4, just after abc's own line feed.
  EXPECT_EQ(p.ui->GetSelectionEnd(), 4);
  EXPECT_EQ(p.ui->GetSelectedText(true, true), u"bc\n");
  EXPECT_FALSE(p.ui->GetLines(1)[0]->selection.empty());
  EXPECT_TRUE(p.ui->GetLines(1)[1]->selection.empty());
  // Copying honours either document's copy right.
  EXPECT_EQ(p.ui->GetSelectedText(true, false), u"");
  EXPECT_EQ(p.ui->GetSelectedText(false, true), u"");
}

TEST(ComparePanes, DoubleClickSelectsAWordOrOnePunctuationMark) {
  Panes p(u"alpha, beta\nend\n", u"alpha, gamma\nend\n");
  p.Settle();
  const std::vector<TextCompareLine*>& lines = p.ui->GetBand(0)->Lines(1);
  ASSERT_FALSE(lines.empty());
  auto xOf = [&](int32_t index) {
    int32_t x = p.ui->GetMargin();
    for (int32_t i = 0; i < index; ++i) x += lines[0]->widths[i];
    return x + lines[0]->widths[index] / 2 - 1;
  };
  const int32_t y = p.ui->GetLineY(1, 0) + kLine / 2;
  struct Case {
    int32_t at;
    std::u16string word;
  };
  // In "alpha, beta" index 5 is the comma, which is selected without the blank after it, and index
  // 2 is inside the first word.
  for (const Case& c : {Case{5, u","}, Case{2, u"alpha"}}) {
    p.ui->OnMouseMove(1, xOf(c.at), y);
    p.ui->OnMouseDown(1, xOf(c.at), y);
    p.ui->OnMouseUp(1, xOf(c.at), y);
    p.ui->SelectWord();
    EXPECT_EQ(p.ui->GetSelectedText(true, true), c.word);
  }
}

TEST(ComparePanes, BadInputPaintsAnEmptyPane) {
  struct Case {
    std::u16string a, b;
    RECT rect;
  };
  const std::u16string longLine(70000, u'x');
  // A rectangle with no area, one with negative sides, two empty texts, and a line of 70000
  // characters, more than 16 bits can count.
  for (const Case& c : {Case{u"a\n", u"b\n", {0, 0, 0, 0}}, Case{u"a\n", u"b\n", {0, 0, -20, -30}},
                        Case{u"", u"", {0, 0, 200, 100}}, Case{longLine + u"\n", longLine + u"y\n", {0, 0, 200, 100}}}) {
    Panes p(c.a, c.b, 200, 100);
    p.target.Fill(RGB(1, 2, 3));
    p.ui->PaintTextPane(1, p.dc(), &c.rect);
    p.ui->PaintTextPane(2, p.dc(), &c.rect);
    p.ui->SelectRange(1, 0, 1 << 30);
    p.ui->PaintTextPane(1, p.dc(), &c.rect);
    p.ui->ScrollHorizontalTo(1 << 30);
    p.ui->PaintTextPane(1, p.dc(), &c.rect);
    // Nothing may be drawn into a rectangle without area, so the image still has the one colour it
    // was filled with. Byte 2 holds red, which is 1 in RGB(1, 2, 3).
    if (c.rect.right <= 0) {
      uint8_t colour[4];
      EXPECT_TRUE(p.target.GetUniformColor(colour));
      EXPECT_EQ(colour[2], 1);
    }
    if (c.a.empty()) {
      EXPECT_EQ(p.ui->GetBandCount(), 0);
    }
  }
}

TEST(ComparePanes, FoldLabelsTakeTheApplicationsTextCutBelow256Characters) {
  CDLUIDoNothingCallback host;
  CRedlineableDisplayListApp app;
  app.Attach(&host, false);
  app.SetText(51, DLString(std::u16string(300, u'x').c_str()));
  ZODCompareView view;
  view.SetOwner(&app);
  ZODCompareController controller;
  ZODTextCompareManager manager;
  ASSERT_TRUE(manager.Attach(&view, &controller));
  TextPageSource first{{Lines(u"line", 0, 40), {}}}, second{{Lines(u"line", 0, 39) + u"last\n", {}}};
  ASSERT_EQ(manager.CompareSources(first, second, nullptr), 0);
  CTCUserInterface& ui = *manager.GetUserInterface();
  // The 300 characters are cut to 11 below the limit, which leaves room for the line count put in
  // front of them.
  EXPECT_EQ(ui.GetHiddenLinesText(), std::u16string(CTCUserInterface::kLabelLimit - 11, u'x'));
  CColorRasterImageDC target;
  target.Create(300, 300);
  const RECT pane{0, 0, 300, 300};
  ui.PaintTextPane(1, target.GetMemoryDC(), &pane);
  const CDifferenceGroup* folded = ui.GetBand(0);
  ASSERT_NE(folded, nullptr);
  ASSERT_TRUE(folded->folded);
  EXPECT_LT(folded->label1.size(), CTCUserInterface::kLabelLimit);
  const std::string count = std::to_string(folded->hidden1);
  EXPECT_EQ(folded->label1.substr(0, count.size()), std::u16string(count.begin(), count.end()));
}

}  // namespace
}  // namespace OXU
