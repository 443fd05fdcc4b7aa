// What the screen banner bar asks of the control that owns it, without knowing the control.
#pragma once

namespace OXU {

class ZODView;

class IBannerBarOwner {
 public:
  virtual ~IBannerBarOwner() = default;
  // The view of the open document, whose resolved banners the bar shows; null without one.
  virtual ZODView* GetBannerView() const = 0;
  virtual bool IsDocumentOpen() const = 0;
};

}  // namespace OXU
