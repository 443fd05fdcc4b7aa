// oxu-view on a private X display, driven as a person would with the X tools: it shows the
// first page of the demo package, Page Down shows the second, the wheel zooms in, and the
// window manager's close request ends it with status 0. The pictures are taken with
// ImageMagick's import and compared with its compare.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "support/ScratchFolder.h"
#include "support/XServer.h"

namespace {

#define NEED_PROGRAM(program, package)                                             \
  do {                                                                           \
    const std::string missing = testsupport::MissingProgram(program, package);   \
    if (!missing.empty()) {                                                      \
      if (testsupport::X11Required()) FAIL() << missing;                         \
      GTEST_SKIP() << missing;                                                   \
    }                                                                            \
  } while (0)

// What a command printed; empty when it failed.
std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    if (::pclose(pipe) != 0) text.clear();
  }
  return text;
}

// How many pixels of two pictures differ.
long DifferingPixels(const std::string& a, const std::string& b) {
  // compare prints the count on its error stream and exits 1 when the pictures differ.
  const std::string count = Output("compare -metric AE '" + a + "' '" + b + "' null: 2>&1; true");
  return count.empty() ? -1 : std::atol(count.c_str());
}

// The share of a picture's pixels that are dark (ink), from 0 to 1.
double DarkShare(const std::string& picture) {
  const std::string share =
      Output("convert '" + picture + "' -colorspace gray -threshold 30% -negate -format '%[fx:mean]' info:");
  return share.empty() ? -1 : std::atof(share.c_str());
}

void SendDeleteWindow(xcb_window_t window) {
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  ASSERT_FALSE(xcb_connection_has_error(c));
  auto atom = [c](const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(r);
    return a;
  };
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = atom("WM_PROTOCOLS");
  event.data.data32[0] = atom("WM_DELETE_WINDOW");
  event.data.data32[1] = XCB_CURRENT_TIME;
  xcb_generic_error_t* error = xcb_request_check(
      c, xcb_send_event_checked(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event)));
  EXPECT_EQ(error, nullptr);
  free(error);
  xcb_disconnect(c);
}

bool WaitFor(testsupport::ChildProgram& program, int milliseconds) {
  for (int waited = 0; waited < milliseconds; waited += 50) {
    if (program.Finished()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return program.Finished();
}

TEST(ViewerOnDisplay, ShowsTurnsZoomsAndEndsOnClose) {
  NEED_PROGRAM("Xvfb", "xvfb");
  NEED_PROGRAM("xdotool", "xdotool");
  NEED_PROGRAM("import", "imagemagick");
  static testsupport::XServer server(1024, 768);
  ASSERT_TRUE(server.Running()) << server.Problem();
  testsupport::ScratchFolder folder;
  const std::string index = folder.Native("demo/Index.xdl");
  ASSERT_EQ(std::system(("'" OXU_GENERATE "' '" OXU_DEMO_SOURCE "' '" + folder.Native("demo") + "' >/dev/null").c_str()),
            0);

  testsupport::ChildProgram viewer({OXU_VIEW, index});
  ASSERT_TRUE(viewer.Started());
  const std::string found = Output("timeout 20 xdotool search --sync --name 'Index.xdl$'");
  ASSERT_FALSE(found.empty()) << "no window titled with the file";
  const std::string xid = found.substr(0, found.find('\n'));
  // Each step is given time to reach the screen before its picture is taken.
  const auto picture = [&](const std::string& name) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const std::string path = folder.Native(name);
    EXPECT_EQ(std::system(("import -window root '" + path + "'").c_str()), 0);
    return path;
  };

  const std::string first = picture("first.png");
  EXPECT_GT(DarkShare(first), 0.01) << "the first page shows no ink";
  ASSERT_EQ(std::system(("xdotool mousemove --window " + xid + " 400 300 click 1 key Next").c_str()), 0);
  const std::string second = picture("second.png");
  EXPECT_GT(DifferingPixels(first, second), 1024 * 768 / 20) << "Page Down did not change the page";
  ASSERT_EQ(std::system(("xdotool mousemove --window " + xid + " 400 300 click 4").c_str()), 0);
  const std::string zoomed = picture("zoomed.png");
  EXPECT_GT(DifferingPixels(second, zoomed), 1024 * 768 / 100) << "the wheel did not zoom";

  SendDeleteWindow(static_cast<xcb_window_t>(std::stoul(xid)));
  ASSERT_TRUE(WaitFor(viewer, 20000)) << "oxu-view did not end on the close request";
  EXPECT_EQ(viewer.Status(), 0) << viewer.Output();
}

}  // namespace
