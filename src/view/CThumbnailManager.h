// The grid of page thumbnails a panel shows: its layout at a view size, the scroll position,
// the selection and hover marks, hit tests and key navigation, and the pictures, rendered one
// per call so that a timer can spread the work and kept within a memory budget.
//
// Files: this one's layout, selection and rendering in CThumbnailManager.cpp; the drawing in
// CThumbnailManagerDrawing.cpp.
#pragma once

#include <cstddef>
#include <vector>

#include "geometry/DLColor.h"
#include "platform/wintypes.h"
#include "view/CThumbnail.h"
#include "view/IThumbnailProvider.h"

namespace OXU {

class CThumbnailManager {
 public:
  static constexpr int kDefaultSize = 100;
  // Pixels a cell adds to the thumbnail size: 10 below the picture, 5 above and below, 14 for
  // the label; and 40 across.
  static constexpr int kRowExtra = 34;
  static constexpr int kColumnExtra = 40;
  static constexpr int kLabelHeight = 14;
  static constexpr size_t kMemoryBudget = 104857600;

  explicit CThumbnailManager(IThumbnailProvider* provider = nullptr) : provider_(provider) {}

  // A different provider empties the grid; the entries follow it at the next layout.
  void SetProvider(IThumbnailProvider* provider);
  // Forgets every entry with its picture and the selection, as when the pages are another
  // document's.
  void Clear();
  IThumbnailProvider* GetProvider() const { return provider_; }

  // Lays out when the layout is stale and both sizes are non-zero.
  void Layout(int viewWidth, int viewHeight);
  // Draws the rows that meet a view of that size into the DC; true when a drawn entry still
  // needs rendering.
  bool Draw(HDC dc, int width, int height);
  // Renders the first visible entry that needs it, then frees pictures outside the view while
  // the total exceeds the budget, the farthest first.
  void RenderNextVisible(int viewWidth, int viewHeight);

  bool HitTest(int& index, int x, int y) const;
  bool NavigateKey(int virtualKey, int& index) const;
  void SelectThumbnail(int index);
  void SetHover(int index);
  void ClearHover();
  void ClearRepaintMarks();

  void SetScrollPosition(int position);
  void SetThumbnailSize(int size);
  void MarkAllDirty();
  // Marks one entry for rendering again; nothing for an index outside the grid.
  void MarkDirty(int index);
  void ClearLabels();
  // The entry at the index (the entries follow the page count first when the index is beyond
  // them); a blank entry for an index still beyond.
  CThumbnail& GetThumbnail(int index);
  void MarkLayoutStale() { layoutStale_ = true; }
  // Takes over the display settings of another grid: its thumbnail size, label colour, cell
  // background and view size, laid out at that size at once when the other has one.
  void CopySettingsFrom(const CThumbnailManager& other);

  int GetThumbnailSize() const { return size_; }
  int GetViewWidth() const { return viewWidth_; }
  int GetViewHeight() const { return viewHeight_; }
  int GetColumnPitch() const { return columnPitch_; }
  int GetRowHeight() const { return rowHeight_; }
  int GetColumns() const { return columns_; }
  int GetCount() const { return static_cast<int>(entries_.size()); }
  int GetContentHeight() const { return contentHeight_; }
  int GetScrollPosition() const { return scroll_; }
  bool HasSelection() const { return hasSelection_; }
  int GetSelectedIndex() const { return selected_; }
  bool IsLayoutStale() const { return layoutStale_; }
  size_t GetUsedBytes() const { return usedBytes_; }
  // The entries whose repaint mark is set lie in first..last (first > last when none).
  int GetRepaintFirst() const { return repaintFirst_; }
  int GetRepaintLast() const { return repaintLast_; }

  void SetLabelColor(const DLColor& colour) { labelColor_ = colour; }
  const DLColor& GetLabelColor() const { return labelColor_; }
  // When set, a cell's background spans the whole column pitch instead of the cell.
  void SetFullWidthCells(bool on) { fullWidthCells_ = on; }
  bool GetFullWidthCells() const { return fullWidthCells_; }

 private:
  // Rows of the grid and the first and one-past-last rows that meet the view.
  int RowCount() const;
  void VisibleRows(int& first, int& end) const;
  void LayoutIfResized(int width, int height);
  void SyncWithPageCount();
  void MarkForRepaint(int index);
  void ScrollIntoView(int index);
  void KeepWithinBudget(int firstVisible, int endVisible);
  // The drawing of one entry (CThumbnailManagerDrawing.cpp).
  void DrawEntry(HDC dc, CThumbnail& entry, int x, int y);

  IThumbnailProvider* provider_;
  std::vector<CThumbnail> entries_;
  CThumbnail blank_;
  int size_ = kDefaultSize;
  int viewWidth_ = 0;
  int viewHeight_ = 0;
  int columnPitch_ = 0;
  int rowHeight_ = kDefaultSize + kRowExtra;
  int columns_ = 1;
  int contentHeight_ = 0;
  int scroll_ = 0;
  DLColor labelColor_;
  bool fullWidthCells_ = true;
  bool hasSelection_ = false;
  int selected_ = 0;
  bool scrollToSelection_ = false;
  int hover_ = -1;
  bool layoutStale_ = true;
  int repaintFirst_ = 0;
  int repaintLast_ = -1;
  size_t usedBytes_ = 0;
};

}  // namespace OXU
