// The changemark review as a person meets it in oxu-view on a private X display: the demo
// package with its shipped markup file open for editing, a click into the page, then a line, a
// cloud and a text box drawn with the markup tools bar's buttons, each then moved and resized
// with the Select tool, and a blockout with the redaction bar's (the task bar's Redact shows it);
// the blockout moved and resized and the resize undone with Ctrl+Z, which gives the moved
// blockout back to the pixel; the task bar's Annotate brings the markup tools back, and a
// changemark drawn with its tool is given a title in its note. Ctrl+Shift+M shows the changemark
// panel, a click selects the new changemark, "Add Reply" opens the reply dialog, the typed reply
// goes in with its Reply button, and Ctrl+S writes the markup file, in which xmllint finds every
// markup drawn and the reply answering the new changemark; a new viewer on the saved file draws
// the document area as the first left it. A checkview is reviewed likewise: drawn over the
// kitchen with oxu-view's checkview tool and saved, then opened by a host (oxu-host) that shows
// the checkview panel, where a click on the item and on "Not Ok" with a typed reply changes only
// the panel, which reads "Not Ok" and "Checked 1 / 1"; a click into the document and Ctrl+S save
// the reply. Keys, clicks and drags are real input (XTEST); each wait is for the window, the
// picture, the output or the file change asked for.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>

#include "support/ColourMask.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/SettledScreen.h"
#include "support/WindowSearch.h"
#include "support/XCloseRequest.h"
#include "support/XServer.h"

namespace {

// What a command printed; empty when it failed.
constexpr auto Output = testsupport::SucceededCommandOutput;

std::string Part(int width, int height, int x, int y) {
  return std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(x) + "+" + std::to_string(y);
}

// How many pixels of a part of two pictures differ (by more than shadesPercent of the colour
// range); -1 when they cannot be compared.
long DifferingPixels(const std::string& a, const std::string& b, const std::string& part, int shadesPercent = 0) {
  const std::string count = Output("convert '" + a + "' -crop " + part + " +repage png:- | compare -metric AE -fuzz " +
                                   std::to_string(shadesPercent) + "% - '" + b + "[" + part + "]' null: 2>&1; true");
  return count.empty() ? -1 : std::atol(count.c_str());
}

// The share of dark pixels in a part of a picture, from 0 to 1.
double DarkShare(const std::string& picture, const std::string& part) {
  const std::string share = Output("convert '" + picture + "' -crop " + part +
                                   " +repage -colorspace gray -threshold 50% -negate -format '%[fx:mean]' info:");
  return share.empty() ? -1 : std::atof(share.c_str());
}

// The window's size from xdotool; {0, 0} when it cannot be read.
std::pair<int, int> WindowSize(const std::string& xid) {
  std::pair<int, int> size{0, 0};
  std::istringstream geometry(Output("xdotool getwindowgeometry --shell " + xid));
  for (std::string line; std::getline(geometry, line);) {
    if (line.rfind("WIDTH=", 0) == 0) size.first = std::atoi(line.c_str() + 6);
    if (line.rfind("HEIGHT=", 0) == 0) size.second = std::atoi(line.c_str() + 7);
  }
  return size;
}

// Watches a folder for a file written in it (closed after writing, or renamed into place, as
// the viewer replaces files).
class FolderWatch {
 public:
  explicit FolderWatch(const std::string& folder) : fd_(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
    if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
  }
  ~FolderWatch() {
    if (fd_ >= 0) ::close(fd_);
  }
  // Whether the kernel reported the file written within the time.
  bool WaitFor(const std::string& name, int milliseconds = testsupport::kPatienceSeconds * 1000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (fd_ >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd ready{fd_, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) != 1) return false;
      alignas(inotify_event) char buffer[4096];
      const ssize_t length = ::read(fd_, buffer, sizeof buffer);
      for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && name == event->name) return true;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return false;
  }

 private:
  int fd_;
};

