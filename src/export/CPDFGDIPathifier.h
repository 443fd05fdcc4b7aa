// The path builder of the PDF export: the segments of a display-list path arrive as points
// (curves flattened at the renderer's tolerance), are transformed to PDF points and kept as
// figures; ending the path fills and strokes them with the renderer's pen and brush, or makes
// them the clip.
#pragma once

#include <vector>

#include "geometry/CPathifier.h"
#include "geometry/DLDoublePoint.h"

namespace OXU {

class ZODPdfExportRenderer;

class CPDFGDIPathifier : public CPathifier {
 public:
  explicit CPDFGDIPathifier(ZODPdfExportRenderer* target) : target_(target) {}

  void BeginPath(const DLMatrix* matrix, bool clip) override;
  void AddPoint(const DLPoint& point) override;
  void EndFigure(bool close) override;
  void EndPath(bool filled, bool stroked, bool clip, ClipOperation operation) override;
  void AbortPath() override { figures_.clear(); }

 private:
  struct Figure {
    std::vector<DLDoublePoint> points;
    bool closed = false;
  };
  void Emit(bool fill, bool stroke);

  ZODPdfExportRenderer* target_;
  std::vector<Figure> figures_;
  bool figureOpen_ = false;
};

}  // namespace OXU
