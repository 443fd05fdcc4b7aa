// A redaction burnt into a page leaves no ink under what it covers and the same ink elsewhere,
// after the page is written and read back: checked on rasters of the page before and after. The
// page holds geometry, text in a system face, and embedded colour and one-bit rasters plain and
// compressed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "PageTestSupport.h"
#include "displaylist/document/ZODPageAreaBurning.h"
#include "displaylist/document/ZODPageFile.h"
#include "displaylist/elements/CEvaluatableElement.h"
#include "displaylist/elements/ZODDrawEllipse.h"
#include "displaylist/elements/ZODDrawGradient.h"
#include "displaylist/elements/ZODDrawLineSegment.h"
#include "displaylist/elements/ZODDrawPointArrays.h"
#include "displaylist/elements/ZODDrawPointRun.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODRasterInsertRecords.h"
#include "displaylist/elements/ZODRasterPlacement.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "displaylist/elements/StoredLoops.h"
#include "foundation/BinaryFile.h"
#include "foundation/VirtualFile.h"
#include "geometry/CEvaluatableCubicBezierSegment.h"
#include "geometry/CEvaluatableElipticalArcSegment.h"
#include "geometry/CEvaluatableLineSegment.h"
#include "geometry/CEvaluatablePolyLineSegment.h"
#include "raster/ColorRasterImage.h"
#include "raster/MonochromeRasterImage.h"
#include "raster/RasterImageDC.h"
#include "raster/RasterMemory.h"
#include "render/ZODStandardRenderer.h"
#include "render/ZODViewState.h"

namespace OXU::testing {
namespace {

constexpr int kPixels = 400;
constexpr float kScale = 4.0f;  // pixels per page unit
constexpr float kPageSize = kPixels / kScale;

// The page drawn by the screen renderer into a white raster, page y up, device y down.
class PageRaster {
 public:
  explicit PageRaster(ZODDisplayList& list) {
    EXPECT_TRUE(target_.Create(kPixels, kPixels));
    target_.Fill(0xFFFFFF);
    const DLRect page = DLRect::FromBounds(0, 0, kPageSize, kPageSize);
    const RECT device{0, 0, kPixels, kPixels};
    view_.UpdateTransform(&page, &device);
    HDC dc = target_.GetMemoryDC();
    renderer_.Begin(dc, &target_, nullptr, nullptr, &view_, nullptr, nullptr, nullptr);
    renderer_.BeginDraw(dc);
    list.Render(renderer_, nullptr);
    renderer_.EndDraw(dc);
  }

  // Device (x, y), counted from the top left.
  bool IsInked(int x, int y) const {
    if (x < 0 || y < 0 || x >= kPixels || y >= kPixels) return false;
    const int64_t stride = RasterRowStride(kPixels, target_.GetBitsPerPixel());
    const uint8_t* p = target_.GetBits() + (kPixels - 1 - y) * stride + x * (target_.GetBitsPerPixel() / 8);
    return p[0] != 255 || p[1] != 255 || p[2] != 255;
  }

