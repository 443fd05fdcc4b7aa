// The model and painter of the text compare panes: the two text panes side by side, the align
// area between them that joins corresponding difference bands, and a legend strip per pane
// that shows where the differences lie in the whole text. It lays the manager's results out
// in display lines and bands, paints every area into an off-screen buffer of its own, asks the
// host to repaint through the UI callback's events, and answers the pane windows' scrolling,
// key and pointer calls. It knows no window: a device context, a rectangle and the callback.
//
// Panes: 1 the first text, 2 the second; area 0 is the align area. Geometry is in client
// pixels with y downwards.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compare/CDifferenceGroup.h"
#include "compare/TextCompareFoldMarkers.h"
#include "compare/TextCompareLine.h"
#include "compare/TextComparePaint.h"
#include "compare/TextComparePalette.h"
#include "compare/TextDifference.h"
#include "raster/RasterImageDC.h"

namespace OXU {

class CDLUICallback;
class ZODTextCompareManager;

// The host events by which the panes ask to be repainted (their parameter is the interface).
enum TextCompareEvent : int {
  kEventPane1 = 45,
  kEventPane2 = 46,
  kEventAlignArea = 47,
  kEventScrolled1 = 48,
  kEventScrolled2 = 49,
  kEventHorizontal = 50,
  kEventLegend1 = 51,
  kEventLegend2 = 52,
};

// Where the panes mirror a selection: the document view of each side.
class TextCompareDocumentSides {
 public:
  virtual ~TextCompareDocumentSides() = default;
  virtual void MakeSideCurrent(int pane) = 0;
  // Selects `length` code units from `start` of the pane's document text, shown in `colour`.
  virtual void ShowTextSelection(int pane, int32_t start, int32_t length, COLORREF colour) = 0;
};

class CTCUserInterface {
 public:
  static constexpr int32_t kDefaultFontSize = 16;
  static constexpr int32_t kDefaultContextLines = 3;
  // A click is a release sooner than this after the press.
  static constexpr uint32_t kClickTime = 500;
  // Fold labels are cut to fewer characters than this.
  static constexpr size_t kLabelLimit = 256;

  CTCUserInterface(ZODTextCompareManager* manager, bool lineForm);
  virtual ~CTCUserInterface();
  CTCUserInterface(const CTCUserInterface&) = delete;
  CTCUserInterface& operator=(const CTCUserInterface&) = delete;
  virtual bool IsReportInterface() const { return false; }

  // ---- results and settings ----
  // The texts, page lengths and records stay the manager's: they are referenced, not copied.
  void SetResults(const char16_t* text1, const char16_t* text2, int32_t length1, int32_t length2,
                  const std::vector<int32_t>* pageLengths1, const std::vector<int32_t>* pageLengths2,
                  TextDifferenceList* differences);
  void SetLineForm(bool lineForm);
  bool GetLineForm() const { return lineForm_; }
  void SetSmoothScroll(bool on) { smoothScroll_ = on; }
  bool GetSmoothScroll() const { return smoothScroll_; }
  void SetColors(COLORREF added, COLORREF deleted, COLORREF changed);
  // The pane font and its size in pixels (also the line height and the margin): both measure
  // and lay the texts out again.
  void SetFontName(const std::u16string& name);
  void SetFontSize(int32_t size);
  // The manager's unchanged-text folding changed: the bands are laid out again.
  void InvalidateLayout();
  void SetDocumentSides(TextCompareDocumentSides* sides) { sides_ = sides; }
  std::u16string GetFontName() const { return fontName_; }
  // The label after the hidden-line count of a folded band, cut to the label limit.
  std::u16string GetHiddenLinesText() const;

  // ---- painting (the pane windows, with their client rectangle) ----
  void PaintTextPane(int pane, HDC dc, const RECT* rect);
  void PaintAlignArea(HDC dc, const RECT* rect);
  void PaintLegend(int pane, HDC dc, const RECT* rect, int32_t padding);

  // ---- host events ----
  void NotifyHost(bool withLegends);
  void NotifyPaneChanged(int pane);
  void NotifyLegendChanged(int pane);
  void NotifyAlignChanged();

  // ---- scrolling ----
  bool GetVerticalScrollRange(int pane, double& start, double& end) const;
  bool GetHorizontalScrollRange(double& start, double& end) const;
  void ScrollToFraction(double fraction, int pane);
  void LineDown(int pane);
  void LineUp(int pane);
  void PageDown(int pane);
  void PageUp(int pane);
  void WheelUp(int pane);
  void WheelDown(int pane);
  void ScrollPaneTo(int32_t y, int pane);
  void ScrollHorizontalTo(int32_t x);
  void ScrollHorizontalToFraction(double fraction);
  void ScrollLeft();
  void ScrollRight();
  void PageLeft();
  void PageRight();

