/*
 * Turns a rectangle dragged in the window into a print region for the host or a picture on the
 * clipboard. Both tools compute the band from the press and current positions and request redraws
 * while it changes. The print tool finishes on button release, whereas the copy tool first runs a
 * short flash counted in drawings and gives control back at its end. The copy tool can also hide
 * the markups while Control is down, and it remembers having done so in order to show them again.
 */
#include "view/ZODRegionTools.h"

#include <algorithm>

#include "displaylist/elements/CDLUICallback.h"
#include "generator/CDisplayListApp.h"
#include "raster/RasterImageDC.h"
#include "render/ZODRenderer.h"
#include "view/IRedlineableView.h"
#include "view/ZODController.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

constexpr int kCursorPrintRegion = 38;
constexpr int kCursorCopyRegion = 41;
// A print region must be more than this many pixels each way.
constexpr int kLeastPrintBand = 10;
// A copied region must be more than this many pixels each way after shrinking.
constexpr int kLeastCopyBand = 5;
constexpr int kCommandControlKey = 5;
constexpr int kEventPrintRegion = 18;
constexpr int kEventRegionCopied = 30;

// Null when the controller or its application is missing, so callers test a single pointer.
CDLUICallback* UICallbackOf(const ZODController* controller) {
  CDisplayListApp* app = controller != nullptr ? controller->GetOwner() : nullptr;
  return app != nullptr ? app->GetUICallback() : nullptr;
}

}  // namespace

// The points may come in either order: (50,80) and (20,30) with an origin of (5,5) give left 25,
// top 35, right 55, bottom 85. A null origin means no offset.
RECT BandBetween(const DLPoint& a, const DLPoint& b, const RECT* origin) {
  const int dx = origin != nullptr ? origin->left : 0;
  const int dy = origin != nullptr ? origin->top : 0;
  return RECT{static_cast<int>(std::min(a.x, b.x)) + dx, static_cast<int>(std::min(a.y, b.y)) + dy,
              static_cast<int>(std::max(a.x, b.x)) + dx, static_cast<int>(std::max(a.y, b.y)) + dy};
}

// --- Print region ---

ZODPrintRegionTool::ZODPrintRegionTool() : ZODMouseWheelZoomTool(ZODController::kToolPrintRegion, kCursorPrintRegion) {
  interactiveOnMiddleDrag_ = true;
}

void ZODPrintRegionTool::Draw(HDC dc, ZODRenderer* renderer, const RECT* rect) {
  ZODMouseWheelZoomTool::Draw(dc, renderer, rect);
  if (!IsLeftDown() || renderer == nullptr) return;
  const RECT band = BandBetween(GetDownPosition(), GetCurrentPosition(), rect);
  renderer->DrawXorDottedFrame(dc, &band);
}

void ZODPrintRegionTool::OnLButtonDown() { RequestRedraw(); }

void ZODPrintRegionTool::OnLButtonUp() {
  RequestRedraw();
  ZODController* controller = GetController();
  CDLUICallback* callback = UICallbackOf(controller);
  // No origin is added here, because ToPage takes window positions; Draw adds one for the frame it
  // paints. A band 10 pixels wide is refused and one of 11 passes; after a refusal the tool stays
  // current for another try.
  const RECT band = BandBetween(GetDownPosition(), GetCurrentPosition(), nullptr);
  if (GetViewState() == nullptr || callback == nullptr || band.right - band.left <= kLeastPrintBand ||
      band.bottom - band.top <= kLeastPrintBand)
    return;
  const float left = static_cast<float>(band.left), top = static_cast<float>(band.top);
  const float right = static_cast<float>(band.right), bottom = static_cast<float>(band.bottom);
  // The corners run round the band from its top left, and each is converted by itself, so the
  // region need not be upright on the page.
  const DLPoint corners[4] = {ToPage(DLPoint(left, top)), ToPage(DLPoint(right, top)), ToPage(DLPoint(right, bottom)),
                              ToPage(DLPoint(left, bottom))};
  // The corners are ready before the tool changes, and the region is set before the event goes
  // out, so a host that reacts to the event finds it in place.
  controller->RestorePreviousTool();
  callback->SetPrintRegion(corners);
  controller->SendEvent(kEventPrintRegion);
}

// --- Copy region ---

ZODCopyRegionTool::ZODCopyRegionTool() : ZODMouseWheelZoomTool(ZODController::kToolCopyRegion, kCursorCopyRegion) {}

bool ZODCopyRegionTool::AreMarkupsShown() const {
  ZODController* controller = GetController();
  IRedlineableView* markups = controller != nullptr ? controller->GetRedlineableView() : nullptr;
  return markups != nullptr && markups->GetShowAllMarkups();
}