 private:
  CColorRasterImageDC target_;
  ZODViewState view_;
  ZODStandardRenderer renderer_;
};
constexpr float kPi = 3.14159265f;

void InsertPath(ZODPage& page, CEvaluatableLoop loop, bool filled, bool stroked) {
  CEvaluatableLoopList loops;
  loops.GetLoops().push_back(std::move(loop));
  const std::vector<uint8_t> bytes = StoredLoops(loops);
  PathLoaderRecord record{bytes.data(), static_cast<int32_t>(bytes.size()), filled, stroked, 0, 0};
  page.InsertRecord(TypeCode::kPathElement, &record);
}

// A closed figure of a line, a Bezier curve, a line and a half-circle arc.
CEvaluatableLoop CurvedFigure() {
  CEvaluatableLoop loop;
  loop.SetClosed(true);
  auto bottom = std::make_unique<CEvaluatableLineSegment>();
  bottom->SetEndPoints({10, 45}, {40, 45});
  loop.AddSegment(std::move(bottom));
  auto bulge = std::make_unique<CEvaluatableCubicBezierSegment>();
  const float controls[8] = {40, 45, 50, 45, 50, 55, 40, 55};
  bulge->SetControlPoints(controls);
  loop.AddSegment(std::move(bulge));
  auto top = std::make_unique<CEvaluatableLineSegment>();
  top->SetEndPoints({40, 55}, {15, 55});
  loop.AddSegment(std::move(top));
  auto cap = std::make_unique<CEvaluatableElipticalArcSegment>();
  cap->SetArc(5, 5, 0, kPi / 2, 3 * kPi / 2, false, 15, 50);
  loop.AddSegment(std::move(cap));
  return loop;
}

CEvaluatableLoop OpenZigzag() {
  CEvaluatableLoop loop;
  auto zigzag = std::make_unique<CEvaluatablePolyLineSegment>();
  const float xy[6] = {5, 20, 50, 45, 95, 20};
  zigzag->SetPoints(xy, 3, 0.0f);
  loop.AddSegment(std::move(zigzag));
  return loop;
}

// Raster records place their images with the corner at `at`, four pixels to the page unit.
constexpr int kPixelsPerUnit = 4;

template <class Record>
Record PlacedAt(DLPoint at) {
  Record record{};
  record.matrixGiven = 1;
  record.matrix[0] = record.matrix[3] = 1.0f / kPixelsPerUnit;
  record.matrix[4] = at.x;
  record.matrix[5] = at.y;
  record.opacity = 1;
  return record;
}

// A black image of `width` x `height` page units.
std::unique_ptr<CColorRasterImage> BlackImage(int width, int height) {
  auto image = std::make_unique<CColorRasterImage>();
  image->Create(width * kPixelsPerUnit, height * kPixelsPerUnit);
  image->Fill(0);
  return image;
}

void InsertColourRaster(ZODPage& page, DLPoint at, int width, int height, bool compressed) {
  const std::unique_ptr<CColorRasterImage> image = BlackImage(width, height);
  auto record = PlacedAt<DLInsertEmbeddedRaster>(at);
  record.rop = kRopSourceCopy;
  record.width = image->GetWidth();
  record.height = image->GetHeight();
  record.stride = image->GetStride();
  record.bytesPerPixel = 3;
  record.pixels = image->GetBits();
  record.format = compressed ? u"icr" : nullptr;
  page.InsertRecord(compressed ? TypeCode::kEmbeddedRasterCompressed : TypeCode::kEmbeddedRaster, &record);
}

void InsertMonoRaster(ZODPage& page, DLPoint at, int width, int height, bool compressed) {
  CMonochromeRasterImage ink;
  ink.Create(width * kPixelsPerUnit, height * kPixelsPerUnit);
  ink.Fill(0);
  auto record = PlacedAt<DLInsertEmbeddedMonoRaster>(at);
  record.width = ink.GetWidth();
  record.height = ink.GetHeight();
  record.stride = ink.GetStride();
  record.pixels = ink.GetBits();
  page.InsertRecord(compressed ? TypeCode::kEmbeddedMonoRasterCompressed : TypeCode::kEmbeddedMonoRaster, &record);
}

// A reference to a black PNG file of `width` x `height` page units beside the page file.
void InsertRasterReference(ZODPage& page, const TempFile& file, DLPoint at, int width, int height) {
  ASSERT_TRUE(BlackImage(width, height)->SavePngFile(file.Name().GetData(), false));
  DLString folder(file.Name());
  page.GetRasterManager().SetFolder(DLString(folder.GetFolder()));
  auto record = PlacedAt<DLInsertRasterReference>(at);
  record.rop = kRopSourceCopy;
  const DLString name(folder.GetFileName());
  record.fileName = name.GetData();
  page.InsertRecord(TypeCode::kRasterReference, &record);
}

// One of every element kind (a raster reference among them), each reaching into the areas (or lying wholly on one side).
void BuildPage(ZODPage& page, const TempFile& rasterFile) {
  page.CreateLoadingContext();
  InsertRasterReference(page, rasterFile, {52, 22}, 14, 14);
  const float corners[4] = {0, 0, 100, 100};
  DLInsertHeader header{corners, 1.0f, u"in", 1, {255, 255, 255}, {0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 0}};
  page.InsertRecord(TypeCode::kHeader, &header);

  for (const DLPoint& at : {DLPoint(50, 35), DLPoint(50, 50), DLPoint(10, 10)}) {
    DLInsertPoint point{at, {0, 0, 0}, 1.0f, 0};
    page.InsertRecord(TypeCode::kPoint, &point);
  }
  DLInsertRun run{{5, 40}, {95, 40}, {0, 0, 0}, 1.5f};
  page.InsertRecord(TypeCode::kRun, &run);
  DLInsertLineSegment line{{5, 60}, {95, 60}};
  page.InsertRecord(TypeCode::kLineSegment, &line);
  const DLPoint square[4] = {{20, 20}, {80, 20}, {80, 80}, {20, 80}};
  DLInsertFlaggedPoints polyline{1, 4, square};
  page.InsertRecord(TypeCode::kPolyLine, &polyline);
  const DLPoint block[4] = {{60, 5}, {90, 5}, {90, 50}, {60, 50}};
  DLInsertFlaggedPoints polygon{1, 4, block};
  page.InsertRecord(TypeCode::kPolygon, &polygon);
  const DLPoint pairs[4] = {{40, 10}, {40, 90}, {10, 90}, {25, 90}};
  DLInsertPoints group{4, pairs};
  page.InsertRecord(TypeCode::kLineGroup, &group);
  const DLPoint across[4] = {{5, 5}, {35, 5}, {5, 35}, {35, 35}};
  DLInsertPoints stripAcross{4, across};
  page.InsertRecord(TypeCode::kTriStrip, &stripAcross);
  const DLPoint inside[3] = {{32, 32}, {40, 32}, {32, 40}};
  DLInsertPoints stripInside{3, inside};
  page.InsertRecord(TypeCode::kTriStrip, &stripInside);

  DLInsertEllipse disc{};
  disc.first = {30, 70};
  disc.radiusX = disc.radiusY = 12;
  disc.endAngle = 2 * kPi;
  disc.filled = disc.stroked = 1;
  page.InsertRecord(TypeCode::kEllipse, &disc);
  DLInsertEllipse arc{};
  arc.first = {70, 30};
  arc.radiusX = arc.radiusY = 10;
  arc.startAngle = 0.5f;
  arc.endAngle = kPi;
  arc.stroked = 1;
  page.InsertRecord(TypeCode::kEllipse, &arc);

  InsertPath(page, CurvedFigure(), true, true);
  InsertPath(page, OpenZigzag(), false, true);

  const GradientLoaderVertex vertices[4] = {
      {60, 60, 255, 0, 0, 0}, {90, 60, 0, 255, 0, 0}, {60, 90, 0, 0, 255, 0}, {90, 90, 0, 0, 0, 0}};
  const int32_t triangles[6] = {0, 1, 2, 1, 3, 2};
  GradientLoaderRecord gradient{vertices, 4, triangles, 2};
  page.InsertRecord(TypeCode::kGradient, &gradient);

  // Rasters across the primary area's edges and corners, one across the kept area.
  InsertColourRaster(page, {22, 64}, 20, 12, false);
  InsertColourRaster(page, {58, 24}, 20, 12, true);
  InsertMonoRaster(page, {40, 47}, 20, 6, false);
  InsertMonoRaster(page, {62, 62}, 16, 16, true);

  // A line of text across the primary area and one across the kept area; characters go with
  // their centres.
  page.InsertRecord(TypeCode::kTextFontName, const_cast<char16_t*>(u"Arial"));
  float height = 5.0f;
  page.InsertRecord(TypeCode::kTextHeight, &height);
  InsertText(page, u"Hamburgefonstiv 1234", {20, 33}, 3.0f);
  InsertText(page, u"Wkeptgy", {38, 47.5f}, 2.5f);
  page.ReleaseLoadingContext();
}

struct Box {
  float minX, minY, maxX, maxY;
  bool Holds(float x, float y, float margin) const {
    return x > minX + margin && x < maxX - margin && y > minY + margin && y < maxY - margin;
  }
};

bool InkNear(const PageRaster& raster, int x, int y, int reach) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx)
      if (raster.IsInked(x + dx, y + dy)) return true;
  return false;
}

