// The state of a free-form triangle mesh being written: its shading stream and data, the box
// the coordinates are scaled to, and the last triangle, which the next one may continue.
#pragma once

#include "pdfengine/gfx/matrix.h"
#include "pdfengine/pdfupd/pdfrw.h"

namespace pdfengine {

struct PdfRW::MeshState {
  struct Vertex {
    double x = 0, y = 0;
    double c[4] = {0, 0, 0, 0};
  };

  PdfStream* shading = nullptr;  // borrowed from the document
  FFs* data = nullptr;           // owned; none until the first triangle
  RectRecord box;
  int components = 0;
  Vertex a, b, c;  // the previous triangle
};

}  // namespace pdfengine
