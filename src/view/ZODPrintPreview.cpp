/*
 * Draws the page preview into a picture kept by the view and copies that picture to the target. A
 * request equal to the stored inputs ends after the copy. Otherwise one scale is found for paper,
 * printable area and content, background and paper are painted, the view prints the page into a
 * larger temporary raster, and that raster is shrunk into the printable rectangle. The outlines go
 * on last so that the page cannot cover them. Drawing happens at the picture's own origin; the
 * area's position matters just for the copy.
 */
#include "view/ZODPrintPreview.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "generator/ZODPrinterWrapper.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "render/ChangemarkPrintReport.h"
#include "view/ZODPrintRequest.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

constexpr float kOversampling = 4.0f;
constexpr int64_t kPreviewPixelBudget = 64000;
constexpr COLORREF kPrintableOutline = 0xFF0000;
constexpr COLORREF kContentOutline = 0x0000FF;

// A rectangle of the size centred in the area where it is smaller than it.
RECT Centred(const RECT& area, int width, int height) {
  // The area's left and top are not added to the result, so the area must start at (0, 0), as
  // DrawPrintPreview's does. A width of 200 in an area of 300 gives left 50; a width of 400 gives
  // left 0 and runs over the right edge.
  const int areaWidth = area.right - area.left;
  const int areaHeight = area.bottom - area.top;
  const int left = width < areaWidth ? (areaWidth - width) / 2 : 0;
  const int top = height < areaHeight ? (areaHeight - height) / 2 : 0;
  return RECT{left, top, left + width, top + height};
}

void Outline(HDC dc, const RECT& rect, COLORREF colour) {
  HPEN pen = CreatePen(PS_DOT, 1, colour);
  HGDIOBJ previousPen = SelectObject(dc, pen);
  // The null brush keeps the inside of the rectangle as it was drawn.
  HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, rect.left, rect.top, rect.right, rect.bottom);
  SelectObject(dc, previousBrush);
  SelectObject(dc, previousPen);
  DeleteObject(pen);
}

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ previousBrush = SelectObject(dc, brush);
  HGDIOBJ previousPen = SelectObject(dc, GetStockObject(NULL_PEN));
  // A null pen leaves out the right and bottom edges: one pixel more draws the whole rectangle.
  Rectangle(dc, rect.left, rect.top, rect.right + 1, rect.bottom + 1);
  // The old pen and brush go back first, because GDI does not delete an object that is still
  // selected into a device context.
  SelectObject(dc, previousPen);
  SelectObject(dc, previousBrush);
  DeleteObject(brush);
}

}  // namespace

bool ZODPreviewRequest::operator==(const ZODPreviewRequest& o) const {
  // The four points count only while clipping is on, so leftovers in an unclipped request do not
  // force a redraw. A field added to the request must be compared here too, or a change of it
  // would go on showing the old picture.
  const bool sameClip = !clip || std::equal(clipPoints, clipPoints + 4, o.clipPoints, [](const DLPoint& a, const DLPoint& b) {
    return a.x == b.x && a.y == b.y;
  });
  return area.left == o.area.left && area.top == o.area.top && area.right == o.area.right &&
         area.bottom == o.area.bottom && paperWidth == o.paperWidth && paperHeight == o.paperHeight &&
         printableWidth == o.printableWidth && printableHeight == o.printableHeight &&
         contentWidth == o.contentWidth && contentHeight == o.contentHeight && monochrome == o.monochrome &&
         allBlack == o.allBlack && outlineHides == o.outlineHides && minimumLineWeight == o.minimumLineWeight &&
         page == o.page && noContentExtent == o.noContentExtent && scale == o.scale &&
         rotationDegrees == o.rotationDegrees && centreX == o.centreX && centreY == o.centreY && red == o.red &&
         green == o.green && blue == o.blue && notes == o.notes && reasons == o.reasons && clip == o.clip && sameClip;
}

// fmod keeps the sign of the angle, so a negative one gets a full turn added: -90 becomes 270, and
// 450 becomes 90. The millionth added before and taken off after makes an angle just under 360
// come out near 0, possibly a hair below it.
double NormalizeDegrees(double angle) {
  return angle >= 0 ? std::fmod(angle + 1e-6, 360.0) - 1e-6 : std::fmod(angle + 1e-6, 360.0) + 360.0 - 1e-6;
}

