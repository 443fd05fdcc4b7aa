// oxu-integration: the plug-in loaded by path and asked for a document as the viewer asks.
#include <gtest/gtest.h>

#include "HostRun.h"
#include "PluginFixture.h"

namespace {

using namespace plugintest;

HostRun Integration(const testsupport::ScratchFolder& temp, const std::string& arguments) {
  return RunHost(OXU_INTEGRATION_HOST, temp, arguments);
}

TEST(IntegrationHostTest, APublishedDocumentItsDisplayListsAndTheErrorTexts) {
  ServedPlugin plugin;
  testsupport::ScratchFolder temp;
  plugin.Publish("C", "Index.xdl", "package");
  plugin.Publish("C", "Page1.zdl", "page");
  const std::string url = plugin.server.Base() + "/dms";
  testsupport::WriteBytes(plugin.files.Native("params.txt"),
                          "DocID=7\ndocversion=2\ncompositionid=C\ndocextension=pdf\nisready=" + url + "\ngetxdl=" + url +
                              "\ngetdl=" + url + "\nserverproperties=" + url + "\n");
  const HostRun run = Integration(temp, "'" + plugin.files.Native("params.txt") + "' --dl Page1.zdl");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_TRUE(Has(run.output, "version: 6.3.0.153\n")) << run.output;
  EXPECT_TRUE(Has(run.output, "file: ")) << run.output;
  EXPECT_TRUE(Has(run.output, "extension: pdf\n")) << run.output;
  EXPECT_TRUE(Has(run.output, "dl Page1.zdl: ")) << run.output;
  EXPECT_TRUE(Has(run.output, "message: \ndetail: \n")) << run.output;
  // The parameters went through the server's exchange first.
  EXPECT_TRUE(Has(plugin.Operations(), "serverproperties ")) << plugin.Operations();

  const HostRun refused = Integration(temp, "'" + plugin.files.Native("params.txt") + "' --dl ../Index.xdl");
  EXPECT_EQ(refused.code, 1) << refused.output;
  EXPECT_TRUE(Has(refused.output, "message: Failed to publish document.\n")) << refused.output;
  EXPECT_TRUE(Has(refused.output, "not a plain file name")) << refused.output;
}

TEST(IntegrationHostTest, BadArgumentsAndFiles) {
  testsupport::ScratchFolder temp;
  const struct {
    std::string arguments;
    int code;
    const char* says;
  } cases[] = {
      {"", 2, "usage: oxu-integration"},
      {"'" + temp.Native("none.txt") + "'", 2, "none.txt: no such file"},
      {"'" + temp.Native("") + "' --range 0", 2, "usage:"},
      {"'" + temp.Native("") + "' --bogus", 2, "usage:"},
  };
  for (const auto& c : cases) {
    const HostRun run = Integration(temp, c.arguments);
    EXPECT_EQ(run.code, c.code) << c.arguments << "\n" << run.output;
    EXPECT_TRUE(Has(run.output, c.says)) << c.arguments << "\n" << run.output;
  }
  testsupport::WriteBytes(temp.Native("params.txt"), "docversion=1\n");
  const HostRun noDocument = Integration(temp, "'" + temp.Native("params.txt") + "'");
  EXPECT_EQ(noDocument.code, 1) << noDocument.output;
  testsupport::WriteBytes(temp.Native("fake.so"), "not a library");
  const HostRun notPlugin = Integration(temp, "'" + temp.Native("params.txt") + "' --plugin '" + temp.Native("fake.so") + "'");
  EXPECT_EQ(notPlugin.code, 2) << notPlugin.output;
  EXPECT_TRUE(Has(notPlugin.output, "fake.so: is not an integration plug-in")) << notPlugin.output;
}

}  // namespace
