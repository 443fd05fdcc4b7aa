// The signature markup: its label, its picture fitted into the box, drawing, copies and its XML
// element with the picture as a data URI.
#include "markup/model/RedlineSignatureElement.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/WarningList.h"
#include "markup/model/IRedlineableDisplayListApp.h"
#include "markup/model/MarkupMemoryFile.h"
#include "markup/model/ZODRedlineDocument.h"
#include "platform/crt16/wide_numbers.h"
#include "render/ZODRenderer.h"
#include "render/ZODViewState.h"

namespace OXU {

namespace {

constexpr int kWarningInvalidSignatureImage = 21;
constexpr uint32_t kSourceCopy = 0xCC0020;
constexpr const char16_t* kPngDataUri = u"data:image/png;base64,";
constexpr const char16_t* kJpegDataUri = u"data:image/jpeg;base64,";
// A signature picture larger than this is not decoded: no real signature comes near it, and
// a file must not make the reader allocate without bound.
constexpr int kLargestImageText = 64 << 20;

// The resource strings of the placeholder labels, by signature type: sign, initial, name,
// date, seal, title.
constexpr int32_t kLabelStrings[] = {45, 46, 47, 49, 48, 50};

// Accepts null, so callers can pass a picture that may not exist. Placing, drawing, copying and
// writing the picture all depend on this test.
bool HasPixels(const CRasterImage* image) {
  return image != nullptr && image->GetBits() != nullptr && image->GetWidth() >= 1 && image->GetHeight() >= 1;
}

// A colour copy of the image over white.
std::unique_ptr<CColorRasterImage> ColourCopyOf(const CColorRasterImage& source) {
  // A failed Create gives null, which leaves the receiving markup without a picture instead of
  // with a half-made one.
  auto copy = std::make_unique<CColorRasterImage>();
  if (!copy->Create(source.GetWidth(), source.GetHeight())) return nullptr;
  copy->ConvertFrom(source, 3, RGB(255, 255, 255));
  return copy;
}

// Accepts hexadecimal as well as decimal: "0x1F" skips its two prefix characters and gives 31,
// while "31" goes through ToInt.
int32_t IntegerText(const DLString& text) {
  if (text.StartsWith(u"0x") != nullptr || text.StartsWith(u"0X") != nullptr)
    return static_cast<int32_t>(wcstol(text.GetData() + 2, nullptr, 16));
  return text.ToInt();
}

}  // namespace

CRedlineSignatureElement::CRedlineSignatureElement() : CRedlineElement(kRedlineSignature, u"Signature") {
  closed_ = true;
  const DLRect unitPage = DLRect::FromBounds(0.0f, 0.0f, 1.0f, 1.0f);
  const RECT unitViewport{0, 0, 1, 1};
  ZODViewState& view = storedView_.Edit().state;
  // The fit mode is set before the transform is computed from the two unit rectangles.
  view.SetFitToWindow();
  view.UpdateTransform(&unitPage, &unitViewport);
}

// All three parts are needed: a picture with a signer but a SignedTime of 0 still counts as
// unsigned. Drawing and the locking of the type both follow this answer.
bool CRedlineSignatureElement::HasSignature() const {
  return HasPixels(image_.get()) && SignedTime != 0 && Signer.GetLength() > 0;
}

// The label changes only when an application is reachable and has the string; otherwise the
// previous label stays. The type is the index into kLabelStrings, which is not in ascending order:
// type 3 loads string 49 and type 4 loads string 48.
void CRedlineSignatureElement::SetSignatureType(RedlineSignatureType value) {
  if (HasSignature()) return;
  CRedlineElement::SetSignatureType(value);
  const int type = static_cast<int>(value);
  const ZODRedlineDocument* document = GetRedlineDocument();
  IRedlineableDisplayListApp* app = document != nullptr ? document->GetOwner() : nullptr;
  if (app == nullptr || type < 0 || type >= static_cast<int>(std::size(kLabelStrings))) return;
  DLString label;
  if (app->LoadResourceString(kLabelStrings[type], label)) label_ = label;
}

void CRedlineSignatureElement::SetProperties(const CRedlineElementProperties& properties) {
  CRedlineElement::SetProperties(properties);
  // Going through SetSignatureType also loads the label that belongs to the type, unless the item
  // is already signed.
  SetSignatureType(properties.SignatureType);
}

// Without a picture, or with a one-bit one, the markup's own colour is added and the result is
// false. A deeper picture adds no colour and gives true, as does a transient highlight.
bool CRedlineSignatureElement::CollectColors(RedlineColorSet& colors) const {
  if (transientHighlight_) return true;
  if (image_ == nullptr || image_->GetBitsPerPixel() == 1) {
    colors.insert(*GetColor());
    return false;
  }
  return true;
}

std::unique_ptr<CRedlineElement> CRedlineSignatureElement::Clone() const {
  auto copy = std::make_unique<CRedlineSignatureElement>();
  CopyBaseTo(*copy);
  // With time, signer and picture copied, the copy of a signed item is signed too. CurrentItem is
  // not carried over, so the copy starts with false.
  copy->SignedTime = SignedTime;
  copy->Signer = Signer;
  if (HasPixels(image_.get())) copy->image_ = ColourCopyOf(*image_);
  return copy;
}

// The old picture goes first, so a failed load leaves none. SignedTime and Signer are untouched; a
// new picture alone does not make the item signed.
void CRedlineSignatureElement::LoadSignatureImage(const DLString& path) {
  image_.reset();
  if (path.GetLength() == 0) return;
  auto image = std::make_unique<CColorRasterImage>();
  if (image->LoadFromFile(path.GetData(), nullptr, false, 1.0)) image_ = std::move(image);
}

void CRedlineSignatureElement::SetSignatureImage(const CColorRasterImage* image) {
  image_.reset();
  if (HasPixels(image)) image_ = ColourCopyOf(*image);
}

// --- Placing and drawing the picture ---

void CRedlineSignatureElement::FitImageMatrix(DLMatrix& out, const CRasterImage& image) const {
  // The result stays a default matrix when there is no picture, fewer than four points or no
  // width. The corners are taken to world units first, so a turned or scaled box is measured as it
  // lies on the page.
  out = DLMatrix();
  if (!HasPixels(&image) || pointCount_ < 4) return;
  DLPoint c[4];
  for (int i = 0; i < 4; ++i) c[i] = elementToWorld_.Get().TransformPoint(points_[i]);
  // The lower edge, from corner 3 to corner 2, gives both the width and the angle.
  const double ex = c[2].x - c[3].x, ey = c[2].y - c[3].y;
  const double width = std::sqrt(ex * ex + ey * ey);
  // The height below is divided by this width, so it must not be zero.
  if (width <= 0.0) return;
  const double angle = std::atan2(ey, ex);
  // The height: how far c0 lies from the line of the lower edge.
  const double height = std::abs((c[0].x - c[3].x) * ey - (c[0].y - c[3].y) * ex) / width;
  const double w = image.GetWidth(), h = image.GetHeight();
  // The smaller ratio keeps the whole picture inside without distortion: a 400 by 100 picture in a
  // 200 by 100 box has ratios 0.5 and 1, so k is 0.5 and it is placed 200 by 50.
  const double k = std::min(width / w, height / h);
  const double cx = (c[0].x + c[1].x + c[2].x + c[3].x) / 4.0, cy = (c[0].y + c[1].y + c[2].y + c[3].y) / 4.0;
  DLMatrix centre, placed;
  // The picture's middle is moved to the origin first, so that scaling and turning happen about it
  // before it is moved to the centre of the box.
  centre.SetAffine(1, 0, 0, 1, -w / 2, -h / 2);
  DLMatrix::BuildTransform(placed, k, k, angle, cx, cy);
  DLMatrix::Multiply(out, centre, placed);
}

void CRedlineSignatureElement::Draw(ZODRenderer* renderer, float /*scale*/) {
  if (renderer == nullptr || pointCount_ != 4) return;
  const bool signedNow = HasSignature();
  if (!signedNow) {
    DLRect drawn;
    // Yellow fill for an unsigned box. Its bounds serve the label below, unless a picture is drawn
    // and replaces them.
    renderer->FillHighlightPolygon(points_.get(), 4, 255, 255, 0, &drawn);
    deviceBounds_ = RECT{static_cast<int32_t>(drawn.minX), static_cast<int32_t>(drawn.minY),
                         static_cast<int32_t>(drawn.maxX), static_cast<int32_t>(drawn.maxY)};
  }
  // An unsigned item prefers the application's placeholder; if there is none, its own picture is
  // shown, should it have one.
  CRasterImage* shown = image_.get();
  if (!signedNow) {
    const ZODRedlineDocument* document = GetRedlineDocument();
    IRedlineableDisplayListApp* app = document != nullptr ? document->GetOwner() : nullptr;
    if (CColorRasterImage* placeholder = app != nullptr ? app->GetSignaturePlaceholderImage() : nullptr)
      shown = placeholder;
  }
  if (HasPixels(shown)) {
    // The hit map is off while the picture is drawn; the whole box is entered as one polygon
    // afterwards, once the map has been resumed.
    renderer->SuspendHitMap();
    DLMatrix fitted;
    FitImageMatrix(fitted, *shown);
    // The fitted matrix ends in world units, so the view matrix is pushed to carry the picture on
    // to the device.
    renderer->PushMatrix(&GetLastViewMatrix(), 1, 1);
    renderer->DrawRaster(shown, &fitted, GetColor(), 1.0f, kSourceCopy, nullptr);
    renderer->PopMatrix();
    // All four corners are taken through both matrices, because in a turned box no two of them
    // span the bounds.
    DLRect device(GetLastViewMatrix().TransformPoint(elementToWorld_.Get().TransformPoint(points_[0])));
    for (int i = 1; i < 4; ++i) device.AddPoint(GetLastViewMatrix().TransformPoint(elementToWorld_.Get().TransformPoint(points_[i])));
    deviceBounds_ = RECT{static_cast<int32_t>(device.minX), static_cast<int32_t>(device.minY),
                         static_cast<int32_t>(device.maxX), static_cast<int32_t>(device.maxY)};
    renderer->ResumeHitMap();
    renderer->SetPenWidth(0.0f);
    renderer->HitMapPolygon(points_.get(), 4, false, true);
  }
  // The label needs deviceBounds_ from the steps above, so it comes last. It appears only on an
  // unsigned item that is selected or is next to be signed.
  if (!signedNow && (IsSelected() || CurrentItem)) {
    const DLColor labelColour(191, 59, 56);
    renderer->DrawTagLabel(&labelColour, &deviceBounds_, &label_);
  }
}

// --- XML ---

void CRedlineSignatureElement::XmlWrite(CXMLElement& parent) const {
  CXMLElement& element = *parent.NewChild(true);
  WriteXmlAttributes(element);
  WriteXmlPointList(element, true);
  element.AddAttribute(u"signedtime", DLString(static_cast<int>(SignedTime)).GetData());
  element.AddAttribute(u"signer", Signer.GetData());
  WriteXmlViewState(*element.NewChild(true));
  // An item without a picture gets no "image" child, which XmlRead accepts.
  if (!HasPixels(image_.get())) return;
  // The PNG is saved under a memory file's name and read back from its buffer. The file object has
  // to outlive the encoding that uses those bytes.
  TemporaryMemoryFile file(u"png");
  if (!image_->SavePngFile(file.Name(), false)) return;
  uint32_t length = 0;
  const uint8_t* bytes = VFileGetMemoryFileBuffer(file.Name(), &length);
  if (bytes == nullptr) return;
  DLString text(kPngDataUri);
  DLString encoded;
  encoded.EncodeBase64(bytes, length);
  text += encoded;
  element.AddChild(u"image", text.GetData());
}

bool CRedlineSignatureElement::XmlRead(const CXMLElement& element) {
  ReadXmlAttributes(element);
  ReadXmlPointList(element);
  SignedTime = IntegerText(element.GetAttributeValue(u"signedtime"));
  Signer = element.GetAttributeValue(u"signer");
  ReadXmlStoredView(element);
  const CXMLElement* image = element.FindChild(u"image");
  // A missing picture is normal, as for an item not signed yet.
  if (image == nullptr) return true;
  const DLString& uri = image->GetValue();
  const bool png = uri.StartsWith(kPngDataUri) != nullptr;
  const bool jpeg = !png && uri.StartsWith(kJpegDataUri) != nullptr;
  if (!png && !jpeg) {
    GetWarningList().AddWarning(kWarningInvalidSignatureImage, u"Invalid data URI for Signature image in markup");
    return false;
  }
  const int prefix = DLString(png ? kPngDataUri : kJpegDataUri).GetLength();
  const DLString text = uri.Mid(prefix, uri.GetLength() - prefix);
  // Text of more than 67,108,864 characters is skipped, but the rest of the markup is kept and the
  // read still succeeds.
  if (text.GetLength() > kLargestImageText) return true;
  // Four base64 characters hold three bytes, and the 3 spare bytes cover what the division rounds
  // off: 8 characters reserve 9 bytes for at most 6.
  std::vector<uint8_t> bytes(static_cast<size_t>(text.GetLength()) * 3 / 4 + 3);
  const unsigned decoded = text.DecodeBase64(bytes.data(), static_cast<unsigned>(bytes.size()));
  // Cut to what was really decoded, and never beyond the buffer.
  bytes.resize(std::min<size_t>(decoded, bytes.size()));
  // LoadSignatureImage takes a path, so the bytes go through a memory file whose extension matches
  // the type in the URI. A picture that does not decode is still no read error.
  TemporaryMemoryFile file(png ? u"png" : u"jpg");
  if (WriteMemoryFileBytes(file.Name(), bytes)) LoadSignatureImage(DLString(file.Name()));
  return true;
}

}  // namespace OXU
