#include "ui/tasks/CTakeoffbarCtrl.h"

#include "markup/model/CMeasureCategoryRecord.h"
#include "ui/tasks/MeasureTools.h"

namespace OXU {
namespace {

using C = CTakeoffbarCtrl;
namespace T = MeasureTools;

constexpr MeasureToolButton kButtons[] = {
    {C::kSelect, 2101, T::kSelect, 142, 610, 2740, 2741},
    {C::kLine, 2102, T::kTakeoffLine, 275, 2893, 2818, 2817},
    {C::kPolyline, 2103, T::kTakeoffPolyline, 276, 2894, 2820, 2819},
    {C::kPolygon, 2104, T::kTakeoffPolygon, 277, 2895, 2822, 2821},
    {C::kRectangle, 2105, T::kTakeoffRectangle, 278, 2896, 2824, 2823},
    {C::kCircle, 2106, T::kTakeoffCircle, 279, 2897, 2826, 2825},
    {C::kCount, 2107, T::kTakeoffCount, 280, 2898, 2828, 2827},
};

// The takeoff tool for measurements of a category: its kind 0 lengths, 1 areas, 2 counts.
int ToolForCategory(const CMeasureCategoryRecord* category) {
  if (category == nullptr || !category->IsEditable()) return C::kPanTool;
  switch (category->GetType()) {
    case 0: return T::kTakeoffPolyline;
    case 1: return T::kTakeoffPolygon;
    case 2: return T::kTakeoffCount;
    default: return C::kPanTool;
  }
}

}  // namespace

CTakeoffbarCtrl::CTakeoffbarCtrl(HWND parent, IContainerOwner* containerOwner, IMeasureBarsOwner* owner)
    : CMeasurebarCtrl(parent, containerOwner, owner, kTemplate, kButtons) {}

bool CTakeoffbarCtrl::IsChosen() const {
  return owner_ != nullptr && owner_->IsMarkupEditLoaded() && owner_->GetToolBarType() == kToolBarType;
}

// A measuring tool that may no longer be used (its category was deleted, made read-only, or the
// host took the command away) gives way to the tool of the current category's kind.
void CTakeoffbarCtrl::UpdateToolButtons() {
  if (owner_ != nullptr) {
    const int tool = owner_->GetMouseTool();
    if (T::IsMeasureTool(tool) && !owner_->CanUseMouseTool(tool))
      owner_->SetMouseTool(ToolForCategory(owner_->GetCurrentTakeoffCategory()));
  }
  CMeasurebarCtrl::UpdateToolButtons();
}

}  // namespace OXU
