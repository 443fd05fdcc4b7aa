// What a view-state snapshot reads from and puts back into the viewer control: its viewport,
// its pages and its compare view. The control answers through its own automation members.
#pragma once

#include <array>
#include <cstdint>

namespace OXU {

// The five viewport values of a kind: for kind 1 the two pan values, the zoom, 0 and the
// rotation in degrees.
using ViewportValues = std::array<double, 5>;

class IViewStateOwner {
 public:
  virtual ~IViewStateOwner() = default;
  // False when there is no view to ask (the values are then left as they were).
  virtual bool GetViewportState(int kind, ViewportValues& values) = 0;
  virtual void SetViewportState(const ViewportValues& values, int kind) = 0;
  virtual int GetCurrentPageNumber() = 0;
  virtual void SetCurrentPageNumber(int page) = 0;
  virtual bool IsCompareViewAttached() = 0;
  virtual int GetCompareCurrentPageNumber() = 0;
  virtual int GetCompareViewMode() = 0;
  virtual void SetCompareViewMode(int mode) = 0;
  // Both views at once: the first to `page`, the compare view to `comparePage`.
  virtual void GoToComparePages(int page, int comparePage) = 0;
  // A number that names the open document and changes with every document opened; 0 while
  // none is open. A snapshot goes back only into the document it was taken of.
  virtual uint64_t GetDocumentSerial() = 0;
};

}  // namespace OXU
