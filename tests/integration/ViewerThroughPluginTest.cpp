// The viewer control in oxu-host opens a document the server publishes, through the plug-in
// advised on its file-I/O connection point, and exports it to the server through the plug-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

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

// The demo source converted to a package of an index and one file a page, which the server
// publishes under composition "C" and hands out file by file.
bool PublishDemoPackage(ServedPlugin& plugin) {
  const std::string converted = plugin.files.Native("package");
  if (std::system(("mkdir -p '" + converted + "' && '" OXU_CONVERT_HOST "' '" OXU_DEMO_SOURCE "' '" + converted +
                   "' --output Index.xdl >/dev/null")
                      .c_str()) != 0)
    return false;
  for (const auto& entry : std::filesystem::directory_iterator(converted))
    plugin.Publish("C", entry.path().filename().string(), testsupport::ReadBytes(entry.path().string()));
  return true;
}

bool Accepted(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// Registers the viewer and gives the script lines that open document "plan" of composition "C"
// in integration mode with the further parameters `extra` ("\\n" before each) and the server's
// address for each operation; empty when the viewer could not be registered.
std::string OpenInIntegration(ServedPlugin& plugin, const testsupport::ScratchFolder& temp,
                              const std::string& registry, const std::string& extra,
                              std::initializer_list<const char*> operations) {
  if (RunHost(OXU_HOST, temp, "--registry '" + registry + "' --register '" OXU_VIEWER_LIBRARY "'").code != 0)
    return "";
  const std::string url = plugin.server.Base() + "/dms";
  std::string params = "docid=plan\\ndocversion=1\\ncompositionid=C" + extra;
  for (const char* operation : operations) params += std::string("\\n") + operation + "=" + url;
  return "create OrlixClientX.OrlixClientXView_1 800 600\n"
         "integration \"" OXU_GENERIC_LIBRARY "\"\n"
         "put RequestFileIOIntegration 1\n"
         "put OrlixXParams \"" + params + "\\n\"\n"
         "expect FileLoaded 30000\n";
}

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
  const std::string opening =
      OpenInIntegration(plugin, temp, registry, "\\nremovepdfdialog=true\\nremovetifdialog=true\\nremovecsfdialog=true",
                        {"isready", "getxdl", "exportpdf", "exporttif", "exportcsf"});
  ASSERT_FALSE(opening.empty());
  testsupport::WriteBytes(plugin.files.Native("script.txt"),
                          opening +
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

// Whether each page of the TIFF has ink on it: a page drawn blank has no pixel darker than its
// lightest.
std::vector<bool> PagesWithInk(const std::string& tif, const std::string& folder) {
  std::vector<bool> inked;
  if (std::system(("cd '" + folder + "' && tiffsplit '" + tif + "' page >/dev/null 2>&1").c_str()) != 0) return inked;
  std::vector<std::string> pages;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().rfind("page", 0) == 0) pages.push_back(entry.path().string());
  std::sort(pages.begin(), pages.end());
  for (const std::string& page : pages) {
    const std::string pixels = "tifftopnm '" + page + "' 2>/dev/null | pamsumm -brief ";
    inked.push_back(testsupport::CommandOutput(pixels + "-min") != testsupport::CommandOutput(pixels + "-max"));
  }
  return inked;
}

// oxu-host publishing the package as TIFF through the plug-in (file request kind 10), the
// options dialog answered with a resolution of 100 DPI.
HostRun PublishPackageAsTiff(ServedPlugin& plugin, const testsupport::ScratchFolder& temp) {
  const std::string registry = plugin.files.Native("registry");
  const std::string opening = OpenInIntegration(plugin, temp, registry, "\\nremovetifdialog=true\\nexportoutputtype=2",
                                                {"isready", "getxdl", "getdl", "exporttif"});
  if (opening.empty()) return {"the viewer could not be registered", 1};
  testsupport::WriteBytes(plugin.files.Native("script.txt"),
                          opening +
                          "put SuppressInfoMessages 1\n"
                          "answer dialog 481 text 1093 \"100\" click 1\n"
                          "call RequestIntegrationFileIO 10\n");
  return RunHost(OXU_HOST, temp, "--registry '" + registry + "' '" + plugin.files.Native("script.txt") + "'");
}

TEST(ViewerThroughPluginTest, APackageOfPageFilesIsPublishedWithEveryPageDrawn) {
  if (!Accepted("command -v tiffinfo") || !Accepted("command -v tifftopnm")) GTEST_SKIP() << "tiffinfo or tifftopnm missing";
  ServedPlugin plugin;
  testsupport::ScratchFolder temp;
  ASSERT_TRUE(PublishDemoPackage(plugin));
  const HostRun run = PublishPackageAsTiff(plugin, temp);
  ASSERT_EQ(run.code, 0) << run.output << plugin.Operations();
  EXPECT_TRUE(Has(run.output, "event ExportTiffSuccess")) << run.output;
  EXPECT_FALSE(Has(run.output, "event ExportTiffFailure")) << run.output;
  // Each page file was asked of the server by the name the index gives it.
  for (const char* page : {"Page0.dl", "Page1.dl", "Page2.dl"})
    EXPECT_TRUE(Has(plugin.Operations(), std::string("dlname=") + page)) << plugin.Operations();

  std::string uploaded;
  for (const auto& entry : std::filesystem::directory_iterator(plugin.store.path() / "exports")) uploaded = entry.path().string();
  ASSERT_FALSE(uploaded.empty()) << plugin.Operations();
  const std::string info = testsupport::CommandOutput("tiffinfo '" + uploaded + "' 2>/dev/null");
  EXPECT_TRUE(Has(info, "Resolution: 100, 100")) << info;
  EXPECT_EQ(testsupport::CommandOutput("tiffinfo '" + uploaded + "' 2>/dev/null | grep -c 'TIFF Directory'"), "3\n");
  const std::string split = plugin.files.Native("split");
  std::filesystem::create_directories(split);
  EXPECT_EQ(PagesWithInk(uploaded, split), std::vector<bool>(3, true)) << plugin.Operations();
}

TEST(ViewerThroughPluginTest, APackageWhosePageTheServerCannotGiveIsNotPublished) {
  ServedPlugin plugin;
  testsupport::ScratchFolder temp;
  ASSERT_TRUE(PublishDemoPackage(plugin));
  std::filesystem::remove(plugin.store.path() / "published" / "C" / "Page1.dl");
  const HostRun run = PublishPackageAsTiff(plugin, temp);
  EXPECT_TRUE(Has(run.output, "event ExportTiffFailure")) << run.output;
  EXPECT_FALSE(Has(run.output, "event ExportTiffSuccess")) << run.output;
  EXPECT_FALSE(Has(plugin.Operations(), "exporttif")) << plugin.Operations();
}

// The server's security settings of the containers it receives: printing only, none of
// measuring, copying or saving.
constexpr char kServerSecurity[] =
    "<CSFSecurity><RightFlags><Printing enable=\"true\"/><Measurement enable=\"false\"/>"
    "<CopyToClipboard enable=\"false\"/><SaveAs enable=\"false\"/></RightFlags></CSFSecurity>";

// The script lines that open the package in integration mode for a container publish whose
// security comes from the server, with the viewer's own permits all on.
std::string OpenForServerSecurity(ServedPlugin& plugin, const testsupport::ScratchFolder& temp,
                                  const std::string& registry) {
  const std::string opening =
      OpenInIntegration(plugin, temp, registry,
                        "\\nremovecsfdialog=true\\nsecurityoptionsfromserver=true\\ncsfexportpermitprintcopysave=true"
                        "\\ncsfexportpermitmeasurement=true\\ncsfexportpermitmarkup=true",
                        {"isready", "getxdl", "getdl", "exportcsf", "getsecurityxml"});
  return opening.empty() ? "" : opening + "put SuppressInfoMessages 1\n";
}

// The files under the folder with the extension, as the host left them.
std::vector<std::string> FilesWithExtension(const std::filesystem::path& folder, const std::string& extension) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == extension) found.push_back(entry.path().string());
  return found;
}

