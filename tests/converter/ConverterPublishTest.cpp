// Whole publications through the plain functions, read back by independent tools.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "converter/PublishFunctions.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

namespace {

using testsupport::CommandOutput;
using testsupport::ScratchFolder;

// Publishes the demo source into a scratch folder through the two plain publishing functions, then
// checks what was written on disk. PublishWhole and PublishMulti widen their arguments and return
// the function's status, where 0 is what a successful run must give. The tests then read the index
// through XPath, or run separate programs on the files and look at their exit status or output.
// Each test has its own ScratchFolder, so no publication sees the files of another.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// Returns the raw value of std::system, so compare it with 0 only; another value is not the plain
// exit code.
int Status(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

int PublishWhole(const std::string& folder, const std::string& source, const std::u16string& outputFile,
                 bool compressed, int* pageCount) {
  // Named locals keep the widened text alive while the call uses the c_str() pointers.
  const std::u16string wideFolder = Wide(folder);
  const std::u16string wideSource = Wide(source);
  return PAGEWRIGHT_PublishWholeDocument(nullptr, nullptr, nullptr, nullptr, nullptr, wideFolder.c_str(),
                                         wideSource.c_str(), u"Sample", outputFile.c_str(), nullptr, 0, false,
                                         compressed, pageCount);
}

int PublishMulti(const std::string& folder, const std::vector<std::string>& sources, int firstPage,
                 int minimumPageCount) {
  const std::u16string wideFolder = Wide(folder);
  std::vector<std::u16string> wide;
  // All strings are stored before any pointer is taken: a later push_back could reallocate the
  // vector and leave earlier c_str() pointers dangling.
  for (const std::string& source : sources) wide.push_back(Wide(source));
  std::vector<const char16_t*> paths;
  for (const std::u16string& path : wide) paths.push_back(path.c_str());
  return PAGEWRIGHT_PublishMultiSourceDocument(nullptr, nullptr, nullptr, nullptr, nullptr, wideFolder.c_str(),
                                               static_cast<int>(paths.size()), paths.data(), firstPage,
                                               u"MultiContent", u"", 1, false, true, minimumPageCount);
}

// The expression goes to the shell in single quotes, so it must not contain one itself. Errors are
// discarded, so a missing index gives an empty string and fails the comparison at the caller.
std::string XPath(const std::filesystem::path& index, const std::string& expression) {
  std::string out = CommandOutput("xmllint --xpath '" + expression + "' " + Quoted(index) + " 2>/dev/null");
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

TEST(ConverterPublish, WholeDocumentCompressedIsReadByIndependentTools) {
  ScratchFolder out;
  // Starts at a value no publication yields, so the 3 below must come from the call.
  int pages = -1;
  ASSERT_EQ(PublishWhole(out.path().string(), OXU_DEMO_SOURCE, u"", true, &pages), 0);
  EXPECT_EQ(pages, 3);
  const std::filesystem::path index = out.path() / "Index.xdl";
  ASSERT_TRUE(std::filesystem::exists(index));
  EXPECT_EQ(Status("xmllint --noout " + Quoted(index)), 0);
  EXPECT_EQ(XPath(index, "string(/OXUDLPackage/CompressedDLFiles)"), "true");
  // Every page file the index lists is a gzip stream that dldump reads.
  for (int page = 1; page <= 3; ++page) {
    // XPath positions count from 1, hence the loop from 1 to 3.
    const std::string id = XPath(index, "string(/OXUDLPackage/PageList/Page[" + std::to_string(page) + "]/PageID)");
    // Stops here on an empty id, which would otherwise make the path below name the folder itself.
    ASSERT_EQ(std::filesystem::path(id).extension(), ".zdl") << id;
    const std::filesystem::path file = out.path() / id;
    EXPECT_EQ(Status("gzip -t " + Quoted(file)), 0) << file;
    EXPECT_EQ(Status(std::string(OXU_BIN_DIR) + "/dldump " + Quoted(file)), 0) << file;
  }
  // The current directory is the caller's again.
  EXPECT_NE(std::filesystem::current_path().filename(), "lib");
}

TEST(ConverterPublish, CsfOutputIsAContainerWithTheDefaultRights) {
  ScratchFolder out;
  int pages = -1;
  ASSERT_EQ(PublishWhole(out.path().string(), OXU_DEMO_SOURCE, u"OUT.CSF", true, &pages), 0);
  EXPECT_EQ(pages, 3);
  const std::filesystem::path container = out.path() / "OUT.CSF";
  ASSERT_TRUE(std::filesystem::exists(container));
  const std::string info = CommandOutput(std::string(OXU_BIN_DIR) + "/oxu-csf info " + Quoted(container));
  EXPECT_NE(info.find("Rights: 0x33BF"), std::string::npos) << info;
  EXPECT_NE(info.find("Index.xdl"), std::string::npos) << info;
}

TEST(ConverterPublish, OneSourceFromPageTwoIsASinglePagePublication) {
  ScratchFolder out;
  // The minimum of 5 exceeds the three pages of the demo source, and PageCount reports 5.
  ASSERT_EQ(PublishMulti(out.path().string(), {OXU_DEMO_SOURCE}, 2, 5), 0);
  const std::filesystem::path index = out.path() / "Index.xdl";
  EXPECT_EQ(XPath(index, "string(/OXUDLPackage/SinglePageXDL)"), "2");
  EXPECT_EQ(XPath(index, "string(/OXUDLPackage/PageCount)"), "5");
}

TEST(ConverterPublish, NegativeFirstPageActsAsZero) {
  ScratchFolder out;
  // With a minimum of 0 the count stays at the source's own 3.
  ASSERT_EQ(PublishMulti(out.path().string(), {OXU_DEMO_SOURCE}, -3, 0), 0);
  const std::filesystem::path index = out.path() / "Index.xdl";
  EXPECT_EQ(XPath(index, "string(/OXUDLPackage/SinglePageXDL)"), "0");
  EXPECT_EQ(XPath(index, "string(/OXUDLPackage/PageCount)"), "3");
}

TEST(ConverterPublish, NoSourceIsAnInvalidState) {
  ScratchFolder out;
  EXPECT_EQ(PublishMulti(out.path().string(), {}, 0, 0), 12);
}

}  // namespace
