// What the PDF export renderer remembers of the writer's graphics state and of the images it
// wrote: private to the renderer's files.
#pragma once

#include <cstdint>
#include <memory>

#include "export/ZODPdfExportRenderer.h"

namespace OXU {

// The character set the renderer's own text (notes, tags) asks its fonts for.
inline constexpr int kPdfMarkupTextCharset = 3;

// The line settings last written in the current graphics level; cap -1 means unknown.
struct ZODPdfExportRenderer::PenSettings {
  int cap = -1;
  int join = -1;
  double miterLimit = -1.0;
  double width = -1.0;

  bool operator==(const PenSettings&) const = default;
};

// A raster written as an image, kept to find the same pixels again.
struct ZODPdfExportRenderer::InsertedRaster {
  pdfengine::PdfStream* image = nullptr;  // borrowed from the document
  std::unique_ptr<uint8_t[]> pixels;
  int bitsPerPixel = 0;
  int width = 0;
  int height = 0;
  size_t size = 0;
};

}  // namespace OXU
