/*
 * Turns mouse input into changes of the view: panning, zooming, rotating and following links. Pan,
 * rubber-band zoom and slide zoom share one drag zoom, while rotation builds on the wheel zoom
 * alone. A drag zoom or rotation records the view's value at the press and works out each new
 * value from that record, so the press handler has to run before the drag handler. Those drags
 * write straight into the live view state, whereas the rubber band prepares a copy and hands the
 * view an animation towards it. The link functions test markups before page content, and the pan
 * tool uses them for both its cursor and its click.
 */
#include "view/ZODNavigationTools.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "displaylist/document/ZODDocument.h"
#include "displaylist/elements/CDLUICallback.h"
#include "displaylist/elements/ZODAttributes.h"
#include "displaylist/elements/ZODDrawHyperLink.h"
#include "displaylist/elements/ZODDrawRasterLogo.h"
#include "generator/CDisplayListApp.h"
#include "geometry/GeometryTolerance.h"
#include "render/HitRegion.h"
#include "render/ZODRenderer.h"
#include "render/ZODViewState.h"
#include "view/ZODAnimateEvent.h"
#include "view/ZODController.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

// Cursors of the navigation tools.
constexpr int kCursorLink = 29;
constexpr int kCursorGrabbing = 32;
constexpr int kCursorDragZoom = 35;
// A right drag zooms once the pointer has moved more than this many pixels.
constexpr int kDragZoomDeadZone = 5;
// A band must be more than this many pixels each way to zoom to.
constexpr int kLeastBand = 10;
// Link activation types of the host callback.
enum LinkActivation : int { kActivateText = 1, kActivateMarkupLink = 2, kActivateHyperlink = 3, kActivateBookmark = 4,
                            kActivateFile = 5, kActivate3D = 6 };
constexpr const char16_t* kLinkMarker = u"OXUHyperLink:";

// A null hit gives a null element, and dynamic_cast of a null pointer is null, so a miss simply
// answers false.
bool IsLinkOrAttribute(const HitRegion* hit) {
  const ZODElement* element = hit != nullptr ? hit->element : nullptr;
  return dynamic_cast<const ZODDrawHyperLink*>(element) != nullptr ||
         dynamic_cast<const ZODDrawRasterLogo*>(element) != nullptr ||
         dynamic_cast<const ZODDrawStartAttrib*>(element) != nullptr;
}

// Every occurrence of the marker taken out of the text.
DLString WithoutMarker(const DLString& text) {
  const std::u16string_view marker(kLinkMarker);
  std::u16string_view rest(text.GetData(), static_cast<size_t>(text.GetLength()));
  DLString out;
  // Text before each marker is copied and the search resumes behind it: "aOXUHyperLink:b" gives at
  // = 1, appends "a", drops 14 characters and leaves "b" for the last append.
  for (size_t at = rest.find(marker); at != std::u16string_view::npos; at = rest.find(marker)) {
    out.Append(rest.data(), static_cast<int>(at));
    rest.remove_prefix(at + marker.size());
  }
  out.Append(rest.data(), static_cast<int>(rest.size()));
  return out;
}

}  // namespace

// This query has a side effect: it also updates the controller's active signature. A markup with a
// note or hyperlink returns before that, leaving the active signature as it was. A markup of
// another kind does not hide what lies beneath it, since the page is tested next.
bool IsLinkAt(ZODController& controller, const DLPoint& pointer) {
  const int x = static_cast<int>(pointer.x);
  const int y = static_cast<int>(pointer.y);
  bool flag = false;
  CRedlineElement* markup = controller.HitTestMarkup(x, y, flag);
  if (markup != nullptr && controller.HasNoteOrHyperlink(markup)) return true;
  if (markup != nullptr && controller.IsUnsignedSignature(markup)) {
    controller.SetActiveSignature(markup);
    return true;
  }
  // The pointer is not on an unsigned signature here, so one that was made active by an earlier
  // call is dropped.
  controller.SetActiveSignature(nullptr);
  return IsLinkOrAttribute(controller.HitTest(x, y));
}

