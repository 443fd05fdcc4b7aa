// One embedded image of a markup document: the picture, its GUID, and the markups that show
// it. Raster markups refer to images by GUID, so one picture serves every markup that shows it
// and the file holds it once ("Image" in the "ImageList").
#pragma once

#include <memory>
#include <vector>

#include "foundation/DLString.h"
#include "platform/wintypes.h"
#include "raster/RasterImage.h"

namespace OXU {

class CRedlineElement;
class CXMLElement;

class ZODRedlineRasterRecord {
 public:
  ZODRedlineRasterRecord() = default;
  ZODRedlineRasterRecord(const ZODRedlineRasterRecord&) = delete;
  ZODRedlineRasterRecord& operator=(const ZODRedlineRasterRecord&) = delete;
  virtual ~ZODRedlineRasterRecord();

  // A copy of the image (depth 1, 24 or 32; any other depth leaves the record without image)
  // with its resolution; the GUID when given, the source name and the title.
  void SetImage(const CRasterImage& image, const GUID* guid, const DLString& sourceName, const DLString& title);
  void SetName(const DLString& name) { sourceName_ = name; }
  void SetGuid(const GUID& guid) { guid_ = guid; }
  // Appends the markup to the users unless it is one already.
  void AddReference(CRedlineElement* element);
  void RemoveReference(const CRedlineElement* element);
  void ClearReferences() { users_.clear(); }
  // Every raster markup among the users shows this record's image.
  void BindReferences();
  // The "Image" element: nothing without pixel data. Depth 1 and 32 are written as PNG,
  // depth 24 as JPEG of quality 75, in base64.
  void WriteXml(CXMLElement& parent) const;
  // The old image goes first; false only for a null element.
  bool ReadXml(const CXMLElement* element);

  CRasterImage* GetImage() const { return image_.get(); }
  const GUID& GetGuid() const { return guid_; }
  const std::vector<CRedlineElement*>& GetUsers() const { return users_; }
  const DLString& GetSourceName() const { return sourceName_; }
  const DLString& GetTitle() const { return title_; }

 private:
  std::unique_ptr<CRasterImage> image_;
  GUID guid_{};
  std::vector<CRedlineElement*> users_;
  DLString sourceName_;
  DLString title_;
};

}  // namespace OXU
