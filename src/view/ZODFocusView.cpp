/*
 * Composes the whole window in one off-screen raster and copies it out in a single blit. The order
 * of steps matters: the band is drawn first because the surrounding view copies its state, and
 * progress and hint timing are brought up to date before the overlay pictures, which depend on
 * both. Hint timing is evaluated only while drawing, so a fade needs repeated redraws to advance.
 */
#include "view/ZODFocusView.h"

#include <algorithm>
#include <cmath>

#include "displaylist/document/ZODDocument.h"
#include "foundation/LogEvents.h"
#include "foundation/LogManager.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/clock.h"
#include "render/ZODViewState.h"

namespace OXU {
namespace {

// The event of a review that reached the end of the document: no properties, ended at once.
class CFocus_ViewedEntireDocument_LogEvent final : public CBaseLogEvent {
 public:
  CFocus_ViewedEntireDocument_LogEvent() { LogBeginEvent(u"Focus_ViewedEntireDocument"); }
};

int Height(const RECT& rect) { return rect.bottom - rect.top; }
int Width(const RECT& rect) { return rect.right - rect.left; }

}  // namespace

bool ZODFocusView::Picture::IsUsable() const {
  return image != nullptr && image->GetWidth() * image->GetHeight() > 1;
}

ZODFocusView::ZODFocusView() : createdAt_(GetTickCount()) {}

ZODFocusView::~ZODFocusView() = default;

void ZODFocusView::LoadPicture(Picture& picture, const DLString& path) {
  picture.path = path;
  picture.image = std::make_unique<CColorRasterImage>();
  // A failed load drops the image but keeps the path; IsUsable then returns false and the overlay
  // skips the picture.
  if (!picture.image->LoadFromFile(path.GetData(), nullptr, false, 1.0)) picture.image.reset();
}

void ZODFocusView::SetCompletePicture(const DLString& path) { LoadPicture(complete_, path); }
void ZODFocusView::SetStepPicture(const DLString& path) { LoadPicture(step_, path); }
void ZODFocusView::SetBandPicture(const DLString& path) { LoadPicture(bandPicture_, path); }
void ZODFocusView::SetArrowPicture(const DLString& path) { LoadPicture(arrow_, path); }

void ZODFocusView::DrawFocused(HDC dc, const RECT& window, const RECT& band) {
  if (GetDocument() == nullptr || GetRedlineDocument() == nullptr || GetCurrentPage() < 0 ||
      GetPageExtents(GetCurrentPage()) == nullptr)
    return;
  if (Width(window) <= 0 || Height(window) <= 0 || !focusRaster_.Create(Width(window), Height(window))) return;
  // The band in the raster's own pixels.
  const RECT local{band.left - window.left, band.top - window.top, band.right - window.left, band.bottom - window.top};
  // The band first, so that the surroundings can continue its picture; copied in after them.
  Draw(nullptr, local);
  DrawSurroundings(window, local);
  BlitBackBuffer(focusRaster_.GetMemoryDC(), local);
  ShadeOutsideBand(RECT{0, 0, Width(window), Height(window)}, local);
  // Set only once the band has been drawn, so a draw that returned early leaves pointer input
  // matching the last picture.
  bandOffset_ = -local.top;
  // Progress is measured over what the view scrolls through: the page as the view fitted it
  // (the band never reaches an empty margin below what the page shows).
  DLRect visible;
  if (const DLRect* page = GetFittedExtents(GetCurrentPage(), visible)) TrackProgress(local, *page);
  DrawOverlayPictures(RECT{0, 0, Width(window), Height(window)}, local);
  if (dc != nullptr)
    BitBlt(dc, window.left, window.top, Width(window), Height(window), focusRaster_.GetMemoryDC(), 0, 0, SRCCOPY);
}

void ZODFocusView::FitToBand(const RECT& window, const RECT& band) {
  if (GetDocument() == nullptr || GetCurrentPage() < 0) return;
  // The same window-relative rectangle as in DrawFocused, so the scale matches; raster, band
  // offset and progress stay untouched.
  Draw(nullptr, RECT{band.left - window.left, band.top - window.top, band.right - window.left, band.bottom - window.top});
}

void ZODFocusView::DrawSurroundings(const RECT& window, const RECT& band) {
  surround_.CopyFrom(*this);
  // The band's scale over the whole window, the window's middle on the page point the band's
  // picture would show there: the surroundings continue the band's picture on every side.
  ZODViewState& state = surround_.GetViewState();
  state.SetFitFlags(false, false);
  // Measured in band pixels, because the band's transform is applied to it: in an 800 x 600 window
  // with the band at left 0, top 200, the middle is (400, 100).
  const DLPoint middle(static_cast<float>(Width(window)) / 2 - static_cast<float>(band.left),
                       static_cast<float>(Height(window)) / 2 - static_cast<float>(band.top));
  state.SetCentre(GetViewState().GetDeviceToPage().TransformPoint(middle));
  surround_.Draw(focusRaster_.GetMemoryDC(), RECT{0, 0, Width(window), Height(window)});
}

// Rows outside the raster are clamped away, so callers need not check. The range is flipped for
// the bottom-up memory: in a raster 600 high, window rows 0 to 200 become memory rows 400 to 600.
void ZODFocusView::TintWindowRows(int first, int end, const Tint& tint) {
  const int height = focusRaster_.GetHeight();
  first = std::clamp(first, 0, height);
  end = std::clamp(end, 0, height);
  if (tint.weight < 2 || first >= end) return;
  // Memory rows run from the picture's bottom.
  focusRaster_.TintRows(static_cast<unsigned>(height - end), static_cast<unsigned>(height - first),
                        tint.colour.ToColorRef(), tint.weight);
}

void ZODFocusView::ShadeOutsideBand(const RECT& window, const RECT& band) {
  const Appearance& look = appearance_;
  const int above = band.top - window.top;
  const int below = window.bottom - band.bottom;
  const int nearest = std::min(above, below);
  // Close to an edge there is no room for the lines and the glow: only the shade.
  const bool edged = nearest >= 4;
  // Keeps one row for the outer line and at least one for the shade. With 4 rows free on the
  // nearer side the glow gets 2; from 12 rows on it gets the default 10.
  const int glow = std::max(std::min(nearest - 2, look.glowHeight), 0);
  const int margin = edged ? 1 + glow : 0;  // the outer line and the glow
  TintWindowRows(window.top, band.top - margin, look.shade);
  TintWindowRows(band.bottom + margin, window.bottom, look.shade);
  if (!edged) return;
  TintWindowRows(band.top, band.top + 1, look.innerLine);
  TintWindowRows(band.bottom - 1, band.bottom, look.innerLine);
  TintWindowRows(band.top - 1, band.top, look.outerLine);
  TintWindowRows(band.bottom, band.bottom + 1, look.outerLine);
  // Row i = 1 lies next to the outer line and the last row has the plain shade colour, so no step
  // shows. Halfway, at m = 0.5, red goes from 255 towards 127 and gives 191. A glow of 0 skips the
  // loop and with it the division.
  for (int i = 1; i <= glow; ++i) {
    const float m = static_cast<float>(i) / static_cast<float>(glow);
    auto mix = [m](uint8_t from, uint8_t to) {
      return static_cast<uint8_t>(static_cast<int>(from + (static_cast<float>(to) - from) * m));
    };
    const Tint row{{mix(look.glow.colour.red, look.shade.colour.red), mix(look.glow.colour.green, look.shade.colour.green),
                    mix(look.glow.colour.blue, look.shade.colour.blue)},
                   static_cast<uint8_t>(static_cast<int>((1 - m) * look.glow.weight + m * look.shade.weight))};
    TintWindowRows(band.top - 1 - i, band.top - i, row);
    TintWindowRows(band.bottom + i, band.bottom + i + 1, row);
  }
}

void ZODFocusView::TrackProgress(const RECT& band, const DLRect& pageRect) {
  const int pages = GetPageCount();
  if (pages > 0 && pageRect.maxY > pageRect.minY) {
    const DLPoint bottom = GetViewState().GetDeviceToPage().TransformPoint(DLPoint(0.0f, static_cast<float>(Height(band))));
    const float n = static_cast<float>(pages);
    // Page y grows upwards, so this is the share of the page still below the band. On page index 1
    // of 4 with a quarter left, progress is 1/4 + 0.75/4 = 0.4375.
    const float below = (bottom.y - pageRect.minY) / (pageRect.maxY - pageRect.minY);
    const float progress = static_cast<float>(GetCurrentPage()) / n + (1.0f - std::clamp(below, 0.0f, 1.0f)) / n;
    // Progress only rises here, so scrolling back loses nothing.
    if (progress > readingProgress_) {
      readingProgress_ = progress;
      // The sum of fractions can miss 1 by rounding, hence the tolerance; the value is then set to
      // exactly 1, which the completion picture tests for. Reaching the end also stops the hints
      // at once, without a fade.
      if (std::fabs(readingProgress_ - 1.0f) < 1e-6f && !logged_) {
        { CFocus_ViewedEntireDocument_LogEvent event; }
        logged_ = true;
        readingProgress_ = 1.0f;
        hintOn_ = false;
        fading_ = false;
      }
    }
    readingProgress_ = std::min(readingProgress_, 1.0f);
  }
  UpdateHint();
}

void ZODFocusView::UpdateHint() {
  const uint32_t now = GetTickCount();
  // The unsigned difference stays right when the tick count wraps past 32 bits.
  if (hintOn_ && now - createdAt_ >= hintTime_) {
    hintOn_ = false;
    fading_ = true;
    fadeStart_ = now;
  }
  // Reset on each pass, so pictures drawn after the fade, such as the completion picture, are
  // opaque again.
  opacity_ = 1.0f;
  if (!fading_) return;
  const uint32_t elapsed = now - fadeStart_;
  // A fade time of 0 ends here before the division below. With 1000 ms, 250 ms elapsed gives
  // opacity 0.75.
  if (elapsed >= fadeTime_) {
    fading_ = false;
  } else {
    opacity_ = 1.0f - static_cast<float>(elapsed) / static_cast<float>(fadeTime_);
  }
}

// The image must be loaded; callers test IsUsable first. In a raster 600 high, a picture 50 high
// at y 200 covers memory rows 350 to 400.
void ZODFocusView::BlendPicture(const Picture& picture, int x, int y) {
  const int width = picture.image->GetWidth();
  const int height = picture.image->GetHeight();
  const int rows = focusRaster_.GetHeight();
  // Rectangles of memory rows: bottom up, the top edge not included.
  focusRaster_.BlendRegion(*picture.image, RECT{0, height, width, 0}, RECT{x, rows - y, x + width, rows - y - height},
                           opacity_);
}

void ZODFocusView::DrawOverlayPictures(const RECT& window, const RECT& band) {
  const int middle = (band.left + band.right) / 2;
  auto centred = [middle](const Picture& picture) { return middle - picture.image->GetWidth() / 2; };
  // The completion picture appears on both sides of the band and replaces the hints; if it is
  // unusable, hints still running are drawn instead.
  if (readingProgress_ >= 1.0f && complete_.IsUsable()) {
    BlendPicture(complete_, centred(complete_), band.bottom);
    BlendPicture(complete_, centred(complete_), band.top - complete_.image->GetHeight());
    return;
  }
  if (!hintOn_ && !fading_) return;
  if (bandPicture_.IsUsable()) BlendPicture(bandPicture_, centred(bandPicture_), band.top - bandPicture_.image->GetHeight());
  if (arrow_.IsUsable()) BlendPicture(arrow_, centred(arrow_), band.bottom);
  if (step_.IsUsable()) BlendPicture(step_, window.left, window.top);
  // The fade goes on only while the view is drawn again.
  if (fading_) RequestRedraw();
}

}  // namespace OXU