// At most one thing is activated per click, the markup first. Without an application or a host
// callback nothing happens, not even the signature and changemark steps that do not use the
// callback.
void ActivateLinkAt(ZODController& controller, const DLPoint& pointer) {
  CDisplayListApp* app = controller.GetOwner();
  CDLUICallback* callback = app != nullptr ? app->GetUICallback() : nullptr;
  if (callback == nullptr) return;
  const auto activate = [callback](int type, const DLString& text) { callback->OnLinkActivated(type, text.GetData()); };
  const int x = static_cast<int>(pointer.x);
  const int y = static_cast<int>(pointer.y);
  bool flag = false;
  if (CRedlineElement* markup = controller.HitTestMarkup(x, y, flag)) {
    if (controller.IsUnsignedSignature(markup)) {
      controller.ReportMarkupEntity(markup);
      return;
    }
    // A changemark with a negative index falls through to the page content below it, and its
    // hyperlink text is not consulted.
    if (controller.IsChangemark(markup)) {
      if (const int index = controller.GetChangemarkIndex(markup); index >= 0) {
        controller.ShowChangemarkEntry(index, 0, 0);
        return;
      }
    } else if (const char16_t* link = controller.GetHyperlinkText(markup); link != nullptr && *link != 0) {
      activate(kActivateMarkupLink, DLString(link));
      return;
    }
    // A blockout ends the click, so a link on the page underneath it cannot be activated through
    // it.
    if (controller.IsBlockout(markup)) return;
  }
  const HitRegion* hit = controller.HitTest(x, y);
  const ZODElement* element = hit != nullptr ? hit->element : nullptr;
  if (const auto* hyperlink = dynamic_cast<const ZODDrawHyperLink*>(element)) {
    // Link types 2, 3 and 4 have activation types of their own; any other value is reported as a
    // plain hyperlink.
    switch (hyperlink->GetLinkType()) {
      case 2: activate(kActivateBookmark, hyperlink->GetLinkText()); break;
      case 3: activate(kActivateFile, hyperlink->GetLinkText()); break;
      case 4: {
        // The host gets the link text behind a fixed prefix: "part" arrives as "3D Data:part".
        DLString text(u"3D Data:");
        text += hyperlink->GetLinkText();
        activate(kActivate3D, text);
        break;
      }
      default: activate(kActivateHyperlink, hyperlink->GetLinkText()); break;
    }
  } else if (const auto* logo = dynamic_cast<const ZODDrawRasterLogo*>(element)) {
    activate(kActivateHyperlink, logo->GetHyperlink());
  } else if (const auto* attribute = dynamic_cast<const ZODDrawStartAttrib*>(element)) {
    // A non-null element can only have come from a non-null hit, so hit is not tested again. The
    // cast is needed because SetHover takes a non-const element.
    controller.SetHover(const_cast<ZODElement*>(element), hit->key);
    const DLString text = attribute->GetAttributeText();
    // The marker may stand anywhere in the attribute text. "OXUHyperLink:abc" is activated as the
    // hyperlink "abc", while "abc" alone is activated as text.
    if (std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength())).find(kLinkMarker) !=
        std::u16string_view::npos) {
      activate(kActivateHyperlink, WithoutMarker(text));
    } else {
      activate(kActivateText, text);
    }
  }
}

// --- Right-drag zoom ---

int ZODDynamicRightMouseButtonZoomTool::GetCursorId() const {
  if (IsRightDown()) return kCursorDragZoom;
  return ZODMouseWheelZoomTool::GetCursorId();
}

// Starts a drag for DragZoom, which multiplies the zoom recorded here rather than the current one.
// Otherwise every mouse move would compound the previous one.
void ZODDynamicRightMouseButtonZoomTool::BeginDragZoom() {
  zoomStarted_ = false;
  if (GetViewState() != nullptr) zoomAtPress_ = GetViewState()->GetZoom();
}

