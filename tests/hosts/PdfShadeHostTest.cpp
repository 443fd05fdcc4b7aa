// oxu-pdfshade against poppler: shadings of every type, written by Ghostscript from PostScript
// `shfill` and by cairo's PDF surface, drawn by oxu-pdfshade and rendered by `pdftoppm -r 72`,
// agree within 30 dB PSNR. The shadings cover their pages, so the comparison measures the
// shading and not how either renderer treats the edge of a shape against white; a one-pixel
// frame is left out for the same reason.
#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "pdfengine/gco/gcobase.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

namespace {

// In dB. With 8-bit channels, 30 dB is a mean squared error of 255 * 255 / 1000 = 65.025, or about
// 8 levels of root mean square difference per channel.
constexpr double kThreshold = 30;

struct FoundShading {
  int object = 0;  // the first shading pattern, else the first shading; 0 without
  int type = 0;    // the shading's type
};

// Scans the numbered objects of the PDF for something oxu-pdfshade can be asked to draw. A file
// that does not open, or holds no shading, gives object 0. The engine is started and shut down
// within the call, so nothing taken from the document may outlive it; only plain numbers are
// returned.
FoundShading ShadingOf(const std::string& path) {
  using namespace pdfengine;
  gco_Initialize(1);
  FoundShading pattern, shading;
  if (PdfDoc* doc = PdfDoc::Open(&PdfDoc::gClass, nullptr, path.c_str())) {
    // Object numbers start at 1 and the last one is included. A bare shading does not end the
    // scan, because a pattern with a higher number still takes precedence over it.
    for (int32_t n = 1; n <= doc->GetLastObjNum() && !pattern.object; ++n) {
      PdfItem* item = doc->Get(n);
      PdfDictionary* dict = item ? item->AsDictionary() : nullptr;
      PdfDictionary* inner = dict ? dict->GetDict("Shading") : nullptr;
      // Resource dictionaries may also have a "Shading" entry, which maps names to shadings, so
      // PatternType 2 is what identifies a shading pattern. The number kept is the pattern's,
      // while the type comes from the shading inside it.
      if (dict && inner && dict->GetInt("PatternType", 0) == 2) pattern = {n, inner->GetInt("ShadingType", 0)};
      // Tests for the presence of the key, and keeps the first match only.
      if (dict && !shading.object && dict->GetRaw("ShadingType")) shading = {n, dict->GetInt("ShadingType", 0)};
    }
    doc->Release();
  }
  gco_Initialize(0);
  return pattern.object ? pattern : shading;
}

// PSNR of two RGB pictures of one size, without their outermost pixels; -1 when they differ
// in size or cannot be read.
double Psnr(const std::string& a, const std::string& b) {
  cairo_surface_t* first = cairo_image_surface_create_from_png(a.c_str());
  cairo_surface_t* second = cairo_image_surface_create_from_png(b.c_str());
  // Stays below the threshold, so a picture that is missing or of the wrong size fails the
  // caller's comparison.
  double result = -1;
  // On a failed read cairo returns an error surface, not null, so asking its size here and
  // destroying it below are both allowed.
  const int w = cairo_image_surface_get_width(first), h = cairo_image_surface_get_height(first);
  // More than two pixels each way leaves at least one inside the frame, so count cannot be zero in
  // the division below.
  if (cairo_surface_status(first) == CAIRO_STATUS_SUCCESS && cairo_surface_status(second) == CAIRO_STATUS_SUCCESS &&
      w == cairo_image_surface_get_width(second) && h == cairo_image_surface_get_height(second) && w > 2 && h > 2) {
    const unsigned char* p = cairo_image_surface_get_data(first);
    const unsigned char* q = cairo_image_surface_get_data(second);
    // Rows may be padded, and each picture steps by its own stride.
    const int sp = cairo_image_surface_get_stride(first), sq = cairo_image_surface_get_stride(second);
    double sum = 0;
    long count = 0;
    for (int y = 1; y < h - 1; ++y) {
      for (int x = 1; x < w - 1; ++x) {
        for (int c = 0; c < 3; ++c) {
          // A pixel takes four bytes. On a little-endian machine the first three are blue, green
          // and red, and the fourth, alpha or unused, is left out.
          const double d = double(p[y * sp + 4 * x + c]) - double(q[y * sq + 4 * x + c]);
          sum += d * d;
          ++count;
        }
      }
    }
    // For a 144 x 144 picture, count is 142 * 142 * 3 = 60492.
    const double mse = sum / count;
    // Identical pictures would divide by zero, so they get a fixed 99, well above the threshold.
    result = mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
  }
  cairo_surface_destroy(first);
  cairo_surface_destroy(second);
  return result;
}

// The name goes into the shell command unquoted, so pass a plain program name.
bool Have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

class PdfShadeHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Have("pdftoppm")) GTEST_SKIP() << "pdftoppm (poppler-utils) is missing";
  }
  // oxu-pdfshade's picture of the file's shading (of the type, when given) against pdftoppm's.
  double Compare(const std::string& pdf, const std::string& name, int type = 0) {
    const FoundShading found = ShadingOf(pdf);
    const int object = found.object;
    // A fatal ASSERT needs a function returning void, so these checks only record a failure and
    // the comparison goes on.
    EXPECT_NE(object, 0) << name << ": no shading";
    // Zero means that the caller does not care which type the file holds.
    if (type) {
      EXPECT_EQ(found.type, type) << name;
    }
    // The reference name has no extension because pdftoppm adds ".png" itself; the name is
    // completed when the two are compared.
    const std::string ours = folder_.Native(name + ".png"), theirs = folder_.Native(name + "-ref");
    const std::string draw = std::string(OXU_PDFSHADE) + " " + pdf + " " + std::to_string(object) + " -o " + ours;
    EXPECT_EQ(std::system(draw.c_str()), 0) << draw;
    // At 72 dots an inch one point is one pixel, so a 144-point page gives 144 x 144 pixels. The
    // exit status is not examined here: without a picture, Psnr returns -1.
    std::system(("pdftoppm -r 72 -png -singlefile " + pdf + " " + theirs).c_str());
    return Psnr(ours, theirs + ".png");
  }
  std::string Ghostscript(const std::string& name, const std::string& shading) {
    const std::string ps = folder_.Native(name + ".ps"), pdf = folder_.Native(name + ".pdf");
    // The stream is a temporary that is closed at the end of this statement, so the whole program
    // is on disk before gs reads it.
    std::ofstream(ps) << "%!PS\n<< /PageSize [144 144] >> setpagedevice\n" << shading << " shfill\nshowpage\n";
    std::system(("gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=pdfwrite -o " + pdf + " " + ps).c_str());
    return pdf;
  }

  // Each test gets its own fixture object, and with it its own folder.
  testsupport::ScratchFolder folder_;
};

