#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PageTestSupport.h"
#include "displaylist/document/ZODPageFile.h"
#include "displaylist/elements/CDLIOIn.h"
#include "displaylist/elements/ZODBlocks.h"
#include "displaylist/elements/ZODDrawLineSegment.h"
#include "displaylist/elements/ZODDrawPointArrays.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODPropSetValues.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "foundation/BinaryFile.h"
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
  // Ending with the records, before the (here empty, 5-byte) fonts block, is how older
  // writers left their files: that prefix is whole.
  const size_t records = good.size() - 5;
  for (size_t length = 0; length < good.size(); ++length) {
    if (length == records) continue;
    WriteBytes(cut.Path(), std::vector<uint8_t>(good.begin(), good.begin() + length));
    ZODPage page;
    EXPECT_FALSE(LoadPageFile(page, cut.Name())) << length;
  }
  GetWarningList().TakeEntries();
}

// Another program cuts a large page file short while the page is read from it (it is mapped, and
// the lost pages would end the process with a bus error): the page is refused with the warning
// that names the file.
TEST(PageFile, AFileCutShortWhileItIsReadIsRefusedNamingIt) {
  TempFile large("large.dl");
  {
    ZODPage page;
    const float corners[4] = {0, 0, 100, 100};
    DLInsertHeader header{corners, 1.0f, u"in", 0, {255, 255, 255}, {0, 0, 0}, {}};
    page.InsertRecord(TypeCode::kHeader, &header);
    std::vector<DLPoint> points(200000);
    for (size_t i = 0; i < points.size(); ++i) points[i] = {static_cast<float>(i % 97), static_cast<float>(i % 89)};
    DLInsertFlaggedPoints polyline{1, static_cast<int32_t>(points.size()), points.data()};
    page.InsertRecord(TypeCode::kPolyLine, &polyline);
    page.ReleaseLoadingContext();
    ASSERT_TRUE(SavePageFile(page, large.Name(), ZODWriteOptions{}));
  }
  ASSERT_GE(std::filesystem::file_size(large.Path()), 1u << 20);
  GetWarningList().TakeEntries();
  DLBinaryInFile file(large.Name().GetData(), false);
  ASSERT_NE(file.handle, nullptr);
  CDLIOIn in(file);
  ASSERT_TRUE(ReadPageFileHeader(file, in, large.Name()));
  std::filesystem::resize_file(large.Path(), 8192);
  ZODPage page;
  EXPECT_FALSE(ReadPageRecords(in, page));
  EXPECT_TRUE(file.CutShort());
  const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].kind, 24);
  DLString expected(u"Invalid DL/ZDL file data: ");
  expected += large.Name();
  EXPECT_EQ(warnings[0].message.Compare(expected.GetData()), 0) << DLWarningLine(warnings[0]);
}

// Header, pen colour, a line, a polyline, a polygon, a block definition with its insert, end.
void BuildDrawingPage(ZODPage& page) {
  const float corners[4] = {0, 0, 8.5f, 11};
  DLInsertHeader header{corners, 1.0f, u"in", 0, {255, 255, 255}, {0, 0, 0}, {}};
  page.InsertRecord(TypeCode::kHeader, &header);
  uint8_t red[3] = {255, 0, 0};
  page.InsertRecord(TypeCode::kPenColor, red);
  DLInsertLineSegment line{{1, 1}, {2, 3}};
  page.InsertRecord(TypeCode::kLineSegment, &line);
  const DLPoint points[4] = {{1, 1}, {4, 1}, {4, 4}, {1, 4}};
  DLInsertFlaggedPoints polyline{1, 4, points};
  page.InsertRecord(TypeCode::kPolyLine, &polyline);
  DLInsertFlaggedPoints polygon{0, 3, points};
  page.InsertRecord(TypeCode::kPolygon, &polygon);
  int32_t handle = 3;
  page.InsertRecord(TypeCode::kBlockHeader, &handle);
  page.InsertRecord(TypeCode::kLineSegment, &line);
  page.InsertRecord(TypeCode::kBlockEnd, &handle);
  DLInsertBlock insert{3, {1, 0, 0, 1, 2, 2}};
  page.InsertRecord(TypeCode::kBlock, &insert);
  page.ReleaseLoadingContext();
}

TEST(PageFile, DrawingsAndBlockDefinitionsRoundTrip) {
  TempFile plain("drawing.dl"), compressed("drawing.zdl"), again("drawing-again.dl");
  ZODPage page;
  page.CreateLoadingContext();
  BuildDrawingPage(page);
  ASSERT_TRUE(SavePageFile(page, plain.Name(), ZODWriteOptions{}));
  ASSERT_TRUE(SavePageFile(page, compressed.Name(), ZODWriteOptions{}));
  const std::string dump = DumpPageFile(plain.Name());
  for (const char* title : {"Draw Line", "Draw Polyline", "Draw Polygon", "Block Header", "Block End", "Draw Block"})
    EXPECT_NE(dump.find(title), std::string::npos) << title << "\n" << dump;
  EXPECT_EQ(DumpPageFile(compressed.Name()), dump);

  ZODPage reloaded;
  ASSERT_TRUE(LoadPageFile(reloaded, compressed.Name()));
  ASSERT_NE(reloaded.FindBlockDefinition(3), nullptr);
  EXPECT_EQ(reloaded.FindBlockDefinition(3)->GetCount(), 3);
  ASSERT_TRUE(SavePageFile(reloaded, again.Name(), ZODWriteOptions{}));
  EXPECT_EQ(ReadBytes(again.Path()), ReadBytes(plain.Path()));
}

TEST(PageFile, TheOlderCapStyleBecomesStartAndEndCaps) {
  const struct {
    uint8_t stored;
    int32_t cap;
  } cases[] = {{1, 0}, {2, 1}, {0, 2}, {9, 2}};
  for (const auto& c : cases) {
    TempFile file("caps.dl");
    // Tag, format 2.17.0 without checkpoints, a 0x2008 record, the end record.
    WriteBytes(file.Path(), {'O', 'X', 'D', 'L', 2, 17, 0, 0, 0, 0, 0, 0x08, 0x20, c.stored, 0x02, 0x80});
    ZODPage page;
    ASSERT_TRUE(LoadPageFile(page, file.Name()));
    ZODDisplayList& list = page.GetDisplayList();
    ASSERT_EQ(list.GetCount(), 3);
    list.Rewind();
    for (uint32_t code : {TypeCode::kEndcapStyleStart, TypeCode::kEndcapStyleEnd}) {
      list.Next();
      ASSERT_EQ(list.Current()->GetTypeCode(), code);
      EXPECT_EQ(static_cast<ZODPropSetEnumValue*>(list.Current())->GetValue(), c.cap) << int(c.stored);
    }
  }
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
