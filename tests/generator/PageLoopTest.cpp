// The page loop: opening a source, reading its pages through the test loader, finishing them,
// writing page files, page texts and the text index, page names and bookmarks.
#include <filesystem>

#include "GeneratorFixture.h"
#include "displaylist/document/ZODBookMarkTree.h"
#include "support/CommandOutput.h"

namespace OXU::testing {
namespace {

// Feeds small text sources through the fixture's generator and checks what comes out: page dumps,
// files in the scratch folder, warnings, and what the report recorded. Opening a source yields a
// key, which reading pages, asking for names and loading bookmarks all need. Reading fills a page
// object, and writing takes whichever page was last given to SetCurrentPage. Generator, document
// and report are shared by the steps of a test, so a setting such as the output folder holds until
// it is changed.
const std::string kHeader = "0x8001 [f32 0 0 100 50] f32 0.1 text \"in\" u8 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n";

// The shell prints something for a command it finds and nothing for one it does not, so empty
// output means the tool is missing.
bool HaveTool(const char* name) { return !testsupport::CommandOutput(std::string("command -v ") + name).empty(); }

class PageLoop : public GeneratorTest {};

TEST_F(PageLoop, PageFilesAreNamedInTheOutputFolderAsTheyAre) {
  generator.SetOutputFolder(u"C:\\out\\");
  generator.SetCompressedPageFiles(true);
  EXPECT_EQ(generator.GetPageFileName(7).Compare(u"C:\\out\\Page7.zdl"), 0);
  generator.SetCompressedPageFiles(false);
  EXPECT_EQ(generator.GetPageFileName(7).Compare(u"C:\\out\\Page7.dl"), 0);
  // The folder is joined to the name as it stands, so without a closing separator page 0 becomes
  // "/outPage0.dl". Callers of GetPageFileName have to bring their own separator.
  generator.SetOutputFolder(u"/out");
  EXPECT_EQ(generator.GetPageFileName(0).Compare(u"/outPage0.dl"), 0);
}

TEST_F(PageLoop, AGivenExtensionLosesItsDotUnlessItIsOnlyADot) {
  const DLString path = Source("typed.bin", "0x1001 f32 0 0 1 1\n");
  // The second column is the expected warning, or null where the open must succeed. ".x" is
  // reported as "x", while a lone "." stays as it is rather than becoming empty.
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u".x", u"Cannot load loader dll for extension: x  Loader: fennick2dl.dll"},
      {u".", u"Cannot load loader dll for extension: .  Loader: fennick2dl.dll"},
      {u"oxt", nullptr},
  };
  for (const auto& [extension, warning] : cases) {
    // The list keeps growing across opens, so it is emptied each time for the exact count of one
    // below to hold.
    GetWarningList().Clear();
    DLString key;
    int pages = 0;
    bool named = false;
    generator.OpenSourceFile(key, nullptr, path, extension, &pages, &named);
    EXPECT_EQ(key.GetLength() > 0, warning == nullptr) << Utf8(extension);
    if (!warning) continue;
    const std::vector<DLWarning> entries = GetWarningList().GetEntries();
    ASSERT_EQ(entries.size(), 1u) << Utf8(extension);
    EXPECT_EQ(entries[0].kind, 27);
    EXPECT_EQ(entries[0].message.Compare(warning), 0) << Utf8(extension);
  }
}

TEST_F(PageLoop, PagesAreReadWithTheirNamesAndTheHostsAnswers) {
  // The first page is named and asks for item 6 twice, and the second has no name and asks once.
  // This tells apart a counter that runs on within a page from one that runs on across pages.
  const DLString path = Source("pages.oxt", "page \"Cover\"\n" + kHeader + "? 6\n? 6\n?0x8016 i32 0 0 0 0\n" +
                                                "page\n" + kHeader + "? 6\n");
  int pages = 0;
  bool named = false;
  DLString key;
  // The extension is empty, so the type has to be found from the content of the file.
  generator.OpenSourceFile(key, nullptr, path, DLString(), &pages, &named);
  ASSERT_GT(key.GetLength(), 0) << "recognised as oxt by its content";
  EXPECT_EQ(pages, 2);
  EXPECT_TRUE(named);
  char16_t name[256] = {};
  EXPECT_TRUE(generator.GetPageName(0, key, name));
  EXPECT_EQ(std::u16string(name), u"Cover");
  // A page without a name answers false, even though the file as a whole was reported as having
  // names.
  EXPECT_FALSE(generator.GetPageName(1, key, name));

  ZODPage first;
  ASSERT_TRUE(generator.ReadPage(&first, key, 0, 0));
  EXPECT_EQ(report.comments, (std::vector<std::u16string>{u"6 = 0", u"6 = 1", u"0x8016 = 1 | 4 5 0 125"}));
  ZODPage second;
  ASSERT_TRUE(generator.ReadPage(&second, key, 1, 1));
  EXPECT_EQ(report.comments.back(), u"6 = 0") << "each page counts from 0";
  EXPECT_EQ(second.GetPageIndex(), 1);
  EXPECT_EQ(generator.GetCurrentPage(), nullptr);
  // Pages count from 0, so index 2 is past the end of a source with two pages. The empty key below
  // belongs to no document. Both are refused without an exception.
  EXPECT_FALSE(generator.ReadPage(&first, key, 2, 2));
  EXPECT_FALSE(generator.ReadPage(&first, DLString(), 0, 0));
}

