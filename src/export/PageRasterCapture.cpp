/*
 * Decides whether a page is one full-page raster by walking its display list and then checking the
 * image's matrix and size against the page extents. A second image or other drawable content ends
 * the walk at once. The result is handed out only after the last check, so a false return leaves
 * the caller's PageRaster untouched.
 */
#include "export/PageRasterCapture.h"

#include <cmath>

#include "displaylist/document/ZODPage.h"
#include "displaylist/elements/ZODDisplayList.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "raster/RasterImage.h"

namespace OXU {
namespace {

constexpr double kSizeTolerance = 0.01;
constexpr double kRotationTolerance = 1e-6;

bool Near(double placed, double page) { return std::fabs(placed - page) <= kSizeTolerance * std::fabs(page); }

}  // namespace

bool CapturePageRaster(ZODPage& page, bool quarterTurned, PageRaster& out) {
  ZODDisplayList& list = page.GetDisplayList();
  PageRaster found;
  bool other = false;
  for (auto at = list.GetBeginNode(); at != list.GetEndNode() && !other; ++at) {
    ZODElement* element = *at;
    if (element == nullptr || TypeCode::IsPropertySet(element->GetTypeCode())) continue;
    int width = 0, height = 0, dpi = 0;
    bool oneBit = false;
    CRasterImage* image = nullptr;
    DLMatrix matrix;
    if (element->GetRasterInfo(width, height, dpi, oneBit, image, matrix) && image != nullptr) {
      other = found.image != nullptr;
      found = {image, width, height, oneBit, matrix, 0};
    } else if (element->IsGraphicContent() || element->GetTextLength() > 0 ||
               dynamic_cast<ZODElementGroup*>(element) != nullptr) {
      other = true;
    }
  }
  if (other || found.image == nullptr || found.width <= 0 || found.height <= 0) return false;
  const DLMatrix& m = found.placement;
  // Upright and unmirrored: no shear or turn, both axes growing.
  if (std::fabs(m.m01()) > kRotationTolerance || std::fabs(m.m10()) > kRotationTolerance || m.m00() <= 0 || m.m11() <= 0)
    return false;
  const DLRect extents = page.GetExtents();
  double pageWidth = extents.GetWidth(), pageHeight = extents.GetHeight();
  if (quarterTurned) std::swap(pageWidth, pageHeight);
  // The matrix scales pixels to page units: 2550 pixels at 0.24 give 612, and a page 612 wide
  // accepts 605.88 to 618.12.
  if (!Near(found.width * m.m00(), pageWidth) || !Near(found.height * m.m11(), pageHeight)) return false;
  const double inches = pageWidth * page.GetUnitScale();
  // Written this way, the test rejects NaN as well as zero and negative widths.
  if (!(inches > 0)) return false;
  // 2550 pixels across 8.5 inches give 300.
  found.resolution = static_cast<int>(std::lround(found.width / inches));
  out = found;
  return true;
}

}  // namespace OXU