  // ---- navigation and selection ----
  void NextDifference();
  void PreviousDifference();
  bool HasNextDifference() const { return nextBand_ >= 0; }
  bool HasPreviousDifference() const { return previousBand_ >= 0; }
  void SelectRange(int pane, int32_t from, int32_t to);
  void ClearSelection();
  bool HasSelection() const { return selectionPane_ != 0 && selectionStart_ < selectionEnd_; }
  int GetSelectionPane() const { return selectionPane_; }
  int32_t GetSelectionStart() const { return selectionStart_; }
  int32_t GetSelectionEnd() const { return selectionEnd_; }
  // The selected text, sized from the selection; empty when the documents' rights forbid
  // copying their text (either side's) or nothing is selected.
  std::u16string GetSelectedText(bool copyAllowed1, bool copyAllowed2) const;
  const TextDifference* GetSelectedDifference() const { return selected_; }

  // ---- pointer ----
  void OnMouseDown(int pane, int32_t x, int32_t y);
  void OnMouseMove(int area, int32_t x, int32_t y);
  void OnMouseUp(int area, int32_t x, int32_t y);
  void SelectWord();
  void OnMouseLeave();
  void StartDragScroll(int pane, int32_t x, int32_t y);
  void EndDragScroll() { dragScroll_ = false; }
  void OnAlignAreaMouseDown(int32_t x, int32_t y);
  void ScrollFromLegend(int pane, int32_t y, int32_t padding);
  void HitTest(int area, int32_t x, int32_t y);
  int GetHoverKind() const { return hoverKind_; }

  // ---- what the bands use while painting ----
  void RecordLineTop(int pane, int32_t y, int32_t line);
  void AddVisibleBand(int pane, int32_t band);
  void SetRepaintAgain() { repaintAgain_ = true; }
  void NotifyFoldChanged();
  int32_t GetLineHeight() const { return fontSize_; }
  int32_t GetMargin() const { return margin_; }
  int32_t GetContextLines() const { return contextLines_; }
  // The hover of a fold marker (kind 3 in the align area, 4 in a pane) on this band's record.
  bool IsMarkerHovered(const TextDifference* record) const;

  // ---- state the pane windows and tests read ----
  int32_t GetVerticalOffset(int pane) const { return pane == 2 ? vOffset_[1] : vOffset_[0]; }
  int32_t GetTargetVerticalOffset(int pane) const { return pane == 2 ? vTarget_[1] : vTarget_[0]; }
  int32_t GetHorizontalOffset() const { return hOffset_; }
  int32_t GetTargetHorizontalOffset() const { return hTarget_; }
  int32_t GetContentHeight(int pane) const { return pane == 2 ? contentHeight_[1] : contentHeight_[0]; }
  int32_t GetContentWidth() const { return contentWidth_; }
  int32_t GetPaneHeight() const { return paneHeight_; }
  int32_t GetAlignHalfHeight() const { return alignHalf_; }
  int32_t GetCurrentLine() const { return currentLine_; }
  int32_t GetBandCount() const { return static_cast<int32_t>(groups_.size()); }
  int32_t GetDifferenceBandCount() const { return differenceBands_; }
  const CDifferenceGroup* GetBand(int32_t index) const;
  const TextCompareLines& GetLines(int pane) const { return pane == 2 ? lines_[1] : lines_[0]; }
  // The band at y of the pane (as last painted) with the fraction of y inside it; -1 for none.
  int32_t LocateBandAtY(int pane, int32_t y, double& fraction) const;
  // The line at y of the pane's last paint, or -1.
  int32_t LineAtY(int pane, int32_t y) const;
  // The line holding the position, with the offset inside it; -1 for none.
  int32_t FindLineOfPosition(int32_t position, int pane, int32_t& offset) const;
  // The y of the line in the pane as last positioned, or -1.
  int32_t GetLineY(int pane, int32_t line) const;

  // The off-screen picture of one area and whether it waits to be drawn again.
  struct PaneBuffer {
    CColorRasterImageDC image;
    bool sized = false;
    bool pending = false;
  };

 private:
  struct LineTop {
    int32_t y;
    int32_t line;
  };

