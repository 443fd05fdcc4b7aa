// oxu-view on a private X display, driven as a person would with the X tools: it shows the
// first page of the demo package, Page Down shows the second, the wheel zooms in, End and Home
// show the last and the first page, and the window manager's close request ends it with
// status 0. It opens page files of the package, the test loader's source, and a PDF whose page
// shows as pdftoppm draws it; Ctrl+O's dialog offers every kind it opens, type by family, and
// the window's title follows the document opened through it; a
// file it cannot open shows its error dialog, which waits without using the processor, and
// ends it with a status that says so once answered or when the window closes; the password
// dialog of a sealed copy takes typed text at once and opens it with one click on OK; with
// --compare it shows the demo package beside its revision in difference colours; with
// --markup-edit it shows the markups of the file over the page; dragging the vertical thumb
// halfway shows the middle of a tall page; with --mouse-tool the pointer draws, saves, undoes
// and moves a line, and a blockout dragged across the heading is saved and burns it out of a
// copy; Ctrl+Space turns the page, Ctrl+Shift+= zooms and Ctrl+O opens the open
// dialog; Esc takes a dragged line back and Ctrl+P reaches printing; after a dialog closes the
// shortcuts reach the viewer again, and Ctrl and Shift released in another program are up;
// a right click and the menu key open the view menu; storms of keys and wheel turns
// leave it on a page. The pictures
// are taken with ImageMagick's import and compared with its compare.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ColourMask.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/VariableScope.h"
#include "support/XCloseRequest.h"
#include "support/SettledScreen.h"
#include "support/WindowSearch.h"
#include "support/XServer.h"

namespace {

// What a command printed; empty when it failed.
constexpr auto Output = testsupport::SucceededCommandOutput;

using testsupport::DifferingPixels;

// A screenshot that differs from `before` in more than `pixels` pixels, and one that is `before`
// to the pixel: what the waits of the keyboard and menu checks look for.
std::function<bool(const std::string&)> DiffersFrom(const std::string& before, long pixels) {
  return [before, pixels](const std::string& shot) { return DifferingPixels(before, shot) > pixels; };
}
std::function<bool(const std::string&)> SameAs(const std::string& before) {
  return [before](const std::string& shot) { return DifferingPixels(before, shot) == 0; };
}

// The share of a picture's pixels that are dark (ink), from 0 to 1.
double DarkShare(const std::string& picture) {
  const std::string share =
      Output("convert '" + picture + "' -colorspace gray -threshold 30% -negate -format '%[fx:mean]' info:");
  return share.empty() ? -1 : std::atof(share.c_str());
}

using testsupport::ColourShare;

// The pixels of a band of rows (from the top) in which two pictures differ.
long DifferingPixelsInRows(const std::string& a, const std::string& b, int top, int height) {
  const std::string part = "1024x" + std::to_string(height) + "+0+" + std::to_string(top);
  const std::string count = Output("convert '" + a + "' -crop " + part + " +repage png:- | compare -metric AE - '" + b +
                                   "[" + part + "]' null: 2>&1; true");
  return count.empty() ? -1 : std::atol(count.c_str());
}

// Whether anything but the bare black root shows: a slow first paint gives several equal
// screenshots of the root before the window is mapped.
bool ShowsAWindow(const std::string& picture) {
  const std::string brightest = Output("convert '" + picture + "' -colorspace gray -format '%[fx:maxima]' info:");
  return !brightest.empty() && std::atof(brightest.c_str()) > 0;
}

// The first window whose name matches once it shows and the programs rest, so that the keys
// typed next reach it; 0 when none came.
xcb_window_t WindowNamed(const std::string& pattern) {
  const std::string found = testsupport::WaitForWindowReady(pattern);
  return found.empty() ? 0 : static_cast<xcb_window_t>(std::stoul(found));
}

// A window of another client of the display, which the keyboard can be given to and taken back
// from, as a person moves between programs.
class OtherClient {
 public:
  OtherClient() : connection_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(connection_)) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    window_ = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window_, screen->root, 0, 0, 50, 50, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_map_window(connection_, window_);
  }
  ~OtherClient() { xcb_disconnect(connection_); }
  xcb_window_t Window() const { return window_; }
  // Gives the keyboard to the window; true once the display has done it.
  bool Focus(xcb_window_t window) {
    xcb_generic_error_t* error = xcb_request_check(
        connection_, xcb_set_input_focus_checked(connection_, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME));
    std::free(error);
    return error == nullptr;
  }

 private:
  xcb_connection_t* connection_;
  xcb_window_t window_ = 0;
};

// The processor time a process has used so far, in seconds.
double ProcessorSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The fields after the program's name, which ends with the last ')': utime and stime are the
  // 12th and 13th of them.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 1; i <= 13 && fields >> field; ++i) {
    if (i >= 12) ticks += std::atol(field.c_str());
  }
  return static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

class ViewerOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    OXU_NEED_PROGRAM("Xvfb", "xvfb");
    OXU_NEED_PROGRAM("xdotool", "xdotool");
    OXU_NEED_PROGRAM("import", "imagemagick");
    static testsupport::XServer server(1024, 768);
    ASSERT_TRUE(server.Running()) << server.Problem();
    // The pointer rests outside every window, so keys reach only the window given the keyboard.
    ASSERT_EQ(std::system("xdotool mousemove 1020 764"), 0);
  }

  // The demo package (of compressed page files, or plain ones, or of its revision) in a folder
  // of the test.
  // The demo package sealed by oxu-csf under the security record, its key store in "state";
  // empty when sealing failed.
  std::string SealedDemo(const std::string& securityRecord) {
    const std::string index = Package("demo") + "/Index.xdl";
    const std::string security = folder.Native("security.xml");
    std::ofstream(security) << securityRecord;
    const std::string sealed = folder.Native("sample.csf");
    const std::string command = "XDG_STATE_HOME='" + folder.Native("state") + "' '" OXU_CSF "' seal '" + index +
                                "' '" + security + "' '" + sealed + "' </dev/null >/dev/null";
    return std::system(command.c_str()) == 0 ? sealed : std::string();
  }
  // oxu-view on that sealed package, reading its key store; null when sealing failed.
  std::unique_ptr<testsupport::ChildProgram> ViewSealed(const std::string& securityRecord) {
    const std::string sealed = SealedDemo(securityRecord);
    if (sealed.empty()) return nullptr;
    ::setenv("XDG_STATE_HOME", folder.Native("state").c_str(), 1);
    auto viewer = std::make_unique<testsupport::ChildProgram>(std::vector<std::string>{OXU_VIEW, sealed});
    ::unsetenv("XDG_STATE_HOME");
    return viewer;
  }
  std::string Package(const std::string& name, bool plain = false, const char* source = OXU_DEMO_SOURCE) {
    const std::string out = folder.Native(name);
    const std::string command = std::string("'") + OXU_GENERATE + "' '" + source + "' '" + out + "'" +
                                (plain ? " --plain" : "") + " >/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return out;
  }

  // A screenshot once the viewer rests and the screen shows what is asked for; empty when that
  // did not come.
  std::string Settled(const std::function<bool(const std::string&)>& shows) { return screen.Settled(shows); }
  // A screenshot once the viewer rests, whatever it shows.
  std::string AtRest() { return Settled([](const std::string&) { return true; }); }
  // A screenshot once the viewer rests showing a window with ink (and `also` holds), kept as
  // `path`; empty when that did not come.
  std::string SettledScreenshot(const std::string& path,
                                const std::function<bool(const std::string&)>& also = [](const std::string&) { return true; }) {
    const std::string shot =
        Settled([&](const std::string& shot) { return DarkShare(shot) > 0.01 && ShowsAWindow(shot) && also(shot); });
    return !shot.empty() && std::rename(shot.c_str(), path.c_str()) == 0 ? path : std::string();
  }

  testsupport::ScratchFolder folder;
  testsupport::SettledScreen screen{folder.path().string()};
  const int& shots = screen.Taken();
};

TEST_F(ViewerOnDisplay, ShowsTurnsZoomsAndEndsOnClose) {
  const std::string index = Package("demo") + "/Index.xdl";

  testsupport::ChildProgram viewer({OXU_VIEW, index});
  ASSERT_TRUE(viewer.Started());
  const xcb_window_t main = WindowNamed("Index.xdl$");
  ASSERT_NE(main, 0u) << "no window titled with the file";
  const std::string xid = std::to_string(main);
  // Each picture is taken once the viewer has done what the step asked and rests.
  const std::string first = AtRest();
  EXPECT_GT(DarkShare(first), 0.01) << "the first page shows no ink";
  ASSERT_EQ(std::system(("xdotool mousemove --window " + xid + " 400 300 click 1 key Next").c_str()), 0);
  const std::string second = AtRest();
  EXPECT_GT(DifferingPixels(first, second), 1024 * 768 / 20) << "Page Down did not change the page";
  ASSERT_EQ(std::system(("xdotool mousemove --window " + xid + " 400 300 click 4").c_str()), 0);
  const std::string zoomed = AtRest();
  EXPECT_GT(DifferingPixels(second, zoomed), 1024 * 768 / 100) << "the wheel did not zoom";

  ASSERT_TRUE(testsupport::SendDeleteWindow(main));
  ASSERT_TRUE(viewer.WaitForExit()) << "oxu-view did not end on the close request";
  EXPECT_EQ(viewer.Status(), 0) << viewer.Output();
}

// End shows the last page and Home the first. Each picture is taken once the viewer rests and
// the screen shows what is asked for: the picture after End
// differs from the first page, Page Up and Page Down from there come back to it (so it was the
// last of the three pages), and Home brings back the first page's picture.
TEST_F(ViewerOnDisplay, EndAndHomeShowTheLastAndTheFirstPage) {
  const std::string index = Package("demo") + "/Index.xdl";
  testsupport::ChildProgram viewer({OXU_VIEW, index});
  ASSERT_TRUE(viewer.Started());
  const xcb_window_t main = WindowNamed("Index.xdl$");
  ASSERT_NE(main, 0u);
  const std::string xid = std::to_string(main);
  const auto settled = [&](const std::function<bool(const std::string&)>& shows) { return Settled(shows); };
  const auto key = [&](const char* name) {
    ASSERT_EQ(std::system(("xdotool key --window " + xid + " " + name).c_str()), 0);
  };
  constexpr long kPageChange = 1024 * 768 / 20;
  ASSERT_EQ(std::system(("xdotool mousemove --window " + xid + " 400 300 click 1").c_str()), 0);
  const std::string first = settled([](const std::string& shot) { return DarkShare(shot) > 0.01; });
  ASSERT_FALSE(first.empty()) << "the first page never showed";
  key("End");
  const std::string last = settled([&](const std::string& shot) { return DifferingPixels(first, shot) > kPageChange; });
  ASSERT_FALSE(last.empty()) << "End did not change the page";
  key("Prior");
  const std::string before = settled([&](const std::string& shot) { return DifferingPixels(last, shot) > kPageChange; });
  ASSERT_FALSE(before.empty()) << "Page Up from the page End showed did not turn back";
  key("Next");
  EXPECT_FALSE(settled([&](const std::string& shot) { return DifferingPixels(last, shot) == 0; }).empty())
      << "the page End showed is not the page after the one before the last";
  key("Home");
  EXPECT_FALSE(settled([&](const std::string& shot) { return DifferingPixels(first, shot) == 0; }).empty())
      << "Home did not bring back the first page";
  ASSERT_TRUE(testsupport::SendDeleteWindow(main));
  ASSERT_TRUE(viewer.WaitForExit());
  EXPECT_EQ(viewer.Status(), 0) << viewer.Output();
}

// Keys typed on the X display reach the shortcuts: Ctrl+Space turns the page a quarter (four
// turns give the first picture back), Ctrl+Shift+= zooms in as the keypad's + does, and Ctrl+O
// opens the open dialog.
TEST_F(ViewerOnDisplay, ShortcutsTurnZoomAndOpen) {
  const std::string index = Package("demo") + "/Index.xdl";
  testsupport::ChildProgram viewer({OXU_VIEW, index});
  ASSERT_TRUE(viewer.Started());
  const xcb_window_t main = WindowNamed("Index.xdl$");
  ASSERT_NE(main, 0u);
  const std::string xid = std::to_string(main);
  const auto key = [&](const std::string& names) {
    ASSERT_EQ(std::system(("xdotool key --window " + xid + " " + names).c_str()), 0);
  };
  const auto differsFrom = [](const std::string& before) { return DiffersFrom(before, 1024 * 768 / 100); };
  ASSERT_EQ(std::system(("xdotool mousemove --window " + xid + " 400 300 click 1").c_str()), 0);
  const std::string first = Settled([](const std::string& shot) { return DarkShare(shot) > 0.01; });
  ASSERT_FALSE(first.empty()) << "the first page never showed";

  key("ctrl+space");
  const std::string turned = Settled(differsFrom(first));
  EXPECT_FALSE(turned.empty()) << "Ctrl+Space did not turn the page";
  key("ctrl+space ctrl+space ctrl+space");
  EXPECT_FALSE(Settled(SameAs(first)).empty()) << "four quarter turns did not bring the page back";

  key("KP_Add");
  const std::string zoomed = Settled(differsFrom(first));
  ASSERT_FALSE(zoomed.empty()) << "the keypad's + did not zoom";
  key("ctrl+e");
  EXPECT_FALSE(Settled(SameAs(first)).empty()) << "Ctrl+E did not fit the page again";
  key("ctrl+shift+equal");
  EXPECT_FALSE(Settled(SameAs(zoomed)).empty()) << "Ctrl+Shift+= did not zoom as the keypad's + does";

  // Ctrl+O goes to whichever window has the keyboard, as the keys that open windows below do: the
  // dialog takes the keyboard between the press and the release, and xdotool --window would send
  // the releases past the display to the viewer, leaving Ctrl and O held for the next test.
  ASSERT_EQ(std::system("xdotool key ctrl+o"), 0);
  const xcb_window_t open = WindowNamed("^Open File$");
  EXPECT_NE(open, 0u) << "Ctrl+O opened no open dialog";
  if (open != 0) {
    ASSERT_TRUE(testsupport::SendDeleteWindow(open));
  }
  ASSERT_TRUE(testsupport::SendDeleteWindow(main));
  ASSERT_TRUE(viewer.WaitForExit());
  EXPECT_EQ(viewer.Status(), 0) << viewer.Output();
}

