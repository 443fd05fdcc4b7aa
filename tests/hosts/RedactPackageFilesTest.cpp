// What oxu-redact leaves in the files of a package: burnt words leave the page names, bookmark
// names and page texts as well as the pages; redacting in place replaces the folder's contents
// whole; a search that cannot run stops the redaction with nothing written; each --pattern is
// applied; and oxu-find reads the page texts the generator writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

std::string Bin(const char* program) { return std::string(OXU_BIN_DIR) + "/" + program; }

std::string Shell(const std::string& command) { return testsupport::CommandOutput(command + " 2>&1; echo \"exit $?\""); }

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string Utf16(const std::string& ascii) {
  std::string out;
  for (char c : ascii) out += std::string{c, '\0'};
  return out;
}

// The files of the folder (gunzipped by gzip) that hold the word in any case, as UTF-8 or UTF-16.
std::vector<std::string> FilesHolding(const fs::path& folder, const std::string& word) {
  std::vector<std::string> holding;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string bytes =
        Lower(testsupport::CommandOutput("gzip -dcf '" + entry.path().string() + "' 2>/dev/null"));
    const std::string needle = Lower(word);
    if (bytes.find(needle) != std::string::npos || bytes.find(Utf16(needle)) != std::string::npos)
      holding.push_back(entry.path().filename().string());
  }
  return holding;
}

class RedactPackageFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Shell(Bin("oxu-generate") + " " + OXU_DEMO_SOURCE + " " + folder.Native("pkg") +
                  " --thumbnails 2 --page-sizes >/dev/null"),
              "exit 0\n");
  }
  std::string Redact(const std::string& arguments) { return Shell(Bin("oxu-redact") + " " + arguments); }
  testsupport::ScratchFolder folder;
};

TEST_F(RedactPackageFiles, InPlaceEveryFileIsMadeAgainFromTheBurnedPages) {
  ASSERT_FALSE(FilesHolding(folder.path() / "pkg", "kitchen").empty());
  // Beside the package, an older one's index and a file of the user's: the package's own folder
  // is replaced whole, so neither stays.
  fs::copy_file(folder.path() / "pkg" / "Index.xdl", folder.path() / "pkg" / "Older.xdl");
  testsupport::WriteBytes(folder.Native("pkg/notes.txt"), "the kitchen plan\n");
  const std::string index = folder.Native("pkg/Index.xdl");
  EXPECT_EQ(Redact("--pattern floor --pattern kitchen " + index + " -o " + folder.Native("pkg") + " --replace"),
            "created 2 skipped 0 changed 0 removed 0 flags 0x0\nexit 0\n");
  for (const char* gone : {"Older.xdl", "notes.txt"}) EXPECT_FALSE(fs::exists(folder.path() / "pkg" / gone)) << gone;
  for (const char* word : {"floor", "kitchen"}) EXPECT_EQ(FilesHolding(folder.path() / "pkg", word), std::vector<std::string>()) << word;
  // The package is whole: its page texts, page sizes and thumbnails are there again, and every
  // other word is still found.
  for (const char* file : {"page0.txt", "page2.txt", "PageSizes.txt", "ThumbNail_3.jpg", "Page2.zdl", "Text.idx"})
    EXPECT_TRUE(fs::exists(folder.path() / "pkg" / file)) << file;
  EXPECT_EQ(Shell("xmllint --xpath 'string(//Page[1]/Name)' " + index), "plan\nexit 0\n");
  EXPECT_EQ(Shell("xmllint --xpath 'string(//Bookmark[1]/@name)' " + index), "plan\nexit 0\n");
  EXPECT_NE(Shell(Bin("oxu-find") + " --porcelain Living " + folder.Native("pkg/page0.txt")).find("result 3"), std::string::npos);
  EXPECT_NE(Shell(Bin("oxu-find") + " --porcelain Living " + index).find("result 3"), std::string::npos);
}

TEST_F(RedactPackageFiles, ASearchThatCannotRunStopsTheRedaction) {
  const std::string index = folder.Native("pkg/Index.xdl");
  const std::string pattern = Redact("--pattern Living --pattern 'regex::(Kitchen' " + index + " -o " + folder.Native("out"));
  EXPECT_NE(pattern.find("oxu-redact: warning 29: "), std::string::npos) << pattern;
  EXPECT_NE(pattern.find(": a search cannot run; nothing was written\n"), std::string::npos) << pattern;
  EXPECT_NE(pattern.find("exit 1\n"), std::string::npos) << pattern;
  testsupport::WriteBytes(folder.Native("script.xml"),
                          "<RedactionScript><RedactionCommand><SearchString string=\"Living\"/></RedactionCommand>"
                          "<RedactionCommand><SearchString string=\"regex::(Kitchen\"/></RedactionCommand>"
                          "</RedactionScript>");
  const std::string script = Redact("--script " + folder.Native("script.xml") + " " + index + " -o " + folder.Native("out"));
  EXPECT_NE(script.find("flags 0x20\n"), std::string::npos) << script;
  EXPECT_NE(script.find("oxu-redact: warning 29: "), std::string::npos) << script;
  EXPECT_NE(script.find("exit 1\n"), std::string::npos) << script;
  EXPECT_FALSE(fs::exists(folder.path() / "out"));
}

TEST_F(RedactPackageFiles, NoHitIsSaidSo) {
  EXPECT_EQ(Redact("--pattern Nowhere " + folder.Native("pkg/Index.xdl") + " -o " + folder.Native("out")),
            "created 0 skipped 0 changed 0 removed 0 flags 0x0\n0 hits\nexit 0\n");
}

// The generator's page texts (UTF-16LE without a byte-order mark), and the same text with each
// byte-order mark and as UTF-8: oxu-find finds in each what it finds in the package.
TEST_F(RedactPackageFiles, FindReadsPageTextsInEveryEncoding) {
  const std::string hits = Shell(Bin("oxu-find") + " --porcelain --all Kitchen " + folder.Native("pkg/Index.xdl"));
  ASSERT_NE(hits.find("result 3"), std::string::npos) << hits;
  const std::string text = Shell("iconv -f UTF-16LE -t UTF-8 " + folder.Native("pkg/page0.txt"));
  ASSERT_NE(text.find("Kitchen"), std::string::npos);
  const std::string page = folder.Native("pkg/page0.txt");
  const std::vector<std::string> makers = {
      "cp " + page + " {}",
      "(printf '\\377\\376'; cat " + page + ") > {}",
      "(printf '\\376\\377'; iconv -f UTF-16LE -t UTF-16BE " + page + ") > {}",
      "iconv -f UTF-16LE -t UTF-8 " + page + " > {}",
      "(printf '\\357\\273\\277'; iconv -f UTF-16LE -t UTF-8 " + page + ") > {}"};
  for (size_t i = 0; i < makers.size(); ++i) {
    const std::string file = folder.Native("page-" + std::to_string(i) + ".txt");
    std::string command = makers[i];
    command.replace(command.find("{}"), 2, file);
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string found = Shell(Bin("oxu-find") + " --porcelain --all Kitchen " + file);
    // The page text is the package's first page: the same hit, at the same place.
    EXPECT_EQ(found.substr(0, found.find('\n')), hits.substr(0, hits.find('\n'))) << makers[i];
    EXPECT_NE(found.find("result 3"), std::string::npos) << makers[i];
  }
}

}  // namespace
