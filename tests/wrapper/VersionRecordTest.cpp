/*
 * Checks the version comparison and the version.txt record against real files in a scratch folder.
 * One test writes through a manager and reads back through a second one on the same folder, so
 * both the text on disk and the lookups are covered. The others write version.txt by hand before
 * they make the manager.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/ScratchFolder.h"
#include "wrapper/VersionRecord.h"

namespace {

using testsupport::ScratchFolder;
using wrapper::CompareVersions;
using wrapper::VersionManager;

// Widens byte by byte, which is right for ASCII text only; the scratch folder's path has to be
// ASCII.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

TEST(CompareVersions, FieldsCompareAsNumbers) {
  struct Case {
    const char16_t *a, *b;
    int sign;
  };
  // 1.10 beats 1.9 because 10 > 9, and 2.01 equals 2.1 because 01 reads as 1. When the shared
  // fields tie, the text with more fields wins, so 1.2 < 1.2.0. A field without digits counts as 0
  // and an empty one between dots is passed over.
  const Case cases[] = {{u"1.10", u"1.9", 1}, {u"1.9", u"1.10", -1}, {u"1.2", u"1.2.0", -1}, {u"1.2.0", u"1.2", 1},
                        {u"2.1", u"2.01", 0}, {u"1.x", u"1.0", 0},   {u"1..2", u"1.2", 0},  {u"8.2", u"8.2", 0},
                        {u"", u"0.0", -1},    {u"99999999999999999999", u"1", 1}};
  for (const Case& c : cases) {
    const int result = CompareVersions(c.a, c.b);
    EXPECT_EQ((result > 0) - (result < 0), c.sign) << std::string(c.a, c.a + std::char_traits<char16_t>::length(c.a));
  }
}

TEST(VersionManager, RecordsSortedLowerCaseKeysAndReadsThemBack) {
  ScratchFolder folder;
  std::ofstream(folder.Native("b.bin")) << "b";
  {
    // The block ends the writer's life before the file is read, so the check doesn't depend on
    // when the record is flushed.
    VersionManager versions(Wide(folder.path().string()));
    versions.SetVersion(u" Zed ", u" 1.0 ");
    versions.SetFileName(u"Zed", u"b.bin");
    versions.SetVersion(u"alpha", u"2.1");
  }
  std::ifstream in(folder.Native("version.txt"), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "alpha_ver=2.1\r\nzed_filename=b.bin\r\nzed_ver=1.0\r\n");
  VersionManager again(Wide(folder.path().string()));
  EXPECT_EQ(again.GetVersion(u"ZED"), u"1.0");
  EXPECT_TRUE(again.HasFile(u"zed"));
  EXPECT_FALSE(again.HasFile(u"alpha"));
}

TEST(VersionManager, NeedsDownloadFollowsRecordFileAndStrictness) {
  ScratchFolder folder;
  std::ofstream(folder.Native("c.bin")) << "c";
  std::ofstream(folder.Native("version.txt")) << "c_ver=2.1\nc_filename=c.bin\nn_ver=0.0\nn_filename=c.bin\n";
  VersionManager versions(Wide(folder.path().string()));
  std::u16string v = u"2.01";
  // 2.01 and the recorded 2.1 compare equal, which is enough unless strict is set; then the
  // differing text asks for a download.
  EXPECT_FALSE(versions.NeedsDownload(u"c", v, false));
  EXPECT_TRUE(versions.NeedsDownload(u"c", v, true));
  v = u"2.2";
  EXPECT_TRUE(versions.NeedsDownload(u"c", v, false));
  // An empty wanted version comes back filled with the recorded one.
  v.clear();
  EXPECT_FALSE(versions.NeedsDownload(u"n", v, true));
  EXPECT_EQ(v, u"0.0");
  v = u"1";
  EXPECT_TRUE(versions.NeedsDownload(u"other", v, false));
  // The record alone isn't enough: with the file gone, even the recorded version must be fetched.
  std::filesystem::remove(folder.Native("c.bin"));
  v = u"2.1";
  EXPECT_TRUE(versions.NeedsDownload(u"c", v, false));
}

TEST(VersionManager, ReadsOddLinesAndHugeRecordsWithoutHarm) {
  ScratchFolder folder;
  {
    std::ofstream out(folder.Native("version.txt"), std::ios::binary);
    out << " A_Ver ==1.5== junk\r\n==\r\n\r\nnovalue\r\na_ver=9\r\n" << std::string(300, 'k') << "\r\n";
    out << std::string(10 << 20, '\xff');
  }
  VersionManager versions(Wide(folder.path().string()));
  // The first a_ver line wins: key and value are trimmed of blanks and extra equals signs, and the
  // later 9 is ignored.
  EXPECT_EQ(versions.GetVersion(u"a"), u"1.5");
  // A 300-character line is read in pieces of 255.
  EXPECT_TRUE(versions.Entries().count(std::u16string(255, u'k')));
  EXPECT_TRUE(versions.Entries().count(std::u16string(45, u'k')));
}

}  // namespace
