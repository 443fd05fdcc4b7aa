// The view's colour and rendering settings: the background colour override, monochrome and
// thin-line drawing, line weights, smoothing and the one-bit raster background. Settings are
// read when they are used, so every view of the process shares them.
#include "displaylist/document/ZODDocument.h"
#include "displaylist/elements/ZODHeader.h"
#include "foundation/Settings.h"
#include "platform/crt16/wide_numbers.h"
#include "view/DisplayOptionKeys.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

enum BackgroundMode : int { kNoOverride = 0, kBlack = 1, kWhite = 2, kGrey = 3 };

const DLColor kBlackColor(0, 0, 0);
const DLColor kWhiteColor(255, 255, 255);
const DLColor kGreyColor(127, 127, 127);

int BackgroundModeOf(const DLColor& color) {
  if (color == kBlackColor) return kBlack;
  if (color == kWhiteColor) return kWhite;
  return kGrey;
}

// A number of the colour text: hexadecimal after "0x", else decimal (a trailing comma ends it).
uint8_t ColorComponent(const DLString& token) {
  const bool hex = token.GetLength() >= 2 && token.GetAt(0) == u'0' && (token.GetAt(1) == u'x' || token.GetAt(1) == u'X');
  return static_cast<uint8_t>(wcstol(token.GetData(), nullptr, hex ? 16 : 10));
}

}  // namespace

DLColor ZODView::ParseMonoRasterColor(const DLString& text) {
  uint8_t components[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    DLString token;
    if (text.GetToken(token, i, u' ', 0, true)) components[i] = ColorComponent(token);
  }
  return DLColor(components[0], components[1], components[2]);
}

void ZODView::SetMonoRasterBackground(bool override, DLColor color) {
  monoRasterOverride_ = override;
  monoRasterColor_ = color;
  if (CSettings* settings = GetSettings()) {
    settings->SetBool(DisplayOption::kSection, DisplayOption::kOverrideMonoRasterBackgroundColor, override);
    DLString text;
    text.Format(u"%d, %d, %d", color.red, color.green, color.blue);
    settings->SetString(DisplayOption::kSection, DisplayOption::kMonoRasterBackgroundColor, text.GetData());
  }
  OnMonoRasterBackgroundChanged();
}

// --- Background colour ---

int32_t ZODView::BackgroundModeKey() const {
  return pageDrawsExtentsBorder_ ? DisplayOption::kBorderBackgroundColor : DisplayOption::kBackgroundColor;
}

void ZODView::ResolveBackgroundColor() {
  CSettings* settings = GetSettings();
  if (backgroundResolved_ || document_ == nullptr || settings == nullptr) return;
  pageDrawsExtentsBorder_ = document_->GetPageHeaderFlag(currentPage_, ZODHeader::kDrawExtentsBorder);
  switch (settings->GetInt(DisplayOption::kSection, BackgroundModeKey())) {
    case kBlack:
      backgroundOverride_ = true;
      backgroundColor_ = kBlackColor;
      collisionColor_ = kWhiteColor;
      break;
    case kWhite:
      backgroundOverride_ = true;
      backgroundColor_ = kWhiteColor;
      collisionColor_ = kBlackColor;
      break;
    case kGrey:
      backgroundOverride_ = true;
      backgroundColor_ = kGreyColor;
      collisionColor_ = kBlackColor;
      break;
    default:
      break;
  }
  backgroundResolved_ = true;
}

void ZODView::ClearBackgroundColor() {
  backgroundOverride_ = false;
  if (magnifierView_ != nullptr) magnifierView_->ClearBackgroundColor();
  ResolveBackgroundColor();
  CSettings* settings = GetSettings();
  if (settings != nullptr && settings->GetInt(DisplayOption::kSection, BackgroundModeKey()) != kNoOverride)
    settings->SetInt(DisplayOption::kSection, BackgroundModeKey(), kNoOverride);
}

