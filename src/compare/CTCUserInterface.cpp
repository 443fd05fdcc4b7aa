/*
 * Turns compare results into wrapped lines and difference bands, and answers where a line,
 * position or band lies in a pane. Setters only store values, mark them dirty and notify the host;
 * the costly work waits for a paint. That paint must run PrepareObjects, MeasureTexts and Layout
 * in this order, because widths need the font and wrapping needs the widths. Each stage sets the
 * dirty flag of the next where its result changes. Repaint requests are sent once per area and
 * then held back by its pending flag until the area is drawn.
 */
#include "compare/CTCUserInterface.h"

#include <algorithm>
#include <climits>

#include "compare/ZODTextCompareManager.h"
#include "displaylist/elements/CDLUICallback.h"

namespace OXU {

namespace {

constexpr const char16_t* kHiddenLinesText = u" lines of matching text are hidden";
// The application's number of the label after the hidden-line count.
constexpr int kHiddenLinesTextId = 51;

}  // namespace

// The manager may be null, and the methods here test it before use. No font, pen or brush is made
// yet: the dirty flags start set, so the first paint creates them.
CTCUserInterface::CTCUserInterface(ZODTextCompareManager* manager, bool lineForm)
    : manager_(manager), lineForm_(lineForm) {
  LoadBaseColors();
  palette_.Build(added_, deleted_, changed_);
}

CTCUserInterface::~CTCUserInterface() {
  objects_.Clear();
  if (font_) DeleteObject(font_);
}

void CTCUserInterface::LoadBaseColors() {
  added_ = TextComparePalette::kDefaultAdded;
  deleted_ = TextComparePalette::kDefaultDeleted;
  changed_ = TextComparePalette::kDefaultChanged;
}

void CTCUserInterface::SetColors(COLORREF added, COLORREF deleted, COLORREF changed) {
  added_ = added;
  deleted_ = deleted;
  changed_ = changed;
  palette_.Build(added_, deleted_, changed_);
  // The palette is rebuilt at once, but the cached drawing objects still have the old colours
  // until PrepareObjects clears them.
  paletteDirty_ = true;
  NotifyHost(true);
}

void CTCUserInterface::SetFontName(const std::u16string& name) {
  fontName_ = name;
  fontDirty_ = widthsDirty_ = layoutDirty_ = true;
  NotifyHost(true);
}

void CTCUserInterface::SetFontSize(int32_t size) {
  // Sizes below 1 are ignored, since the size is also the row height that LineAtY and GetLineY
  // count in.
  if (size < 1) return;
  fontSize_ = margin_ = size;
  fontDirty_ = widthsDirty_ = layoutDirty_ = true;
  NotifyHost(true);
}

void CTCUserInterface::InvalidateLayout() {
  layoutDirty_ = true;
  NotifyHost(true);
}

std::u16string CTCUserInterface::GetHiddenLinesText() const {
  const char16_t* given = manager_ ? manager_->GetApplicationText(kHiddenLinesTextId) : nullptr;
  // A null or empty text from the manager falls back to the built-in label. With a limit of 256, a
  // text of 246 or more is cut to 245, so ten count characters still leave the label at 255.
  std::u16string text = given && *given ? given : kHiddenLinesText;
  // The count before it takes up to ten characters.
  if (text.size() >= kLabelLimit - 10) text.resize(kLabelLimit - 11);
  return text;
}

void CTCUserInterface::SetResults(const char16_t* text1, const char16_t* text2, int32_t length1, int32_t length2,
                                  const std::vector<int32_t>* pageLengths1, const std::vector<int32_t>* pageLengths2,
                                  TextDifferenceList* differences) {
  texts_[0] = text1;
  texts_[1] = text2;
  // Negative lengths become 0, which Layout treats as no text to show.
  lengths_[0] = std::max(length1, 0);
  lengths_[1] = std::max(length2, 0);
  pageLengths_[0] = pageLengths1;
  pageLengths_[1] = pageLengths2;
  differences_ = differences;
  widthsDirty_ = true;
  NotifyHost(true);
  layoutDirty_ = true;
}

void CTCUserInterface::SetLineForm(bool lineForm) {
  if (lineForm == lineForm_) return;
  lineForm_ = lineForm;
  if (manager_) {
    if (lineForm) manager_->UseLineForm();
    else manager_->UsePageTextForm();
  }
  // Wrapped lines fit the pane width, so line form has no sideways scrolling and both the shown
  // and the target offset go back to 0.
  if (lineForm) hOffset_ = hTarget_ = 0;
  layoutDirty_ = true;
  NotifyHost(true);
}

// ---- host events ----

CDLUICallback* CTCUserInterface::Callback() const { return manager_ ? manager_->GetUICallback() : nullptr; }

void CTCUserInterface::Send(int code) {
  // Without a callback the event is dropped, but the area's pending flag stays set, so its next
  // paint still draws it.
  if (CDLUICallback* callback = Callback()) callback->NotifyEvent(code, reinterpret_cast<intptr_t>(this));
}

void CTCUserInterface::SendHorizontalRule() {
  // Reports the target, not the animated offset, so one sideways scroll gives one event however
  // many steps it takes. The last reported value starts at -1, which lets an offset of 0 through
  // the first time.
  if (lineForm_ || hTarget_ == lastReportedH_) return;
  lastReportedH_ = hTarget_;
  Send(kEventHorizontal);
}

void CTCUserInterface::NotifyArea(PaneBuffer& buffer, int event, int pane) {
  if (buffer.pending) return;
  // Set before the events go out, so a further request made during the callback returns at once.
  // Painting the area clears it.
  buffer.pending = true;
  Send(event);
  Send(pane == 2 ? kEventScrolled2 : kEventScrolled1);
  SendHorizontalRule();
}

void CTCUserInterface::NotifyPaneChanged(int pane) {
  NotifyArea(panes_[Index(pane)], pane == 2 ? kEventPane2 : kEventPane1, pane);
}

void CTCUserInterface::NotifyLegendChanged(int pane) {
  NotifyArea(legends_[Index(pane)], pane == 2 ? kEventLegend2 : kEventLegend1, pane);
}

void CTCUserInterface::NotifyAlignChanged() {
  if (align_.pending) return;
  align_.pending = true;
  Send(kEventAlignArea);
}

void CTCUserInterface::NotifyHost(bool withLegends) {
  NotifyPaneChanged(1);
  NotifyPaneChanged(2);
  if (!withLegends) return;
  NotifyLegendChanged(1);
  NotifyLegendChanged(2);
}

void CTCUserInterface::NotifyFoldChanged() {
  NotifyAlignChanged();
  NotifyHost(true);
}

// ---- layout ----

void CTCUserInterface::PrepareObjects() {
  // Notifying from inside a paint is intended: it marks the panes pending before the paint tests
  // that flag, so the new colours are drawn in the same pass.
  if (paletteDirty_) {
    objects_.Clear();
    paletteDirty_ = false;
    NotifyHost(true);
  }
  if (fontDirty_) {
    if (font_) DeleteObject(font_);
    LOGFONTW logFont{};
    // A positive height asks for the full character cell, which is why fontSize_ can serve as the
    // row height too.
    logFont.lfHeight = fontSize_;
    logFont.lfWeight = FW_DONTCARE;
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfOutPrecision = OUT_TT_PRECIS;
    logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    logFont.lfQuality = CLEARTYPE_QUALITY;
    // The face name holds 32 characters; copying at most 31 into the zeroed structure keeps the
    // closing null.
    fontName_.copy(logFont.lfFaceName, std::min<size_t>(fontName_.size(), 31));
    font_ = CreateFontIndirectW(&logFont);
    fontDirty_ = false;
    widthsDirty_ = true;
    NotifyHost(true);
  }
}

void CTCUserInterface::MeasureTexts() {
  // Needs the font from PrepareObjects. The result is one width per code unit, which Layout checks
  // against the text lengths.
  if (!widthsDirty_ || !manager_) return;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font_);
  for (int i = 0; i < 2; ++i)
    widths_[i] = texts_[i] ? MeasureCharacterWidths(dc, texts_[i], lengths_[i]) : std::vector<int32_t>();
  // The font must be out of the context before the context goes, so that a later DeleteObject on
  // it can succeed.
  SelectObject(dc, previous);
  DeleteDC(dc);
  widthsDirty_ = false;
  layoutDirty_ = true;
  NotifyHost(true);
}

