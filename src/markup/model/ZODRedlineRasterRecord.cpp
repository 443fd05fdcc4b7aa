/*
 * Keeps one picture of a markup document and carries it between memory and the "Image" element of
 * the markup XML. SetImage or ReadXml fills the picture, AddReference and RemoveReference keep the
 * list of markups that show it, and BindReferences hands the picture to the raster markups on that
 * list. Writing and reading both pass through a temporary memory file, so the raster classes work
 * with a file name while the XML holds the bytes as text. The record owns the picture but not the
 * markups.
 */
#include "markup/model/ZODRedlineRasterRecord.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "foundation/Guid.h"
#include "foundation/VirtualFile.h"
#include "foundation/XMLElement.h"
#include "markup/model/MarkupMemoryFile.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/RedlineRasterElement.h"
#include "markup/model/RedlineXmlValues.h"
#include "raster/ColorRasterImage.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/RasterConversions.h"

namespace OXU {

namespace {

constexpr int kJpegQuality = 75;

// The extension of the picture file an "Image" element holds, by depth and media type; empty
// when the pair names none.
const char16_t* ExtensionFor(int depth, const DLString& mimeType) {
  const auto is = [&mimeType](const char16_t* type) { return mimeType.EqualsNoCase(type); };
  if (depth == 1) {
    if (is(u"image/png")) return u"png";
    if (is(u"image/bmp")) return u"bmp";
    if (is(u"image/x-ig4")) return u"ig4";
    if (is(u"image/x-irl") || mimeType.GetLength() == 0) return u"irl";
    return u"";
  }
  if (is(u"image/png")) return u"png";
  if (is(u"image/jpeg")) return u"jpg";
  if (is(u"image/bmp")) return u"bmp";
  if (is(u"image/x-icr")) return u"icr";
  if (mimeType.GetLength() == 0) return u"xxx";
  return u"";
}

}  // namespace

ZODRedlineRasterRecord::~ZODRedlineRasterRecord() = default;

void ZODRedlineRasterRecord::SetImage(const CRasterImage& image, const GUID* guid, const DLString& sourceName,
                                      const DLString& title) {
  image_ = CopyOfRasterImage(image);
  // Without a GUID the record keeps the one it had, so markups that refer to it by GUID still
  // match.
  if (guid != nullptr) guid_ = *guid;
  sourceName_ = sourceName;
  title_ = title;
}

// A markup has to be taken off the list before it is destroyed, because BindReferences looks into
// every pointer held here. An element that is not listed changes nothing.
void ZODRedlineRasterRecord::RemoveReference(const CRedlineElement* element) {
  users_.erase(std::remove(users_.begin(), users_.end(), element), users_.end());
}

void ZODRedlineRasterRecord::AddReference(CRedlineElement* element) {
  if (element != nullptr && std::find(users_.begin(), users_.end(), element) == users_.end())
    users_.push_back(element);
}

void ZODRedlineRasterRecord::BindReferences() {
  for (CRedlineElement* user : users_) {
    auto* raster = dynamic_cast<CRedlineRasterElement*>(user);
    // The cast alone would also accept classes derived from the raster element, so the type id
    // must match as well. Neither SetImage nor ReadXml calls this method; run it after them to
    // pass on the new pointer, which is null when no picture was loaded.
    if (raster != nullptr && raster->GetTypeId() == kRedlineRaster) raster->ShowRecordImage(image_.get());
  }
}

void ZODRedlineRasterRecord::WriteXml(CXMLElement& parent) const {
  if (image_ == nullptr || image_->GetBits() == nullptr) return;
  const int depth = image_->GetBitsPerPixel();
  const bool jpeg = depth == 24;
  TemporaryMemoryFile file(jpeg ? u"jpg" : u"png");
  bool saved = false;
  if (depth == 1) {
    saved = image_->SaveToFile(file.Name());
  } else if (auto* colour = dynamic_cast<CColorRasterImage*>(image_.get())) {
    saved = jpeg ? colour->SaveJpeg(file.Name(), kJpegQuality) : colour->SavePngFile(file.Name(), false);
  }
  uint32_t length = 0;
  // The bytes lie in the memory file's buffer, so the file object must stay in scope until they
  // are encoded below.
  const uint8_t* bytes = saved ? VFileGetMemoryFileBuffer(file.Name(), &length) : nullptr;
  CXMLElement& element = *parent.NewChild(true);
  element.SetName(u"Image");
  element.SetAttribute(u"name", title_.GetData());
  element.SetAttribute(u"bitdepth", DLString(depth).GetData());
  element.SetAttribute(u"encoding", u"base64");
  element.SetAttribute(u"guid", System::GuidToHexString(guid_).GetData());
  element.SetAttribute(u"mimetype", jpeg ? u"image/jpeg" : u"image/png");
  // If saving failed, the element stays in the list with its name, depth and GUID but gets neither
  // "bytesize" nor text.
  if (bytes == nullptr) return;
  element.SetAttribute(u"bytesize", DLString(static_cast<int>(length)).GetData());
  DLString text;
  text.EncodeBase64(bytes, length);
  element.SetValue(text.GetData());
}

bool ZODRedlineRasterRecord::ReadXml(const CXMLElement* element) {
  image_.reset();
  if (element == nullptr) return false;
  title_ = element->GetAttributeValue(u"name");
  const int depth = element->GetAttributeValue(u"bitdepth").ToInt();
  const int byteSize = element->GetAttributeValue(u"bytesize").ToInt();
  const DLString& guid = element->GetAttributeValue(u"guid");
  // A value that is not 32 characters long is passed over and the record's present GUID stays.
  if (guid.GetLength() == 32) RedlineXml::ReadGuid(guid, guid_);
  const char16_t* extension = ExtensionFor(depth, element->GetAttributeValue(u"mimetype"));
  std::unique_ptr<CRasterImage> image = NewRasterImageOfDepth(depth);
  // An unknown depth or media type is no failure: title and GUID have been taken by now, and only
  // the picture is absent.
  if (image == nullptr || *extension == u'\0') return true;

  // The text bounds what it can hold: a larger "bytesize" in the file is not believed.
  const DLString& text = element->GetValue();
  const uint64_t textCapacity = static_cast<uint64_t>(text.GetLength()) * 3 / 4 + 3;
  // For 100 characters of text the capacity is 78 bytes. A "bytesize" of 50 then gives a buffer of
  // 50, one of 1000 gives 78, and a missing or negative one also gives 78.
  const uint64_t capacity =
      byteSize > 0 ? std::min<uint64_t>(static_cast<uint64_t>(byteSize), textCapacity) : textCapacity;
  std::vector<uint8_t> bytes(static_cast<size_t>(capacity));
  const bool base64 = element->GetAttributeValue(u"encoding").EqualsNoCase(u"base64");
  const unsigned decoded = base64 ? text.DecodeBase64(bytes.data(), static_cast<unsigned>(bytes.size()))
                                  : text.DecodeLegacyBinary(bytes.data(), static_cast<unsigned>(bytes.size()));
  bytes.resize(std::min<size_t>(decoded, bytes.size()));
  TemporaryMemoryFile file(extension);
  // The picture is moved into the record only once it has loaded, so a damaged one leaves image_
  // null.
  if (WriteMemoryFileBytes(file.Name(), bytes) && image->LoadFromFile(file.Name(), nullptr, false, 1.0)) image_ = std::move(image);
  return true;
}

}  // namespace OXU