TEST_F(PageLoop, AFailedReadSkipsTheFinishingStepsAndALoaderThatThrowsFailsItsRead) {
  // The area carries a link that turns up in the dump as "Draw Hyperlink" only after a read that
  // ended well. It serves as the marker for whether the finishing steps ran.
  const std::string area = "0x8010 i32 0 0 f32 0.5 0.5 0.1 0.1 i32 0 0 text \"\" text \"http://x\" text \"\" null\n";
  ZODPage failed;
  EXPECT_FALSE(ReadSource(Source("fails.oxt", kHeader + area + "fail\n0x1001 f32 0 0 1 1\n"), failed));
  const std::string dump = DumpPage(failed);
  EXPECT_EQ(dump.find("Draw Hyperlink"), std::string::npos) << dump;
  // The line record stands after "fail" in the source, so it must not have reached the page.
  EXPECT_EQ(dump.find("Draw Line"), std::string::npos);
  ZODPage thrown;
  // The exception must be turned into a false result on the way; one that escaped would fail the
  // test.
  EXPECT_FALSE(ReadSource(Source("throws.oxt", kHeader + "throw\n"), thrown));
  // The same area without the failure. Without this check the missing hyperlink above could just
  // mean that the area never produces one.
  ZODPage linked;
  EXPECT_TRUE(ReadSource(Source("links.oxt", kHeader + area), linked));
  EXPECT_NE(DumpPage(linked).find("Draw Hyperlink"), std::string::npos);
}

TEST_F(PageLoop, DeferredTextLinesAreLeftForLater) {
  // The host is asked during the read, so the flag has to be set before it. The second half uses a
  // new page because the first one keeps its deferred state.
  report.deferTextLines = true;
  ZODPage page;
  ASSERT_TRUE(ReadSource(Source("deferred.oxt", kHeader), page));
  EXPECT_TRUE(page.AreTextLinesDeferred());
  report.deferTextLines = false;
  ZODPage built;
  ASSERT_TRUE(ReadSource(Source("built.oxt", kHeader), built));
  EXPECT_FALSE(built.AreTextLinesDeferred());
}

TEST_F(PageLoop, ThePageTextDumpIsUtf16WithLineEndsAsBlanks) {
  ZODPage page;
  page.AppendExtraText(u"a\r\nb\u00e9");
  // Without a separator the folder gets one; the dump is named after the document page.
  generator.SetOutputFolder(scratch.Wide("out").c_str());
  std::filesystem::create_directories(scratch.path() / "out");
  generator.SetPostProcessAfterWrite(true);
  generator.SetCurrentPage(&page);
  ASSERT_TRUE(generator.WritePage(4, ZODWriteOptions()));
  const std::string path = scratch.Native("out/page4.txt");
  // The pair \r\n becomes a single blank, which leaves four characters of two bytes each, low byte
  // first and with no byte order mark. The length 8 is spelled out because the literal contains
  // zero bytes and would otherwise end after the "a".
  EXPECT_EQ(testsupport::ReadBytes(path), std::string("a\0 \0b\0\xe9\0", 8));
  // GTEST_SKIP returns from the test body, so without iconv the checks further down do not run
  // either.
  if (!HaveTool("iconv")) GTEST_SKIP() << "iconv is missing";
  EXPECT_EQ(testsupport::CommandOutput("iconv -f UTF-16LE -t UTF-8 '" + path + "'"), "a b\xc3\xa9");

  ZODPage empty;
  generator.SetCurrentPage(&empty);
  EXPECT_FALSE(generator.ProcessPage()) << "no text, no file";
  // The file is removed before a new store, registry and generator are made, because a store reads
  // a parameter file only once and the fixture's own might already hold it.
  std::filesystem::remove(scratch.path() / "config" / "system-config.xml");
  DLConfigManager freshStore;
  DLLoaderManager freshRegistry(freshStore);
  ZODGenerator fresh(freshRegistry);
  fresh.SetDocument(&document);
  fresh.SetCurrentPage(&page);
  fresh.SetOutputFolder(scratch.Wide("out/").c_str());
  // The missing configuration is only reported; the dump is still written.
  EXPECT_TRUE(fresh.ProcessPage());
  EXPECT_EQ(report.MessageText(101), u"Unable to load system configuration file: system-config.xml");
}

