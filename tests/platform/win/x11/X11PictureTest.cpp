// What the display shows: ImageMagick's screenshot of the root window, probed where each window
// painted, also after another window uncovered it; a pop-up menu as a window of its own.
#include <cairo.h>
#include <xcb/damage.h>

#include <cstdlib>
#include <vector>

#include <chrono>
#include <functional>
#include <thread>

#include "X11Fixture.h"
#include "platform/win/menus/Menus.h"
#include "support/ScratchFolder.h"

namespace oxu::win::test {
namespace {

class X11PictureTest : public X11Test {
 protected:
  void SetUp() override {
    X11Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    OXU_NEED_PROGRAM("import", "imagemagick");
  }

  // The screen as `import -window root` takes it: colours by screen point.
  COLORREF Probe(cairo_surface_t* shot, int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(shot) + cairo_image_surface_get_stride(shot) * y;
    const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }

  cairo_surface_t* Screenshot() {
    const std::string path = folder.Native("screen.png");
    Run({"import", "-window", "root", path});
    cairo_surface_t* shot = cairo_image_surface_create_from_png(path.c_str());
    EXPECT_EQ(cairo_surface_status(shot), CAIRO_STATUS_SUCCESS);
    return shot;
  }
  // Screenshots, this thread taking messages meanwhile, until one shows what `shows` asks (what
  // an exposure brings back is put by the presenter's reader thread in its own time); the last
  // one when none did within the time a loaded machine may take.
  cairo_surface_t* ScreenshotShowing(const std::function<bool(cairo_surface_t*)>& shows) {
    const auto deadline = testsupport::PatienceEnds();
    for (;;) {
      cairo_surface_t* shot = Screenshot();
      if (shows(shot) || std::chrono::steady_clock::now() >= deadline) return shot;
      cairo_surface_destroy(shot);
    }
  }

  testsupport::ScratchFolder folder;
};

TEST_F(X11PictureTest, EachWindowShowsWhereItPaintedAlsoAfterAnExpose) {
  HWND top = MakeWindow(u"oxu picture", RECT{40, 50, 340, 250}, WS_POPUP | WS_CAPTION, nullptr, RGB(0, 0, 200), true,
                        RECT{10, 10, 60, 60});
  HWND child = MakeWindow(u"", RECT{100, 80, 200, 160}, 0, top, RGB(0, 200, 0));
  ASSERT_TRUE(top && child);
  struct Point {
    int x, y;
    COLORREF colour;
  };
  const Point probes[] = {{40 + 20, 50 + 20, RGB(255, 0, 0)},     // the top-level's red patch
                          {40 + 5, 50 + 5, RGB(0, 0, 200)},       // its blue
                          {40 + 150, 50 + 120, RGB(0, 200, 0)},   // the child's green
                          {40 + 299, 50 + 199, RGB(0, 0, 200)}};  // its last pixel
  const auto showsProbes = [&](cairo_surface_t* picture) {
    for (const Point& p : probes)
      if (Probe(picture, p.x, p.y) != p.colour) return false;
    return true;
  };
  cairo_surface_t* shot = ScreenshotShowing(showsProbes);
  for (const Point& p : probes) EXPECT_EQ(Probe(shot, p.x, p.y), p.colour) << p.x << "," << p.y;
  cairo_surface_destroy(shot);

  // A window over it goes: what it covered comes back from the top-level's buffer.
  HWND cover = MakeWindow(u"", RECT{30, 40, 250, 200}, WS_POPUP, nullptr, RGB(250, 250, 0));
  const auto covered = [&](cairo_surface_t* picture) { return Probe(picture, 40 + 20, 50 + 20) == RGB(250, 250, 0); };
  shot = ScreenshotShowing(covered);
  EXPECT_TRUE(covered(shot));
  cairo_surface_destroy(shot);
  Log().clear();
  DestroyWindow(cover);
  shot = ScreenshotShowing(showsProbes);
  for (const Point& p : probes) EXPECT_EQ(Probe(shot, p.x, p.y), p.colour) << p.x << "," << p.y;
  cairo_surface_destroy(shot);
  EXPECT_EQ(Find(top, WM_PAINT), nullptr) << "an exposure is shown from the buffer, not painted again";
}

// The rectangles the display reports drawn into a window, as the X DAMAGE extension gives them
// one by one.
class DrawnRectangles {
 public:
  explicit DrawnRectangles(xcb_window_t window) : c_(xcb_connect(nullptr, nullptr)) {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c_, &xcb_damage_id);
    if (extension == nullptr || !extension->present) return;
    notify_ = extension->first_event + XCB_DAMAGE_NOTIFY;
    std::free(xcb_damage_query_version_reply(c_, xcb_damage_query_version(c_, 1, 1), nullptr));
    damage_ = xcb_generate_id(c_);
    xcb_damage_create(c_, damage_, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    // Once the display has made the watch, nothing drawn before it is reported.
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) std::free(event);
  }
  ~DrawnRectangles() { xcb_disconnect(c_); }
  bool Watching() const { return damage_ != 0; }
  std::vector<RECT> Take() {
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
    std::vector<RECT> drawn;
    while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
      if ((event->response_type & 0x7f) == notify_) {
        const auto* notice = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
        drawn.push_back(RECT{notice->area.x, notice->area.y, notice->area.x + notice->area.width,
                             notice->area.y + notice->area.height});
      }
      std::free(event);
    }
    return drawn;
  }

