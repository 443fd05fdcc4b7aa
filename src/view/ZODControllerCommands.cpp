// The controller's command states, display switches, page information, hit information and
// measurement results.
#include <cmath>

#include "displaylist/document/ZODDocument.h"
#include "displaylist/document/ZODTextIndex.h"
#include "displaylist/elements/ZODAttributes.h"
#include "displaylist/elements/ZODDrawHyperLink.h"
#include "displaylist/elements/ZODDrawRasterLogo.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "generator/CDisplayListApp.h"
#include "geometry/GeometryTolerance.h"
#include "platform/win/Win.h"
#include "render/HitRegion.h"
#include "render/ZODViewState.h"
#include "view/DisplayOptionKeys.h"
#include "view/ZODController.h"
#include "view/ZODMouseTool.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

constexpr double kRadiansToDegrees = 57.29577951308232;
// NormalizeRotation returns a float, so a quarter turn carries a rounding error; near 3 pi / 2 it
// stays below 2.5e-7, inside this tolerance.
constexpr double kAngleTolerance = 1e-6;

// kNo is 1 and kYes is 2, so a bool cast to int would give wrong answers; the two flags are
// translated here.
void SetState(int& enabled, int& active, bool isEnabled, bool isActive) {
  enabled = isEnabled ? ZODController::kYes : ZODController::kNo;
  active = isActive ? ZODController::kYes : ZODController::kNo;
}

}  // namespace

// --- Command states ---

void ZODController::GetCommandState(int code, int& enabled, int& active) const {
  // Both outputs are set before the readiness check, so a caller reads kNo for a view that is not
  // ready and for a code the switch does not list.
  enabled = active = kNo;
  if (viewState_ == nullptr || !IsViewReady()) return;
  // Enabled and active are opposites for a tool: the current one is active and cannot be chosen
  // again. With the magnifier current, code 5 answers enabled kNo and active kYes, while code 2
  // answers the reverse.
  const auto toolState = [&](int id) {
    const bool current = currentTool_->GetToolId() == id;
    SetState(enabled, active, !current, current);
  };
  // A setting stays enabled whatever its value, since it can be switched both ways. Without an
  // application, active keeps the kNo written at the start.
  const auto settingState = [&](int32_t key) {
    enabled = kYes;
    CDisplayListApp* app = GetOwner();
    if (app != nullptr) active = app->GetSettings()->GetBool(DisplayOption::kSection, key) ? kYes : kNo;
  };
  // A target of 0 is also met near 2 pi: a rotation of -1e-7 normalizes to just under a full turn,
  // not to 0, yet the page stands upright.
  const auto rotationState = [&](double target) {
    const float r = NormalizeRotation(viewState_->GetRotation());
    const bool at = std::fabs(r - target) < kAngleTolerance || (target == 0.0 && std::fabs(r - 2 * kPi) < kAngleTolerance);
    SetState(enabled, active, !at, at);
  };
  // The codes are command numbers, not tool ids, although some coincide: code 2 asks for kToolPan,
  // which is 2, but code 26 asks for kToolSelect, which is 1.
  switch (code) {
    case 1: SetState(enabled, active, !viewState_->IsFitToWindow(), viewState_->IsFitToWindow()); break;
    case 2: toolState(kToolPan); break;
    case 3: toolState(kToolZoom); break;
    case 4: toolState(kToolRotate); break;
    case 5: toolState(kToolMagnifier); break;
    case 6: settingState(DisplayOption::kAllowQuickRedraw); break;
    case 16: rotationState(0.0); break;
    case 17: rotationState(kPi / 2); break;
    case 18: rotationState(kPi); break;
    case 19: rotationState(3 * kPi / 2); break;
    case 26: toolState(kToolSelect); break;
    case 34: toolState(kToolCalibrate); break;
    case 35: toolState(kToolMeasureLine); break;
    case 36: toolState(kToolMeasurePolygon); break;
    case 37: toolState(kToolMeasureRect); break;
    case 40: toolState(kToolSlideZoom); break;
    case 42: settingState(DisplayOption::kAllowAnimate); break;
    case 43: toolState(kToolMeasureCount); break;
    case 46: toolState(kToolAlign); break;
    case 47: toolState(kToolMeasurePolyline); break;
    case 48: toolState(kToolMeasureCircle); break;
    default: break;
  }
}

