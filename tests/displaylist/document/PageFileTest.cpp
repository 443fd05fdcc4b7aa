#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "PageTestSupport.h"
#include "displaylist/document/ZODPageFile.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "foundation/WarningList.h"

namespace OXU::testing {
namespace {

bool SaveSample(const TempFile& file) {
  ZODPage page;
  BuildSamplePage(page);
  return SavePageFile(page, file.Name(), ZODWriteOptions{});
}

int Shell(const std::string& command) { return std::system(command.c_str()); }

TEST(PageFile, PlainAndCompressedFilesReloadToTheSameRecords) {
  TempFile plain("round.dl"), compressed("round.zdl"), again("again.dl"), unzipped("round.out");
  ASSERT_TRUE(SaveSample(plain));
  ASSERT_TRUE(SaveSample(compressed));
  const std::string dump = DumpPageFile(plain.Name());
  ASSERT_NE(dump.find("Straße 7"), std::string::npos) << dump;
  EXPECT_EQ(DumpPageFile(compressed.Name()), dump);

  // What a reloaded page writes is what it was read from.
  ZODPage reloaded;
  ASSERT_TRUE(LoadPageFile(reloaded, compressed.Name()));
  EXPECT_EQ(reloaded.GetDisplayList().GetCount(), 5);
  ASSERT_NE(dump.find("Area=12"), std::string::npos) << dump;
  EXPECT_EQ(reloaded.GetStringTable().at(0).Compare(u"Straße 7"), 0);
  EXPECT_EQ(reloaded.GetLoaderVersion().Compare(u"1.2.3.4"), 0);
  ASSERT_TRUE(SavePageFile(reloaded, again.Name(), ZODWriteOptions{}));
  EXPECT_EQ(ReadBytes(again.Path()), ReadBytes(plain.Path()));

  const std::vector<uint8_t> bytes = ReadBytes(plain.Path());
  ASSERT_GE(bytes.size(), 11u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "OXDL");
  EXPECT_EQ(bytes[4], 2);
  EXPECT_EQ(bytes[5], 17);
  if (Shell("command -v gzip >/dev/null 2>&1") != 0) GTEST_SKIP() << "gzip is not installed";
  EXPECT_EQ(Shell("gzip -t '" + compressed.Path().string() + "'"), 0);
  ASSERT_EQ(Shell("zcat '" + compressed.Path().string() + "' > '" + unzipped.Path().string() + "'"), 0);
  EXPECT_EQ(ReadBytes(unzipped.Path()), bytes);
}

TEST(PageFile, DamagedFilesAreRefusedWithTheirWarning) {
  TempFile sample("sample.dl");
  ASSERT_TRUE(SaveSample(sample));
  const std::vector<uint8_t> good = ReadBytes(sample.Path());
  std::vector<uint8_t> wrongTag = good;
  wrongTag[0] = 'X';
  std::vector<uint8_t> future = good;
  future[4] = 3;
  future[5] = 0;
  std::vector<uint8_t> newerMinor = good;
  newerMinor[5] = 18;
  const std::vector<uint8_t> truncated(good.begin(), good.end() - 3);
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    int warning;
  } cases[] = {
      {"wrong tag", wrongTag, 9},     {"future major", future, 13},
      {"future minor", newerMinor, 13}, {"truncated", truncated, 7},
      {"two bytes", {'O', 'X'}, 24},  {"empty", {}, 24},
      {"tag only", {'O', 'X', 'D', 'L', 2}, 24},
  };
  for (const Case& c : cases) {
    TempFile file("damaged.dl");
    WriteBytes(file.Path(), c.bytes);
    GetWarningList().TakeEntries();
    ZODPage page;
    EXPECT_FALSE(LoadPageFile(page, file.Name())) << c.what;
    const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
    ASSERT_EQ(warnings.size(), 1u) << c.what;
    EXPECT_EQ(warnings[0].kind, c.warning) << c.what;
    if (c.warning == 13) {
      EXPECT_EQ(page.GetDisplayList().GetCount(), 0);
    }
    if (c.warning == 24) {
      DLString message = warnings[0].message;
      EXPECT_TRUE(message.StartsWith(u"Invalid DL/ZDL file data: ")) << c.what;
    }
  }
}

TEST(PageFile, EveryPrefixOfAPageFileIsRefusedSafely) {
  TempFile sample("prefix.dl"), cut("cut.dl");
  ASSERT_TRUE(SaveSample(sample));
  const std::vector<uint8_t> good = ReadBytes(sample.Path());
  for (size_t length = 0; length < good.size(); ++length) {
    WriteBytes(cut.Path(), std::vector<uint8_t>(good.begin(), good.begin() + length));
    ZODPage page;
    EXPECT_FALSE(LoadPageFile(page, cut.Name())) << length;
  }
  GetWarningList().TakeEntries();
}

TEST(PageFile, AFailedWriteReportsAndLeavesNoFile) {
  ZODPage page;
  BuildSamplePage(page);
  GetWarningList().TakeEntries();
  EXPECT_FALSE(SavePageFile(page, DLString(u"/no/such/folder/Page0.dl"), ZODWriteOptions{}));
  const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].kind, 10);
}

}  // namespace
}  // namespace OXU::testing
