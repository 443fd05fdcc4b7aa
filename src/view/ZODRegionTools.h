// One-shot tools that hand a rectangle of the window to someone else: the print-region tool to
// the host for printing, the copy-region tool to the clipboard as a picture of the drawn view.
// After a completed region each returns the controller to the tool current before it.
#pragma once

#include "view/ZODMouseTool.h"

namespace OXU {

class ZODPrintRegionTool : public ZODMouseWheelZoomTool {
 public:
  ZODPrintRegionTool();

  void Draw(HDC dc, ZODRenderer* renderer, const RECT* rect) override;
  void OnLButtonDown() override;
  void OnLButtonDrag() override { RequestRedraw(); }
  // A band more than 10 pixels each way goes to the host as four page corners.
  void OnLButtonUp() override;
};

class ZODCopyRegionTool : public ZODMouseWheelZoomTool {
 public:
  // The rectangle blinks for this many drawings after a copy.
  static constexpr int kFlashDrawings = 13;

  ZODCopyRegionTool();

  bool IsDrawable() override { return false; }
  void Draw(HDC dc, ZODRenderer* renderer, const RECT* rect) override;
  void Detach() override;
  // Control down hides the markups, so that the copy holds only the document; up shows them.
  void HandleCommand(int code, int arg) override;
  void HandleCommandUp(int code, int arg) override;
  void OnLButtonDown() override;
  void OnLButtonDrag() override { RequestRedraw(); }
  void OnLButtonUp() override;

  bool IsFlashing() const { return flash_; }
  const RECT& GetFlashRect() const { return flashRect_; }

 private:
  // The band shrunk by a pixel each side and clamped to the back buffer goes to the clipboard
  // when it is more than 5 pixels each way and the document allows copying.
  void CopyBand();
  void ShowMarkups(bool show);
  bool AreMarkupsShown() const;

  bool bandShown_ = false;
  bool flash_ = false;
  int flashCountdown_ = 3;
  RECT flashRect_{};
  bool markupsHidden_ = false;
};

// The rectangle spanned by two window points, offset by the drawing rectangle's origin.
RECT BandBetween(const DLPoint& a, const DLPoint& b, const RECT* origin);

}  // namespace OXU
