// The wrapper as a person runs it: oxu-host on a private X display creates it by its ProgID and
// sets its parameters; it installs the real plug-in, signed, from the document server, the
// viewer opens the document the server publishes, and the screen shows its first page exactly
// as the viewer control alone shows it with the same plug-in.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "PackageFixtures.h"
#include "support/CommandOutput.h"
#include "support/DocServer.h"
#include "support/ScratchFolder.h"
#include "support/SettledScreen.h"
#include "support/WaitFor.h"
#include "support/XServer.h"

namespace {

using testsupport::ScratchFolder;
using wrappertest::MakeKeyPair;
using wrappertest::Quietly;
using wrappertest::Sign;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

using testsupport::DifferingPixels;

// The mean brightness (0 to 1) of the host window's place on the screen, 800 by 600 at the
// top left: the screen around it is black.
double WindowBrightness(const std::string& picture) {
  const std::string mean =
      testsupport::CommandOutput("convert '" + picture + "' -crop 800x600+0+0 -colorspace gray -format '%[fx:mean]' info:");
  return mean.empty() ? -1 : std::atof(mean.c_str());
}

// The share of the view's pixels dark enough to be ink: 0 until the page is drawn. The view
// lies between the tool and information bars (56 rows at the top) and the scroll and navigation
// bars (from row 552), whose dark grey would read as ink before any page is drawn.
double InkShare(const std::string& picture) {
  const std::string share = testsupport::CommandOutput("convert '" + picture +
                                                       "' -crop 770x490+0+58 -colorspace gray -threshold 25% "
                                                       "-format '%[fx:1-mean]' info:");
  return share.empty() ? -1 : std::atof(share.c_str());
}

class WrapperOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    OXU_NEED_PROGRAM("Xvfb", "xvfb");
    OXU_NEED_PROGRAM("import", "imagemagick");
    static testsupport::XServer display(1024, 768);
    ASSERT_TRUE(display.Running()) << display.Problem();
    std::filesystem::create_directories(folder.path() / "lib");
    std::filesystem::create_directories(folder.path() / "docs/files");
    // The wrapper in a folder of its own, with the key its packages must be signed with.
    std::filesystem::copy_file(OXU_WRAPPER_LIBRARY, folder.path() / "lib/libOrlixClientXWrapper.so");
    const std::string key = folder.Native("key");
    ASSERT_TRUE(MakeKeyPair(key, folder.Native("lib/OrlixClientXWrapper.settings")));
    const std::string plugin = folder.Native("docs/files/generic_ENU.dll");
    std::filesystem::copy_file(OXU_GENERIC_LIBRARY, plugin);
    ASSERT_TRUE(Sign(key, plugin));
    // The document the server publishes: the demo source converted to a package.
    const std::string converted = folder.Native("converted");
    ASSERT_EQ(Quietly("mkdir -p '" + converted + "' && '" OXU_CONVERT_HOST "' '" OXU_DEMO_SOURCE "' '" + converted +
                      "' --output sample.csf --compressed"),
              0);
    std::filesystem::create_directories(folder.path() / "docs/published/C");
    std::filesystem::copy_file(converted + "/sample.csf", folder.path() / "docs/published/C/Index.csf");
    server = std::make_unique<testsupport::DocServer>(false, folder.Native("docs"));
    registry = folder.Native("registry");
    for (const std::string& library : {std::string(OXU_VIEWER_LIBRARY), folder.Native("lib/libOrlixClientXWrapper.so")})
      ASSERT_EQ(Quietly("'" OXU_HOST "' --registry '" + registry + "' --register '" + library + "'"), 0) << library;
  }

  std::string DocumentParams() const {
    const std::string dms = server->Base() + "/dms";
    return "docid=plan\\ndocversion=1\\ncompositionid=C\\nisready=" + dms + "\\ngetxdl=" + dms + "\\n";
  }

  // Runs the script on the display until the document is loaded, and takes the screen then. The
  // host waits and stays as long as the test may take on a loaded machine, and ends with it.
  std::string ScreenAfterLoading(const std::string& name, const std::string& script, std::string& output) {
    const std::string path = folder.Native(name + ".txt");
    std::ofstream(path) << script << "expect FileLoaded 900000\npump 900000\n";
    testsupport::ChildProgram host({OXU_HOST, "--x11", "--registry", registry, path});
    testsupport::WaitFor([&] { return Has(host.Output(), "event FileLoaded") || host.Finished(); });
    output = host.Output();
    if (!Has(output, "event FileLoaded")) return {};
    // The page is drawn once the host rests and the window shows ink.
    return screen.Settled(
        [](const std::string& picture) { return WindowBrightness(picture) > 0.3 && InkShare(picture) > 0.002; });
  }

  ScratchFolder folder;
  testsupport::SettledScreen screen{folder.path().string()};
  std::unique_ptr<testsupport::DocServer> server;
  std::string registry;
};

TEST_F(WrapperOnDisplay, TheWrapperInstallsThePlugInAndShowsTheServersDocumentAsTheViewerDoes) {
  std::string wrapperOutput, viewerOutput;
  const std::string throughWrapper = ScreenAfterLoading(
      "wrapper",
      "create OrlixClientXWrapper.OrlixClientXWrapper_1 800 600\n"
      "put RequestFileIOIntegration 1\n"
      "put OrlixXParams \"integrationurl=" + server->Base() + "/files/generic.dll\\nintegrationversion=8.2\\n" +
          DocumentParams() + "\"\n",
      wrapperOutput);
  ASSERT_FALSE(throughWrapper.empty()) << wrapperOutput;
  EXPECT_TRUE(Has(wrapperOutput, "event ControlInitialized")) << wrapperOutput;
  EXPECT_TRUE(Has(wrapperOutput, "event FileLoaded Filename=\"plan\"")) << wrapperOutput;
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "lib/libIntegration_ENU_8.2.so"));
  const std::string alone = ScreenAfterLoading("viewer",
                                               "create OrlixClientX.OrlixClientXView_1 800 600\n"
                                               "integration \"" OXU_GENERIC_LIBRARY "\"\n"
                                               "put RequestFileIOIntegration 1\n"
                                               "put OrlixXParams \"" + DocumentParams() + "\"\n",
                                               viewerOutput);
  ASSERT_FALSE(alone.empty()) << viewerOutput;
  EXPECT_EQ(DifferingPixels(throughWrapper, alone), 0);

}

}  // namespace
