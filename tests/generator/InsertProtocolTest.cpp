// The insert protocol: the queries answered in every mode, messages, page-bound records and
// their adjustments, embedded raster files, bookmarks, temporary paths and measuring.
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "GeneratorFixture.h"
#include "displaylist/document/ZODBookMarkTree.h"
#include "displaylist/elements/ZODDrawHyperLink.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "foundation/VirtualFile.h"
#include "generator/DLInsertRecords.h"
#include "platform/kernel/utf16_path.h"

namespace OXU::testing {
namespace {

// Gives each test a generator whose current page is already set, and sends records through
// DLGEN_DLInsert, the same entry for queries and for page-bound records. Tests that need another
// page, or none, replace it with SetCurrentPage.
class InsertProtocol : public GeneratorTest {
 protected:
  InsertProtocol() {
    page.CreateLoadingContext();
    generator.SetCurrentPage(&page);
  }

  // The entry takes a mutable pointer because some records are answered in place, as the host
  // version is, so the cast lets tests pass const records too.
  int Insert(int code, const void* record) { return DLGEN_DLInsert(&generator, code, const_cast<void*>(record)); }

  int CountOnPage(uint32_t code) {
    int count = 0;
    ZODDisplayList& list = page.GetDisplayList();
    // The comparison adds 1 or 0, so only records with exactly this type code are counted.
    for (auto it = list.GetBeginNode(); it != list.GetEndNode(); ++it) count += (*it)->GetTypeCode() == code;
    return count;
  }

  // Puts the page inside a referenced file. Nothing here ends the reference, so every later insert
  // in the test counts as coming from that file.
  void EnterReference() {
    page.PushMatrix();
    page.BeginReference(DLRect::FromBounds(0, 0, 1, 1));
  }

