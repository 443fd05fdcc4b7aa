// What the navigation bar asks of the control that owns it, without knowing the control. Pages
// are numbered from 1 here, as the host numbers them.
#pragma once

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"

namespace OXU {

class INavigationBarOwner {
 public:
  virtual ~INavigationBarOwner() = default;
  // The active document's pages and their labels (index from 0); none without a document.
  virtual int GetPageCount() const = 0;
  virtual DLString GetPageLabel(int index) const = 0;
  virtual int GetCurrentPageNumber() const = 0;
  virtual int GetTotalPages() const = 0;
  virtual void SetCurrentPageNumber(int number) = 0;
  virtual void NextPage() = 0;
  virtual void PreviousPage() = 0;
  virtual void FitAll() = 0;
  virtual void FitWidth() = 0;
  virtual void RotateCounterclockwise() = 0;
  virtual void ShowLayers() = 0;
  virtual void SetMouseTool(int tool) = 0;
  // The layers of the current page, and whether a compare view shows something other than one
  // of its two documents alone, which has no layers to offer.
  virtual int GetNumberOfLayers() const = 0;
  virtual bool IsComparingBothDocuments() const = 0;
  // Live zoom: the current view's zoom multiplied step by step while the slider is held off
  // centre, and the view drawn in full again once it is released; nothing without a view.
  virtual void ZoomBy(float factor) = 0;
  virtual void EndLiveZoom() = 0;
  virtual double GetScaleToDevice() const = 0;
  // The colour menu's settings: the page background (1 black, 2 white, 3 grey, 0 the
  // document's own), monochrome display, and what one-bit raster images are drawn on (mode 0
  // transparent, 1 the colour); the raster background is the current view's, none without one.
  virtual int GetBackgroundColor() const = 0;
  virtual void SetBackgroundColor(int mode) = 0;
  virtual bool IsMonochrome() const = 0;
  virtual void SetMonochrome(bool on) = 0;
  virtual int GetRasterBackgroundMode() const = 0;
  virtual void SetRasterBackgroundMode(int mode) = 0;
  virtual COLORREF GetRasterBackgroundColor() const = 0;
  virtual void SetRasterBackgroundColor(COLORREF colour) = 0;
};

}  // namespace OXU
