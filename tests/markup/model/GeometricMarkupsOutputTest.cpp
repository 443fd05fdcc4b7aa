// Geometric, measurement and stamp markups in their outputs: drawn by the screen renderer into a raster, exported as
// DXF (read back by python3-ezdxf) and saved in a markup file (checked by xmllint).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "MarkupExportWorld.h"
#include "MarkupWorld.h"
#include "displaylist/document/ZODRedlineableDocument.h"
#include "markup/model/CMeasureCategoryRecord.h"
#include "markup/model/RedlineCloudElement.h"
#include "markup/model/RedlineGeometryGroupElement.h"
#include "markup/model/RedlinePolylineElements.h"
#include "markup/model/RedlineStampElement.h"
#include "raster/RasterImageDC.h"
#include "render/RasterPixels.h"
#include "render/ZODStandardRenderer.h"
#include "render/ZODViewState.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

using namespace OXU;
using namespace markuptest;

namespace {

// One markup of each geometric type on a page of 200 x 100 units; with `add` the caller
// decides where each one lives.
void AddOneOfEach(const std::function<CRedlineElement*(int type, std::vector<DLPoint>)>& add) {
  // The order counts: the raster test takes the cloud as markups[9], and the saved file must hold
  // as many markups as are added here, eleven.
  add(kRedlineLine, {{10, 90}, {40, 90}});
  add(kRedlineArrowLine, {{10, 80}, {40, 80}});
  CRedlineElement* byzantine = add(kRedlineByzantineArrowLine, {{10, 68}, {40, 68}});
  byzantine->SetHasArrow1(true);
  byzantine->SetHasArrow2(true);
  add(kRedlinePolyline, {{50, 90}, {70, 75}, {90, 90}});
  // The squiggle is added without points, because SetControlPoints fills both its curve and its
  // stored list; four control points make one curve segment. The cast is unchecked, so the
  // caller's add must return the type it was asked for.
  auto* squiggle = static_cast<CRedlineSquigleElement*>(add(kRedlineSquigle, {}));
  const DLPoint controls[4] = {{100, 90}, {110, 65}, {120, 98}, {130, 75}};
  squiggle->SetControlPoints(controls, 4);
  add(kRedlinePolygon, {{140, 70}, {160, 70}, {160, 90}, {140, 90}})->SetDrawStyle(kDrawSolid);
  add(kRedlineHighlight, {{165, 60}, {195, 60}, {195, 95}, {165, 95}})->SetColor(DLColor(255, 0, 0));
  // The first two points are the ends of a diameter: the centre is (30, 40) and the radius 10.
  add(kRedlineEllipse, {{40, 40}, {20, 40}, {30, 30}});
  add(kRedlineArc, {{70, 40}, {60, 50}, {50, 40}});
  add(kRedlineCloud, {{90, 15}, {125, 15}, {125, 45}, {90, 45}});
  // The group keeps one flat point list, and each geometry takes its count from where the last one
  // stopped: two points for the polyline, three for the polygon.
  auto* group = static_cast<CRedlineGeometryGroupElement*>(
      add(kRedlineGeometryGroup, {{140, 10}, {190, 40}, {140, 40}, {190, 40}, {190, 10}}));
  group->AddGeometry(kGeometryPolyline, 2);
  group->AddGeometry(kGeometryPolygon, 3);
}

// The screen renderer over a white 200 x 100 raster, page units one to one.
struct Screen {
  // The view must have its transform before the renderer begins with it. The white fill is what
  // Inked compares against, so it comes before any drawing.
  Screen() {
    EXPECT_TRUE(target.Create(200, 100));
    target.Fill(0xFFFFFF);
    const DLRect page = DLRect::FromBounds(0, 0, 200, 100);
    const RECT device{0, 0, 200, 100};
    // Page y runs up and device y runs down, so page y 15 to 45 lands on rows 55 to 85.
    view.UpdateTransform(&page, &device);
    renderer.Begin(target.GetMemoryDC(), &target, nullptr, nullptr, &view, nullptr, nullptr, nullptr);
    renderer.BeginDraw(target.GetMemoryDC());
  }
  // The body of the destructor runs before the members go, so drawing ends while the raster, the
  // view and the renderer still exist.
  ~Screen() { renderer.EndDraw(target.GetMemoryDC()); }
  // Drawing also gives the markup its device bounds, so GetBounds is to be read after this call.
  void Draw(CRedlineElement& markup) {
    markup.BeginRender(renderer);
    markup.Draw(&renderer, 1.0f);
    markup.EndRender(renderer);
  }
  bool Inked(int x, int y) const { return PixelAt(target, x, y) != DLColor(255, 255, 255); }
  // Both edges of the rectangle count. It is cut to rows 0 to 99 and columns 0 to 199 first, since
  // bounds may reach past the raster.
  int InkIn(const RECT& r) const {
    int ink = 0;
    for (int y = std::max<int>(r.top, 0); y <= std::min<int>(r.bottom, 99); ++y)
      for (int x = std::max<int>(r.left, 0); x <= std::min<int>(r.right, 199); ++x) ink += Inked(x, y);
    return ink;
  }
  CColorRasterImageDC target;
  ZODViewState view;
  ZODStandardRenderer renderer;
};

TEST(GeometricMarkupsOutputTest, EachTypeInksItsDeviceBounds) {
  MarkupWorld world;
  // The page height sets the line unit, 60 giving 1; the raster's own mapping of 200 by 100 units
  // stays as the view has it.
  world.page.SetExtents(0.0f, 0.0f, 200.0f, 60.0f);  // line unit 1
  Screen screen;
  MeasureUnitSettings area;
  area.values[0] = 1;
  CMeasureCategoryRecord category(GUID{}, u"Rooms", DLColor(0, 0, 200), area);  // outlives its markups
  std::vector<std::unique_ptr<CRedlineElement>> markups;
  const auto add = [&](int type, std::vector<DLPoint> points) {
    // Tags are counted up from 1, so each markup gets its own GUID.
    markups.push_back(world.Make(type, static_cast<uint8_t>(markups.size() + 1)));
    markups.back()->Unregister();
    markups.back()->SetLineWidth(0.5f);
    for (const DLPoint& p : points) markups.back()->AddPoint(p);
    // The plain pointer stays good while the vector grows, because growing moves the owning
    // pointers and not the markups.
    return markups.back().get();
  };
  AddOneOfEach(add);
  // Measurements draw in their category's colour; the stamp places a polyline of its own.
  const auto measure = [&](int type, std::vector<DLPoint> points) {
    CRedlineElement* made = add(type, points);
    made->SetMeasureCategory(&category);
    // The leader is worked out from the points, so this follows the adding of them.
    made->ComputeLeaderPoints();
  };
  measure(kRedlineMeasureLine, {{5, 5}, {25, 5}});
  measure(kRedlineMeasurePolygon, {{30, 5}, {50, 5}, {50, 12}});
  measure(kRedlineMeasureCircle, {{62, 8}, {66, 8}});
  measure(kRedlineMeasureCount, {{75, 8}});
  auto* stamp = static_cast<CRedlineStampElement*>(add(kRedlineStamp, {}));
  DLMatrix placed;
  // The stamp is moved by (130, 45), so its inner polyline, 16 wide and 5 high, is meant for x 130
  // to 146 and y 45 to 50.
  placed.SetAffine(1, 0, 0, 1, 130, 45);
  stamp->SetElementToWorldMatrix(placed);
  CRedlineElement* inside = stamp->GetElements().CreateElement(kRedlinePolyline, nullptr, &world.page, nullptr, 0, 0, true);
  for (const DLPoint& p : {DLPoint(0, 0), DLPoint(8, 5), DLPoint(16, 0)}) inside->AddPoint(p);
  // Each markup is drawn before its bounds are read; empty bounds or bounds without ink name the
  // type that failed.
  for (auto& markup : markups) {
    screen.Draw(*markup);
    const RECT bounds = markup->GetBounds();
    EXPECT_GT(bounds.right, bounds.left) << Utf8(markup->GetTypeName());
    EXPECT_GT(screen.InkIn(bounds), 0) << Utf8(markup->GetTypeName());
  }
  // The cloud's bumps reach outside its polygon (device x 90..125, y 55..85).
  const RECT cloud = markups[9]->GetBounds();
  // The strips end at row 53 and start at row 87, two rows clear of the polygon, so the thin
  // outline alone could not supply the ink.
  EXPECT_GT(screen.InkIn(RECT{cloud.left, cloud.top, cloud.right, 53}) +
                screen.InkIn(RECT{cloud.left, 87, cloud.right, cloud.bottom}),
            0);
  // The highlight is translucent: red over the white page, not opaque red.
  const DLColor tint = PixelAt(screen.target, 180, 20);
  EXPECT_EQ(tint.red, 255);
  EXPECT_GT(tint.green, 0);
  EXPECT_LT(tint.green, 255);
  testsupport::ScratchFolder folder;
  ASSERT_TRUE(screen.target.SavePngFile(DLString(folder.Wide("markups.png").c_str()).GetData(), false));
  if (!testsupport::CommandOutput("command -v pngcheck").empty()) {
    EXPECT_EQ(testsupport::CommandOutput("pngcheck -q '" + folder.Native("markups.png") + "' && echo ok"), "ok\n");
  }
  stamp->GetElements().DeleteAll();
}

TEST(GeometricMarkupsOutputTest, CloudBumpsRepeatPerGuidAndDifferBetweenGuids) {
  // Each call builds its own world and screen, so nothing drawn earlier can reach the result. The
  // text returned has one character for each of the 20000 pixels, which lets two drawings be
  // compared as strings.
  const auto draw = [](uint32_t seed) {
    MarkupWorld world;
    Screen screen;
    auto cloud = world.Make(kRedlineCloud, 1);
    cloud->Unregister();
    // The GUID is zero but for Data1, so the seed is all that differs between two drawings.
    GUID guid{};
    guid.Data1 = seed;
    cloud->SetGuid(&guid);
    for (const DLPoint& p : {DLPoint(20, 20), DLPoint(170, 20), DLPoint(170, 80), DLPoint(20, 80)}) cloud->AddPoint(p);
    screen.Draw(*cloud);
    std::string pixels;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x) pixels += screen.Inked(x, y) ? '#' : '.';
    return pixels;
  };
  EXPECT_EQ(draw(7), draw(7));
  EXPECT_NE(draw(7), draw(0x9E3779B9u));
}