void ZODView::SetBackgroundColor(DLColor background, DLColor collision) {
  backgroundColor_ = background;
  collisionColor_ = collision;
  backgroundOverride_ = true;
  previewStale_ = true;
  if (magnifierView_ != nullptr) magnifierView_->SetBackgroundColor(background, collision);
  ResolveBackgroundColor();
  // Only the kind of colour is kept: another view shows a colour of its own kind.
  if (CSettings* settings = GetSettings())
    settings->SetInt(DisplayOption::kSection, BackgroundModeKey(), BackgroundModeOf(background));
}

bool ZODView::GetBackgroundColor(DLColor& background, DLColor& collision) const {
  background = backgroundColor_;
  collision = collisionColor_;
  return backgroundOverride_;
}

// --- Drawing switches ---

void ZODView::MarkPreviewsStale() {
  previewStale_ = true;
  if (magnifierView_ != nullptr) magnifierView_->previewStale_ = true;
}

void ZODView::SetColorSetting(int32_t key, bool on) {
  if (CSettings* settings = GetSettings()) settings->SetBool(DisplayOption::kSection, key, on);
  MarkPreviewsStale();
}

void ZODView::SetDrawMonochrome(bool on) { SetColorSetting(DisplayOption::kDrawMonochrome, on); }
void ZODView::SetThinLinesOnly(bool on) { SetColorSetting(DisplayOption::kThinLinesOnly, on); }
void ZODView::SetShowLineweights(bool on) { SetColorSetting(DisplayOption::kShowLineweights, on); }

bool ZODView::GetDrawMonochrome() const {
  CSettings* settings = GetSettings();
  return settings != nullptr && settings->GetBool(DisplayOption::kSection, DisplayOption::kDrawMonochrome);
}

bool ZODView::GetThinLinesOnly() const {
  CSettings* settings = GetSettings();
  return settings != nullptr && settings->GetBool(DisplayOption::kSection, DisplayOption::kThinLinesOnly);
}

bool ZODView::GetShowLineweights() const {
  CSettings* settings = GetSettings();
  return settings == nullptr || settings->GetBool(DisplayOption::kSection, DisplayOption::kShowLineweights);
}

// --- Smoothing ---

void ZODView::ApplySmoothing(bool on) {
  screenRenderer_.SetSmoothing(on);
  overlayRenderer_.SetSmoothing(on);
}

void ZODView::ApplyRenderSettings() {
  ApplySmoothing(smoothing_);
  if (CSettings* settings = GetSettings()) {
    const bool highQuality = settings->GetBool(DisplayOption::kSection, DisplayOption::kGDIPlusHighQuality);
    screenRenderer_.SetHighQuality(highQuality);
    overlayRenderer_.SetHighQuality(highQuality);
  }
  if (pageChanging_) {
    forceFullRedraw_ = true;
  } else {
    MarkDrawingChanged();
  }
  if (magnifierView_ != nullptr) magnifierView_->ApplyRenderSettings();
}

void ZODView::SetInteracting(bool on) {
  interacting_ = on;
  if (magnifierView_ != nullptr) magnifierView_->SetInteracting(on);
  if (CSettings* settings = GetSettings()) {
    const bool highQuality = settings->GetBool(DisplayOption::kSection, DisplayOption::kGDIPlusHighQuality);
    screenRenderer_.SetHighQuality(highQuality);
    overlayRenderer_.SetHighQuality(highQuality);
  }
  // Smoothing while the user drags costs more than it shows; changing it renders the page anew.
  if (smoothing_ && (!on || smoothingWhileInteracting_)) {
    if (!screenRenderer_.IsSmoothing()) ApplyRenderSettings();
    ApplySmoothing(true);
  } else {
    if (smoothing_ && screenRenderer_.IsSmoothing()) ApplyRenderSettings();
    ApplySmoothing(false);
  }
}

}  // namespace OXU
