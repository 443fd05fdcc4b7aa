// oxu-view's side panels on a private X display, driven with the X tools as a person would: a
// click on the bar at the right edge opens the thumbnails of a 30-page package, a click on a
// thumbnail (after the wheel scrolled the grid) shows its page, Ctrl+T closes and reopens the
// panels, dragging the bar to the left widens them by as much as the bar moved, and Ctrl+B
// shows the bookmarks, whose names tesseract reads and a click on one of which shows its page.
// With a compare file the panel first shows the two documents as "Open File" and "Compare
// File" with their page stacks; a click on the first shows its pages alone, Ctrl+Tab the other's.
// The labels are drawn in the face that stands in for "Calibri". Over an edit markup of three
// blockouts, the verify panel's buttons step through them and its filters by reason and by
// colour choose among them; its buttons show their pictures and its description area says that
// the host describes no reason. Each picture is taken once the viewer rests and the screen shows
// what is asked for. The panels open as wide as the display settings keep them (216 pixels).
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "control/ThumbnailPanelPackage.h"
#include "support/CommandOutput.h"
#include "support/PictureOnScreen.h"
#include "support/ScratchFolder.h"
#include "support/ScreenWords.h"
#include "support/SettledScreen.h"
#include "support/WindowSearch.h"
#include "support/XCloseRequest.h"
#include "support/XServer.h"

namespace OXU::testing {
namespace {

// What a command printed; empty when it failed.
constexpr auto Output = testsupport::SucceededCommandOutput;

// How many pixels of a part (WIDTHxHEIGHT+X+Y) of one picture differ from a part of the same
// size, perhaps elsewhere, in another; -1 when they cannot be compared.
long DifferingPixelsMoved(const std::string& a, const std::string& partA, const std::string& b,
                          const std::string& partB) {
  const std::string count = Output("convert '" + a + "' -crop " + partA + " +repage png:- | compare -metric AE - '" +
                                   b + "[" + partB + "]' null: 2>&1; true");
  return count.empty() ? -1 : std::atol(count.c_str());
}

long DifferingPixels(const std::string& a, const std::string& b, const std::string& part) {
  return DifferingPixelsMoved(a, part, b, part);
}

// The share of dark pixels in a part of a picture, from 0 to 1.
double DarkShare(const std::string& picture, const std::string& part) {
  const std::string share = Output("convert '" + picture + "' -crop " + part +
                                   " +repage -colorspace gray -threshold 50% -negate -format '%[fx:mean]' info:");
  return share.empty() ? -1 : std::atof(share.c_str());
}

// The pixels of exactly one colour ("rgb(R,G,B)") in a part of a picture: how many, and their
// bounds as WIDTHxHEIGHT+X+Y within the part (empty when none or they cannot be counted).
struct ColourPixels {
  long count = -1;
  std::string bounds;
};
ColourPixels PixelsOf(const std::string& picture, const std::string& part, const std::string& colour) {
  const std::string mask = "convert '" + picture + "' -crop " + part + " +repage -alpha off -fill black +opaque '" +
                           colour + "' -fill white -opaque '" + colour + "' ";
  ColourPixels found;
  const std::string count = Output(mask + "-format '%[fx:round(mean*w*h)]' info:");
  found.count = count.empty() ? -1 : std::atol(count.c_str());
  if (found.count > 0) found.bounds = Output(mask + "-format '%@' info:");
  return found;
}

constexpr int kPanelWidth = 216;
// The thumbnail grid's top: the tab strip (34) and the page buttons (22 + 7) below the task bar
// and the information bar.
constexpr int kGridTop = 1 + 27 + 28 + 34 + 29;

using Word = testsupport::ScreenWord;
constexpr auto WordsIn = testsupport::WordsOnScreen;

// The lines tesseract reads in a block of a picture, with a space between them. The picture is
// enlarged and made black and white first; `inverted`, what is light becomes dark, so that a
// highlighted line of light letters reads as well as the others.
std::string LinesIn(const std::string& picture, const std::string& part, bool inverted = false) {
  const std::string lines = Output("convert '" + picture + "' -crop " + part + " +repage -colorspace gray " +
                                   (inverted ? "-negate -resize 300% -threshold 40%" : "-resize 300% -threshold 60%") +
                                   " png:- | tesseract - - --psm 6 2>/dev/null");
  std::string text;
  for (char c : lines) {
    const bool space = c == ' ' || c == '\n' || c == '\f';
    if (!space) text.push_back(c);
    else if (!text.empty() && text.back() != ' ') text.push_back(' ');
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Whether what tesseract read is the text meant. The panels' small letters are drawn without
// smoothing, and tesseract takes "1", "l", "i" and "I" for one another and now and then drops
// or changes a letter: the two are compared without case and spaces, with those letters taken
// as one, other digits alike and in the same order, and at most one letter in eight differing.
bool ReadsAs(const std::string& read, const std::string& meant) {
  const auto key = [](const std::string& text) {
    std::string folded;
    for (char c : text) {
      if (c == ' ') continue;
      const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      folded.push_back(lower == '1' || lower == 'i' || lower == '|' || lower == '!' ? 'l' : lower);
    }
    return folded;
  };
  const auto digits = [](const std::string& text) {
    std::string only;
    for (char c : text)
      if (std::isdigit(static_cast<unsigned char>(c))) only.push_back(c);
    return only;
  };
  const std::string a = key(read), b = key(meant);
  if (digits(a) != digits(b)) return false;
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()] <= b.size() / 8;
}

std::string Part(int width, int height, int x, int y) {
  return std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(x) + "+" + std::to_string(y);
}

class SidePanelsOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    OXU_NEED_PROGRAM("Xvfb", "xvfb");
    OXU_NEED_PROGRAM("xdotool", "xdotool");
    OXU_NEED_PROGRAM("import", "imagemagick");
    OXU_NEED_PROGRAM("tesseract", "tesseract-ocr");
    static testsupport::XServer server(1024, 768);
    ASSERT_TRUE(server.Running()) << server.Problem();
    ASSERT_EQ(std::system("xdotool mousemove 1020 764"), 0);
  }
  // A picture of the window (or of the whole screen, for what opens over it) once the viewer
  // rests and it shows what is asked for; empty when that did not come.
  std::string Settled(const std::function<bool(const std::string&)>& shows, bool wholeScreen = false) {
    return screen.Settled(shows, wholeScreen ? std::string("root") : xid);
  }
  void Run(const std::string& actions) {
    ASSERT_EQ(std::system(("xdotool " + actions).c_str()), 0) << actions;
  }
  void At(int x, int y, const std::string& then) {
    Run("mousemove --window " + xid + " " + std::to_string(x) + " " + std::to_string(y) + " " + then);
  }
  // The document area, left of where the open panels and their scroll bars come.
  std::string DocumentPart() const { return Part(width - 300, height - 80, 0, 40); }
  // The open panels' columns at the right edge, inside the control's one-pixel frame.
  std::string PanelsPart() const { return Part(kPanelWidth, height - 80, width - 1 - kPanelWidth, 40); }

