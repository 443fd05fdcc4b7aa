// The banners and watermarks the host's parameters set on the application's banners, which every
// view merges with its document's, and the watermark opacity on its four-step scale.
#include "control/COrlixXView.h"
#include "control/services/ZODTriadManager.h"

namespace OXU {

namespace {

// The opacity of each step of the watermark scale, from opaque to faint.
constexpr float kWatermarkStepOpacity[] = {1.0f, 0.75f, 0.5f, 0.33f};
// Also the answer when there is no triadManager.
constexpr int kDefaultWatermarkStep = 2;
constexpr int kScreenBannerPosition = 12;

// The inverse of the step table, with ranges instead of exact matches because the opacity can also
// be set as a percentage. 0.33 gives step 3, 0.75 step 1 and 1.0 step 0, while 0.5 and whatever
// lies between the ranges, such as 0.7, give step 2.
int WatermarkStepOf(float opacity) {
  if (opacity >= 0.0f && opacity < 0.34f) return 3;
  if (opacity > 0.7f && opacity < 0.9f) return 1;
  if (opacity >= 0.9f) return 0;
  return kDefaultWatermarkStep;
}

// Text and lock are always written together, so setting a text without a lock also lifts an
// earlier one.
void SetLine(BannerLine& line, const DLString& text, bool locked) {
  line.text = text;
  line.editable = !locked;
}

}  // namespace

void COrlixXView::SetWatermark(const DLString& text, bool print, bool publish, bool view, bool printLocked,
                               bool publishLocked, bool viewLocked) {
  if (!triadManager) return;
  ZODIsoBanners& banners = triadManager->GetApp().GetIsoBanners();
  if (print) SetLine(banners.printSet.GetWatermark(), text, printLocked);
  if (publish) SetLine(banners.publishSet.GetWatermark(), text, publishLocked);
  if (view) SetLine(banners.screenWatermark, text, viewLocked);
  // The flags are only ever added to here, so a change still pending in a set is not lost when a
  // later call leaves that set out.
  banners.printSet.changed |= print;
  banners.publishSet.changed |= publish;
  banners.changed = true;
  RefreshBanners();
}

void COrlixXView::SetBanner(const DLString& text, int position, bool print, bool publish, bool printLocked,
                            bool publishLocked) {
  if (!triadManager) return;
  ZODIsoBanners& banners = triadManager->GetApp().GetIsoBanners();
  if (position == kScreenBannerPosition) {
    // The screen banner has one flag for both locks, so it stays editable if either side is
    // unlocked. The print and publish flags do not matter for this position.
    SetLine(banners.screenBanner, text, printLocked && publishLocked);
  } else if (position >= 0 && position < kScreenBannerPosition) {
    const auto edge = static_cast<BannerPosition>(position);
    // SetText takes the editable state, the opposite of the lock.
    if (print) banners.printSet.SetText(text.GetData(), edge, !printLocked);
    if (publish) banners.publishSet.SetText(text.GetData(), edge, !publishLocked);
    banners.printSet.changed |= print;
    banners.publishSet.changed |= publish;
  }
  banners.changed = true;
  RefreshBanners();
}

HRESULT COrlixXView::get_WatermarkLineSpacing(INT* result) {
  if (result == nullptr) return S_OK;  // built members answer S_OK on every path
  *result = triadManager ? WatermarkStepOf(triadManager->GetApp().GetIsoBanners().printSet.GetWatermarkOpacity())
                         : kDefaultWatermarkStep;
  return S_OK;
}

HRESULT COrlixXView::put_WatermarkLineSpacing(INT value) {
  if (!triadManager) return S_OK;
  // Out of range values are clamped so that the step can index the table: -1 gives step 0 and 7
  // gives step 3, an opacity of 0.33.
  const int step = value < 0 ? 0 : value > 3 ? 3 : value;
  ZODIsoBanners& banners = triadManager->GetApp().GetIsoBanners();
  // Both sets get the same opacity, so the getter needs to read only the print set.
  banners.printSet.SetWatermarkOpacity(kWatermarkStepOpacity[step]);
  banners.publishSet.SetWatermarkOpacity(kWatermarkStepOpacity[step]);
  banners.changed = true;
  return S_OK;
}

}  // namespace OXU