// Rebuilds lines and bands while keeping the reader's place. Line numbers change with wrapping, so
// the middle line of the anchor pane and the current line are remembered as text positions and
// looked up again afterwards. The text selection is dropped.
void CTCUserInterface::Layout(int anchorPane) {
  const int a = Index(anchorPane);
  int32_t anchorPosition = -1, currentPosition = -1;
  if (!groups_.empty()) {
    const int32_t middle = LineAtY(anchorPane, paneHeight_ / 2);
    if (middle >= 0) {
      const TextCompareLine& line = *lines_[a][static_cast<size_t>(middle)];
      anchorPosition = (line.first + line.last) / 2;
    }
    const TextCompareLines& active = GetLines(activePane_);
    if (activePane_ && currentLine_ >= 0 && currentLine_ < static_cast<int32_t>(active.size())) {
      const TextCompareLine& line = *active[static_cast<size_t>(currentLine_)];
      currentPosition = (line.first + line.last) / 2;
    }
  }
  groups_.clear();
  for (auto& lines : lines_) lines.clear();
  for (auto& hits : hits_) hits.clear();
  alignHits_.clear();
  selectionPane_ = 0;
  anchorLine_ = anchorChar_ = endLine_ = endChar_ = -1;
  selectionStart_ = selectionEnd_ = 0;
  differenceBands_ = 0;
  contentWidth_ = 0;
  // With any input missing, or widths that don't match the texts, the panes are laid out empty.
  const bool present = texts_[0] && texts_[1] && lengths_[0] > 0 && lengths_[1] > 0 && pageLengths_[0] &&
                       pageLengths_[1] && !pageLengths_[0]->empty() && !pageLengths_[1]->empty() && differences_ &&
                       !differences_->empty() && static_cast<int32_t>(widths_[0].size()) == lengths_[0] &&
                       static_cast<int32_t>(widths_[1].size()) == lengths_[1];
  if (present) {
    // Line form wraps inside the two margins: a pane of 400 with margin 16 leaves 368. The other
    // form sets no pixel limit.
    const int32_t wrapWidth = lineForm_ ? paneWidth_ - 2 * margin_ : INT_MAX;
    for (int i = 0; i < 2; ++i)
      WrapCompareText(lines_[i], texts_[i], lengths_[i], *pageLengths_[i], widths_[i].data(), wrapWidth, lineForm_);
    groups_ = BuildDifferenceGroups(lines_[0], lines_[1], *differences_, contextLines_,
                                    manager_ && manager_->GetHideUnchanged(), fontSize_, GetHiddenLinesText());
    for (const CDifferenceGroup& band : groups_) differenceBands_ += band.differenceBand;
    // Summed in 64 bits and capped at half of INT_MAX, so that a very long unwrapped line can't
    // overflow the content width.
    int64_t widest = 0;
    for (const auto& lines : lines_) {
      for (const auto& line : lines) {
        int64_t width = 0;
        for (int32_t i = 0; i < line->count; ++i) width += line->widths[i];
        widest = std::max(widest, width);
      }
    }
    contentWidth_ = static_cast<int32_t>(std::min<int64_t>(widest + 2 * margin_, INT_MAX / 2));
  }
  // Both panes are positioned from offset 0 first, because the lookups below read the line tops
  // and band tops this produces.
  for (int i = 0; i < 2; ++i) vOffset_[i] = vTarget_[i] = 0;
  PositionBands(1);
  PositionBands(2);
  currentLine_ = -1;
  int32_t band = -1;
  int32_t offset = 0;
  const int32_t anchorLine = anchorPosition >= 0 ? FindLineOfPosition(anchorPosition, anchorPane, offset) : -1;
  if (anchorLine >= 0) {
    const int32_t anchorY = GetLineY(anchorPane, anchorLine);
    const int32_t middle = LineAtY(anchorPane, paneHeight_ / 2);
    const int32_t middleY = middle >= 0 ? GetLineY(anchorPane, middle) : paneHeight_ / 2;
    if (anchorY != middleY) {
      // Puts the remembered line where the middle line now is: tops of 900 and 300 ask for a
      // scroll to 600. Copying the targets to the offsets then skips the animation, and the bands
      // are positioned again to match.
      ScrollPaneTo(anchorY + vTarget_[a] - middleY, anchorPane);
      for (int i = 0; i < 2; ++i) vOffset_[i] = vTarget_[i];
      PositionBands(1);
      PositionBands(2);
    }
    if (currentPosition >= 0) {
      const int32_t line = FindLineOfPosition(currentPosition, activePane_, offset);
      if (line >= 0) {
        currentLine_ = line;
        band = GetLines(activePane_)[static_cast<size_t>(line)]->group;
      }
    }
  }
  // No current line means no active pane, so the two are reset together.
  if (currentLine_ < 0) activePane_ = 0;
  SetCurrentBand(band);
  ReportCurrentDifference(1);
  layoutDirty_ = false;
  NotifyHost(true);
}