// Watches a window for the X server's notice that it is unmapped or destroyed.
class WindowWatch {
 public:
  explicit WindowWatch(xcb_window_t window) : connection_(xcb_connect(nullptr, nullptr)), window_(window) {
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_generic_error_t* error =
        xcb_request_check(connection_, xcb_change_window_attributes_checked(connection_, window, XCB_CW_EVENT_MASK, &mask));
    gone_ = error != nullptr;
    std::free(error);
  }
  ~WindowWatch() { xcb_disconnect(connection_); }
  // Whether the window went within the time (or before the watch began).
  bool WaitGone(int milliseconds = testsupport::kPatienceSeconds * 1000) {
    if (!gone_) {
      xcb_get_window_attributes_reply_t* state =
          xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window_), nullptr);
      gone_ = state == nullptr || state->map_state != XCB_MAP_STATE_VIEWABLE;
      std::free(state);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!gone_) {
      while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const uint8_t kind = event->response_type & 0x7F;
        gone_ = gone_ || kind == XCB_UNMAP_NOTIFY || kind == XCB_DESTROY_NOTIFY;
        std::free(event);
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      pollfd ready{xcb_get_file_descriptor(connection_), POLLIN, 0};
      if (gone_ || left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) != 1) break;
    }
    return gone_;
  }

 private:
  xcb_connection_t* connection_;
  xcb_window_t window_;
  bool gone_ = false;
};

class ChangemarkReviewOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    OXU_NEED_PROGRAM("Xvfb", "xvfb");
    OXU_NEED_PROGRAM("xdotool", "xdotool");
    OXU_NEED_PROGRAM("import", "imagemagick");
    OXU_NEED_PROGRAM("xmllint", "libxml2-utils");
    static testsupport::XServer server(1024, 768);
    ASSERT_TRUE(server.Running()) << server.Problem();
    ASSERT_EQ(std::system("xdotool mousemove 1020 764"), 0);
  }
  // A picture of the window once the programs rest and it shows what is asked for; empty when
  // that did not come.
  std::string Settled(const std::function<bool(const std::string&)>& shows) { return screen.Settled(shows, xid); }
  void Run(const std::string& actions) { ASSERT_EQ(std::system(("xdotool " + actions).c_str()), 0) << actions; }
  void At(const std::string& window, int x, int y, const std::string& then) {
    Run("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) + " " + then);
  }
  // What xmllint's XPath gives, without the line end it adds.
  std::string XPath(const std::string& file, const std::string& path) {
    std::string found = Output("xmllint --xpath \"" + path + "\" '" + file + "' 2>/dev/null");
    if (!found.empty() && found.back() == '\n') found.pop_back();
    return found;
  }

  testsupport::ScratchFolder folder;
  testsupport::SettledScreen screen{folder.path().string()};
  std::string xid;
  int width = 0, height = 0;
};

// The panels open 216 pixels wide at the right edge, inside the control's one-pixel frame; the
// panel's own area starts under the task bar (27), the information bar (28) and the tab strip (34).
constexpr int kPanelWidth = 216;
// The checkview list's column headers above its first row.
constexpr int kListHeaderHeight = 20;
constexpr int kPanelTop = 1 + 27 + 28 + 34;
// The changemark list's first line lies under the panel's two rows of tools; "Add Reply" spans
// the panel above the type and state boxes at the window's bottom.
constexpr int kFirstLineY = 60;
constexpr int kAddReplyFromBottom = 35;
// The bars of the left column, each a column of buttons 27 pixels apart: the markup tools bar's
// Select, Arrow Pointer, Text, Picture, then the trays (stamp, changemark, cloud, sketch, line,
// ...); the redaction bar's Redaction Select and Redact Area lie a little higher.
constexpr int kBarX = 15;
constexpr int kMarkupBarTop = 74, kRedactionBarTop = 68, kButtonStep = 27;
constexpr int kSelectButtonY = kMarkupBarTop;
// Paper between the page's heading and its plan, where no markup is drawn.
constexpr int kBesideX = 250, kBesideY = 100;
constexpr int kTextButtonY = kMarkupBarTop + 2 * kButtonStep;
constexpr int kChangemarkButtonY = kMarkupBarTop + 5 * kButtonStep;
constexpr int kCloudButtonY = kMarkupBarTop + 6 * kButtonStep;
constexpr int kLineButtonY = kMarkupBarTop + 8 * kButtonStep;
constexpr int kRedactionSelectY = kRedactionBarTop;
constexpr int kRedactAreaY = kRedactionBarTop + kButtonStep + 1;
// The task bar's Annotate and Redact, in the centre of the window's top row.
constexpr int kTaskBarY = 15;
constexpr int kAnnotateX = 361, kRedactX = 476;

