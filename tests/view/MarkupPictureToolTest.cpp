// The raster and stamp tools driven with clicks and drags: where and how large the picture or
// stamp lands, and what a picture or stamp file the tools cannot use leaves behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/WarningList.h"
#include "geometry/DLMatrix.h"
#include "markup/model/RedlineRasterElement.h"
#include "markup/model/RedlineStampElement.h"
#include "render/ZODViewState.h"
#include "support/ScratchFolder.h"
#include "view/MarkupToolFixture.h"
#include "view/ZODRedlinePictureTools.h"

namespace OXU::testing {
namespace {

constexpr int kRaster = 28;
constexpr int kStamp = 38;
constexpr float kNear = 0.6f;

void Put32(std::ofstream& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}
void Put16(std::ofstream& out, uint16_t value) {
  out.put(static_cast<char>(value & 0xFF));
  out.put(static_cast<char>(value >> 8));
}

// A grey 24-bit BMP of the size, at `pixelsPerMetre` (0: no resolution).
void WriteBmp(const std::string& path, int width, int height, uint32_t pixelsPerMetre) {
  const uint32_t row = static_cast<uint32_t>((width * 3 + 3) / 4 * 4);
  std::ofstream out(path, std::ios::binary);
  out << "BM";
  Put32(out, 54 + row * static_cast<uint32_t>(height));
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(width));
  Put32(out, static_cast<uint32_t>(height));
  Put16(out, 1);
  Put16(out, 24);
  Put32(out, 0);
  Put32(out, row * static_cast<uint32_t>(height));
  Put32(out, pixelsPerMetre);
  Put32(out, pixelsPerMetre);
  Put32(out, 0);
  Put32(out, 0);
  const std::string pixels(row, '\x80');
  for (int y = 0; y < height; ++y) out.write(pixels.data(), static_cast<std::streamsize>(row));
}

class PictureToolTest : public MarkupToolTest {
 protected:
  void SetUp() override {
    MarkupToolTest::SetUp();
    markups.SetBaseDocument(&document);
    MatchPageToDocument(0);
    GetWarningList().Clear();
  }
  void TearDown() override {
    GetWarningList().Clear();
    MarkupToolTest::TearDown();
  }
  std::string Picture(const char* name, int width, int height, uint32_t pixelsPerMetre = 0) {
    const std::string path = folder.Native(name);
    WriteBmp(path, width, height, pixelsPerMetre);
    return path;
  }
  bool Choose(const std::string& path) { return controller.SetRasterImageFile(DLString(folder.Wide(path).c_str())); }
  // Where the markup's own axes point on the screen: its x axis and its y axis, as unit vectors.
  std::pair<DLVector, DLVector> ScreenAxes(const CRedlineElement& markup) {
    const DLMatrix& toDevice = markupView.GetViewState().GetPageToDevice();
    const DLMatrix& placement = *markup.GetElementToWorldMatrix();
    const auto axis = [&](float x, float y) {
      const DLVector v = toDevice.TransformVector(placement.TransformVector(DLVector(x, y)));
      const float length = std::hypot(v.x, v.y);
      return DLVector(v.x / length, v.y / length);
    };
    return {axis(1, 0), axis(0, 1)};
  }
  // The placed content's bounds on the screen.
  DLRect Placed(CRedlineElement& markup) {
    DLRect world;
    markup.ComputeBounds(world);
    const DLMatrix& toDevice = markupView.GetViewState().GetPageToDevice();
    DLRect device(toDevice.TransformPoint(DLPoint(world.minX, world.minY)));
    device.AddPoint(toDevice.TransformPoint(DLPoint(world.maxX, world.maxY)));
    return device;
  }
  // The screen length of one page unit.
  float ScreenScale() {
    const DLVector unit = markupView.GetViewState().GetPageToDevice().TransformVector(DLVector(1, 0));
    return std::hypot(unit.x, unit.y);
  }
  testsupport::ScratchFolder folder;
};

TEST_F(PictureToolTest, AClickPlacesThePictureAtItsNaturalSizeCentredAndUpright) {
  // The same pixels at two resolutions: each picture keeps its own size.
  struct Case {
    const char* picture;
    int width;
    uint32_t pixelsPerMetre;
    int dpi;
    float rotation;
  } const cases[] = {{"screen.bmp", 60, 0, 96, 0.0f},
                     {"print.bmp", 60, 11811, 299, 0.0f},
                     {"print.bmp", 60, 11811, 299, 90.0f},
                     {"screen.bmp", 60, 0, 96, 270.0f}};
  for (const Case& c : cases) {
    Picture(c.picture, c.width, c.width / 2, c.pixelsPerMetre);
    ASSERT_TRUE(Choose(c.picture));
    controller.SetRotation(c.rotation);
    markupView.FinishAnimation();
    controller.SetMouseTool(kRaster);
    Click(200, 100);
    auto* raster = dynamic_cast<CRedlineRasterElement*>(LastCreated());
    ASSERT_NE(raster, nullptr) << c.dpi << " " << c.rotation;
    // The page is 0.01 inch a unit.
    const float pixel = 100.0f / static_cast<float>(c.dpi) * ScreenScale();
    const DLRect box = Placed(*raster);
    EXPECT_NEAR(box.GetWidth(), c.width * pixel, kNear) << c.dpi << " " << c.rotation;
    EXPECT_NEAR(std::fabs(box.GetHeight()), c.width / 2 * pixel, kNear) << c.dpi << " " << c.rotation;
    EXPECT_NEAR((box.minX + box.maxX) / 2, 200.0f, kNear);
    EXPECT_NEAR((box.minY + box.maxY) / 2, 100.0f, kNear);
    const auto [x, y] = ScreenAxes(*raster);
    EXPECT_NEAR(x.x, 1.0f, 1e-3f) << "the picture's rows run left to right on the screen, at " << c.rotation;
    EXPECT_NEAR(y.y, -1.0f, 1e-3f) << "its columns run upwards on the screen, at " << c.rotation;
  }
}

TEST_F(PictureToolTest, ADragScalesThePictureToItsDiagonalInTheDragsQuadrant) {
  ASSERT_TRUE(Choose(Picture("wide.bmp", 300, 150)));
  controller.SetMouseTool(kRaster);
  struct Case {
    int dx, dy;
  } const cases[] = {{50, 0}, {0, 50}, {-30, -40}, {40, -30}};
  for (const Case& c : cases) {
    Drag(200, 100, 200 + c.dx, 100 + c.dy);
    CRedlineElement* raster = LastCreated();
    ASSERT_NE(raster, nullptr);
    const DLRect box = Placed(*raster);
    const float width = box.GetWidth(), height = std::fabs(box.GetHeight());
    EXPECT_NEAR(std::hypot(width, height), 50.0f, kNear) << c.dx << "," << c.dy;
    EXPECT_NEAR(width / height, 2.0f, 0.05f) << c.dx << "," << c.dy;
    // The press is the corner the drag leaves from; the picture lies in the drag's quadrant.
    EXPECT_NEAR(c.dx < 0 ? box.maxX : box.minX, 200.0f, kNear) << c.dx << "," << c.dy;
    EXPECT_NEAR(c.dy < 0 ? std::max(box.minY, box.maxY) : std::min(box.minY, box.maxY), 100.0f, kNear);
    // Not mirrored, whichever way the drag went.
    const auto [x, y] = ScreenAxes(*raster);
    EXPECT_NEAR(x.x, 1.0f, 1e-3f) << c.dx << "," << c.dy;
    EXPECT_NEAR(y.y, -1.0f, 1e-3f) << c.dx << "," << c.dy;
  }

  // A box of 10 device units or less one way is a click: the natural size, centred on the press.
  Drag(200, 100, 220, 100);
  CRedlineElement* clicked = LastCreated();
  ASSERT_NE(clicked, nullptr);
  EXPECT_NEAR(Placed(*clicked).GetWidth(), 300 * 100.0f / 96.0f * ScreenScale(), kNear);
  EXPECT_NEAR((Placed(*clicked).minX + Placed(*clicked).maxX) / 2, 200.0f, kNear);
}

TEST_F(PictureToolTest, APictureTheToolsCannotUseIsRefusedWithItsReasonAndPlacesNothing) {
  ASSERT_TRUE(Choose(Picture("good.bmp", 20, 10)));
  const std::string good = folder.Native("good.bmp");
  std::ifstream in(good, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream(folder.Native("truncated.bmp"), std::ios::binary) << bytes.substr(0, 70);
  std::string damaged = bytes;
  damaged[10] = '\x7f';  // pixels said to start beyond the file
  std::ofstream(folder.Native("damaged.bmp"), std::ios::binary) << damaged;
  std::ofstream(folder.Native("text.bmp")) << "not a picture at all";
  std::filesystem::create_directory(folder.Native("folder.bmp"));
  // A header that announces 60,000 x 60,000 pixels.
  std::string huge = bytes;
  for (int at : {18, 22}) {
    const uint32_t side = 60000;
    for (int i = 0; i < 4; ++i) huge[static_cast<size_t>(at + i)] = static_cast<char>((side >> (8 * i)) & 0xFF);
  }
  std::ofstream(folder.Native("huge.bmp"), std::ios::binary) << huge;

  struct Case {
    const char* name;
    const char16_t* reason;
  } const cases[] = {{"truncated.bmp", u"damaged"}, {"damaged.bmp", u"damaged"}, {"text.bmp", u"not a picture"},
                     {"folder.bmp", u"not a regular file"}, {"huge.bmp", u"too many pixels"},
                     {"missing.bmp", u"no such file"}};
  controller.SetMouseTool(kRaster);
  for (const Case& c : cases) {
    GetWarningList().Clear();
    const int steps = markups.GetUndoEventCount();
    EXPECT_FALSE(Choose(c.name)) << c.name;
    const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
    ASSERT_EQ(warnings.size(), 1u) << c.name;
    const std::u16string text(warnings[0].message.GetData(), static_cast<size_t>(warnings[0].message.GetLength()));
    EXPECT_NE(text.find(std::u16string(DLString(c.name).GetData())), std::u16string::npos) << c.name;
    EXPECT_NE(text.find(c.reason), std::u16string::npos) << c.name;
    // The picture chosen before stays the one placed.
    Click(100, 100);
    ASSERT_EQ(markups.GetUndoEventCount(), steps + 1) << c.name;
    int width = 0, height = 0, dpi = 0;
    ASSERT_TRUE(static_cast<CRedlineRasterElement*>(LastCreated())->GetRasterExtent(width, height, dpi));
    EXPECT_EQ(width, 20);
  }
  // A raster tool with no picture chosen makes no markup and no undo step.
  ZODRedlineableController fresh;
  fresh.SetOwner(&app);
  fresh.AttachView(&markupView);
  fresh.AttachRedlineableView(&markupView);
  fresh.SetMouseTool(kRaster);
  const int steps = markups.GetUndoEventCount();
  fresh.OnMouseMove(100, 100);
  fresh.OnLButtonDown(100, 100);
  fresh.OnLButtonUp(100, 100);
  EXPECT_EQ(markups.GetUndoEventCount(), steps);
  fresh.DetachRedlineableView(&markupView);
  fresh.DetachView(&markupView);
}

// A template of one 100 x 40 rectangle, 0.01 inch a unit as the page is, of the version given.
std::string StampTemplate(const std::string& version) {
  return "<OXUMarkupStamp " + version +
         "><Stamp stamptoinches=\"0.01\" pageheightinches=\"1\"><Matrix>1|0|0|1|0|0</Matrix><Elements>"
         "<Polygon guid=\"0123456789ABCDEF0123456789ABCDE4\" color=\"200|0|0\"><PointList pointcount=\"4\">"
         "<Point><x>10</x><y>20</y></Point><Point><x>110</x><y>20</y></Point><Point><x>110</x><y>60</y></Point>"
         "<Point><x>10</x><y>60</y></Point></PointList></Polygon></Elements></Stamp></OXUMarkupStamp>";
}

TEST_F(PictureToolTest, StampTemplatesUpToTheirOwnVersionOpenAndAClickPlacesOneAtItsSize) {
  struct Case {
    const char* version;
    bool opens;
    int warning;
  } const cases[] = {{"majorversion=\"2\" minorversion=\"9\" revision=\"0\"", true, 0},
                     {"majorversion=\"2\" minorversion=\"9\" revision=\"1\"", false, 19},
                     {"majorversion=\"3\" minorversion=\"0\" revision=\"0\"", false, 19},
                     {"", true, 0}};
  for (const Case& c : cases) {
    GetWarningList().Clear();
    const std::string path = folder.Native("stamp.xsp");
    std::ofstream(path) << StampTemplate(c.version);
    EXPECT_EQ(controller.SetStampFile(DLString(folder.Wide("stamp.xsp").c_str())), c.opens) << c.version;
    const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
    EXPECT_EQ(warnings.empty() ? 0 : warnings[0].kind, c.warning) << c.version;
  }
  // A megabyte of nested elements is refused, with its reason.
  {
    std::ofstream nested(folder.Native("nested.xsp"));
    nested << "<OXUMarkupStamp>";
    for (int i = 0; i < 100000; ++i) nested << "<a>";
    for (int i = 0; i < 100000; ++i) nested << "</a>";
    nested << "</OXUMarkupStamp>";
  }
  GetWarningList().Clear();
  EXPECT_FALSE(controller.SetStampFile(DLString(folder.Wide("nested.xsp").c_str())));
  const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings.back().kind, 20);
  EXPECT_NE(std::u16string(warnings.back().message.GetData()).find(u"nested.xsp"), std::u16string::npos);

  // The last template that opened is placed: a click, at its own size (one template unit a page
  // unit here), centred on the click.
  controller.SetMouseTool(kStamp);
  Click(200, 100);
  auto* stamp = dynamic_cast<CRedlineStampElement*>(LastCreated());
  ASSERT_NE(stamp, nullptr);
  const DLRect box = Placed(*stamp);
  EXPECT_NEAR(box.GetWidth(), 100 * ScreenScale(), kNear);
  EXPECT_NEAR(std::fabs(box.GetHeight()), 40 * ScreenScale(), kNear);
  EXPECT_NEAR((box.minX + box.maxX) / 2, 200.0f, kNear);
  EXPECT_NEAR((box.minY + box.maxY) / 2, 100.0f, kNear);
}

}  // namespace
}  // namespace OXU::testing
