#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PackageFixtures.h"
#include "support/CommandOutput.h"
#include "support/DocServer.h"
#include "support/ScratchFolder.h"
#include "wrapper/ComponentDownload.h"
#include "wrapper/LoaderPackages.h"

namespace {

using testsupport::DocServer;
using testsupport::ScratchFolder;
using wrapper::ParameterMap;

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// A document server whose /files/ the test fills, two key pairs made by openssl, and the
// folder components are installed into.
class ComponentDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(scratch_.path() / "docs/files");
    std::filesystem::create_directories(scratch_.path() / "install");
    server_ = std::make_unique<DocServer>(false, scratch_.Native("docs"));
    ASSERT_GT(server_->Port(), 0);
    for (const char* key : {"key", "other"})
      ASSERT_TRUE(wrappertest::MakeKeyPair(scratch_.Native(key), scratch_.Native(key) + ".pub"));
    std::ofstream(scratch_.Native("settings")) << "# packages the wrapper installs\n" << Read(scratch_.Native("key.pub"));
    trust_ = wrapper::PackageTrust::FromSettingsFile(scratch_.Wide("settings"));
    ASSERT_TRUE(trust_.HasKeys());
  }

  // A file the server offers, signed with `key` (none: unsigned).
  void Offer(const std::string& name, const std::string& bytes, const char* key = "key") {
    const std::filesystem::path file = scratch_.path() / "docs/files" / name;
    std::ofstream(file, std::ios::binary) << bytes;
    if (key != nullptr) {
      ASSERT_TRUE(wrappertest::Sign(scratch_.Native(key), file.string()));
    }
  }
  void OfferZip(const std::string& name, const std::string& pythonBody, const char* key = "key") {
    const std::string zip = scratch_.Native(name);
    ASSERT_TRUE(wrappertest::WriteZip(zip, pythonBody));
    Offer(name, Read(zip), key);
  }

  bool Download(const ParameterMap& params, std::vector<std::u16string>* failures = nullptr) {
    return wrapper::DownloadComponent(params, u"", Install(), trust_, failures);
  }
  std::u16string Install() const { return scratch_.Wide("install"); }
  std::filesystem::path Installed(const std::string& name) const { return scratch_.path() / "install" / name; }
  std::u16string Url(const std::string& name) const { return server_->Url("/files/" + name); }
  size_t Fetches(const std::string& name) const {
    const std::string log = server_->Requests();
    size_t count = 0;
    for (size_t at = log.find("GET /files/" + name + " "); at != std::string::npos;
         at = log.find("GET /files/" + name + " ", at + 1))
      ++count;
    return count;
  }

  ScratchFolder scratch_;
  std::unique_ptr<DocServer> server_;
  wrapper::PackageTrust trust_;
};

TEST_F(ComponentDownloadTest, AFileThatIsNoZipIsCopiedUnderItsNameAndRecorded) {
  Offer("tool.bin", "tool bytes");
  const ParameterMap params = {{u"Download.URL.Tool", Url("tool.bin")},
                               {u"download.version.tool", u"1.0"},
                               {u"download.destinationname.tool", u"Tool.so"}};
  std::vector<std::u16string> failures;
  ASSERT_TRUE(Download(params, &failures));
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(Read(Installed("Tool.so")), "tool bytes");
  EXPECT_EQ(Read(Installed("version.txt")), "tool_filename=Tool.so\r\ntool_ver=1.0\r\n");
  // Current now: not fetched again.
  ASSERT_TRUE(Download(params));
  EXPECT_EQ(Fetches("tool.bin"), 1u);
  // A deleted file is fetched again.
  std::filesystem::remove(Installed("Tool.so"));
  ASSERT_TRUE(Download(params));
  EXPECT_EQ(Fetches("tool.bin"), 2u);
  EXPECT_TRUE(std::filesystem::exists(Installed("Tool.so")));
}

TEST_F(ComponentDownloadTest, VersionsDecideWhatIsFetchedAgain) {
  Offer("v.bin", "v");
  std::ofstream(Installed("v.so")) << "old";
  std::ofstream(Installed("version.txt")) << "v_ver=2.1\r\nv_filename=v.so\r\n";
  ParameterMap params = {{u"download.url.v", Url("v.bin")}, {u"download.version.v", u"2.01"},
                         {u"download.destinationname.v", u"v.so"}};
  ASSERT_TRUE(Download(params));
  EXPECT_EQ(Fetches("v.bin"), 0u);
  params[u"download.strictversionmatch.v"] = u"TRUE";
  ASSERT_TRUE(Download(params));
  EXPECT_EQ(Fetches("v.bin"), 1u);
  EXPECT_EQ(Read(Installed("v.so")), "v");
  EXPECT_NE(Read(Installed("version.txt")).find("v_ver=2.01"), std::string::npos);
}