  int Index(int pane) const { return pane == 2 ? 1 : 0; }
  void Send(int code);
  // The events of a pane or legend (its own, then the pane's scroll event and the sideways
  // rule), unless the area already waits for its paint.
  void NotifyArea(PaneBuffer& buffer, int event, int pane);
  void SendHorizontalRule();
  CDLUICallback* Callback() const;
  void LoadBaseColors();
  void PrepareObjects();
  // The large fold markers at the line height, once the manager has their pictures.
  void PrepareFoldMarkers();
  void MeasureTexts();
  void SetPaneSize(int32_t width, int32_t height);
  void Layout(int anchorPane);
  void PositionBands(int pane);
  // Draws into the buffer's memory DC with the pane font, left-aligned and transparent text.
  template <class Draw>
  void DrawInto(PaneBuffer& buffer, Draw draw);
  void DrawTextPane(int pane, HDC dc);
  void DrawAlignArea(HDC dc);
  void DrawLegend(int pane, HDC dc, int32_t padding);
  // The rows of the selected difference in each pane (pane pixels of the last paint).
  bool SelectedRows(int32_t top[2], int32_t bottom[2]) const;
  void StepOffset(int32_t& current, int32_t target) const;
  int32_t ClampVertical(int pane, int32_t y) const;
  void ClampHorizontal(int32_t x);
  void ScrollBy(int pane, int32_t delta) { ScrollPaneTo(vTarget_[Index(pane)] + delta, pane); }
  void RepaintHover(int kind, int area);
  void SetCurrentBand(int32_t band);
  void ReportCurrentDifference(int flag);
  void BuildSelectionOverlays();
  void RemoveSelectionOverlays();
  void ScrollLinesIntoView(int pane, int32_t first, int32_t last);
  void ShowSelectionInDocument();
  void SelectDifference(TextDifference* record, int pane);
  // The line nearest below y of the pane: the line at y, else the pane's last line.
  int32_t LineOrLast(int pane, int32_t y) const;
  int32_t CaretAt(int pane, int32_t line, int32_t x) const;
  void MoveToDifference(int32_t band);

  ZODTextCompareManager* manager_;  // not owned
  TextCompareDocumentSides* sides_ = nullptr;  // not owned
  bool lineForm_;
  bool smoothScroll_ = true;
  int32_t contextLines_ = kDefaultContextLines;

  COLORREF added_ = TextComparePalette::kDefaultAdded;
  COLORREF deleted_ = TextComparePalette::kDefaultDeleted;
  COLORREF changed_ = TextComparePalette::kDefaultChanged;
  TextComparePalette palette_;
  TextCompareSolidObjects objects_;
  bool paletteDirty_ = true;
  HFONT font_ = nullptr;
  bool fontDirty_ = true;
  TextCompareFoldMarkers foldMarkers_;
  std::u16string fontName_ = u"Arial";
  int32_t fontSize_ = kDefaultFontSize;

  std::array<PaneBuffer, 2> panes_;
  PaneBuffer align_;
  std::array<PaneBuffer, 2> legends_;

  const char16_t* texts_[2] = {nullptr, nullptr};
  int32_t lengths_[2] = {0, 0};
  const std::vector<int32_t>* pageLengths_[2] = {nullptr, nullptr};
  TextDifferenceList* differences_ = nullptr;
  bool widthsDirty_ = false;
  std::vector<int32_t> widths_[2];

  int32_t paneWidth_ = 0, paneHeight_ = 0;
  int32_t margin_ = kDefaultFontSize;
  int32_t alignWidth_ = 0, alignHeight_ = 0, alignHalf_ = 0;
  int32_t legendWidth_ = 0, legendHeight_ = 0;

  int32_t contentWidth_ = 0;
  int32_t hOffset_ = 0, hTarget_ = 0, lastReportedH_ = -1;
  int32_t vOffset_[2] = {0, 0}, vTarget_[2] = {0, 0};
  int32_t contentHeight_[2] = {0, 0};

  bool layoutDirty_ = true;
  TextCompareLines lines_[2];
  std::vector<CDifferenceGroup> groups_;
  std::vector<LineTop> lineTops_[2];
  int32_t firstBand_[2] = {-1, -1}, lastBand_[2] = {-1, -1};
  int32_t differenceBands_ = 0;

  int32_t currentLine_ = -1, currentBand_ = -1;
  int activePane_ = 0;
  int32_t nextBand_ = -1, previousBand_ = -1;
  TextDifference* selected_ = nullptr;

  int selectionPane_ = 0;
  int32_t anchorLine_ = -1, anchorChar_ = -1, endLine_ = -1, endChar_ = -1;
  bool lineSelection_ = false;
  int32_t selectionStart_ = 0, selectionEnd_ = 0;

  bool pressed_ = false;
  bool dragScroll_ = false;
  TextDifference* pressedDifference_ = nullptr;
  uint32_t pressTime_ = 0;
  int32_t dragX_ = 0, dragY_ = 0, dragH_ = 0, dragV_ = 0;
  int hoverKind_ = kHitMarkerRow;
  TextDifference* hoverRecord_ = nullptr;
  int32_t hoverBand_ = -1;
  int hoverArea_ = 0;
  // The lines that carry selection overlays, first and last (-1 for none).
  int32_t overlayFirst_ = -1, overlayLast_ = -1;

  TextCompareHitList hits_[2];
  TextCompareHitList alignHits_;
  bool repaintAgain_ = false;
};

}  // namespace OXU
