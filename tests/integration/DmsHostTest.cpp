// oxu-dms against the test document server: what it prints, its exit codes, that secrets stay
// masked, and that it leaves nothing in the temporary folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "HostRun.h"
#include "support/CommandOutput.h"
#include "support/DocServer.h"
#include "support/ScratchFolder.h"

namespace {

using testsupport::CommandOutput;
using testsupport::ScratchFolder;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

using plugintest::HostRun;

HostRun Dms(const ScratchFolder& temp, const std::string& arguments) {
  return plugintest::RunHost(OXU_DMS_HOST, temp, arguments);
}

TEST(DmsHostTest, CreatesListsAndFetchesAMarkupLeavingNothingBehind) {
  ScratchFolder store;
  ScratchFolder files;
  ScratchFolder temp;
  testsupport::DocServer server(false, store.Native(""));
  const std::string url = server.Base() + "/dms";
  testsupport::WriteBytes(files.Native("params.txt"), "DocID=7\nsessionid=s3cr3t\nusername=bob\nmarkuplist=" + url +
                                                          "\ncreatemarkup=" + url + "\ngetmarkup=" + url + "\n");
  testsupport::WriteBytes(files.Native("m1.xml"), "<markup/>");
  const std::string params = "'" + files.Native("params.txt") + "'";

  const HostRun created = Dms(temp, params + " createmarkup '" + files.Native("m1.xml") + "' m1");
  ASSERT_EQ(created.code, 0) << created.output;
  EXPECT_TRUE(Has(created.output, "answer: m1|bob|")) << created.output;
  EXPECT_TRUE(Has(created.output, "request: createmarkup at " + url)) << created.output;
  EXPECT_TRUE(Has(created.output, "parameter: oxumethod=createmarkup"));
  EXPECT_TRUE(Has(created.output, "parameter: docid=7"));
  EXPECT_TRUE(Has(created.output, "parameter: sessionid=***"));
  EXPECT_FALSE(Has(created.output, "s3cr3t"));
  EXPECT_TRUE(Has(created.output, "message: \ndetail: \n"));
  const std::string native = created.output.substr(8, created.output.find('\n') - 8);

  const HostRun listed = Dms(temp, params + " markuplist");
  ASSERT_EQ(listed.code, 0) << listed.output;
  EXPECT_TRUE(Has(listed.output, "answer: " + native + "\n")) << listed.output;

  const HostRun fetched = Dms(temp, params + " getmarkup '" + native + "' '" + files.Native("back.xml") + "'");
  ASSERT_EQ(fetched.code, 0) << fetched.output;
  EXPECT_EQ(testsupport::ReadBytes(files.Native("back.xml")), "<markup/>");
  // The download folder and the log went with the program; the log's cross-process lock stays.
  for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
    EXPECT_TRUE(entry.path().filename().string().starts_with("oxu-")) << entry.path();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.path()))
    EXPECT_TRUE(entry.is_directory() || entry.path().filename() == "LoggerMutex") << entry.path();
}

TEST(DmsHostTest, FailuresAndBadArguments) {
  ScratchFolder files;
  ScratchFolder temp;
  testsupport::WriteBytes(files.Native("params.txt"), "docid=7\n");
  const std::string params = "'" + files.Native("params.txt") + "'";
  const HostRun failed = Dms(temp, params + " markuplist");
  EXPECT_EQ(failed.code, 1);
  EXPECT_TRUE(
      Has(failed.output, "message: Failed to retrieve markup list.  Please check MarkupList methodurl parameter.\n"))
      << failed.output;
  EXPECT_TRUE(Has(failed.output, "detail: URL parameter not properly set. Parameter name: markuplist : \n"));

  EXPECT_EQ(Dms(temp, "").code, 2);
  const HostRun usage = Dms(temp, "--help");
  EXPECT_EQ(usage.code, 0);
  EXPECT_TRUE(Has(usage.output, "exit codes: 0 done, 1 the operation failed")) << usage.output;
  EXPECT_EQ(Dms(temp, params + " nosuchoperation").code, 2);
  EXPECT_EQ(Dms(temp, params + " getmarkup onlyone").code, 2);
  const HostRun missing = Dms(temp, "'" + files.Native("none.txt") + "' markuplist");
  EXPECT_EQ(missing.code, 2);
  EXPECT_TRUE(Has(missing.output, "oxu-dms: " + files.Native("none.txt") + ": no such file")) << missing.output;
}

}  // namespace
