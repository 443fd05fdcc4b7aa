// oxu-redact as a user runs it on a package made through the page insert path: a pattern and a
// script (a term, a zone and a peek-through) burn every number out of the package, which
// independent tools then read back (redact-check.py); errors give the documented exit codes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <string>

#include "RedactionSamplePackage.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

namespace {

using redactiontest::SampleNumbers;
using redactiontest::SampleWords;

int ExitCode(const std::string& command) {
  const int status = std::system((command + " >/dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Redact(const std::string& arguments) {
  return testsupport::CommandOutput(std::string(OXU_REDACT_PATH) + " " + arguments + " 2>&1");
}

// The checker's report: empty when the burned package keeps nothing of the numbers.
std::string Check(const testsupport::ScratchFolder& folder, const std::string& burned, const std::string& markup,
                  const std::vector<std::string>& numbers, const std::vector<std::string>& words) {
  std::string command = std::string("python3 ") + OXU_REDACT_CHECK + " " + folder.Native("in") + " " +
                        folder.Native(burned) + " " + folder.Native(markup) + " " + OXU_DLDUMP_PATH + " " +
                        OXU_RENDER_PATH + " " + folder.path().string() + " --numbers";
  for (const std::string& n : numbers) command += " " + n;
  command += " --words";
  for (const std::string& w : words) command += " " + w;
  return testsupport::CommandOutput(command + " 2>&1");
}

class RedactHost : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v xmllint >/dev/null && command -v pngtopnm >/dev/null") != 0)
      GTEST_SKIP() << "xmllint (libxml2-utils) or pngtopnm (netpbm) is missing";
    ASSERT_TRUE(redactiontest::WriteSamplePackage(folder.Native("in"), 1));
  }
  testsupport::ScratchFolder folder;
};

TEST_F(RedactHost, PatternBurnsEveryNumberOutOfThePackage) {
  const std::string output = Redact("--pattern 'oxu::\\#\\#\\#-\\#\\#-\\#\\#\\#\\#' --reason Privacy " +
                                    folder.Native("in/Index.xdl") + " -o " + folder.Native("out") + " --markup " +
                                    folder.Native("out.xml"));
  EXPECT_EQ(output, "created 5 skipped 0 changed 0 removed 0 flags 0x0\n");
  EXPECT_EQ(Check(folder, "out", "out.xml", SampleNumbers(), SampleWords()), "");
}

TEST_F(RedactHost, ScriptWithTermZoneAndPeekThrough) {
  // The zone covers the visitor's line on page 3; the peek-through opens its first word again.
  testsupport::WriteBytes(folder.Native("script.xml"),
                          "<RedactionScript version=\"3\">"
                          "<RedactionCommand comment=\"SSN\"><SearchString string=\"oxu::\\#\\#\\#-\\#\\#-\\#\\#\\#\\#\"/>"
                          "<SearchString string=\"Nowhere\"/></RedactionCommand>"
                          "<RedactionZone left=\"0\" bottom=\"0.55\" right=\"1\" top=\"0.7\" pages=\"3\" isNDC=\"true\"/>"
                          "<RedactionZonePeekThrough left=\"0\" bottom=\"0.55\" right=\"0.18\" top=\"0.7\" pages=\"3\" "
                          "isNDC=\"true\"/>"
                          "</RedactionScript>");
  const std::string output = Redact("--script " + folder.Native("script.xml") + " " + folder.Native("in/Index.xdl") +
                                    " -o " + folder.Native("out") + " --markup " + folder.Native("out.xml"));
  EXPECT_EQ(output, "created 7 skipped 0 changed 0 removed 0 flags 0x0\n");
  std::vector<std::string> words = SampleWords();
  std::erase(words, "signed");
  EXPECT_EQ(Check(folder, "out", "out.xml", SampleNumbers(), words), "");
}

// The pages are burned and written one at a time; a page that cannot be read after others were
// written leaves the output folder as it was (in place, replacing the folder's contents), with
// nothing half written beside it, and makes no new folder.
TEST_F(RedactHost, APageThatCannotBeReadLeavesTheOutputAsItWas) {
  const std::string in = folder.Native("in/Index.xdl");
  // Every file of the scratch folder, with its bytes.
  const auto contents = [&] {
    std::map<std::string, std::string> files;
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder.path())) {
      const std::string name = std::filesystem::relative(file.path(), folder.path()).string();
      if (file.is_regular_file()) files[name] = testsupport::ReadBytes(file.path().string());
    }
    return files;
  };
  testsupport::WriteBytes(folder.Native("in/Page2.zdl"), "damaged");
  const std::map<std::string, std::string> before = contents();
  for (const std::string& out : {folder.Native("in") + " --replace", folder.Native("out")}) {
    const std::string output = Redact("--pattern Alice " + in + " -o " + out);
    const std::string named = out.substr(0, out.find(' '));
    EXPECT_NE(output.find("oxu-redact: " + named + ": the package cannot be written"), std::string::npos) << output;
    EXPECT_EQ(ExitCode(std::string(OXU_REDACT_PATH) + " --pattern Alice " + in + " -o " + out), 1);
    EXPECT_EQ(contents(), before) << out;
  }
}

TEST_F(RedactHost, ExitCodes) {
  const std::string redact = OXU_REDACT_PATH;
  const std::string in = folder.Native("in/Index.xdl");
  EXPECT_EQ(ExitCode(redact), 2);
  EXPECT_EQ(ExitCode(redact + " --pattern x --script y " + in + " -o " + folder.Native("o")), 2);
  EXPECT_EQ(ExitCode(redact + " --pattern x " + in), 2);
  EXPECT_EQ(ExitCode(redact + " --pattern x " + folder.Native("none.xdl") + " -o " + folder.Native("o")), 1);
  testsupport::WriteBytes(folder.Native("bad.xml"), "<Other/>");
  EXPECT_EQ(Redact("--script " + folder.Native("bad.xml") + " " + in + " -o " + folder.Native("o")).rfind(
                "created 0 skipped 0 changed 0 removed 0 flags 0xC\n0 hits\noxu-redact: ", 0),
            0u);
  EXPECT_EQ(ExitCode(redact + " --script " + folder.Native("bad.xml") + " " + in + " -o " + folder.Native("o")), 1);
  testsupport::WriteBytes(folder.Native("file"), "not a folder");
  EXPECT_EQ(ExitCode(redact + " --pattern Alice " + in + " -o " + folder.Native("file/out")), 1);
  // A term whose whole word is overwritten is a warning, not an error.
  testsupport::WriteBytes(folder.Native("warn.xml"),
                          "<RedactionScript><RedactionCommand><SearchString string=\"[Alice]\" matchWholeWord=\"true\"/>"
                          "</RedactionCommand></RedactionScript>");
  EXPECT_EQ(ExitCode(redact + " --script " + folder.Native("warn.xml") + " " + in + " -o " + folder.Native("w")), 0);
}

}  // namespace
