#include "render/ZODBannerSet.h"

#include <algorithm>
#include <vector>

#include "foundation/VirtualFile.h"
#include "raster/ColorRasterImage.h"

namespace OXU {

namespace {

constexpr const char16_t* kPositionNames[kBannerPositionCount] = {
    u"TopLeft",    u"TopCenter",  u"TopRight",    u"BottomLeft", u"BottomCenter", u"BottomRight",
    u"LeftTop",    u"LeftCenter", u"LeftBottom",  u"RightTop",   u"RightCenter",  u"RightBottom"};

// A PNG image in a document's settings is small; anything beyond this is not a watermark.
constexpr int kMaxWatermarkImageBytes = 64 * 1024 * 1024;

bool LoadImageFromMemory(CColorRasterImage& image, const std::vector<uint8_t>& bytes) {
  char16_t name[64];
  VFileMakeTempMemoryName(name, 64, u"png");
  OXU_FILE* file = VFileOpen(name, u"wb");
  if (file == nullptr) return false;
  const bool written = VFileWrite(file, bytes.data(), bytes.size()) == bytes.size();
  VFileClose(file);
  const bool loaded = written && image.LoadFromFile(name, nullptr, false, 1.0);
  VFileRemove(name);
  return loaded;
}

}  // namespace

BannerPosition SecurityBannerPosition(int index) {
  static constexpr BannerPosition kOrder[kBannerPositionCount] = {
      kBannerTopLeft,  kBannerTopCenter,    kBannerTopRight,    kBannerLeftTop,
      kBannerLeftCenter, kBannerLeftBottom, kBannerRightTop,    kBannerRightCenter,
      kBannerRightBottom, kBannerBottomLeft, kBannerBottomCenter, kBannerBottomRight};
  return index >= 0 && index < kBannerPositionCount ? kOrder[index] : kBannerTopLeft;
}

float ClampBannerOpacity(float value) {
  if (!(value < 1.0f)) return 1.0f;
  return value < 0.2f ? 0.2f : value;
}

ZODBannerSet::ZODBannerSet() {
  for (int i = 0; i < kBannerPositionCount; ++i) positionNames_[i] = kPositionNames[i];
}

ZODBannerSet::~ZODBannerSet() = default;

void ZODBannerSet::Assign(const ZODBannerSet& source) {
  if (this == &source) return;
  color = source.color;
  fontName = source.fontName;
  fontHeight = source.fontHeight;
  fontStyle = source.fontStyle;
  tokenCallback = source.tokenCallback;
  watermark_.Assign(source.watermark_);
  if (source.HasUsableImage())
    ConvertImageFrom(source.watermarkImage_.get());
  else
    watermarkImage_.reset();
  watermarkOpacity_ = source.watermarkOpacity_;
  watermarkImageRotation = source.watermarkImageRotation;
  watermarkImageScale = source.watermarkImageScale;
  watermarkImageOpacity = source.watermarkImageOpacity;
  for (int i = 0; i < kBannerPositionCount; ++i) lines_[i].Assign(source.lines_[i]);
}

void ZODBannerSet::ConvertImageFrom(const CColorRasterImage* source) {
  if (!watermarkImage_) watermarkImage_ = std::make_unique<CColorRasterImage>();
  watermarkImage_->ConvertFrom(*source, source->GetBytesPerPixel(), 0);
}

void ZODBannerSet::SetText(const char16_t* text, BannerPosition index, bool editable) {
  if (index < 0 || index >= kBannerPositionCount) return;
  lines_[index].text = text;
  lines_[index].editable = editable;
  changed = true;
}

void ZODBannerSet::SetWatermarkImage(const CColorRasterImage* image) {
  if (image != nullptr) ConvertImageFrom(image);
}

void ZODBannerSet::LoadWatermarkImage(const char16_t* text, bool isFilename, int byteSize, bool fromSettings) {
  if (text == nullptr) return;
  if (!watermarkImage_) watermarkImage_ = std::make_unique<CColorRasterImage>();
  if (isFilename) {
    if (fromSettings) watermarkImage_->LoadFromFile(text, nullptr, false, 1.0);
    return;
  }
  if (byteSize < 1) return;
  // The base64 text cannot decode into more bytes than this, whatever the size claims.
  const DLString encoded(text);
  const int decodable = encoded.GetLength() / 4 * 3 + 3;
  const int size = std::min({byteSize, decodable, kMaxWatermarkImageBytes});
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  bytes.resize(encoded.DecodeBase64(bytes.data(), static_cast<unsigned>(size)));
  LoadImageFromMemory(*watermarkImage_, bytes);
}

void ZODBannerSet::EncodeWatermarkImage(DLString& out, int& byteSize) const {
  out.Empty();
  byteSize = 0;
  if (!watermarkImage_) return;
  char16_t name[64];
  VFileMakeTempMemoryName(name, 64, u"png");
  if (watermarkImage_->SavePngFile(name, false)) {
    uint32_t length = 0;
    const uint8_t* bytes = VFileGetMemoryFileBuffer(name, &length);
    if (bytes != nullptr) {
      byteSize = static_cast<int>(length);
      out.EncodeBase64(bytes, length);
    }
  }
  VFileRemove(name);
}

void ZODBannerSet::SetWatermarkOpacity(float value) {
  watermarkOpacity_ = ClampBannerOpacity(value);
  changed = true;
}

void ZODBannerSet::ClearEditableTexts() {
  for (BannerLine& line : lines_)
    if (line.editable) line.text.Empty();
  if (watermark_.editable) watermark_.text.Empty();
  changed = true;
}

void ZODBannerSet::Clear() {
  for (BannerLine& line : lines_) line.text.Empty();
  watermark_.text.Empty();
  watermarkImage_.reset();
  changed = true;
}

bool ZODBannerSet::HasUsableImage() const {
  return watermarkImage_ && watermarkImage_->GetWidth() > 0 && watermarkImage_->GetHeight() > 0 &&
         watermarkImage_->GetBits() != nullptr;
}

bool ZODBannerSet::HasText() const {
  if (watermark_.text.GetLength() > 0) return true;
  for (const BannerLine& line : lines_)
    if (line.text.GetLength() > 0) return true;
  return false;
}

bool ZODBannerSet::IsEmpty() const { return !HasText() && !HasUsableImage(); }

void GetBannerMargins(const ZODBannerSet* set, DLRect& out, float a, float b, float scale) {
  if (set != nullptr) {
    set->GetMargins(a, b, out, scale);
    return;
  }
  out = OrderedBannerRect(0.0f, 0.0f, a * scale, b * scale);
}

}  // namespace OXU
