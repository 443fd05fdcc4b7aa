// The thumbnails of the strip that the two-document compare modes show: two entries, one for
// each document, captioned with the application's texts.
#pragma once

#include "view/IThumbnailProvider.h"

namespace OXU {

class CompareThumbProvider : public IThumbnailProvider {
 public:
  void SetCaptions(const DLString& primary, const DLString& compare) {
    primaryCaption_ = primary;
    compareCaption_ = compare;
  }

  int GetThumbnailCount() override { return 2; }
  void GetThumbnailLabel(int index, DLString& text) override { text = index != 0 ? compareCaption_ : primaryCaption_; }
  // The application has no busy images to draw them from, so the raster is left as it was.
  void RenderThumbnail(int, int, CColorRasterImageDC&, int) override {}
  bool GetThumbnailVisibleArea(int, DLRect&) override { return false; }
  CColorRasterImage* GetFirstPicture() override { return nullptr; }
  CColorRasterImage* GetSecondPicture() override { return nullptr; }
  bool HasMarkups(int) override { return false; }

 private:
  DLString primaryCaption_;
  DLString compareCaption_;
};

}  // namespace OXU
