/*
 * Plays the page's records in list order into a clip collector, which follows the clip in force,
 * and notes which drawings and modify-clip records can go. A clip record first closes the run of
 * the modify-clip record before it, then is rendered and may open a run of its own. A drawing is
 * either listed for removal unrendered or rendered, so that the collector can tell whether it
 * needed the clip. Deleting waits until the walk is over, so the walk never steps on from a
 * deleted position.
 */
#include "displaylist/document/ZODPageClipping.h"

#include <algorithm>
#include <cfloat>
#include <optional>
#include <vector>

#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageRecordKinds.h"
#include "displaylist/elements/ZODClipRecords.h"
#include "displaylist/elements/ZODPropSetModifyClipRegion.h"
#include "render/ZODClipCollector.h"
#include "render/ZODViewState.h"

namespace OXU {

namespace {

using namespace TypeCode;
using Position = ZODDisplayList::Position;

constexpr int kViewportWidth = 1600;
constexpr int kViewportHeight = 2200;
constexpr float kMinimumZoom = 1e-6f;

DLRect Widened(const DLRect& rect, float by) {
  return DLRect::FromBounds(rect.minX - by, rect.minY - by, rect.maxX + by, rect.maxY + by);
}

// Whether a clip made by `operation` lies within the one before it, so that dropping the record
// can only let through what nothing drawn under it reaches.
bool Narrows(const ZODClipRegion& before, int operation, const ZODClipRegion& after) {
  using Op = ZODPropSetModifyClipRegion::Operation;
  if (before.IsUnlimited() || operation == Op::kAnd || operation == Op::kDiff) return true;
  // A set is compared only rectangle against rectangle: from 0..100 to 10..50 it narrows, to
  // 10..120 it does not, and with any other shape the answer is no.
  return operation == Op::kSet && before.IsRect() && after.IsRect() &&
         before.GetRect().ContainsRect(after.GetRect(), 0.0f);
}

// A modify-clip record whose run (up to the next clip change) is being watched.
struct Watched {
  Position position;
  bool narrows = false;
  bool unmeasured = false;  // something was drawn that the collector cannot test
};

class ClipPass {
 public:
  explicit ClipPass(ZODPage& page) : page_(page) {
    view_.SetZoomLimits(kMinimumZoom, FLT_MAX);
    const DLRect extents = page.GetExtents();
    const RECT device{0, 0, kViewportWidth, kViewportHeight};
    view_.UpdateTransform(&extents, &device);
    collector_.Begin(nullptr, nullptr, nullptr, nullptr, &view_, nullptr, nullptr, nullptr);
    collector_.BeginDraw(nullptr);
  }

  ZODClipPassResult Run() {
    ZODDisplayList& list = page_.GetDisplayList();
    list.Rewind();
    for (Position it = list.GetBeginNode(); it != list.GetEndNode(); ++it) {
      ZODElement* element = *it;
      if (!element) continue;
      if (IsClipRecord(*element))
        ChangeClip(it, *element);
      else
        Draw(it, *element);
    }
    // The last run has no clip record after it to close it, so it is judged here.
    EndRun(nullptr);
    ZODClipPassResult result;
    for (Position position : removedElements_) list.DeleteAt(position);
    for (Position position : removedClips_) list.DeleteAt(position);
    result.removedElements = static_cast<int>(removedElements_.size());
    result.removedClipRecords = static_cast<int>(removedClips_.size());
    list.Rewind();
    return result;
  }

 private:
  void ChangeClip(Position at, ZODElement& record) {
    // The run must be judged before the record is rendered, while the collector still stands at
    // the clip the run was drawn under; the region is copied for the same reason.
    EndRun(&record);
    const ZODClipRegion before = collector_.GetEffectiveRegion();
    record.Render(collector_, nullptr);
    if (record.GetTypeCode() == kPushPopClipRegion) {
      if (static_cast<ZODPropSetPushPopClipRegion&>(record).IsPush())
        ++savedClips_;
      else if (savedClips_ > 0)
        --savedClips_;
    }
    // Only modify-clip records open a run, so no other clip record can end up in the removal list.
    if (record.GetTypeCode() == kModifyClipRegion)
      watched_ = Watched{at, Narrows(before, record.GetClipOperation(), collector_.GetEffectiveRegion())};
  }

