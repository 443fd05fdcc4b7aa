// One entry of a thumbnail grid: the page it stands for, its picture once rendered, and the
// marks the grid keeps for it (selected, hovered, to repaint, to render).
#pragma once

#include <memory>

#include "foundation/DLString.h"
#include "raster/RasterImageDC.h"
#include "view/IThumbnailProvider.h"

namespace OXU {

class CThumbnail {
 public:
  CThumbnail() = default;
  CThumbnail(IThumbnailProvider* names, int pageIndex, int size)
      : pageNames_(names), pageIndex_(pageIndex), size_(size) {}

  int GetPageIndex() const { return pageIndex_; }
  int GetSize() const { return size_; }
  void SetSize(int size) { size_ = size; }

  // The page name, asked from the provider the first time it is empty.
  const DLString& GetPageName();
  bool HasName() const { return hasName_; }
  void ClearName() {
    pageName_.Empty();
    hasName_ = false;
  }

  // The rendered picture; null before rendering and after it was discarded.
  CColorRasterImageDC* GetImage() const { return image_.get(); }
  // The bytes the picture holds (0 without one).
  size_t GetImageBytes() const;
  // Renders the picture through the provider. A render that throws or leaves no pixels marks
  // the entry failed: it is drawn as the provider's picture of a failed page and not tried again
  // until marked dirty.
  // Answers false for a failure; `thrown` tells whether the provider threw.
  bool Render(bool& thrown);
  // Frees the picture and marks the entry for rendering again.
  void Discard();
  // Marks the entry for rendering again (a failed one gets another try).
  void MarkDirty() {
    needsRendering_ = true;
    failed_ = false;
  }

  bool NeedsRendering() const { return needsRendering_; }
  bool HasFailed() const { return failed_; }
  bool selected = false;
  bool hover = false;
  bool repaint = false;

 private:
  IThumbnailProvider* pageNames_ = nullptr;
  int pageIndex_ = -1;
  int size_ = 0;
  std::unique_ptr<CColorRasterImageDC> image_;
  bool needsRendering_ = true;
  bool failed_ = false;
  bool hasName_ = false;
  DLString pageName_;
};

}  // namespace OXU
