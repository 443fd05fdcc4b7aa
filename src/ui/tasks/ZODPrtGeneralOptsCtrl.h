// The General page of the Print dialog: the print range with its page list, the copies, the
// thinnest line, the colours, the turn for the best fit, the notes and reasons printed after
// the pages, and whether the printer takes its pages as raster bands (for PDF and PostScript
// printers that draw vector pages badly). Every change goes straight into the print driver and, where it moves the output,
// the driver lays the page out again and the dialog redraws its preview.
#pragma once

#include "platform/win/WinTypes.h"
#include "ui/tasks/PrintJobSettings.h"

namespace OXU {

class ZODPrintCtrl;
class ZODPrintDlgCtrl;

class ZODPrtGeneralOptsCtrl {
 public:
  static constexpr int kTemplate = 477;
  static constexpr int kAllPages = 307;
  static constexpr int kCurrentPage = 308;
  static constexpr int kDesignatedPages = 309;
  static constexpr int kCurrentView = 310;
  static constexpr int kPageList = 311;
  static constexpr int kPageListExample = 312;
  static constexpr int kCopies = 297;
  static constexpr int kCopiesSpin = 298;
  static constexpr int kLineWeight = 300;
  static constexpr int kLineUnit = 301;
  static constexpr int kColours = 303;
  static constexpr int kAutoRotate = 304;
  static constexpr int kChangemarks = 305;
  static constexpr int kReasons = 1179;
  static constexpr int kOptimize = 702;
  // The longest page list and line weight texts read.
  static constexpr int kPageListCharacters = 256;
  static constexpr int kLineWeightCharacters = 20;

  ZODPrtGeneralOptsCtrl(ZODPrintDlgCtrl& dialog, ZODPrintCtrl& driver) : dialog_(dialog), driver_(driver) {}
  ~ZODPrtGeneralOptsCtrl();
  ZODPrtGeneralOptsCtrl(const ZODPrtGeneralOptsCtrl&) = delete;
  ZODPrtGeneralOptsCtrl& operator=(const ZODPrtGeneralOptsCtrl&) = delete;

  // The page as a child of `parent`; false when its window could not be made.
  bool Create(HWND parent);
  HWND Window() const { return window_; }
  int GetCopies() const { return copies_; }
  // After a change of printer: the colour list offers what the new printer can do.
  void FillColourList();
  // After a change of printer: whether it is one whose pages go out as raster bands.
  void ShowOptimize();
  // While compared documents are shown together: the current page alone, without the page
  // list, the thinnest line and the notes and reasons.
  void RestrictForComparison();

 private:
  static INT_PTR Procedure(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
  void OnInitDialog();
  void OnCommand(int id, int code);
  void InitRangeRadios();
  void SelectRange(PrintRange range);
  void RebuildPageList();
  void ReadPageList();
  void ReadCopies();
  void StepCopies(int delta);
  void ShowLineWeight();
  void ReadLineWeight();
  void FillLineUnitList();
  void Relayout();

  ZODPrintDlgCtrl& dialog_;
  ZODPrintCtrl& driver_;
  HWND window_ = nullptr;
  int copies_ = 1;
  bool rangesReady_ = false;
};

}  // namespace OXU
