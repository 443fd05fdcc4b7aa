// Merging the banner configurations of the document, the settings and the defaults into the one
// that is drawn, and expanding the tokens of the merged texts.
#include "render/BannerTokenExpander.h"
#include "render/ZODIsoBanners.h"
#include "raster/ColorRasterImage.h"

namespace OXU {

void BannerLine::Merge(BannerLine& target, const BannerLine* a, const BannerLine* b, const BannerLine* c) {
  const BannerLine* sources[3] = {a, b, c};
  for (const BannerLine* source : sources) {
    if (source == nullptr || source->text.GetLength() == 0 || source->editable) continue;
    if (target.text.GetLength() == 0) {
      target.Assign(*source);
    } else {
      target.text += u" | ";
      target.text += source->text;
    }
  }
  if (target.text.GetLength() > 0) return;
  for (const BannerLine* source : sources) {
    if (source != nullptr && source->text.GetLength() > 0) {
      target.Assign(*source);
      return;
    }
  }
}

void ZODBannerSet::Merge(ZODBannerSet* a, ZODBannerSet* b, ZODBannerSet* c) {
  ZODBannerSet* sources[3] = {a, b, c};
  for (ZODBannerSet* source : sources) {
    if (source == nullptr || source->IsEmpty()) continue;
    fontName = source->fontName;
    color = source->color;
    fontHeight = source->fontHeight;
    fontStyle = source->fontStyle;
    watermarkOpacity_ = ClampBannerOpacity(source->watermarkOpacity_);
    watermarkImageRotation = source->watermarkImageRotation;
    watermarkImageScale = source->watermarkImageScale;
    watermarkImageOpacity = ClampBannerOpacity(source->watermarkImageOpacity);
    changed = true;
    break;
  }
  auto lineOf = [](ZODBannerSet* set, int index) -> const BannerLine* {
    if (set == nullptr) return nullptr;
    return index < 0 ? &set->watermark_ : &set->lines_[index];
  };
  BannerLine::Merge(watermark_, lineOf(a, -1), lineOf(b, -1), lineOf(c, -1));
  for (ZODBannerSet* source : sources) {
    if (source != nullptr && source->HasUsableImage()) {
      SetWatermarkImage(source->watermarkImage_.get());
      break;
    }
  }
  for (int i = 0; i < kBannerPositionCount; ++i) BannerLine::Merge(lines_[i], lineOf(a, i), lineOf(b, i), lineOf(c, i));
  for (ZODBannerSet* source : sources)
    if (source != nullptr) source->changed = false;
}

void ZODBannerSet::ResolveTokens() {
  auto resolve = [this](BannerLine& line) {
    if (line.text.Find(u"%") >= 0) line.text = ExpandBannerTokens(line.text, tokenCallback);
  };
  resolve(watermark_);
  for (BannerLine& line : lines_) resolve(line);
  changed = false;
}

void ZODIsoBanners::Assign(const ZODIsoBanners& source) {
  if (this == &source) return;
  color = source.color;
  fontName = source.fontName;
  fontHeight = source.fontHeight;
  fontStyle = source.fontStyle;
  tokenCallback = source.tokenCallback;
  printSet.Assign(source.printSet);
  publishSet.Assign(source.publishSet);
  screenBanner.Assign(source.screenBanner);
  screenWatermark.Assign(source.screenWatermark);
}

bool ZODIsoBanners::IsEmpty() const {
  return screenWatermark.text.GetLength() == 0 && screenBanner.text.GetLength() == 0 && printSet.IsEmpty() &&
         publishSet.IsEmpty();
}

void ZODIsoBanners::ClearEditableTexts() {
  if (screenBanner.editable) screenBanner.text.Empty();
  if (screenWatermark.editable) screenWatermark.text.Empty();
  printSet.ClearEditableTexts();
  publishSet.ClearEditableTexts();
  changed = true;
}

void ZODIsoBanners::Merge(ZODIsoBanners* a, ZODIsoBanners* b, ZODIsoBanners* c) {
  screenBanner.text.Empty();
  screenWatermark.text.Empty();
  printSet.Clear();
  publishSet.Clear();
  changed = true;
  ZODIsoBanners* sources[3] = {a, b, c};
  for (ZODIsoBanners* source : sources) {
    if (source == nullptr || source->IsEmpty()) continue;
    if (tokenCallback == nullptr) {
      tokenCallback = source->tokenCallback;
      printSet.tokenCallback = publishSet.tokenCallback = tokenCallback;
    }
    fontName = source->fontName;
    color = source->color;
    fontHeight = source->fontHeight;
    fontStyle = source->fontStyle;
    break;
  }
  auto screen = [](ZODIsoBanners* source, bool banner) -> const BannerLine* {
    if (source == nullptr) return nullptr;
    return banner ? &source->screenBanner : &source->screenWatermark;
  };
  BannerLine::Merge(screenBanner, screen(a, true), screen(b, true), screen(c, true));
  BannerLine::Merge(screenWatermark, screen(a, false), screen(b, false), screen(c, false));
  auto set = [](ZODIsoBanners* source, bool print) -> ZODBannerSet* {
    if (source == nullptr) return nullptr;
    return print ? &source->printSet : &source->publishSet;
  };
  printSet.Merge(set(a, true), set(b, true), set(c, true));
  publishSet.Merge(set(a, false), set(b, false), set(c, false));
  for (ZODIsoBanners* source : sources)
    if (source != nullptr) source->changed = false;
}

void ZODIsoBanners::ResolveScreenTokens() {
  if (screenBanner.text.Find(u"%") >= 0) screenBanner.text = ExpandBannerTokens(screenBanner.text, tokenCallback);
  if (screenWatermark.text.Find(u"%") >= 0)
    screenWatermark.text = ExpandBannerTokens(screenWatermark.text, tokenCallback);
  printSet.ResolveTokens();
  publishSet.ResolveTokens();
  changed = false;
}

}  // namespace OXU