// A null pass makes the bands go through their positions without drawing. Since y starts at minus
// the offset, adding the offset back gives the full height: from -200 to 1000 is 1200.
void CTCUserInterface::PositionBands(int pane) {
  const int i = Index(pane);
  lineTops_[i].clear();
  const RECT clip{0, 0, paneWidth_, paneHeight_};
  int32_t y = -vOffset_[i], counter = 0;
  for (CDifferenceGroup& band : groups_) band.Paint(*this, nullptr, pane, clip, 0, y, counter, -1);
  contentHeight_[i] = y + vOffset_[i];
}

// ---- lookups ----

void CTCUserInterface::RecordLineTop(int pane, int32_t y, int32_t line) { lineTops_[Index(pane)].push_back({y, line}); }

void CTCUserInterface::AddVisibleBand(int pane, int32_t band) {
  const int i = Index(pane);
  // -1 stands for no band and would win the minimum, so the first band is taken as it is; the
  // maximum needs no such case.
  firstBand_[i] = firstBand_[i] < 0 ? band : std::min(firstBand_[i], band);
  lastBand_[i] = std::max(lastBand_[i], band);
}

bool CTCUserInterface::IsMarkerHovered(const TextDifference* record) const {
  return record && hoverRecord_ == record && (hoverKind_ == kHitAlignMarker || hoverKind_ == kHitPaneMarker);
}

