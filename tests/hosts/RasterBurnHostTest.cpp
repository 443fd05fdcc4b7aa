// Burning blockouts into a coarse raster, as the programs do it: oxu-redact's package, a page
// burned and drawn (oxu-render --burn) and the TIFF export. Exactly the pixels whose centres lie
// under an area change, at the raster's own resolution or at the picture's: with those
// pixels painted alike in both, ImageMagick's compare finds the pictures before and after the
// burn equal, and finds every one of them in the blockout colour. Text under and over a raster
// redacted by its words changes nothing of the page drawn outside the blockouts.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "displaylist/document/PageRecordWriter.h"
#include "displaylist/document/ZODRedlineableDocument.h"
#include "displaylist/elements/ZODRasterInsertRecords.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "platform/kernel/utf16_path.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

namespace {

using testsupport::CommandOutput;

constexpr double kPageHeight = 800;  // units of a hundredth of an inch; 600 wide
constexpr uint32_t kBlockoutColour = 0x0000C0;  // 0xRRGGBB, in no pixel of the rasters

struct Point {
  double x, y;
};
using Area = std::vector<Point>;

// Where a raster's pixels lie on the page: a pixel's steps across and up, in page units.
struct Placement {
  Point origin, across, up;
  int width, height;
  Point Centre(int column, int row) const {
    return {origin.x + across.x * (column + 0.5) + up.x * (row + 0.5),
            origin.y + across.y * (column + 0.5) + up.y * (row + 0.5)};
  }
  // Whether the point lies on the raster.
  bool Holds(const Point& p) const {
    const double dx = p.x - origin.x, dy = p.y - origin.y;
    const double determinant = across.x * up.y - across.y * up.x;
    const double column = (dx * up.y - dy * up.x) / determinant, row = (across.x * dy - across.y * dx) / determinant;
    return column >= 0 && column < width && row >= 0 && row < height;
  }
};
// Upright over [100, 340] x [300, 480], 20 units a pixel; and turned by atan(1/2).
const Placement kUpright{{100, 300}, {20, 0}, {0, 20}, 12, 9};
const Placement kTilted{{400, 500}, {20, 10}, {-10, 20}, 6, 4};

// Edges that cut image pixels away from their centres: the column [140, 160] and the row
// [400, 420] lie partly under the box with their centres outside it, the column [260, 280]
// and the row [320, 340] partly with their centres inside.
const Area kBox = {{153.3, 327.7}, {153.3, 407.4}, {268.9, 407.4}, {268.9, 327.7}};
// A rectangle turned by atan(1/2), its corners on whole hundredths of an inch (whole pixels of
// the pictures drawn), its edges through no pixel's centre.
const Area kTurned = {{195, 322}, {255, 352}, {225, 412}, {165, 382}};
// A peek-through inside the box, its edges through image pixels too.
const Area kPeek = {{193.4, 347.2}, {193.4, 386.3}, {236.6, 386.3}, {236.6, 347.2}};
// Turned 30 degrees over the page's white, its corners between whole pixels of the pictures.
const Area kSlanted = {{421.37, 151.61}, {476.1894, 183.26}, {455.3394, 219.3733}, {400.52, 187.7233}};
// Upright over the turned raster, its edges across the turned pixels.
const Area kOverTilted = {{395.3, 523.1}, {395.3, 580.6}, {452.9, 580.6}, {452.9, 523.1}};

bool Inside(const Area& area, double px, double py) {
  bool positive = false, negative = false;
  for (size_t i = 0; i < area.size(); ++i) {
    const Point& a = area[i];
    const Point& b = area[(i + 1) % area.size()];
    const double cross = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
    positive = positive || cross > 0;
    negative = negative || cross < 0;
  }
  return !(positive && negative);
}

// Whether the point lies within `distance` of one of the area's edges.
bool NearEdge(const Area& area, const Point& p, double distance) {
  for (size_t i = 0; i < area.size(); ++i) {
    const Point& a = area[i];
    const Point& b = area[(i + 1) % area.size()];
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * ex + (p.y - a.y) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
    if (std::hypot(p.x - a.x - t * ex, p.y - a.y - t * ey) <= distance) return true;
  }
  return false;
}

// Text under the rasters (drawn before them) and over them: lines that hold the name a
// redaction burns, among words it keeps.
void WriteTextLines(OXU::PageRecordWriter& writer, float from) {
  writer.TextFont(u"Arial", 14.0f, OXU::DLColor(20, 20, 90));
  const char16_t* lines[] = {u"Thornbury signed for Ms Thornbury at noon", u"Notes kept by Thornbury, filed",
                             u"Nothing here to burn at all"};
  for (int i = 0; i < 3; ++i) writer.Text(lines[i], OXU::DLPoint(110.0f, from - 45.0f * i), 0.0f);
}

bool WriteRasterPackage(const std::string& folder, bool withText = false) {
  OXU::ZODRedlineableDocument document;
  document.CreatePage(OXU::DLString(u"page"), OXU::DLString(), 0);
  OXU::PageRecordWriter writer(*document.GetPage(0));
  writer.Header(600.0f, 800.0f, 0.01f);
  if (withText) WriteTextLines(writer, 470.0f);
  for (const Placement& placement : {kUpright, kTilted}) {
    // Every pixel its own colour, all of them red 200.
    std::vector<uint8_t> pixels(static_cast<size_t>(placement.width * placement.height * 3));
    for (int y = 0; y < placement.height; ++y)
      for (int x = 0; x < placement.width; ++x) {
        uint8_t* p = &pixels[static_cast<size_t>((y * placement.width + x) * 3)];
        p[0] = static_cast<uint8_t>(40 + 17 * x);  // blue
        p[1] = static_cast<uint8_t>(60 + 21 * y);  // green
        p[2] = 200;
      }
    OXU::DLInsertEmbeddedRaster record{};
    record.origin[0] = static_cast<float>(placement.origin.x);
    record.origin[1] = static_cast<float>(placement.origin.y);
    record.xAxis[0] = static_cast<float>(placement.across.x * placement.width);
    record.xAxis[1] = static_cast<float>(placement.across.y * placement.width);
    record.yAxis[0] = static_cast<float>(placement.up.x * placement.height);
    record.yAxis[1] = static_cast<float>(placement.up.y * placement.height);
    record.opacity = 1.0f;
    record.rop = 0x00CC0020;
    record.width = placement.width;
    record.height = placement.height;
    record.stride = placement.width * 3;
    record.bytesPerPixel = 3;
    record.pixels = pixels.data();
    writer.Insert(OXU::TypeCode::kEmbeddedRaster, &record);
  }
  if (withText) WriteTextLines(writer, 640.0f);
  writer.End();
  OXU::DLString scratch;
  const std::u16string index = kernel::FromUtf8(folder + "/Index.xdl");
  return document.ExportPackage(OXU::DLString(index.c_str()), scratch, nullptr, nullptr, 0, 0.0f, 0.0f, false, 0) ==
         0;
}

// The areas of the blockouts of a markup file, in page units.
std::vector<Area> BlockoutAreas(const std::string& xml) {
  std::vector<Area> areas;
  const std::regex blockout(R"(<Blockout[^>]*>([\s\S]*?)</Blockout>)");
  const std::regex point(R"(<x>([-0-9.e]+)</x>\s*<y>([-0-9.e]+)</y>)");
  for (auto b = std::sregex_iterator(xml.begin(), xml.end(), blockout); b != std::sregex_iterator(); ++b) {
    const std::string inner = (*b)[1];
    Area area;
    for (auto p = std::sregex_iterator(inner.begin(), inner.end(), point); p != std::sregex_iterator(); ++p)
      area.push_back({std::stod((*p)[1]), std::stod((*p)[2])});
    areas.push_back(area);
  }
  return areas;
}

std::string BlockoutXml(const std::vector<Area>& areas) {
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OXUMarkupDocument xmlns=\"http://www.oxu.example/markup/2.9\" "
         "majorversion=\"2\" minorversion=\"9\" revision=\"0\"><PageList><Page index=\"0\" left=\"0\" bottom=\"0\" "
         "right=\"600\" top=\"800\"><AuthorList><Author name=\"tester\">";
  int id = 0;
  for (const Area& area : areas) {
    xml << "<Blockout id=\"" << id++ << "\" creationtime=\"1700000000\" time=\"1700000000\" blockoutcolor=\""
        << (kBlockoutColour >> 16) << "|" << ((kBlockoutColour >> 8) & 0xFF) << "|" << (kBlockoutColour & 0xFF)
        << "\" blockoutedge=\"false\" hyperlink=\"\" comment=\"\"><PointList pointcount=\"" << area.size() << "\">";
    for (const Point& p : area) xml << "<Point><x>" << p.x << "</x><y>" << p.y << "</y></Point>";
    xml << "</PointList></Blockout>";
  }
  xml << "</Author></AuthorList></Page></PageList></OXUMarkupDocument>\n";
  return xml.str();
}

// A picture's RGB pixels, 0xRRGGBB, rows from the top.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

Picture ReadPng(const std::string& path) {
  Picture picture;
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < picture.height; ++y)
      for (int x = 0; x < picture.width; ++x)
        picture.pixels.push_back(*reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x) & 0xFFFFFF);
  }
  cairo_surface_destroy(surface);
  return picture;
}

