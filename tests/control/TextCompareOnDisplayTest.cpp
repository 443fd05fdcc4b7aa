// The text compare panes of the viewer control in oxu-host on a private X display: the demo
// package compared with its revision in compare view mode 10, in a real window. A screenshot of
// the window shows the fold markers' pictures beside the folded unchanged band (their grey dots
// appear nowhere else: the panes' own square marker has none). The step waits for what the
// host prints and for the window's pictures, never for a set time.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "support/XServer.h"

namespace {

bool WaitFor(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return condition();
}

// How many pixels of the picture have exactly the colour.
long PixelsOf(const std::string& picture, const std::string& colour) {
  const std::string count = testsupport::CommandOutput("convert '" + picture + "' -alpha off -fill black +opaque '" +
                                                       colour + "' -fill white -opaque '" + colour +
                                                       "' -format '%[fx:round(mean*w*h)]' info:");
  return count.empty() ? -1 : std::atol(count.c_str());
}

TEST(TextCompareOnDisplay, AFoldedBandShowsTheMarkerPictures) {
  OXU_NEED_PROGRAM("Xvfb", "xvfb");
  OXU_NEED_PROGRAM("xdotool", "xdotool");
  OXU_NEED_PROGRAM("import", "imagemagick");
  static testsupport::XServer server(1024, 768);
  ASSERT_TRUE(server.Running()) << server.Problem();
  testsupport::ScratchFolder folder;
  const std::string registry = folder.Native("registry");
  ASSERT_EQ(std::system((std::string("'") + OXU_HOST + "' --registry '" + registry + "' --register '" + OXU_CONTROL +
                         "' > /dev/null")
                            .c_str()),
            0);
  for (const auto& [source, name] : {std::pair{OXU_DEMO_SOURCE, "demo"}, std::pair{OXU_DEMO_REVISED_SOURCE, "revised"}})
    ASSERT_EQ(std::system((std::string("'") + OXU_GENERATE + "' '" + source + "' '" + folder.Native(name) +
                           "' > /dev/null")
                              .c_str()),
              0);
  const std::string script = folder.Native("compare.txt");
  std::ofstream(script) << "create OrlixClientX.OrlixClientXView_1 800 600\nput Filename \""
                        << folder.Native("demo/Index.xdl") << "\"\npump 600\nput CompareFilename \""
                        << folder.Native("revised/Index.xdl")
                        << "\"\npump 600\nput CompareViewMode 10\npump 600\nget CompareViewMode\npump 30000\n";
  testsupport::ChildProgram host({OXU_HOST, "--x11", "--registry", registry, script});
  ASSERT_TRUE(host.Started());
  ASSERT_TRUE(WaitFor([&] { return host.Output().find("event CompareFileLoadSuccess") != std::string::npos; }))
      << host.Output();
  const std::string found = testsupport::CommandOutput("timeout 20 xdotool search --sync --name '^oxu-host$'");
  const std::string window = found.substr(0, found.find('\n'));
  ASSERT_FALSE(window.empty());
  const std::string shot = folder.Native("panes.png");
  // The dots of the large marker picture, laid on the panes' white, once mode 10 shows.
  ASSERT_TRUE(WaitFor([&] {
    return std::system(("import -window " + window + " '" + shot + "' 2>/dev/null").c_str()) == 0 &&
           PixelsOf(shot, "rgb(150,150,150)") > 20;
  })) << "no fold marker picture in " << shot << "\n" << host.Output();
}

}  // namespace
