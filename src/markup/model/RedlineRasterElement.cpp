/*
 * Shows a picture as a markup and shares its pixels through the document's image records, found by
 * guid, by name or by likeness. The element draws through one plain pointer, which aims either at
 * a picture it owns or at one the document supplies; ShowRecordImage switches to the latter and
 * drops an owned picture that is no longer shown. Loading a file, reading XML, getting an owner
 * and binding resources all end there once a record is found. The element matrix maps pixels to
 * the page, so the bounds come from the picture's four transformed corners.
 */
#include "markup/model/RedlineRasterElement.h"

#include <sys/stat.h>

#include <algorithm>

#include "displaylist/elements/CDLUICallback.h"
#include "foundation/Guid.h"
#include "markup/model/RedlineXmlValues.h"
#include "markup/model/ZODRedlineDocument.h"
#include "platform/kernel/utf16_path.h"
#include "raster/ColorQuant.h"
#include "raster/ColorRasterImage.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/RasterConversions.h"
#include "raster/RasterFileInfo.h"
#include "render/ZODRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {

namespace {

constexpr uint32_t kSourceCopy = 0xCC0020;
// How far a resolved path may run.
constexpr int kPathCapacity = 1024;

// An image object can exist without pixels, so both are checked before it is recorded or written.
bool HasImagePixels(const CRasterImage* image) { return image != nullptr && image->GetBits() != nullptr; }

// Raster markups show pictures of the kinds the raster tool offers.
bool IsPictureFileName(const DLString& path) {
  DLString extension;
  path.SplitPath(nullptr, nullptr, nullptr, &extension);
  for (const char16_t* known : {u".png", u".jpg", u".jpeg", u".bmp"})
    if (extension.EqualsNoCase(known)) return true;
  return false;
}

// A scan of ink on paper saved in colour becomes a one-bit picture, which draws in the markup's
// colour and takes an eighth of the room.
std::unique_ptr<CRasterImage> OneBitIfBlackAndWhite(std::unique_ptr<CRasterImage> image) {
  // The cast gives null for a picture that is already one-bit as well as for no picture, and both
  // are returned unchanged. The pointer only borrows; the parameter still owns the picture.
  auto* colour = dynamic_cast<CColorRasterImage*>(image.get());
  if (colour == nullptr || colour->GetBitsPerPixel() != 24 || !colour->IsBlackAndWhiteImage()) return image;
  auto mono = std::make_unique<CMonochromeRasterImage>();
  // The conversion counts as failed only if it answers false and also left no pixels; the colour
  // picture is then kept.
  if (!ConvertToMonochrome(*mono, colour, false, RECT{}, false, false, false, 50, false) && mono->GetBits() == nullptr)
    return image;
  // The resolution is carried over because GetRasterExtent reports it along with the pixel size.
  mono->SetDpi(colour->GetDpi());
  return mono;
}

}  // namespace

CRedlineRasterElement::~CRedlineRasterElement() {
  // Gives back the use of the record under the same guid and element pointer that the acquiring
  // calls passed, so the document does not keep a user that is gone.
  if (ZODRedlineDocument* document = GetRedlineDocument()) document->ReleaseImage(imageGuid_, this);
}

void CRedlineRasterElement::Reset() {
  // The plain pointer may aim at the owned picture, so both are cleared together.
  ownedImage_.reset();
  image_ = nullptr;
  CRedlineElement::Reset();
}

void CRedlineRasterElement::SetOwnedImage(std::unique_ptr<CRasterImage> image) {
  ownedImage_ = std::move(image);
  image_ = ownedImage_.get();
  FollowImageDepth();
}

void CRedlineRasterElement::ShowRecordImage(CRasterImage* image) {
  // The record may hand back the very picture this element owns; releasing it then would leave the
  // plain pointer dangling.
  if (image != ownedImage_.get()) ownedImage_.reset();
  image_ = image;
  FollowImageDepth();
}

void CRedlineRasterElement::FollowImageDepth() {
  if (image_ == nullptr) return;
  // Only a one-bit picture is drawn in the markup's colour, so the colour property is on for it
  // and off for the others. Every change of picture has to pass through here.
  if (image_->GetBitsPerPixel() == 1) {
    mask_ |= RedlineMask::kColor;
  } else {
    mask_ &= ~RedlineMask::kColor;
  }
}

// --- Files and document records ---

