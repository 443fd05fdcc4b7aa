/*
 * Fills a left-column bar with one button for each entry of a table and turns a click into a
 * change of the owner's mouse tool. The public constructor passes its own table and template to
 * the protected one, through which a derived bar can supply others. Refresh hides the bar when it
 * is not the chosen one.
 */
#include "ui/tasks/CMeasurebarCtrl.h"

#include "ui/shell/COXControl.h"
#include "ui/shell/COXTBButton.h"

namespace OXU {
namespace {

using C = CMeasurebarCtrl;

constexpr MeasureToolButton kButtons[] = {
    {C::kLine, 1801, 7, 121, 2893, 2818, 2817},     {C::kPolyline, 1802, 35, 140, 2894, 2820, 2819},
    {C::kPolygon, 1803, 8, 122, 2895, 2822, 2821},  {C::kRectangle, 1804, 9, 123, 2896, 2824, 2823},
    {C::kCircle, 1805, 37, 209, 2897, 2826, 2825},  {C::kCount, 1806, 32, 124, 2898, 2828, 2827},
};

}  // namespace

CMeasurebarCtrl::CMeasurebarCtrl(HWND parent, IContainerOwner* containerOwner, IMeasureBarsOwner* owner)
    : CMeasurebarCtrl(parent, containerOwner, owner, kTemplate, kButtons) {}

// Only a view of the buttons is kept, so the table must outlive the bar, as a static array does.
// It is stored before CreateBarWindow because CreateControls reads it.
CMeasurebarCtrl::CMeasurebarCtrl(HWND parent, IContainerOwner* containerOwner, IMeasureBarsOwner* owner,
                                 int templateId, std::span<const MeasureToolButton> buttons)
    : CLeftColumnBar(parent, containerOwner, templateId), owner_(owner), buttons_(buttons) {
  CreateBarWindow(parent);
}

CMeasurebarCtrl::~CMeasurebarCtrl() { DestroyControls(); }

void CMeasurebarCtrl::CreateControls() {
  for (const MeasureToolButton& spec : buttons_) {
    COXTBButton* button =
        AddToolButton(spec.item, spec.oxid, spec.tool, spec.command, spec.lightPicture, spec.darkPicture);
    if (button != nullptr) button->SetTooltipFromResource(spec.tooltip, false, -1);
  }
  ResetControls();
  ApplyColors();
  ApplyTheme();
}

void CMeasurebarCtrl::OnControlClicked(int32_t controlId) {
  COXControl* button = FindControlByDlgId(controlId);
  if (button == nullptr || owner_ == nullptr) return;
  if (button->GetWindow() != nullptr) SetFocus(button->GetWindow());
  owner_->SetMouseTool(button->toolId);
}

bool CMeasurebarCtrl::IsChosen() const {
  return owner_ != nullptr && owner_->IsDocumentLoaded() && owner_->GetToolBarType() == kToolBarType;
}

void CMeasurebarCtrl::Refresh() {
  if (GetHwnd() == nullptr) return;
  if (!IsChosen()) ShowWindow(GetHwnd(), SW_HIDE);
  // Runs whether or not the bar has just been hidden.
  RepaintColumn();
}

}  // namespace OXU