TEST_F(ChangemarkReviewOnDisplay, MarkupsDrawnAndAReplyAddedInThePanelAreSavedWithTheReplyUnderItsChangemark) {
  const std::string package = folder.Native("demo");
  ASSERT_EQ(std::system(("'" OXU_GENERATE "' '" OXU_DEMO_SOURCE "' '" + package + "' >/dev/null").c_str()), 0);
  const std::string markup = folder.Native("review.xml");
  std::filesystem::copy_file(OXU_DEMO_MARKUP, markup);
  auto count = [&](const std::string& path) { return XPath(markup, "count(" + path + ")"); };
  const std::string blockouts = "//*[local-name()='Blockout']";
  const std::string shippedBlockouts = count(blockouts);
  ASSERT_EQ(count("//*[local-name()='Changemark']"), "1");

  testsupport::ChildProgram viewer({OXU_VIEW, package + "/Index.xdl", "--markup-edit", markup});
  ASSERT_TRUE(viewer.Started());
  xid = testsupport::WaitForWindowReady("Index.xdl$", true);
  ASSERT_FALSE(xid.empty()) << "no window titled with the file";
  std::tie(width, height) = WindowSize(xid);
  ASSERT_GT(width, 900);
  ASSERT_GT(height, 680);
  const int panelLeft = width - 1 - kPanelWidth;
  const std::string panel = Part(kPanelWidth, height - kPanelTop - 40, panelLeft, kPanelTop);
  // The document area: under the information bar (which shows a selected markup's properties),
  // right of the left column and left of where the panels come.
  const std::string document = Part(width - 344, height - 110, 44, 58);

  At(xid, 300, 300, "click 1");
  std::string shown = Settled([&](const std::string& shot) { return DarkShare(shot, document) > 0.001; });
  ASSERT_FALSE(shown.empty()) << "the first page never showed";
  // Each step waits until the document area shows something other than before it.
  auto drawn = [&](const std::string& what) {
    const std::string before = shown;
    shown = Settled([&](const std::string& shot) { return DifferingPixels(before, shot, document) > 0; });
    ASSERT_FALSE(shown.empty()) << what;
  };
  auto drag = [&](int x0, int y0, int x1, int y1) {
    const std::string window = "--window " + xid + " ";
    Run("mousemove " + window + std::to_string(x0) + " " + std::to_string(y0) + " mousedown 1 mousemove " + window +
        std::to_string((x0 + x1) / 2) + " " + std::to_string((y0 + y1) / 2) + " mousemove " + window +
        std::to_string(x1) + " " + std::to_string(y1) + " mouseup 1");
  };

  At(xid, kBarX, kLineButtonY, "click 1");
  drag(120, 640, 420, 640);
  ASSERT_NO_FATAL_FAILURE(drawn("the line tool drew nothing"));
  At(xid, kBarX, kCloudButtonY, "click 1");
  drag(500, 470, 590, 640);
  ASSERT_NO_FATAL_FAILURE(drawn("the cloud tool drew nothing"));
  At(xid, kBarX, kTextButtonY, "click 1");
  drag(620, 80, 800, 120);
  Run("type --delay 30 Check");
  ASSERT_NO_FATAL_FAILURE(drawn("the text tool drew nothing"));

  // With the Select tool each is picked, moved and resized: the line a quarter along, then its
  // end dragged further; the cloud where two of its bumps meet on the left side of the rectangle
  // dragged (there whatever its bumps), then its frame's corner handle, which stands a pixel or
  // two beyond the bumps; the text on its glyphs, then its box's corner handle.
  At(xid, kBarX, kSelectButtonY, "click 1");
  At(xid, 195, 640, "click 1");
  ASSERT_NO_FATAL_FAILURE(drawn("a click on the line did not select it"));
  drag(195, 640, 195, 600);
  ASSERT_NO_FATAL_FAILURE(drawn("the line did not move"));
  drag(420, 600, 445, 600);
  ASSERT_NO_FATAL_FAILURE(drawn("the line's end did not follow its handle"));
  const testsupport::ColourBoxFound meeting = testsupport::ColourBox(shown, "1x30+500+480", "#ff0000");
  ASSERT_FALSE(meeting.Empty()) << "no two bumps meet on the cloud's left side";
  At(xid, 500, meeting.y + 1, "click 1");
  ASSERT_NO_FATAL_FAILURE(drawn("a click on the cloud's outline did not select it"));
  drag(500, meeting.y + 1, 470, meeting.y - 19);
  ASSERT_NO_FATAL_FAILURE(drawn("the cloud did not move"));
  const testsupport::ColourBoxFound cloud = testsupport::ColourBox(shown, "160x240+450+410", "#ff0000");
  ASSERT_FALSE(cloud.Empty());
  drag(cloud.Right() + 1, cloud.Bottom() + 1, cloud.Right() + 21, cloud.Bottom() + 1);
  ASSERT_NO_FATAL_FAILURE(drawn("the cloud was not resized"));
  At(xid, 668, 102, "click 1");
  ASSERT_NO_FATAL_FAILURE(drawn("a click on the text did not select it"));
  drag(668, 102, 668, 132);
  ASSERT_NO_FATAL_FAILURE(drawn("the text did not move"));
  drag(817, 160, 857, 190);
  ASSERT_NO_FATAL_FAILURE(drawn("the text box was not resized"));

  // Redact swaps the markup tools for the redaction tools; a blockout is drawn, moved, resized
  // by its lower right handle, and the resize undone.
  At(xid, kRedactX, kTaskBarY, "click 1");
  At(xid, kBarX, kRedactAreaY, "click 1");
  drag(640, 480, 800, 590);
  ASSERT_NO_FATAL_FAILURE(drawn("the redact area tool drew nothing"));
  At(xid, kBarX, kRedactionSelectY, "click 1");
  drag(680, 560, 670, 550);
  ASSERT_NO_FATAL_FAILURE(drawn("the blockout did not move"));
  // A click beside the markups ends the selection: the moved blockout as it looks without its
  // frame and handles, then picked again.
  const auto deselect = [&](const char* what) {
    At(xid, kBesideX, kBesideY, "click 1");
    drawn(what);
  };
  ASSERT_NO_FATAL_FAILURE(deselect("a click beside the blockout did not end its selection"));
  const std::string moved = shown;
  At(xid, 670, 550, "click 1");
  ASSERT_NO_FATAL_FAILURE(drawn("a click on the blockout did not select it"));
  drag(790, 580, 820, 600);
  ASSERT_NO_FATAL_FAILURE(drawn("the blockout was not resized"));
  // After Ctrl+Z, and without a selection, the blockout's part of the page is the moved one to
  // the pixel.
  const std::string blockoutPart = Part(260, 180, 590, 440);
  Run("key ctrl+z");
  ASSERT_NO_FATAL_FAILURE(drawn("Ctrl+Z changed nothing"));
  At(xid, kBesideX, kBesideY, "click 1");
  shown = Settled([&](const std::string& shot) { return DifferingPixels(moved, shot, blockoutPart) == 0; });
  ASSERT_FALSE(shown.empty()) << "Ctrl+Z did not bring the moved blockout back: "
                              << DifferingPixels(moved, screen.Last(),
                                                 blockoutPart)
                              << " pixels differ";

  At(xid, kAnnotateX, kTaskBarY, "click 1");
  At(xid, kBarX, kChangemarkButtonY, "click 1");
  drag(160, 160, 420, 270);
  const std::string note = testsupport::WaitForWindowReady("Changemark Note", true);
  ASSERT_FALSE(note.empty()) << "drawing a changemark did not open its note";
  WindowWatch noteGone(static_cast<xcb_window_t>(std::stoul(note)));
  Run("type --delay 30 'Lawn edge'");
  Run("key Return");
  ASSERT_TRUE(noteGone.WaitGone()) << "Enter did not close the changemark note";

  const std::string before = shown;
  Run("key ctrl+shift+m");
  const std::string opened = Settled([&](const std::string& shot) {
    return DifferingPixels(before, shot, panel) > kPanelWidth * 200;
  });
  ASSERT_FALSE(opened.empty()) << "Ctrl+Shift+M did not show the changemark panel";

  // The list is sorted by title: the new changemark comes before the shipped "Terrace".
  At(xid, panelLeft + 40, kPanelTop + kFirstLineY, "click 1");
  At(xid, panelLeft + kPanelWidth / 2, height - kAddReplyFromBottom, "click 1");
  const std::string reply = testsupport::WaitForWindowReady("Changemark Reply", true);
  ASSERT_FALSE(reply.empty()) << "Add Reply did not open the reply dialog";
  // The reply box spans 7, 18 to 245, 82 of the dialog's 252 x 127 units, the Reply button
  // 85, 106 to 135, 120.
  const auto [dialogWidth, dialogHeight] = WindowSize(reply);
  At(reply, 126 * dialogWidth / 252, 50 * dialogHeight / 127, "click 1");
  Run("type --delay 30 Agreed");
  WindowWatch dialog(static_cast<xcb_window_t>(std::stoul(reply)));
  At(reply, (85 + 25) * dialogWidth / 252, (106 + 7) * dialogHeight / 127, "click 1");
  ASSERT_TRUE(dialog.WaitGone()) << "the Reply button did not close the dialog";

  FolderWatch watch(folder.Native(""));
  Run("key ctrl+s");
  ASSERT_TRUE(watch.WaitFor("review.xml")) << "Ctrl+S did not write the markup file";
  EXPECT_EQ(std::system(("xmllint --noout '" + markup + "'").c_str()), 0);
  EXPECT_EQ(count("//*[local-name()='Line']"), "1");
  EXPECT_EQ(count("//*[local-name()='Cloud']"), "1");
  EXPECT_EQ(count("//*[local-name()='Text'][contains(., 'Check')]"), "1");
  EXPECT_EQ(std::atoi(count(blockouts).c_str()), std::atoi(shippedBlockouts.c_str()) + 1);
  const std::string lawn = "//*[local-name()='Changemark'][*[local-name()='Title']='Lawn edge']";
  ASSERT_EQ(count(lawn), "1");
  const std::string answer = "//*[local-name()='ChangemarkReply'][*[local-name()='Reply']='Agreed']";
  ASSERT_EQ(count(answer), "1");
  const std::string conversation = "/*[local-name()='ConversationGuid']/text()";
  EXPECT_EQ(XPath(markup, answer + conversation), XPath(markup, lawn + conversation));
  EXPECT_FALSE(XPath(markup, lawn + conversation).empty());

  // The panel closed again, the markup tools back with Select current and nothing selected: the
  // document area as the saved file should draw it.
  Run("key ctrl+shift+m");
  shown = Settled([&](const std::string& shot) { return DifferingPixels(opened, shot, panel) > kPanelWidth * 200; });
  ASSERT_FALSE(shown.empty()) << "Ctrl+Shift+M did not hide the changemark panel";
  At(xid, kAnnotateX, kTaskBarY, "click 1");
  At(xid, kBarX, kSelectButtonY, "click 1");
  At(xid, kBesideX, kBesideY, "click 1");
  const std::string selected = shown;
  const std::string left =
      Settled([&](const std::string& shot) { return DifferingPixels(selected, shot, document) > 0; });
  ASSERT_FALSE(left.empty()) << "a click beside the markups did not end the selection";
  ASSERT_TRUE(testsupport::SendDeleteWindow(static_cast<xcb_window_t>(std::stoul(xid))));
  // Its window goes before the next viewer's is looked for.
  ASSERT_TRUE(viewer.WaitForExit()) << "the saved viewer did not end when its window closed";

  // A new viewer on the saved file draws that document area alike. Markups moved were drawn
  // through their moves and are read back as moved points, so anti-aliased shades where an
  // outline closes on itself may differ a little; no pixel differs by more than an edge moved
  // by a third of a pixel would make it.
  constexpr int kOutlineShades = 35;
  testsupport::ChildProgram again({OXU_VIEW, package + "/Index.xdl", "--markup-edit", markup});
  ASSERT_TRUE(again.Started());
  xid = testsupport::WaitForWindowReady("Index.xdl$", true);
  ASSERT_FALSE(xid.empty()) << "the saved file did not open";
  const std::string redrawn = Settled(
      [&](const std::string& shot) { return DifferingPixels(left, shot, document, kOutlineShades) == 0; });
  EXPECT_FALSE(redrawn.empty()) << "the saved markups draw differently: "
                                << DifferingPixels(left, screen.Last(),
                                                   document, kOutlineShades)
                                << " pixels of the document area differ";
  ASSERT_TRUE(testsupport::SendDeleteWindow(static_cast<xcb_window_t>(std::stoul(xid))));
  again.WaitForExit(5000);
}