void WritePpm(const Picture& picture, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << picture.width << " " << picture.height << "\n255\n";
  for (uint32_t p : picture.pixels) out.put(static_cast<char>(p >> 16)).put(static_cast<char>(p >> 8)).put(static_cast<char>(p));
}

// The picture with the pixels `picked` says painted `colour`.
Picture Painted(Picture picture, const std::function<bool(int, int)>& picked, uint32_t colour) {
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (picked(x, y)) picture.pixels[static_cast<size_t>(y * picture.width + x)] = colour;
  return picture;
}

// How many pixels ImageMagick's compare finds different; -1 when it cannot compare them.
long Differences(const testsupport::ScratchFolder& folder, const Picture& a, const Picture& b) {
  if (a.width == 0 || a.width != b.width || a.height != b.height) return -1;
  WritePpm(a, folder.Native("a.ppm"));
  WritePpm(b, folder.Native("b.ppm"));
  const std::string answer = CommandOutput("compare -metric AE " + folder.Native("a.ppm") + " " +
                                           folder.Native("b.ppm") + " null: 2>&1");
  char* end = nullptr;
  const long count = std::strtol(answer.c_str(), &end, 10);
  return end != answer.c_str() ? count : -1;
}

// Both sides of a burn: outside the covered pixels nothing changed, and each covered pixel
// shows the `colour` of the blockout.
void ExpectExactBurn(const testsupport::ScratchFolder& folder, const Picture& before, const Picture& after,
                     const std::function<bool(int, int)>& covered, uint32_t colour = kBlockoutColour) {
  const auto uncovered = [&](int x, int y) { return !covered(x, y); };
  // Where they differ, for the failure's message.
  std::ostringstream changed;
  for (int y = 0; y < after.height && after.width == before.width; ++y)
    for (int x = 0; x < after.width; ++x)
      if (covered(x, y) ? after.At(x, y) != colour : after.At(x, y) != before.At(x, y))
        changed << " (" << x << "," << y << (covered(x, y) ? " covered)" : ")");
  EXPECT_EQ(Differences(folder, Painted(before, covered, 0xFF00FF), Painted(after, covered, 0xFF00FF)), 0)
      << changed.str();
  EXPECT_EQ(Differences(folder, Painted(after, uncovered, colour), Painted(after, [](int, int) { return true; }, colour)),
            0)
      << changed.str();
}