// --- Display switches ---

void ZODController::SetLayerVisible(int layer, bool visible) {
  // A redraw is requested with each call, so a caller that sets many layers, such as GotoBookMark,
  // sends one request per layer.
  if (view_ == nullptr) return;
  view_->SetLayerVisible(layer, visible);
  NotifyRedraw();
}

// Without a view a layer counts as visible.
bool ZODController::IsLayerVisible(int layer) const {
  return view_ == nullptr || view_->GetLayerTable().IsLayerVisible(layer);
}

// The render switches share one order: change the view, apply the render settings, then ask for
// the redraw, so that the picture is drawn with the new settings.
void ZODController::ClearBackgroundColor() {
  if (view_ == nullptr) return;
  view_->OnMonoRasterBackgroundChanged();
  view_->ClearBackgroundColor();
  view_->ApplyRenderSettings();
  NotifyRedraw();
}

void ZODController::SetBackgroundColor(uint32_t background, uint32_t collision) {
  if (view_ == nullptr) return;
  // The colours come packed with 8 bits per channel: 0x3366CC is taken apart as 51, 102, 204. The
  // top byte is ignored.
  const auto rgb = [](uint32_t c) { return DLColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); };
  view_->OnMonoRasterBackgroundChanged();
  view_->SetBackgroundColor(rgb(background), rgb(collision));
  view_->ApplyRenderSettings();
  NotifyRedraw();
}

bool ZODController::GetBackgroundColor(DLColor& background, DLColor& collision) const {
  return view_ != nullptr && view_->GetBackgroundColor(background, collision);
}

void ZODController::SetDrawMonochrome(bool on) {
  if (view_ == nullptr) return;
  view_->OnMonoRasterBackgroundChanged();
  view_->SetDrawMonochrome(on);
  view_->ApplyRenderSettings();
  NotifyRedraw();
}

bool ZODController::GetDrawMonochrome() const { return view_ != nullptr && view_->GetDrawMonochrome(); }

// This switch and the line weights leave out the OnMonoRasterBackgroundChanged call that the
// background and monochrome switches make first.
void ZODController::SetThinLinesOnly(bool on) {
  if (view_ == nullptr) return;
  view_->SetThinLinesOnly(on);
  view_->ApplyRenderSettings();
  NotifyRedraw();
}

bool ZODController::GetThinLinesOnly() const { return view_ != nullptr && view_->GetThinLinesOnly(); }

void ZODController::SetShowLineweights(bool on) {
  if (view_ == nullptr) return;
  view_->SetShowLineweights(on);
  view_->ApplyRenderSettings();
  NotifyRedraw();
}

// Line weights count as shown without a view, unlike the monochrome and thin-line getters, which
// answer false then.
bool ZODController::GetShowLineweights() const { return view_ == nullptr || view_->GetShowLineweights(); }

// --- Document and page information ---

void ZODController::GetDocumentName(DLString& text) const {
  // Without a document the caller's text keeps its old content.
  if (ZODDocument* document = GetDocument()) text = document->GetFileName();
}

DLString ZODController::GetPageStatistics() const { return view_ != nullptr ? view_->GetPageReport() : DLString(); }

bool ZODController::GetLayerInfo(int index, int& layer, DLString& name, bool& onByDefault, bool& visible) const {
  return view_ != nullptr && view_->GetPageLayer(index, layer, name, onByDefault, visible);
}

const HitRegion* ZODController::HitTest(int x, int y) const {
  if (view_ == nullptr) return nullptr;
  const bool shift = (inputKeys_ & MK_SHIFT) != 0;
  const bool control = (inputKeys_ & MK_CONTROL) != 0;
  // The two flags follow from the keys: none held gives true and false, Shift alone gives false
  // and false, and Ctrl, with or without Shift, gives false and true. The keys are those last
  // passed to SetInputKeys.
  return view_->GetElementAt(x, y, !shift && !control, control);
}