void DrawPrintPreview(ZODPrinterWrapper& printer, ZODView* view, HDC target, const ZODPreviewRequest& request) {
  if (view == nullptr) return;
  ZODPreviewImage& preview = view->GetPreviewImage();
  CColorRasterImageDC& picture = preview.picture;
  const int width = request.area.right - request.area.left;
  const int height = request.area.bottom - request.area.top;
  if (picture.GetMemoryDC() != nullptr && preview.inputs && *preview.inputs == request) {
    if (target != nullptr) BitBlt(target, request.area.left, request.area.top, width, height, picture.GetMemoryDC(), 0, 0, SRCCOPY);
    return;
  }
  preview.inputs = request;
  // A picture of the right size is drawn over again; a new one gets sides of at least one pixel.
  if ((picture.GetMemoryDC() == nullptr || picture.GetWidth() != width || picture.GetHeight() != height) &&
      !picture.Create(std::max(width, 1), std::max(height, 1)))
    return;
  if (CDisplayListApp* app = printer.GetOwner())
    if (CRedlineableDisplayListApp* redlineable = app->GetRedlineableApp()) redlineable->ResetChangemarkNumber();
  printer.EnsurePrinterLoaded();
  if (target == nullptr) return;
  HDC dc = picture.GetMemoryDC();

  const double rotation = NormalizeDegrees(request.rotationDegrees);
  // Turned means strictly between 45 and 135 or between 225 and 315 degrees. At 100 degrees the
  // content's width and height change places; at exactly 45 they do not.
  const bool turned = std::fabs(rotation - 90.0) < 45.0 || std::fabs(rotation - 270.0) < 45.0;
  float contentWidth = request.contentWidth * request.scale;
  float contentHeight = request.contentHeight * request.scale;
  if (turned) std::swap(contentWidth, contentHeight);
  const bool withContent = !request.noContentExtent && view->ShowsContentExtent();
  // The sheet is big enough for paper and content together. Paper of 8.5 x 11 with content of 17 x
  // 11 gives 17 x 11; in an area of 340 x 440 the scale is min(20, 40) = 20 pixels per inch and
  // the paper becomes 170 x 220.
  const float sheetWidth = withContent ? std::max(request.paperWidth, contentWidth) : request.paperWidth;
  const float sheetHeight = withContent ? std::max(request.paperHeight, contentHeight) : request.paperHeight;
  // Written as negated comparisons so that NaN is turned away along with zero and negative sizes,
  // before the division.
  if (!(sheetWidth > 0) || !(sheetHeight > 0)) return;
  const float s = std::min(width / sheetWidth, height / sheetHeight);
  const RECT local{0, 0, width, height};
  const RECT paper = Centred(local, static_cast<int>(s * request.paperWidth), static_cast<int>(s * request.paperHeight));
  // At least one pixel each way, so that the raster made from it has a size.
  const RECT printable = Centred(local, static_cast<int>(std::max(1.0f, s * request.printableWidth)),
                                 static_cast<int>(std::max(1.0f, s * request.printableHeight)));
  const RECT content = Centred(local, static_cast<int>(s * contentWidth), static_cast<int>(s * contentHeight));

  Fill(dc, RECT{0, 0, width, height}, RGB(request.red, request.green, request.blue));
  Fill(dc, paper, RGB(255, 255, 255));

  const int rasterWidth = static_cast<int>((printable.right - printable.left) * kOversampling);
  const int rasterHeight = static_cast<int>((printable.bottom - printable.top) * kOversampling);
  CColorRasterImageDC raster;
  // If the raster cannot be made, the preview still shows the paper and the outlines.
  if (raster.Create(rasterWidth, rasterHeight)) {
    raster.Fill(RGB(255, 255, 255));
    std::vector<std::unique_ptr<CChangemarkPrintReport>> notes;
    ZODPrintRequest print;
    print.area = RECT{0, 0, rasterWidth, rasterHeight};
    print.page = request.page;
    print.blackAndWhite = request.monochrome;
    print.grey = request.allBlack;
    print.markupSwitch = request.outlineHides;
    print.printScale = request.minimumLineWeight;
    print.zoomFactor = request.scale;
    print.rotation = static_cast<float>(rotation * std::numbers::pi / 180.0);
    // Cut to whole dots per inch: a scale of 20.3 gives 81.2 and is passed as 81.
    print.resolution = static_cast<float>(static_cast<int>(s * kOversampling));
    print.centre = DLPoint(request.centreX, request.centreY);
    print.pageCorners = request.clip ? request.clipPoints : nullptr;
    print.pixelBudget = kPreviewPixelBudget;
    // This uses the uncut resolution: 20 pixels per inch and a 600 dpi printer give 80 / 600 * 2,
    // about 0.27.
    print.rendererValue = s * kOversampling / static_cast<float>(printer.GetPrinterResolution()) * 2.0f;
    print.switch1 = request.notes ? 1 : 0;
    print.switch2 = request.reasons ? 1 : 0;
    print.switch3 = request.notes ? 1 : 0;
    print.notes = &notes;
    print.secondPrintScale = kOversampling;
    view->PrintPage(raster.GetMemoryDC(), print);
    // HALFTONE averages the source pixels when shrinking; the mode must be set before the stretch.
    SetStretchBltMode(dc, HALFTONE);
    StretchBlt(dc, printable.left, printable.top, printable.right - printable.left, printable.bottom - printable.top,
               raster.GetMemoryDC(), 0, 0, rasterWidth, rasterHeight, SRCCOPY);
  }
  Outline(dc, printable, kPrintableOutline);
  if (withContent) Outline(dc, content, kContentOutline);
  BitBlt(target, request.area.left, request.area.top, width, height, dc, 0, 0, SRCCOPY);
}

}  // namespace OXU