std::vector<DLPoint> Corners(const Box& b) {
  return {{b.minX, b.minY}, {b.maxX, b.minY}, {b.maxX, b.maxY}, {b.minX, b.maxY}};
}

TEST(PageBurning, BurntPageReloadsWithoutInkUnderTheAreasAndWithTheSameInkElsewhere) {
  const Box primary{30, 30, 70, 70};
  const Box secondary{45, 45, 55, 55};
  TempFile rasterFile("scan.png");
  TempFile burntCopy("burnt_raster1.jpg");  // where the burnt reference's copy goes
  ZODPage page;
  BuildPage(page, rasterFile);
  page.GetDisplayList().ResolveReferences(&page);
  const PageRaster before(page.GetDisplayList());

  std::vector<DLPoint> areas = Corners(primary);
  const std::vector<DLPoint> kept = Corners(secondary);
  areas.insert(areas.end(), kept.begin(), kept.end());
  // Burnt pixels turn white: no ink is left where the areas were.
  const ZODBurnResult result = BurnAreas(page, areas.data(), 4, 4, 0xFFFFFF);
  EXPECT_TRUE(result.vectorRemoved);
  EXPECT_TRUE(result.rasterRemoved);
  TempFile file("burnt.dl");
  ASSERT_TRUE(SavePageFile(page, file.Name(), ZODWriteOptions{}));
  ZODPage reloaded;
  ASSERT_TRUE(LoadPageFile(reloaded, file.Name()));
  reloaded.GetDisplayList().ResolveReferences(&reloaded);
  const PageRaster after(reloaded.GetDisplayList());

  // Edges of the areas get a margin for pens, run widths and the cutting grid; elsewhere ink may
  // move by the flattening of curves, two pixels at most.
  const float margin = 2.5f;
  const int reach = 2;
  int burntInkBefore = 0, burntInkAfter = 0, keptInk = 0, lost = 0, added = 0;
  for (int y = 0; y < kPixels; ++y) {
    for (int x = 0; x < kPixels; ++x) {
      const float px = (x + 0.5f) / kScale;
      const float py = kPageSize - (y + 0.5f) / kScale;
      if (primary.Holds(px, py, margin) && !secondary.Holds(px, py, -margin)) {
        burntInkBefore += before.IsInked(x, y);
        burntInkAfter += after.IsInked(x, y);
      } else if (!primary.Holds(px, py, -margin) || secondary.Holds(px, py, margin)) {
        keptInk += after.IsInked(x, y);
        lost += before.IsInked(x, y) && !InkNear(after, x, y, reach);
        added += after.IsInked(x, y) && !InkNear(before, x, y, reach);
      }
    }
  }
  // The reference draws below the primary area before and after, from its burnt copy.
  const auto referenceInk = [&](const PageRaster& raster) {
    int ink = 0;
    for (int y = 0; y < kPixels; ++y)
      for (int x = 0; x < kPixels; ++x) {
        const float px = (x + 0.5f) / kScale;
        const float py = kPageSize - (y + 0.5f) / kScale;
        ink += px > 53 && px < 65 && py > 23 && py < 28 && raster.IsInked(x, y);
      }
    return ink;
  };
  EXPECT_GT(referenceInk(before), 500);
  EXPECT_EQ(referenceInk(after), referenceInk(before));
  EXPECT_GT(burntInkBefore, 1000);
  EXPECT_EQ(burntInkAfter, 0);
  EXPECT_GT(keptInk, 1000);
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(added, 0);
}

}  // namespace
}  // namespace OXU::testing