  ZODPage page;
};

TEST_F(InsertProtocol, QueriesAreAnsweredWithAndWithoutAPage) {
  EXPECT_EQ(Insert(InsertCode::kElementIndex, nullptr), 0);
  EXPECT_EQ(Insert(InsertCode::kElementIndex, nullptr), 1);
  EXPECT_EQ(Insert(InsertCode::kElementIndex, nullptr), 2);
  // The running number belongs to the page: without one the query answers 0 each time instead of
  // counting on.
  generator.SetCurrentPage(nullptr);
  EXPECT_EQ(Insert(InsertCode::kElementIndex, nullptr), 0);
  EXPECT_EQ(Insert(InsertCode::kElementIndex, nullptr), 0);

  EXPECT_EQ(Insert(InsertCode::kHostFlags, nullptr), 21);
  DLHostVersionRecord version{};
  EXPECT_EQ(Insert(InsertCode::kHostVersion, &version), 1);
  EXPECT_EQ(std::vector<int32_t>({version.major, version.minor, version.build, version.revision}),
            std::vector<int32_t>({4, 5, 0, 125}));
  // A null generator is answered with 0, whereas the same query gave 21 above.
  EXPECT_EQ(DLGEN_DLInsert(nullptr, InsertCode::kHostFlags, nullptr), 0);
}

TEST_F(InsertProtocol, SettingsPasswordsAndLoaderPathsFitTheBuffersOrAnswerNothing) {
  // The settings queried below come from the loader's parameter file, so its configuration has to
  // be loaded first.
  ASSERT_TRUE(registry.LoadLoaderConfiguration(u"oxt2dl.dll", &report));
  char16_t buffer[64] = u"old";
  struct Case {
    const char16_t* section;
    const char16_t* key;
    int capacity;
    int answer;
    std::u16string value;
  } cases[] = {
      {u"OXT2DL", u"greeting", 64, 1, u"Hello"},  // names without regard to case
      {u"oxt2dl", u"Greeting", 6, 1, u"Hello"},   // just fits with its terminator
      {u"oxt2dl", u"Greeting", 5, 0, u""},        // one too short: nothing
      {u"oxt2dl", u"Greeting", 0, 0, u"old"},     // no room at all: untouched
      {u"oxt2dl", u"missing", 64, 0, u""},
      {nullptr, nullptr, 64, 0, u""},  // null texts read as empty
  };
  for (const Case& c : cases) {
    // Four characters include the terminator. Restoring "old" before each case is what separates a
    // buffer that was emptied from one that was never touched.
    std::copy_n(u"old", 4, buffer);
    const DLSettingRequest request{c.section, c.key, buffer, c.capacity};
    EXPECT_EQ(Insert(InsertCode::kSetting, &request), c.answer) << c.capacity;
    EXPECT_EQ(std::u16string(buffer), c.value) << c.capacity;
  }
  // A capacity of 64 does not help when the buffer itself is null; the answer is still 0.
  const DLSettingRequest noBuffer{u"oxt2dl", u"greeting", nullptr, 64};
  EXPECT_EQ(Insert(InsertCode::kSetting, &noBuffer), 0);

  report.password = u"secret";
  DLPasswordRequest password{buffer, 64};
  EXPECT_EQ(Insert(InsertCode::kPassword, &password), 1);
  EXPECT_EQ(std::u16string(buffer), u"secret");
  // "secret" has six characters and cannot fit in no room, so the same request that answered 1 now
  // answers 0.
  password.capacity = 0;
  EXPECT_EQ(Insert(InsertCode::kPassword, &password), 0);

  // The extension is registered in lower case as "oxt" and asked for in upper case, so the lookup
  // has to ignore case. The result joins the callback's loader folder and the configured file
  // name.
  const DLLoaderPathRequest path{u"OXT", buffer, 64};
  EXPECT_EQ(Insert(InsertCode::kLoaderPath, &path), 1);
  EXPECT_EQ(std::u16string(buffer), std::u16string(u"" OXU_TEST_LOADERS) + u"oxt2dl.dll");
}

TEST_F(InsertProtocol, MessagesOfAReferencedFileAreReportedAsSupportFiles) {
  const DLMessageRecord content{0x41, u""};
  const DLMessageRecord warning{0x8005, u"missing.dat"};
  // A content message sets the document's content type and reaches the callback through
  // ReportFileContent.
  EXPECT_EQ(Insert(InsertCode::kMessage, &content), 0);
  EXPECT_EQ(document.GetContentType(), 2);
  EXPECT_EQ(report.contentTypes, std::vector<int>{2});
  Insert(InsertCode::kMessage, &warning);
  EXPECT_EQ(report.MessageText(0x8005), u"missing.dat");

  EnterReference();
  EXPECT_EQ(Insert(InsertCode::kMessage, &content), 0);
  EXPECT_EQ(report.contentTypes.size(), 1u) << "a referenced file does not say what the source holds";
  // Inside a reference the warning arrives under code 27, with its own text appended to a fixed
  // prefix, instead of under 0x8005.
  Insert(InsertCode::kMessage, &warning);
  EXPECT_EQ(report.MessageText(27), u"Can't load support file: missing.dat");
}

TEST_F(InsertProtocol, PageLinksTakeThePageNumberOffsetAndTheLoaderKeepsItsText) {
  generator.SetPageNumberOffset(3);
  const DLPoint outline[2] = {{0, 0}, {1, 1}};
  // The target is hexadecimal on purpose: 0x10 is 16, and the offset of 3 makes it 19 in the dump,
  // written in decimal.
  const char16_t* target = u"0x10";
  DLInsertHyperLink link{2, outline, u"label", target, 2};
  Insert(TypeCode::kHyperLink, &link);
  // Compares pointers, not texts: the record must still point at the loader's own string after the
  // insert, so the shifted number has to live elsewhere.
  EXPECT_EQ(link.link, target);
  DLInsertHyperLink url{2, outline, u"site", u"12", 1};
  Insert(TypeCode::kHyperLink, &url);
  const std::string dump = DumpPage(page);
  EXPECT_NE(dump.find("Link = 19\n"), std::string::npos) << dump;
  // With type 1 the text "12" looks like a page number but is no page link, so it must not become
  // 15.
  EXPECT_NE(dump.find("Link = 12\n"), std::string::npos) << "only page links move";
}

TEST_F(InsertProtocol, EndcapStylesBecomeAStartAndAnEndCap) {
  // Caps 0, 1 and 2 are flat, square and round.
  const std::pair<int32_t, std::string> styles[] = {{0, "ROUND"}, {1, "FLAT"}, {2, "SQUARE"}, {7, "ROUND"}};
  for (const auto& [style, cap] : styles) {
    // A fresh page for each style keeps the dump free of caps set by earlier rounds, which could
    // otherwise satisfy the search.
    ZODPage capped;
    capped.CreateLoadingContext();
    generator.SetCurrentPage(&capped);
    Insert(TypeCode::kEndcapStyle, &style);
    const std::string dump = DumpPage(capped);
    const std::string value = "Value = " + cap + "\n";
    EXPECT_NE(dump.find("Set Endcap Style Start\n  " + value), std::string::npos) << style << dump;
    EXPECT_NE(dump.find("Set Endcap Style End\n  " + value), std::string::npos) << style << dump;
  }
}

TEST_F(InsertProtocol, ColourReplacementRecordsCanBeSwitchedOff) {
  const int32_t replacement = 1;
  // The switch byte is inverted: 1 turns the records off and 0 lets them through again.
  const uint8_t off = 1;
  const uint8_t on = 0;
  Insert(InsertCode::kColorReplacementSwitch, &off);
  Insert(TypeCode::kCCR, &replacement);
  EXPECT_EQ(CountOnPage(TypeCode::kCCR), 0);
  Insert(InsertCode::kColorReplacementSwitch, &on);
  Insert(TypeCode::kCCR, &replacement);
  // A count of 1, not 2, shows that the record sent while switched off was dropped and not held
  // back for later.
  EXPECT_EQ(CountOnPage(TypeCode::kCCR), 1);
}

TEST_F(InsertProtocol, EmbeddedRasterFilesBecomeNamedMemoryFilesOfThePage) {
  const uint8_t bytes[] = {1, 2, 3, 4};
  // The extension may come with or without its dot; both must end in a single ".png".
  for (const char16_t* extension : {u"png", u".png"}) {
    char16_t name[1024] = {};
    DLEmbeddedRasterFileRecord record{1, 10, 20, extension, bytes, 4, name, 1024};
    EXPECT_EQ(Insert(InsertCode::kEmbeddedRasterFile, &record), 0);
    const std::u16string registered(name);
    EXPECT_TRUE(registered.starts_with(u":TMPQIV:")) << Utf8(extension);
    EXPECT_TRUE(registered.ends_with(u".png") && !registered.ends_with(u"..png")) << Utf8(extension);
    uint32_t length = 0;
    // The generated name has to work in two places: as a memory file holding the four bytes, and
    // as a raster known to the page.
    EXPECT_NE(VFileGetMemoryFileBuffer(name, &length), nullptr);
    EXPECT_EQ(length, 4u);
    EXPECT_TRUE(page.GetRasterManager().FindRaster(DLString(name)));
  }
  char16_t name[1024] = u"untouched";
  DLEmbeddedRasterFileRecord negative{1, 10, 20, u"png", bytes, -1, name, 1024};
  // The answer is 0 for success as well, so only the unchanged name shows that a negative length
  // registered nothing.
  EXPECT_EQ(Insert(InsertCode::kEmbeddedRasterFile, &negative), 0);
  EXPECT_EQ(std::u16string(name), u"untouched");
}

TEST_F(InsertProtocol, BookmarksNestUnderTheHandleTheyNameAsParent) {
  generator.SetPageNumberOffset(2);
  DLBookmarkRecord top{u"Top", nullptr, nullptr, nullptr, 0, 0, 1, nullptr, 0, 0, 0, 0, 0, 0, 0, 0};
  const int handle = Insert(InsertCode::kBookmark, &top);
  // The handle is used as the child's parent below, so the test stops here if none was given.
  ASSERT_NE(handle, 0);
  DLBookmarkRecord child = top;
  child.name = u"Child";
  child.page = 5;
  child.parent = handle;
  const int childHandle = Insert(InsertCode::kBookmark, &child);
  EXPECT_NE(childHandle, handle);
  const auto& list = document.GetBookMarkTree().GetTopLevel();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]->name.Compare(u"Top"), 0);
  // The page offset of 2 applies at both levels: page 0 becomes 2 here, and the child's page 5
  // becomes 7.
  EXPECT_EQ(list[0]->page, 2);
  ASSERT_EQ(list[0]->GetChildren().size(), 1u);
  EXPECT_EQ(list[0]->GetChildren()[0]->name.Compare(u"Child"), 0);
  EXPECT_EQ(list[0]->GetChildren()[0]->page, 7);
}