void ZODDynamicRightMouseButtonZoomTool::DragZoom() {
  ZODViewState* state = GetViewState();
  if (state == nullptr) return;
  // Window y grows downwards, so d is positive when the pointer has moved up from the press.
  const int d = static_cast<int>(GetDownPosition().y - GetCurrentPosition().y);
  // The dead zone counts only until the first zoom. After that small distances are followed too,
  // so dragging back to the start restores the zoom at the press.
  if (std::abs(d) <= kDragZoomDeadZone && !zoomStarted_) return;
  const float step = static_cast<float>(std::abs(d)) / 100.0f + 1.0f;
  // Up and down are reciprocal: from a zoom of 2, 50 pixels up gives 2 * 1.5 = 3, and 50 pixels
  // down gives 2 / 1.5 = 1.33.
  const float zoom = zoomAtPress_ * (d >= 0 ? step : 1.0f / step);
  // Written as a negation so that a NaN is turned away along with zero and negative values.
  if (!(zoom > 0.0f)) return;
  state->SetZoom(zoom);
  RequestRedraw();
  zoomStarted_ = true;
  // Reached only when a zoom was applied, so a right click that stays inside the dead zone does
  // not suppress the menu.
  SuppressContextMenu();
}

// --- Pan ---

ZODPanTool::ZODPanTool() : ZODDynamicRightMouseButtonZoomTool(ZODController::kToolPan, 2) {
  interactiveOnLeftDrag_ = true;
  interactiveOnMiddleDrag_ = true;
}

// True only with a controller present, which is why the callers dereference GetController()
// without testing it.
bool ZODPanTool::LooksForLinks() const {
  const ZODController* controller = GetController();
  return controller != nullptr && (controller->GetCompareMode() == 5 || controller->GetCompareMode() == 6);
}

int ZODPanTool::GetCursorId() const {
  // The held button is tested first, so no hit test runs, and no active signature changes, while
  // the page is being dragged.
  if (IsLeftDown()) return kCursorGrabbing;
  if (LooksForLinks() && IsLinkAt(*GetController(), GetCurrentPosition())) return kCursorLink;
  return ZODDynamicRightMouseButtonZoomTool::GetCursorId();
}


void ZODPanTool::OnLClick() {
  if (LooksForLinks()) ActivateLinkAt(*GetController(), GetCurrentPosition());
}

// --- Rubber-band zoom ---

ZODZoomTool::ZODZoomTool() : ZODDynamicRightMouseButtonZoomTool(ZODController::kToolZoom, 3) {
  interactiveOnMiddleDrag_ = true;
}

void ZODZoomTool::OnLButtonDown() {
  // Clears the previous band, so that a press released without a drag does not zoom to an old
  // rectangle.
  band_ = RECT{};
  bandShown_ = false;
}

void ZODZoomTool::OnLButtonDrag() {
  const DLPoint& a = GetDownPosition();
  const DLPoint& b = GetCurrentPosition();
  // The corners are sorted, so width and height are never negative whichever way the band is
  // drawn.
  band_ = RECT{static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::min(a.y, b.y)),
               static_cast<int>(std::max(a.x, b.x)), static_cast<int>(std::max(a.y, b.y))};
  bandShown_ = true;
  RequestRedraw();
}

void ZODZoomTool::OnLButtonUp() {
  const int width = band_.right - band_.left;
  const int height = band_.bottom - band_.top;
  ZODController* controller = GetController();
  ZODViewState* state = GetViewState();
  ZODView* view = GetView();
  if (bandShown_ && width > kLeastBand && height > kLeastBand && state != nullptr && view != nullptr) {
    const RECT viewport = state->GetDeviceRect();
    // The target is worked out on a copy; the live state stays as it is and serves as the
    // animation's starting point.
    ZODViewState target = *state;
    target.SetCentre(ToPage(DLPoint((band_.left + band_.right) / 2.0f, (band_.top + band_.bottom) / 2.0f)));
    // The smaller ratio keeps the whole band visible: a 200 by 100 band in an 800 by 600 viewport
    // gives min(6, 4) = 4.
    target.MultiplyZoom(std::min(static_cast<float>(viewport.bottom - viewport.top) / static_cast<float>(height),
                                 static_cast<float>(viewport.right - viewport.left) / static_cast<float>(width)));
    ZODDocument* document = controller->GetDocument();
    // The transform depends on the centre and zoom set above, so it is brought up to date only
    // after both.
    target.UpdateTransform(document != nullptr ? document->GetPageExtents(controller->GetCurrentPage()) : nullptr,
                           &viewport);
    auto move = std::make_unique<ZODGotoAnimateEvent>(controller->GetOwner());
    move->From() = *state;
    move->To() = target;
    move->SetTargetPage(controller->GetCurrentPage());
    move->Start();
    // Ownership passes to the view and move is null afterwards, so the event has to be filled in
    // and started before this.
    view->SetAnimateEvent(std::move(move));
  }
  bandShown_ = false;
  RequestRedraw();
}