 private:
  xcb_connection_t* c_;
  xcb_damage_damage_t damage_ = 0;
  uint8_t notify_ = 0;
};

// Two children far apart paint again: the display is given the two areas they drew, not the
// box around them.
TEST_F(X11PictureTest, OnlyTheAreasDrawnReachTheDisplay) {
  HWND top = MakeWindow(u"oxu areas", RECT{40, 50, 440, 350}, WS_POPUP, nullptr, RGB(0, 0, 200));
  const RECT corners[2] = {{10, 10, 60, 60}, {330, 240, 390, 290}};
  HWND first = MakeWindow(u"", corners[0], 0, top, RGB(0, 200, 0));
  HWND second = MakeWindow(u"", corners[1], 0, top, RGB(200, 0, 0));
  ASSERT_TRUE(top && first && second);
  // The first drawing of all three is on the screen before the watch begins.
  cairo_surface_t* shown = ScreenshotShowing([&](cairo_surface_t* shot) {
    return Probe(shot, 40 + 200, 50 + 150) == RGB(0, 0, 200) && Probe(shot, 40 + 30, 50 + 30) == RGB(0, 200, 0) &&
           Probe(shot, 40 + 360, 50 + 260) == RGB(200, 0, 0);
  });
  cairo_surface_destroy(shown);
  DrawnRectangles drawn(static_cast<xcb_window_t>(std::stoul(XId(top))));
  ASSERT_TRUE(drawn.Watching());
  InvalidateRect(first, nullptr, TRUE);
  InvalidateRect(second, nullptr, TRUE);
  // What the display reports drawn, as it comes, until both children's areas have come.
  std::vector<RECT> areas;
  bool reached[2] = {false, false};
  PumpUntil([&] {
    presenter->Finish();
    for (const RECT& area : drawn.Take()) {
      areas.push_back(area);
      for (int i = 0; i < 2; ++i) {
        RECT meet{};
        if (IntersectRect(&meet, &area, &corners[i])) reached[i] = true;
      }
    }
    return reached[0] && reached[1];
  });
  EXPECT_TRUE(reached[0] && reached[1]) << areas.size() << " areas reached the display";
  for (const RECT& area : areas) {
    bool within = false;
    for (const RECT& corner : corners)
      within = within || (area.left >= corner.left && area.top >= corner.top && area.right <= corner.right &&
                          area.bottom <= corner.bottom);
    EXPECT_TRUE(within) << "drawn " << area.left << "," << area.top << " to " << area.right << "," << area.bottom;
  }
}

// Runs a tool off the test's thread, which is inside the menu's loop meanwhile.
std::string RunAside(const std::vector<std::string>& args) {
  testsupport::ChildProgram child(args);
  return child.WaitForExit() && child.Status() == 0 ? child.Output() : std::string();
}

TEST_F(X11PictureTest, RightClickMenuIsItsOwnWindowAndItsItemSendsTheCommand) {
  OXU_NEED_PROGRAM("xdotool", "xdotool");
  OXU_NEED_PROGRAM("xwininfo", "x11-utils");
  HWND top = MakeWindow(u"oxu menu", RECT{60, 60, 360, 260}, WS_POPUP | WS_CAPTION, nullptr);
  ASSERT_TRUE(top);
  Handle(top, [](HWND h, UINT m, WPARAM, LPARAM l, LRESULT&) {
    if (m != WM_RBUTTONUP) return false;
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 101, u"First");
    AppendMenuW(menu, MF_STRING, 102, u"Second");
    POINT at{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    ClientToScreen(h, &at);
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, h, nullptr);
    DestroyMenu(menu);
    return true;
  });
  PumpFor(20);
  std::string menuInfo;
  const std::string xid = XId(top);
  std::thread user([&] {
    RunAside({"xdotool", "mousemove", "--window", xid, "30", "40", "click", "3"});
    const std::string menu = RunAside({"xdotool", "search", "--sync", "--classname", "^#32768$"});
    menuInfo = RunAside({"xwininfo", "-id", menu.substr(0, menu.find('\n'))});
    const int x = std::atoi(menuInfo.c_str() + menuInfo.find("Absolute upper-left X:") + 22);
    const int y = std::atoi(menuInfo.c_str() + menuInfo.find("Absolute upper-left Y:") + 22);
    const int w = std::atoi(menuInfo.c_str() + menuInfo.find("Width:") + 6);
    const int h = std::atoi(menuInfo.c_str() + menuInfo.find("Height:") + 7);
    // Two items of one height: three quarters down is the second.
    RunAside({"xdotool", "mousemove", std::to_string(x + w / 2), std::to_string(y + h * 3 / 4), "click", "1"});
  });
  const bool chosen = PumpUntil([&] {
    const Received* command = Find(top, WM_COMMAND);
    return command != nullptr;
  });
  user.join();
  ASSERT_TRUE(chosen) << menuInfo;
  EXPECT_EQ(LOWORD(Find(top, WM_COMMAND)->wParam), 102);
  EXPECT_NE(menuInfo.find("Override Redirect State: yes"), std::string::npos) << menuInfo;
  EXPECT_NE(menuInfo.find("Absolute upper-left X:  90"), std::string::npos) << "opens at the click: " << menuInfo;
}

}  // namespace
}  // namespace oxu::win::test