// The peak of a process's resident memory so far, in kilobytes.
long PeakResidentKilobytes(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// Ten thousand page keys and two thousand wheel turns, sent as fast as xdotool sends them: the
// viewer takes them in without its memory growing with them (its queue stays bounded), and
// afterwards still answers: End and Home show two different pages, each with ink, and the close
// request ends it with status 0.
TEST_F(ViewerOnDisplay, KeyAndWheelStormsLeaveTheViewerOnAPage) {
  // Under AddressSanitizer its quarantine holds freed memory back on purpose (256 MB of it),
  // which would read as growth of the viewer's resident size.
  if (const char* options = std::getenv("ASAN_OPTIONS"))
    ::setenv("ASAN_OPTIONS", (std::string(options) + ":quarantine_size_mb=0:thread_local_quarantine_size_kb=0").c_str(), 1);
  const std::string index = Package("demo") + "/Index.xdl";
  testsupport::ChildProgram viewer({OXU_VIEW, index});
  ASSERT_TRUE(viewer.Started());
  const xcb_window_t main = WindowNamed("Index.xdl$");
  ASSERT_NE(main, 0u);
  const std::string xid = std::to_string(main);
  const auto xdotool = [&](const std::string& steps) {
    ASSERT_EQ(std::system(("xdotool " + steps + " >/dev/null").c_str()), 0) << steps;
  };
  xdotool("mousemove --window " + xid + " 400 300 click 1");
  ASSERT_FALSE(Settled([](const std::string& shot) { return DarkShare(shot) > 0.01; }).empty());
  const long before = PeakResidentKilobytes(viewer.Pid());
  xdotool("key --window " + xid + " --delay 0 --repeat 2500 Next Next Prior End");
  xdotool("mousemove --window " + xid + " 400 300 click --delay 0 --repeat 1000 4");
  xdotool("mousemove --window " + xid + " 400 300 click --delay 0 --repeat 1000 5");
  // The viewer works through what came, then rests. The bound only tells a viewer that never
  // rests from a slow one (under the sanitizers the storms take minutes).
  ASSERT_TRUE(testsupport::WaitUntilProgramsRest(testsupport::PatienceEnds(900)))
      << "the viewer was still busy with the storms";
  xdotool("key --window " + xid + " ctrl+e End");
  const std::string last = Settled([](const std::string& shot) { return DarkShare(shot) > 0.01; });
  ASSERT_FALSE(last.empty()) << "the viewer showed no page after the storms";
  EXPECT_FALSE(viewer.Finished()) << viewer.Output();
  xdotool("key --window " + xid + " Home");
  EXPECT_FALSE(Settled(DiffersFrom(last, 1024 * 768 / 20)).empty()) << "Home after the storms turned no page";
  EXPECT_LT(PeakResidentKilobytes(viewer.Pid()) - before, 256 * 1024) << "the storms grew the viewer's memory";
  ASSERT_TRUE(testsupport::SendDeleteWindow(main));
  ASSERT_TRUE(viewer.WaitForExit());
  EXPECT_EQ(viewer.Status(), 0) << viewer.Output();
}

// A right click opens the view menu, whose Fit All brings a zoomed page back to the first
// picture; the menu key opens the menu too, and Escape closes it.
TEST_F(ViewerOnDisplay, RightClickAndTheMenuKeyOpenTheViewMenu) {
  const std::string index = Package("demo") + "/Index.xdl";
  testsupport::ChildProgram viewer({OXU_VIEW, index});
  ASSERT_TRUE(viewer.Started());
  const xcb_window_t main = WindowNamed("Index.xdl$");
  ASSERT_NE(main, 0u);
  const std::string xid = std::to_string(main);
  const auto xdotool = [&](const std::string& steps) {
    ASSERT_EQ(std::system(("xdotool " + steps).c_str()), 0) << steps;
  };
  const auto differsFrom = [](const std::string& before) { return DiffersFrom(before, 0); };
  xdotool("mousemove --window " + xid + " 400 300 click 1");
  const std::string first = Settled([](const std::string& shot) { return DarkShare(shot) > 0.01; });
  ASSERT_FALSE(first.empty()) << "the first page never showed";
  xdotool("key --window " + xid + " KP_Add");
  const std::string zoomed = Settled(differsFrom(first));
  ASSERT_FALSE(zoomed.empty()) << "the keypad's + did not zoom";

  xdotool("mousemove --window " + xid + " 400 300 click 3");
  const std::string menu = Settled(differsFrom(zoomed));
  ASSERT_FALSE(menu.empty()) << "a right click showed no menu";
  // Previous View, then Fit All.
  xdotool("key Down Down Return");
  EXPECT_FALSE(Settled(SameAs(first)).empty()) << "the menu's Fit All did not fit the page";

  xdotool("key --window " + xid + " Menu");
  EXPECT_FALSE(Settled(differsFrom(first)).empty()) << "the menu key showed no menu";
  xdotool("key Escape");
  EXPECT_FALSE(Settled(SameAs(first)).empty()) << "Escape did not close the menu";
  ASSERT_TRUE(testsupport::SendDeleteWindow(main));
  ASSERT_TRUE(viewer.WaitForExit());
  EXPECT_EQ(viewer.Status(), 0) << viewer.Output();
}

// The table's keys typed on the X display reach their members: Esc during a line drag with the
// line tool takes the line back, and the tool draws the next one (the saved file holds that one
// line alone); Ctrl+P opens printing (the print dialog, or its error that no printer is there).
TEST_F(ViewerOnDisplay, EscapeAndCtrlPActOnTheDisplay) {
  const std::string index = Package("demo") + "/Index.xdl";
  const std::string markup = folder.Native("keys.xml");
  std::filesystem::copy_file(OXU_FIXTURES "/control/empty-markup.xml", markup);
  testsupport::ChildProgram viewer({OXU_VIEW, index, "--markup-edit", markup, "--mouse-tool", "18"});
  ASSERT_TRUE(viewer.Started());
  const xcb_window_t main = WindowNamed("Index.xdl$");
  ASSERT_NE(main, 0u);
  const std::string xid = std::to_string(main);
  const auto xdotool = [&](const std::string& steps) {
    ASSERT_EQ(std::system(("xdotool " + steps).c_str()), 0) << steps;
  };
  // The tool takes the pointer once the page is there; a drag while the document still loads
  // meets no page to draw on.
  ASSERT_FALSE(Settled([](const std::string& shot) { return DarkShare(shot) > 0.01; }).empty())
      << "the page never showed";
  const std::string at = "mousemove --window " + xid + " ";
  xdotool(at + "300 250 mousedown 1 " + at + "350 280 " + at + "400 300 key Escape " + at + "450 320 mouseup 1");
  xdotool(at + "300 400 mousedown 1 " + at + "350 420 " + at + "420 440 mouseup 1 key ctrl+s");
  std::string lines;
  testsupport::WaitFor([&] { return (lines = Output("grep -c '<Line ' '" + markup + "'; true")) == "1\n"; });
  EXPECT_EQ(lines, "1\n") << "Escape did not take the dragged line back, or the next line was not drawn";

  xdotool("key ctrl+p");
  const xcb_window_t print = WindowNamed("^Print( Error)?$");
  EXPECT_NE(print, 0u) << "Ctrl+P did not reach Print";
  if (print != 0) {
    ASSERT_TRUE(testsupport::SendDeleteWindow(print));
  }
  // The changed markup may be asked about on closing; the program ends with the test if not before.
  ASSERT_TRUE(testsupport::SendDeleteWindow(main));
  viewer.WaitForExit(5000);
}

// A dialog opened by its shortcut and closed hands the keyboard back to the viewer, whose
// shortcuts then work as before. The keys go to whichever window the display gives the keyboard
// (no --window), as a person's do: Ctrl+Shift+B's publish options cancelled with Escape, then
// Ctrl+P opens printing; that window closed by the window manager's close request, then
// Ctrl+Shift+B opens the publish options again.
TEST_F(ViewerOnDisplay, ShortcutsReachTheViewerAfterADialogCloses) {
  const std::string index = Package("demo") + "/Index.xdl";
  testsupport::ChildProgram viewer({OXU_VIEW, index});
  ASSERT_TRUE(viewer.Started());
  const xcb_window_t main = WindowNamed("Index.xdl$");
  ASSERT_NE(main, 0u);
  const auto xdotool = [&](const std::string& steps) {
    ASSERT_EQ(std::system(("xdotool " + steps).c_str()), 0) << steps;
  };
  xdotool("mousemove --window " + std::to_string(main) + " 400 300 click 1");
  ASSERT_FALSE(Settled([](const std::string& shot) { return DarkShare(shot) > 0.01; }).empty());
  const std::string publish = "^CSF Publish Options$", print = "^Print( Error)?$";

  xdotool("key ctrl+shift+b");
  ASSERT_NE(WindowNamed(publish), 0u) << "Ctrl+Shift+B did not reach BurnInMarkup";
  xdotool("key Escape");
  ASSERT_TRUE(testsupport::WaitUntilNoWindowNamed(publish)) << "Escape did not cancel the publish options";
  xdotool("key ctrl+p");
  const xcb_window_t printing = WindowNamed(print);
  ASSERT_NE(printing, 0u) << "Ctrl+P after the cancelled publish options did not reach Print";
  ASSERT_TRUE(testsupport::SendDeleteWindow(printing));
  ASSERT_TRUE(testsupport::WaitUntilNoWindowNamed(print));
  xdotool("key ctrl+shift+b");
  const xcb_window_t again = WindowNamed(publish);
  EXPECT_NE(again, 0u) << "Ctrl+Shift+B after the closed print window did not reach BurnInMarkup";
  if (again != 0) {
    ASSERT_TRUE(testsupport::SendDeleteWindow(again));
  }
  ASSERT_TRUE(testsupport::WaitUntilNoWindowNamed(publish));
  ASSERT_TRUE(testsupport::SendDeleteWindow(main));
  ASSERT_TRUE(viewer.WaitForExit());
  EXPECT_EQ(viewer.Status(), 0) << viewer.Output();
}

// Ctrl and Shift pressed in the viewer and released while another program had the keyboard: the
// viewer never hears the releases, yet the keys typed once it has the keyboard back are plain
// ones. B then types no Ctrl+Shift+B (no publish options), and End shows the last page.
TEST_F(ViewerOnDisplay, ModifiersReleasedInAnotherProgramAreUpOnReturn) {
  const std::string index = Package("demo") + "/Index.xdl";
  testsupport::ChildProgram viewer({OXU_VIEW, index});
  ASSERT_TRUE(viewer.Started());
  const xcb_window_t main = WindowNamed("Index.xdl$");
  ASSERT_NE(main, 0u);
  const auto xdotool = [&](const std::string& steps) {
    ASSERT_EQ(std::system(("xdotool " + steps).c_str()), 0) << steps;
  };
  xdotool("mousemove --window " + std::to_string(main) + " 400 300 click 1");
  const std::string first = Settled([](const std::string& shot) { return DarkShare(shot) > 0.01; });
  ASSERT_FALSE(first.empty()) << "the first page never showed";
  OtherClient other;
  xdotool("keydown ctrl+shift");
  ASSERT_TRUE(other.Focus(other.Window()));
  xdotool("keyup ctrl+shift");
  ASSERT_TRUE(other.Focus(main));
  xdotool("key b End");
  EXPECT_FALSE(Settled(DiffersFrom(first, 1024 * 768 / 20)).empty()) << "End after B showed no other page";
  EXPECT_TRUE(Output("xdotool search --name '^CSF Publish Options$'").empty()) << "B typed Ctrl+Shift+B";
  ASSERT_TRUE(testsupport::SendDeleteWindow(main));
  ASSERT_TRUE(viewer.WaitForExit());
  EXPECT_EQ(viewer.Status(), 0) << viewer.Output();
}

// The mean grey level of each row of a picture, or of a part of it (WIDTHxHEIGHT+X+Y), top
// first, as python3 reads them.
std::vector<double> RowMeans(const std::string& picture, const std::string& part = "") {
  const std::string crop = part.empty() ? std::string() : " -crop " + part + " +repage";
  std::istringstream lines(Output("convert '" + picture + "'" + crop + " -colorspace gray -depth 8 pgm:- | python3 '" OXU_ROW_MEANS "'"));
  std::vector<double> means;
  for (double mean = 0; lines >> mean;) means.push_back(mean);
  return means;
}

// How much bluer than red a part of a picture is on average (0 to 255).
double BlueCast(const std::string& picture, int width, int height, int top) {
  std::istringstream values(testsupport::CommandOutput(
      "convert '" + picture + "' -crop " + std::to_string(width) + "x" + std::to_string(height) + "+0+" +
      std::to_string(top) + " +repage -scale 1x1! -format '%[fx:255*r] %[fx:255*b]' info: 2>/dev/null"));
  double red = 0, blue = 0;
  values >> red >> blue;
  return blue - red;
}

// With --focus the review's window comes first: the band across the middle of its drawing area
// (123 rows) shows the page as it is, and the rows above and below it are tinted blue-grey.
// Its picture is taken once the viewer rests and that shows; closing it brings the main window, and
// closing that ends the viewer.
TEST_F(ViewerOnDisplay, TheFocusedReviewTintsThePageOutsideTheBand) {
  const std::string index = Package("demo") + "/Index.xdl";
  testsupport::ChildProgram viewer({OXU_VIEW, index, "--focus"});
  ASSERT_TRUE(viewer.Started());
  const xcb_window_t review = WindowNamed("^Verify Entire Document$");
  ASSERT_NE(review, 0u) << "no review window";
  double band = 255, outside = 0;
  size_t rows = 0;
  const std::string shot = screen.Settled([&](const std::string& picture) {
    rows = RowMeans(picture).size();
    // The drawing area ends above the 40 rows of the bottom bar, left of the 27-pixel scroll bar.
    const int area = static_cast<int>(rows) - 40;
    const int middle = area / 2;
    const int width = 300;
    band = BlueCast(picture, width, 80, middle - 40);
    outside = std::min(BlueCast(picture, width, middle - 90, 0), BlueCast(picture, width, area - middle - 90, middle + 90));
    return rows > 200u && outside > band + 20;
  }, std::to_string(review));
  ASSERT_GT(rows, 200u) << "the review window is too small";
  EXPECT_GT(outside, band + 20) << "the rows outside the band are not tinted";
  EXPECT_FALSE(shot.empty());
  ASSERT_TRUE(testsupport::SendDeleteWindow(review));
  const xcb_window_t main = WindowNamed("Index.xdl$");
  ASSERT_NE(main, 0u);
  ASSERT_TRUE(testsupport::SendDeleteWindow(main));
  ASSERT_TRUE(viewer.WaitForExit());
  EXPECT_EQ(viewer.Status(), 0) << viewer.Output();
}

// A file the control cannot open: while its error dialog waits the viewer waits too, and the
// window manager's close request on the main window ends it, dialog and all, saying it failed.
TEST_F(ViewerOnDisplay, ErrorDialogWaitsIdleAndClosingTheWindowEndsTheViewer) {
  // Not empty: oxu-view itself refuses an empty file before it opens a window.
  const std::string unknown = folder.Native("unknown.bin");
  std::ofstream(unknown) << "not a document\n";
  testsupport::ChildProgram viewer({OXU_VIEW, unknown});
  ASSERT_TRUE(viewer.Started());
  ASSERT_NE(WindowNamed("^Unsupported File Format$"), 0u) << "no error dialog";
  const xcb_window_t main = WindowNamed("unknown.bin$");
  ASSERT_NE(main, 0u);
  const double before = ProcessorSeconds(viewer.Pid());
  std::this_thread::sleep_for(std::chrono::seconds(3));  // the window of the measurement
  EXPECT_LT(ProcessorSeconds(viewer.Pid()) - before, 0.15) << "more than 5% of a core while the dialog waits";
  ASSERT_TRUE(testsupport::SendDeleteWindow(main));
  ASSERT_TRUE(viewer.WaitForExit()) << "oxu-view did not end when its window closed";
  EXPECT_EQ(viewer.Status(), 1);
}

// The error dialog has the keyboard: Return answers it, and the viewer ends saying why.
TEST_F(ViewerOnDisplay, AnsweredErrorDialogEndsTheViewerWithItsError) {
  const std::string garbage = folder.Native("garbage.xdl");
  std::ofstream(garbage) << "no package index";
  testsupport::ChildProgram viewer({OXU_VIEW, garbage});
  ASSERT_TRUE(viewer.Started());
  ASSERT_NE(WindowNamed("^Error$"), 0u) << "no error dialog";
  ASSERT_EQ(std::system("xdotool key Return"), 0);
  ASSERT_TRUE(viewer.WaitForExit()) << "oxu-view stayed after its dialog";
  EXPECT_EQ(viewer.Status(), 1);
}

// The package's page files, compressed and plain, open alone: the viewer stays until closed.
TEST_F(ViewerOnDisplay, OpensPageFiles) {
  for (const std::string& page : {Package("demo") + "/Page0.zdl", Package("plain", true) + "/Page1.dl"}) {
    SCOPED_TRACE(page);
    testsupport::ChildProgram viewer({OXU_VIEW, page});
    ASSERT_TRUE(viewer.Started());
    const xcb_window_t main = WindowNamed(page.substr(page.rfind('/') + 1) + "$");
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(testsupport::SendDeleteWindow(main));
    ASSERT_TRUE(viewer.WaitForExit());
    EXPECT_EQ(viewer.Status(), 0) << "the page file did not open";
  }
}

// Where a screenshot shows a page: the longest run of rows with many pure white pixels, and the
// longest run of columns white in a quarter of them (a scroll bar's white thumb and edge stand apart
// from the page); an empty box when no page shows.
struct PageBox {
  int left = 0, top = 0, width = 0, height = 0;
};
PageBox FindPageBox(const std::string& shot) {
  std::string rgb;
  if (FILE* pipe = ::popen(("convert '" + shot + "' -depth 8 rgb:-").c_str(), "r")) {
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) rgb.append(buffer, n);
    ::pclose(pipe);
  }
  constexpr int kWidth = 1024, kHeight = 768;
  PageBox box;
  if (rgb.size() != static_cast<size_t>(kWidth) * kHeight * 3) return box;
  // Paper: white, or the light grey of a page edge that falls between two device rows (the
  // view's grey is far darker).
  const auto white = [&](int x, int y) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(rgb.data()) + 3 * (static_cast<size_t>(y) * kWidth + x);
    return p[0] >= 0xF0 && p[1] >= 0xF0 && p[2] >= 0xF0;
  };
  int top = 0, height = 0;
  for (int y = 0, run = 0; y < kHeight; ++y) {
    int count = 0;
    for (int x = 0; x < kWidth; ++x) count += white(x, y);
    run = count > kWidth / 4 ? run + 1 : 0;
    if (run > height) top = y - run + 1, height = run;
  }
  if (height == 0) return box;
  int left = 0, width = 0;
  for (int x = 0, run = 0; x < kWidth; ++x) {
    int count = 0;
    for (int y = top; y < top + height; ++y) count += white(x, y);
    run = count > height / 4 ? run + 1 : 0;
    if (run > width) left = x - run + 1, width = run;
  }
  return width == 0 ? box : PageBox{left, top, width, height};
}