// Loaders hand over files to delete when the generator goes: only memory files and what lies in
// the temporary folder are deleted.
TEST_F(InsertProtocol, TemporaryPathsAreDeletedOnlyInsideTheTemporaryFolder) {
  // The temporary folder and a file beside it, both in the scratch folder, so the file is
  // outside wherever the checkout and the system's temporary folder are.
  const std::filesystem::path temporary = scratch.path() / "temp";
  std::filesystem::create_directories(temporary / "made");
  testsupport::TempFolderScope temporaryFolder(temporary);
  const std::filesystem::path outside = scratch.path() / "generator-keep-me.txt";
  std::ofstream(outside) << "keep";
  // "made" holds a file, so removing it means deleting a folder with its contents, while
  // "made.bin" covers a plain file.
  testsupport::WriteBytes(scratch.Native("temp/made/a.bin"), "a");
  testsupport::WriteBytes(scratch.Native("temp/made.bin"), "b");
  char16_t memory[64];
  VFileMakeTempMemoryName(memory, 64, u"bin");
  // Opening for writing and closing again creates the memory file, so its absence later proves a
  // deletion.
  VFileClose(VFileOpen(memory, u"wb"));
  const std::u16string outsideWide = kernel::FromUtf8(outside.string());
  // A path that starts in the temporary folder and climbs out of it.
  const std::u16string climbing = scratch.Wide("temp/../../../../../../..") + outsideWide;
  {
    // Deletion happens when a generator is destroyed, so this one lives in its own block and the
    // checks follow after it. The registry is shared with the fixture's generator.
    ZODGenerator loaderGenerator(registry);
    for (const std::u16string& path : {scratch.Wide("temp/made"), scratch.Wide("temp/made.bin"),
                                       std::u16string(memory), outsideWide, climbing}) {
      const DLTemporaryPathRecord record{path.c_str()};
      // Every path is answered with 1, including the two that must survive; whether a path was
      // refused shows only in what is left afterwards.
      EXPECT_EQ(DLGEN_DLInsert(&loaderGenerator, InsertCode::kTemporaryPath, const_cast<DLTemporaryPathRecord*>(&record)), 1);
    }
  }
  EXPECT_FALSE(std::filesystem::exists(temporary / "made"));
  EXPECT_FALSE(std::filesystem::exists(temporary / "made.bin"));
  EXPECT_NE(VFileAccess(memory, 0), 0);
  EXPECT_TRUE(std::filesystem::exists(outside));
}