// The pixels of a page picture at `dpi` whose centres lie under one of the areas.
std::function<bool(int, int)> CoveredAt(int dpi, const std::vector<Area>& areas) {
  return [dpi, areas](int x, int y) {
    const double px = (x + 0.5) * 100.0 / dpi, py = kPageHeight - (y + 0.5) * 100.0 / dpi;
    for (const Area& area : areas)
      if (Inside(area, px, py)) return true;
    return false;
  };
}

// Pages are drawn at 400 dots an inch to sample their rasters' pixels: the picture's pixel
// whose centre lies nearest a raster pixel's centre is at most 0.18 units from it, and no edge
// of an area passes nearer than 0.3 units to such a centre.
constexpr int kSampleDpi = 400;

// A raster's own pixels as a page drawn at kSampleDpi shows them: one sample at each pixel's
// centre, which lies well inside the pixel's drawn square.
Picture ImagePixelsOf(const Picture& page, const Placement& placement) {
  Picture samples;
  samples.width = placement.width;
  samples.height = placement.height;
  for (int row = 0; row < placement.height; ++row)
    for (int column = 0; column < placement.width; ++column) {
      const Point centre = placement.Centre(column, row);
      const double scale = kSampleDpi / 100.0;
      samples.pixels.push_back(
          page.At(static_cast<int>(centre.x * scale), static_cast<int>((kPageHeight - centre.y) * scale)));
    }
  return samples;
}