// A PDF opens through the print road and its page shows as pdftoppm draws it at the size the
// window gives it: the whole page (wider than tall, so it fits the window's width) is cut from
// the screenshot once it shows and holds still, and compared with pdftoppm's drawing of the PDF
// at that size. A page shifted by two pixels, or one without its text, comes out below 20 dB.
TEST_F(ViewerOnDisplay, ShowsAPdfPageAsPdftoppmDrawsIt) {
  OXU_NEED_PROGRAM("pdftoppm", "poppler-utils");
  const std::string pdf = folder.Native("page.pdf");
  ASSERT_EQ(std::system(("/usr/bin/python3 '" OXU_TEST_SCRIPTS "/pdf-wide-page.py' '" + pdf + "'").c_str()), 0);
  testsupport::ChildProgram viewer({OXU_VIEW, pdf});
  ASSERT_TRUE(viewer.Started());
  const xcb_window_t main = WindowNamed("page.pdf$");
  ASSERT_NE(main, 0u) << viewer.Output();
  const std::string page = folder.Native("shown.png"), reference = folder.Native("reference");
  PageBox box;
  const auto cutPage = [&](const std::string& picture) {
    box = FindPageBox(picture);
    return std::system(("convert '" + picture + "' -crop " + std::to_string(box.width) + "x" +
                        std::to_string(box.height) + "+" + std::to_string(box.left) + "+" + std::to_string(box.top) +
                        " +repage '" + page + "'").c_str()) == 0;
  };
  // The page shows whole, the grey of the view above and below it, with its ink.
  const std::string shot = Settled([&](const std::string& picture) {
    return cutPage(picture) && box.width > 400 && box.top > 0 && box.top + box.height < 700 && DarkShare(page) > 0.05;
  });
  ASSERT_FALSE(shot.empty()) << "the page never showed whole";
  ASSERT_TRUE(cutPage(shot));
  EXPECT_NEAR(static_cast<double>(box.width) / box.height, 800.0 / 300, 0.02) << "not the page's shape";
  ASSERT_EQ(std::system(("pdftoppm -singlefile -png -scale-to-x " + std::to_string(box.width) + " -scale-to-y " +
                         std::to_string(box.height) + " '" + pdf + "' '" + reference + "'").c_str()), 0);
  const std::string psnr = Output("compare -metric PSNR '" + page + "' '" + reference + ".png' null: 2>&1; true");
  // The page may lie a fraction of a pixel off the device rows, as the window's rows above and
  // below the view place it; that costs about a decibel, a shift of whole pixels far more.
  EXPECT_GE(std::atof(psnr.c_str()), 21.5) << "the page as shown, against pdftoppm's: " << psnr << " dB";
  ASSERT_TRUE(testsupport::SendDeleteWindow(main));
  ASSERT_TRUE(viewer.WaitForExit());
  EXPECT_EQ(viewer.Status(), 0) << viewer.Output();
}

// Whether a screenshot shows a page of at least this size with ink on it (a file refused leaves
// the view grey under its error dialog, with no page at all).
bool ShowsAPageWithInk(const std::string& shot, const std::string& page) {
  const PageBox box = FindPageBox(shot);
  return box.width > 300 && box.height > 200 &&
         std::system(("convert '" + shot + "' -crop " + std::to_string(box.width) + "x" + std::to_string(box.height) +
                      "+" + std::to_string(box.left) + "+" + std::to_string(box.top) + " +repage '" + page + "'")
                         .c_str()) == 0 &&
         DarkShare(page) > 0.01;
}

// The test loader's source opens as the loader configuration gives it its loader, though the
// file-type table does not name its kind: the floor plan shows, where the viewer used to refuse
// it as a format it cannot open.
TEST_F(ViewerOnDisplay, ShowsTheTestLoadersSource) {
  testsupport::ChildProgram viewer({OXU_VIEW, OXU_DEMO_SOURCE});
  ASSERT_TRUE(viewer.Started());
  const xcb_window_t main = WindowNamed("sample.oxt$");
  ASSERT_NE(main, 0u);
  const std::string page = folder.Native("page.png");
  EXPECT_FALSE(Settled([&](const std::string& shot) { return ShowsAPageWithInk(shot, page); }).empty())
      << "the source's first page never showed";
  ASSERT_TRUE(testsupport::SendDeleteWindow(main));
  ASSERT_TRUE(viewer.WaitForExit());
  EXPECT_EQ(viewer.Status(), 0) << viewer.Output();
}

// What tesseract reads in a picture of a window, enlarged for the dialogs' small type, in lower case.
std::string ReadPicture(const std::string& picture) {
  std::string read = Output("convert '" + picture + "' -colorspace gray -resize 400% png:- | OMP_THREAD_LIMIT=1 "
                            "tesseract - - --psm 11 2>/dev/null");
  for (char& c : read) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return read;
}

// Ctrl+O shows oxu-view's Open dialog, in the folder of the open document. Its first type, all
// supported files, lists the sources the viewer opens and leaves out an archive; one type per
// family follows (text, pictures, the test loader's kinds) and "All files" ends the list, each
// read from the dialog's file list as the keys choose it. The window is titled with each
// document opened through it; a file the viewer cannot open leaves no document, and the
// program's name as the title.
TEST_F(ViewerOnDisplay, TheOpenDialogOffersEveryKindByFamilyAndTheTitleFollowsTheDocument) {
  OXU_NEED_PROGRAM("tesseract", "tesseract-ocr");
  const std::string index = Package("demo") + "/Index.xdl";
  const std::filesystem::path sources = folder.path() / "sources";
  std::filesystem::create_directory(sources);
  std::filesystem::copy_file(OXU_DEMO_SOURCE, sources / "harbour.oxt");
  std::ofstream(sources / "timetable.txt") << "Ferries leave at nine and at noon.\n";
  std::ofstream(sources / "archive.zip") << "PK not a document\n";
  ASSERT_EQ(std::system(("convert -size 400x300 xc:white -fill black -draw 'circle 200,150 200,40' '" +
                         (sources / "drawing.png").string() + "'").c_str()), 0);

  testsupport::ChildProgram viewer({OXU_VIEW, index});
  ASSERT_TRUE(viewer.Started());
  const xcb_window_t main = WindowNamed("Index.xdl$");
  ASSERT_NE(main, 0u);
  const std::string page = folder.Native("page.png");
  const std::string first = Settled([&](const std::string& shot) { return ShowsAPageWithInk(shot, page); });
  ASSERT_FALSE(first.empty()) << "the package never showed";

  const auto key = [](const std::string& keys) { ASSERT_EQ(std::system(("xdotool key " + keys).c_str()), 0); };
  const auto type = [](const std::string& text) { ASSERT_EQ(std::system(("xdotool type '" + text + "'").c_str()), 0); };
  xcb_window_t dialog = 0;
  // Waits until the dialog's file list shows the names that begin with `shown` and none that
  // begin with `hidden`.
  const auto lists = [&](const std::vector<std::string>& shown, const std::vector<std::string>& hidden) {
    std::string read;
    const std::string listed = screen.Settled([&](const std::string& picture) {
      read = ReadPicture(picture);
      const auto reads = [&](const std::string& name) { return read.find(name) != std::string::npos; };
      return std::all_of(shown.begin(), shown.end(), reads) && std::none_of(hidden.begin(), hidden.end(), reads);
    }, std::to_string(dialog));
    if (listed.empty()) ADD_FAILURE() << "the dialog lists: " << read;
    return !listed.empty();
  };
  const std::vector<std::string> supported = {"drawing", "harbour", "timetable"};

  key("ctrl+o");
  dialog = WindowNamed("^Open File$");
  ASSERT_NE(dialog, 0u) << "Ctrl+O opened no open dialog";
  EXPECT_TRUE(lists({"index.xdl"}, supported)) << "the dialog does not start in the document's folder";
  type(sources.string());
  key("Return");
  EXPECT_TRUE(lists(supported, {"archive"})) << "all supported files";
  // The types after the first: packages and containers, PDF, office documents, text, pictures,
  // and the kinds of the further loaders by name (the test loader's last), then all files.
  key("Tab Down Down Down Down");
  EXPECT_TRUE(lists({"timetable"}, {"archive", "drawing", "harbour"})) << "text";
  key("Down");
  EXPECT_TRUE(lists({"drawing"}, {"archive", "harbour", "timetable"})) << "pictures";
  key("End");
  EXPECT_TRUE(lists({"archive", "drawing", "harbour", "timetable"}, {})) << "all files";
  key("Up");
  EXPECT_TRUE(lists({"harbour"}, {"archive", "drawing", "timetable"})) << "the test loader's kinds";
  key("shift+Tab");
  type("harbour.oxt");
  key("Return");
  EXPECT_NE(WindowNamed("/sources/harbour.oxt$"), 0u) << "the title does not name the document opened";

  // The dialog comes back in the folder of the document open.
  key("ctrl+o");
  dialog = WindowNamed("^Open File$");
  ASSERT_NE(dialog, 0u);
  EXPECT_TRUE(lists(supported, {"archive"}));
  type("drawing.png");
  key("Return");
  EXPECT_NE(WindowNamed("/sources/drawing.png$"), 0u);
  EXPECT_FALSE(Settled(DiffersFrom(first, 1024 * 768 / 20)).empty()) << "the picture never showed";

  key("ctrl+o");
  ASSERT_NE(WindowNamed("^Open File$"), 0u);
  type("archive.zip");
  key("Return");
  EXPECT_NE(WindowNamed("^Unsupported File Format$"), 0u) << "an archive was not refused";
  EXPECT_NE(WindowNamed("^oxu-view$"), 0u) << "the title still names a document";
  key("Return");
  ASSERT_TRUE(testsupport::SendDeleteWindow(main));
  ASSERT_TRUE(viewer.WaitForExit());
  EXPECT_EQ(viewer.Status(), 0) << viewer.Output();
}

