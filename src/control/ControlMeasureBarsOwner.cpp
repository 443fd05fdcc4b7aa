/*
 * Answers the measure bars' questions by passing them on to the control's live parts, keeping no
 * state but the reference to the control. Calls on the document go through Controller(), which is
 * looked up afresh each time, so a document closed between two calls is noticed at the next one.
 * Queries whose part is missing give a neutral answer (null, 0 or false), and commands then do
 * nothing. The selected takeoff is put together from the markup manager's sole markup and the unit
 * scale of the page it lies on.
 */
#include "control/ControlMeasureBarsOwner.h"

#include <cmath>

#include "control/COrlixXView.h"
#include "control/services/CControlParameters.h"
#include "control/services/ZODTriadManager.h"
#include "displaylist/document/ZODDocument.h"
#include "markup/model/CMeasureCategoryRecord.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementProperties.h"
#include "markup/model/ZODRedlinePage.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/tasks/MeasureTools.h"
#include "ui/tasks/MeasurementManager.h"
#include "view/ZODRedlineableController.h"

namespace OXU {

// Null while no document is open, even if the triad manager exists, so callers test the result
// before using it. The pointer is fetched per call and not kept.
ZODRedlineableController* ControlMeasureBarsOwner::Controller() const {
  return control_.documentOpen && control_.triadManager ? control_.triadManager->GetActiveController() : nullptr;
}

bool ControlMeasureBarsOwner::IsDocumentLoaded() const { return control_.documentOpen; }

bool ControlMeasureBarsOwner::IsMarkupEditLoaded() const { return control_.taskBarOwner.IsMarkupEditLoaded(); }

int ControlMeasureBarsOwner::GetToolBarType() const {
  return control_.parameters ? control_.parameters->GetValue(u"markuptoolbartype").number : 0;
}

int ControlMeasureBarsOwner::GetMouseTool() const { return control_.containerOwner.GetCurrentMouseTool(); }

void ControlMeasureBarsOwner::SetMouseTool(int tool) { control_.SetMouseTool(tool); }

bool ControlMeasureBarsOwner::CanUseMouseTool(int tool) { return control_.CanUseMouseTool(tool); }

const CMeasureCategoryRecord* ControlMeasureBarsOwner::GetCurrentTakeoffCategory() const {
  return control_.markupManager ? control_.markupManager->GetCurrentMeasureCategory() : nullptr;
}

const MeasurementManager* ControlMeasureBarsOwner::GetMeasurementManager() const {
  return control_.measurementManager.get();
}

// Fills the output once the sole markup has proved to be a measurement with a category record and
// a type that maps to a takeoff tool, tool 0 meaning no match. On false the caller's structure is
// left as it was.
bool ControlMeasureBarsOwner::GetSelectedTakeoff(SelectedTakeoff& selected) const {
  const CRedlineElement* sole = control_.markupManager ? control_.markupManager->GetSoleMarkup() : nullptr;
  if (sole == nullptr || !sole->IsMeasurement()) return false;
  const auto* category = dynamic_cast<const CMeasureCategoryRecord*>(sole->GetMeasureCategory());
  const int tool = MeasureTools::TakeoffToolOfMarkupType(sole->GetTypeId());
  if (category == nullptr || tool == 0) return false;
  selected.tool = tool;
  selected.category = category;
  ZODRedlineableController* controller = Controller();
  ZODDocument* document = controller != nullptr ? controller->GetDocument() : nullptr;
  const int page = sole->GetPage() != nullptr ? sole->GetPage()->GetPageIndex() : -1;
  // A markup on no page gets index -1 and, like a missing document, a unit scale of 1, which
  // leaves the markup's own measure scale as the factor.
  const float unitScale = document != nullptr && page >= 0 ? document->GetPageUnitScale(page) : 1.0f;
  // Takes the page's unit scale out of the markup's scale: a measure scale of 6 on a page of unit
  // scale 2 gives 3. A zero, negative, infinite or NaN unit scale cannot be divided by sensibly,
  // so the factor becomes 1, not the bare measure scale.
  selected.factor = unitScale > 0.0f && std::isfinite(unitScale) ? sole->GetMeasureScale() / unitScale : 1.0;
  return true;
}

bool ControlMeasureBarsOwner::GetMeasuredValues(MeasuredValues& v) const {
  ZODRedlineableController* controller = Controller();
  if (controller == nullptr) return false;
  controller->GetMeasurementValues(v.length, v.angle, v.x, v.y, v.width, v.height, v.total, v.area, v.count);
  return true;
}

void ControlMeasureBarsOwner::RemoveLastCountPoint() {
  if (ZODRedlineableController* controller = Controller()) controller->RemoveLastMeasurePoint();
}

void ControlMeasureBarsOwner::RemoveAllCountPoints() {
  if (ZODRedlineableController* controller = Controller()) controller->ClearMeasurePoints();
}

bool ControlMeasureBarsOwner::OffersSnapping() const { return Controller() != nullptr; }

void ControlMeasureBarsOwner::SetSnapping(bool on) {
  if (ZODRedlineableController* controller = Controller()) controller->SetSnapEnabled(on);
}

uint32_t ControlMeasureBarsOwner::GetDefaultPropertyMask() const {
  return control_.markupManager ? control_.markupManager->GetMarkupProperties().GetCurrent().propertyMask : 0;
}

// The bit is compared as a whole, not tested within a mask, so two bits combined match neither
// flag and give false, as does having no controller.
bool ControlMeasureBarsOwner::GetDefaultTakeoffFlag(uint32_t propertyBit) const {
  ZODRedlineableController* controller = Controller();
  const CRedlineElementProperties* defaults = controller != nullptr ? controller->GetDefaultMarkupProperties() : nullptr;
  if (defaults == nullptr) return false;
  if (propertyBit == RedlineMask::kInvertMeasurements) return defaults->InvertMeasurements;
  if (propertyBit == RedlineMask::kLeaderVisible) return defaults->LeaderVisible;
  return false;
}

// Changes the controller's default properties in place. A bit other than the two handled here is
// ignored.
void ControlMeasureBarsOwner::SetDefaultTakeoffFlag(uint32_t propertyBit, bool on) {
  ZODRedlineableController* controller = Controller();
  CRedlineElementProperties* defaults = controller != nullptr ? controller->GetDefaultMarkupProperties() : nullptr;
  if (defaults == nullptr) return;
  if (propertyBit == RedlineMask::kInvertMeasurements) defaults->InvertMeasurements = on;
  if (propertyBit == RedlineMask::kLeaderVisible) defaults->LeaderVisible = on;
}

}  // namespace OXU