TEST_F(PdfShadeHostTest, GhostscriptShadingsOfEveryTypeAgreeWithPoppler) {
  if (!Have("gs")) GTEST_SKIP() << "gs (ghostscript) is missing";
  // Exponent 1 makes the blend linear: halfway along, the colour is [0.5 0.55 0.5].
  const std::string rgbRamp = "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0.8 0] /C1 [0 0.3 1] /N 1 >>";
  // Mesh coordinates reach from about -10 to 154 to overlap the 144-point page. In
  // "axial-stitched" the reversed domain runs from 1 at the left to 0 at the right, so the stitch
  // at 0.4 falls at x = 144 * 0.6 = 86.4, where the gray peaks at 1. In "free-form" the leading
  // number of each vertex is its edge flag: 1 and 2 reuse two vertices of the previous triangle.
  // Some of those triangles overlap, so paint order matters too.
  const struct {
    const char* name;
    int type;
    std::string shading;
  } cases[] = {
      {"function", 1, "<< /ShadingType 1 /ColorSpace /DeviceRGB /Domain [0 1 0 1] /Matrix [144 0 0 144 0 0] "
                   "/Function << /FunctionType 0 /Domain [0 1 0 1] /Range [0 1 0 1 0 1] /Size [2 2] "
                   "/BitsPerSample 8 /DataSource <ff0000 00ff00 0000ff ffff00> >> >>"},
      {"axial", 2, "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [20 10 120 130] /Extend [true true] " + rgbRamp +
                    " >>"},
      {"axial-stitched", 2, "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 144 0] /Domain [1 0] "
                         "/Extend [true true] /Function << /FunctionType 3 /Domain [0 1] /Bounds [0.4] "
                         "/Encode [0 1 0 1] /Functions [<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> "
                         "<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0.2] /N 2 >>] >> >>"},
      {"radial", 3, "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [60 70 5 72 72 90] /Extend [true true] " +
                     rgbRamp + " >>"},
      {"free-form", 4, "<< /ShadingType 4 /ColorSpace /DeviceRGB /DataSource [0 -10 -10 1 0 0  0 154 -10 0 1 0  "
                    "0 72 154 0 0 1  1 -10 154 1 1 0  2 -10 -10 0 1 1  0 154 -10 0 1 0  0 154 154 1 0 1  "
                    "0 72 154 0 0 1] >>"},
      {"lattice", 5, "<< /ShadingType 5 /ColorSpace /DeviceRGB /VerticesPerRow 3 /DataSource [-10 -10 1 0 0  72 -10 0 1 0  "
                  "154 -10 0 0 1  -10 72 1 1 0  72 60 1 1 1  154 72 0 1 1  -10 154 0 0 0  72 154 1 0 1  154 154 0.5 0.5 0.5] >>"},
      {"coons", 6, "<< /ShadingType 6 /ColorSpace /DeviceRGB /DataSource [0  -10 -10  -10 40  -10 100  -10 154  "
                "40 170  100 170  154 154  154 100  154 40  154 -10  100 -20  40 -20  1 0 0  0 1 0  0 0 1  1 1 0] >>"},
      {"tensor", 7, "<< /ShadingType 7 /ColorSpace /DeviceRGB /DataSource [0  -10 -10  -10 40  -10 100  -10 154  "
                 "40 154  100 154  154 154  154 100  154 40  154 -10  100 -10  40 -10  30 30  40 120  110 110  120 20  "
                 "1 0 0  0 1 0  0 0 1  1 1 0] >>"},
  };
  for (const auto& c : cases) {
    const double psnr = Compare(Ghostscript(c.name, c.shading), c.name, c.type);
    EXPECT_GE(psnr, kThreshold) << c.name;
    // Puts the measured value in the test report, also when the check passes.
    RecordProperty(c.name, std::to_string(psnr));
  }
}

