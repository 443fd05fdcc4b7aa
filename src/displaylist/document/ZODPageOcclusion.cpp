/*
 * Deletes drawings that lie wholly inside the opaque rectangle of a single later element. One
 * forward walk follows the drawing state and keeps a list of the drawings still visible; an opaque
 * element strikes from that list what it covers. The walk ends at the first clip record, so
 * nothing after it is removed or hides anything. The elements found are deleted in a second walk.
 */
#include "displaylist/document/ZODPageOcclusion.h"

#include <set>
#include <vector>

#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageRecordKinds.h"
#include "displaylist/elements/ZODPenProperties.h"
#include "displaylist/elements/ZODStateRenderer.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace OXU {

namespace {

using namespace TypeCode;

constexpr int kCopyRasterOperation = 13;
constexpr float kRasterReferenceShareOfPage = 1.0f / 32.0f;

struct Drawn {
  ZODElement* element;
  DLRect extents;
};

class OcclusionScan {
 public:
  explicit OcclusionScan(ZODPage& page) : page_(page), pageArea_(page.GetExtents().GetArea()) {}

  // Walks the list once; answers the elements that something later hides.
  std::set<ZODElement*> Scan() {
    ZODDisplayList& list = page_.GetDisplayList();
    for (auto it = list.GetBeginNode(); it != list.GetEndNode(); ++it) {
      ZODElement* element = *it;
      if (!element) continue;
      // Under a clip an element may paint less than its opaque rectangle, so the scan stops here
      // and keeps what it has found so far.
      if (IsClipRecord(*element)) return hidden_;
      const uint32_t code = element->GetTypeCode();
      if (code == kAlpha) {
        // The opacity reaches only renderers that draw: follow it here.
        alpha_ = static_cast<ZODPropSetAlpha*>(element)->GetValue();
        continue;
      }
      if (IsPropertySet(code)) {
        element->Render(state_, nullptr);
        continue;
      }
      DLRect opaque;
      // Hiding comes before the element joins the list; otherwise an opaque element could lie
      // inside its own rectangle and remove itself.
      if (HidesWhatIsBelow(*element, opaque)) HideInside(opaque);
      DLRect extents;
      if (IsPlainDrawing(code) && element->IsGraphicContent() && element->GetExtents(extents, nullptr))
        drawn_.push_back(Drawn{element, extents});
    }
    return hidden_;
  }

 private:
  bool HidesWhatIsBelow(ZODElement& element, DLRect& opaque) {
    const ZODRenderState& s = state_.GetRenderState();
    if (page_.GetLayerCount() > 0 && s.layerId != -1) return false;  // its layer may be switched off
    const uint32_t code = element.GetTypeCode();
    if (code == kRasterReference) {
      DLRect extents;
      // A raster reference must cover more than the share: on a page of 800 x 1000 units that is
      // 25000 square units, and exactly 25000 is not enough.
      if (!element.GetExtents(extents, nullptr) || extents.GetArea() <= pageArea_ * kRasterReferenceShareOfPage)
        return false;
    } else if (!IsRasterRecord(code)) {
      // Fills are opaque only with a solid brush copied at full opacity.
      if (s.brushKind != kBrushSolid || s.ropCode != kCopyRasterOperation || alpha_ < 1.0f) return false;
    }
    return element.GetOpaqueRectangle(opaque);
  }

  // Cover is judged one rectangle at a time and without tolerance: two rectangles that each cover
  // half of a drawing hide nothing. Hidden drawings leave the list, so later elements are not
  // tested against them again.
  void HideInside(const DLRect& opaque) {
    std::vector<Drawn> visible;
    for (const Drawn& below : drawn_) {
      if (opaque.ContainsRect(below.extents, 0.0f))
        hidden_.insert(below.element);
      else
        visible.push_back(below);
    }
    drawn_.swap(visible);
  }

  ZODPage& page_;
  const float pageArea_;
  ZODStateRenderer state_;
  float alpha_ = 1.0f;
  std::vector<Drawn> drawn_;
  std::set<ZODElement*> hidden_;
};

}  // namespace

int RemoveOccludedContent(ZODPage& page) {
  const std::set<ZODElement*> hidden = OcclusionScan(page).Scan();
  ZODDisplayList& list = page.GetDisplayList();
  list.Rewind();
  for (auto it = list.GetBeginNode(); it != list.GetEndNode();) {
    // The iterator moves on before the delete, so it does not stand on the node that goes.
    auto current = it++;
    if (hidden.count(*current)) list.DeleteAt(current);
  }
  list.Rewind();
  return static_cast<int>(hidden.size());
}

}  // namespace OXU