// Ended by SIGTERM while it shows a 300-page PDF (Debian's libtasn1 manual nine times over) on
// which a person has turned a few pages, oxu-view leaves nothing of its run in the temporary
// folder, and only the pages shown and the few after them were ever drawn.
TEST_F(ViewerOnDisplay, EndedWhileShowingALongPdfLeavesNothingInTheTemporaryFolder) {
  OXU_NEED_PROGRAM("qpdf", "qpdf");
  const std::string manual = "/usr/share/doc/libtasn1-doc/libtasn1.pdf";
  if (!std::filesystem::exists(manual)) GTEST_SKIP() << manual << " is missing (Debian package libtasn1-doc)";
  std::string copies;
  for (int copy = 0; copy < 9; ++copy) copies += " '" + manual + "'";
  const std::string pdf = folder.Native("long.pdf");
  ASSERT_EQ(std::system(("qpdf --empty --pages" + copies + " -- '" + folder.Native("nine.pdf") + "' && qpdf '" +
                         folder.Native("nine.pdf") + "' --pages . 1-300 -- '" + pdf + "'").c_str()), 0);
  const std::filesystem::path temporary = folder.path() / "tmp";
  std::filesystem::create_directory(temporary);
  const testsupport::TempFolderScope privateTemporary(temporary);
  testsupport::ChildProgram viewer({OXU_VIEW, pdf});
  ASSERT_TRUE(viewer.Started());
  const xcb_window_t main = WindowNamed("long.pdf$");
  ASSERT_NE(main, 0u) << viewer.Output();
  // The print's metafiles, as the viewer has them drawn.
  const auto drawn = [&] {
    std::vector<std::string> pages;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temporary, error))
      if (entry.path().extension() == ".emf") pages.push_back(entry.path().filename().string());
    return pages;
  };
  const auto has = [&](const std::string& page) {
    const std::vector<std::string> pages = drawn();
    return std::find(pages.begin(), pages.end(), page) != pages.end();
  };
  ASSERT_TRUE(testsupport::WaitFor([&] { return has("page-1.emf"); })) << "the first page was never drawn";
  ASSERT_EQ(std::system(("xdotool windowfocus --sync " + std::to_string(main) + " key Next Next Next").c_str()), 0);
  EXPECT_TRUE(testsupport::WaitFor([&] { return has("page-4.emf"); })) << "the pages turned to are drawn";
  EXPECT_LT(drawn().size(), 20u) << "pages far ahead are not drawn";
  ASSERT_EQ(::kill(viewer.Pid(), SIGTERM), 0);
  ASSERT_TRUE(viewer.WaitForExit());
  EXPECT_EQ(viewer.Status(), 128 + SIGTERM);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(temporary)) left.push_back(entry.path().string());
  EXPECT_TRUE(left.empty()) << left.front();
}

// The sealed demo package asks for its password: typed text goes into the password field
// without a click first, and one click on OK opens the package.
TEST_F(ViewerOnDisplay, PasswordDialogTakesTypedTextAndOneClickOnOk) {
  const std::string sealed = SealedDemo("<CSFSecurity><Password enable=\"true\" string=\"Demo-Pa55word\"/></CSFSecurity>\n");
  ASSERT_FALSE(sealed.empty());
  ::setenv("XDG_STATE_HOME", folder.Native("state").c_str(), 1);
  testsupport::ChildProgram viewer({OXU_VIEW, sealed});
  ::unsetenv("XDG_STATE_HOME");
  ASSERT_TRUE(viewer.Started());
  const std::string title = "^Secured by Kestrolin$";
  const xcb_window_t dialog = WindowNamed(title);
  ASSERT_NE(dialog, 0u) << "no password dialog";
  ASSERT_EQ(std::system("xdotool type --delay 30 'Demo-Pa55word'"), 0);
  // OK's centre from the template (74, 41, 50 by 14 dialog units at 6 by 13 pixels for four
  // by eight units): 148, 77 in the client area, which sits at the bottom of the window inside
  // its border.
  const std::string geometry = Output("xdotool getwindowgeometry --shell " + std::to_string(dialog));
  const auto number = [&](const std::string& key) {
    const size_t at = geometry.find(key + "=");
    return at == std::string::npos ? -1 : std::atoi(geometry.c_str() + at + key.size() + 1);
  };
  const int width = number("WIDTH"), height = number("HEIGHT");
  ASSERT_GT(width, 0) << geometry;
  const int border = (width - 279) / 2;
  const int x = border + 148, y = height - border - 100 + 77;
  ASSERT_EQ(std::system(("xdotool mousemove --window " + std::to_string(dialog) + " " + std::to_string(x) + " " +
                         std::to_string(y) + " click 1")
                            .c_str()),
            0);
  EXPECT_TRUE(testsupport::WaitUntilNoWindowNamed(title)) << "one click on OK did not end the password dialog";
  ASSERT_FALSE(viewer.Finished()) << "the sealed package did not open: " << viewer.Status();
  const xcb_window_t main = WindowNamed("sample.csf$");
  ASSERT_TRUE(testsupport::SendDeleteWindow(main));
  ASSERT_TRUE(viewer.WaitForExit());
  EXPECT_EQ(viewer.Status(), 0) << "the sealed package did not open";
}

// Side by side in difference colours: the deletions in red in the left half, the additions in
// green in the right half, once the viewer rests and both show.
TEST_F(ViewerOnDisplay, ComparesTwoDrawingsSideBySideInDifferenceColours) {
  const std::string index = Package("demo") + "/Index.xdl";
  const std::string revised = Package("revised", false, OXU_DEMO_REVISED_SOURCE) + "/Index.xdl";
  testsupport::ChildProgram viewer({OXU_VIEW, index, "--compare", revised, "--mode", "4"});
  ASSERT_TRUE(viewer.Started());
  const xcb_window_t main = WindowNamed("Index.xdl$");
  ASSERT_NE(main, 0u);
  double redLeft = 0, greenRight = 0, greenLeft = 1, redRight = 1;
  const std::string shot = Settled([&](const std::string& picture) {
    redLeft = ColourShare(picture, "512x768+0+0", "#FF0000");
    greenRight = ColourShare(picture, "512x768+512+0", "#00FF80");
    return redLeft > 0 && greenRight > 0;
  });
  if (!shot.empty()) {
    greenLeft = ColourShare(shot, "450x768+0+0", "#00FF80");
    redRight = ColourShare(shot, "450x768+574+0", "#FF0000");
  }
  EXPECT_GT(redLeft, 0.0) << "no deletions in the left half";
  EXPECT_GT(greenRight, 0.0) << "no additions in the right half";
  EXPECT_EQ(greenLeft, 0.0) << "additions in the left half";
  EXPECT_EQ(redRight, 0.0) << "deletions in the right half";
  ASSERT_TRUE(testsupport::SendDeleteWindow(main));
  ASSERT_TRUE(viewer.WaitForExit());
  EXPECT_EQ(viewer.Status(), 0) << viewer.Output();
}

// Two PDFs (long ones, which are still being read when the window first shows) overlaid and
// side by side: the text of both shows, in each half side by side, as packages' pages do.
TEST_F(ViewerOnDisplay, ComparesTwoPdfsOverlaidAndSideBySide) {
  const std::string first = "/usr/share/doc/libtasn1-doc/libtasn1.pdf";
  const std::string second = "/usr/share/doc/shared-mime-info/shared-mime-info-spec.pdf";
  if (!std::filesystem::exists(first) || !std::filesystem::exists(second))
    GTEST_SKIP() << "the Debian manuals are missing: scripts/install-deps.sh installs them";
  // The share of the area's pixels that are not paper (overlaid, each page's ink is half its
  // darkness).
  const auto inkIn = [&](const std::string& shot, const std::string& area) {
    const std::string share = Output("convert '" + shot + "' -crop " + area +
                                     " +repage -colorspace gray -threshold 90% -negate -format '%[fx:mean]' info:");
    return share.empty() ? -1 : std::atof(share.c_str());
  };
  for (const char* mode : {"1", "3"}) {
    testsupport::ChildProgram viewer({OXU_VIEW, first, "--compare", second, "--mode", mode});
    ASSERT_TRUE(viewer.Started());
    const xcb_window_t main = WindowNamed("libtasn1.pdf$");
    ASSERT_NE(main, 0u);
    // The pages are drawn as the reading goes on: the picture is the one that shows their ink.
    const bool sideBySide = std::string(mode) == "3";
    const std::string shot = SettledScreenshot(folder.Native(std::string("pdfs-") + mode + ".png"), [&](const std::string& s) {
      return sideBySide ? inkIn(s, "420x500+20+80") > 0.002 && inkIn(s, "420x500+490+80") > 0.002
                        : inkIn(s, "880x500+20+80") > 0.004;
    });
    if (shot.empty()) {
      const std::string last = screen.Last();
      ADD_FAILURE() << "mode " << mode << ": " << (sideBySide ? "a half is blank" : "the overlay is blank")
                    << " (left " << inkIn(last, "420x500+20+80") << ", right " << inkIn(last, "420x500+490+80")
                    << ", whole " << inkIn(last, "880x500+20+80") << ")";
    }
    ASSERT_TRUE(testsupport::SendDeleteWindow(main));
    ASSERT_TRUE(viewer.WaitForExit());
    EXPECT_EQ(viewer.Status(), 0) << viewer.Output();
  }
}

// A compare file that cannot be opened ends the viewer with status 1.
TEST_F(ViewerOnDisplay, ACompareFileThatCannotBeOpenedEndsTheViewer) {
  const std::string index = Package("demo") + "/Index.xdl";
  const std::string broken = folder.Native("broken.xdl");
  std::ofstream(broken) << "not an index";
  testsupport::ChildProgram viewer({OXU_VIEW, index, "--compare", broken});
  ASSERT_TRUE(viewer.Started());
  ASSERT_TRUE(viewer.WaitForExit());
  EXPECT_EQ(viewer.Status(), 1);
}

}  // namespace

// A markup file opened for editing over the document: its line (across the top of the page)
// and its blockout (over the lower left) are drawn where the page was bare before.
TEST_F(ViewerOnDisplay, ShowsTheMarkupsOfAnEditMarkup) {
  const std::string index = Package("demo") + "/Index.xdl";
  // The markup file opens after the document: a picture counts once it is settled and `done`
  // says it is the last.
  const auto shoot = [&](const std::vector<std::string>& arguments, const std::string& name,
                         const std::function<bool(const std::string&)>& done) {
    testsupport::ChildProgram viewer(arguments);
    EXPECT_TRUE(viewer.Started());
    const xcb_window_t main = WindowNamed("Index.xdl$");
    EXPECT_NE(main, 0u);
    const std::string shot = SettledScreenshot(folder.Native(name), done);
    EXPECT_TRUE(testsupport::SendDeleteWindow(main));
    EXPECT_TRUE(viewer.WaitForExit());
    EXPECT_EQ(viewer.Status(), 0) << viewer.Output();
    return shot;
  };
  const std::string bare = shoot({OXU_VIEW, index}, "bare.png", [](const std::string&) { return true; });
  ASSERT_FALSE(bare.empty());
  const auto lineAcrossTheTop = [&](const std::string& shot) {
    return DifferingPixelsInRows(bare, shot, 0, 250) > 200;
  };
  const auto blockoutBelow = [&](const std::string& shot) {
    return DifferingPixelsInRows(bare, shot, 400, 368) > 20000;
  };
  const std::string marked =
      shoot({OXU_VIEW, index, "--markup-edit", OXU_FIXTURES "/control/line-and-blockout.xml"}, "marked.png",
            [&](const std::string& shot) { return lineAcrossTheTop(shot) && blockoutBelow(shot); });
  ASSERT_FALSE(marked.empty());
  EXPECT_TRUE(lineAcrossTheTop(marked)) << "no line across the top";
  EXPECT_TRUE(blockoutBelow(marked)) << "no blockout over the lower left";
}

