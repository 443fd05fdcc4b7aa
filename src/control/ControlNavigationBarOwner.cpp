/*
 * Carries the navigation bar's commands and queries to the control, for the larger part through
 * its automation interface, so the bar takes the same route as an outside host. Page labels, the
 * page count and the live zoom use the current controller instead, and the raster background is
 * read from the current view. Each automation getter writes to a local preset to 0, and that 0 is
 * the answer if the call writes nothing. Raster background changes meet in ApplyRasterBackground,
 * which sets the override and the colour together.
 */
#include "control/ControlNavigationBarOwner.h"

#include "control/COrlixXView.h"
#include "control/ControlOwnOperations.h"
#include "control/services/ZODTriadManager.h"
#include "view/ZODController.h"

namespace OXU {
namespace {

// The compare view modes that show one of the two documents alone.
constexpr SHORT kFirstDocumentAlone = 5;
constexpr SHORT kSecondDocumentAlone = 6;

// Views the control as its automation interface, so that the calls below name that interface's
// members and not others the control class may declare under the same names.
IOrlixClientXView_1& Automation(COrlixXView& control) { return control; }

}  // namespace

// Null without an open document. The callers then report no pages or an empty label, or skip the
// zoom.
ZODController* ControlNavigationBarOwner::Controller() const {
  return control_.documentOpen && control_.triadManager ? control_.triadManager->GetController() : nullptr;
}

int ControlNavigationBarOwner::GetPageCount() const {
  ZODController* controller = Controller();
  return controller != nullptr ? controller->GetPageCount() : 0;
}

DLString ControlNavigationBarOwner::GetPageLabel(int index) const {
  DLString label;
  if (ZODController* controller = Controller()) controller->GetPageLabel(index, label);
  return label;
}

int ControlNavigationBarOwner::GetCurrentPageNumber() const {
  INT page = 0;
  Automation(control_).get_CurrentPageNumber(&page);
  return page;
}

int ControlNavigationBarOwner::GetTotalPages() const {
  INT pages = 0;
  Automation(control_).get_TotalPages(&pages);
  return pages;
}

void ControlNavigationBarOwner::SetCurrentPageNumber(int number) { Automation(control_).put_CurrentPageNumber(number); }
void ControlNavigationBarOwner::NextPage() { Automation(control_).NextPage(); }
void ControlNavigationBarOwner::PreviousPage() { Automation(control_).PreviousPage(); }
void ControlNavigationBarOwner::FitAll() { Automation(control_).FitAll(); }
void ControlNavigationBarOwner::FitWidth() { Automation(control_).FitWidth(); }
void ControlNavigationBarOwner::RotateCounterclockwise() { Automation(control_).Rotate90Counterclockwise(); }
void ControlNavigationBarOwner::ShowLayers() { Automation(control_).ShowLayerInfo(); }
void ControlNavigationBarOwner::SetMouseTool(int tool) { control_.SetMouseTool(tool); }

int ControlNavigationBarOwner::GetNumberOfLayers() const {
  INT layers = 0;
  Automation(control_).GetNumberOfLayers(&layers);
  return layers;
}

// Being attached is not enough, since an attached compare view can show one document alone: modes
// 5 and 6 give false, other modes true. The mode is not read at all when nothing is attached.
bool ControlNavigationBarOwner::IsComparingBothDocuments() const {
  LONG attached = 0;
  Automation(control_).get_CompareViewAttached(&attached);
  if (attached == 0) return false;
  SHORT mode = 0;
  Automation(control_).get_CompareViewMode(&mode);
  return mode != kFirstDocumentAlone && mode != kSecondDocumentAlone;
}

// Multiplies the present zoom, so successive steps compound: at 80 percent a factor of 1.25 asks
// for 100, and the same factor again for 125. No limit is applied here.
void ControlNavigationBarOwner::ZoomBy(float factor) {
  ZODController* controller = Controller();
  if (controller == nullptr) return;
  controller->SetZoom(1.0f, controller->GetZoomPercent(1.0f) * factor);
}

// Redraws the document window once the run of ZoomBy steps is over.
void ControlNavigationBarOwner::EndLiveZoom() { control_.RedrawDocumentWindow(); }

double ControlNavigationBarOwner::GetScaleToDevice() const {
  double scale = 0;
  Automation(control_).GetScaleToDevice(&scale);
  return scale;
}

int ControlNavigationBarOwner::GetBackgroundColor() const {
  SHORT mode = 0;
  Automation(control_).get_BackgroundColor(&mode);
  return mode;
}

void ControlNavigationBarOwner::SetBackgroundColor(int mode) {
  Automation(control_).put_BackgroundColor(static_cast<SHORT>(mode));
}

bool ControlNavigationBarOwner::IsMonochrome() const {
  LONG on = 0;
  Automation(control_).get_Monochrome(&on);
  return on != 0;
}

void ControlNavigationBarOwner::SetMonochrome(bool on) { Automation(control_).put_Monochrome(on ? 1 : 0); }

int ControlNavigationBarOwner::GetRasterBackgroundMode() const {
  const ZODView* view = control_.triadManager ? control_.triadManager->GetView() : nullptr;
  return view != nullptr && view->GetMonoRasterOverride() ? 1 : 0;
}

// Reads the colour in use first, because the override and the colour are applied as a pair and
// switching the mode must not lose the colour. Any mode other than 0 turns the override on, and
// the getter reports it back as 1.
void ControlNavigationBarOwner::SetRasterBackgroundMode(int mode) {
  const ZODView* view = control_.triadManager ? control_.triadManager->GetView() : nullptr;
  if (view == nullptr) return;
  DLColor colour;
  view->GetMonoRasterBackground(colour);
  ApplyRasterBackground(mode != 0, colour);
}

// Without a view the answer is a default-constructed colour, so a caller cannot tell that case
// from a real setting.
COLORREF ControlNavigationBarOwner::GetRasterBackgroundColor() const {
  const ZODView* view = control_.triadManager ? control_.triadManager->GetView() : nullptr;
  DLColor colour;
  if (view != nullptr) view->GetMonoRasterBackground(colour);
  return colour.ToColorRef();
}

// The counterpart of the mode setter: the override is passed back unchanged, so choosing a colour
// does not by itself switch the override on.
void ControlNavigationBarOwner::SetRasterBackgroundColor(COLORREF colour) {
  const ZODView* view = control_.triadManager ? control_.triadManager->GetView() : nullptr;
  if (view != nullptr) ApplyRasterBackground(view->GetMonoRasterOverride(), DLColor::FromColorRef(colour));
}

void ControlNavigationBarOwner::ApplyRasterBackground(bool override, DLColor colour) {
  ApplyMonoRasterBackground(control_, override, colour);
}

}  // namespace OXU
