// The page the markup benchmarks draw: 100 columns by 50 rows of 10-unit cells (1/100 inch a
// unit), a filled 6-unit square of markup in each, 5,000 in all; and the same squares as an SVG
// that rsvg-convert draws at the view's size. A markup's hairline outline is one pixel wide on
// the screen: the SVG strokes its rectangles so.
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ProcessRun.h"
#include "displaylist/document/PageRecordWriter.h"
#include "displaylist/document/ZODDocument.h"
#include "geometry/DLMatrix.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineDocument.h"

namespace bench {

constexpr int kGridColumns = 100;
constexpr int kGridRows = 50;
constexpr float kGridCell = 10.0f;
constexpr float kGridSide = 6.0f;
constexpr int kGridWidth = 1000;
constexpr int kGridHeight = 500;

// A blank page of the grid's size as the document's first page.
inline void AddGridPage(OXU::ZODDocument& document) {
  document.CreatePage(OXU::DLString(), OXU::DLString(), 0);
  OXU::PageRecordWriter page(*document.GetPage(0));
  page.Header(kGridColumns * kGridCell, kGridRows * kGridCell, 0.01f);
  page.End();
}

// The squares on the markup document's first page, row by row from the page's bottom.
inline std::vector<OXU::CRedlineElement*> AddGridSquares(OXU::ZODRedlineDocument& markups) {
  std::vector<OXU::CRedlineElement*> squares;
  for (int row = 0; row < kGridRows; ++row) {
    for (int column = 0; column < kGridColumns; ++column) {
      OXU::CRedlineElement* square = markups.CreateElement(0, OXU::kRedlinePolygon);
      const float x = column * kGridCell + 2, y = row * kGridCell + 2;
      for (const OXU::DLPoint& corner : {OXU::DLPoint(x, y), OXU::DLPoint(x + kGridSide, y),
                                         OXU::DLPoint(x + kGridSide, y + kGridSide), OXU::DLPoint(x, y + kGridSide)})
        square->AddPoint(corner);
      square->SetColor(OXU::DLColor(0, 0, 160));
      square->SetDrawStyle(OXU::kDrawSolid);
      square->SetLineWidth(0.0f);
      squares.push_back(square);
    }
  }
  return squares;
}

// The markups' world bounds where the view puts them, as filled rectangles of an SVG.
inline void WriteGridSvg(const std::filesystem::path& file, const std::vector<OXU::CRedlineElement*>& squares,
                         const OXU::DLMatrix& toDevice) {
  std::ofstream svg(file);
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kGridWidth << "\" height=\"" << kGridHeight << "\">\n"
      << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  for (OXU::CRedlineElement* square : squares) {
    OXU::DLRect world;
    square->ComputeWorldBounds(world);
    const OXU::DLPoint a = toDevice.TransformPoint(OXU::DLPoint(world.minX, world.minY));
    const OXU::DLPoint b = toDevice.TransformPoint(OXU::DLPoint(world.maxX, world.maxY));
    svg << "<rect x=\"" << std::min(a.x, b.x) << "\" y=\"" << std::min(a.y, b.y) << "\" width=\"" << std::abs(b.x - a.x)
        << "\" height=\"" << std::abs(b.y - a.y) << "\" fill=\"#0000a0\" stroke=\"#0000a0\" stroke-width=\"1\"/>\n";
  }
  svg << "</svg>\n";
}

// rsvg-convert draws the SVG at the grid's size into the PNG.
inline bool DrawGridSvg(const std::filesystem::path& svg, const std::filesystem::path& png) {
  return benchsupport::RunProcess({"/usr/bin/rsvg-convert", "-w", std::to_string(kGridWidth), "-h",
                                   std::to_string(kGridHeight), "-o", png.string(), svg.string()})
      .ok;
}

}  // namespace bench