// A window of oxu-host's tree by its class and dialog id: "left top right bottom" as numbers.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Found() const { return right > left && bottom > top; }
  std::string Part() const { return ::Part(right - left, bottom - top, left, top); }
};
Box WindowOfTree(const std::string& tree, const std::string& kind, int id) {
  std::smatch place;
  const std::regex line(kind + " id=" + std::to_string(id) + " \"[^\"]*\" \\((-?[0-9]+),(-?[0-9]+),(-?[0-9]+),(-?[0-9]+)\\)");
  if (!std::regex_search(tree, place, line)) return {};
  return Box{std::stoi(place[1]), std::stoi(place[2]), std::stoi(place[3]), std::stoi(place[4])};
}

// What tesseract reads in a part of a picture, enlarged so that it reads a window's small type;
// without blanks, which it reads around "/" as it likes.
std::string Read(const std::string& picture, const std::string& part) {
  std::string read =
      Output("convert '" + picture + "' -crop " + part + " +repage -resize 400% png:- | tesseract stdin stdout 2>/dev/null");
  std::erase_if(read, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
  return read;
}

TEST_F(ChangemarkReviewOnDisplay, ACheckviewDrawnInTheViewerIsAnsweredNotOkInTheHostsPanelAndSaved) {
  OXU_NEED_PROGRAM("tesseract", "tesseract-ocr");
  const std::string package = folder.Native("demo");
  ASSERT_EQ(std::system(("'" OXU_GENERATE "' '" OXU_DEMO_SOURCE "' '" + package + "' >/dev/null").c_str()), 0);
  const std::string index = package + "/Index.xdl";
  // A markup file not made yet: the viewer makes the edit markup that Ctrl+S saves under its name.
  const std::string markup = folder.Native("cv.xml");
  const std::string checkview = "//*[local-name()='Checkview'][*[local-name()='Comment']='Is the kitchen door wide enough?']";
  {
    testsupport::ChildProgram viewer({OXU_VIEW, index, "--markup-edit", markup, "--mouse-tool", "56"});
    ASSERT_TRUE(viewer.Started());
    xid = testsupport::WaitForWindowReady("Index.xdl$", true);
    ASSERT_FALSE(xid.empty()) << "no window titled with the file";
    std::tie(width, height) = WindowSize(xid);
    const std::string document = Part(width - 344, height - 110, 44, 58);
    At(xid, 600, 90, "click 1");
    ASSERT_FALSE(Settled([&](const std::string& shot) { return DarkShare(shot, document) > 0.001; }).empty())
        << "the first page never showed";
    // Across the kitchen, in the lower left room of the plan.
    Run("mousemove --window " + xid + " 160 300 mousedown 1 mousemove --window " + xid + " 280 360 mousemove --window " +
        xid + " 410 415 mouseup 1");
    const std::string instructions = testsupport::WaitForWindowReady("^Checkview$", true);
    ASSERT_FALSE(instructions.empty()) << "drawing a checkview did not ask for its instructions";
    WindowWatch asked(static_cast<xcb_window_t>(std::stoul(instructions)));
    Run("type --delay 30 'Is the kitchen door wide enough?'");
    // The OK button spans 53, 89 to 103, 103 of the dialog's 220 x 110 units.
    const auto [dialogWidth, dialogHeight] = WindowSize(instructions);
    At(instructions, 78 * dialogWidth / 220, 96 * dialogHeight / 110, "click 1");
    ASSERT_TRUE(asked.WaitGone()) << "OK did not close the checkview dialog";
    FolderWatch watch(folder.Native(""));
    Run("key ctrl+s");
    ASSERT_TRUE(watch.WaitFor("cv.xml")) << "Ctrl+S did not write the markup file";
    ASSERT_EQ(XPath(markup, "count(" + checkview + ")"), "1");
    ASSERT_TRUE(testsupport::SendDeleteWindow(static_cast<xcb_window_t>(std::stoul(xid))));
    ASSERT_TRUE(viewer.WaitForExit()) << "the saved viewer did not end when its window closed";
  }

  // A host opens the package with the file as its edit markup and shows the checkview panel;
  // the windows it prints tell where the panel's parts lie.
  const std::string registry = folder.Native("registry");
  ASSERT_EQ(std::system(("'" OXU_HOST "' --registry '" + registry + "' --register '" OXU_CONTROL "' >/dev/null").c_str()), 0);
  const std::string script = folder.Native("review.txt");
  std::ofstream(script) << "create OrlixClientX.OrlixClientXView_1 800 600\nput Filename \"" << index
                        << "\"\nexpect FileLoaded 900000\npump 600\ncall OpenMarkupEdit \"" << markup
                        << "\"\ncall SetDisplayPanel 5 1\nwindows\nexpect MarkupEditSaved 900000\n";
  testsupport::ChildProgram host({OXU_HOST, "--x11", "--registry", registry, script});
  ASSERT_TRUE(host.Started());
  Box list, notOk, status;
  testsupport::WaitFor([&] {
    const std::string tree = host.Output();
    list = WindowOfTree(tree, "SysListView32", 3657);
    notOk = WindowOfTree(tree, "BUTTON", 3660);
    status = WindowOfTree(tree, "EDIT", 3661);
    return notOk.Found() || host.Finished();
  });
  ASSERT_TRUE(notOk.Found() && list.Found() && status.Found()) << host.Output();
  xid = testsupport::WaitForWindowReady("^oxu-host$", true);
  ASSERT_FALSE(xid.empty());
  std::tie(width, height) = WindowSize(xid);
  // The panel's own dialog: from the status line's top band to the bottom, the list's width.
  const Box panel{list.left, status.top - 6, list.right, height};
  const std::string shown = Settled([&](const std::string& shot) { return DarkShare(shot, list.Part()) > 0.001; });
  ASSERT_FALSE(shown.empty()) << "the checkview never showed in the panel";

  // The item chosen (the first row, under the list's column headers), the pointer resting on
  // "Not Ok" (enabled once an item is chosen).
  At(xid, list.left + 60, list.top + kListHeaderHeight + 9, "click 1");
  const int notOkX = (notOk.left + notOk.right) / 2, notOkY = (notOk.top + notOk.bottom) / 2;
  At(xid, notOkX, notOkY, "");
  const std::string before = Settled([&](const std::string& shot) { return DifferingPixels(shown, shot, panel.Part()) > 0; });
  ASSERT_FALSE(before.empty()) << "choosing the item changed nothing in the panel";
  At(xid, notOkX, notOkY, "click 1");
  const std::string reply = testsupport::WaitForWindowReady("^Checkview$", true);
  ASSERT_FALSE(reply.empty()) << "Not Ok did not ask for the reply: " << host.Output();
  WindowWatch replied(static_cast<xcb_window_t>(std::stoul(reply)));
  Run("type --delay 30 'The door is too narrow'");
  const auto [replyWidth, replyHeight] = WindowSize(reply);
  At(reply, 78 * replyWidth / 220, 96 * replyHeight / 110, "click 1");
  ASSERT_TRUE(replied.WaitGone()) << "OK did not close the reply dialog";
  At(xid, notOkX, notOkY, "");
  const std::string after = Settled([&](const std::string& shot) { return DifferingPixels(before, shot, panel.Part()) > 0; });
  ASSERT_FALSE(after.empty()) << "the answer changed nothing in the panel";
  // Left of the panel and above it the window is as it was.
  EXPECT_EQ(DifferingPixels(before, after, Part(panel.left, height, 0, 0)), 0);
  EXPECT_EQ(DifferingPixels(before, after, Part(width, panel.top, 0, 0)), 0);
  const std::string row = Part(list.right - list.left, 18, list.left, list.top + kListHeaderHeight);
  EXPECT_NE(Read(after, row).find("NotOk"), std::string::npos) << Read(after, row);
  EXPECT_NE(Read(after, status.Part()).find("Checked1/1"), std::string::npos) << Read(after, status.Part());

  // The keys of the list are the panel's own: a click on the paper below the plan gives the
  // keyboard to the document, where Ctrl+S saves.
  FolderWatch watch(folder.Native(""));
  At(xid, panel.left / 2, height - 70, "click 1");
  Run("key ctrl+s");
  ASSERT_TRUE(watch.WaitFor("cv.xml")) << "Ctrl+S did not save: " << host.Output();
  ASSERT_TRUE(host.WaitForExit());
  EXPECT_EQ(host.Status(), 0) << host.Output();
  EXPECT_EQ(std::system(("xmllint --noout '" + markup + "'").c_str()), 0);
  ASSERT_EQ(XPath(markup, "count(" + checkview + ")"), "1");
  const std::string answer =
      "//*[local-name()='CheckviewReply'][*[local-name()='CheckViewStatus']='negative'][*[local-name()='Reply']='The door is too narrow']";
  ASSERT_EQ(XPath(markup, "count(" + answer + ")"), "1");
  const std::string conversation = "/*[local-name()='ConversationGuid']/text()";
  EXPECT_EQ(XPath(markup, answer + conversation), XPath(markup, checkview + conversation));
}

}  // namespace
