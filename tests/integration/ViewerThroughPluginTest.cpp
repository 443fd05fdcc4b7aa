// The viewer control in oxu-host opens a document the server publishes, through the plug-in
// advised on its file-I/O connection point.
#include <gtest/gtest.h>

#include "HostRun.h"
#include "PluginFixture.h"

namespace {

using namespace plugintest;

TEST(ViewerThroughPluginTest, ThePublishedPackageOpensWithItsPages) {
  ServedPlugin plugin;
  testsupport::ScratchFolder temp;
  const std::string converted = plugin.files.Native("converted");
  ASSERT_EQ(std::system(("mkdir -p '" + converted + "' && '" OXU_CONVERT_HOST "' '" OXU_DEMO_SOURCE "' '" + converted +
                         "' --output sample.csf --compressed >/dev/null")
                            .c_str()),
            0);
  plugin.Publish("C", "Index.csf", testsupport::ReadBytes(converted + "/sample.csf"));
  const std::string registry = plugin.files.Native("registry");
  const HostRun registered =
      RunHost(OXU_HOST, temp, "--registry '" + registry + "' --register '" OXU_VIEWER_LIBRARY "'");
  ASSERT_EQ(registered.code, 0) << registered.output;
  const std::string url = plugin.server.Base() + "/dms";
  testsupport::WriteBytes(plugin.files.Native("script.txt"),
                          "create OrlixClientX.OrlixClientXView_1 800 600\n"
                          "integration \"" OXU_GENERIC_LIBRARY "\"\n"
                          "put RequestFileIOIntegration 1\n"
                          "put OrlixXParams \"docid=plan\\ndocversion=1\\ncompositionid=C\\nisready=" + url +
                              "\\ngetxdl=" + url + "\\n\"\n"
                              "pump 600\n"
                              "get TotalPages\n");
  const HostRun run = RunHost(OXU_HOST, temp, "--registry '" + registry + "' '" + plugin.files.Native("script.txt") + "'");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_TRUE(Has(run.output, "event FileLoaded Filename=\"plan\"")) << run.output;
  EXPECT_TRUE(Has(run.output, "TotalPages = 3")) << run.output;
  EXPECT_TRUE(Has(plugin.Operations(), "isready block=false&compositionid=C")) << plugin.Operations();
  EXPECT_TRUE(Has(plugin.Operations(), "getxdl compositionid=C")) << plugin.Operations();

  testsupport::WriteBytes(plugin.files.Native("bad.txt"), "create OrlixClientX.OrlixClientXView_1\nintegration \"" +
                                                             plugin.files.Native("script.txt") + "\"\n");
  const HostRun notPlugin =
      RunHost(OXU_HOST, temp, "--registry '" + registry + "' '" + plugin.files.Native("bad.txt") + "'");
  EXPECT_EQ(notPlugin.code, 1) << notPlugin.output;
  EXPECT_TRUE(Has(notPlugin.output, "is not an integration plug-in")) << notPlugin.output;
}

}  // namespace
