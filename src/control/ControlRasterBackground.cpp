// The background the view gives one-bit rasters (scanned pages are mostly clear pixels, and a
// colour under them tells the scan from the paper): the control's accessors, which the
// navigation bar's colour menu uses too.
#include "control/ControlOwnOperations.h"

#include "control/COrlixXView.h"
#include "control/services/ZODTriadManager.h"
#include "view/ZODView.h"

namespace OXU {

namespace {

ZODView* CurrentView(const COrlixXView& control) {
  return control.triadManager ? control.triadManager->GetView() : nullptr;
}

}  // namespace

// The view keeps both halves and writes them to the display settings; its renderers take their
// settings again, which makes the next drawing a full one, and the document is drawn anew.
void ApplyMonoRasterBackground(COrlixXView& control, bool override, DLColor colour) {
  ZODView* view = CurrentView(control);
  if (view == nullptr) return;
  view->SetMonoRasterBackground(override, colour);
  view->ApplyRenderSettings();
  control.RedrawDocumentWindow();
}

HRESULT GetOverrideMonoRasterBackground(COrlixXView& control, LONG* override) {
  const ZODView* view = CurrentView(control);
  if (view != nullptr && override != nullptr) *override = view->GetMonoRasterOverride() ? 1 : 0;
  return S_OK;
}

HRESULT SetOverrideMonoRasterBackground(COrlixXView& control, LONG override) {
  ZODView* view = CurrentView(control);
  if (view == nullptr) return S_OK;
  DLColor colour;
  view->GetMonoRasterBackground(colour);
  ApplyMonoRasterBackground(control, override != 0, colour);
  return S_OK;
}

HRESULT GetMonoRasterBackgroundColor(COrlixXView& control, LONG* colour) {
  const ZODView* view = CurrentView(control);
  if (view == nullptr || colour == nullptr) return S_OK;
  DLColor current;
  view->GetMonoRasterBackground(current);
  *colour = static_cast<LONG>(current.ToColorRef());
  return S_OK;
}

HRESULT SetMonoRasterBackgroundColor(COrlixXView& control, LONG colour) {
  const ZODView* view = CurrentView(control);
  const DLColor chosen = DLColor::FromColorRef(static_cast<COLORREF>(colour));
  if (view != nullptr) ApplyMonoRasterBackground(control, view->GetMonoRasterOverride(), chosen);
  return S_OK;
}

}  // namespace OXU
