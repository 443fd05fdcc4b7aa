// The magnifier: an enlarged part of the page in a frame over the view. It is a second view on
// the same document that draws at a higher zoom into an image of the frame's size (ZODMagView),
// together with the magnifier proper, which holds the frame, the page point under it and the
// magnification. A plain view's magnifier is a CViewOnlyMagnifier.
#pragma once

#include "geometry/DLPoint.h"
#include "raster/RasterImageDC.h"
#include "view/ZODView.h"

namespace OXU {

class ZODRenderer;

class ZODMagnifier {
 public:
  virtual ~ZODMagnifier() = default;

  virtual void SetShown(bool shown) { shown_ = shown; }
  virtual bool IsShown() const { return shown_; }
  // The frame in device pixels; callers may change it in place.
  virtual RECT& GetRect() { return frame_; }
  // A framed magnifier keeps inside the viewport, magnifies 1 to 10 times and draws handles.
  virtual void SetFramed(bool framed) { framed_ = framed; }
  virtual void SetWorldCenter(const DLPoint& point) { worldCentre_ = point; }
  virtual DLPoint GetWorldCenter() const { return worldCentre_; }
  virtual void SetMagnification(float magnification);
  virtual void SetWidth(int width) { width_ = width; }
  virtual void SetHeight(int height) { height_ = height; }
  virtual int GetWidth() const { return width_; }
  virtual int GetHeight() const { return height_; }
  // Keeps a shown framed magnifier 6 pixels inside the viewport; the size follows the frame.
  virtual void FitIntoViewport(const ZODViewState& state);
  virtual float GetMagnification() const { return magnification_; }
  virtual int GetSliderPosition() const { return sliderPosition_; }
  virtual void SetSliderPosition(int position) { sliderPosition_ = position; }
  virtual void DrawFrame(HDC dc, ZODRenderer& renderer);
  virtual CColorRasterImageDC& GetImage() { return image_; }
  virtual void SetFrameType(int type) { frameType_ = type; }
  virtual bool IsDrawing() const { return drawing_; }
  virtual void SetDrawing(bool drawing) { drawing_ = drawing; }
  bool IsFullyInside() const { return fullyInside_; }

 private:
  CColorRasterImageDC image_;
  bool shown_ = false;
  bool fullyInside_ = false;
  bool framed_ = true;
  int sliderPosition_ = 0;
  int width_ = 150;
  int height_ = 150;
  RECT frame_{0, 0, 200, 200};
  DLPoint worldCentre_;
  float magnification_ = 2.25f;
  int frameType_ = 0;
  bool drawing_ = false;
};

// A view that draws into its magnifier's frame on the main view's back buffer.
class ZODMagView : public ZODView {
 public:
  void Draw(HDC dc, const RECT&) override { DrawMagnified(*this, dc); }
};

class CViewOnlyMagnifier : public ZODMagView, public ZODMagnifier {
 public:
  ZODMagnifier* GetMagnifierPart() override { return this; }
};

}  // namespace OXU