std::function<bool(int, int)> ImagePixelsUnder(const Placement& placement, const std::vector<Area>& areas) {
  return [placement, areas](int column, int row) {
    const Point centre = placement.Centre(column, row);
    for (const Area& area : areas)
      if (Inside(area, centre.x, centre.y)) return true;
    return false;
  };
}

class RasterBurnHost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v compare >/dev/null && command -v convert >/dev/null") != 0)
      GTEST_SKIP() << "ImageMagick's compare is missing (imagemagick)";
    ASSERT_TRUE(WriteRasterPackage(folder.Native("in")));
    testsupport::WriteBytes(folder.Native("blockouts.xml"), BlockoutXml(areas));
  }
  std::string In() const { return folder.Native("in/Index.xdl"); }
  Picture Render(const std::string& index, const std::string& extra, const std::string& name) {
    const std::string out = folder.Native(name + ".png");
    EXPECT_EQ(std::system((std::string(OXU_RENDER_PATH) + " " + index + " --dpi " + std::to_string(kSampleDpi) + " " +
                           extra + " -o " + out +
                           " >/dev/null")
                              .c_str()),
              0);
    return ReadPng(out);
  }
  Picture ExportTiff(int dpi, const std::string& extra, const std::string& name) {
    const std::string tiff = folder.Native(name + ".tif"), png = folder.Native(name + ".png");
    EXPECT_EQ(std::system((std::string(OXU_EXPORT_PATH) + " " + In() + " --tiff " + tiff + " --dpi " +
                           std::to_string(dpi) + " --compression lzw " + extra + " >/dev/null")
                              .c_str()),
              0);
    EXPECT_EQ(std::system(("convert " + tiff + " -alpha off -type TrueColor " + png).c_str()), 0);
    return ReadPng(png);
  }

  testsupport::ScratchFolder folder;
  const std::vector<Area> areas = {kBox, kTurned, kOverTilted, kSlanted};
};