// Over a tall page zoomed in at its top, dragging the vertical bar's thumb to the middle of its
// track with the pointer shows the band across the middle of the page in the middle of the
// window. The bar's arrows are squares of its thickness, 18 pixels, at the ends of the track.
TEST_F(ViewerOnDisplay, DraggingTheThumbHalfwayShowsTheMiddleOfThePage) {
  const std::string source = folder.Native("tall.oxt");
  std::ofstream(source) << "oxt 1\npage \"Tall\"\n"
                           "0x8001 [f32 0 0 850 3300] f32 0.01 text \"in\" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0\n"
                           "0x2002 u8 0 0 0\n0x2003 f32 4\n0x1001 f32 10 10 840 10\n0x1001 f32 10 3290 840 3290\n"
                           "0x2003 f32 60\n0x1001 f32 50 1650 800 1650\n";
  const std::string index = Package("tall", false, source.c_str()) + "/Index.xdl";
  // A settings folder of its own: the built-in theme's dark track around a light thumb.
  const std::string profile = folder.Native("profile");
  std::filesystem::create_directories(profile);
  const testsupport::VariableScope settings("XDG_CONFIG_HOME", profile);
  testsupport::ChildProgram viewer({OXU_VIEW, index});
  ASSERT_TRUE(viewer.Started());
  const xcb_window_t main = WindowNamed("Index.xdl$");
  ASSERT_NE(main, 0u);
  const std::string xid = std::to_string(main);
  ASSERT_FALSE(SettledScreenshot(folder.Native("whole.png")).empty());
  const std::string geometry = Output("xdotool getwindowgeometry --shell " + xid);
  const auto value = [&](const std::string& key) {
    const size_t at = geometry.find(key + "=");
    return at == std::string::npos ? 0 : std::atoi(geometry.c_str() + at + key.size() + 1);
  };
  const int width = value("WIDTH"), height = value("HEIGHT");
  ASSERT_GT(height, 200) << geometry;
  constexpr int kBar = 18;
  // The task bar and the information bar above the view and the navigation bar below it, inside
  // the window's edge; the bar of the closed side panels right of the scroll bar.
  constexpr int kAbove = 1 + 27 + 28, kBelow = 1 + 30, kPanelBar = 10;
  const int barX = width - 1 - kPanelBar - kBar / 2, pageHeight = height - kBar - kAbove - kBelow;
  const std::string page = "400x" + std::to_string(pageHeight) + "+200+" + std::to_string(kAbove);
  // The rows of the page area that the band darkens.
  const auto bandRows = [&](const std::string& shot) {
    std::vector<int> rows;
    const std::vector<double> means = RowMeans(shot, page);
    for (size_t row = 0; row < means.size(); ++row)
      if (means[row] < 60) rows.push_back(static_cast<int>(row));
    return rows;
  };

  ASSERT_EQ(std::system(("xdotool mousemove --window " + xid + " " + std::to_string(width / 2) + " " +
                         std::to_string(kAbove + 20) + " click 4 click 4 click 4 click 4").c_str()),
            0);
  const std::string top = SettledScreenshot(folder.Native("top.png"));
  ASSERT_FALSE(top.empty());
  ASSERT_TRUE(bandRows(top).empty()) << "the zoomed view already shows the middle";
  // The thumb: the first run of light rows on the dark track.
  const std::vector<double> bar = RowMeans(top, "1x" + std::to_string(pageHeight) + "+" + std::to_string(barX) + "+" + std::to_string(kAbove));
  ASSERT_EQ(bar.size(), static_cast<size_t>(pageHeight));
  int first = -1, last = -1;
  for (int row = kBar; row < pageHeight - kBar; ++row) {
    const bool light = bar[static_cast<size_t>(row)] > 200;
    if (light && first < 0) first = row;
    if (light) last = row;
    if (!light && first >= 0) break;
  }
  ASSERT_GE(first, 0) << "no thumb on the track";
  ASSERT_LT(last - first, (pageHeight - 2 * kBar) / 2) << "the thumb covers half the track";
  const int from = kAbove + (first + last) / 2, to = kAbove + pageHeight / 2;
  const std::string move = " mousemove --window " + xid + " " + std::to_string(barX) + " ";
  ASSERT_EQ(std::system(("xdotool" + move + std::to_string(from) + " mousedown 1" + move + std::to_string((from + to) / 2) +
                         move + std::to_string(to) + " mouseup 1")
                            .c_str()),
            0);
  // The window paints as the thumb moves and once more where it is let go: the picture taken
  // once the viewer rests shows the middle of the page.
  std::vector<int> band;
  SettledScreenshot(folder.Native("middle.png"), [&](const std::string& shot) {
    band = bandRows(shot);
    return band.size() >= 20u && std::abs((band.front() + band.back()) / 2 - pageHeight / 2) <= 40;
  });
  ASSERT_GE(band.size(), 20u) << "the band is not shown";
  EXPECT_NEAR((band.front() + band.back()) / 2, pageHeight / 2, 40);
  ASSERT_TRUE(testsupport::SendDeleteWindow(main));
  EXPECT_TRUE(viewer.WaitForExit());
}

// The scroll bars' tracks take the theme's scroll-bar fill: #484b54 of the built-in Black, and
// the fill of an OrlixClientTheme.xml in the user's settings folder instead when there is one.
TEST_F(ViewerOnDisplay, ScrollBarsTakeTheThemesFill) {
  const std::string index = Package("demo") + "/Index.xdl";
  int run = 0;
  const auto screenshot = [&](const std::string& profile) {
    const testsupport::VariableScope settings("XDG_CONFIG_HOME", profile);
    testsupport::ChildProgram viewer({OXU_VIEW, index});
    EXPECT_TRUE(viewer.Started());
    const xcb_window_t main = WindowNamed("Index.xdl$");
    EXPECT_NE(main, 0u);
    // Zoomed in, the thumbs leave part of both tracks free; each zoom ends its move before the
    // next.
    EXPECT_EQ(std::system(("xdotool mousemove --window " + std::to_string(main) + " 300 200 click 1").c_str()), 0);
    for (int step = 0; step < 3; ++step) {
      EXPECT_TRUE(testsupport::WaitUntilProgramsRest(testsupport::PatienceEnds()));
      EXPECT_EQ(std::system("xdotool key KP_Add"), 0);
    }
    const std::string shot = SettledScreenshot(folder.Native("theme" + std::to_string(++run) + ".png"));
    EXPECT_TRUE(testsupport::SendDeleteWindow(main));
    EXPECT_TRUE(viewer.WaitForExit());
    return shot;
  };
  constexpr const char* kWhole = "1024x768+0+0";
  // Both tracks, less their arrows and thumbs, are thousands of pixels.
  constexpr double kSomeBar = 2000.0 / (1024 * 768);
  const std::string plainProfile = folder.Native("plain");
  std::filesystem::create_directories(plainProfile);
  const std::string builtIn = screenshot(plainProfile);
  ASSERT_FALSE(builtIn.empty()) << "the viewer never settled";
  EXPECT_GT(ColourShare(builtIn, kWhole, "#484b54"), kSomeBar);

  const std::string ownProfile = folder.Native("own");
  const std::string settings = ownProfile + "/OXU/Orlix! Client 1";
  std::filesystem::create_directories(settings);
  // The built-in Black with another scroll-bar fill.
  const std::filesystem::path black =
      std::filesystem::path(OXU_DEMO_SOURCE).parent_path().parent_path() / "viewer" / "themes" / "black.xml";
  std::ifstream in(black);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t fill = text.find("#ff484b54");
  ASSERT_NE(fill, std::string::npos);
  text.replace(fill, 9, "#ff30a050");
  std::ofstream(settings + "/OrlixClientTheme.xml") << text;
  const std::string own = screenshot(ownProfile);
  ASSERT_FALSE(own.empty()) << "the viewer never settled";
  EXPECT_GT(ColourShare(own, kWhole, "#30a050"), kSomeBar);
  // Between the information bar and the navigation bar, whose own backgrounds may hold the
  // colour, only the scroll bars could show it.
  constexpr const char* kBetweenTheBars = "1024x613+0+57";
  EXPECT_EQ(ColourShare(own, kBetweenTheBars, "#484b54"), 0.0);
}

// Print Screen over a document whose rights forbid copying replaces it by the 220 by 40 notice
// (black inside a purple frame), and a click brings the document back.
TEST_F(ViewerOnDisplay, PrintScreenShowsTheNoticeUntilAClick) {
  const auto viewer = ViewSealed("<CSFSecurity><RightFlags><CopyToClipboard enable=\"false\"/></RightFlags></CSFSecurity>\n");
  ASSERT_TRUE(viewer && viewer->Started());
  const xcb_window_t main = WindowNamed("sample.csf$");
  ASSERT_NE(main, 0u);
  const std::string xid = std::to_string(main);
  const std::string before = SettledScreenshot(folder.Native("before.png"));
  ASSERT_FALSE(before.empty());
  constexpr const char* kWhole = "1024x768+0+0";
  const double noticeBlack = 200.0 * 30 / (1024 * 768);
  ASSERT_EQ(std::system(("xdotool key --window " + xid + " Print").c_str()), 0);
  const std::string notice = SettledScreenshot(folder.Native("notice.png"));
  ASSERT_FALSE(notice.empty());
  EXPECT_GT(ColourShare(notice, kWhole, "#000000"), noticeBlack);
  EXPECT_GT(ColourShare(notice, kWhole, "#7f4694"), 0.0) << "no frame around the notice";
  ASSERT_EQ(std::system(("xdotool mousemove --window " + xid + " 300 200 click 1").c_str()), 0);
  const std::string after = SettledScreenshot(folder.Native("after.png"));
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(ColourShare(after, kWhole, "#7f4694"), 0.0) << "the notice stayed after the click";
  ASSERT_TRUE(testsupport::SendDeleteWindow(main));
  EXPECT_TRUE(viewer->WaitForExit());
}

// On a sealed container the rights button in the scroll bars' corner is drawn with the first
// paint, before the pointer has come near; a click on it shows "Kestrolin Settings" with the
// platform's frame and title, and Close takes it away.
TEST_F(ViewerOnDisplay, TheRightsButtonShowsAtOnceAndOpensTheRights) {
  const auto viewer = ViewSealed("<CSFSecurity><RightFlags><CopyToClipboard enable=\"false\"/></RightFlags></CSFSecurity>\n");
  ASSERT_TRUE(viewer && viewer->Started());
  const xcb_window_t main = WindowNamed("sample.csf$");
  ASSERT_NE(main, 0u);
  const std::string first = SettledScreenshot(folder.Native("first.png"));
  ASSERT_FALSE(first.empty());
  // The corner right of the horizontal bar and under the vertical one: 18 by 18 pixels above
  // the navigation bar of the 960 by 704 window, left of the side panels' 10-pixel toggle bar.
  constexpr int kCornerLeft = 960 - 1 - 10 - 18, kCornerTop = 704 - 1 - 30 - 18;
  const std::string corner = "18x18+" + std::to_string(kCornerLeft) + "+" + std::to_string(kCornerTop);
  const std::string lit = Output("convert '" + first + "' -crop " + corner +
                                 " +repage -colorspace gray -threshold 60% -format '%[fx:mean]' info:");
  EXPECT_GT(std::atof(lit.c_str()), 0.05) << "the rights button is not drawn before the pointer comes";
  const std::string click = std::to_string(kCornerLeft + 9) + " " + std::to_string(kCornerTop + 9);
  ASSERT_EQ(std::system(("xdotool mousemove " + click + " click 1").c_str()), 0);
  ASSERT_NE(WindowNamed("^Kestrolin Settings$"), 0u) << "no window is named Kestrolin Settings";
  ASSERT_EQ(std::system("xdotool key Return"), 0);
  EXPECT_TRUE(testsupport::WaitUntilNoWindowNamed("^Kestrolin Settings$")) << "Close left the rights up";
  ASSERT_TRUE(testsupport::SendDeleteWindow(main));
  EXPECT_TRUE(viewer->WaitForExit());
}

