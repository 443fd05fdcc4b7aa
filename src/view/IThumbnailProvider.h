// What a page-thumbnail strip asks of whoever supplies its thumbnails: how many there are, their
// captions and pictures, the part of each that the view shows, and whether it carries markups.
#pragma once

#include "foundation/DLString.h"
#include "geometry/DLRect.h"

namespace OXU {

class CColorRasterImage;
class CColorRasterImageDC;

class IThumbnailProvider {
 public:
  virtual int GetThumbnailCount() = 0;
  virtual void GetThumbnailLabel(int index, DLString& text) = 0;
  // Draws the thumbnail into the raster; scale 2 and 3 render at twice and four times the size
  // and reduce. A thumbnail that cannot be drawn leaves the raster as it was.
  virtual void RenderThumbnail(int index, int size, CColorRasterImageDC& raster, int scale) = 0;
  // The part of the thumbnail the view shows, in unit coordinates measured down from its top;
  // false when it shows none.
  virtual bool GetThumbnailVisibleArea(int index, DLRect& area) = 0;
  // What the strip shows in place of a thumbnail: the first picture for a page that failed, the
  // second for one still to be rendered; null for an empty frame.
  virtual CColorRasterImage* GetFirstPicture() = 0;
  virtual CColorRasterImage* GetSecondPicture() = 0;
  virtual bool HasMarkups(int index) = 0;

 protected:
  ~IThumbnailProvider() = default;
};

}  // namespace OXU
