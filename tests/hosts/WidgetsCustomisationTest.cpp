// oxu-widgets with a theme: the bar is the task region, so the built-in theme Black fills it
// with bitmap 2907 and draws its labels white; a theme whose picture cannot load keeps the fill
// but takes the colours. The pictures are read back with cairo, the bitmap with ImageMagick.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/XServer.h"

namespace {

// Components start at -1, a value Picture::At never gives. If convert prints nothing, PixelOf
// returns them unchanged, and the comparison fails instead of matching a black pixel.
struct Rgb {
  int r = -1, g = -1, b = -1;
  bool operator==(const Rgb&) const = default;
};

// Owns one cairo surface from construction to destruction. Cairo answers a failed load with a
// surface in an error state, not with null, so the destructor needs no check. Good() has to be
// true before At or Holds is called, because an error surface has no pixel data.
class Picture {
 public:
  explicit Picture(const std::string& path) : surface_(cairo_image_surface_create_from_png(path.c_str())) {}
  ~Picture() { cairo_surface_destroy(surface_); }
  bool Good() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
  int Height() const { return cairo_image_surface_get_height(surface_); }
  // Reads one pixel straight from memory, taking it as a 32-bit word with red, green and blue
  // below the top byte: 0xFFFF8000 gives 255, 128, 0. The top byte is dropped. Coordinates are not
  // checked, so the caller keeps them inside the picture.
  Rgb At(int x, int y) const {
    // Cairo requires a flush before its pixel memory is read directly.
    cairo_surface_flush(surface_);
    // The stride is counted in bytes and may exceed four times the width, so the row is found on
    // the byte pointer before the cast to 32-bit pixels.
    const auto* row = cairo_image_surface_get_data(surface_) + cairo_image_surface_get_stride(surface_) * y;
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return Rgb{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
  }
  // Whether any pixel of the rectangle has that colour.
  bool Holds(int x0, int y0, int width, int height, Rgb colour) const {
    // The right and bottom edges are exclusive, and a rectangle without width or height holds no
    // colour.
    for (int y = y0; y < y0 + height; ++y)
      for (int x = x0; x < x0 + width; ++x)
        if (At(x, y) == colour) return true;
    return false;
  }

 private:
  cairo_surface_t* surface_;
};

// ImageMagick's reading of one pixel of a picture file.
Rgb PixelOf(const std::string& path, int x, int y) {
  // The fx channels run from 0 to 1, so each is scaled to 0..255 and cut to an integer. The output
  // is three numbers with blanks between them, ready for the stream below.
  const std::string text = testsupport::CommandOutput("convert '" + path + "' -format '%[fx:int(255*p{" +
                                                      std::to_string(x) + "," + std::to_string(y) +
                                                      "}.r)] %[fx:int(255*p{" + std::to_string(x) + "," +
                                                      std::to_string(y) + "}.g)] %[fx:int(255*p{" + std::to_string(x) +
                                                      "," + std::to_string(y) + "}.b)]' info:");
  Rgb rgb;
  std::istringstream(text) >> rgb.r >> rgb.g >> rgb.b;
  return rgb;
}

class WidgetsCustomisation : public ::testing::Test {
 protected:
  // Runs the host; its exit status, with what it printed on standard error in `errors`.
  int Run(const std::string& options, const std::string& png, std::string* errors = nullptr) {
    const std::string errorPath = folder.Native("errors.txt");
    // The options go to the shell as they are, so a caller quotes its own paths and may pass
    // several words. The shell empties the error file on each run, so one run's messages never mix
    // with the next one's.
    const int status = std::system((std::string(OXU_WIDGETS) + " " + options + " --png '" + png + "' > /dev/null 2> '" +
                                    errorPath + "'")
                                       .c_str());
    if (errors) {
      std::ifstream in(errorPath);
      errors->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // std::system returns a wait status, which has to be unpacked to get the host's 0, 2 or 3. A
    // shell that did not exit normally gives -1, which no test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // GoogleTest builds the fixture anew for each test, so tests can reuse file names such as
  // plain.png.
  testsupport::ScratchFolder folder;
};

// The "Open" button's label part, from the host's widget line for 201.
constexpr int kOpenX = 3, kOpenY = 21, kOpenWidth = 61, kOpenHeight = 22;

TEST_F(WidgetsCustomisation, BlackFillsTheTaskBarFromItsBitmapAndWhitensTheLabels) {
  OXU_NEED_PROGRAM("convert", "imagemagick");
  const std::string plain = folder.Native("plain.png"), black = folder.Native("black.png");
  ASSERT_EQ(Run("", plain), 0);
  ASSERT_EQ(Run("--theme Black", black), 0);
  Picture themed(black), unthemed(plain);
  ASSERT_TRUE(themed.Good() && unthemed.Good());
  const std::string bitmap = std::string(OXU_SOURCE_DIR) + "/res/viewer/themes/black_task.bmp";
  // The rows lie on both sides of the seam between two 40-pixel tiles: 39 is the last row of the
  // first tile, while 40 and 41 must repeat rows 0 and 1. The bar's last row is checked whatever
  // its height. Column 1 lies left of the button, which starts at 3.
  for (int y : {0, 1, 20, 39, 40, 41, themed.Height() - 1}) {
    SCOPED_TRACE(y);
    EXPECT_EQ(themed.At(1, y), PixelOf(bitmap, 1, y % 40)) << "the bitmap is tiled over the bar";
  }
  const Rgb white{255, 255, 255};
  // The search leaves out the first 30 pixels of the label part, so it covers x from 33 to 63. One
  // pure white pixel is enough.
  EXPECT_TRUE(themed.Holds(kOpenX + 30, kOpenY, kOpenWidth - 30, kOpenHeight, white));
  // Here the rectangle also loses two pixels at the top, right and bottom (x 33 to 61, y 23 to
  // 40), so white at those edges does not count as a label.
  EXPECT_FALSE(unthemed.Holds(kOpenX + 30, kOpenY + 2, kOpenWidth - 32, kOpenHeight - 4, white))
      << "the default labels are dark on a light bar";
}

TEST_F(WidgetsCustomisation, APictureThatCannotLoadKeepsTheFillButTheColoursApply) {
  const std::string theme = folder.Native("theme.xml");
  // Nothing creates missing.png, so the region's picture fails to load while its foreground stays
  // valid. The colour is written with alpha first: #ffff0000 is opaque red, the 255, 0, 0 searched
  // for below.
  std::ofstream(theme) << "<theme name=\"Red\" schema-version=\"7.0.0\" locale=\"en-US\"><regions>"
                          "<region name=\"TaskRegion\" dark=\"true\" foreground=\"#ffff0000\">"
                          "<background-image value=\"" << folder.Native("missing.png")
                       << "\" stretch-x=\"true\"/></region></regions></theme>";
  const std::string plain = folder.Native("plain.png"), red = folder.Native("red.png");
  ASSERT_EQ(Run("", plain), 0);
  ASSERT_EQ(Run("--theme '" + theme + "'", red), 0);
  Picture themed(red), unthemed(plain);
  ASSERT_TRUE(themed.Good() && unthemed.Good());
  EXPECT_EQ(themed.At(1, 1), unthemed.At(1, 1));
  EXPECT_TRUE(themed.Holds(kOpenX + 30, kOpenY, kOpenWidth - 30, kOpenHeight, Rgb{255, 0, 0}));
}

TEST_F(WidgetsCustomisation, ThemesAndExtensionsThatDoNotReadEndWithStatusThree) {
  const std::string bad = folder.Native("bad.xml");
  // The root has no name attribute, which is what the message must report.
  std::ofstream(bad) << "<theme><regions/></theme>";
  const std::string badExtension = folder.Native("extension.xml");
  std::ofstream(badExtension) << "<extension schema-version=\"7.0.0\" locale=\"en-US\"><controls>"
                                 "<drop-down-button xid=\"1\"/></controls></extension>";
  std::string errors;
  EXPECT_EQ(Run("--theme '" + bad + "'", folder.Native("a.png"), &errors), 3);
  EXPECT_NE(errors.find("missing required attribute 'name'"), std::string::npos) << errors;
  EXPECT_EQ(Run("--theme 'No Such Theme'", folder.Native("a.png"), &errors), 3);
  EXPECT_NE(errors.find("No Such Theme: no such file, nor a built-in theme of that name"), std::string::npos) << errors;
  EXPECT_EQ(Run("--extension '" + badExtension + "'", folder.Native("a.png"), &errors), 3);
  EXPECT_NE(errors.find("'arrow-direction'"), std::string::npos) << errors;
  // No theme name is given, so the next word on the command line is --png. This must end with 2,
  // distinct from the 3 of a theme or extension that does not read.
  EXPECT_EQ(Run("--theme", folder.Native("a.png"), &errors), 2);
}

}  // namespace
