// A snapshot of where the user is looking: the control's viewport, its page and, while a
// compare view is attached, the compare page and the compare view mode.
#pragma once

#include <cstdint>

#include "ui/shell/IViewStateOwner.h"

namespace OXU {

class COXViewState {
 public:
  explicit COXViewState(IViewStateOwner* owner) : owner_(owner) {}
  virtual ~COXViewState() = default;

  void Init();
  // Everything but the owner.
  void CopyFrom(const COXViewState& other);
  // The same page, compare page and compare mode, the zoom within 3 % and the rotation within
  // 1 % of the other's (as angles, so -90 and 270 are one rotation); panning does not count.
  bool IsSameView(const COXViewState& other) const;
  // False without an owner.
  bool Capture();
  // False without an owner, and for a snapshot of a document that is no longer open.
  bool Restore();
  // Whether the snapshot was taken of the document open now.
  bool BelongsToOpenDocument() const;

  const ViewportValues& GetViewport() const { return viewport_; }
  int GetPage() const { return page_; }
  int GetComparePage() const { return comparePage_; }
  int GetCompareViewMode() const { return compareViewMode_; }
  bool IsValid() const { return valid_; }

 private:
  IViewStateOwner* owner_;
  ViewportValues viewport_{};
  int kind_ = 1;
  int page_ = 0;
  int compareViewMode_ = 5;
  int comparePage_ = 1;
  bool valid_ = false;
  uint64_t documentSerial_ = 0;
};

}  // namespace OXU
