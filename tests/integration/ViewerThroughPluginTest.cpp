// The viewer control in oxu-host opens a document the server publishes, through the plug-in
// advised on its file-I/O connection point, and exports it to the server through the plug-in.
#include <gtest/gtest.h>

#include <filesystem>

#include "HostRun.h"
#include "PluginFixture.h"

namespace {

using namespace plugintest;

// The demo source converted to a container that the server publishes under composition "C".
bool PublishDemoContainer(ServedPlugin& plugin) {
  const std::string converted = plugin.files.Native("converted");
  if (std::system(("mkdir -p '" + converted + "' && '" OXU_CONVERT_HOST "' '" OXU_DEMO_SOURCE "' '" + converted +
                   "' --output sample.csf --compressed >/dev/null")
                      .c_str()) != 0)
    return false;
  plugin.Publish("C", "Index.csf", testsupport::ReadBytes(converted + "/sample.csf"));
  return true;
}

bool Accepted(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

TEST(ViewerThroughPluginTest, ThePublishedPackageOpensWithItsPages) {
  ServedPlugin plugin;
  testsupport::ScratchFolder temp;
  ASSERT_TRUE(PublishDemoContainer(plugin));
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

TEST(ViewerThroughPluginTest, TheViewersOwnExportsReachTheServerWhole) {
  if (!Accepted("command -v qpdf") || !Accepted("command -v tiffinfo")) GTEST_SKIP() << "qpdf or tiffinfo missing";
  ServedPlugin plugin;
  testsupport::ScratchFolder temp;
  ASSERT_TRUE(PublishDemoContainer(plugin));
  const std::string registry = plugin.files.Native("registry");
  ASSERT_EQ(RunHost(OXU_HOST, temp, "--registry '" + registry + "' --register '" OXU_VIEWER_LIBRARY "'").code, 0);
  const std::string url = plugin.server.Base() + "/dms";
  std::string params = "docid=plan\\ndocversion=1\\ncompositionid=C\\nremovepdfdialog=true\\nremovetifdialog=true"
                       "\\nremovecsfdialog=true";
  for (const char* operation : {"isready", "getxdl", "exportpdf", "exporttif", "exportcsf"})
    params += std::string("\\n") + operation + "=" + url;
  testsupport::WriteBytes(plugin.files.Native("script.txt"),
                          "create OrlixClientX.OrlixClientXView_1 800 600\n"
                          "integration \"" OXU_GENERIC_LIBRARY "\"\n"
                          "put RequestFileIOIntegration 1\n"
                          "put OrlixXParams \"" + params + "\\n\"\n"
                          "expect FileLoaded 30000\n"
                          "call ExportPDF \"plan.pdf\" 0\n"
                          "call ExportTiff \"plan.tif\"\n"
                          "call ExportCSF \"plan.csf\" 0\n");
  const HostRun run = RunHost(OXU_HOST, temp, "--registry '" + registry + "' '" + plugin.files.Native("script.txt") + "'");
  ASSERT_EQ(run.code, 0) << run.output << plugin.Operations();
  EXPECT_TRUE(Has(run.output, "event ExportPDFSuccess")) << run.output;
  EXPECT_TRUE(Has(run.output, "event ExportTiffSuccess")) << run.output;
  EXPECT_TRUE(Has(run.output, "event PublishSuccess")) << run.output;

  const std::filesystem::path exports = plugin.store.path() / "exports";
  const std::string pdf = (exports / "plan.pdf").string(), tif = (exports / "plan.tif").string();
  EXPECT_TRUE(Accepted("qpdf --check '" + pdf + "'")) << plugin.Operations();
  EXPECT_EQ(testsupport::CommandOutput("pdfinfo '" + pdf + "' | sed -n 's/^Pages: *//p'"), "3\n");
  EXPECT_EQ(testsupport::CommandOutput("tiffinfo '" + tif + "' 2>/dev/null | grep -c 'TIFF Directory'"), "3\n");
  // The container sealed again keeps the rights it was published with.
  const std::string info = testsupport::CommandOutput("'" OXU_CSF "' info '" + (exports / "plan.csf").string() + "'");
  EXPECT_TRUE(Has(info, "Rights: 0x33BF")) << info;
  // The viewer's temporary files went once the plug-in had sent them.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.path()))
    EXPECT_FALSE(entry.is_regular_file() && entry.path().extension() != ".out") << entry.path();
}

}  // namespace