TEST_F(InsertProtocol, MeasuringKeepsRecordsOffThePageAndStillAnswersQueries) {
  // The 0x8001 record carries the rectangle 1 2 3 6 followed by 2, and the measured extents are
  // those values doubled: 2 4 6 12. The 0x1001 record's 0 0 1 1 does not widen them.
  const DLString path = Source("measured.oxt",
                               "0x8001 [f32 1 2 3 6] f32 2 text \"in\" u8 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n"
                               "? 6\n"
                               "0x1001 f32 0 0 1 1\n");
  ASSERT_TRUE(generator.MeasureFile(path));
  EXPECT_EQ(CountOnPage(TypeCode::kLineSegment), 0);
  EXPECT_EQ(page.TakeElementIndex(), 1) << "code 6 was answered once while measuring";
  const DLRect& measured = generator.GetMeasuredExtents();
  EXPECT_EQ(std::vector<float>({measured.minX, measured.minY, measured.maxX, measured.maxY}),
            std::vector<float>({2, 4, 6, 12}));
}

// Only ReportMessage throws; the other callbacks keep answering as the recording report does.
class ThrowingReport : public RecordingReport {
 public:
  bool ReportMessage(const DLMessageRecord*) override { throw std::runtime_error("host failure"); }
};

TEST_F(InsertProtocol, NothingTheHostThrowsReachesTheLoader) {
  ThrowingReport throwing;
  document.SetReportCallback(&throwing);
  const DLMessageRecord message{5, u"text"};
  // An ordinary message is answered with 0 too, so the point is that the call returns at all: an
  // exception escaping DLGEN_DLInsert would fail the test.
  EXPECT_EQ(Insert(InsertCode::kMessage, &message), 0);
}

}  // namespace
}  // namespace OXU::testing
