// The changemark review as a person meets it in oxu-view on a private X display: the demo
// package with its shipped markup file open for editing, a click into the page, Ctrl+Shift+M
// shows the changemark panel, Next selects the changemark, "Add Reply" opens the reply dialog, the
// typed reply goes in with its Reply button, and Ctrl+S writes the markup file, in which xmllint
// finds the reply answering the changemark. Keys and clicks are real input (XTEST); each wait
// is for the window, the picture or the file change asked for.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <tuple>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/XCloseRequest.h"
#include "support/XServer.h"

namespace {

// What a command printed; empty when it failed.
constexpr auto Output = testsupport::SucceededCommandOutput;

std::string Part(int width, int height, int x, int y) {
  return std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(x) + "+" + std::to_string(y);
}

// How many pixels of a part of two pictures differ; -1 when they cannot be compared.
long DifferingPixels(const std::string& a, const std::string& b, const std::string& part) {
  const std::string count = Output("convert '" + a + "' -crop " + part + " +repage png:- | compare -metric AE - '" + b +
                                   "[" + part + "]' null: 2>&1; true");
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

// The first window of that name, waiting for it to be mapped; empty when none came in 20 s.
std::string WindowNamed(const std::string& pattern) {
  const std::string found = Output("timeout 20 xdotool search --sync --onlyvisible --name '" + pattern + "'");
  return found.substr(0, found.find('\n'));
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
  bool WaitFor(const std::string& name, int milliseconds) {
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
  bool WaitGone(int milliseconds) {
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
  // A picture of the window once it shows what is asked for and holds still; empty after 20 s.
  std::string Settled(const std::function<bool(const std::string&)>& shows) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    std::string previous;
    while (std::chrono::steady_clock::now() < deadline) {
      const std::string shot = folder.Native("shot" + std::to_string(++shots) + ".png");
      EXPECT_EQ(std::system(("import -window " + xid + " '" + shot + "'").c_str()), 0);
      const bool wanted = shows(shot);
      if (wanted && !previous.empty() && DifferingPixels(previous, shot, Part(width, height, 0, 0)) == 0) return shot;
      previous = wanted ? shot : std::string();
    }
    return std::string();
  }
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
  int shots = 0;
  std::string xid;
  int width = 0, height = 0;
};

// The panels open 216 pixels wide at the right edge, inside the control's one-pixel frame; the
// panel's own area starts under the task bar (27), the information bar (28) and the tab strip (34).
constexpr int kPanelWidth = 216;
constexpr int kPanelTop = 1 + 27 + 28 + 34;
// Next, the panel's second tool button (after Previous), in the row at its top; "Add Reply"
// spans the panel above the type and state boxes at the window's bottom.
constexpr int kToolRowY = 14;
constexpr int kNextX = 32;
constexpr int kAddReplyFromBottom = 35;

TEST_F(ChangemarkReviewOnDisplay, AReplyAddedInThePanelIsSavedUnderItsChangemark) {
  const std::string package = folder.Native("demo");
  ASSERT_EQ(std::system(("'" OXU_GENERATE "' '" OXU_DEMO_SOURCE "' '" + package + "' >/dev/null").c_str()), 0);
  const std::string markup = folder.Native("review.xml");
  std::filesystem::copy_file(OXU_DEMO_MARKUP, markup);
  const std::string terrace = "//*[local-name()='Changemark'][*[local-name()='Title']='Terrace']";
  ASSERT_EQ(XPath(markup, "count(" + terrace + ")"), "1");

  testsupport::ChildProgram viewer({OXU_VIEW, package + "/Index.xdl", "--markup-edit", markup});
  ASSERT_TRUE(viewer.Started());
  xid = WindowNamed("Index.xdl$");
  ASSERT_FALSE(xid.empty()) << "no window titled with the file";
  std::tie(width, height) = WindowSize(xid);
  ASSERT_GT(width, 400);
  const int panelLeft = width - 1 - kPanelWidth;
  const std::string panel = Part(kPanelWidth, height - kPanelTop - 40, panelLeft, kPanelTop);
  // The document area, left of where the panels come.
  const std::string document = Part(width - 300, height - 80, 0, 40);

  At(xid, 300, 300, "click 1");
  const std::string first = Settled([&](const std::string& shot) { return DarkShare(shot, document) > 0.001; });
  ASSERT_FALSE(first.empty()) << "the first page never showed";

  Run("key ctrl+shift+m");
  const std::string opened = Settled([&](const std::string& shot) {
    return DifferingPixels(first, shot, panel) > kPanelWidth * 200;
  });
  ASSERT_FALSE(opened.empty()) << "Ctrl+Shift+M did not show the changemark panel";

  // The changemark the document is on is listed selected; Next, wrapping round the one-line
  // list, selects it again, and "Add Reply" answers it.
  At(xid, panelLeft + kNextX, kPanelTop + kToolRowY, "click 1");
  At(xid, panelLeft + kPanelWidth / 2, height - kAddReplyFromBottom, "click 1");
  const std::string reply = WindowNamed("Changemark Reply");
  ASSERT_FALSE(reply.empty()) << "Add Reply did not open the reply dialog";
  // The reply box spans 7, 18 to 245, 82 of the dialog's 252 x 127 units, the Reply button
  // 85, 106 to 135, 120.
  const auto [dialogWidth, dialogHeight] = WindowSize(reply);
  At(reply, 126 * dialogWidth / 252, 50 * dialogHeight / 127, "click 1");
  Run("type --delay 30 Agreed");
  WindowWatch dialog(static_cast<xcb_window_t>(std::stoul(reply)));
  At(reply, (85 + 25) * dialogWidth / 252, (106 + 7) * dialogHeight / 127, "click 1");
  ASSERT_TRUE(dialog.WaitGone(20000)) << "the Reply button did not close the dialog";

  FolderWatch watch(folder.Native(""));
  Run("key ctrl+s");
  ASSERT_TRUE(watch.WaitFor("review.xml", 20000)) << "Ctrl+S did not write the markup file";
  EXPECT_EQ(std::system(("xmllint --noout '" + markup + "'").c_str()), 0);
  const std::string answer = "//*[local-name()='ChangemarkReply'][*[local-name()='Reply']='Agreed']";
  ASSERT_EQ(XPath(markup, "count(" + answer + ")"), "1");
  const std::string conversation = "/*[local-name()='ConversationGuid']/text()";
  EXPECT_EQ(XPath(markup, answer + conversation), XPath(markup, terrace + conversation));
  EXPECT_FALSE(XPath(markup, terrace + conversation).empty());

  ASSERT_TRUE(testsupport::SendDeleteWindow(static_cast<xcb_window_t>(std::stoul(xid))));
  viewer.WaitForExit(5000);
}

}  // namespace
