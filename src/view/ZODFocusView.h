// The focused review's view: the document is read through a band across the window. The band
// shows the page as it is; the rest of the window shows the same page drawn by a second view
// and dimmed, with dark edge lines and a yellow glow along the band. While the reader moves
// through the document the view keeps how far down the band has ever reached (the reading
// progress), logs "Focus_ViewedEntireDocument" the first time the whole document has been
// seen, shows hint pictures for a while after it is made and a completion picture once the end
// was reached.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/DLString.h"
#include "geometry/DLColor.h"
#include "raster/RasterImageDC.h"
#include "view/ZODRedlineableView.h"

namespace OXU {

class ZODFocusView : public ZODRedlineableView {
 public:
  // A colour laid over a pixel: each channel becomes ((weight - 1) x colour + pixel) / weight;
  // a weight below 2 leaves the pixel.
  struct Tint {
    DLColor colour;
    uint8_t weight;
  };

  ZODFocusView();
  ~ZODFocusView() override;

  // Composes the window's picture (the surroundings, the band, the shade, the pictures) and
  // copies it to dc at the window rectangle; the band is given in window pixels. Nothing
  // without a document with a markup layer, a current page and its extents.
  void DrawFocused(HDC dc, const RECT& window, const RECT& band);

  // Fits the view to the band of a window of that size without composing the picture or
  // counting progress: a page's top or end is then found at the band's scale.
  void FitToBand(const RECT& window, const RECT& band);

  // Each reads the picture file (a picture that cannot be read is left out).
  void SetCompletePicture(const DLString& path);
  void SetStepPicture(const DLString& path);
  void SetBandPicture(const DLString& path);
  void SetArrowPicture(const DLString& path);
  // How long the hint pictures show from the view's making, and how long they fade (ms).
  void SetHintTimes(uint32_t hint, uint32_t fade) {
    hintTime_ = hint;
    fadeTime_ = fade;
  }

  // Minus the band's top as last drawn: the controller adds it to pointer y.
  int32_t GetBandOffset() const { return bandOffset_; }
  float GetReadingProgress() const { return readingProgress_; }
  // Carried over from an earlier review of the same document.
  void SetReadingProgress(float progress) { readingProgress_ = progress; }
  bool IsHintShown() const { return hintOn_ || fading_; }
  float GetOpacity() const { return opacity_; }
  const CColorRasterImageDC& GetFocusRaster() const { return focusRaster_; }

  // The tint outside the band, the glow's colour next to it (fading into the tint over
  // `glowHeight` rows) and the two edge lines, the outer one first.
  struct Appearance {
    Tint shade{{127, 127, 127}, 5};
    Tint glow{{255, 255, 0}, 5};
    Tint outerLine{{0, 0, 0}, 10};
    Tint innerLine{{0, 0, 0}, 2};
    int glowHeight = 10;
  };
  void SetAppearance(const Appearance& appearance) { appearance_ = appearance; }

 private:
  struct Picture {
    DLString path;
    std::unique_ptr<CColorRasterImage> image;
    // Loaded, and more than one pixel.
    bool IsUsable() const;
  };

  void LoadPicture(Picture& picture, const DLString& path);
  void DrawSurroundings(const RECT& window, const RECT& band);
  void ShadeOutsideBand(const RECT& window, const RECT& band);
  // Tints window rows [first, end) (y down from the window's top) across the raster.
  void TintWindowRows(int first, int end, const Tint& tint);
  void TrackProgress(const RECT& band, const DLRect& pageRect);
  void UpdateHint();
  void DrawOverlayPictures(const RECT& window, const RECT& band);
  // The picture with its top left corner at (x, y) of the window, at the current opacity.
  void BlendPicture(const Picture& picture, int x, int y);

  Appearance appearance_;
  CColorRasterImageDC focusRaster_;
  ZODRedlineableView surround_;
  int32_t bandOffset_ = 0;
  float readingProgress_ = 0.0f;
  bool logged_ = false;
  Picture complete_;
  Picture step_;
  Picture bandPicture_;
  Picture arrow_;
  bool hintOn_ = true;
  uint32_t createdAt_;
  uint32_t hintTime_ = 5000;
  bool fading_ = false;
  uint32_t fadeStart_ = 0;
  uint32_t fadeTime_ = 1000;
  float opacity_ = 1.0f;
};

}  // namespace OXU
