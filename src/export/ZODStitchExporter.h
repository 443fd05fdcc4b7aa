// The layer between the exporter base and the exporters that draw pages onto output sheets: it
// decides where on a sheet a document page goes and at what scale (fitted into the sheet,
// inside the banners or given margins, or at a fixed scale), aligns it, optionally puts two
// pages side by side, and turns the placement into the page view state the page draws through.
#pragma once

#include "export/ZODBaseExporter.h"
#include "geometry/DLRect.h"

namespace OXU {

class ZODCustomPageLayoutExporter : public ZODBaseExporter {
 public:
  using ZODBaseExporter::ZODBaseExporter;
};

class ZODStitchExporter : public ZODCustomPageLayoutExporter {
 public:
  enum LayoutType : int { LT_FIT = 0, LT_FIT_MARGINS = 1, LT_SCALE_VALUE = 2 };
  enum Alignment : int { kAlignStart = 0, kAlignCentre = 1, kAlignEnd = 2 };

  using ZODCustomPageLayoutExporter::ZODCustomPageLayoutExporter;

  bool IsPagePairing() const override { return pairing_; }
  void SetPagePair(int first, int second) override;
  // Vertical: 0 top, 1 centre, 2 bottom; horizontal: 0 left, 1 centre, 2 right.
  virtual void SetAlignment(int vertical, int horizontal);
  // The first layout chosen stays: choosing the other adds warning 33.
  virtual void SetScaleLayout(double scale);
  virtual void SetFitMarginsLayout(double left, double top, double right, double bottom);
  virtual void GetPlacementCell(int page, const DLRect& cell, DLRect& out);
  // Shrinks the rectangle to what the banners leave free on a sheet (sizes in inches, u units
  // per inch).
  virtual void FitInsideBanners(int page, float sheetWidth, float sheetHeight, double unitsPerInch,
                                const DLRect& cell, DLRect& rect);
  virtual void DrawPageOnSheet(int /*page*/, const DLString& /*label*/, const DLRect& /*cell*/, float /*width*/,
                               float /*height*/) {}
  virtual void DrawPagePair(int page, const DLString& label, const DLRect& cell, float width, float height);

  // Draws the sheet of a page: its pair, or the page when it is loaded.
  void DrawSheetPage(int page, const DLString& label, const DLRect& cell, float width, float height);
  // Places the page in its cell and points the page view state at it; false without a loaded
  // page.
  bool LayoutPage(int page, const DLRect& cell, DLRect& pageRect, double unitsPerInch, float sheetWidth,
                  float sheetHeight);
  // Where the page lies on the sheet (y up).
  DLRect ComputePageRect(int page, const DLRect& cell, double unitsPerInch, float sheetWidth, float sheetHeight);
  // Points the page view state at the page rectangle, given in device units.
  void SetPageView(int page, const DLRect& cell, const DLRect& pageRect);
  const ZODViewState& GetPageView() const { return pageView_; }
  int GetLayoutType() const { return layout_; }

 protected:
  // The device rectangle of a rectangle on the sheet (y up); the same rectangle by default.
  virtual DLRect SheetToDevice(const DLRect& rect) const { return rect; }

  int layout_ = LT_FIT;
  double scale_ = 1.0;
  double margins_[4] = {0.0, 0.0, 0.0, 0.0};  // left, top, right, bottom
  int vertical_ = kAlignCentre;
  int horizontal_ = kAlignCentre;
  bool pairing_ = false;
  int firstOfPair_ = -1;
  int secondOfPair_ = -1;
};

}  // namespace OXU