void ZODCopyRegionTool::ShowMarkups(bool show) {
  ZODController* controller = GetController();
  IRedlineableView* markups = controller != nullptr ? controller->GetRedlineableView() : nullptr;
  if (markups == nullptr) return;
  markups->SetShowAllMarkups(show);
  // Records that this tool did the hiding. Markups that were hidden beforehand are therefore not
  // shown by HandleCommandUp or Detach.
  markupsHidden_ = !show;
  RequestViewRefresh();
  RequestRedraw();
}

void ZODCopyRegionTool::HandleCommand(int code, int arg) {
  if (code != kCommandControlKey) {
    ZODMouseWheelZoomTool::HandleCommand(code, arg);
    return;
  }
  // A repeated key-down finds the markups hidden already and changes nothing.
  if (AreMarkupsShown()) ShowMarkups(false);
}

void ZODCopyRegionTool::HandleCommandUp(int code, int) {
  if (code == kCommandControlKey && markupsHidden_) ShowMarkups(true);
}

void ZODCopyRegionTool::Detach() {
  // Leaving the tool with Control still held must not leave the markups hidden. ShowMarkups goes
  // through the controller, so it runs ahead of the base Detach.
  if (markupsHidden_) ShowMarkups(true);
  bandShown_ = false;
  ZODMouseWheelZoomTool::Detach();
}

void ZODCopyRegionTool::OnLButtonDown() {
  bandShown_ = true;
  flash_ = false;
  flashCountdown_ = 0;
  // Covers Control having gone down before this tool could receive the key command.
  if (IsControlDown() && AreMarkupsShown()) ShowMarkups(false);
  RequestRedraw();
}

void ZODCopyRegionTool::OnLButtonUp() {
  bandShown_ = false;
  RequestRedraw();
  if (GetViewState() == nullptr || GetController() == nullptr || UICallbackOf(GetController()) == nullptr) return;
  CopyBand();
  // The countdown starts whether or not CopyBand delivered a picture, and its end in Draw is what
  // restores the previous tool.
  flash_ = true;
  flashCountdown_ = kFlashDrawings;
}

void ZODCopyRegionTool::CopyBand() {
  ZODController* controller = GetController();
  ZODView* view = GetView();
  // The picture is taken from the back buffer, which has content only after a drawing.
  if (view == nullptr || !view->WasDrawn()) return;
  // A picture of a document that may not be copied never reaches the clipboard.
  if (!view->IsRightGranted(ZODController::kRightCopy) || controller->AreClipboardImagesDisabled()) return;
  CColorRasterImageDC& buffer = view->GetBackBuffer();
  const RECT band = BandBetween(GetDownPosition(), GetCurrentPosition(), nullptr);
  // A band from 10 to 30 becomes 11 to 29, 18 pixels wide. Clamping comes before the size test, so
  // a band lying mostly outside the buffer can fail it. A width of 5 is refused, 6 accepted.
  const RECT copied{std::max(band.left + 1, 0), std::max(band.top + 1, 0), std::min(band.right - 1, buffer.GetWidth()),
                    std::min(band.bottom - 1, buffer.GetHeight())};
  const int width = copied.right - copied.left;
  const int height = copied.bottom - copied.top;
  if (width <= kLeastCopyBand || height <= kLeastCopyBand || buffer.GetBits() == nullptr) return;
  CColorRasterImageDC picture;
  // The depth is set before Create so that the picture is allocated in the buffer's pixel format.
  // For the row flip below, a buffer 600 high and a band ending at 400 start the copy at row 200.
  picture.SetColorDepth(buffer.GetBitsPerPixel());
  if (!picture.Create(width, height)) return;
  // The buffer's rows run bottom-up: the band's lowest row is the first one copied.
  picture.CopyRegionFrom(buffer, RECT{copied.left, 0, copied.right, buffer.GetHeight() - copied.bottom});
  if (picture.CopyToClipboard()) flashRect_ = copied;
}

void ZODCopyRegionTool::Draw(HDC dc, ZODRenderer* renderer, const RECT* rect) {
  ZODMouseWheelZoomTool::Draw(dc, renderer, rect);
  if (renderer == nullptr) return;
  if (bandShown_ && IsLeftDown()) {
    const RECT band = BandBetween(GetDownPosition(), GetCurrentPosition(), rect);
    renderer->DrawXorDottedFrame(dc, &band);
  }
  if (!flash_) return;
  renderer->InvertRectangle(dc, &flashRect_);
  // No timer is involved: each flashing draw requests the next one. From 13 the count reaches 0 on
  // the thirteenth drawing, which ends the flash.
  --flashCountdown_;
  RequestRedraw();
  if (flashCountdown_ >= 1) return;
  flash_ = false;
  ZODController* controller = GetController();
  if (controller == nullptr) return;
  // The earlier tool is current again by the time the event is sent.
  controller->RestorePreviousTool();
  controller->SendEvent(kEventRegionCopied);
}

}  // namespace OXU
