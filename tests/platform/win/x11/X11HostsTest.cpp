// The hosts on a real display: oxu-controls --x11 shows its dialog until the window manager's
// close request, oxu-host --x11 shows the test control and a real click becomes its event, and
// with no display both say so and stop.
#include <xcb/xcb.h>

#include <cstring>
#include <fstream>

#include "X11Fixture.h"
#include "support/ProgramsAtRest.h"
#include "support/ScratchFolder.h"
#include "support/WaitFor.h"

namespace oxu::win::test {
namespace {

class X11HostsTest : public X11Test {
 protected:
  void SetUp() override {
    X11Test::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    OXU_NEED_PROGRAM("xdotool", "xdotool");
  }

  // The first window xdotool finds by name once it appears and its program rests, so that a
  // click sent next reaches it.
  std::string Search(const std::string& name) {
    const std::string found = Run({"xdotool", "search", "--sync", "--name", name});
    testsupport::WaitUntilProgramsRest(testsupport::PatienceEnds());
    return found.substr(0, found.find('\n'));
  }

  testsupport::ScratchFolder folder;
};

TEST_F(X11HostsTest, ControlsGalleryShowsUntilClosed) {
  testsupport::ChildProgram gallery({OXU_BUILD_DIR "/bin/oxu-controls", "--x11"});
  ASSERT_TRUE(gallery.Started());
  const std::string xid = Search("^Controls$");
  ASSERT_FALSE(xid.empty());
  SendDeleteWindow(static_cast<xcb_window_t>(std::stoul(xid)));
  ASSERT_TRUE(PumpUntil([&] { return gallery.Finished(); }));
  EXPECT_EQ(gallery.Status(), 0);
}

TEST_F(X11HostsTest, HostShowsTheControlAndARealClickFiresItsEvent) {
  const std::string registry = folder.Native("registry");
  Run({OXU_BUILD_DIR "/bin/oxu-host", "--registry", registry, "--register", OXU_TEST_SERVER});
  const std::string script = folder.Native("click.txt");
  std::ofstream(script) << "create OxuTest.TestControl 200 100\nexpect Clicked 900000\nquit\n";
  testsupport::ChildProgram host({OXU_BUILD_DIR "/bin/oxu-host", "--x11", "--registry", registry, script});
  ASSERT_TRUE(host.Started());
  const std::string xid = Search("^oxu-host$");
  Run({"xdotool", "mousemove", "--window", xid, "30", "40", "click", "1"});
  ASSERT_TRUE(PumpUntil([&] { return host.Finished(); }));
  EXPECT_EQ(host.Status(), 0) << host.Output();
  EXPECT_NE(host.Output().find("event Clicked x=30 y=40"), std::string::npos) << host.Output();
}

TEST_F(X11HostsTest, WithoutADisplayTheHostsSaySoAndStop) {
  const std::string display = std::getenv("DISPLAY");
  ::unsetenv("DISPLAY");
  for (const char* program : {"/bin/oxu-controls", "/bin/oxu-host"}) {
    testsupport::ChildProgram child({std::string(OXU_BUILD_DIR) + program, "--x11"});
    while (!child.Finished()) PumpFor(5);
    EXPECT_EQ(child.Status(), 1) << program;
  }
  ::setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace
}  // namespace oxu::win::test
