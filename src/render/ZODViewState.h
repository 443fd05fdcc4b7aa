// Where a page is shown in a view: the page-to-device transform and its inverse, zoom with its
// limits, rotation, the page point at the centre, the fit modes, the device rectangle, the
// visible page area and scroll fractions, and the matrices that block inserts push.
//
// Views, the magnifier, print and export and markup elements own view states and copy them
// freely; renderers only point to the view state of the view that drives them.
#pragma once

#include <cstddef>
#include <vector>

#include "geometry/DLMatrix.h"
#include "geometry/DLPoint.h"
#include "geometry/DLRect.h"
#include "platform/wintypes.h"

namespace OXU {

class ZODViewState {
 public:
  ZODViewState() = default;
  ZODViewState(const ZODViewState& other) { Assign(other); }
  ZODViewState& operator=(const ZODViewState& other) {
    Assign(other);
    return *this;
  }
  virtual ~ZODViewState() = default;

  void Assign(const ZODViewState& other);
  // Same transform and the same details: a drawing cached for one is valid for the other.
  virtual bool Equals(const ZODViewState& other) const;
  bool CompareTransform(const ZODViewState& other) const;
  bool CompareDetails(const ZODViewState& other) const;

  // Either argument may be null: a device rectangle alone is only stored.
  void UpdateTransform(const DLRect* pageExtents, const RECT* deviceRect);
  void ComputeVisibleRect();

  // pageToDevice := m x pageToDevice.
  void Transform(const DLMatrix& m);
  // Saves the transform; the new one is m (replace) or m in front of the current one, so that
  // block coordinates reach page coordinates first. keepScale leaves the pen scale as it was.
  void PushMatrix(const DLMatrix* m, bool replace, bool keepScale);
  void PopMatrix();

  void SetFitToWindow();
  // Both fit flags as stored views give them, nothing else changed.
  void SetFitFlags(bool toWindow, bool toWidth) {
    fitToWindow_ = toWindow;
    fitToWidth_ = toWidth;
  }
  void FitWidth(const DLRect* pageExtents, const RECT* deviceRect);
  void ScrollToTop(const DLRect* pageExtents, const RECT* deviceRect);
  void ScrollToBottom(const DLRect* pageExtents, const RECT* deviceRect);
  // The picture moves by delta device pixels at the next update.
  void Pan(const POINT* delta);
  void SetZoom(float zoom);
  void MultiplyZoom(float factor);
  // The page point under the device point stays under it, to the pixel.
  void ZoomAtPoint(float factor, const float* devicePoint, const DLRect* pageExtents, const RECT* deviceRect);
  void AdjustZoomToViewport(const RECT* newDeviceRect);
  // A view independent of any window, 100 device units wide; answers its device height.
  int SetNominalView(float angle, const DLRect* pageExtents);

  const DLMatrix& GetPageToDevice() const { return pageToDevice_; }
  const DLMatrix& GetDeviceToPage() const { return deviceToPage_; }
  size_t GetMatrixDepth() const { return matrixStack_.size(); }
  bool IsFitToWindow() const { return fitToWindow_; }
  bool IsFitToWidth() const { return fitToWidth_; }
  bool IsKeepAnchorVisible() const { return keepAnchorVisible_; }
  float GetAnchorY() const { return anchorY_; }
  // Views keep a page height visible while fitting the width.
  void SetAnchor(bool keepVisible, float anchorY) {
    keepAnchorVisible_ = keepVisible;
    anchorY_ = anchorY;
  }
  const DLPoint& GetCentre() const { return centre_; }
  void SetCentre(const DLPoint& centre) { centre_ = centre; }
  float GetZoom() const { return zoom_; }
  float GetMinZoom() const { return minZoom_; }
  float GetMaxZoom() const { return maxZoom_; }
  void SetZoomLimits(float minZoom, float maxZoom) {
    minZoom_ = minZoom;
    maxZoom_ = maxZoom;
  }
  float GetRotation() const { return rotation_; }
  void SetRotation(float rotation) { rotation_ = rotation; }
  const RECT& GetDeviceRect() const { return deviceRect_; }
  const DLRect& GetVisiblePageRect() const { return visiblePageRect_; }
  // Device pixels per page unit along the diagonal; pen widths and line styles scale by it.
  float GetScale() const { return scale_; }
  float GetScrollTop() const { return scrollTop_; }
  float GetScrollBottom() const { return scrollBottom_; }
  float GetScrollLeft() const { return scrollLeft_; }
  float GetScrollRight() const { return scrollRight_; }
  float GetPageDeviceWidth() const { return pageDeviceWidth_; }
  float GetPageDeviceHeight() const { return pageDeviceHeight_; }
  const DLRect& GetPageExtents() const { return pageExtents_; }
  // Views keep the extents of the page a state was last fitted to.
  void SetPageExtents(const DLRect& extents) { pageExtents_ = extents; }

 private:
  float ClampZoom(float zoom) const;
  // The inverse, the visible rectangle and (refreshScale) the pen scale follow the transform.
  void AfterTransformChange(bool refreshScale);
  void ScrollToEdge(const DLRect* pageExtents, const RECT* deviceRect, bool top);

  DLMatrix pageToDevice_;
  DLMatrix deviceToPage_;
  std::vector<DLMatrix> matrixStack_;
  bool fitToWindow_ = true;
  bool fitToWidth_ = false;
  bool keepAnchorVisible_ = false;
  float anchorY_ = 0.0f;
  DLPoint centre_;
  float zoom_ = 1.0f;
  float minZoom_ = 1e-6f;
  float maxZoom_ = 3.4028235e38f;
  float rotation_ = 0.0f;
  RECT deviceRect_{0, 0, 0, 0};
  DLRect visiblePageRect_;
  float scale_ = 1.0f;
  float scrollTop_ = 0.0f;
  float scrollBottom_ = 0.0f;
  float scrollLeft_ = 0.0f;
  float scrollRight_ = 0.0f;
  float pageDeviceWidth_ = 1.0f;
  float pageDeviceHeight_ = 1.0f;
  float scrollLeftCopy_ = 0.0f;
  float scrollTopCopy_ = 0.0f;
  DLRect pageExtents_;
};

}  // namespace OXU
