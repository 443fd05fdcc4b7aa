// The thumbnails of the strip that the two-document compare modes show: two entries, one for
// each document, captioned with the application's texts and pictured by its page stacks.
#pragma once

#include "view/IThumbnailProvider.h"

namespace OXU {

class CRedlineableDisplayListApp;

class CompareThumbProvider : public IThumbnailProvider {
 public:
  // The application whose pictures stand for the two documents (not owned; null for none).
  void SetApplication(CRedlineableDisplayListApp* app) { app_ = app; }
  void SetCaptions(const DLString& primary, const DLString& compare) {
    primaryCaption_ = primary;
    compareCaption_ = compare;
  }

  int GetThumbnailCount() override { return 2; }
  void GetThumbnailLabel(int index, DLString& text) override { text = index != 0 ? compareCaption_ : primaryCaption_; }
  // The page stack with the red dot for the primary entry, the one with the green dot for the
  // compare entry; the raster is left as it was while the application has no such pictures.
  void RenderThumbnail(int index, int size, CColorRasterImageDC& raster, int scale) override;
  bool GetThumbnailVisibleArea(int, DLRect&) override { return false; }
  CColorRasterImage* GetFirstPicture() override { return nullptr; }
  CColorRasterImage* GetSecondPicture() override { return nullptr; }
  bool HasMarkups(int) override { return false; }

 private:
  DLString primaryCaption_;
  DLString compareCaption_;
  CRedlineableDisplayListApp* app_ = nullptr;
};

}  // namespace OXU