void CRedlineRasterElement::LoadImageFile(const DLString& path) {
  ZODRedlineDocument* document = GetRedlineDocument();
  if (path.GetLength() == 0 || document == nullptr) return;
  // The record name: the path and the file's modification time, so that a changed file is
  // loaded again.
  DLString name(path);
  struct stat status {};
  // If the file's status can't be read, the name stays the bare path. It is made from the path as
  // given, before the callback resolves it.
  if (stat(kernel::NativePath(reinterpret_cast<LPCWSTR>(path.GetData())).c_str(), &status) == 0)
    name += DLString(static_cast<int64_t>(status.st_mtime));
  // A hit under this name saves resolving and decoding the file again.
  if (CRasterImage* shared = document->AcquireImageByName(name, imageGuid_, this)) {
    ShowRecordImage(shared);
    return;
  }
  DLString file(path);
  // Without a callback the path is used as it stands. If the callback can't resolve it, the
  // element keeps the picture it had, as with each later failure.
  if (CDLUICallback* callback = document->GetUICallback()) {
    char16_t resolved[kPathCapacity] = {};
    if (!callback->ResolveReferencedFile(nullptr, path.GetData(), resolved, kPathCapacity)) return;
    file = DLString(resolved);
  }
  if (!IsPictureFileName(file)) return;
  int width = 0, height = 0, dpi = 0, bits = 0;
  // The file's information is read before its pixels because the bit depth decides which image
  // class can load it.
  if (!GetRasterFileInfo(file.GetData(), width, height, dpi, bits)) return;
  std::unique_ptr<CRasterImage> loaded;
  if (bits == 1) {
    loaded = std::make_unique<CMonochromeRasterImage>();
  } else {
    loaded = std::make_unique<CColorRasterImage>();
  }
  if (!loaded->LoadFromFile(file.GetData(), nullptr, false, 1.0) || !HasImagePixels(loaded.get())) return;
  // Reduced before the search for a similar picture, so that the comparison and the record both
  // see the form that will be drawn.
  loaded = OneBitIfBlackAndWhite(std::move(loaded));
  // A like picture already in the document is preferred to a new record. The loaded picture dies
  // with this method, so the element must show the pointer the document returns and not the local
  // one.
  CRasterImage* recorded = document->AcquireSimilarImage(*loaded, name, imageGuid_, this);
  if (recorded == nullptr) recorded = document->RegisterImage(name, *loaded, imageGuid_, this);
  ShowRecordImage(recorded);
}

void CRedlineRasterElement::SetOwner(ZODRedlinePage* page) {
  CRedlineElement::SetOwner(page);
  ZODRedlineDocument* document = GetRedlineDocument();
  if (document == nullptr) return;
  // A guid read from XML before the element had a document finds its picture here.
  if (CRasterImage* recorded = document->AcquireImageByGuid(imageGuid_, this)) ShowRecordImage(recorded);
}

void CRedlineRasterElement::BindDocumentResources() {
  ZODRedlineDocument* document = GetRedlineDocument();
  if (document == nullptr) return;
  CRasterImage* recorded = document->AcquireImageByGuid(imageGuid_, this);
  // Reached when the guid has no record, as for a copy that brings its own pixels into another
  // document. A similar picture is looked for first, then the pixels are registered without a file
  // name; showing the record also frees the private copy.
  if (recorded == nullptr && HasImagePixels(image_)) {
    recorded = document->AcquireSimilarImage(*image_, DLString(), imageGuid_, this);
    if (recorded == nullptr) recorded = document->RegisterImage(DLString(), *image_, imageGuid_, this);
  }
  if (recorded != nullptr) ShowRecordImage(recorded);
}

bool CRedlineRasterElement::GetRasterExtent(int& width, int& height, int& dpi) const {
  if (image_ == nullptr) return false;
  width = image_->GetWidth();
  height = image_->GetHeight();
  // A picture that states no resolution counts as 96 dots per inch, so 960 pixels make 10 inches
  // and the caller never divides by zero.
  dpi = image_->GetDpi() != 0 ? image_->GetDpi() : 96;
  return true;
}

std::unique_ptr<CRedlineElement> CRedlineRasterElement::Clone() const {
  auto copy = std::make_unique<CRedlineRasterElement>();
  CopyBaseTo(*copy);
  copy->imageGuid_ = imageGuid_;
  // The copy gets pixels of its own and acquires no record here, so it stays usable if the source
  // or its document goes away.
  if (image_ != nullptr) copy->SetOwnedImage(CopyOfRasterImage(*image_));
  return copy;
}

// --- XML ---

void CRedlineRasterElement::XmlWrite(CXMLElement& parent) const {
  // An element without pixels leaves no trace in the file, not even an empty entry.
  if (!HasImagePixels(image_)) return;
  CXMLElement& element = *parent.NewChild(true);
  WriteXmlAttributes(element);
  WriteXmlMatrix(element);
  // Only the guid is written, not the pixels, so reading depends on the document having a record
  // under it.
  element.SetValue(RedlineXml::GuidText(imageGuid_).GetData());
}