TEST(GeometricMarkupsOutputTest, DxfExportPassesEzdxfAudit) {
  // The exact comparison also skips the test when the import succeeds but prints something, since
  // error output is merged in.
  if (testsupport::CommandOutput("/usr/bin/python3 -c 'import ezdxf' 2>&1 && echo ok") != "ok\n")
    GTEST_SKIP() << "python3-ezdxf is not installed";
  testsupport::ScratchFolder folder;
  ExportWorld world;
  AddOneOfEach([&](int type, std::vector<DLPoint> points) { return world.Add(type, points); });
  world.Add(kRedlineMeasureLine, {{10, 10}, {40, 10}});
  world.Add(kRedlineMeasurePolyline, {{10, 20}, {40, 20}, {40, 30}});
  world.Add(kRedlineMeasurePolygon, {{50, 10}, {80, 10}, {80, 30}});
  world.Add(kRedlineMeasureRectangle, {{50, 40}, {80, 40}, {80, 50}, {50, 50}});
  world.Add(kRedlineMeasureCircle, {{100, 60}, {110, 60}});
  world.Add(kRedlineMeasureCount, {{120, 60}});
  auto* stamp = static_cast<CRedlineStampElement*>(world.Add(kRedlineStamp, {}));
  stamp->GetElements().CreateElement(kRedlinePolyline, nullptr, world.page, nullptr, 0, 0, true)->AddPoint({1, 1});
  ASSERT_TRUE(world.host.ExportMarkupsDXF(DLString(folder.Wide("page.dxf").c_str()), 0));
  // The path is passed as an argument, and a Python traceback lands in the report through the
  // merged error output, so a failed layer assertion breaks the comparison below. The ellipse is
  // found by its 101 vertices: 100 steps around and the first point again, hence the check that
  // both ends are equal.
  const std::string report = testsupport::CommandOutput(
      "/usr/bin/python3 -c \"import ezdxf, sys\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "auditor = doc.audit()\n"
      "kinds = {}\n"
      "for e in doc.modelspace():\n"
      "    kinds[e.dxftype()] = kinds.get(e.dxftype(), 0) + 1\n"
      "    assert e.dxf.layer == 'Markup-review-alice', e.dxf.layer\n"
      "ellipse = [e for e in doc.modelspace() if e.dxftype() == 'POLYLINE' and len(e) == 101][0]\n"
      "pts = [v.dxf.location for v in ellipse.vertices]\n"
      "print(len(auditor.errors), sorted(kinds.items()), pts[0] == pts[-1])\" '" +
      folder.Native("page.dxf") + "' 2>&1");
  // Polylines: line, polyline, squiggle, ellipse, arc, cloud, two arrows, two of the group and
  // the six measurements (the stamp writes nothing); SOLIDs: the two arrow heads and the solid
  // polygon.
  EXPECT_EQ(report, "0 [('POLYLINE', 16), ('SOLID', 3)] True\n");
}