bool ZODController::IsOverText(int x, int y) const { return view_ != nullptr && view_->IsReservedPick(x, y); }

bool ZODController::GetEntityInfo(int x, int y, EntityInfo& info) {
  if (viewState_ == nullptr || !IsViewReady()) return false;
  const HitRegion* region = HitTest(x, y);
  const ZODElement* element = region != nullptr ? region->element : nullptr;
  if (element == nullptr) return false;
  // The strings are emptied before the kind of entity is known, so texts handed out earlier are
  // gone even when this call ends in false. A call that finds no element leaves them alone.
  for (DLString& text : entityTexts_) text.Empty();
  DLString& label = entityTexts_[kEntityLabel];
  DLString& value = entityTexts_[kEntityValue];
  int found = kHitNothing;
  if (const auto* attribute = dynamic_cast<const ZODDrawStartAttrib*>(element)) {
    found = kHitAttribute;
    label = element->GetTypeCode() == TypeCode::kStartAttribAltText ? u"Alternate Text:" : u"Block Attributes:";
    value = attribute->GetAttributeText();
  } else if (const auto* hyperlink = dynamic_cast<const ZODDrawHyperLink*>(element)) {
    found = kHitLink;
    const DLString target = hyperlink->GetLinkText();
    // The target fills the link slot for type 1 links alone; the other types show it through the
    // value, and there only when the link has no label of its own.
    if (hyperlink->GetLinkType() == 1) entityTexts_[kEntityLink] = target;
    if (target.GetLength() > 0) label = u"Hyperlink:";
    value = hyperlink->GetLabel().GetLength() == 0 ? target : hyperlink->GetLabel();
  } else if (const auto* logo = dynamic_cast<const ZODDrawRasterLogo*>(element)) {
    found = kHitLink;
    label = u"Hyperlink:";
    value = logo->GetHyperlink();
  } else {
    return false;
  }
  // Every text is handed out, empty where the entity has none.
  info = EntityInfo{};
  // The pointers are taken after the last change to the strings. A later assignment to one of them
  // could leave its pointer dangling, so new text has to be set above this point.
  info.author = entityTexts_[kEntityAuthor].GetData();
  info.hyperlink = entityTexts_[kEntityLink].GetData();
  info.comment = entityTexts_[kEntityComment].GetData();
  info.label = label.GetData();
  info.value = value.GetData();
  info.state = entityTexts_[kEntityState].GetData();
  info.category = entityTexts_[kEntityCategory].GetData();
  info.measurement = entityTexts_[kEntityMeasurement].GetData();
  info.hit = region;
  info.kind = found;
  return true;
}

// The text index is grown to the page before it is asked.
#define OXU_TEXT_INDEX_CALL(call)                                                   \
  ZODDocument* document = GetDocument();                                            \
  if (document == nullptr || page < 0) return false;                                \
  ZODTextIndex* index = document->GetTextIndex();                                   \
  index->SetPageCount(std::max(index->GetPageCount(), page + 1));                   \
  return index->call;

// The macro is the whole body of these four methods, returns included. Taking the larger of the
// two counts means the index never shrinks: with 3 pages known, asking for page 4 makes it 5,
// while asking for page 0 leaves it at 3.
bool ZODController::IsWordRange(int start, int end, int page) { OXU_TEXT_INDEX_CALL(IsWordRange(start, end, page)) }
bool ZODController::IsLineRange(int start, int end, int page) { OXU_TEXT_INDEX_CALL(IsLineRange(start, end, page)) }
bool ZODController::GetWordBounds(int position, int page, int& first, int& last) {
  OXU_TEXT_INDEX_CALL(GetWordBounds(position, page, first, last))
}
bool ZODController::GetLineBounds(int position, int page, int& first, int& last) {
  OXU_TEXT_INDEX_CALL(GetLineBounds(position, page, first, last))
}
#undef OXU_TEXT_INDEX_CALL

// --- Measurements ---