bool CRedlineRasterElement::XmlRead(const CXMLElement& element) {
  ReadXmlAttributes(element);
  ReadXmlMatrix(element);
  DLString guid(element.GetValue());
  guid.Trim(true, true);
  // Text of any other length leaves the guid unchanged.
  if (guid.GetLength() == 32) RedlineXml::ReadGuid(guid, imageGuid_);
  ZODRedlineDocument* document = GetRedlineDocument();
  CRasterImage* recorded = document != nullptr ? document->AcquireImageByGuid(imageGuid_, this) : nullptr;
  if (recorded != nullptr) ShowRecordImage(recorded);
  // Matters when no record was found but the element already had a picture; otherwise
  // ShowRecordImage has done it.
  FollowImageDepth();
  // False means that no picture was found. The attributes, matrix and guid are read all the same,
  // and SetOwner can look again.
  return recorded != nullptr;
}

// --- Geometry and drawing ---

bool CRedlineRasterElement::ImageCorners(DLPoint corners[4]) const {
  if (image_ == nullptr) return false;
  const auto w = static_cast<float>(image_->GetWidth()), h = static_cast<float>(image_->GetHeight());
  // One local unit is one pixel. A 200 by 100 picture under a matrix that halves it and moves it
  // by (10, 20) has the corners (10, 20), (110, 20), (110, 70) and (10, 70).
  const DLPoint local[4] = {DLPoint(0, 0), DLPoint(w, 0), DLPoint(w, h), DLPoint(0, h)};
  for (int i = 0; i < 4; ++i) corners[i] = elementToWorld_.Get().TransformPoint(local[i]);
  return true;
}

void CRedlineRasterElement::ComputeBounds(DLRect& bounds) {
  DLPoint corners[4];
  if (!ImageCorners(corners)) return;
  bounds = DLRect(corners[0]);
  // All four corners are needed because under a rotation any of them can be the outermost.
  for (int i = 1; i < 4; ++i) bounds.AddPoint(corners[i]);
}

void CRedlineRasterElement::ExtendWorldBounds(DLRect& bounds, bool& started) {
  DLPoint corners[4];
  if (!ImageCorners(corners)) return;
  for (const DLPoint& corner : corners) {
    // Until started is set the box holds nothing meaningful, so the first corner replaces it
    // instead of widening it.
    if (!started) {
      bounds = DLRect(corner);
      started = true;
    } else {
      bounds.AddPoint(corner);
    }
  }
}

void CRedlineRasterElement::Draw(ZODRenderer* renderer, float /*scale*/) {
  if (renderer == nullptr || renderer->GetViewState() == nullptr || image_ == nullptr) return;
  // The picture is placed by the element matrix on the page: draw it under the page's view.
  const DLString cacheKey = RedlineXml::GuidText(imageGuid_);
  // The pushed view matrix has to be popped again after the raster call, or later markups would be
  // drawn under it twice.
  renderer->PushMatrix(&GetLastViewMatrix(), 1, 1);
  renderer->DrawRaster(image_, &elementToWorld_.Get(), GetColor(), 1.0f, kSourceCopy, &cacheKey);
  renderer->PopMatrix();
  DLPoint corners[4];
  ImageCorners(corners);
  // The corners are already in world units, so only the view matrix remains to be applied for the
  // device rectangle.
  DLRect device(GetLastViewMatrix().TransformPoint(corners[0]));
  for (int i = 1; i < 4; ++i) device.AddPoint(GetLastViewMatrix().TransformPoint(corners[i]));
  deviceBounds_ = RECT{static_cast<int32_t>(device.minX), static_cast<int32_t>(device.minY),
                       static_cast<int32_t>(device.maxX), static_cast<int32_t>(device.maxY)};
}

// --- Exports ---

bool CRedlineRasterElement::CollectColors(RedlineColorSet& colors) const {
  if (image_ == nullptr) return false;
  if (image_->GetBitsPerPixel() == 1) {
    colors.insert(*GetColor());
    return false;
  }
  // Palette entries and colour tables are blue, green, red.
  if (const uint8_t* palette = image_->GetPalette()) {
    for (int i = 0; i < image_->GetPaletteSize(); ++i)
      colors.insert(DLColor(palette[3 * i + 2], palette[3 * i + 1], palette[3 * i]));
    return false;
  }
  if (!HasImagePixels(image_)) return false;
  CColorQuant quantizer;
  // A picture without a palette can hold far too many colours to list, so it is reduced to a table
  // and the set receives representative colours, not every exact one.
  if (quantizer.QuantizeImage(image_->GetBits(), image_->GetStride(), image_->GetBytesPerPixel(), image_->GetWidth(),
                              image_->GetHeight(), 256, false) == nullptr)
    return false;
  const RGBQUAD* table = quantizer.GetColorTable();
  for (int i = 0; table != nullptr && i < quantizer.GetColorCount(); ++i)
    colors.insert(DLColor(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue));
  return false;
}

bool CRedlineRasterElement::UsesHighlightFill() const {
  // One-bit pictures and those with four bytes per pixel answer true; a 24-bit or palette picture
  // answers false.
  return image_ != nullptr && (image_->GetBitsPerPixel() == 1 || image_->GetBytesPerPixel() == 4);
}

}  // namespace OXU