  // oxu-view started with `arguments`, clicked into once its document shows, and its side
  // panels opened with the bar's button: `shown` is the window before they opened, `opened`
  // once they show.
  void ShowWithPanelsOpen(const std::vector<std::string>& arguments) {
    ASSERT_NO_FATAL_FAILURE(StartViewer(arguments));
    At(300, 300, "click 1");
    shown = Settled([&](const std::string& shot) { return DarkShare(shot, DocumentPart()) > 0.001; });
    ASSERT_FALSE(shown.empty()) << "the first page never showed";
    // The bar's button sits in the middle of the bar, below the information bar.
    At(width - 6, height / 2 + 14, "click 1");
    opened = Settled([&](const std::string& shot) {
      return DifferingPixels(shown, shot, PanelsPart()) > kPanelWidth * 200 && DarkShare(shot, PanelsPart()) > 0.002;
    });
    ASSERT_FALSE(opened.empty()) << "the bar's button did not open the panels";
  }
  // oxu-view started with `arguments`; its window titled with the file, its size and place.
  void StartViewer(const std::vector<std::string>& arguments) {
    viewer = std::make_unique<testsupport::ChildProgram>(arguments);
    ASSERT_TRUE(viewer->Started());
    xid = testsupport::WaitForWindowNamed("Index.xdl$");
    ASSERT_FALSE(xid.empty()) << "no window titled with the file";
    std::istringstream geometry(Output("xdotool getwindowgeometry --shell " + xid));
    for (std::string line; std::getline(geometry, line);) {
      if (line.rfind("WIDTH=", 0) == 0) width = std::atoi(line.c_str() + 6);
      if (line.rfind("HEIGHT=", 0) == 0) height = std::atoi(line.c_str() + 7);
      if (line.rfind("X=", 0) == 0) screenX = std::atoi(line.c_str() + 2);
      if (line.rfind("Y=", 0) == 0) screenY = std::atoi(line.c_str() + 2);
    }
    ASSERT_GT(width, 400);
    ASSERT_GT(height, 400);
  }
  // Closes the window as the window manager would; the viewer ends without a fault.
  void CloseWindow() {
    ASSERT_TRUE(testsupport::SendDeleteWindow(static_cast<xcb_window_t>(std::stoul(xid))));
    ASSERT_TRUE(viewer->WaitForExit());
    EXPECT_EQ(viewer->Status(), 0) << viewer->Output();
  }