TEST_F(RasterBurnHost, TheBurnedPackageChangesExactlyTheImagePixelsUnderItsZonesAndKeepsAPeekThrough) {
  // The zones and the peek-through of a script, in fractions of the page.
  std::ostringstream script;
  script << "<RedactionScript version=\"3\">";
  for (const auto& [element, area] : {std::pair{"RedactionZone", kBox}, std::pair{"RedactionZonePeekThrough", kPeek},
                                      std::pair{"RedactionZone", kOverTilted}})
    script << "<" << element << " left=\"" << area[0].x / 600 << "\" bottom=\"" << area[0].y / 800 << "\" right=\""
           << area[2].x / 600 << "\" top=\"" << area[2].y / 800 << "\" pages=\"1\" isNDC=\"true\"/>";
  script << "</RedactionScript>";
  testsupport::WriteBytes(folder.Native("zones.xml"), script.str());
  ASSERT_EQ(std::system((std::string(OXU_REDACT_PATH) + " --script " + folder.Native("zones.xml") + " " + In() +
                         " -o " + folder.Native("out") + " >/dev/null")
                            .c_str()),
            0);
  const Picture before = Render(In(), "", "before");
  const Picture after = Render(folder.Native("out/Index.xdl"), "", "after");
  const auto inBox = ImagePixelsUnder(kUpright, {kBox}), inPeek = ImagePixelsUnder(kUpright, {kPeek});
  ASSERT_TRUE(inBox(6, 2) && inPeek(6, 2) && inBox(6, 4) && !inPeek(6, 4));
  // The zones' blockouts take the markups' default colour, none of the rasters' (all red 200).
  const uint32_t zoneColour = ImagePixelsOf(after, kUpright).At(6, 4);
  EXPECT_EQ(zoneColour & 0xFF0000, 0u) << std::hex << zoneColour;
  ExpectExactBurn(folder, ImagePixelsOf(before, kUpright), ImagePixelsOf(after, kUpright),
                  [&](int x, int y) { return inBox(x, y) && !inPeek(x, y); }, zoneColour);
  ExpectExactBurn(folder, ImagePixelsOf(before, kTilted), ImagePixelsOf(after, kTilted),
                  ImagePixelsUnder(kTilted, {kOverTilted}), zoneColour);
}

TEST_F(RasterBurnHost, APageBurnedAndDrawnChangesExactlyTheImagePixelsUnderTheBlockouts) {
  const Picture before = Render(In(), "", "before");
  const Picture after = Render(In(), "--markup " + folder.Native("blockouts.xml") + " --burn", "after");
  for (const Placement& placement : {kUpright, kTilted})
    ExpectExactBurn(folder, ImagePixelsOf(before, placement), ImagePixelsOf(after, placement),
                    ImagePixelsUnder(placement, areas));
}

// The TIFF export burns the blockouts into the pages it draws. The rasters' own pixels, sampled
// at their centres: exactly those whose centres lie under an area take the blockout's colour.
// The page around them, in the palette form a TIFF of few colours takes: its white keeps every
// pixel, and every pixel inside an area is the blockout's. A TIFF of many colours is drawn
// smooth, so the edges of the areas are soft there: the image pixels whose centres lie within
// two picture pixels of an edge, the picture pixels within one and a half, and the rasters in
// the picture of few colours (checked at their own pixels) are left out.
TEST_F(RasterBurnHost, TheTiffExportChangesExactlyThePixelsUnderTheBlockouts) {
  const std::string markup = "--markup " + folder.Native("blockouts.xml");
  const auto nearAnEdge = [&](const Point& p, double distance) {
    return std::any_of(areas.begin(), areas.end(), [&](const Area& area) { return NearEdge(area, p, distance); });
  };
  {
    const Picture before = ExportTiff(kSampleDpi, "", "before");
    const Picture after = ExportTiff(kSampleDpi, markup, "after");
    for (const Placement& placement : {kUpright, kTilted}) {
      const auto soft = [&](int column, int row) { return nearAnEdge(placement.Centre(column, row), 200.0 / kSampleDpi); };
      const auto under = ImagePixelsUnder(placement, areas);
      ExpectExactBurn(folder, Painted(ImagePixelsOf(before, placement), soft, 0xFF00FF),
                      Painted(ImagePixelsOf(after, placement), soft, 0xFF00FF),
                      [&](int column, int row) { return !soft(column, row) && under(column, row); });
    }
  }
  constexpr int kDpi = 100;
  const Picture before = ExportTiff(kDpi, "", "before");
  const Picture after = ExportTiff(kDpi, markup, "after");
  ASSERT_NE(CommandOutput("tiffinfo " + folder.Native("after.tif")).find("palette color"), std::string::npos);
  const auto leftOut = [&](int x, int y) {
    const Point p{(x + 0.5) * 100.0 / kDpi, kPageHeight - (y + 0.5) * 100.0 / kDpi};
    return kUpright.Holds(p) || kTilted.Holds(p) || nearAnEdge(p, 150.0 / kDpi);
  };
  ExpectExactBurn(folder, Painted(before, leftOut, 0xFF00FF), Painted(after, leftOut, 0xFF00FF),
                  [&](int x, int y) { return !leftOut(x, y) && CoveredAt(kDpi, areas)(x, y); });
}

