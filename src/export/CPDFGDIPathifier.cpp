/*
 * Collects a path as lists of transformed points and paints nothing until it ends. BeginPath
 * empties the list, AddPoint and EndFigure build the figures, and EndPath hands them to the
 * renderer as clip loops or paints them, through Emit for fills and solid lines and through
 * StrokeStyled for other lines.
 */
#include "export/CPDFGDIPathifier.h"

#include "export/ZODPdfExportRenderer.h"
#include "pdfengine/pdfupd/pdfrw.h"

namespace OXU {

void CPDFGDIPathifier::BeginPath(const DLMatrix*, bool) {
  figures_.clear();
  figureOpen_ = false;
}

void CPDFGDIPathifier::AddPoint(const DLPoint& point) {
  if (!figureOpen_) {
    figures_.emplace_back();
    figureOpen_ = true;
  }
  figures_.back().points.push_back(target_->TransformPoint(point));
}

void CPDFGDIPathifier::EndFigure(bool close) {
  if (figureOpen_ && close) figures_.back().closed = true;
  figureOpen_ = false;
}

void CPDFGDIPathifier::EndPath(bool filled, bool stroked, bool clip, ClipOperation operation) {
  figureOpen_ = false;
  if (clip) {
    PointLoopList loops;
    // A path without points still reaches CombineClip, with no loops.
    for (const Figure& figure : figures_)
      if (!figure.points.empty()) loops.push_back(figure.points);
    target_->CombineClip(static_cast<int>(operation), std::move(loops));
  } else if (!target_->IsSuppressingGraphics()) {
    const bool stroke = stroked && target_->ApplyPen();
    const bool fill = filled && target_->ApplyBrush();
    if (stroke && !target_->IsSolidLine()) {
      // The fill goes first so that the styled line lies on top of it.
      if (fill) Emit(true, false);
      for (const Figure& figure : figures_) {
        std::vector<DLDoublePoint> points = figure.points;
        // StrokeStyled gets bare points, so the first is repeated to draw the closing side: A, B,
        // C becomes A, B, C, A.
        if (figure.closed && !points.empty()) points.push_back(points.front());
        target_->StrokeStyled(points.data(), static_cast<int>(points.size()));
      }
    } else if (stroke || fill) {
      Emit(fill, stroke);
    }
  }
  figures_.clear();
}

void CPDFGDIPathifier::Emit(bool fill, bool stroke) {
  pdfengine::PdfRW& writer = *target_->GetWriter();
  for (const Figure& figure : figures_) {
    if (figure.points.empty()) continue;
    writer.MoveTo(figure.points.front().x, figure.points.front().y);
    for (size_t i = 1; i < figure.points.size(); ++i) writer.LineTo(figure.points[i].x, figure.points[i].y);
    // A figure both filled and stroked is closed, so that its outline meets itself.
    if (figure.closed || (fill && stroke)) writer.ClosePath();
  }
  if (fill && stroke) writer.FillStroke();
  else if (fill) writer.Fill();
  else writer.Stroke();
}

}  // namespace OXU