void ZODZoomTool::Draw(HDC dc, ZODRenderer* renderer, const RECT* rect) {
  ZODMouseTool::Draw(dc, renderer, rect);
  if (!bandShown_ || renderer == nullptr) return;
  // The band is kept relative to the window and shifted by the rectangle's origin: a left edge of
  // 40 is drawn at 140 when rect starts at 100.
  const int dx = rect != nullptr ? rect->left : 0;
  const int dy = rect != nullptr ? rect->top : 0;
  const RECT band{band_.left + dx, band_.top + dy, band_.right + dx, band_.bottom + dy};
  renderer->DrawXorFrame(dc, &band);
}

// --- Slide zoom ---

ZODSlideZoomTool::ZODSlideZoomTool() : ZODDynamicRightMouseButtonZoomTool(ZODController::kToolSlideZoom, 35) {
  interactiveOnLeftDrag_ = true;
  interactiveOnMiddleDrag_ = true;
}

// --- Rotation ---

ZODRotateTool::ZODRotateTool() : ZODMouseWheelZoomTool(ZODController::kToolRotate, 4) {
  interactiveOnLeftDrag_ = true;
  interactiveOnMiddleDrag_ = true;
}

// Angle of the pointer about the viewport's centre in radians, counterclockwise from the right.
// The view state must not be null; both callers check it first.
float ZODRotateTool::PointerAngle() const {
  const RECT& viewport = GetViewState()->GetDeviceRect();
  const double a = GetCurrentPosition().x - 0.5 * (viewport.right - viewport.left);
  const double d = 0.5 * (viewport.bottom - viewport.top) - GetCurrentPosition().y;
  const double length = std::hypot(std::fabs(a), std::fabs(d));
  // On the exact centre there is no direction, and the division below would be by zero.
  if (length == 0.0) return 0.0f;
  double angle = std::asin(d / length);
  // asin covers only the right half, so the other quadrants are adjusted: 45 degrees below right
  // becomes 315, and 45 degrees above left becomes 180 - 45 = 135.
  if (a > 0 && d < 0) angle += 2 * kPi;
  if (a < 0) angle = kPi - angle;
  return static_cast<float>(angle);
}

void ZODRotateTool::OnLButtonDown() {
  if (GetViewState() == nullptr) return;
  rotationAtPress_ = GetViewState()->GetRotation();
  startAngle_ = PointerAngle();
}

void ZODRotateTool::OnLButtonDrag() {
  ZODViewState* state = GetViewState();
  if (state == nullptr) return;
  // The page turns by as much as the pointer has: pressed at 90 degrees and now at 120, a page
  // that stood at 45 goes to 75.
  float rotation = NormalizeRotation(PointerAngle() - startAngle_ + rotationAtPress_);
  if (IsShiftDown()) {
    constexpr double kStep = kPi / 4;
    // Adding a half before truncating picks the nearest step: 50 degrees gives 1.61, so 45, and 70
    // gives 2.06, so 90.
    rotation = static_cast<float>(static_cast<int>(rotation / kStep + 0.5) * kStep);
  }
  state->SetRotation(rotation);
  guideShown_ = true;
  guideEnd_ = GetCurrentPosition();
  RequestRedraw();
}

void ZODRotateTool::OnLButtonUp() {
  // Only the guide line goes away; the rotation was already applied during the drag.
  guideShown_ = false;
  RequestRedraw();
}

void ZODRotateTool::Draw(HDC dc, ZODRenderer* renderer, const RECT* rect) {
  ZODMouseTool::Draw(dc, renderer, rect);
  // The guide starts at the middle of rect, so unlike the band it cannot be drawn without one.
  if (!guideShown_ || renderer == nullptr || rect == nullptr) return;
  renderer->DrawXorLeaderLine(dc, (rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2,
                              static_cast<int>(guideEnd_.x), static_cast<int>(guideEnd_.y));
}

}  // namespace OXU
