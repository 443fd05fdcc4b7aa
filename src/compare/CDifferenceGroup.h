// The bands that cut both compare panes at the same places: unchanged bands (the lines of one
// unchanged run in both panes) alternate with difference bands (the lines between them). A
// long unchanged band can fold to a few context lines at each end around one marker row, and
// folding and unfolding animate over the band's height.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compare/TextCompareLine.h"
#include "compare/TextDifference.h"

namespace OXU {

class CTCUserInterface;
struct TextComparePaintPass;

class CDifferenceGroup {
 public:
  virtual ~CDifferenceGroup() = default;

  // The length of a fold or unfold over this many rows, in milliseconds: from 100 for none to
  // 500 for 20 rows, 500 beyond.
  static float FoldDuration(int rows);

  // Unchanged bands longer than five times the context lines in both panes may fold when
  // `hideUnchanged` is on; the labels say how many lines the fold hides, followed by `suffix`.
  void SetupFolding(int contextLines, bool hideUnchanged, const std::u16string& suffix);
  void StartCollapse(int contextLines, int lineHeight);
  void StartExpand(int lineHeight);
  // One step of a running animation at `now`: the heights and context lines in between, or,
  // when its time is up or smooth scrolling is off, its end. True while it still runs.
  bool StepAnimation(uint32_t now, bool smoothScroll, int contextLines, int lineHeight);
  void FinishAnimation(int contextLines, int lineHeight);
  bool IsAnimating() const { return collapsing || expanding; }
  // Whether the band's index-th line is hidden under the fold.
  bool IsLineHidden(int index) const;

  // Lays the band's rows of one pane out from paneY and, with a pass, paints those inside the
  // clip rectangle (lines at x offset + margin, the fold marker row centred); the lines inside
  // are recorded with the interface. Advances paneY by the band's height and lineCounter by its
  // line count; the number of rows.
  int Paint(CTCUserInterface& ui, const TextComparePaintPass* pass, int pane, const RECT& clip, int32_t xOffset,
            int32_t& paneY, int32_t& lineCounter, int32_t currentLine);
  // The row of the band's index-th line of a pane: hidden lines share the marker row.
  int32_t RowOfLine(int pane, int32_t index) const;
  // -1 above the band in the pane, 1 at or below its bottom, else 0 with y's fraction of it.
  int LocateY(int pane, int32_t y, double& fraction) const;
  int32_t Top(int pane) const { return pane == 2 ? top2 : top1; }
  int32_t Bottom(int pane) const { return pane == 2 ? bottom2 : bottom1; }
  const std::vector<TextCompareLine*>& Lines(int pane) const { return pane == 2 ? lines2 : lines1; }

  std::vector<TextCompareLine*> lines1;
  int32_t height1 = 0, top1 = 0, bottom1 = 0;
  std::vector<TextCompareLine*> lines2;
  int32_t height2 = 0, top2 = 0, bottom2 = 0;
  int32_t groupIndex = 0;
  int32_t differenceNumber = 0;  // 1, 2... for difference bands, 0 for unchanged ones
  int32_t firstLine1 = 0, firstLine2 = 0;
  int32_t contextLines = 0;
  int32_t hidden1 = 0, hidden2 = 0;
  uint8_t folded = 0, foldable = 0, differenceBand = 0;
  // Difference bands: 1 only added text, 2 only deleted text, 4 anything else; 0 for none.
  int32_t kindMask = 0;
  TextDifference* unchanged = nullptr;  // the run of an unchanged band; its foldable byte remembers the fold
  uint8_t collapsing = 0, expanding = 0, foldStateChanged = 0;
  uint32_t animationStart = 0;
  float animationDuration = 0.0f;
  int32_t startHeight = 0, targetHeight = 0;
  std::u16string label1, label2;
  int32_t labelDigits1 = 0, labelDigits2 = 0;

 private:
  void EndAnimation(int contextLines, int lineHeight);
};

// The bands of both panes' lines for the records, numbered, with every line's and record's band
// set, folding set up and the records' display lines made relative to their band. Segments are
// added to the lines on the way.
std::vector<CDifferenceGroup> BuildDifferenceGroups(TextCompareLines& lines1, TextCompareLines& lines2,
                                                    TextDifferenceList& records, int contextLines,
                                                    bool hideUnchanged, int lineHeight,
                                                    const std::u16string& labelSuffix);

}  // namespace OXU