// With --mouse-tool 18 a drag of the X pointer draws a line in the markup colour (red), Ctrl+S
// writes it into the edit markup file (one line element, well-formed), Ctrl+Z takes it off the
// screen; opened again with --mouse-tool 10, a drag on the line moves its ink by the drag.
TEST_F(ViewerOnDisplay, DrawsALineSavesItUndoesItAndMovesIt) {
  OXU_NEED_PROGRAM("xmllint", "libxml2-utils");
  const std::string index = Package("demo") + "/Index.xdl";
  const std::string markup = folder.Native("new.xml");
  std::filesystem::copy_file(OXU_FIXTURES "/control/empty-markup.xml", markup);
  constexpr const char* kRed = "#ff0000";
  // A 9 by 9 crop of the screen around a point of the window.
  const auto around = [](int x, int y) { return "9x9+" + std::to_string(x - 4) + "+" + std::to_string(y - 4); };
  const auto drag = [](const std::string& xid, int x1, int y1, int x2, int y2) {
    std::string command = "xdotool mousemove --window " + xid + " " + std::to_string(x1) + " " + std::to_string(y1) +
                          " mousedown 1";
    for (int step = 1; step <= 8; ++step)
      command += " mousemove --window " + xid + " " + std::to_string(x1 + (x2 - x1) * step / 8) + " " +
                 std::to_string(y1 + (y2 - y1) * step / 8);
    return std::system((command + " mouseup 1").c_str()) == 0;
  };
  // A settled picture for which `done` holds.
  const auto shotWhen = [&](const std::string& name, const std::function<bool(const std::string&)>& done) {
    return SettledScreenshot(folder.Native(name), done);
  };
  // oxu-view over the markup file with the tool current; `steps` acts on its window.
  const auto withViewer = [&](const char* tool, const std::function<void(const std::string&)>& steps) {
    // The window of the viewer before, ended with its scope, is gone from the display first.
    ASSERT_TRUE(testsupport::WaitUntilNoWindowNamed("Index.xdl$")) << "the viewer before left its window";
    testsupport::ChildProgram viewer({OXU_VIEW, index, "--markup-edit", markup, "--mouse-tool", tool});
    ASSERT_TRUE(viewer.Started());
    const xcb_window_t main = WindowNamed("Index.xdl$");
    ASSERT_NE(main, 0u);
    steps(std::to_string(main));
    // The changed markup may be asked about on closing; the program ends with the test if not before.
    ASSERT_TRUE(testsupport::SendDeleteWindow(main));
    viewer.WaitForExit(5000);
  };
  withViewer("18", [&](const std::string& xid) {
    const std::string before = SettledScreenshot(folder.Native("before.png"));
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(ColourShare(before, around(400, 300), kRed), 0.0) << "red where the line will be";
    ASSERT_TRUE(drag(xid, 300, 250, 500, 350));
    const std::string drawn =
        shotWhen("drawn.png", [&](const std::string& shot) { return ColourShare(shot, around(400, 300), kRed) > 0; });
    ASSERT_FALSE(drawn.empty());
    EXPECT_GT(ColourShare(drawn, around(400, 300), kRed), 0.0) << "no red along the drag";
    EXPECT_GT(ColourShare(drawn, around(350, 275), kRed), 0.0) << "no red along the drag";

    ASSERT_EQ(std::system("xdotool key ctrl+s"), 0);
    const bool saved = testsupport::WaitFor([&] { return Output("grep -c '<Line ' '" + markup + "'") == "1\n"; });
    EXPECT_TRUE(saved) << "Ctrl+S did not write one line element";
    EXPECT_EQ(std::system(("xmllint --noout '" + markup + "'").c_str()), 0);

    ASSERT_EQ(std::system("xdotool key ctrl+z"), 0);
    const std::string undone =
        shotWhen("undone.png", [&](const std::string& shot) { return ColourShare(shot, around(400, 300), kRed) == 0; });
    ASSERT_FALSE(undone.empty());
    EXPECT_EQ(ColourShare(undone, around(400, 300), kRed), 0.0) << "Ctrl+Z left the line on the screen";
  });
  withViewer("10", [&](const std::string& xid) {
    const std::string shown =
        shotWhen("shown.png", [&](const std::string& shot) { return ColourShare(shot, around(400, 300), kRed) > 0; });
    ASSERT_FALSE(shown.empty());
    ASSERT_GT(ColourShare(shown, around(400, 300), kRed), 0.0) << "the saved line is not shown";
    ASSERT_TRUE(drag(xid, 400, 300, 440, 360));
    const std::string moved =
        shotWhen("moved.png", [&](const std::string& shot) { return ColourShare(shot, around(440, 360), kRed) > 0; });
    ASSERT_FALSE(moved.empty());
    EXPECT_GT(ColourShare(moved, around(440, 360), kRed), 0.0) << "the line's ink did not follow the drag";
    EXPECT_EQ(ColourShare(moved, around(400, 300), kRed), 0.0) << "the line's ink stayed where it was";
  });
}