double ZODController::GetMeasuredLength() const {
  // The neutral answer is 1 here, not 0. GetMeasurementValues has no such case: without a document
  // it hands out the stored results at a scale of 1.
  if (view_ == nullptr || GetDocument() == nullptr) return 1.0;
  return results_.length * UnitScale();
}

void ZODController::GetMeasurementValues(double& length, double& angleDegrees, double& x, double& y, double& width,
                                         double& height, double& total, double& area, int& pointCount) const {
  // The results are kept in page coordinates and converted on the way out, so the stored values
  // must not be scaled beforehand.
  const double scale = UnitScale();
  length = results_.length * scale;
  angleDegrees = results_.angle * kRadiansToDegrees;
  x = results_.x * scale;
  y = results_.y * scale;
  width = results_.width * scale;
  height = results_.height * scale;
  total = results_.total * scale;
  // An area takes the scale twice: at 0.5 per page unit, a stored area of 8 comes out as 2.
  area = results_.area * scale * scale;
  pointCount = static_cast<int>(measurePoints_.size());
}

// The caller gets the controller's own record and may write to it. The point count is refreshed
// from the list on each call, so a count written there does not last.
ZODController::MeasurementResults& ZODController::GetMeasurementResults() {
  results_.pointCount = static_cast<int>(measurePoints_.size());
  return results_;
}

double ZODController::GetScaleToDevice(float screenDpi) const {
  // Written as a negated comparison so that a NaN resolution is turned away together with zero and
  // negative ones.
  if (viewState_ == nullptr || !IsViewReady() || !(screenDpi > 0.0f)) return 0.0;
  // One page unit is measured in device pixels and divided by the resolution: 48 pixels at 96 dpi
  // are 0.5 inch.
  return viewState_->GetPageToDevice().TransformLength(1.0f) / screenDpi;
}

double ZODController::GetPageUnitInches() const {
  ZODDocument* document = view_ != nullptr ? view_->GetDocument() : nullptr;
  const float inches = document != nullptr && GetCurrentPage() >= 0 ? document->GetPageUnitScale(GetCurrentPage()) : 1.0f;
  // Zero, negative, infinite and NaN scales fall back to 1, which lets PageLengthForDpi divide by
  // the result.
  return inches > 0.0f && std::isfinite(inches) ? inches : 1.0;
}

double ZODController::PageLengthForDpi(int dpi) const {
  // At 200 dpi with units of half an inch, one pixel covers 1 / (200 * 0.5) = 0.01 page units.
  return dpi > 0 ? 1.0 / (dpi * GetPageUnitInches()) : 0.0;
}

void ZODController::SetScaleToDevice(float scale, float screenDpi) {
  const double current = GetScaleToDevice(screenDpi);
  // A positive current scale also proves that the view state exists and the view is ready, so the
  // lines below use it without another check.
  if (!(current > 0.0) || !(scale > 0.0f) || !std::isfinite(scale)) return;
  viewState_->SetFitFlags(false, false);
  // The zoom changes by the ratio of wanted to current scale: from 0.5 to 1 inch per unit it
  // doubles. The change is made at once, without the animated move SetZoom uses.
  viewState_->MultiplyZoom(static_cast<float>(scale / current));
  RedrawView(false);
}

void ZODController::NotifyMeasurementChanged() { SendEvent(kEventMeasurementChanged); }

void ZODController::ClearMeasurePoints() {
  measurePoints_.clear();
  NotifyRedraw();
}

// An empty list is left as it is, though the redraw is still requested; the same holds for
// SetLastMeasurePoint.
void ZODController::RemoveLastMeasurePoint() {
  if (!measurePoints_.empty()) measurePoints_.pop_back();
  NotifyRedraw();
}

void ZODController::AddMeasurePoint(const DLPoint& point) {
  measurePoints_.push_back(point);
  NotifyRedraw();
}

void ZODController::SetLastMeasurePoint(const DLPoint& point) {
  if (!measurePoints_.empty()) measurePoints_.back() = point;
  NotifyRedraw();
}

}  // namespace OXU
