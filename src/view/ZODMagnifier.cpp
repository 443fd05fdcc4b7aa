/*
 * Keeps a magnifier's frame inside the viewport and renders the enlarged page through an
 * off-screen image. A magnified draw first fits the frame, then centres and zooms the view's
 * state, draws the page into an image of the frame's size and copies that to the target. The
 * drawing flag of the magnifier part is set for the length of this pass.
 */
#include "view/ZODMagnifier.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "render/ZODRenderer.h"

namespace OXU {
namespace {

// A framed magnifier keeps this many pixels from the viewport's edges.
constexpr int kViewportMargin = 6;
constexpr float kLeastMagnification = 1.0f;
constexpr float kGreatestMagnification = 10.0f;

}  // namespace

void ZODMagnifier::SetMagnification(float magnification) {
  magnification_ = framed_ ? std::clamp(magnification, kLeastMagnification, kGreatestMagnification) : magnification;
}

void ZODMagnifier::FitIntoViewport(const ZODViewState& state) {
  if (!shown_) return;
  fullyInside_ = true;
  if (framed_) {
    const RECT& view = state.GetDeviceRect();
    RECT& f = frame_;
    const auto moveX = [&f](int by) {
      f.left += by;
      f.right += by;
    };
    const auto moveY = [&f](int by) {
      f.top += by;
      f.bottom += by;
    };
    if (f.left < view.left + kViewportMargin) {
      fullyInside_ = false;
      moveX(view.left + kViewportMargin - f.left);
      // A frame too wide for the viewport is cut instead of pushed out on the other side. In a
      // view from 0 to 100, a frame from -10 to 110 moves to 6 to 126 and is then cut at 93.
      if (f.right >= view.right - kViewportMargin) f.right = view.right - kViewportMargin - 1;
    }
    if (f.top < view.top + kViewportMargin) {
      fullyInside_ = false;
      moveY(view.top + kViewportMargin - f.top);
      if (f.bottom >= view.bottom - kViewportMargin) f.bottom = view.bottom - kViewportMargin - 1;
    }
    if (f.right >= view.right - kViewportMargin) {
      fullyInside_ = false;
      moveX(view.right - kViewportMargin - f.right);
      if (f.left < view.left + kViewportMargin) f.left = view.left + kViewportMargin;
    }
    if (f.bottom >= view.bottom - kViewportMargin) {
      fullyInside_ = false;
      moveY(view.bottom - kViewportMargin - f.bottom);
      if (f.top < view.top + kViewportMargin) f.top = view.top + kViewportMargin;
    }
  }
  width_ = frame_.right - frame_.left;
  height_ = frame_.bottom - frame_.top;
}

void ZODMagnifier::DrawFrame(HDC dc, ZODRenderer& renderer) {
  if (!shown_) return;
  if (framed_) {
    renderer.DrawMagnifierFrame(dc, &frame_, magnification_, fullyInside_ ? 1 : 0, frameType_);
  } else {
    renderer.DrawXorFrame(dc, &frame_);
  }
}

ZODMagnifier* ZODView::BeginMagnified(ZODView& view) {
  ZODMagnifier* part = view.GetMagnifierPart();
  if (part == nullptr || !part->IsShown()) return nullptr;
  part->SetDrawing(true);
  ZODViewState& state = view.GetViewState();
  // Fitting may cut the frame, so it has to run before DrawMagnified sizes the image from it.
  part->FitIntoViewport(state);
  state.SetCentre(part->GetWorldCenter());
  // The magnification is relative to the zoom the state already holds: zoom 2 at magnification
  // 2.25 asks for 4.5.
  state.SetZoom(state.GetZoom() * part->GetMagnification());
  return part;
}

void ZODView::DrawMagnified(ZODView& view, HDC dc) {
  ZODMagnifier* part = BeginMagnified(view);
  if (part == nullptr) return;
  const RECT& frame = part->GetRect();
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  CColorRasterImageDC& image = part->GetImage();
  if (width > 0 && height > 0 && image.Create(width, height)) {
    // The qualified call bypasses the virtual Draw, which in a ZODMagView leads back here and
    // would recurse without end.
    view.ZODView::Draw(image.GetMemoryDC(), RECT{0, 0, width, height});
    if (dc != nullptr) BitBlt(dc, frame.left, frame.top, width, height, image.GetMemoryDC(), 0, 0, SRCCOPY);
  }
  part->SetDrawing(false);
}

}  // namespace OXU
