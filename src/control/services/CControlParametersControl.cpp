// The keys and operations of the parameter object that act on the live control: banners and
// watermarks with their locks, the banner font, highlight colours, the privacy dialog,
// signature items, the page after an open, the original's download and document versions.
#include "control/services/CControlParameters.h"

#include <algorithm>

#include "control/services/IControlOwner.h"
#include "control/services/ParameterKeyIndex.h"
#include "control/services/ZODTriadManager.h"
#include "generator/CDisplayListApp.h"

namespace OXU {

namespace {

constexpr int kPrivacyDialogControlId = 2004;
constexpr int kScreenBannerPosition = 12;
// The control's compare view mode while nothing is compared.
constexpr int kNoCompareViewMode = 5;

// The signature item type of each signature key, in key order.
constexpr int kSignatureItemTypes[kKeyLastSignatureItem - kKeyFirstSignatureItem + 1] = {0, 1, 4, 2, 5};

bool IsBlank(const DLString& text) { return text.EqualsNoCase(u"<blank>"); }

// The three places that carry the banner font: the common font and the print and publish sets.
template <typename Change>
void ChangeBannerFonts(ZODIsoBanners& banners, Change change) {
  change(banners.fontName, banners.fontStyle, banners.fontHeight, banners.changed);
  change(banners.printSet.fontName, banners.printSet.fontStyle, banners.printSet.fontHeight, banners.printSet.changed);
  change(banners.publishSet.fontName, banners.publishSet.fontStyle, banners.publishSet.fontHeight,
         banners.publishSet.changed);
}

}  // namespace

CDisplayListApp* CControlParameters::GetApp() const {
  ZODTriadManager* triad = control_ != nullptr ? control_->GetTriadManager() : nullptr;
  return triad != nullptr ? &triad->GetApp() : nullptr;
}

bool CControlParameters::ApplyControlKey(int index, const DLString& value) {
  if ((index >= kKeyFirstBannerPosition && index <= kKeyLastBannerPosition) || index == kKeyScreenBanner ||
      index == kKeyWatermark || index == kKeyScreenWatermark) {
    SetBannerText(index, value);
    return true;
  }
  if (index >= kKeyFirstHighlightColour && index <= kKeyLastHighlightColour) {
    SetHighlightColor(index, value);
    return true;
  }
  if (index >= kKeyFirstSignatureItem && index <= kKeyLastSignatureItem) {
    SetSignatureItem(index, value);
    return true;
  }
  switch (index) {
    case kKeyShowPrivacyDialog:
      if (control_ != nullptr) control_->DisplayCtrl(kPrivacyDialogControlId, ParseFlag(value));
      return true;
    case kKeyBannerFontName:
      values_[index].text = value;
      SetBannerFontName(value);
      return true;
    case kKeyBannerFontStyle:
      values_[index] = ParameterValue{value, ParseInteger(value), false};
      SetBannerFontStyle(values_[index].number);
      return true;
    case kKeyBannerFontSize: {
      const int32_t points = ParseInteger(value);
      if (points < 4 || points > 72) return true;
      values_[index] = ParameterValue{value, points, false};
      SetBannerFontSize(points);
      return true;
    }
    default:
      return false;
  }
}

void CControlParameters::SetBannerText(int index, const DLString& text) {
  if (control_ == nullptr || IsBlank(text)) return;
  // Texts that parameters set are locked unless the host lets the user edit them.
  const bool lock = !values_[kKeyBannersEditable].flag;
  if (index == kKeyWatermark)
    control_->SetWatermark(text, true, true, false, lock, lock, lock);
  else if (index == kKeyScreenWatermark)
    control_->SetWatermark(text, false, false, true, lock, lock, lock);
  else
    control_->SetBanner(text, index == kKeyScreenBanner ? kScreenBannerPosition : index - kKeyFirstBannerPosition,
                        true, true, lock, lock);
}

DLString CControlParameters::GetBannerFontName() const {
  CDisplayListApp* app = GetApp();
  return app != nullptr ? app->GetIsoBanners().printSet.fontName : DLString();
}

void CControlParameters::SetBannerFontName(const DLString& name) {
  CDisplayListApp* app = GetApp();
  if (app == nullptr || IsBlank(name)) return;
  ChangeBannerFonts(app->GetIsoBanners(), [&](DLString& font, int&, float&, bool& changed) {
    font = name;
    changed = true;
  });
}

void CControlParameters::SetBannerFontStyle(int32_t code) {
  CDisplayListApp* app = GetApp();
  if (app == nullptr || code == -2) return;
  ChangeBannerFonts(app->GetIsoBanners(), [&](DLString&, int& style, float&, bool&) { style = code; });
}

void CControlParameters::SetBannerFontSize(int32_t points) {
  CDisplayListApp* app = GetApp();
  if (app == nullptr || points < 4 || points > 72) return;
  // Banner fonts are measured in inches.
  const float height = static_cast<float>(points) / 72.0f;
  ChangeBannerFonts(app->GetIsoBanners(), [&](DLString&, int&, float& fontHeight, bool& changed) {
    fontHeight = height;
    changed = true;
  });
}

// The text selection colour is the application's highlight colour; the five term highlights
// are its search palette.
void CControlParameters::SetHighlightColor(int index, const DLString& value) {
  CDisplayListApp* app = GetApp();
  if (app == nullptr) return;
  const DLColor color = ParseRgbText(value);
  if (index == kKeyFirstHighlightColour)
    app->SetColorA(color);
  else
    app->SetPaletteColor(index - kKeyFirstHighlightColour - 1, color);
}

void CControlParameters::SetSignatureItem(int index, const DLString& text) {
  values_[index].text = text;
  if (control_ == nullptr || !control_->HasSignatureSettings()) return;
  const int type = kSignatureItemTypes[index - kKeyFirstSignatureItem];
  DLString item;
  item.Format(u"%d<|>", type);
  item += text;
  control_->ApplySignatureItem(type, item);
}

void CControlParameters::ApplySignatureItems() {
  if (control_ == nullptr || !control_->HasSignatureSettings()) return;
  for (int index = kKeyFirstSignatureItem; index <= kKeyLastSignatureItem; ++index)
    SetSignatureItem(index, DLString(values_[index].text));
}

void CControlParameters::ApplyOnDocumentOpened() {
  if (control_ == nullptr) return;
  const int32_t page = std::min(values_[kKeyPageNumber].number, control_->GetTotalPages());
  if (page > 1) control_->PutCurrentPageNumber(page);
  control_->SetAdHocSignatureCreation(values_[kKeyAdHocSigCreation].flag);
}

bool CControlParameters::CanDownloadOriginal() const {
  if (control_ == nullptr) return false;
  return values_[kKeyDownloadOriginal].text.GetLength() != 0 ||
         (control_->IsDocumentLoaded() && !control_->GetSourceExtension().EqualsNoCase(u"xdl"));
}

void CControlParameters::DownloadOriginal() {
  if (!CanDownloadOriginal()) return;
  const DLString& address = values_[kKeyDownloadOriginal].text;
  if (address.GetLength() != 0)
    control_->LaunchHyperlink(address);
  else
    control_->DownloadOriginalToLocalFile();
}

void CControlParameters::GetDocumentVersion(const DLString& id, DLString& version) const {
  const auto same = [&](int key) { return id.EqualsNoCase(values_[key].text.GetData()); };
  const bool comparing = control_ != nullptr && control_->GetCompareViewMode() != kNoCompareViewMode;
  if (comparing && same(kKeyCompareDocId))
    version = values_[kKeyCompareDocVersion].text;
  else if (same(kKeyDocId))
    version = values_[kKeyDocVersion].text;
  else if (same(kKeyCompareDocId))
    version = values_[kKeyCompareDocVersion].text;
}

}  // namespace OXU
