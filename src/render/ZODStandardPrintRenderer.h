// The renderer that prints display-list pages onto a printer device context. It is the
// anti-aliased renderer with what paper needs instead of what a screen needs: no screen
// feedback (XOR frames, magnifier frames, marker symbols, halos, hit map), no background erase,
// white paper and black collision colour, a minimum line width, translucency by mask-pen fills
// (a printer cannot be read back), rasters sent to the device through their own device-context
// drawing, and text without a caret.
//
// The views keep one print renderer each. Per page they bind it, store the minimum line width,
// the device resolution and the raster resolution divisor, then BeginDraw, draw, EndDraw. For
// passes that should draw rasters as the screen does they set the raster pass-through after
// BeginDraw.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "render/CDLGDIPlusRenderer.h"

namespace OXU {

class ZODStandardPrintRenderer : public CDLGDIPlusRenderer {
 public:
  ZODStandardPrintRenderer();

  // Inches; no printed line is thinner.
  void SetMinimumLineWidth(float inches) { minimumLineWidth_ = inches; }
  float GetMinimumLineWidth() const { return minimumLineWidth_; }
  // Rasters draw like the screen renderers' until the next BeginDraw.
  void SetRasterPassThrough(bool on) { rasterPassThrough_ = on; }
  bool IsRasterPassThrough() const { return rasterPassThrough_; }
  // Colour rasters are rendered at the device resolution divided by this.
  void SetRasterResolutionDivisor(float divisor) { rasterResolutionDivisor_ = divisor; }
  float GetRasterResolutionDivisor() const { return rasterResolutionDivisor_; }

  // --- What the printing view hands over for a page ---
  // Three switches of the print job: notes wanted, reasons wanted, and whether this pass
  // collects the changemark notes (the later bands of a page do not, so each note is taken
  // once).
  void SetPrintSwitches(uint8_t notes, uint8_t reasons, uint8_t collect) { switches_ = {notes, reasons, collect}; }
  void SetCollectSwitch(uint8_t collect) { switches_[2] = collect; }
  uint8_t GetPrintSwitch(int index) const { return index >= 1 && index <= 3 ? switches_[index - 1] : 0; }
  void SetPrintValue(float value) { printValue_ = value; }
  float GetPrintValue() const { return printValue_; }
  void SetPrintResolution(float dotsPerInch) { printResolution_ = dotsPerInch; }
  float GetPrintResolution() const { return printResolution_; }
  // On while the markups are drawn when the job asks for it.
  void SetMarkupSwitch(bool on) { markupSwitch_ = on; }
  bool GetMarkupSwitch() const { return markupSwitch_; }
  // The part of a band that lies inside the printed area, in band pixels.
  void SetClipRect(const RECT& rect) { clipRect_ = rect; }
  const RECT& GetClipRect() const { return clipRect_; }
  // Extra drawing passes a page needs; each numbers the changemarks once more.
  void SetPassList(std::vector<int> passes) { passes_ = std::move(passes); }
  const std::vector<int>& GetPassList() const { return passes_; }
  // On while the print banners are drawn.
  void SetBannerMode(bool on) { bannerMode_ = on; }
  bool IsBannerMode() const { return bannerMode_; }
  // Device units per page unit, and per reference unit; each rounded, at least 1.
  void SetDeviceScale(float x, float y, float xReference, float yReference);
  const int* GetDeviceScale() const { return deviceScale_; }
  // Where the changemark notes of the page go while the collect switch is on.
  void SetNoteReports(std::vector<std::unique_ptr<CChangemarkPrintReport>>* notes) { notes_ = notes; }
  std::vector<std::unique_ptr<CChangemarkPrintReport>>* GetChangemarkReports() override {
    return switches_[2] != 0 ? notes_ : nullptr;
  }

  // --- Passes and device state ---
  void BeginDraw(HDC dc) override;
  void SetStippleMode(bool) override {}
  void SetFixedColor(bool, const DLColor*) override {}
  // Printing keeps no hit map.
  void ResumeHitMap() override { hitMapActive_ = false; }
  bool IsPrinting() override { return true; }

  // --- Screen feedback: nothing reaches paper ---
  void DrawXorFrame(HDC, const RECT*) override {}
  void DrawXorDottedFrame(HDC, const RECT*) override {}
  void DrawXorPageFrame(HDC, const DLRect*) override {}
  void DrawXorLeaderLine(HDC, int, int, int, int) override {}
  void DrawMagnifierFrame(HDC, const RECT*, float, int, int) override {}
  void DrawMarkerSymbol(HDC, const RECT*, int) override {}
  void EraseBackground(bool, const DLRect*) override {}
  void DrawHaloPolygon(const DLPoint*, int, DLRect*) override {}

  // --- Paper colours: white background, black collisions, whatever is asked ---
  void SetCollisionColor(const DLColor* color) override;
  void SetBackgroundColor(const DLColor* color) override;

  // --- Widths: never below the minimum line width ---
  float GetEffectivePenWidth() override;
  int GetBoldStrokeWidth() override;

  // --- Text, without a caret ---
  void DrawText(const DLString* text, const DLPoint* origin, const float* advances, bool showCaret, int caretIndex,
                bool opaque, const DLColor* background, DLRect* extents) override;

  // --- Rasters through their device-context drawing (ZODStandardPrintRendererRasters.cpp) ---
  void DrawRaster(CRasterImage* image, const DLMatrix* placement, const DLColor* color, float opacity, uint32_t rop,
                  const DLString* name) override;
  void DrawAlphaMaskRaster(CRasterImage* image, const DLMatrix* placement, const DLColor* color) override;

  // --- Translucency by mask-pen fills (ZODStandardPrintRendererBlend.cpp); the device
  // rectangles are not used ---
  void BlendEllipse(int left, int top, int right, int bottom, uint8_t red, uint8_t green, uint8_t blue,
                    const RECT* rect) override;
  void BlendPolygon(const POINT* points, int count, uint8_t red, uint8_t green, uint8_t blue,
                    const RECT* rect) override;
  void BlendCurrentPath(uint8_t red, uint8_t green, uint8_t blue, const RECT* rect) override;
  void FillDeviceQuadRegion(bool blend, HRGN region, const RECT& box, uint8_t red, uint8_t green, uint8_t blue,
                            bool frame, uint8_t frameRed, uint8_t frameGreen, uint8_t frameBlue) override;

 private:
  // The device width of the minimum line width.
  float MinimumDeviceLineWidth() const;
  // The colour a translucent fill of (red, green, blue) prints in under the mask pen.
  COLORREF PrintTint(uint8_t red, uint8_t green, uint8_t blue) const;
  // Paints with a null pen and a solid brush of the colour under R2_MASKPEN.
  void MaskPenFill(COLORREF colour, const std::function<void(HDC)>& paint);

  float minimumLineWidth_ = 0.0f;
  bool rasterPassThrough_ = false;
  float rasterResolutionDivisor_ = 1.0f;
  std::array<uint8_t, 3> switches_{};
  float printValue_ = 1.0f;
  float printResolution_ = 96.0f;
  bool markupSwitch_ = false;
  RECT clipRect_{};
  std::vector<int> passes_;
  bool bannerMode_ = false;
  int deviceScale_[4] = {1, 1, 1, 1};
  std::vector<std::unique_ptr<CChangemarkPrintReport>>* notes_ = nullptr;
};

}  // namespace OXU