// cairo's gradients: a linear and a radial one with several stops (stitched functions), and a
// mesh pattern of two patches (a tensor-product mesh). cairo paints them with the `sh` operator;
// its user space is turned to the page's default space, so the shading is drawn in that space.
TEST_F(PdfShadeHostTest, CairoGradientsAndMeshesAgreeWithPoppler) {
  // Takes over the caller's reference to the pattern and drops it at the end, so each pattern can
  // be written only once.
  auto write = [&](const std::string& name, cairo_pattern_t* pattern) {
    const std::string path = folder_.Native(name + ".pdf");
    cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 144, 144);
    cairo_t* cr = cairo_create(surface);
    // Together with the scale this maps y to 144 - y: the gradient's start at y = 20 lands 124
    // from the top, which is 20 above the bottom edge.
    cairo_translate(cr, 0, 144);
    cairo_scale(cr, 1, -1);
    cairo_set_source(cr, pattern);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Dropping the last reference finishes the PDF, so this has to come before the path is handed
    // to a reader.
    cairo_surface_destroy(surface);
    cairo_pattern_destroy(pattern);
    return path;
  };
  cairo_pattern_t* linear = cairo_pattern_create_linear(10, 20, 130, 100);
  cairo_pattern_add_color_stop_rgb(linear, 0, 1, 0, 0);
  cairo_pattern_add_color_stop_rgb(linear, 0.5, 1, 1, 0);
  cairo_pattern_add_color_stop_rgb(linear, 1, 0, 0, 1);
  cairo_pattern_set_extend(linear, CAIRO_EXTEND_PAD);
  // The corners lie about 101.8 from the centre of the outer circle, just past its radius of 100,
  // so padding with the last stop's colour fills them.
  cairo_pattern_t* radial = cairo_pattern_create_radial(70, 60, 5, 72, 72, 100);
  cairo_pattern_add_color_stop_rgb(radial, 0, 0, 0.5, 0);
  cairo_pattern_add_color_stop_rgb(radial, 0.6, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(radial, 1, 0.2, 0, 0.6);
  cairo_pattern_set_extend(radial, CAIRO_EXTEND_PAD);
  cairo_pattern_t* mesh = cairo_pattern_create_mesh();
  for (int patch = 0; patch < 2; ++patch) {
    // Patches are 82 wide but step by 72: the first covers -4.75 to 77.25 and the second 67.25 to
    // 149.25. The second paints over the shared strip, so the visible seam is at 67.25.
    const double x = patch * 72 - 4.75;  // the inner seam off the pixel grid
    cairo_mesh_pattern_begin_patch(mesh);
    // Corners are numbered in path order: 0 lower left, 1 lower right, 2 upper right, 3 upper
    // left. Only the bottom side is curved.
    cairo_mesh_pattern_move_to(mesh, x, -5);
    cairo_mesh_pattern_curve_to(mesh, x + 30, 10, x + 50, -10, x + 82, -5);
    cairo_mesh_pattern_line_to(mesh, x + 82, 150);
    cairo_mesh_pattern_line_to(mesh, x, 150);
    cairo_mesh_pattern_line_to(mesh, x, -5);
    cairo_mesh_pattern_set_corner_color_rgb(mesh, 0, 1, 0, 0);
    // Blue is the patch number, so this corner is green in the first patch and cyan in the second.
    cairo_mesh_pattern_set_corner_color_rgb(mesh, 1, 0, 1, patch);
    cairo_mesh_pattern_set_corner_color_rgb(mesh, 2, 0, 0, 1);
    cairo_mesh_pattern_set_corner_color_rgb(mesh, 3, 1, 1, 0);
    cairo_mesh_pattern_end_patch(mesh);
  }
  const struct {
    const char* name;
    cairo_pattern_t* pattern;
  } cases[] = {{"cairo-linear", linear}, {"cairo-radial", radial}, {"cairo-mesh", mesh}};
  for (const auto& c : cases) {
    const double psnr = Compare(write(c.name, c.pattern), c.name);
    EXPECT_GE(psnr, kThreshold) << c.name;
    RecordProperty(c.name, std::to_string(psnr));
  }
}

}  // namespace