TEST(ViewerThroughPluginTest, AContainerPublishedInIntegrationModeCarriesTheServersRights) {
  ServedPlugin plugin;
  testsupport::ScratchFolder temp;
  ASSERT_TRUE(PublishDemoPackage(plugin));
  plugin.Store("security.xml", kServerSecurity);
  const std::string registry = plugin.files.Native("registry");
  const std::string opening = OpenForServerSecurity(plugin, temp, registry);
  ASSERT_FALSE(opening.empty());
  HostSession host(OXU_HOST, temp, "--registry '" + registry + "'");
  host.Send(opening + "call RequestIntegrationFileIO 12\nget TotalPages\n");
  ASSERT_TRUE(host.WaitFor("TotalPages = ")) << host.output << plugin.Operations();
  // The publish is over while the host still runs: the settings file it fetched is gone.
  EXPECT_EQ(FilesWithExtension(temp.path(), ".xml"), std::vector<std::string>()) << host.output;
  EXPECT_EQ(host.Finish(), 0) << host.output;
  EXPECT_TRUE(Has(host.output, "event PublishSuccess")) << host.output;
  EXPECT_TRUE(Has(plugin.Operations(), "getsecurityxml ")) << plugin.Operations();

  const std::vector<std::string> sealed = FilesWithExtension(plugin.store.path() / "exports", ".csf");
  ASSERT_EQ(sealed.size(), 1u) << plugin.Operations();
  // The server's rights and theirs alone: none of the viewer's permits.
  const std::string info = testsupport::CommandOutput("'" OXU_CSF "' info '" + sealed[0] + "'");
  EXPECT_TRUE(Has(info, "Rights: 0x13B3")) << info;
}