// Text under and over the rasters, redacted by its words: by a pattern and by a text script,
// each burn changes the pixels of the page drawn anti-aliased only under its blockouts (the
// areas the markup file saves, grown by a pixel and a half for their soft edges), and inside
// them shows only the blockout's colour. Neither the text nor the rasters around move.
TEST_F(RasterBurnHost, TextUnderAndOverARasterChangesOnlyUnderItsBlockouts) {
  ASSERT_TRUE(WriteRasterPackage(folder.Native("text"), true));
  const std::string in = folder.Native("text/Index.xdl");
  testsupport::WriteBytes(folder.Native("names.txt"), "!redact! Names\nThornbury\n");
  constexpr int kDpi = 100;
  const auto render = [&](const std::string& index, const std::string& name) {
    const std::string out = folder.Native(name + ".png");
    EXPECT_EQ(std::system((std::string(OXU_RENDER_PATH) + " " + index + " --dpi " + std::to_string(kDpi) + " -o " +
                           out + " >/dev/null")
                              .c_str()),
              0);
    return ReadPng(out);
  };
  const Picture before = render(in, "text-before");
  for (const std::string& how : {std::string("--pattern Thornbury"), "--script " + folder.Native("names.txt")}) {
    SCOPED_TRACE(how);
    const std::string out = folder.Native("burnt-" + std::to_string(how.size()));
    ASSERT_EQ(std::system((std::string(OXU_REDACT_PATH) + " " + how + " " + in + " -o " + out + " --markup " + out +
                           ".xml >/dev/null")
                              .c_str()),
              0);
    const std::vector<Area> burnt = BlockoutAreas(testsupport::ReadBytes(out + ".xml"));
    ASSERT_EQ(burnt.size(), 6u) << "three names under the rasters, three over them";
    const Picture after = render(out + "/Index.xdl", "text-after");
    const auto grown = [&](int x, int y) {
      const Point p{(x + 0.5) * 100.0 / kDpi, kPageHeight - (y + 0.5) * 100.0 / kDpi};
      return std::any_of(burnt.begin(), burnt.end(),
                         [&](const Area& area) { return Inside(area, p.x, p.y) || NearEdge(area, p, 150.0 / kDpi); });
    };
    EXPECT_EQ(Differences(folder, Painted(before, grown, 0xFF00FF), Painted(after, grown, 0xFF00FF)), 0);
    const auto covered = CoveredAt(kDpi, burnt);
    const auto inner = [&](int x, int y) {
      return covered(x, y) && covered(x - 2, y) && covered(x + 2, y) && covered(x, y - 2) && covered(x, y + 2);
    };
    EXPECT_EQ(Differences(folder, Painted(after, inner, 0), after), 0) << "inside a blockout only its colour";
  }
}

}  // namespace
