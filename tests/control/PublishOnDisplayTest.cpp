// Publishing with the redactions burnt in from oxu-view on a private X display, as a new user
// would: the demo package with an edit markup of two redactions over "Kitchen" and "Pool", a
// click into the window, the task bar's redact menu, "Finalize Redactions and Publish As",
// "PDF (redacted)", OK in the options and a folder typed into the save dialog. qpdf accepts the
// file, and neither pdftotext nor tesseract on pdftoppm's picture reads either word; the screen
// afterwards is the one before to the pixel, and the find bar finds "Kitchen" in the open
// document again. The container options offered " Unredacted viewing" before the publish, and
// show it greyed afterwards. The menus are found on the screen by what they change, each step
// waits for what it brings, never for a set time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/SettledScreen.h"
#include "support/WaitFor.h"
#include "support/WindowSearch.h"
#include "support/XCloseRequest.h"
#include "support/XServer.h"

namespace {

constexpr auto Output = testsupport::SucceededCommandOutput;

constexpr char kRoomsScript[] =
    "<RedactionScript version=\"3\"><RedactionCommand comment=\"Rooms\"><SearchString string=\"Kitchen\"/>"
    "<SearchString string=\"Pool\"/></RedactionCommand></RedactionScript>";

// The task bar's Redact split button in the window oxu-view opens on a 1024 by 768 screen
// (960 by 704): its body, and its arrow (the last 12 pixels).
constexpr int kRedactBody = 474, kRedactArrow = 507, kBarRow = 15, kBarBottom = 28;
// The popup menus' frame, above their first item and below their last.
constexpr int kMenuBorder = 3;

using testsupport::DifferingPixels;
using testsupport::WaitFor;

struct Box {
  int x = 0, y = 0, width = 0, height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
};

// Where two screenshots differ within the part given ("WxH+X+Y"), in screen pixels; empty when
// they do not.
Box ChangedBox(const std::string& a, const std::string& b, const std::string& part) {
  const std::string trimmed = Output("convert '" + a + "' '" + b + "' -compose difference -composite -crop " + part +
                                     " -threshold 0 -trim -format '%w %h %X %Y' info: 2>/dev/null");
  Box box;
  if (std::sscanf(trimmed.c_str(), "%d %d +%d +%d", &box.width, &box.height, &box.x, &box.y) != 4) return {};
  // A part without any difference trims to a single pixel.
  if (box.width <= 1 && box.height <= 1) return {};
  return box;
}

// The pixels of a part of a picture that are nearly black: text drawn in the window text colour,
// which greyed text never is.
long BlackPixels(const std::string& picture, const Box& part) {
  const std::string crop = std::to_string(part.width) + "x" + std::to_string(part.height) + "+" +
                           std::to_string(part.x) + "+" + std::to_string(part.y);
  const std::string count = Output("convert '" + picture + "' -crop " + crop +
                                   " +repage -colorspace gray -threshold 25% -negate -format '%[fx:mean*w*h]' info:");
  return count.empty() ? -1 : std::lround(std::atof(count.c_str()));
}

class PublishOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    OXU_NEED_PROGRAM("Xvfb", "xvfb");
    OXU_NEED_PROGRAM("xdotool", "xdotool");
    OXU_NEED_PROGRAM("import", "imagemagick");
    OXU_NEED_PROGRAM("qpdf", "qpdf");
    OXU_NEED_PROGRAM("pdftotext", "poppler-utils");
    OXU_NEED_PROGRAM("tesseract", "tesseract-ocr");
    static testsupport::XServer server(1024, 768);
    ASSERT_TRUE(server.Running()) << server.Problem();
    Park();
    // The demo package and the edit markup of the two redactions, made headless by the control.
    ASSERT_EQ(std::system(("'" OXU_GENERATE "' '" OXU_DEMO_SOURCE "' '" + folder.Native("demo") + "' >/dev/null").c_str()), 0);
    index = folder.Native("demo/Index.xdl");
    markup = folder.Native("rooms.xml");
    const std::string registry = folder.Native("registry");
    ASSERT_EQ(std::system(("'" OXU_HOST "' --registry '" + registry + "' --register '" OXU_CONTROL "' >/dev/null").c_str()), 0);
    std::ofstream(folder.Native("rooms.xrs")) << kRoomsScript;
    std::ofstream(folder.Native("make.txt")) << "create OrlixClientX.OrlixClientXView_1 960 704\nput Filename \"" << index
                                             << "\"\ncall NewMarkup\nput SuppressInfoMessages 1\ncall RedactFromScript \""
                                             << folder.Native("rooms.xrs") << "\" ?\ncall SaveAsMarkupEdit \"" << markup
                                             << "\"\n";
    const std::string made =
        testsupport::CommandOutput("'" OXU_HOST "' --registry '" + registry + "' '" + folder.Native("make.txt") + "'");
    ASSERT_NE(made.find("NumRedactions=2"), std::string::npos) << made;
  }

  // The pointer rests outside every window, where it lights no button.
  static void Park() { ASSERT_EQ(std::system("xdotool mousemove 1020 764"), 0); }
  // A point of the viewer's window, as a screen point "X Y".
  std::string At(int x, int y) const { return std::to_string(left + x) + " " + std::to_string(top + y); }
  static void Xdo(const std::string& actions) { ASSERT_EQ(std::system(("xdotool " + actions).c_str()), 0) << actions; }

  // A screenshot once the viewer rests and the screen shows what is asked for; empty when that
  // did not come.
  std::string Settled(const std::function<bool(const std::string&)>& shows = {}) {
    return screen.Settled([&](const std::string& shot) { return !shows || shows(shot); });
  }

  // Opens the redact menu from its arrow, then "Finalize Redactions and Publish As", and clicks
  // its item `item` (0 "PDF (redacted)", 1 "TIFF (redacted)", 2 "CSF"). The menus are where the
  // screen changed.
  void ChooseFinalizeItem(int item) {
    const std::string below = "1024x" + std::to_string(768 - top - kBarBottom) + "+0+" + std::to_string(top + kBarBottom);
    const std::string closed = Settled();
    ASSERT_FALSE(closed.empty());
    Xdo("mousemove " + At(kRedactArrow, kBarRow) + " click 1");
    Box menu;
    const std::string opened = Settled([&](const std::string& shot) { return !(menu = ChangedBox(closed, shot, below)).Empty(); });
    ASSERT_FALSE(opened.empty()) << "the redact arrow opened no menu";
    // The first item holds the sub-menu, which opens beside the menu once it is pointed at.
    Xdo("mousemove " + std::to_string(menu.x + 30) + " " + std::to_string(menu.y + kMenuBorder + 4));
    const std::string beside = std::to_string(1024 - menu.x - menu.width) + "x768+" + std::to_string(menu.x + menu.width) + "+0";
    Box submenu;
    ASSERT_FALSE(Settled([&](const std::string& shot) { return !(submenu = ChangedBox(opened, shot, beside)).Empty(); })
                     .empty())
        << "the sub-menu did not open";
    const int itemHeight = (submenu.height - 2 * kMenuBorder) / 3;
    ASSERT_GT(itemHeight, 8) << submenu.height;
    // Along the first item's row into the sub-menu, then down to the item.
    const int row = submenu.y + kMenuBorder + itemHeight / 2;
    Xdo("mousemove " + std::to_string(submenu.x + 30) + " " + std::to_string(row));
    Xdo("mousemove " + std::to_string(submenu.x + 30) + " " + std::to_string(row + item * itemHeight) + " click 1");
    Park();
  }

  // The container options as they show when opened from the menu, photographed, then cancelled.
  std::string CsfOptions() {
    ChooseFinalizeItem(2);
    const std::string dialog = testsupport::WaitForWindowReady("^CSF Publish Options");
    EXPECT_FALSE(dialog.empty()) << "CSF opened no options";
    if (dialog.empty()) return {};
    // Photographed once it is drawn and the viewer rests.
    const std::string picture = screen.Settled([](const std::string&) { return true; }, dialog);
    EXPECT_FALSE(picture.empty()) << "the options never held still";
    Xdo("key Escape");
    EXPECT_TRUE(testsupport::WaitUntilNoWindowNamed("^CSF Publish Options"));
    return picture;
  }

  testsupport::ScratchFolder folder;
  testsupport::SettledScreen screen{folder.path().string()};
  std::string index, markup;
  int left = 0, top = 0;
};