TEST(ViewerThroughPluginTest, NoContainerIsPublishedWithoutTheServersSecuritySettings) {
  ServedPlugin plugin;
  testsupport::ScratchFolder temp;
  ASSERT_TRUE(PublishDemoPackage(plugin));
  const std::string registry = plugin.files.Native("registry");
  const std::string opening = OpenForServerSecurity(plugin, temp, registry);
  ASSERT_FALSE(opening.empty());
  testsupport::WriteBytes(plugin.files.Native("script.txt"), opening + "call RequestIntegrationFileIO 12\n");
  const HostRun run = RunHost(OXU_HOST, temp, "--registry '" + registry + "' '" + plugin.files.Native("script.txt") + "'");
  EXPECT_EQ(run.code, 0) << run.output;
  EXPECT_TRUE(Has(plugin.Operations(), "getsecurityxml ")) << plugin.Operations();
  EXPECT_TRUE(Has(run.output, "Failed to retrieve publish security options file from server.")) << run.output;
  EXPECT_FALSE(Has(run.output, "event PublishSuccess")) << run.output;
  EXPECT_FALSE(Has(run.output, "event PublishFailure")) << run.output;
  EXPECT_FALSE(Has(plugin.Operations(), "exportcsf")) << plugin.Operations();
}

}  // namespace

// The control's integration counts ask the server's lists: all markups (read-only), the
// editable ones alone, the stamp templates. Each session asks once, as the plug-in keeps the list
// it was given whatever was asked: the command states ask for all markups first, so the editable
// count answers the kept list. Outside integration mode the counts are 0.
TEST(ViewerThroughPluginTest, TheIntegrationMarkupCountsAreTheServersListsInIntegrationModeOnly) {
  struct Case {
    const char* member;
    const char* operation;
    const char* list;
    const char* asked;
    const char* answer;
  } cases[] = {
      {"NumberIntegrationMarkups", "markuplist", "M1|Ann|1\nM2|Bob|1\nM3|Cy|1\n", "&readonly=true",
       "NumberIntegrationMarkups = 3"},
      {"NumberEditableIntegrationMarkups", "markuplist", "M2|Bob|1\n", "markuplist docid=plan",
       "NumberEditableIntegrationMarkups = 1"},
      {"NumberIntegrationMarkupStampTemplates", "stamptemplatelist", "S1|Ann|1\nS2|Bob|1\n", "stamptemplatelist",
       "NumberIntegrationMarkupStampTemplates = 2"},
  };
  for (const Case& c : cases) {
    ServedPlugin plugin;
    testsupport::ScratchFolder temp;
    ASSERT_TRUE(PublishDemoContainer(plugin));
    plugin.Answer(c.operation, c.list);
    const std::string registry = plugin.files.Native("registry");
    const std::string opening = OpenInIntegration(plugin, temp, registry, "", {"isready", "getxdl", c.operation});
    ASSERT_FALSE(opening.empty());
    const std::string get = std::string("get ") + c.member + "\n";
    testsupport::WriteBytes(plugin.files.Native("script.txt"), opening + get + "put RequestFileIOIntegration 0\n" + get);
    const HostRun run = RunHost(OXU_HOST, temp, "--registry '" + registry + "' '" + plugin.files.Native("script.txt") + "'");
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_TRUE(Has(run.output, c.answer)) << run.output;
    EXPECT_TRUE(Has(run.output, std::string(c.member) + " = 0")) << "outside integration mode: " << run.output;
    EXPECT_TRUE(Has(plugin.Operations(), c.asked)) << plugin.Operations();
  }
}