namespace {

// The exit status of a command line, with what it wrote on standard error.
int StatusOf(const std::string& command, std::string* errors) {
  *errors = testsupport::CommandOutput(command + " 2>&1 >/dev/null; echo \"status $?\"");
  // The last match is the echoed one, even if the tool's own message contains the same word. The
  // offset 7 skips "status " to reach the digits.
  const size_t at = errors->rfind("status ");
  return at == std::string::npos ? -1 : std::atoi(errors->c_str() + at + 7);
}

TEST(PdfShadeHost, NamesTheFileAndTheReasonWithItsExitStatus) {
  testsupport::ScratchFolder folder;
  const std::string pdf = folder.Native("plain.pdf");
  // Object 1 is a dictionary but no shading. Object 3 has a ShadingType, but its Pattern colour
  // space is one PDF does not allow in a shading. They lead to the two different messages expected
  // below.
  std::ofstream(pdf) << "%PDF-1.4\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
                        "2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n"
                        "3 0 obj\n<< /ShadingType 2 /ColorSpace /Pattern >>\nendobj\n"
                        "trailer\n<< /Root 1 0 R >>\n%%EOF\n";
  const std::string host = OXU_PDFSHADE;
  std::string errors;
  // Status 2 stands for a command line that cannot be used, and 1 for a file or object that cannot
  // be drawn.
  EXPECT_EQ(StatusOf(host, &errors), 2);
  EXPECT_NE(errors.find("usage: oxu-pdfshade FILE OBJ -o OUT.png [--dpi N]"), std::string::npos) << errors;
  EXPECT_EQ(StatusOf(host + " " + pdf + " 1 -o " + folder.Native("out.png"), &errors), 1);
  EXPECT_NE(errors.find(pdf + ": not a shading or a shading pattern"), std::string::npos) << errors;
  EXPECT_EQ(StatusOf(host + " " + pdf + " 3 -o " + folder.Native("out.png"), &errors), 1);
  EXPECT_NE(errors.find("object 3 is not a shading the engine can draw"), std::string::npos) << errors;
  EXPECT_EQ(StatusOf(host + " " + folder.Native("missing.pdf") + " 3 -o " + folder.Native("out.png"), &errors), 1);
  // Object 3 would fail with 1, so a 2 here shows that the resolution is rejected first.
  EXPECT_EQ(StatusOf(host + " " + pdf + " 3 -o out.png --dpi 0", &errors), 2);
}

}  // namespace