TEST(GeometricMarkupsOutputTest, SavedMarkupFileIsWellFormedAndReadsBack) {
  if (testsupport::CommandOutput("command -v xmllint").empty()) GTEST_SKIP() << "xmllint is not installed";
  testsupport::ScratchFolder folder;
  SavedMarkupWorld world;
  // Add takes just the type in this world, so the points are added here.
  AddOneOfEach([&](int type, std::vector<DLPoint> points) {
    CRedlineElement* made = world.Add(type);
    for (const DLPoint& p : points) made->AddPoint(p);
    return made;
  });
  ASSERT_TRUE(world.Save(folder, "geometry.xml"));
  // Matching by local-name() finds the elements whatever namespace the file puts them in.
  EXPECT_EQ(world.Query("count(//*[local-name()='GeometryList']/*[local-name()='Geometry'])"), "2\n");
  EXPECT_EQ(world.Query("string(//*[local-name()='Cloud']/*[local-name()='Simple'])"), "false\n");
  // The ellipse was placed by its points alone, so its matrix is written as the identity.
  EXPECT_EQ(world.Query("string(//*[local-name()='Ellipse']/*[local-name()='Matrix'])"), "1|0|0|1|0|0\n");

  ZODRedlineDocument read;
  read.SetOwner(&world.owner);
  ASSERT_TRUE(read.Open(world.widePath, 0));
  // The count is the eleven calls made by AddOneOfEach; none may be lost or doubled on the way
  // through the file.
  EXPECT_EQ(read.CountPageElements(0, true), 11);
}

}  // namespace