  // The watched record's run ends at `next` (none: the end of the list).
  void EndRun(const ZODElement* next) {
    if (!watched_) return;
    // With nothing drawn the record can go even if it widens the clip. Once something was drawn,
    // any one of the three conditions keeps it. Drawings listed for removal were never rendered
    // and so do not count.
    const bool needed = collector_.IsDrawn() && (collector_.NeedsClip() || watched_->unmeasured || !watched_->narrows);
    if (!needed && RunEndsIndependently(next)) removedClips_.push_back(watched_->position);
    watched_.reset();
  }

  bool RunEndsIndependently(const ZODElement* next) const {
    if (!next) return true;
    // A push would itself have ended the run, so a pop with a save outstanding restores a clip
    // older than the watched record. Push, modify, draw, pop has a count of 1 here and passes; a
    // pop with a count of 0 does not.
    if (next->GetTypeCode() == kPushPopClipRegion)
      return !static_cast<const ZODPropSetPushPopClipRegion*>(next)->IsPush() && savedClips_ > 0;
    if (next->GetTypeCode() != kModifyClipRegion) return false;
    // Other operations build on the clip in force, so the watched record still matters after its
    // run.
    const int operation = next->GetClipOperation();
    return operation == ZODPropSetModifyClipRegion::kSet || operation == ZODPropSetModifyClipRegion::kClear;
  }

  void Draw(Position at, ZODElement& element) {
    const uint32_t code = element.GetTypeCode();
    const ZODClipRegion& clip = collector_.GetEffectiveRegion();
    DLRect extents;
    if (IsPlainDrawing(code) && clip.IsRect() && element.GetExtents(extents, nullptr)) {
      const ZODRenderState& state = collector_.GetRenderState();
      const float pen = std::max(state.penWidth, state.penWeight);
      // With a clip of 100..200, a tolerance of 1 and a pen of 4, the reach is 95..205: a drawing
      // at 206..300 goes, one at 203..300 stays.
      const DLRect reach = Widened(clip.GetRect(), collector_.GetContainmentTolerance() + pen);
      if (!reach.Overlaps(extents)) {
        removedElements_.push_back(at);
        return;
      }
      // Rasters crop to the clip itself: a rectangle on their pixel grid keeps their pixels where
      // they were. The answer is not taken as a reason to remove: within the margin the pen may
      // still show.
      if (!reach.ContainsRect(extents, 0.0f)) {
        bool inside = false;
        bool disjoint = false;
        element.TestVisibility(clip.GetRect(), inside, disjoint);
        // The visibility test may have cropped a raster, so the extents are read again for the pen
        // check below.
        element.GetExtents(extents, nullptr);
      }
      // The pen can paint past the extents. With the same numbers, a drawing ending at 198 paints
      // up to 202, beyond 201, and keeps the clip record; one ending at 196 does not.
      if (watched_ && pen > 0.0f && !Widened(clip.GetRect(), collector_.GetContainmentTolerance()).ContainsRect(
                                        Widened(extents, pen), 0.0f))
        watched_->unmeasured = true;
    }
    // This stands outside the rectangle test so that it also holds under clips of other shapes and
    // for elements without extents.
    if (watched_ && (code == kRasterLogo || code == kHyperLink || IsBlockInsert(code))) watched_->unmeasured = true;
    element.Render(collector_, nullptr);
  }

  ZODPage& page_;
  ZODViewState view_;
  ZODClipCollector collector_;
  std::optional<Watched> watched_;
  // Pushes not yet popped; a pop without a push leaves it at zero.
  int savedClips_ = 0;
  std::vector<Position> removedElements_;
  std::vector<Position> removedClips_;
};

}  // namespace

ZODClipPassResult ApplyPageClips(ZODPage& page) { return ClipPass(page).Run(); }

}  // namespace OXU
