#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "foundation/CompoundFile.h"
#include "foundation/ZipArchive.h"

namespace fs = std::filesystem;

namespace {

std::string LE16(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string LE32(uint32_t v) { return LE16(static_cast<uint16_t>(v)) + LE16(static_cast<uint16_t>(v >> 16)); }

// A central directory with the given names and sizes, and an end record that claims `claimed`
// entries (the number of headers unless given).
std::string ArchiveWithNames(const std::vector<std::string>& names, int claimed = -1) {
  std::string directory;
  for (const std::string& name : names) {
    directory += LE32(0x02014B50) + LE16(20) + LE16(20) + LE16(0) + LE16(0) + LE16(0) + LE16(0) +
                 LE32(0x1234) + LE32(7) + LE32(9) + LE16(static_cast<uint16_t>(name.size())) +
                 LE16(0) + LE16(0) + LE16(0) + LE16(0) + LE32(0) + LE32(0) + name;
  }
  const std::string prefix = "local data";
  const uint16_t count = static_cast<uint16_t>(claimed < 0 ? names.size() : claimed);
  return prefix + directory + LE32(0x06054B50) + LE16(0) + LE16(0) + LE16(count) + LE16(count) +
         LE32(static_cast<uint32_t>(directory.size())) + LE32(static_cast<uint32_t>(prefix.size())) +
         LE16(0);
}

class ZipArchiveTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "zip_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { fs::remove_all(folder); }

  std::u16string Path(const std::string& name) const {
    const std::string path = (folder / name).string();
    return std::u16string(path.begin(), path.end());
  }
  void WriteBytes(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }
  bool Shell(const std::string& command) const {
    return std::system(("cd '" + folder.string() + "' && " + command).c_str()) == 0;
  }

  fs::path folder;
};

TEST_F(ZipArchiveTest, ListsTheEntriesOfAnArchiveMadeByZip) {
  if (!HaveTool("zip")) GTEST_SKIP() << "needs zip";
  ASSERT_TRUE(Shell("mkdir -p in/word && echo hi > 'in/word\\document.xml' && echo x > in/plain.txt && "
                    "cd in && zip -q -r ../made.zip . && cd .. && echo 'a comment' | zip -q -z made.zip"));
  const auto archive = ZipArchive::Open(Path("made.zip"));
  EXPECT_EQ(archive->GetEndRecord().comment, "a comment");
  std::set<std::string> names;
  for (size_t i = 0; i < archive->GetEntryCount(); ++i) {
    const auto entry = archive->GetEntry(i);
    names.insert(entry->GetFullName());
    EXPECT_EQ(entry->GetArchive(), archive.get());
    if (entry->GetFullName() == "word/document.xml") {
      EXPECT_EQ(entry->GetShortName(), "document.xml");
      EXPECT_EQ(entry->GetUncompressedSize(), 3u);
      EXPECT_FALSE(entry->GetHeader().extraFields.empty());
    }
  }
  EXPECT_EQ(names, (std::set<std::string>{"word/", "word/document.xml", "plain.txt"}));
  EXPECT_EQ(archive->GetEntry(names.size()), nullptr);
}

TEST_F(ZipArchiveTest, NormalisesStoredNames) {
  WriteBytes("names.zip", ArchiveWithNames({"\\lead\\x\\y.txt", "/", "dir//sub/", "//"}));
  const auto archive = ZipArchive::Open(Path("names.zip"));
  ASSERT_EQ(archive->GetEntryCount(), 2u);
  EXPECT_EQ(archive->GetEntry(0)->GetFullName(), "lead/x/y.txt");
  EXPECT_EQ(archive->GetEntry(0)->GetShortName(), "y.txt");
  EXPECT_EQ(archive->GetEntry(0)->GetAttributes(), ZipArchiveEntry::kArchive);
  EXPECT_EQ(archive->GetEntry(0)->GetCrc32(), 0x1234u);
  EXPECT_EQ(archive->GetEntry(1)->GetFullName(), "dir/sub/");
  EXPECT_TRUE(archive->GetEntry(1)->IsDirectory());
  EXPECT_EQ(archive->GetEntry(1)->GetCrc32(), 0u);
  EXPECT_EQ(archive->GetEntry(1)->GetCompressedSize(), 0u);
}

TEST_F(ZipArchiveTest, OtherFilesHaveNoEntriesAndDamageIsReported) {
  WriteBytes("plain.txt", "PK but no archive at all, just text that goes on for a while");
  EXPECT_EQ(ZipArchive::Open(Path("plain.txt"))->GetEntryCount(), 0u);
  WriteBytes("short.zip", "PK");
  EXPECT_EQ(ZipArchive::Open(Path("short.zip"))->GetEntryCount(), 0u);

  WriteBytes("damaged.zip", ArchiveWithNames({"a.txt"}, 3));
  EXPECT_THROW(ZipArchive::Open(Path("damaged.zip")), ZipArchiveDamaged);
  std::string cut = ArchiveWithNames({"a.txt", "b.txt"});
  cut.erase(20, 30);  // a header torn in half
  WriteBytes("torn.zip", cut);
  EXPECT_THROW(ZipArchive::Open(Path("torn.zip")), ZipArchiveDamaged);
}

TEST_F(ZipArchiveTest, OpeningAMissingArchiveFailsAndCreatesNothing) {
  try {
    ZipArchive::Open(Path("missing.zip"));
    FAIL() << "no exception";
  } catch (const ZipArchiveDamaged&) {
    FAIL() << "wrong exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "cannot open zip file");
  }
  EXPECT_FALSE(fs::exists(folder / "missing.zip"));
}

TEST_F(ZipArchiveTest, CompoundFileListsItsTopLevelNames) {
  if (!HaveTool("gsf")) GTEST_SKIP() << "needs gsf (libgsf-bin)";
  ASSERT_TRUE(Shell("echo a > WordDocument && echo b > Data && echo c > 1Table && "
                    "gsf createole made.ole WordDocument Data 1Table > /dev/null"));
  const auto names = OXU::CompoundFile::ReadTopLevelNames(Path("made.ole"));
  ASSERT_TRUE(names.has_value());
  EXPECT_EQ(std::set<std::u16string>(names->begin(), names->end()),
            (std::set<std::u16string>{u"WordDocument", u"Data", u"1Table"}));

  std::ifstream whole(folder / "made.ole", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(whole)), {});
  for (size_t keep : {0ul, 100ul, 511ul, 600ul, bytes.size() - 100}) {
    WriteBytes("cut.ole", bytes.substr(0, keep));
    const auto cutNames = OXU::CompoundFile::ReadTopLevelNames(Path("cut.ole"));
    EXPECT_TRUE(!cutNames || cutNames->size() <= 3) << keep;
  }
  // A directory chain that links to itself ends instead of looping.
  std::string looping = bytes;
  const uint32_t firstDirectory = static_cast<uint8_t>(bytes[0x30]);
  const size_t fatAt = (static_cast<uint8_t>(bytes[0x4C]) + 1) * 512 + 4 * firstDirectory;
  looping.replace(fatAt, 4, LE32(firstDirectory));
  WriteBytes("loop.ole", looping);
  EXPECT_FALSE(OXU::CompoundFile::ReadTopLevelNames(Path("loop.ole")).has_value());
  WriteBytes("text.ole", std::string(2048, 'x'));
  EXPECT_FALSE(OXU::CompoundFile::ReadTopLevelNames(Path("text.ole")).has_value());
}

}  // namespace