TEST_F(PageLoop, WrittenPagesAreCompressedPageFilesListedInTheSummary) {
  ZODPage page;
  ASSERT_TRUE(ReadSource(Source("write.oxt", kHeader + "0x1001 f32 0 0 10 10\n"), page));
  generator.SetOutputFolder(scratch.Wide("").c_str());
  generator.SetCompressedPageFiles(true);
  generator.SetPostProcessAfterWrite(true);
  generator.SetCurrentPage(&page);
  // Drops what the read reported, so that the single entry expected below can only come from the
  // write.
  report.progress.clear();
  ASSERT_TRUE(generator.WritePage(0, ZODWriteOptions()));
  EXPECT_EQ(document.GetDocumentSummary()->GetIndex().pages.size(), 1u);
  EXPECT_EQ(report.progress, (std::vector<std::tuple<int, int, int>>{{100, 0, 0}}));
  ASSERT_TRUE(generator.BuildTextIndex(0));
  EXPECT_TRUE(std::filesystem::exists(scratch.path() / "Text.idx"));
  // The summary holds the bare file name, not the path, although the index was written into the
  // output folder.
  EXPECT_EQ(document.GetDocumentSummary()->GetIndex().textIndex.Compare(u"Text.idx"), 0);
  if (!HaveTool("gzip")) GTEST_SKIP() << "gzip is missing";
  EXPECT_EQ(std::system(("gzip -t '" + scratch.Native("Page0.zdl") + "'").c_str()), 0);
}

TEST_F(PageLoop, TimingTracesAndTheLoaderIniAreTheHostsToAskFor) {
  ZODPage page;
  ASSERT_TRUE(ReadSource(Source("timed.oxt", kHeader), page));
  EXPECT_TRUE(report.timings.empty());
  report.timing = true;
  ZODPage timed;
  ASSERT_TRUE(ReadSource(Source("timed2.oxt", kHeader), timed));
  ASSERT_EQ(report.timings.size(), 3u);
  // The text has to go on with "0.", so each of the three steps must take less than a second. The
  // blanks after the colons are part of the format and differ from line to line.
  EXPECT_TRUE(report.timings[0].starts_with(u"Loading File: 0.")) << Utf8(report.timings[0]);
  EXPECT_TRUE(report.timings[1].starts_with(u"Read page time, page 0:   0."));
  EXPECT_TRUE(report.timings[2].starts_with(u"Read page post process time, page 0: 0."));
  EXPECT_EQ(report.timings[0].size(), std::u16string(u"Loading File: 0.00000").size()) << "five decimals";
  EXPECT_EQ(std::u16string(generator.GetLoaderIni().GetData()), std::u16string(u"" OXU_TEST_LOADERS) + u"zordrv.ini");
}

TEST_F(PageLoop, BookmarksArriveWhenAsked) {
  // "=top" gives the first bookmark a label and "$top" passes it on as the last field of the
  // second, which makes "Inner" a child of "Top" instead of a second top-level entry.
  const DLString key = Open(Source("marked.oxt", kHeader +
                                                     "bookmarks\n"
                                                     "=top 0x800F text \"Top\" null null null i32 0 0 1 null u32 0 "
                                                     "i32 0 f32 0 0 0 0 0 i32 0\n"
                                                     "0x800F text \"Inner\" null null null i32 0 0 1 null u32 0 "
                                                     "i32 0 f32 0 0 0 0 0 i32 $top\n"));
  ASSERT_GT(key.GetLength(), 0);
  generator.LoadBookMarks(key);
  const auto& top = document.GetBookMarkTree().GetTopLevel();
  ASSERT_EQ(top.size(), 1u);
  ASSERT_EQ(top[0]->GetChildren().size(), 1u);
  EXPECT_EQ(top[0]->GetChildren()[0]->name.Compare(u"Inner"), 0);
  generator.ReleaseLoaderForDocument(key);
  // Releasing takes away the instance but not the context, which is still found under its key.
  EXPECT_EQ(registry.FindContext(key)->GetInstance(), nullptr);
}

}  // namespace
}  // namespace OXU::testing