  testsupport::ScratchFolder folder;
  testsupport::SettledScreen screen{folder.path().string()};
  std::unique_ptr<testsupport::ChildProgram> viewer;
  std::string xid;
  int width = 0;
  int height = 0;
  // Where the window's top left corner is on the screen.
  int screenX = 0, screenY = 0;
  std::string shown, opened;
};

TEST_F(SidePanelsOnDisplay, TheBarOpensThumbnailsThatShowTheirPagesAndFollowKeysAndDrag) {
  EXPECT_NE(Output("fc-match Calibri").find("Carlito"), std::string::npos) << "Carlito stands in for Calibri";
  ASSERT_NO_FATAL_FAILURE(ShowWithPanelsOpen({OXU_VIEW, ThirtyPagePackage(folder)}));
  // The pages differ only in their number, some hundred pixels.
  const std::string document = DocumentPart();
  const std::string panels = PanelsPart();
  const std::string& first = shown;

  // The grid's top: the tab strip (34) and the page buttons (22 + 7) below the task bar and the
  // information bar.
  const int gridLeft = width - 1 - kPanelWidth;
  // The first label, "Page 1", is as wide and high as those words drawn in Carlito at the labels'
  // 14 pixels; the faces that would stand in otherwise (Liberation Sans, DejaVu Sans) are 7 or
  // more pixels wider.
  const auto inkSize = [](const std::string& command) {
    std::istringstream size(Output(command + " -colorspace gray -threshold 50% -negate -trim -format '%w %h' info:"));
    std::pair<int, int> measured{-1, -1};
    size >> measured.first >> measured.second;
    return measured;
  };
  // The labels may come a little after the panel.
  std::pair<int, int> label;
  const std::string labelled = Settled([&](const std::string& shot) {
    label = inkSize("convert '" + shot + "' -crop " + Part(kPanelWidth - 20, 19, gridLeft, kGridTop + 112) + " +repage");
    return label.first > 1;
  });
  ASSERT_FALSE(labelled.empty()) << "the first thumbnail has no label";
  const auto carlito = inkSize("convert +antialias -background white -fill black -font Carlito -pointsize 14 "
                               "label:'Page 1'");
  ASSERT_GT(carlito.first, 0) << "ImageMagick cannot draw in Carlito";
  EXPECT_NEAR(label.first, carlito.first, 1) << "the label is not drawn in Carlito";
  EXPECT_NEAR(label.second, carlito.second, 1) << "the label is not drawn in Carlito";

  // Four notches scroll four rows of 134; the seventh thumbnail is then the third row.
  At(gridLeft + 90, kGridTop + 60, "click 1");
  for (int notch = 0; notch < 4; ++notch) At(gridLeft + 90, kGridTop + 60, "click 5");
  const std::string scrolled =
      Settled([&](const std::string& shot) { return DifferingPixels(labelled, shot, panels) > 1000; });
  ASSERT_FALSE(scrolled.empty()) << "the wheel did not scroll the thumbnails";
  At(gridLeft + 90, kGridTop + 2 * 134 + 60, "click 1");
  const std::string seventh =
      Settled([&](const std::string& shot) { return DifferingPixels(first, shot, document) > 100; });
  ASSERT_FALSE(seventh.empty()) << "a click on the thumbnail did not change the page";
  // The same page reached with the keys: Home, then six times Page Down.
  At(300, 300, "click 1 key Home Next Next Next Next Next Next");
  EXPECT_FALSE(Settled([&](const std::string& shot) { return DifferingPixels(seventh, shot, document) == 0; }).empty())
      << "the thumbnail clicked was not page 7";

  // Ctrl+T closes the panels (the screen right of the document is as at the start) and opens
  // them again.
  Run("key --window " + xid + " ctrl+t");
  const std::string closed =
      Settled([&](const std::string& shot) { return DifferingPixels(first, shot, panels) == 0; });
  EXPECT_FALSE(closed.empty()) << "Ctrl+T did not close the panels";
  Run("key --window " + xid + " ctrl+t");
  const std::string reopened =
      Settled([&](const std::string& shot) { return DifferingPixels(first, shot, panels) > kPanelWidth * 200; });
  ASSERT_FALSE(reopened.empty()) << "Ctrl+T did not open the panels again";

  // Dragging the bar by its middle 100 pixels to the left. Once the cursor leaves the bar the
  // panels' edge is where the cursor is, with the bar left of it: the bar moves the 100 pixels
  // and the 6 from its middle to the panels' edge, and stands there whole.
  const int barLeft = width - 1 - kPanelWidth - 10;
  const int barX = barLeft + 5;
  const std::string widened = Part(90, height - 80, barLeft - 95, 40);
  At(barX, 200, "mousedown 1 mousemove_relative --sync -- -50 0 mousemove_relative --sync -- -50 0 mouseup 1");
  // The bar between the bars above it, which span the window, and its button.
  const int barTop = 1 + 27 + 28 + 8, barHeight = height / 2 - 40 - barTop;
  const std::string bar = Part(10, barHeight, barLeft, barTop);
  const auto barAt = [&](const std::string& shot, int shift) {
    return DifferingPixelsMoved(reopened, bar, shot, Part(10, barHeight, barLeft - shift, barTop));
  };
  const std::string dragged = Settled([&](const std::string& shot) {
    return DifferingPixels(reopened, shot, widened) > 90 * 200 && barAt(shot, 106) == 0;
  });
  ASSERT_FALSE(dragged.empty()) << "dragging the bar did not widen the panels by the 106 columns it moved";
  EXPECT_GT(barAt(dragged, 105), 0) << "the bar stands one column further right";
  EXPECT_GT(barAt(dragged, 107), 0) << "the bar stands one column further left";

  // Ctrl+B in the document shows the bookmarks; a click on a name shows its page (12).
  At(300, 300, "click 1 key Home");
  Run("key --window " + xid + " ctrl+b");
  const int listLeft = width - 1 - kPanelWidth - 100;
  std::vector<Word> names;
  const std::string listed = Settled([&](const std::string& shot) {
    names = WordsIn(shot, kPanelWidth + 100, 200, listLeft, kGridTop - 29);
    int found = 0;
    for (const Word& word : names) found += word.text == "Foundations" || word.text == "Framing" || word.text == "Roofing";
    return found == 3;
  });
  ASSERT_FALSE(listed.empty()) << "the bookmark tab does not list the three names";
  const auto framing = std::find_if(names.begin(), names.end(), [](const Word& word) { return word.text == "Framing"; });
  ASSERT_NE(framing, names.end());
  At(framing->x, framing->y, "click 1");
  const std::string jumped =
      Settled([&](const std::string& shot) { return DifferingPixels(listed, shot, document) > 100; });
  ASSERT_FALSE(jumped.empty()) << "a click on the bookmark did not change the page";
  At(300, 300, "click 1 key Home Next Next Next Next Next Next Next Next Next Next Next");
  EXPECT_FALSE(Settled([&](const std::string& shot) { return DifferingPixels(jumped, shot, document) == 0; }).empty())
      << "the bookmark did not show page 12";

  CloseWindow();
}

// An edit markup of three blockouts down the right of a letter page, from top to bottom:
// "Privacy", one without a reason, "Legal". They are the user's own, so that the panel may
// select them.
std::string ThreeBlockouts(const testsupport::ScratchFolder& folder) {
  const passwd* user = getpwuid(geteuid());
  const std::string path = folder.Native("three.xml");
  std::ofstream markup(path);
  markup << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OXUMarkupDocument majorversion=\"2\" minorversion=\"9\" "
            "revision=\"0\"><PageList><Page index=\"0\" left=\"0\" bottom=\"0\" right=\"850\" top=\"1100\"><AuthorList>"
            "<Author name=\"" << (user != nullptr ? user->pw_name : "") << "\">";
  const struct {
    const char* reason;
    int bottom;
  } blockouts[] = {{"Privacy", 780}, {nullptr, 520}, {"Legal", 260}};
  int n = 0;
  for (const auto& blockout : blockouts) {
    const std::string top = std::to_string(blockout.bottom + 80), bottom = std::to_string(blockout.bottom);
    markup << "<Blockout guid=\"2A1E2D3C4B5A69788796A5B4C3D2E1F" << ++n
           << "\" time=\"1700000000\" creationtime=\"1700000000\" color=\"0|0|255\" blockoutcolor=\"0|0|255\""
           << (blockout.reason != nullptr ? std::string(" comment=\"") + blockout.reason + "\"" : std::string())
           << "><PointList pointcount=\"4\"><Point><x>600</x><y>" << bottom << "</y></Point><Point><x>780</x><y>" << bottom
           << "</y></Point><Point><x>780</x><y>" << top << "</y></Point><Point><x>600</x><y>" << top
           << "</y></Point></PointList></Blockout>";
  }
  markup << "</Author></AuthorList></Page></PageList></OXUMarkupDocument>\n";
  return path;
}

// The verify panel as a reviewer uses it, each step a click: its tab shows the first of the
// three blockouts selected, and its buttons step through them, wrapping both ways; the reason of
// the blockout in hand shows in the markup properties bar. "With reason:" takes the first reason
// listed, "<blank>", which only the blockout without a reason has; a colour from the palette
// that no blockout has finds nothing, and their own finds all three.
TEST_F(SidePanelsOnDisplay, TheVerifyPanelStepsThroughTheBlockoutsAndFiltersThem) {
  ASSERT_NO_FATAL_FAILURE(ShowWithPanelsOpen(
      {OXU_VIEW, PackageFrom(folder, "one", NumberedPages(1)), "--markup-edit", ThreeBlockouts(folder)}));
  // The panel's top left corner: below the tab strip, inside the panels' frame.
  const int left = width - kPanelWidth, top = 1 + 27 + 28 + 34;
  const auto click = [&](int x, int y) { At(left + x, top + y, "click 1 mousemove 1020 764"); };
  // Waits until the panel's result box reads as asked and, with a blockout selected, the markup
  // properties bar shows its reason ("Reason" and the reason box); says what they read when they
  // never did.
  const auto showing = [&](const std::string& result, const char* reason) {
    std::string read;
    const std::string shot = Settled([&](const std::string& shot) {
      const std::string resultRead = LinesIn(shot, Part(194, 42, left + 6, top + 153));
      // The properties bar follows the information region's dark theme: its label is light on
      // dark, its reason box dark on white (read inside the box's edges).
      const std::string labelRead = LinesIn(shot, Part(48, 18, 94, 32), true);
      const std::string reasonRead = LinesIn(shot, Part(113, 14, 147, 34));
      read = "\"" + resultRead + "\", \"" + labelRead + "\" \"" + reasonRead + "\"";
      return ReadsAs(resultRead, result) &&
             (reason == nullptr || (ReadsAs(labelRead, "Reason") && ReadsAs(reasonRead, reason)));
    });
    return shot.empty() ? "not \"" + result + "\" (" + (reason != nullptr ? reason : "none selected") + ") but " + read
                        : std::string();
  };

  // The fourth tab is the verify panel's.
  At(width - kPanelWidth + 20 + 3 * 32, 1 + 27 + 28 + 16, "click 1 mousemove 1020 764");
  EXPECT_EQ(showing("Redaction 1 of 3", "Privacy"), "") << "the panel did not go to the first blockout";
  // The middles of the stepping buttons: before any has the focus, each shows its own picture
  // of the light panel there.
  constexpr int kFirst = 13, kPrevious = 39, kNext = 61, kLast = 87, kButtons = 14;
  const std::string strip = Settled([](const std::string&) { return true; });
  for (const auto& [middle, picture] :
       {std::pair{kFirst, "first"}, std::pair{kPrevious, "previous"}, std::pair{kNext, "next"}, std::pair{kLast, "last"}}) {
    const testsupport::PictureMatch match = testsupport::FindPicture(
        strip, Part(120, 30, left, top), std::string(OXU_WIDGET_PICTURES "/panel_") + picture + "_light.png");
    EXPECT_EQ(match.differing, 0) << "the " << picture << " picture is not on the panel";
    EXPECT_NEAR(match.x + 10, middle, 3) << "the " << picture << " picture is not on its button";
  }
  const struct {
    int button;
    const char* result;
    const char* reason;
  } steps[] = {{kNext, "Redaction 2 of 3", ""},        {kNext, "Redaction 3 of 3", "Legal"},
               {kNext, "Redaction 1 of 3", "Privacy"},  {kPrevious, "Redaction 3 of 3", "Legal"},
               {kFirst, "Redaction 1 of 3", "Privacy"}, {kLast, "Redaction 3 of 3", "Legal"}};
  for (const auto& step : steps) {
    click(step.button, kButtons);
    EXPECT_EQ(showing(step.result, step.reason), "") << "after a click at x " << step.button;
  }
  // The host describes no reason: the description area below the panel's second line says so
  // for the blockout in hand.
  std::string described;
  EXPECT_FALSE(Settled([&](const std::string& shot) {
                 described = LinesIn(shot, Part(180, 44, left + 2, top + 292));
                 return ReadsAs(described, "Current reason description: <No Description>");
               }).empty())
      << "the description area reads \"" << described << "\"";

  // "With reason:" filters by the reason shown, the first listed: the blockout without one.
  click(30, 93);
  EXPECT_EQ(showing("Redaction 1 of 1 (filter applied)", ""), "");
  // The list drops below its box, "<blank>" first inside the list's border; a click on
  // "Privacy" chooses that reason.
  const int listLeft = screenX + left + 22, listTop = screenY + top + 123;
  click(190, 112);
  std::string listed;
  EXPECT_FALSE(Settled([&](const std::string& shot) {
                 listed = LinesIn(shot, Part(176, 37, listLeft, listTop), true);
                 return ReadsAs(listed, "<blank> Legal Privacy");
               }, true).empty())
      << "the reasons listed read \"" << listed << "\"";
  Run("mousemove " + std::to_string(listLeft + 30) + " " + std::to_string(listTop + 2 * 12 + 6) +
      " click 1 mousemove 1020 764");
  EXPECT_EQ(showing("Redaction 1 of 1 (filter applied)", "Privacy"), "");

  // "With color:" and a colour of the palette that drops below its button: red, which no
  // blockout has, then the blockouts' own blue.
  click(30, 135);
  const int paletteLeft = screenX + left + 99, paletteTop = screenY + top + 148;
  for (const auto& [column, row, result, reason] :
       {std::tuple{3, 0, "No editable redactions found. (filter applied)", static_cast<const char*>(nullptr)},
        std::tuple{2, 1, "Redaction 1 of 3 (filter applied)", "Privacy"}}) {
    click(117, 136);
    const std::string palette = Part(68, 60, paletteLeft, paletteTop);
    ASSERT_FALSE(Settled([&](const std::string& shot) { return DarkShare(shot, palette) > 0.05; }, true).empty())
        << "the colour button showed no palette";
    Run("mousemove " + std::to_string(paletteLeft + 17 * column + 9) + " " + std::to_string(paletteTop + 15 * row + 8) +
        " click 1 mousemove 1020 764");
    EXPECT_EQ(showing(result, reason), "") << "the colour in column " << column << ", row " << row;
  }
  CloseWindow();
}

TEST_F(SidePanelsOnDisplay, ComparedDocumentsShowAsTwoEntriesAndEachAloneAsItsPages) {
  // Pages whose drawing spans them corner to corner, so the view that fits the drawing shows
  // the whole page.
  ASSERT_NO_FATAL_FAILURE(StartViewer({OXU_VIEW, PackageFrom(folder, "first", NumberedPages(2, "First", 0)),
                                       "--compare", PackageFrom(folder, "second", NumberedPages(3, "Second", 0))}));
  const std::string document = DocumentPart();
  const int gridLeft = width - 1 - kPanelWidth;
  // The entries stand in one column as wide as the grid (the panel less its scroll bar); each
  // picture's 100-pixel square is centred in it, 5 pixels below the entry's top, and its label
  // 10 pixels below the square.
  const auto square = [&](int entry) { return Part(100, 100, gridLeft + (kPanelWidth - 18 - 100) / 2, kGridTop + 134 * entry + 5); };
  const auto label = [&](const std::string& shot, int entry) {
    return Output("convert '" + shot + "' -crop " + Part(kPanelWidth - 20, 19, gridLeft, kGridTop + 134 * entry + 112) +
                  " +repage -resize 300% png:- | tesseract - - --psm 7 2>/dev/null");
  };
  const auto firstWord = [&](const std::string& shot, int entry) {
    std::istringstream words(label(shot, entry));
    std::string word;
    words >> word;
    return word;
  };
  // An entry is there when its square holds the grey of a picture's frame.
  const auto hasEntry = [&](const std::string& shot, int entry) {
    return PixelsOf(shot, square(entry), "rgb(128,128,128)").count > 0;
  };
  At(300, 300, "click 1");
  const std::string first = Settled([&](const std::string& shot) { return DarkShare(shot, document) > 0.001; });
  ASSERT_FALSE(first.empty()) << "the documents never showed";

  // The two documents compared: "Open File" with the page stack with the red dot, "Compare
  // File" with the green dot, and no third entry. The screen is awaited by its pixels, and its
  // labels read once it holds still.
  const std::string red = "rgb(208,32,32)", green = "rgb(30,160,60)";
  At(width - 6, height / 2 + 14, "click 1");
  const std::string overview = Settled([&](const std::string& shot) {
    return PixelsOf(shot, square(0), red).count > 300 && PixelsOf(shot, square(1), green).count > 300;
  });
  ASSERT_FALSE(overview.empty()) << "the panel does not show the two documents' page stacks";
  EXPECT_EQ(PixelsOf(overview, square(0), green).count, 0);
  EXPECT_EQ(PixelsOf(overview, square(1), red).count, 0);
  EXPECT_FALSE(hasEntry(overview, 2));
  EXPECT_EQ(label(overview, 0).rfind("Open File", 0), 0u) << label(overview, 0);
  EXPECT_EQ(label(overview, 1).rfind("Compare File", 0), 0u) << label(overview, 1);

  // A click on "Open File" shows the first document alone: its two pages, the current one with
  // the frame of the part in view round the whole of its 77 x 100 picture.
  At(gridLeft + kPanelWidth / 2, kGridTop + 50, "click 1");
  const std::string primary = Settled([&](const std::string& shot) {
    return hasEntry(shot, 1) && !hasEntry(shot, 2) && PixelsOf(shot, square(0), red).count == 0;
  });
  ASSERT_FALSE(primary.empty()) << "the click on the open file's entry did not list its two pages";
  EXPECT_EQ(firstWord(primary, 0), "First");
  EXPECT_EQ(firstWord(primary, 1), "First");
  const std::string inView = "rgb(224,32,32)";
  const ColourPixels framed = PixelsOf(primary, square(0), inView);
  EXPECT_EQ(framed.bounds.substr(0, framed.bounds.find('+')), "77x100") << framed.bounds;
  EXPECT_EQ(framed.count, 2 * (77 + 100) - 4) << "the frame is not one line round the whole picture";
  EXPECT_EQ(PixelsOf(primary, square(1), inView).count, 0) << "a page not shown is framed";

  // Ctrl+Tab in the document shows the compare document alone, with its three pages.
  At(300, 300, "click 1");
  Run("key --window " + xid + " ctrl+Tab");
  const std::string second = Settled([&](const std::string& shot) { return hasEntry(shot, 2); });
  ASSERT_FALSE(second.empty()) << "Ctrl+Tab did not list the compare document's three pages";
  for (int entry = 0; entry < 3; ++entry) EXPECT_EQ(firstWord(second, entry), "Second") << entry;

  CloseWindow();
}

}  // namespace
}  // namespace OXU::testing
