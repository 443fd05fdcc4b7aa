// oxu-integration: the plug-in loaded by path and asked for a document as the viewer asks.
#include <gtest/gtest.h>

#include "HostRun.h"
#include "PluginFixture.h"

namespace {

using namespace plugintest;

// Binds RunHost to the host program this file tests. The arguments go into a shell command as they
// stand, so a path among them needs its own single quotes. RunHost deletes its output file after
// reading it, so one folder can serve several runs in turn.
HostRun Integration(const testsupport::ScratchFolder& temp, const std::string& arguments) {
  return RunHost(OXU_INTEGRATION_HOST, temp, arguments);
}

TEST(IntegrationHostTest, APublishedDocumentItsDisplayListsAndTheErrorTexts) {
  ServedPlugin plugin;
  testsupport::ScratchFolder temp;
  // The folder "C" has to match compositionid=C in the parameters below, or the host would ask for
  // a document that was not published.
  plugin.Publish("C", "Index.xdl", "package");
  plugin.Publish("C", "Page1.zdl", "page");
  const std::string url = plugin.server.Base() + "/dms";
  // DocID is written in mixed case here and in lower case in the other tests, and the host takes
  // both. The four operations share one address, so the server tells them apart by something other
  // than the path.
  testsupport::WriteBytes(plugin.files.Native("params.txt"),
                          "DocID=7\ndocversion=2\ncompositionid=C\ndocextension=pdf\nisready=" + url + "\ngetxdl=" + url +
                              "\ngetdl=" + url + "\nserverproperties=" + url + "\n");
  const HostRun run = Integration(temp, "'" + plugin.files.Native("params.txt") + "' --dl Page1.zdl");
  // A failed run would make the checks that follow meaningless, so this one stops the test and
  // shows the output.
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_TRUE(Has(run.output, "version: 6.3.0.153\n")) << run.output;
  EXPECT_TRUE(Has(run.output, "file: ")) << run.output;
  EXPECT_TRUE(Has(run.output, "extension: pdf\n")) << run.output;
  EXPECT_TRUE(Has(run.output, "dl Page1.zdl: ")) << run.output;
  EXPECT_TRUE(Has(run.output, "message: \ndetail: \n")) << run.output;
  // The parameters went through the server's exchange first.
  EXPECT_TRUE(Has(plugin.Operations(), "serverproperties ")) << plugin.Operations();

  // Index.xdl was published, so the refusal comes from the "../" in the name and not from a file
  // that is absent. The exit code is 1, where faults in the arguments or input files give 2.
  const HostRun refused = Integration(temp, "'" + plugin.files.Native("params.txt") + "' --dl ../Index.xdl");
  EXPECT_EQ(refused.code, 1) << refused.output;
  EXPECT_TRUE(Has(refused.output, "message: Failed to publish document.\n")) << refused.output;
  EXPECT_TRUE(Has(refused.output, "not a plain file name")) << refused.output;
}

TEST(IntegrationHostTest, MarkupsTokensAndAnExportWithItsDialogsAnswered) {
  ServedPlugin plugin;
  testsupport::ScratchFolder temp;
  plugin.Store("markups/plan", "<m/>");
  // The native name has three fields, name|author|seconds since 1970. The host prints it in
  // brackets behind the display name "plan".
  plugin.Store("markups/plan.native", "plan|ann|1388491200");
  const std::string url = plugin.server.Base() + "/dms";
  std::string params = "docid=7\ndocversion=2\nusername=bob\nmultipartmarkupsaves=true\n";
  for (const char* operation : {"markuplist", "getmarkup", "createmarkup", "resolvestampentity", "exportpdf"})
    params += std::string(operation) + "=" + url + "\n";
  testsupport::WriteBytes(plugin.files.Native("params.txt"), params);
  testsupport::WriteBytes(plugin.files.Native("copy.xml"), "<m>copy</m>");
  testsupport::WriteBytes(plugin.files.Native("out.pdf"), "%PDF-1.4 out");
  // Ties the value to the token by its key: --tokens %DBSTRING1=a sends "a", the answer "a=1"
  // gives 1, and the host prints the token's name in lower case.
  plugin.Answer("resolvestampentity", "a=1\n");
  const std::string saved = plugin.files.Native("saved");
  // The answers are used in order, the option dialog 201 first and the file dialog second. The
  // typed path has no extension, so the export is looked for in saved + ".pdf" below.
  testsupport::WriteBytes(plugin.files.Native("answers.txt"),
                          "# save to file, then the path\ndialog 201 click 1\nfiledialog text 1152 " + saved + " click 1\n");
  const HostRun run = Integration(
      temp, "'" + plugin.files.Native("params.txt") + "' --markups --open-markup plan --save-as copy '" +
                plugin.files.Native("copy.xml") + "' --tokens %DBSTRING1=a --export pdf '" + plugin.files.Native("out.pdf") +
                "' --answers '" + plugin.files.Native("answers.txt") + "'");
  ASSERT_EQ(run.code, 0) << run.output;
  EXPECT_TRUE(Has(run.output, "markup: plan (plan|ann|1388491200)\n")) << run.output;
  // The check stops after "as " because the local path that follows differs from run to run. The
  // "saved as" check stops before its last field for the same reason.
  EXPECT_TRUE(Has(run.output, "opened: plan|ann|1388491200 as ")) << run.output;
  EXPECT_TRUE(Has(run.output, "saved as: copy|bob|")) << run.output;
  EXPECT_TRUE(Has(run.output, "token %dbstring1: 1\n")) << run.output;
  EXPECT_TRUE(Has(run.output, "export pdf: done\n")) << run.output;
  // Reads the server's own store, which proves that the upload arrived and not just that the host
  // reported it.
  EXPECT_EQ(testsupport::ReadBytes((plugin.store.path() / "markups" / "copy").string()), "<m>copy</m>");
  EXPECT_EQ(testsupport::ReadBytes(saved + ".pdf"), "%PDF-1.4 out");

  // "window" is not a step the answers file knows. The run ends with 2, and the message has to
  // name both the file and the line.
  testsupport::WriteBytes(plugin.files.Native("bad.txt"), "window 3\n");
  const HostRun bad = Integration(temp, "'" + plugin.files.Native("params.txt") + "' --markups --answers '" +
                                            plugin.files.Native("bad.txt") + "'");
  EXPECT_EQ(bad.code, 2) << bad.output;
  EXPECT_TRUE(Has(bad.output, "bad.txt") && Has(bad.output, "line 1")) << bad.output;
}

TEST(IntegrationHostTest, BadArgumentsAndFiles) {
  testsupport::ScratchFolder temp;
  // Each row holds the arguments, the exit code and a piece of the expected output. The last two
  // rows pass the folder itself as the parameter file and still expect the usage text, so the
  // fault in the option is what gets reported.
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
    // Both checks let the loop go on, so one bad row does not hide the others; the arguments are
    // printed to tell the rows apart.
    EXPECT_EQ(run.code, c.code) << c.arguments << "\n" << run.output;
    EXPECT_TRUE(Has(run.output, c.says)) << c.arguments << "\n" << run.output;
  }
  // Parameters that name no document, and a package asked into a folder that is not there, are
  // refused naming the file and the fault before the plug-in is asked.
  testsupport::WriteBytes(temp.Native("params.txt"), "docversion=1\n");
  const HostRun noDocument = Integration(temp, "'" + temp.Native("params.txt") + "'");
  EXPECT_EQ(noDocument.code, 2) << noDocument.output;
  EXPECT_TRUE(Has(noDocument.output, "oxu-integration: no docid in " + temp.Native("params.txt"))) << noDocument.output;
  EXPECT_FALSE(Has(noDocument.output, "message: ")) << noDocument.output;
  // Now the document is named, which leaves the folder as the one fault in the next run.
  testsupport::WriteBytes(temp.Native("params.txt"), "docid=7\ndocversion=1\n");
  const HostRun noFolder =
      Integration(temp, "'" + temp.Native("params.txt") + "' --complete '" + temp.Native("not-there") + "'");
  EXPECT_EQ(noFolder.code, 2) << noFolder.output;
  EXPECT_TRUE(Has(noFolder.output, "not-there: no such folder")) << noFolder.output;
  EXPECT_FALSE(Has(noFolder.output, "CSF")) << noFolder.output;
  // The file exists but is plain text, so this reaches the attempt to load it, past the check for
  // a file that is not there.
  testsupport::WriteBytes(temp.Native("fake.so"), "not a library");
  const HostRun notPlugin = Integration(temp, "'" + temp.Native("params.txt") + "' --plugin '" + temp.Native("fake.so") + "'");
  EXPECT_EQ(notPlugin.code, 2) << notPlugin.output;
  EXPECT_TRUE(Has(notPlugin.output, "fake.so: is not an integration plug-in")) << notPlugin.output;
}

}  // namespace
