// Top-level windows as X windows: found by xdotool, placed as xwininfo says, following the
// display's changes and the window manager's close request.
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

#include "X11Fixture.h"

namespace oxu::win::test {
namespace {

// Tools end their output with a newline, which XId does not have. Newlines between several ids
// stay, so a search that finds two windows does not compare equal to one id.
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

TEST_F(X11Test, TopLevelIsFoundAndPlacedBothWays) {
  OXU_NEED_PROGRAM("xdotool", "xdotool");
  OXU_NEED_PROGRAM("xwininfo", "x11-utils");
  HWND top = MakeWindow(u"oxu geometry", RECT{100, 120, 500, 420}, WS_POPUP | WS_CAPTION, nullptr);
  ASSERT_TRUE(top);
  const std::string xid = XId(top);
  EXPECT_EQ(Trimmed(Run({"xdotool", "search", "--sync", "--name", "^oxu geometry$"})), xid);
  RECT rect;
  GetWindowRect(top, &rect);
  XGeometry shown = Geometry(xid);
  EXPECT_TRUE(EqualRect(&shown.rect, &rect));
  EXPECT_FALSE(shown.overrideRedirect);

  SetWindowPos(top, nullptr, 200, 150, 320, 200, SWP_NOZORDER);
  PumpFor(20);
  // The call above gives a position and a size, this the edges: 200 + 320 = 520 and 150 + 200 =
  // 350.
  const RECT moved{200, 150, 520, 350};
  shown = Geometry(xid);
  EXPECT_TRUE(EqualRect(&shown.rect, &moved));

  // A size the display gives arrives as WM_SIZE.
  Log().clear();
  Run({"xdotool", "windowsize", xid, "333", "222"});
  // Find returns the first WM_SIZE in the log, so without the clear above an earlier size would
  // hide this one until the time ran out.
  ASSERT_TRUE(PumpUntil([&] {
    const Received* size = Find(top, WM_SIZE);
    return size && size->lParam == MAKELPARAM(333, 222);
  }));
  GetWindowRect(top, &rect);
  EXPECT_EQ(rect.right - rect.left, 333);
  EXPECT_EQ(rect.bottom - rect.top, 222);
}

TEST_F(X11Test, KindsOwnerAndClassReachTheDisplay) {
  OXU_NEED_PROGRAM("xwininfo", "x11-utils");
  OXU_NEED_PROGRAM("xprop", "x11-utils");
  HWND owner = MakeWindow(u"oxu owner", RECT{10, 10, 210, 110}, WS_POPUP | WS_CAPTION, nullptr);
  HWND owned = MakeWindow(u"oxu owned", RECT{40, 40, 140, 90}, WS_POPUP | WS_CAPTION, owner);
  HWND popup = MakeWindow(u"oxu popup", RECT{60, 60, 120, 100}, WS_POPUP, owner);
  // A drop-down list's pop-up has a border but no caption.
  HWND bordered = MakeWindow(u"oxu list", RECT{70, 70, 130, 110}, WS_POPUP | WS_BORDER, owner);
  ASSERT_TRUE(owner && owned && popup && bordered);
  // The caption decides here: `owned` has one and is left to the window manager, while the two
  // pop-ups without one are override-redirect, border or not.
  EXPECT_FALSE(Geometry(XId(owned)).overrideRedirect);
  EXPECT_TRUE(Geometry(XId(popup)).overrideRedirect);
  EXPECT_TRUE(Geometry(XId(bordered)).overrideRedirect) << "a bordered pop-up is left to the window manager";
  const std::string props = Run({"xprop", "-id", XId(owned), "WM_CLASS", "WM_TRANSIENT_FOR", "_NET_WM_WINDOW_TYPE",
                                 "WM_PROTOCOLS", "_NET_WM_NAME"});
  // MakeWindow's default asks for double clicks, hence the OxuX11Double class name in the first
  // place.
  EXPECT_NE(props.find("WM_CLASS(STRING) = \"OxuX11Double\", \"Oxu\""), std::string::npos) << props;
  char transient[32];
  // xprop prints the owner as lower-case hex. The text takes at most 14 + 8 characters and the
  // terminator, 23 of the 32.
  std::snprintf(transient, sizeof transient, "window id # 0x%x", static_cast<unsigned>(presenter->WindowOf(owner)));
  EXPECT_NE(props.find(transient), std::string::npos) << props;
  EXPECT_NE(props.find("_NET_WM_WINDOW_TYPE_NORMAL"), std::string::npos) << props;
  EXPECT_NE(props.find("WM_DELETE_WINDOW"), std::string::npos) << props;
  EXPECT_NE(props.find("\"oxu owned\""), std::string::npos) << props;
  EXPECT_NE(Run({"xprop", "-id", XId(popup), "_NET_WM_WINDOW_TYPE"}).find("_NET_WM_WINDOW_TYPE_DROPDOWN_MENU"),
            std::string::npos);
}

// As a window manager does: WM_DELETE_WINDOW in a WM_PROTOCOLS client message from another
// connection.
TEST_F(X11Test, DeleteWindowRequestBecomesWmClose) {
  HWND top = MakeWindow(u"oxu close", RECT{30, 30, 230, 130}, WS_POPUP | WS_CAPTION, nullptr);
  ASSERT_TRUE(top);
  // SendDeleteWindow finishes the presenter's requests first, so the other connection can name
  // this window.
  SendDeleteWindow(presenter->WindowOf(top));
  ASSERT_TRUE(PumpUntil([&] { return Find(top, WM_CLOSE) != nullptr; }));
  // No further wait is needed: PumpUntil asks its condition only after DispatchMessageW has
  // returned, and by then LoggingProc has passed the logged WM_CLOSE on to DefWindowProcW.
  EXPECT_FALSE(IsWindow(top));  // closing it destroys it, as DefWindowProcW does
}

// A plain TEST, as Open has to fail before any server matters; the presenter the other tests share
// is not touched.
TEST(X11PresenterOpen, WithoutADisplayItIsAnErrorNamingIt) {
  struct Case {
    const char* display;
    const char* says;
  };
  const Case cases[] = {{nullptr, "DISPLAY is not set"}, {":59999", "cannot open the X display \":59999\""}};
  const char* saved = std::getenv("DISPLAY");
  // A copy, because the setenv and unsetenv calls below may invalidate the string getenv returned.
  const std::string keep = saved ? saved : "";
  for (const Case& c : cases) {
    if (c.display) ::setenv("DISPLAY", c.display, 1);
    else ::unsetenv("DISPLAY");
    // Fresh for each case, so the text checked cannot be left over from the case before.
    std::string error;
    EXPECT_FALSE(x11::X11Presenter::Open(&error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  if (saved) ::setenv("DISPLAY", keep.c_str(), 1);
}

}  // namespace
}  // namespace oxu::win::test