const CDifferenceGroup* CTCUserInterface::GetBand(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(groups_.size())) return nullptr;
  return &groups_[static_cast<size_t>(index)];
}

// Relies on the tops being recorded from top to bottom. With tops 0, 16 and 48 and height 16, y 20
// finds the second line, while 40 falls in the gap and gives -1.
int32_t CTCUserInterface::LineAtY(int pane, int32_t y) const {
  const std::vector<LineTop>& tops = lineTops_[Index(pane)];
  auto it = std::upper_bound(tops.begin(), tops.end(), y, [](int32_t v, const LineTop& top) { return v < top.y; });
  if (it == tops.begin()) return -1;
  --it;
  return y < it->y + fontSize_ ? it->line : -1;
}

// Lines must be sorted by position, and last is inclusive. A position between two lines gives -1,
// and offset is written only on success.
int32_t CTCUserInterface::FindLineOfPosition(int32_t position, int pane, int32_t& offset) const {
  const TextCompareLines& lines = GetLines(pane);
  if (lines.empty() || position < lines.front()->first || position > lines.back()->last) return -1;
  auto it = std::upper_bound(lines.begin(), lines.end(), position,
                             [](int32_t p, const std::unique_ptr<TextCompareLine>& line) { return p < line->first; });
  const TextCompareLine& line = **(it - 1);
  if (position > line.last) return -1;
  offset = position - line.first;
  return static_cast<int32_t>(it - lines.begin()) - 1;
}

int32_t CTCUserInterface::GetLineY(int pane, int32_t line) const {
  const TextCompareLines& lines = GetLines(pane);
  if (line < 0 || line >= static_cast<int32_t>(lines.size())) return -1;
  const CDifferenceGroup* band = GetBand(lines[static_cast<size_t>(line)]->group);
  if (!band) return -1;
  const int32_t first = pane == 2 ? band->firstLine2 : band->firstLine1;
  // The band wants the line's index within itself, hence the subtraction of its first line.
  return band->Top(pane) + fontSize_ * band->RowOfLine(pane, line - first);
}

// Binary search over bands ordered downwards; LocateY is negative when y is above the band and
// positive when below. The fraction is meaningful only when a band is returned, as failed probes
// are passed the same variable.
int32_t CTCUserInterface::LocateBandAtY(int pane, int32_t y, double& fraction) const {
  if (groups_.empty()) return -1;
  int32_t low = 0, high = static_cast<int32_t>(groups_.size()) - 1;
  if (groups_[0].LocateY(pane, y, fraction) < 0) return -1;
  if (groups_[static_cast<size_t>(high)].LocateY(pane, y, fraction) > 0) return -1;
  while (low <= high) {
    const int32_t mid = (low + high) / 2;
    const int where = groups_[static_cast<size_t>(mid)].LocateY(pane, y, fraction);
    if (where == 0) return mid;
    if (where < 0) high = mid - 1;
    else low = mid + 1;
  }
  return -1;
}

}  // namespace OXU