// The task bar's markups-exist indicator shows while the server lists markups for the document
// and the host asks for it, and hides when the host no longer does.
TEST(ViewerThroughPluginTest, TheMarkupsExistIndicatorShowsWhileTheServerListsMarkupsAndTheHostWantsIt) {
  const struct Case {
    const char* list;
    bool shown;
  } cases[] = {{"M1|Ann|1\nM2|Bob|1\n", true}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    ServedPlugin plugin;
    testsupport::ScratchFolder temp;
    ASSERT_TRUE(PublishDemoContainer(plugin));
    plugin.Answer("markuplist", c.list);
    const std::string registry = plugin.files.Native("registry");
    const std::string opening = OpenInIntegration(plugin, temp, registry, "", {"isready", "getxdl", "markuplist"});
    ASSERT_FALSE(opening.empty());
    testsupport::WriteBytes(plugin.files.Native("script.txt"), opening +
                                                                 "put DisplayMrkExistIcon 1\nwindows\n"
                                                                 "put DisplayMrkExistIcon 0\nwindows\n");
    const HostRun run = RunHost(OXU_HOST, temp, "--registry '" + registry + "' '" + plugin.files.Native("script.txt") + "'");
    ASSERT_EQ(run.code, 0) << run.output;
    // The indicator's line of each window listing, in order.
    std::vector<std::string> indicator;
    size_t start = 0;
    while (start < run.output.size()) {
      const size_t end = std::min(run.output.find('\n', start), run.output.size());
      const std::string line = run.output.substr(start, end - start);
      if (line.find(" id=3281 ") != std::string::npos) indicator.push_back(line);
      start = end + 1;
    }
    ASSERT_EQ(indicator.size(), 2u) << run.output;
    EXPECT_EQ(indicator[0].find(" hidden") == std::string::npos, c.shown) << indicator[0];
    EXPECT_NE(indicator[1].find(" hidden"), std::string::npos) << "put 0: " << indicator[1];
  }
}

// In integration mode opening markups for review is offered while the server lists markups: the
// markup named is fetched from the server and opened.
TEST(ViewerThroughPluginTest, TheServersMarkupsOpenForReviewInIntegrationMode) {
  ServedPlugin plugin;
  testsupport::ScratchFolder temp;
  ASSERT_TRUE(PublishDemoContainer(plugin));
  plugin.Store("markups/plan", testsupport::ReadBytes(OXU_SOURCE_DIR "/tests/fixtures/control/line-and-blockout.xml"));
  plugin.Store("markups/plan.native", "plan|ann|1");
  const std::string registry = plugin.files.Native("registry");
  const std::string opening =
      OpenInIntegration(plugin, temp, registry, "", {"isready", "getxdl", "markuplist", "getmarkup"});
  ASSERT_FALSE(opening.empty());
  testsupport::WriteBytes(plugin.files.Native("script.txt"),
                          opening + "call OpenMarkupReview \"plan|ann|1\"\npump 300\nget NumberReviewMarkups\n");
  const HostRun run = RunHost(OXU_HOST, temp, "--registry '" + registry + "' '" + plugin.files.Native("script.txt") + "'");
  ASSERT_EQ(run.code, 0) << run.output << plugin.Operations();
  EXPECT_TRUE(Has(run.output, "NumberReviewMarkups = 1")) << run.output;
  EXPECT_TRUE(Has(plugin.Operations(), "getmarkup ")) << plugin.Operations();
}

