// A secure container's security record carries banner texts that its author made mandatory.
#include "displaylist/document/SCFDataSecurity.h"
#include "render/ZODIsoBanners.h"

namespace OXU {

namespace {

DLString WideText(const CSCFString& text) {
  const std::u16string wide = text.ToWide();
  return DLString(wide.c_str(), static_cast<int>(wide.size()));
}

}  // namespace

// Copies the record's texts over the banners for print, publishing and screen. An empty text in
// the record leaves the existing banner alone, so a record without banners changes nothing.
void ZODIsoBanners::ReadFromSecurity(const CSCFDataSecurity& record) {
  for (int i = 0; i < kBannerPositionCount; ++i) {
    const DLString text = WideText(record.GetBannerText(i));
    if (text.GetLength() == 0) continue;
    const BannerPosition position = SecurityBannerPosition(i);
    printSet.SetText(text.GetData(), position, false);
    publishSet.SetText(text.GetData(), position, false);
  }
  const DLString watermark = WideText(record.GetWatermark());
  if (watermark.GetLength() > 0) {
    for (ZODBannerSet* set : {&printSet, &publishSet}) {
      set->GetWatermark().text = watermark;
      set->GetWatermark().editable = false;
      // The watermark's fields are written directly here, so the set has to be marked as changed
      // by hand.
      set->changed = true;
    }
  }
  // Screen lines belong to this object rather than to a banner set, so the flag raised inside is
  // the object's own.
  auto readScreen = [this](BannerLine& line, const CSCFString& source) {
    const DLString text = WideText(source);
    if (text.GetLength() == 0) return;
    line.text = text;
    line.editable = false;
    changed = true;
  };
  readScreen(screenWatermark, record.GetScreenWatermark());
  readScreen(screenBanner, record.GetScreenBanner());
}

}  // namespace OXU
