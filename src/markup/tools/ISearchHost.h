// What a search needs of the view and controller that show its document: the page shown, the
// hits the view shows now, taking new hits for display, going to a page and redrawing. The
// controller's views implement it; HeadlessSearchHost serves hosts without a window.
#pragma once

#include <vector>

#include "displaylist/document/ZODTextSearchDocument.h"
#include "foundation/DLString.h"

namespace OXU {

class ZODDocument;

class ISearchHost {
 public:
  virtual ~ISearchHost() = default;

  // The document the view shows; null without one.
  virtual ZODDocument* GetDocument() = 0;
  // The page shown (0-based); -1 when the view shows no page.
  virtual int GetCurrentPage() = 0;
  virtual int GetPageCount() = 0;
  // The first (smallest page, then start) and last (largest page, then end) character of the
  // hits the view shows now; all -1 when it shows none.
  virtual void GetTextSelectionExtent(int& firstPage, int& firstStart, int& lastPage, int& lastEnd) = 0;
  // Whether the view's text selection was made by a search (SetTextSelection with hitFlag).
  virtual bool IsHitSelected() = 0;
  virtual void SetHitsShown(bool shown) = 0;
  virtual void SetTextSelection(const std::vector<HitRecord>& hits, bool hitFlag) = 0;
  // The text of the current text selection or hit; false when there is none.
  virtual bool GetSelectedText(DLString& text) = 0;
  // Keeps a copy of a find-all result list for display.
  virtual void SetHitRanges(const std::vector<HitRecord>& hits) = 0;
  virtual void GotoPage(int page) = 0;
  // Brings the hit into view: panned into the window on text pages, zoomed to a readable size
  // and centred on drawings; animated unless the page just changed.
  virtual void FrameHit(const HitRecord& hit, bool pageChanged) = 0;
  virtual void RequestRedraw() = 0;
};

}  // namespace OXU
