// The page text: built into lines in reading order once, then read, indexed, outlined and
// highlighted in that order, while the text elements keep numbering their characters in the
// order they are drawn (the running character index).
#include <algorithm>

#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageTextCleanup.h"
#include "displaylist/document/ZODPageTextRedaction.h"
#include "displaylist/document/ZODTextIndex.h"
#include "displaylist/elements/ZODStateRenderer.h"
#include "displaylist/elements/ZODTextIndexBuilder.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "geometry/CPointList.h"

namespace OXU {

namespace {

// Collects what the page's text elements append, in the order the page hands them over.
class PageTextEntry : public ZODTextIndexBuilder {
 public:
  void AppendPageText(const DLString& text) override { text_ += text; }
  const DLString& GetText() const { return text_; }

 private:
  DLString text_;
};

// Calls visit(element, runningIndex) for the text elements of the list, in drawing order.
template <typename Visit>
void WalkText(ZODDisplayList& list, Visit&& visit) {
  int runningIndex = 0;
  for (auto it = list.GetBeginNode(); it != list.GetEndNode(); ++it)
    if (*it && (*it)->GetTypeCode() == TypeCode::kTruetypeText) visit(**it, runningIndex);
}

}  // namespace

void ZODPage::LayOutText(ZODFontManager* fonts) {
  ZODStateRenderer layout;
  layout.Begin(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, fonts, nullptr);
  layout.BeginDraw(nullptr);
  displayList_.Render(layout, nullptr);
  layout.EndDraw(nullptr);
}

void ZODPage::BuildTextLines(bool joinRuns) {
  joinTextRuns_ = joinRuns;
  textLinesDeferred_ = false;
  // Text read from a file knows its places only once laid out; laid-out text stays as it is.
  LayOutText(fonts_ ? fonts_ : listenedFonts_);
  PageTextLines lines;
  if (builtByLoader_ && !textCleanedUp_) {
    lines = CleanUpPageText(*this, joinRuns);
    textCleanedUp_ = true;
  } else {
    lines = ReadPageTextLines(*this, joinRuns);
  }
  textOrder_.Build(displayList_, lines);
}

void ZODPage::DeferTextLines(bool joinRuns) {
  joinTextRuns_ = joinRuns;
  textLinesDeferred_ = true;
  textOrder_.Clear();
}

const ZODPageTextOrder& ZODPage::GetTextOrder() {
  if (!textOrder_.IsBuilt()) BuildTextLines(joinTextRuns_);
  return textOrder_;
}

void ZODPage::GetText(DLString& out, bool unsorted) {
  if (unsorted) {
    displayList_.AppendText(out);
    return;
  }
  GetTextOrder().AppendText(out);
}

const std::vector<ZODPageTextSpan>& ZODPage::GetTextLines() { return GetTextOrder().GetLines(); }

void ZODPage::BuildTextIndex(ZODTextIndex& index) {
  PageTextEntry entry;
  GetTextOrder().AppendToTextIndex(entry);
  index.SetPageText(pageIndex_, entry.GetText());
}

int ZODPage::GetTextRectangles(int first, int last, CPointList& corners) {
  int quads = 0;
  for (const auto& [from, to] : GetTextOrder().ToRunning(first, last)) {
    int runningIndex = 0;
    quads += displayList_.CollectTextRangeOutlines(corners, runningIndex, from, to);
  }
  return quads;
}

void ZODPage::HighlightText(ZODRenderer& renderer, int first, int last) {
  for (const auto& range : GetTextOrder().ToRunning(first, last)) {
    // The range by name: clang does not let a lambda capture a structured binding.
    WalkText(displayList_, [&](ZODElement& element, int& runningIndex) {
      element.HighlightTextRange(renderer, nullptr, runningIndex, range.first, range.second);
    });
  }
}

void ZODPage::FindTextInQuads(const DLPoint* corners, int pointCount, std::vector<int>& starts,
                              std::vector<int>& ends) {
  // The order first: building it lays the text out, and text read from a file has no places
  // before that, so nothing would lie in any area.
  const ZODPageTextOrder& order = GetTextOrder();
  std::vector<int> runningStarts, runningEnds;
  OXU::FindTextInQuads(displayList_, corners, pointCount, runningStarts, runningEnds);
  std::vector<std::pair<int, int>> ranges;
  for (size_t i = 0; i < runningStarts.size(); ++i)
    for (const auto& range : order.ToReadingRanges(runningStarts[i], runningEnds[i])) ranges.push_back(range);
  std::sort(ranges.begin(), ranges.end());
  const size_t firstNew = starts.size();
  for (const auto& [first, last] : ranges) {
    if (starts.size() > firstNew && first <= ends.back() + 1) {
      ends.back() = std::max(ends.back(), last);
    } else {
      starts.push_back(first);
      ends.push_back(last);
    }
  }
}

void ZODPage::EraseText(int first, int last) {
  for (const auto& [from, to] : GetTextOrder().ToRunning(first, last)) EraseTextRange(displayList_, from, to);
}

void ZODPage::CloseErasedText() {
  if (CloseErasedRuns(displayList_)) InvalidateTextOrder();
}

int ZODPage::GetTextPositionAt(const DLPoint& point) {
  const ZODPageTextOrder& order = GetTextOrder();
  int found = -1;
  bool done = false;
  WalkText(displayList_, [&](ZODElement& element, int& runningIndex) {
    if (done) return;
    DLPoint at = point;
    if (element.FindCharacterAt(point, at, runningIndex)) {
      found = order.ToReading(runningIndex);
      done = true;
    }
  });
  return found;
}

}  // namespace OXU