TEST_F(PublishOnDisplay, ARedactedPdfFromTheTaskBarKeepsNeitherWordAndTheDocumentAsItWas) {
  testsupport::ChildProgram viewer({OXU_VIEW, index, "--markup-edit", markup});
  ASSERT_TRUE(viewer.Started());
  const std::string xid = testsupport::WaitForWindowReady("Index.xdl$");
  ASSERT_FALSE(xid.empty());
  const std::string geometry = Output("xdotool getwindowgeometry --shell " + xid);
  ASSERT_EQ(std::sscanf(geometry.c_str() + geometry.find("X="), "X=%d\nY=%d", &left, &top), 2) << geometry;
  const int width = std::atoi(geometry.c_str() + geometry.find("WIDTH=") + 6);
  ASSERT_EQ(width, 960) << geometry;

  // Into the page, then the task bar's Redact: the redaction tools come up on the left.
  Xdo("mousemove " + At(500, 400) + " click 1 mousemove " + At(kRedactBody, kBarRow) + " click 1");
  Park();
  const std::string offered = CsfOptions();
  ASSERT_FALSE(offered.empty());
  const std::string before = Settled();
  ASSERT_FALSE(before.empty());

  ChooseFinalizeItem(0);
  const std::string options = testsupport::WaitForWindowReady("^PDF Publish Options");
  ASSERT_FALSE(options.empty()) << "PDF (redacted) opened no options: " << viewer.Output();
  Xdo("key Return");
  // The save dialog proposes the document's name with the caret before it: the folder typed
  // there makes the path.
  const std::string save = testsupport::WaitForWindowReady("^Export to PDF$");
  ASSERT_FALSE(save.empty()) << viewer.Output();
  const std::string out = folder.Native("published");
  std::filesystem::create_directories(out);
  Xdo("type --delay 20 '" + out + "/'");
  Xdo("key Return");
  std::string pdf;
  ASSERT_TRUE(WaitFor([&] {
    for (const auto& entry : std::filesystem::directory_iterator(out))
      if (entry.path().extension() == ".pdf") pdf = entry.path().string();
    return !pdf.empty() && std::system(("qpdf --check '" + pdf + "' >/dev/null 2>&1").c_str()) == 0;
  })) << "no PDF that qpdf accepts was published: " << pdf;

  std::string read = Output("pdftotext '" + pdf + "' -");
  const std::string page = folder.Native("page");
  ASSERT_EQ(std::system(("pdftoppm -r 150 -f 1 -l 1 -png -singlefile '" + pdf + "' '" + page + "'").c_str()), 0);
  read += Output("tesseract '" + page + ".png' stdout 2>/dev/null");
  EXPECT_EQ(read.find("Kitchen"), std::string::npos) << read;
  EXPECT_EQ(read.find("Pool"), std::string::npos) << read;
  EXPECT_NE(read.find("Living"), std::string::npos) << "the rest of the page is gone: " << read;

  // The window as it was: the same page, the markups shown as before.
  EXPECT_FALSE(Settled([&](const std::string& shot) { return DifferingPixels(before, shot) == 0; }).empty())
      << "the screen after the publish is not the one before";

  // The find bar (at the right end of the row under the task bar) finds the covered word in the
  // open document: its results list the hit.
  const int bar = width - 261, row = 27 + 15;
  Xdo("mousemove " + At(bar + 86, row) + " click 1");
  Xdo("type --delay 50 Kitchen");
  Xdo("key Return");
  Xdo("mousemove " + At(bar + 247, row) + " click 1");
  const std::string results = testsupport::WaitForWindowReady("^Search Results: 1 found$");
  EXPECT_FALSE(results.empty()) << "the open document's search does not find Kitchen";
  if (!results.empty()) {
    ASSERT_TRUE(testsupport::SendDeleteWindow(static_cast<xcb_window_t>(std::stoul(results))));
    ASSERT_TRUE(testsupport::WaitUntilNoWindowNamed("^Search Results"));
  }
  Park();

  // What was burnt in is not offered unredacted any more: the option alone changed, to grey.
  const std::string greyed = CsfOptions();
  ASSERT_FALSE(greyed.empty());
  const std::string size = Output("identify -format '%wx%h' '" + offered + "'");
  const Box changed = ChangedBox(offered, greyed, size + "+0+0");
  ASSERT_FALSE(changed.Empty()) << "the container options look as they did before the publish";
  int dialogWidth = 0, dialogHeight = 0;
  ASSERT_EQ(std::sscanf(size.c_str(), "%dx%d", &dialogWidth, &dialogHeight), 2) << size;
  // The option stands in the right half, in the upper fifth.
  EXPECT_GT(changed.x, dialogWidth / 2) << changed.x;
  EXPECT_LT(changed.y + changed.height, dialogHeight / 3) << changed.y << " " << changed.height;
  EXPECT_GT(BlackPixels(offered, changed), 0) << "the option was not offered before the publish";
  EXPECT_EQ(BlackPixels(greyed, changed), 0) << "the option is still offered";

  ASSERT_TRUE(testsupport::SendDeleteWindow(static_cast<xcb_window_t>(std::stoul(xid))));
  ASSERT_TRUE(viewer.WaitForExit());
  EXPECT_EQ(viewer.Status(), 0) << viewer.Output();
}

}  // namespace