TEST_F(ComponentDownloadTest, FailuresNameTheComponentAndTheReason) {
  Offer("plain.bin", "p");
  Offer("unsigned.bin", "u", nullptr);
  Offer("forged.bin", "f", "other");
  Offer("broken.bin", "b");
  std::ofstream(scratch_.path() / "docs/files/broken.bin.sig") << "not a signature";
  OfferZip("bad.zip", "z.writestr('../escaped', 'x')");
  const ParameterMap params = {
      {u"download.url.plain", Url("plain.bin")},
      {u"download.url.unsigned", Url("unsigned.bin")},
      {u"download.destinationname.unsigned", u"u.so"},
      {u"download.url.forged", Url("forged.bin")},
      {u"download.destinationname.forged", u"f.so"},
      {u"download.url.broken", Url("broken.bin")},
      {u"download.destinationname.broken", u"b.so"},
      {u"download.url.missing", Url("missing.bin")},
      {u"download.url.bad", Url("bad.zip")},
      {u"download.url.leadtools.x", Url("plain.bin")},
      {u"x.download.url.y", Url("plain.bin")},
  };
  std::vector<std::u16string> failures;
  EXPECT_FALSE(Download(params, &failures));
  ASSERT_EQ(failures.size(), 6u);
  EXPECT_EQ(failures[0].rfind(u"bad : Refused package: ", 0), 0u);
  EXPECT_EQ(failures[1], u"broken : Signature check failed");
  EXPECT_EQ(failures[2], u"forged : Signature check failed");
  EXPECT_EQ(failures[3], u"missing : Download from URL failed.");
  EXPECT_EQ(failures[4], u"plain : No destinationname param specified");
  EXPECT_EQ(failures[5], u"unsigned : Signature check failed");
  for (const char* name : {"u.so", "f.so", "b.so", "version.txt"})
    EXPECT_FALSE(std::filesystem::exists(Installed(name))) << name;
  EXPECT_FALSE(std::filesystem::exists(scratch_.path() / "escaped"));
  // The viewer's own components and keys that only contain the word are never fetched.
  EXPECT_EQ(Fetches("plain.bin"), 1u);
}

TEST_F(ComponentDownloadTest, WithoutAKeyNothingIsInstalled) {
  Offer("plain.bin", "p");
  std::vector<std::u16string> failures;
  EXPECT_FALSE(wrapper::DownloadComponent(
      {{u"download.url.plain", Url("plain.bin")}, {u"download.destinationname.plain", u"p.so"}}, u"", Install(),
      wrapper::PackageTrust::FromSettingsFile(scratch_.Wide("no-settings")), &failures));
  EXPECT_EQ(failures, std::vector<std::u16string>{u"plain : Signature check failed"});
  EXPECT_FALSE(std::filesystem::exists(Installed("p.so")));
}

TEST_F(ComponentDownloadTest, AZipIsUnpackedAndItsFirstFileRenamedOrNamedAfterItself) {
  OfferZip("pack.zip", "z.writestr('Inner.dll', 'inner')\nz.writestr('data/extra.txt', 'e')");
  std::ofstream(Installed("Renamed.so")) << "old";
  ParameterMap params = {{u"download.url.pack", Url("pack.zip")},
                         {u"download.destinationname.pack", u"Renamed.so"}};
  ASSERT_TRUE(Download(params));
  EXPECT_EQ(Read(Installed("Renamed.so")), "inner");
  EXPECT_EQ(Read(Installed("data/extra.txt")), "e");
  std::filesystem::create_directories(Installed("Folder.so"));
  params = {{u"download.url.pack", Url("pack.zip")}, {u"download.destinationname.pack", u"Folder.so"},
            {u"download.strictversionmatch.pack", u"true"}, {u"download.version.pack", u"2"}};
  std::vector<std::u16string> failures;
  EXPECT_FALSE(Download(params, &failures));
  EXPECT_EQ(failures, std::vector<std::u16string>{u"pack : Can't rename unzipped file"});
  const ParameterMap own = {{u"download.url.own", Url("pack.zip")}};
  ASSERT_TRUE(Download(own));
  EXPECT_NE(Read(Installed("version.txt")).find("own_filename=Inner.dll"), std::string::npos);
}

TEST_F(ComponentDownloadTest, FileUrlsAreReadAsFiles) {
  Offer("local.bin", "local");
  const std::string file = (scratch_.path() / "docs/files/local.bin").string();
  ASSERT_TRUE(Download({{u"download.url.local", Wide("file://" + file)},
                        {u"download.destinationname.local", u"local.so"}}));
  EXPECT_EQ(Read(Installed("local.so")), "local");
  EXPECT_EQ(server_->Requests().find("local.bin"), std::string::npos);
}

TEST(LoaderPackages, FileTypesNameTheirPackageBesideThePlugIn) {
  wrapper::CWrapperParameters params;
  params.SetParamString(u"integrationurl=http://h/x/generic.dll");
  wrapper::Bandaid_LoadersOnDemand_FileLoaderMapping mapping(&params);
  struct Case {
    const char16_t *extension, *package;
  };
  const Case cases[] = {{u"PSD", u"Drellmoor"}, {u"wmf", u"Drellmoor"}, {u"000", u"Falquessa"},
                        {u"pdf", u"Wendroth2DL"}, {u"tif", u"VORLEN2DL"}, {u"Png", u"Ebbrin2DL"}};
  for (const Case& c : cases) {
    std::u16string name, url;
    ASSERT_TRUE(mapping.GetDownloadParams(c.extension, name, url));
    EXPECT_EQ(name, u"download.url." + std::u16string(c.package));
    EXPECT_EQ(url, u"http://h/x/" + std::u16string(c.package) + u".bin");
  }
  std::u16string name, url;
  EXPECT_FALSE(mapping.GetDownloadParams(u"xyz", name, url));
}

}  // namespace
