// The Scale page of the Print dialog: the unit type, whether the document's own units are
// used, and the scale mode (fit to the page, fit within the banners, a standard scale, a ratio of
// units or the calibrated measurement scale). The scale table and arithmetic are the print
// driver's; the page edits its settings, lays the page out again and has the dialog redraw its
// preview.
#pragma once

#include "platform/win/WinConstants.h"
#include "platform/win/WinTypes.h"

namespace OXU {

class ZODPrintCtrl;
class ZODPrintDlgCtrl;

class ZODPrtScaleOptsCtrl {
 public:
  static constexpr int kTemplate = 1184;
  static constexpr int kUnitType = 286;
  static constexpr int kUnitLabel = 288;
  static constexpr int kNonPaperspaceUnits = 285;
  static constexpr int kFitToPage = 273;
  static constexpr int kFitWithinBanners = 275;
  static constexpr int kStandardScale = 276;
  static constexpr int kCustomRatio = 277;
  static constexpr int kCalibrated = 3595;
  static constexpr int kScaleList = 278;
  static constexpr int kScaleLabel = 289;
  static constexpr int kOriginalUnits = 279;
  static constexpr int kOutputUnits = 280;
  static constexpr int kApply = 283;
  static constexpr int kCalibratedFactor = 3594;
  // Posted to the page by a ratio box when Enter was pressed in it.
  static constexpr UINT kEnterInRatio = WM_USER + 115;
  // The longest ratio text kept while typing, and read when applied.
  static constexpr int kRatioCharacters = 7;
  static constexpr int kRatioReadCharacters = 20;

  ZODPrtScaleOptsCtrl(ZODPrintDlgCtrl& dialog, ZODPrintCtrl& driver) : dialog_(dialog), driver_(driver) {}
  ~ZODPrtScaleOptsCtrl();
  ZODPrtScaleOptsCtrl(const ZODPrtScaleOptsCtrl&) = delete;
  ZODPrtScaleOptsCtrl& operator=(const ZODPrtScaleOptsCtrl&) = delete;

  // The page as a child of `parent`; false when its window could not be made.
  bool Create(HWND parent);
  HWND Window() const { return window_; }

 private:
  static INT_PTR Procedure(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
  // The ratio boxes report Enter to the page (Tab goes on as in any dialog).
  static LRESULT RatioBoxProcedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
  void SubclassRatioBoxes(bool on);
  void OnInitDialog();
  void OnCommand(int id, int code);
  void SelectMode(int radio);
  void FillScaleList();
  void FillUnitList();
  void ShowLabels();
  void FilterRatio(int id);
  void EnableApply();
  void ApplyRatio();
  void Relayout();

  ZODPrintDlgCtrl& dialog_;
  ZODPrintCtrl& driver_;
  HWND window_ = nullptr;
  WNDPROC ratioBoxPrevious_[2] = {nullptr, nullptr};
};

}  // namespace OXU
