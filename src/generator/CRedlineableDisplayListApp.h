// The application object the system creates: the display-list application with the markup side
// that markups reach through GetRedlineableApp. Its markup side keeps the changemarks in the
// order they were made, so that the user can step through them.
#pragma once

#include <array>
#include <vector>

#include "generator/CDisplayListApp.h"
#include "markup/model/IRedlineableDisplayListApp.h"
#include "raster/ColorRasterImage.h"

namespace OXU {

class CRedlineableDisplayListApp : public CDisplayListApp, public IRedlineableDisplayListApp {
 public:
  struct ChangemarkEntry {
    ZODRedlineDocument* document = nullptr;  // not owned
    GUID guid{};
    int32_t value = 0;
  };

  CRedlineableDisplayListApp* GetRedlineableApp() override { return this; }

  void AddChangemark(ZODRedlineDocument* document, const GUID* guid, int32_t value) override;
  void RemoveChangemark(const GUID* guid) override;
  const std::vector<ChangemarkEntry>& GetChangemarks() const { return changemarks_; }

  // The three overlay images of the host (PNG blocks from the UI callback), asked for on each
  // request until they decode: 0 the changemark note, 1 its frame, 2 its highlighted frame.
  CColorRasterImage* GetOverlayImage(int index);
  bool HasOverlayImages();
  bool HasChangemarkImages() override { return HasOverlayImages(); }
  CColorRasterImage* GetChangemarkIcon() override { return GetOverlayImage(0); }
  CColorRasterImage* GetChangemarkOverlay() override { return GetOverlayImage(1); }
  CColorRasterImage* GetChangemarkHighlightOverlay() override { return GetOverlayImage(2); }

  // The markup model's importers are the application's importer libraries (the application's
  // own forms stay callable).
  using CDisplayListApp::ImportVOMarkup;
  bool ImportAVMarkup(const char16_t* sourcePath, const char16_t* markupPath, int32_t pageCount,
                      const double* pageExtents, const char16_t* outputPath) override {
    return CDisplayListApp::ImportAVMarkup(sourcePath, markupPath, pageCount, pageExtents, outputPath);
  }
  bool ImportXFDFMarkup(const char16_t* markupPath, const char16_t* outputPath) override {
    return CDisplayListApp::ImportXFDFMarkup(markupPath, outputPath);
  }
  bool ImportVOMarkup(const char16_t* markupPath, const char16_t* outputPath, bool isDrawing,
                      const std::vector<DLRect>& pages) override {
    const VOPageRectangles rectangles{static_cast<int32_t>(pages.size()), pages.data()};
    return CDisplayListApp::ImportVOMarkup(markupPath, outputPath, isDrawing ? 1 : 0, &rectangles);
  }

 private:
  std::vector<ChangemarkEntry>::iterator FindChangemark(const GUID& guid);
  void LoadOverlayImages();

  std::vector<ChangemarkEntry> changemarks_;
  std::array<CColorRasterImage, 3> overlayImages_;
  bool overlayImagesLoaded_ = false;
};

}  // namespace OXU
