#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PackageFixtures.h"
#include "support/ScratchFolder.h"
#include "wrapper/PackageExtraction.h"

namespace {

using testsupport::ScratchFolder;
using wrapper::Unpacking;

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The central directory's uncompressed size of the first entry replaced.
void AnnounceSize(const std::string& path, uint32_t size) {
  std::fstream zip(path, std::ios::in | std::ios::out | std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(zip)), {});
  const size_t central = bytes.find("PK\x01\x02");
  ASSERT_NE(central, std::string::npos);
  zip.seekp(static_cast<std::streamoff>(central + 24));
  for (int i = 0; i < 4; ++i) zip.put(static_cast<char>((size >> (8 * i)) & 0xFF));
}

size_t FilesUnder(const std::filesystem::path& folder) {
  size_t count = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (!entry.is_directory()) ++count;
  return count;
}

TEST(UnzipPackage, UnpacksFilesAndFoldersIntoTheFolderAlone) {
  ScratchFolder scratch;
  std::filesystem::create_directories(scratch.path() / "into");
  const std::string zip = scratch.Native("p.zip");
  ASSERT_TRUE(wrappertest::WriteZip(zip, "z.writestr('Integration.dll', 'plug')\nz.writestr('sub/dir/', '')\nz.writestr('sub/a.txt', 'a')"));
  const std::filesystem::path before = std::filesystem::current_path();
  const auto result = wrapper::UnzipPackage(Wide(zip), Wide(scratch.Native("into")));
  EXPECT_EQ(result.outcome, Unpacking::Unpacked);
  EXPECT_EQ(result.firstEntry, u"Integration.dll");
  EXPECT_EQ(std::filesystem::current_path(), before);
  EXPECT_TRUE(std::filesystem::is_directory(scratch.path() / "into/sub/dir"));
  std::ifstream in(scratch.Native("into/sub/a.txt"));
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "a");
  EXPECT_EQ(wrapper::UnzipPackage(Wide(scratch.Native("p.zip.py")), Wide(scratch.Native("into"))).outcome,
            Unpacking::NotZip);
}

TEST(UnzipPackage, RefusesEntriesThatLeaveTheFolderOrAreNoFiles) {
  struct Case {
    const char* what;
    std::string body;
  };
  const Case cases[] = {
      {"parent", "z.writestr('ok.txt', 'o')\nz.writestr('../x', 'x')"},
      {"absolute", "z.writestr(zipfile.ZipInfo('/etc/x'), 'x')"},
      {"backslashes", "z.writestr('a\\\\..\\\\..\\\\x', 'x')"},
      {"drive", "z.writestr('C:x', 'x')"},
      {"link", "i = zipfile.ZipInfo('l')\ni.create_system = 3\ni.external_attr = (0o120777 << 16)\n"
               "z.writestr(i, '/etc/passwd')"},
      {"many", "for n in range(100000): z.writestr(zipfile.ZipInfo('f%d' % n), '')"},
  };
  for (const Case& c : cases) {
    ScratchFolder scratch;
    std::filesystem::create_directories(scratch.path() / "in/deep");
    const std::string zip = scratch.Native("p.zip");
    ASSERT_TRUE(wrappertest::WriteZip(zip, c.body));
    const auto result = wrapper::UnzipPackage(Wide(zip), Wide(scratch.Native("in/deep")));
    EXPECT_EQ(result.outcome, Unpacking::Refused) << c.what;
    EXPECT_FALSE(result.reason.empty()) << c.what;
    EXPECT_EQ(FilesUnder(scratch.path() / "in"), 0u) << c.what;
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "in/x")) << c.what;
  }
}

TEST(UnzipPackage, RefusesContentBeyondItsLimitOrItsAnnouncedSize) {
  ScratchFolder scratch;
  std::filesystem::create_directories(scratch.path() / "in");
  const std::string zip = scratch.Native("p.zip");
  ASSERT_TRUE(wrappertest::WriteZip(zip, "z.writestr('big.bin', b'\\0' * 100000)"));
  AnnounceSize(zip, 0xFFFFFFF0u);  // 4 GB inflated
  auto result = wrapper::UnzipPackage(Wide(zip), Wide(scratch.Native("in")));
  EXPECT_EQ(result.outcome, Unpacking::Refused);
  EXPECT_EQ(FilesUnder(scratch.path() / "in"), 0u);
  AnnounceSize(zip, 10);  // inflates beyond what it announced
  result = wrapper::UnzipPackage(Wide(zip), Wide(scratch.Native("in")));
  EXPECT_EQ(result.outcome, Unpacking::Refused);
  EXPECT_EQ(FilesUnder(scratch.path() / "in"), 0u);
}

TEST(UnzipPackage, NeverWritesThroughALinkInTheFolder) {
  ScratchFolder scratch;
  std::filesystem::create_directories(scratch.path() / "in");
  std::filesystem::create_directories(scratch.path() / "outside");
  std::filesystem::create_directory_symlink(scratch.path() / "outside", scratch.path() / "in/sub");
  const std::string zip = scratch.Native("p.zip");
  ASSERT_TRUE(wrappertest::WriteZip(zip, "z.writestr('sub/x', 'x')"));
  EXPECT_EQ(wrapper::UnzipPackage(Wide(zip), Wide(scratch.Native("in"))).outcome, Unpacking::Refused);
  EXPECT_EQ(FilesUnder(scratch.path() / "outside"), 0u);
}

TEST(IsSafeEntryName, NamesInsideTheFolder) {
  EXPECT_TRUE(wrapper::IsSafeEntryName("a/b.txt"));
  EXPECT_TRUE(wrapper::IsSafeEntryName("a/"));
  EXPECT_TRUE(wrapper::IsSafeEntryName("a..b"));
  for (const char* bad : {"", "/x", "\\x", "..", "a/../../x", "a\\..\\x", "C:x", "a//b"})
    EXPECT_FALSE(wrapper::IsSafeEntryName(bad)) << bad;
}

}  // namespace