namespace {

// The window's size as xwininfo reports it: "WIDTHxHEIGHT", empty when it cannot be read.
std::string WindowSize(const std::string& xid) {
  const std::string info = Output("xwininfo -id " + xid);
  const auto field = [&](const std::string& name) {
    const size_t at = info.find(name + ": ");
    return at == std::string::npos ? std::string() : std::to_string(std::atoi(info.c_str() + at + name.size() + 2));
  };
  const std::string width = field("Width"), height = field("Height");
  return width.empty() || height.empty() ? std::string() : width + "x" + height;
}

// The share of a band of rows, from the left edge to `width`, that is the root window's black.
double BlackShare(const std::string& picture, int width, int top, int height) {
  const std::string part = std::to_string(width) + "x" + std::to_string(height) + "+0+" + std::to_string(top);
  const std::string lit = Output("convert '" + picture + "' -crop " + part +
                                 " +repage -alpha off -colorspace gray -threshold 0 -format '%[fx:mean]' info:");
  return lit.empty() ? -1 : 1.0 - std::atof(lit.c_str());
}

class BarsOnDisplay : public ViewerOnDisplay {
 protected:
  std::string TwoLayerPackage() { return Package("layers", false, OXU_TWO_LAYER_SOURCE) + "/Index.xdl"; }
  // A settled screenshot whose rows above `bottom` are those of `expected` to the pixel; empty
  // when that did not come. The rows below hold the navigation bar, whose page box differs.
  std::string ShowsAbove(const std::string& expected, int bottom) {
    return Settled([&](const std::string& shot) { return DifferingPixelsInRows(expected, shot, 0, bottom) == 0; });
  }
};

// The window opens at the screen's size less the margin (1024 by 768 less 64), and at every size
// it is given, however small or huge, it goes on and lays its bars out inside it again: the
// navigation bar along the bottom of the new size.
TEST_F(BarsOnDisplay, TheWindowFillsTheScreenLessAMarginAndTheBarsFollowEverySize) {
  testsupport::ChildProgram viewer({OXU_VIEW, TwoLayerPackage()});
  ASSERT_TRUE(viewer.Started());
  const xcb_window_t main = WindowNamed("Index.xdl$");
  ASSERT_NE(main, 0u);
  const std::string xid = std::to_string(main);
  EXPECT_EQ(WindowSize(xid), "960x704");
  for (const char* size : {"1 1", "0 0", "30000 30000", "700 500"})
    ASSERT_EQ(std::system(("xdotool windowsize " + xid + " " + size).c_str()), 0) << size;
  const std::string shot = Settled([](const std::string& picture) {
    return BlackShare(picture, 700, 500 - 30, 28) < 0.5 && BlackShare(picture, 1024, 510, 250) == 1.0;
  });
  EXPECT_FALSE(shot.empty()) << "the viewer did not paint its bars at 700 by 500 again";
  ASSERT_TRUE(testsupport::SendDeleteWindow(main));
  ASSERT_TRUE(viewer.WaitForExit());
  EXPECT_EQ(viewer.Status(), 0) << viewer.Output();
}

// Page Down shows the second page in the page box as well as in the view; Page Up the first
// again; and "2" typed into the page box with Enter shows the second page as Page Down did.
TEST_F(BarsOnDisplay, TheNavigationBarShowsThePageAndTakesATypedOne) {
  testsupport::ChildProgram viewer({OXU_VIEW, TwoLayerPackage()});
  ASSERT_TRUE(viewer.Started());
  const xcb_window_t main = WindowNamed("Index.xdl$");
  ASSERT_NE(main, 0u);
  const std::string xid = std::to_string(main);
  constexpr int kBarTop = 704 - 32;
  constexpr long kPageChange = 1024 * 768 / 50;
  const std::string first = Settled([](const std::string& shot) { return DarkShare(shot) > 0.01; });
  ASSERT_FALSE(first.empty()) << "the first page never showed";
  ASSERT_EQ(std::system(("xdotool key --window " + xid + " Next").c_str()), 0);
  const std::string second = Settled(DiffersFrom(first, kPageChange));
  ASSERT_FALSE(second.empty()) << "Page Down did not turn the page";
  EXPECT_GT(DifferingPixelsInRows(first, second, kBarTop, 32), 0) << "the page box still shows the first page";
  ASSERT_EQ(std::system(("xdotool key --window " + xid + " Prior").c_str()), 0);
  EXPECT_FALSE(Settled(SameAs(first)).empty()) << "Page Up did not bring back the first page and its number";

  // The page box's edit is the white box in the bar.
  const std::string box = Output("convert '" + first + "' -crop 960x32+0+" + std::to_string(kBarTop) +
                                 " +repage -fill black +opaque white -trim -format '%X %Y %w %h' info:");
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_EQ(std::sscanf(box.c_str(), "+%d +%d %d %d", &x, &y, &w, &h), 4) << box;
  const std::string click = std::to_string(x + w / 2) + " " + std::to_string(kBarTop + y + h / 2);
  ASSERT_EQ(std::system(("xdotool mousemove " + click + " click 1 key End BackSpace BackSpace type 2").c_str()), 0);
  ASSERT_EQ(std::system("xdotool key Return"), 0);
  EXPECT_FALSE(ShowsAbove(second, kBarTop).empty()) << "the typed page 2 is not the page Page Down showed";
  ASSERT_TRUE(testsupport::SendDeleteWindow(main));
  ASSERT_TRUE(viewer.WaitForExit());
  EXPECT_EQ(viewer.Status(), 0) << viewer.Output();
}

// Each warning of the control reaches the person as one line of oxu-view's standard error that
// names the file and the reason, and the document shows all the same: an extension file cut
// short, a redaction reasons file that cannot be read, a settings folder that is a file.
TEST_F(ViewerOnDisplay, EachWarningOfTheControlIsOneLineNamingTheFile) {
  const std::string index = Package("demo") + "/Index.xdl";
  std::ifstream whole(OXU_DEMO_EXTENSION, std::ios::binary);
  const std::string extension{std::istreambuf_iterator<char>(whole), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(extension.empty());
  const std::string cut = folder.Native("cut.xml");
  std::ofstream(cut, std::ios::binary) << extension.substr(0, extension.size() / 2);
  const std::string fileProfile = folder.Native("file-profile");
  std::filesystem::create_directories(fileProfile + "/OXU");
  std::ofstream(fileProfile + "/OXU/Orlix! Client 1") << "not a folder\n";
  const std::string reasonsProfile = folder.Native("reasons-profile");
  std::filesystem::create_directories(reasonsProfile + "/OXU/Orlix! Client 1");
  const std::string reasons = reasonsProfile + "/OXU/Orlix! Client 1/Reasons.ini";
  // Marked as UTF-8, with a reason that is not.
  std::ofstream(reasons, std::ios::binary) << "\xef\xbb\xbf[Redactions]\nReason0=Legal\nReason1=\xff\xfe\n";
  const struct {
    std::string profile, option, file, reason;
  } cases[] = {
      {folder.Native("profile"), cut, cut, "was not applied"},
      {fileProfile, "", fileProfile + "/OXU/Orlix! Client 1", "cannot be used"},
      {reasonsProfile, "", reasons, "not UTF-8"},
  };
  for (const auto& c : cases) {
    const testsupport::VariableScope settings("XDG_CONFIG_HOME", c.profile);
    std::vector<std::string> args{OXU_VIEW, index};
    if (!c.option.empty()) args.insert(args.end(), {"--extension", c.option});
    testsupport::ChildProgram viewer(args, true);
    ASSERT_TRUE(viewer.Started());
    const xcb_window_t main = WindowNamed("Index.xdl$");
    ASSERT_NE(main, 0u) << viewer.Output();
    const auto naming = [&] {
      std::vector<std::string> lines;
      std::istringstream output(viewer.Output());
      for (std::string line; std::getline(output, line);)
        if (line.find(c.file) != std::string::npos) lines.push_back(line);
      return lines;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (naming().empty() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(testsupport::SendDeleteWindow(main));
    ASSERT_TRUE(viewer.WaitForExit(20000));
    const std::vector<std::string> lines = naming();
    ASSERT_EQ(lines.size(), 1u) << c.file << ":\n" << viewer.Output();
    EXPECT_EQ(lines[0].rfind("oxu-view: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];
    EXPECT_EQ(viewer.Status(), 0) << viewer.Output();
  }
}

// An extension given to oxu-view puts its button on the task bar with its picture (the light one,
// the bar being dark); a click on it prints the event with its xid, and the arrow of a drop-down
// button opens its declared menu, which Escape closes again.
TEST_F(BarsOnDisplay, AnExtensionsButtonShowsOnTheTaskBarAndItsClicksReachTheHost) {
  const std::string light = folder.Native("light.png");
  ASSERT_EQ(std::system(("convert -size 16x16 xc:white '" + light + "'").c_str()), 0);
  const std::string extension = folder.Native("ext.xml");
  std::ofstream(extension) << "<extension schema-version=\"7.0.0\" locale=\"en-US\"><controls>"
                              "<button xid=\"501\" label=\"Stamp\"><image-light>" << light << "</image-light></button>"
                              "<drop-down-button xid=\"510\" label=\"Route\" drop-down=\"split\" arrow-direction=\"down\" "
                              "delegate-xid=\"520\"/><menu xid=\"520\"><menu-text xid=\"521\" label=\"To legal\"/>"
                              "<menu-text xid=\"522\" label=\"To finance\"/></menu></controls><layout>"
                              "<container name=\"TaskBar\"><placement-relative xid=\"501\" alignment=\"left\"/>"
                              "<placement-relative xid=\"510\" alignment=\"right\"/></container></layout></extension>";
  testsupport::ChildProgram viewer({OXU_VIEW, Package("demo") + "/Index.xdl", "--extension", extension});
  ASSERT_TRUE(viewer.Started());
  const xcb_window_t main = WindowNamed("Index.xdl$");
  ASSERT_NE(main, 0u);
  const std::string xid = std::to_string(main);
  // The task bar's 27 rows under the window's edge; the button follows the select button.
  constexpr int kBarTop = 1, kBarHeight = 27, kButtonLeft = 107, kButtonWidth = 62;
  const std::string button = std::to_string(kButtonWidth) + "x" + std::to_string(kBarHeight - 2) + "+" +
                             std::to_string(kButtonLeft) + "+" + std::to_string(kBarTop + 2);
  const std::string shown = Settled([&](const std::string& shot) {
    return DarkShare(shot) > 0.01 && ColourShare(shot, button, "#ffffff") > 0.15;
  });
  ASSERT_FALSE(shown.empty()) << "the extension's button never showed its picture on the task bar";
  const auto printed = [&](const std::string& line) {
    return testsupport::WaitFor([&] { return viewer.Output().find(line) != std::string::npos; });
  };
  ASSERT_EQ(std::system(("xdotool mousemove --window " + xid + " " + std::to_string(kButtonLeft + 20) + " 15 click 1").c_str()), 0);
  EXPECT_TRUE(printed("CustomButtonInvoked 501\n")) << viewer.Output();
  // The drop-down button ends the bar at the window's right edge; its arrow is its last 12 pixels.
  const std::string geometry = Output("xdotool getwindowgeometry --shell " + xid);
  const size_t at = geometry.find("WIDTH=");
  ASSERT_NE(at, std::string::npos) << geometry;
  const int arrow = std::atoi(geometry.c_str() + at + 6) - 1 - 6;
  const std::string before = Settled([](const std::string&) { return true; });
  ASSERT_EQ(std::system(("xdotool mousemove --window " + xid + " " + std::to_string(arrow) + " 15 click 1").c_str()), 0);
  // The menu opens under the bar, where the page was.
  const auto underTheBar = [&](const std::string& shot) {
    return DifferingPixelsInRows(before, shot, kBarTop + kBarHeight, 200);
  };
  const std::string menu = Settled([&](const std::string& shot) { return underTheBar(shot) > 200; });
  EXPECT_FALSE(menu.empty()) << "the arrow opened no menu";
  ASSERT_EQ(std::system("xdotool key Escape"), 0);
  EXPECT_FALSE(Settled([&](const std::string& shot) { return underTheBar(shot) == 0; }).empty())
      << "Escape left the menu open";
  EXPECT_EQ(viewer.Output().find("CustomButtonInvoked 52"), std::string::npos) << "Escape chose an item";
  ASSERT_TRUE(testsupport::SendDeleteWindow(main));
  ASSERT_TRUE(viewer.WaitForExit());
  EXPECT_EQ(viewer.Status(), 0) << viewer.Output();
}

// Ctrl+A shows the about panel in place of the page, and the close button in its top-right
// corner brings the page back as it was.
TEST_F(BarsOnDisplay, CtrlAShowsTheAboutPanelAndItsCloseButtonBringsThePageBack) {
  testsupport::ChildProgram viewer({OXU_VIEW, TwoLayerPackage()});
  ASSERT_TRUE(viewer.Started());
  const xcb_window_t main = WindowNamed("Index.xdl$");
  ASSERT_NE(main, 0u);
  const std::string xid = std::to_string(main);
  const std::string first = Settled([](const std::string& shot) { return DarkShare(shot) > 0.01; });
  ASSERT_FALSE(first.empty()) << "the first page never showed";
  ASSERT_EQ(std::system(("xdotool key --window " + xid + " ctrl+a").c_str()), 0);
  // The panel is black where the page was white.
  const std::string about = Settled([](const std::string& shot) { return DarkShare(shot) > 0.6; });
  ASSERT_FALSE(about.empty()) << "Ctrl+A did not show the about panel";
  // The close button: what is lit in the panel's top-right corner (right of the page's column
  // of the vertical scroll bar, under the task and information bars).
  constexpr int kCornerWidth = 80, kRight = 960 - 1 - 18, kTop = 1 + 27 + 28;
  const std::string corner = std::to_string(kCornerWidth) + "x40+" + std::to_string(kRight - kCornerWidth) + "+" +
                             std::to_string(kTop);
  const std::string box = Output("convert '" + about + "' -crop " + corner +
                                 " +repage -colorspace gray -threshold 30% -trim -format '%X %Y %w %h' info:");
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_EQ(std::sscanf(box.c_str(), "+%d +%d %d %d", &x, &y, &w, &h), 4) << box;
  const std::string click = std::to_string(kRight - kCornerWidth + x + w / 2) + " " + std::to_string(kTop + y + h / 2);
  ASSERT_EQ(std::system(("xdotool mousemove " + click + " click 1").c_str()), 0);
  EXPECT_FALSE(Settled(SameAs(first)).empty()) << "the close button did not bring the page back";
  ASSERT_TRUE(testsupport::SendDeleteWindow(main));
  ASSERT_TRUE(viewer.WaitForExit());
  EXPECT_EQ(viewer.Status(), 0) << viewer.Output();
}

// The layers button at the left of the navigation bar opens "Set Visible Layers"; unchecking
// "Notes" there with the keyboard takes its red band off the page at once, and Close leaves it
// off.
TEST_F(BarsOnDisplay, TheLayersButtonOpensTheLayersAndAnUncheckedLayerLeavesThePage) {
  testsupport::ChildProgram viewer({OXU_VIEW, TwoLayerPackage()});
  ASSERT_TRUE(viewer.Started());
  const xcb_window_t main = WindowNamed("Index.xdl$");
  ASSERT_NE(main, 0u);
  constexpr const char* kWhole = "1024x768+0+0";
  constexpr const char* kNotesRed = "#C80000";
  const std::string first = Settled([&](const std::string& shot) { return ColourShare(shot, kWhole, kNotesRed) > 0.01; });
  ASSERT_FALSE(first.empty()) << "the page never showed its red band";
  // The bar's start zone holds the colour and the layers buttons, the layers button last: the
  // right end of what is lit on the dark bar there.
  constexpr int kBarTop = 704 - 30, kStartZone = 120;
  const std::string box = Output("convert '" + first + "' -crop " + std::to_string(kStartZone) + "x28+2+" +
                                 std::to_string(kBarTop) +
                                 " +repage -colorspace gray -threshold 50% -trim -format '%X %Y %w %h' info:");
  int x = 0, y = 0, w = 0, h = 0;
  ASSERT_EQ(std::sscanf(box.c_str(), "+%d +%d %d %d", &x, &y, &w, &h), 4) << box;
  const std::string click = std::to_string(2 + x + w - 8) + " " + std::to_string(kBarTop + y + h / 2);
  ASSERT_EQ(std::system(("xdotool mousemove " + click + " click 1").c_str()), 0);
  ASSERT_NE(WindowNamed("^Set Visible Layers$"), 0u) << "the layers button opened no dialog";
  // Close has the focus; the list comes next, and its second layer is "Notes".
  ASSERT_EQ(std::system("xdotool key Tab Down Down space"), 0);
  EXPECT_FALSE(Settled([&](const std::string& shot) { return ColourShare(shot, kWhole, kNotesRed) == 0.0; }).empty())
      << "the unchecked layer stayed on the page";
  ASSERT_EQ(std::system("xdotool key Return"), 0);
  EXPECT_TRUE(testsupport::WaitUntilNoWindowNamed("^Set Visible Layers$")) << "Close left the dialog up";
  EXPECT_FALSE(Settled([&](const std::string& shot) { return ColourShare(shot, kWhole, kNotesRed) == 0.0 && DarkShare(shot) > 0.01; })
                   .empty())
      << "the layer came back after Close";
  ASSERT_TRUE(testsupport::SendDeleteWindow(main));
  ASSERT_TRUE(viewer.WaitForExit());
  EXPECT_EQ(viewer.Status(), 0) << viewer.Output();
}

// The find bar as a new user meets it: on the page with the hits, "the" typed into the search box
// and Enter mark one hit (the document area changes in one small rectangle only), F3 marks the
// next, Search Results lists as many rows as grep counts over the package's page texts, and a
// double click on the last row shows its page.
TEST_F(ViewerOnDisplay, TheFindBarFindsMarksAndListsEveryHit) {
  const std::string package = Package("demo");
  const std::string counted =
      Output("cd '" + package + "' && for f in page*.txt; do iconv -f UTF-16 -t UTF-8 \"$f\"; echo; done | grep -o -i the | wc -l");
  const int hits = std::atoi(counted.c_str());
  ASSERT_GT(hits, 1) << counted;
  testsupport::ChildProgram viewer({OXU_VIEW, package + "/Index.xdl"});
  ASSERT_TRUE(viewer.Started());
  const xcb_window_t main = WindowNamed("Index.xdl$");
  ASSERT_NE(main, 0u);
  const std::string xid = std::to_string(main);
  const std::string geometry = Output("xdotool getwindowgeometry --shell " + xid);
  const size_t at = geometry.find("WIDTH=");
  ASSERT_NE(at, std::string::npos) << geometry;
  const int width = std::atoi(geometry.c_str() + at + 6);
  // The find bar keeps to the right end of the information bar's row, under the task bar: the
  // box, Clear Search, Find and Search Results.
  const int bar = width - 261, row = 27 + 15;
  const auto clickAt = [&](int x, int y, const char* clicks = "click 1") {
    ASSERT_EQ(std::system(("xdotool mousemove --window " + xid + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                           clicks).c_str()),
              0);
  };
  // The document area's part of two pictures that differs: "WIDTHxHEIGHT" of its bounding box.
  const auto changedBox = [&](const std::string& a, const std::string& b) {
    return Output("convert '" + a + "' '" + b + "' -compose difference -composite -crop 1024x673+0+67 +repage -threshold 0 " +
                  "-trim -format '%wx%h' info: 2>/dev/null");
  };
  clickAt(400, 300);
  ASSERT_EQ(std::system(("xdotool key --window " + xid + " Next").c_str()), 0);
  ASSERT_FALSE(Settled([](const std::string& shot) { return DarkShare(shot) > 0.01; }).empty());
  clickAt(bar + 86, row);
  ASSERT_EQ(std::system("xdotool type --delay 50 the"), 0);
  const std::string typed = Settled([](const std::string&) { return true; });
  ASSERT_FALSE(typed.empty());
  ASSERT_EQ(std::system("xdotool key Return"), 0);
  const std::string marked = Settled(DiffersFrom(typed, 0));
  ASSERT_FALSE(marked.empty()) << "Enter marked nothing";
  int boxWidth = 0, boxHeight = 0;
  const std::string box = changedBox(typed, marked);
  ASSERT_EQ(std::sscanf(box.c_str(), "%dx%d", &boxWidth, &boxHeight), 2) << box;
  EXPECT_LT(boxWidth, 200) << "more than the hit changed: " << box;
  EXPECT_LT(boxHeight, 80) << "more than the hit changed: " << box;
  ASSERT_EQ(std::system("xdotool key F3"), 0);
  EXPECT_FALSE(Settled(DiffersFrom(marked, 0)).empty()) << "F3 did not mark the next hit";

  clickAt(bar + 247, row);
  const xcb_window_t results = WindowNamed("^Search Results: " + std::to_string(hits) + " found$");
  ASSERT_NE(results, 0u) << "the results do not list " << hits << " rows";
  // The rows under the list's header, each as high as the list's font needs; the last is the
  // hits' last.
  const std::string list = std::to_string(results);
  const std::string shown = Settled([](const std::string&) { return true; });
  const int lastRowMiddle = 11 + 2 + 24 + (hits - 1) * 19 + 9;
  ASSERT_EQ(std::system(("xdotool mousemove --window " + list + " 60 " + std::to_string(lastRowMiddle) +
                         " click --repeat 2 --delay 80 1").c_str()),
            0);
  EXPECT_TRUE(testsupport::WaitUntilNoWindowNamed("^Search Results")) << "the double click did not close the list";
  EXPECT_FALSE(Settled(DiffersFrom(shown, 0)).empty());
  ASSERT_TRUE(testsupport::SendDeleteWindow(main));
  ASSERT_TRUE(viewer.WaitForExit());
  EXPECT_EQ(viewer.Status(), 0) << viewer.Output();
}

}  // namespace

// A redaction and a highlight drawn by hand as a new user would: with --mouse-tool 33 a drag
// across the heading "Ground floor plan" fills the heading's box in the blockout colour, Ctrl+S
// writes one blockout, and oxu-redact burns it into a copy of the package: dldump and the
// package's text index no longer hold the heading, and still hold the rest of the page. With
// --mouse-tool 24 over a markup file that does not exist yet, the same drag saves one highlight
// whose box covers the heading.
TEST_F(ViewerOnDisplay, ABlockoutAndAHighlightDrawnAcrossTheHeadingAreSavedAndTheBlockoutBurns) {
  OXU_NEED_PROGRAM("xmllint", "libxml2-utils");
  OXU_NEED_PROGRAM("python3", "python3");
  const std::string demo = Package("demo");
  const std::string index = demo + "/Index.xdl";
  // The heading's box on the screen (below the task bar and the information bar, whose 27 and
  // 28 rows start the window, and right of the markup tools bar's 41 columns), and how much of it
  // is bare paper.
  const std::string heading = "216x22+94+57";
  const auto paper = [&](const std::string& shot) { return ColourShare(shot, heading, "#ffffff"); };
  const auto count = [](const std::string& markup, const std::string& type) {
    return Output("xmllint --xpath 'count(//*[local-name()=\"" + type + "\"])' '" + markup + "'");
  };
  // oxu-view over the markup with the tool; a drag across the heading, then Ctrl+S until the
  // file holds one markup of the type.
  const auto drawAcrossHeading = [&](const std::string& markup, const char* tool, const std::string& type) {
    // The window of the viewer before, ended with its scope, is gone from the display first.
    ASSERT_TRUE(testsupport::WaitUntilNoWindowNamed("Index.xdl$")) << "the viewer before left its window";
    testsupport::ChildProgram viewer({OXU_VIEW, index, "--markup-edit", markup, "--mouse-tool", tool});
    ASSERT_TRUE(viewer.Started());
    const xcb_window_t main = WindowNamed("Index.xdl$");
    ASSERT_NE(main, 0u);
    const std::string xid = std::to_string(main);
    // Wait for the page itself: a viewer still opening holds still on its grey too.
    const std::string before = Settled([&](const std::string& shot) { return paper(shot) > 0.5; });
    ASSERT_FALSE(before.empty()) << "the heading's box never showed as paper before the drag";
    ASSERT_EQ(std::system(("xdotool mousemove --window " + xid + " 400 300 click 1").c_str()), 0);
    // From the paper left of the heading (so the press is off text) at the view's first row.
    std::string drag = "xdotool mousemove --window " + xid + " 84 56 mousedown 1";
    for (int step = 1; step <= 8; ++step)
      drag += " mousemove --window " + xid + " " + std::to_string(84 + 250 * step / 8) + " " + std::to_string(56 + 31 * step / 8);
    ASSERT_EQ(std::system((drag + " mouseup 1").c_str()), 0);
    const std::string drawn = Settled([&](const std::string& shot) { return paper(shot) < 0.1; });
    EXPECT_FALSE(drawn.empty()) << "the heading's box was not filled in";
    ASSERT_EQ(std::system("xdotool key ctrl+s"), 0);
    const bool saved = testsupport::WaitFor([&] { return count(markup, type) == "1\n"; });
    EXPECT_TRUE(saved) << "Ctrl+S did not write one " << type << " into " << markup;
    ASSERT_TRUE(testsupport::SendDeleteWindow(main));
    viewer.WaitForExit(5000);
  };

  const std::string blockout = folder.Native("m.xml");
  std::filesystem::copy_file(OXU_FIXTURES "/control/empty-markup.xml", blockout);
  drawAcrossHeading(blockout, "33", "Blockout");
  // The saved markup embedded in a redaction script, which oxu-redact runs on a copy.
  std::ifstream in(blockout);
  const std::string markup((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t root = markup.find("<OXUMarkupDocument");
  ASSERT_NE(root, std::string::npos);
  const std::string script = folder.Native("burn.xrs");
  std::ofstream(script) << "<RedactionScript version=\"3\">" << markup.substr(root) << "</RedactionScript>\n";
  const std::string burnt = folder.Native("burnt");
  ASSERT_EQ(std::system(("'" OXU_REDACT "' --script '" + script + "' '" + index + "' -o '" + burnt + "' >/dev/null").c_str()), 0);
  const auto dump = [](const std::string& page) { return Output("'" OXU_DLDUMP "' '" + page + "'"); };
  const std::string original = dump(demo + "/Page0.zdl"), after = dump(burnt + "/Page0.zdl");
  EXPECT_NE(original.find("Ground"), std::string::npos);
  EXPECT_EQ(after.find("Ground"), std::string::npos) << "the burnt page still draws the heading";
  EXPECT_NE(after.find("Living"), std::string::npos) << "the burn took text it did not cover";
  const std::string indexed = Output("python3 -c 'import sys; sys.path.insert(0, \"" OXU_TEXT_INDEX_READER
                                     "\"); from package_text_index import text_index; print(text_index(sys.argv[1])[0])' '" +
                                     burnt + "'");
  EXPECT_EQ(indexed.find("Ground"), std::string::npos) << indexed;
  EXPECT_NE(indexed.find("Living"), std::string::npos) << indexed;

  // A markup file not made yet: a new edit markup that Ctrl+S saves under that name.
  const std::string highlight = folder.Native("new.xml");
  drawAcrossHeading(highlight, "24", "GeometryGroup");
  const auto coordinate = [&](int point, const char* axis) {
    return std::atof(Output("xmllint --xpath 'string((//*[local-name()=\"GeometryGroup\"]//*[local-name()=\"Point\"])[" +
                            std::to_string(point) + "]/*[local-name()=\"" + axis + "\"])' '" + highlight + "'")
                         .c_str());
  };
  // The heading is set from (60, 780) on the page; the highlight's box reaches over its words.
  EXPECT_LE(coordinate(1, "x"), 60.5);
  EXPECT_GE(coordinate(3, "x"), 300.0);
  EXPECT_LE(coordinate(1, "y"), 780.0);
  EXPECT_GE(coordinate(2, "y"), 795.0);
}


// The markup tools bar as a new user meets it: over a markup file not made yet, a click into the
// window, then the bar's Line, Cloud and Text buttons, each followed by a drag on the page, "Check"
// typed into the text box. The cloud, picked by a press on its outline, follows the drag, a drag
// on its frame's corner handle resizes it and Ctrl+Z undoes the resize; picked again by a click,
// "2.5" typed into the width box of the properties bar thins its stroke. Ctrl+S saves one line, one cloud 0.25 wide and one
// text reading "Check", as xmllint reads them, and a second viewer on the saved file draws the
// document area alike. The bar is 41 pixels wide and every button shows its picture.
TEST_F(ViewerOnDisplay, TheMarkupToolsBarsLineCloudAndTextDrawWhatCtrlSSavesAndReopens) {
  OXU_NEED_PROGRAM("xmllint", "libxml2-utils");
  const std::string index = Package("demo") + "/Index.xdl";
  const std::string markup = folder.Native("new.xml");
  testsupport::ChildProgram viewer({OXU_VIEW, index, "--markup-edit", markup});
  ASSERT_TRUE(viewer.Started());
  const xcb_window_t main = WindowNamed("Index.xdl$");
  ASSERT_NE(main, 0u);
  const std::string xid = std::to_string(main);
  // The page shows right of the bar: its heading's box is paper around the heading's ink.
  const std::string shown =
      Settled([&](const std::string& shot) { return ColourShare(shot, "216x22+94+57", "#ffffff") > 0.5; });
  ASSERT_FALSE(shown.empty()) << "the page never showed beside the bar";
  const auto run = [](const std::string& command) { return std::system(("xdotool " + command).c_str()) == 0; };
  const auto at = [&](int x, int y) { return "mousemove --window " + xid + " " + std::to_string(x) + " " + std::to_string(y); };
  const auto drag = [&](int x1, int y1, int x2, int y2) {
    std::string command = at(x1, y1) + " mousedown 1";
    for (int step = 1; step <= 8; ++step) command += " " + at(x1 + (x2 - x1) * step / 8, y1 + (y2 - y1) * step / 8);
    return run(command + " mouseup 1");
  };
  // The bar's buttons stand in a column from the top of the view: Select, Arrow Pointer, Text,
  // Picture, then the trays' members (stamp, changemark, cloud, sketch, line), 27 pixels apart.
  const auto button = [&](int row) { return run(at(15, 74 + 27 * row) + " click 1"); };
  ASSERT_TRUE(run(at(600, 600) + " click 1"));
  ASSERT_TRUE(button(8));  // Line
  ASSERT_TRUE(drag(150, 200, 350, 260));
  ASSERT_TRUE(button(6));  // Cloud
  ASSERT_TRUE(drag(420, 200, 600, 320));
  ASSERT_TRUE(button(2));  // Text
  ASSERT_TRUE(drag(150, 380, 400, 440));
  ASSERT_TRUE(run("type Check"));
  ASSERT_TRUE(button(0));  // Select ends the typing
  // The document area (right of the bar, below the task and information bars, above the
  // navigation bar).
  const std::string documentArea = "880x590+50+60";
  const std::string typed =
      Settled([&](const std::string& shot) { return ColourShare(shot, documentArea, "#ff0000") > 0.002; });
  ASSERT_FALSE(typed.empty()) << "the markups never showed";

  // The bar, 41 pixels wide from the control's frame, shows a picture on each of its eleven
  // buttons: light or coloured ink over its dark face.
  const std::string barColour = Output("convert '" + typed + "' -format '%[pixel:p{1,500}]' info:");
  EXPECT_EQ(ColourShare(typed, "41x1+1+500", barColour), 1.0);
  EXPECT_LT(ColourShare(typed, "1x1+42+500", barColour), 1.0) << "the bar is wider than 41 pixels";
  for (int row = 0; row < 11; ++row) {
    const std::string picture = "18x18+6+" + std::to_string(74 + 27 * row - 9);
    const std::string ink = Output("convert '" + typed + "' -crop " + picture +
                                   " +repage -alpha off -separate -evaluate-sequence max -threshold 50% -format '%[fx:mean]' info:");
    EXPECT_GT(std::atof(ink.c_str()), 0.1) << "the button in row " << row << " shows no picture";
  }

  // The cloud's bumps follow a seed of its own, so it is found where its red ink is: right of the
  // line and above the text. It is picked where two bumps meet on the left side of the rectangle
  // dragged, a little below its top: there the outline is where the drag put it, whatever the
  // bumps, and away from the handles its frame gets at the corners and the middles of its sides.
  const auto cloudIn = [](const std::string& shot) {
    return testsupport::ColourBox(shot, "600x330+380+150", "#ff0000");
  };
  const testsupport::ColourBoxFound drawnCloud = cloudIn(typed);
  ASSERT_FALSE(drawnCloud.Empty());
  const int pickX = 420;
  const testsupport::ColourBoxFound meeting = testsupport::ColourBox(typed, "1x30+420+212", "#ff0000");
  ASSERT_FALSE(meeting.Empty()) << "no two bumps meet on the cloud's left side";
  const int pickY = meeting.y + 1;
  // Selected, the cloud shows the markup properties bar, whose width box shows "3.0".
  const std::string widthBox = "30x12+96+35";
  const auto selected = [&](const std::string& shot) { return ColourShare(shot, widthBox, "#ffffff") > 0.5; };
  const auto sameBox = [](const testsupport::ColourBoxFound& a, const testsupport::ColourBoxFound& b, int dx, int dy) {
    return std::abs(a.x + dx - b.x) <= 1 && std::abs(a.y + dy - b.y) <= 1 && std::abs(a.width - b.width) <= 2 &&
           std::abs(a.height - b.height) <= 2;
  };
  // The press of the drag picks the cloud, as a hand grabs it. A click to pick it first would make
  // that press, on the same spot within the double-click time, a double click, which moves nothing.
  ASSERT_TRUE(drag(pickX, pickY, pickX + 40, pickY + 60));
  const std::string moved = Settled(
      [&](const std::string& shot) { return selected(shot) && sameBox(drawnCloud, cloudIn(shot), 40, 60); });
  ASSERT_FALSE(moved.empty()) << "a drag from its outline did not pick and move the cloud";
  const testsupport::ColourBoxFound movedCloud = cloudIn(moved);
  // The frame's lower right handle stands a pixel or two beyond the bumps' corner.
  ASSERT_TRUE(drag(movedCloud.Right() + 1, movedCloud.Bottom() + 1, movedCloud.Right() + 41, movedCloud.Bottom() + 41));
  EXPECT_FALSE(Settled([&](const std::string& shot) {
                 const testsupport::ColourBoxFound now = cloudIn(shot);
                 return now.width > movedCloud.width + 30 && now.height > movedCloud.height + 30;
               }).empty())
      << "the handle drag did not resize the cloud";
  ASSERT_TRUE(run("key ctrl+z"));
  EXPECT_FALSE(Settled([&](const std::string& shot) { return sameBox(movedCloud, cloudIn(shot), 0, 0); }).empty())
      << "Ctrl+Z did not undo the resize";

  // Picked again where its outline went, the cloud takes the width typed into the box: "2.5" is a
  // quarter unit, thinner than the 0.3 it was drawn with.
  ASSERT_TRUE(run(at(pickX + 40, pickY + 60) + " click 1"));
  const std::string reselected = Settled(selected);
  ASSERT_FALSE(reselected.empty()) << "a click on its moved outline did not select the cloud";
  const auto cloudInk = [&](const std::string& shot) { return ColourShare(shot, "600x330+380+150", "#ff0000"); };
  const double wideInk = cloudInk(reselected);
  ASSERT_TRUE(run(at(110, 41) + " click 1 key End BackSpace BackSpace BackSpace BackSpace BackSpace"));
  ASSERT_TRUE(run("type 2.5"));
  ASSERT_TRUE(run("key Return"));
  EXPECT_FALSE(Settled([&](const std::string& shot) { return cloudInk(shot) < wideInk * 0.9; }).empty())
      << "the width typed did not thin the cloud's stroke";
  // The keys of the bar's fields stay with the field: a click on the cloud gives them back to the
  // page, and Ctrl+S saves.
  ASSERT_TRUE(run(at(pickX + 40, pickY + 60) + " click 1"));
  ASSERT_TRUE(run("key ctrl+s"));
  const auto count = [&](const std::string& type) {
    return Output("xmllint --xpath 'count(//*[local-name()=\"" + type + "\"])' '" + markup + "' 2>/dev/null");
  };
  const auto cloudWidth = [&] {
    return Output("xmllint --xpath 'string(//*[local-name()=\"Cloud\"]/@linewidth)' '" + markup + "' 2>/dev/null");
  };
  const bool saved = testsupport::WaitFor([&] {
    return count("Line") == "1\n" && count("Cloud") == "1\n" && count("Text") == "1\n" && cloudWidth() == "0.25\n";
  });
  EXPECT_TRUE(saved) << "lines " << count("Line") << "clouds " << count("Cloud") << "texts " << count("Text")
                     << "cloud width " << cloudWidth();
  // Without a selection the document area shows what the saved file holds, to be seen again when
  // it is opened.
  ASSERT_TRUE(run(at(860, 630) + " click 1"));
  const std::string drawn = Settled([&](const std::string& shot) { return !selected(shot); });
  ASSERT_FALSE(drawn.empty()) << "a click beside the markups did not end the selection";
  std::ifstream in(markup);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(written.find("Check"), std::string::npos) << "the typed text";
  ASSERT_TRUE(testsupport::SendDeleteWindow(main));
  // Its window goes before the second viewer's is looked for.
  ASSERT_TRUE(viewer.WaitForExit()) << "the saved viewer did not end when its window closed";

  // A second viewer on the saved file draws the document area alike: a cloud's bumps and a text's
  // glyphs move with the least change of their stored coordinates. The moved cloud was drawn
  // through its move and is read back as moved points, so the anti-aliased shades where its
  // outline closes on itself may differ a little; no pixel differs by more than an edge moved
  // by a third of a pixel would make it.
  constexpr int kOutlineShades = 35;
  testsupport::ChildProgram again({OXU_VIEW, index, "--markup-edit", markup});
  ASSERT_TRUE(again.Started());
  const xcb_window_t reopened = WindowNamed("Index.xdl$");
  ASSERT_NE(reopened, 0u);
  const auto crop = [&](const std::string& shot) {
    const std::string part = shot + ".document.png";
    return std::system(("convert '" + shot + "' -crop " + documentArea + " +repage '" + part + "'").c_str()) == 0
               ? part
               : std::string();
  };
  const std::string drawnArea = crop(drawn);
  ASSERT_FALSE(drawnArea.empty());
  const std::string redrawn = Settled(
      [&](const std::string& shot) { return DifferingPixels(drawnArea, crop(shot), kOutlineShades) == 0; });
  EXPECT_FALSE(redrawn.empty()) << "the saved markups draw differently: "
                              << DifferingPixels(drawnArea, crop(folder.Native("shot" + std::to_string(shots) + ".png")),
                                                 kOutlineShades)
                              << " pixels of the document area differ";
  ASSERT_TRUE(testsupport::SendDeleteWindow(reopened));
  again.WaitForExit(5000);
}
