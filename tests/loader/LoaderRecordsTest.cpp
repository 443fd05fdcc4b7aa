// The records a host receives for the pages of a page list, a deferred print and link lists.
#include <algorithm>
#include <filesystem>

#include "loader/LoaderHarness.h"

namespace {

using loadertest::Codes;
using loadertest::LoaderHarness;
using loadertest::Wide;

// The codes expected straight after the page header 0x8001, in exactly this order. The comparison
// is on whole sequences, so a record added, dropped or moved in the loader fails the test.
const std::vector<int> kStateCodes = {3,      0x2016, 0x200E, 0x2014, 0x202B, 0x2028, 0x2029, 0x2003,
                                      0x2019, 0x202A, 0x2005, 0x2006, 0x2007, 0x2008, 0x201C, 0x2009,
                                      0x200A, 0x2004, 0x201D, 0x2027};

// The records of one page from its header to its end.
std::vector<recording::Insert> PageRecords(const recording::Host& host) {
  // Records before the first header are skipped. Without a header both searches stop at the end
  // and the result is empty.
  const auto begin = std::find_if(host.inserts.begin(), host.inserts.end(),
                                  [](const recording::Insert& insert) { return insert.code == 0x8001; });
  const auto end = std::find_if(begin, host.inserts.end(),
                                [](const recording::Insert& insert) { return insert.code == 0x8002; });
  // The end record itself is kept, hence end + 1. When there is none the range runs to the last
  // insert, as stepping past the end iterator would be invalid.
  return std::vector<recording::Insert>(begin, end == host.inserts.end() ? end : end + 1);
}

// What a host version changes in a page: whether 0x202D follows the state codes, and which code
// the record naming the metafile has.
struct VersionCase {
  int version;
  bool alpha;
  int reference;
};

class PageSequence : public LoaderHarness, public testing::WithParamInterface<VersionCase> {};

// Reads both pages of a two-page list and compares every record code, then the contents of
// selected records. The host must be reset to the version before the loader is made.
TEST_P(PageSequence, EveryPageCarriesHeaderStateReferenceAndVersion) {
  const VersionCase& version = GetParam();
  recording::Host& host = Host(version.version);
  OXU::CFennick2DLApp& loader = Loader();
  const std::string grp = WriteGroupFile("pages.grp", {WriteLetterMetafile("a.emf"), WriteLetterMetafile("b.emf")});
  int32_t count = 0;
  ASSERT_TRUE(Open(loader, grp, u"grp", &count));
  EXPECT_EQ(count, 2);
  for (int page = 0; page < 2; ++page) {
    // Drops the records of opening and of the page before, since PageRecords takes the first
    // header it finds.
    host.inserts.clear();
    ASSERT_TRUE(loader.ReadPage(page, nullptr, 0));
    const std::vector<recording::Insert> records = PageRecords(host);
    std::vector<int> expected = {0x8001};
    expected.insert(expected.end(), kStateCodes.begin(), kStateCodes.end());
    // With this record a page has 27 records (1 header, 20 state codes, this one and 5 closing
    // ones), without it 26.
    if (version.alpha) expected.push_back(0x202D);
    expected.insert(expected.end(), {0x2002, 0x2001, version.reference, 0x8003, 0x8002});
    ASSERT_EQ(Codes(records), expected);

    const recording::Insert& header = records.front();
    // The box is in hundredths of a millimetre and the last number turns it into the unit named in
    // the text: 21590 / 2540 = 8.5 inches.
    EXPECT_EQ(header.reals, (std::vector<float>{0, 0, 21590, 27940, 1.0f / 2540.0f}));
    EXPECT_EQ(header.texts, std::vector<std::u16string>{u"inches"});
    EXPECT_EQ(header.bytes, (std::vector<uint8_t>{0, 255, 255, 255, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(records[1].reals, (std::vector<float>{1, 0, 0, 1, 0, 0}));
    // The closing records are counted from the back because the optional 0x202D shifts positions
    // from the front. The last five are 0x2002, 0x2001, the reference, 0x8003 and 0x8002, so size
    // - 4 is 0x2001 and size - 3 the reference.
    const recording::Insert& layer = records[records.size() - 4];
    EXPECT_EQ(layer.integers, std::vector<int32_t>{-1});
    const recording::Insert& reference = records[records.size() - 3];
    EXPECT_EQ(reference.texts[0], Wide(scratch_.Native(page == 0 ? "a.emf" : "b.emf")));
    // The two reference records order the same extents differently: 0x1022 has the width 21590
    // fourth, after three zeros, while 0x100E has it third, with a zero between width and height.
    // Only the older form is checked for its two bytes.
    if (version.reference == 0x1022) {
      EXPECT_EQ(reference.reals, (std::vector<float>{0, 0, 0, 21590, 27940}));
    } else {
      EXPECT_EQ(reference.reals, (std::vector<float>{0, 0, 21590, 0, 27940}));
      EXPECT_EQ(reference.bytes, (std::vector<uint8_t>{1, 0}));
    }
    const std::u16string line = records[records.size() - 2].texts[0];
    // rfind with position 0 can match only at the start, so this is a prefix test. The three dots
    // counted next fit a four-part version number and leave no room for another dot in the line.
    EXPECT_EQ(line.rfind(u"Loader Version Info:Fennick2DL ", 0), 0u) << std::string(line.begin(), line.end());
    EXPECT_EQ(std::count(line.begin(), line.end(), u'.'), 3);
  }
  // Pages count from 0, so in a list of two pages index 2 is the first one past the end.
  EXPECT_FALSE(loader.ReadPage(2, nullptr, 0));
}

// Version 21 expects both the extra record and 0x1022, version 18 only 0x1022, and version 1
// neither. The versions at which the loader switches are not pinned down by these three.
INSTANTIATE_TEST_SUITE_P(Versions, PageSequence,
                         testing::Values(VersionCase{21, true, 0x1022}, VersionCase{18, false, 0x1022},
                                         VersionCase{1, false, 0x100E}));

TEST_F(LoaderHarness, UnreadableMetafileIsReportedAndThePageNotBegun) {
  recording::Host& host = Host(21);
  OXU::CFennick2DLApp& loader = Loader();
  // The length is given explicitly because the bytes contain nulls; without it the string would
  // end after the first byte.
  const std::string cut = WriteFile("cut.emf", std::string("\x01\x00\x00\x00\x6c\x00\x00\x00", 8));
  // Opening succeeds although the metafile is cut short: the damage shows only when the page is
  // read.
  ASSERT_TRUE(Open(loader, WriteGroupFile("cut.grp", {cut}), u"grp"));
  host.inserts.clear();
  EXPECT_FALSE(loader.ReadPage(0, nullptr, 0));
  // The message is the sole record. A 0x8001 here would leave the host with a page begun and never
  // filled.
  ASSERT_EQ(Codes(host.inserts), std::vector<int>{0x8003});
  EXPECT_EQ(host.inserts[0].texts[0], u"Could not open emf file: " + Wide(cut));
}

TEST_F(LoaderHarness, DeferredPrintAnswersLetterEmptyPages) {
  recording::Host& host = Host(21);
  // The print component is found through the registry.
  ASSERT_TRUE(RegisterAnsweringPrinter());
  OXU::CFennick2DLApp& loader = Loader();
  int32_t count = 0;
  // The file's text is the print component's answer, so this print returns 31. No document list is
  // written, yet the open succeeds and announces one page.
  ASSERT_TRUE(Open(loader, WriteFile("letter.doc", "31"), u"doc", &count));
  EXPECT_EQ(count, 1);
  // Page 7 lies beyond the announced count of 1 and still reads like page 0.
  for (int page : {0, 7}) {
    host.inserts.clear();
    ASSERT_TRUE(loader.ReadPage(page, nullptr, 0));
    ASSERT_EQ(Codes(host.inserts), (std::vector<int>{0x8001, 0x8003, 0x8002}));
    // Here the page size is already 8.5 by 11 with a factor of 1, unlike metafile pages, which
    // come in hundredths of a millimetre with a factor of 1/2540.
    EXPECT_EQ(host.inserts[0].reals, (std::vector<float>{0, 0, 8.5f, 11.0f, 1.0f}));
    EXPECT_EQ(host.inserts[0].bytes, (std::vector<uint8_t>{0, 0, 0, 0, 255, 255, 255, 0, 0, 1, 1, 1, 0, 0, 0}));
  }
  // A failed print is reported with the code its result maps to.
  host.inserts.clear();
  // The component answers 4 this time, which must reach the host as 32774. Loader() destroys the
  // loader used above, but the host is not reset, so its reference still collects the records.
  EXPECT_FALSE(Open(Loader(), WriteFile("broken.doc", "4"), u"doc"));
  const auto warning = std::find_if(host.inserts.begin(), host.inserts.end(),
                                    [](const recording::Insert& insert) { return insert.code == 11; });
  ASSERT_NE(warning, host.inserts.end());
  EXPECT_EQ(warning->integers[0], 32774);
}

// A source whose extension is not its format is printed from a copy of a fresh private name
// with the format's extension, deleted at close; a source of its own format is printed as it is.
TEST_F(LoaderHarness, SourcesAreCopiedUnderFreshNamesForTheirFormat) {
  Host(21);
  ASSERT_TRUE(RegisterAnsweringPrinter());
  const std::string log = scratch_.Native("printed.txt");
  ::setenv("OXU_ANSWERING_PRINTER_LOG", log.c_str(), 1);
  // The upper-case extension must still count as format doc, so the comparison has to ignore case.
  // The content 0 is the component's answer.
  const std::string source = WriteFile("a.DOC", "0");
  OXU::CFennick2DLApp& same = Loader();
  EXPECT_TRUE(Open(same, source, u"doc"));
  same.CloseFile();
  // Replaces the first loader, which is why it was closed beforehand and must not be used from
  // here on.
  OXU::CFennick2DLApp& other = Loader();
  EXPECT_TRUE(Open(other, source, u"rtf"));
  std::ifstream in(log);
  std::string asItIs, copy;
  // The log gains one line per print, in order: first the source printed under its own name, then
  // the copy made for rtf.
  std::getline(in, asItIs);
  std::getline(in, copy);
  EXPECT_EQ(asItIs, source);
  const std::filesystem::path copied(copy);
  EXPECT_EQ(copied.extension(), ".rtf");
  EXPECT_NE(copied.filename(), "a.rtf");
  // Has to be checked before CloseFile, which deletes the copy; the second check after it proves
  // the deletion.
  EXPECT_TRUE(std::filesystem::exists(copied));
  other.CloseFile();
  EXPECT_FALSE(std::filesystem::exists(copied));
  ::unsetenv("OXU_ANSWERING_PRINTER_LOG");
}

TEST_F(LoaderHarness, MissingPrintComponentIsReported) {
  recording::Host& host = Host(21);
  OXU::CFennick2DLApp& loader = Loader();
  ::setenv("OXU_REGISTRY_DIR", scratch_.Native("empty-registry").c_str(), 1);
  // Without a registry entry the component beside the loader is tried: this test binary has
  // none there.
  EXPECT_FALSE(Open(loader, WriteFile("letter.doc", "0"), u"doc"));
  // Code 11 is the warning record: its first integer is the error number and its first text the
  // message.
  const auto warning = std::find_if(host.inserts.begin(), host.inserts.end(),
                                    [](const recording::Insert& insert) { return insert.code == 11; });
  ASSERT_NE(warning, host.inserts.end());
  EXPECT_EQ(warning->integers[0], 42767);
  EXPECT_EQ(warning->texts[0], u"Vantrell.dll load failed");
}

// A document list with page names, a link list, and documents with error codes.
class DocumentListTest : public LoaderHarness {
 protected:
  // Builds a list whose first document has one page name, for index 0, and one link. The argument
  // pages is the path of a page list, and extraDocuments is raw XML placed after that first
  // document.
  std::string WriteList(const std::string& pages, const std::string& extraDocuments) {
    const std::string links = WriteFile("links.xml",
                                        "<LinkList><Link><Kind>2</Kind><Page>3</Page><X>1</X><Y>2</Y><W>3</W><H>4</H>"
                                        "<Value>0x10</Value><T1>Go</T1><T2>7</T2><T3></T3></Link></LinkList>");
    return WriteFile("list.grpxml", "<DocumentList PrinterName=\"Stand-in\"><Document index=\"0\" Name=\"Letter\" GroupFile=\"" +
                                        pages + "\" LinkListFile=\"" + links + "\">" +
                                        "<PageNameList><PageName index=\"0\" value=\"Cover\"/></PageNameList></Document>" +
                                        extraDocuments + "</DocumentList>");
  }
};

TEST_F(DocumentListTest, PageNamesLinksAndDocumentErrors) {
  recording::Host& host = Host(21);
  OXU::CFennick2DLApp& loader = Loader();
  const std::string emf = WriteLetterMetafile("a.emf");
  const std::string grp = WriteGroupFile("pages.grp", {emf, emf, emf, emf});
  // Both further documents carry an error code and no page list, so the count stays at the 4 pages
  // of the first.
  const std::string list = WriteList(grp, "<Document Name=\"Attachment\" ErrorCode=\"26\"/>"
                                          "<Document Name=\"Broken\" ErrorCode=\"9\"/>");
  int32_t count = 0;
  ASSERT_TRUE(Open(loader, list, u"grpxml", &count));
  EXPECT_EQ(count, 4);
  char16_t name[64] = u"untouched";
  ASSERT_TRUE(loader.GetPageName(0, name, 64));
  EXPECT_EQ(std::u16string(name), u"Cover");
  // Only index 0 has a name in the list. Other pages get a made-up one counting from 1, so index 1
  // becomes Page 2.
  ASSERT_TRUE(loader.GetPageName(1, name, 64));
  EXPECT_EQ(std::u16string(name), u"Page 2");

  std::vector<int> warnings;
  // Points into host.inserts, so nothing may add records between this loop and the checks below,
  // as a growing vector would move them.
  const recording::Insert* link = nullptr;
  for (const recording::Insert& insert : host.inserts) {
    if (insert.code == 11) warnings.push_back(insert.integers[0]);
    if (insert.code == 0x8011) link = &insert;
  }
  // 26 is reported for the first document only.
  EXPECT_EQ(warnings, std::vector<int>{32835});
  ASSERT_NE(link, nullptr);
  // The first number is the link's Kind, and the last its Value, where the text 0x10 is read as
  // hexadecimal and gives 16.
  EXPECT_EQ(link->integers, (std::vector<int32_t>{2, 0, 16}));
  EXPECT_EQ(link->texts[0], u"Go");
  EXPECT_EQ(link->texts[1], u"4");
  EXPECT_EQ(link->texts[3], Wide(emf));
}

TEST_F(DocumentListTest, FirstDocumentErrorIsReported) {
  recording::Host& host = Host(21);
  OXU::CFennick2DLApp& loader = Loader();
  const std::string list =
      WriteFile("list.grpxml", "<DocumentList><Document Name=\"Attachment\" ErrorCode=\"26\"/></DocumentList>");
  // The result is left unchecked, because only the warning matters here. Error 26 on the first
  // document reaches the host as 90, with the document's name as text.
  Open(loader, list, u"grpxml");
  const auto warning = std::find_if(host.inserts.begin(), host.inserts.end(),
                                    [](const recording::Insert& insert) { return insert.code == 11; });
  ASSERT_NE(warning, host.inserts.end());
  EXPECT_EQ(warning->integers[0], 90);
  EXPECT_EQ(warning->texts[0], u"Attachment");
}

// The bookmark list of a print's second document (bookmarks.xml in the fixtures): bookmarks in
// the list's order, each under its parent's handle, on the pages after the first document's, a
// place shown from its top down, a page without one or an item that leads nowhere shown as such.
TEST_F(DocumentListTest, BookmarkListsBecomeNestedBookmarksLeadingToTheirPlaces) {
  recording::Host& host = Host(21);
  OXU::CFennick2DLApp& loader = Loader();
  const std::string emf = WriteLetterMetafile("a.emf");
  // Three pages here put the second document's pages at indexes 3 and 4, the only page numbers
  // expected below.
  const std::string first = WriteGroupFile("first.grp", {emf, emf, emf});
  const std::string second = WriteGroupFile("second.grp", {emf, emf});
  const std::string list = WriteFile(
      "list.grpxml", "<DocumentList><Document Name=\"Cover\" GroupFile=\"" + first +
                         "\"><PageNameList><PageName index=\"0\" value=\"Cover\"/></PageNameList></Document>"
                         "<Document Name=\"Manual\" GroupFile=\"" + second + "\" BookmarkListFile=\"" +
                         std::string(OXU_FIXTURES) + "/loader/bookmarks.xml\"/></DocumentList>");
  ASSERT_TRUE(Open(loader, list, u"grpxml"));
  // Bookmarks are asked for after opening. The pointers gathered next lead into host.inserts, so
  // no loader call may follow before they are checked.
  loader.LoadBookmarks();
  std::vector<const recording::Insert*> marks;
  for (const recording::Insert& insert : host.inserts)
    if (insert.code == OXU::InsertCode::kBookmark) marks.push_back(&insert);
  ASSERT_EQ(marks.size(), 5u);
  // The parent is the 1-based position of an earlier bookmark, with 0 for the top level: Naming
  // has parent 2, which is 2 Structure, and Under nowhere has 4, which is Nowhere. Action 0 marks
  // the item that leads nowhere.
  const struct {
    const char16_t* name;
    int page, action, parent;
  } expected[] = {{u"1 Introduction", 3, 1, 0}, {u"2 Structure", 4, 1, 0}, {u"Naming", 4, 1, 2},
                  {u"Nowhere", 3, 0, 2}, {u"Under nowhere", 3, 1, 4}};
  for (size_t i = 0; i < marks.size(); ++i) {
    EXPECT_EQ(marks[i]->texts[0], expected[i].name);
    EXPECT_EQ(marks[i]->integers, (std::vector<int32_t>{expected[i].page, expected[i].action, expected[i].parent}))
        << i;
  }
  // A place: the page's width and three quarters of it down from the place's top.
  EXPECT_EQ(marks[2]->reals, (std::vector<float>{10795, 17120 - 16192.5f / 2, 21590, 16192.5f}));
  EXPECT_EQ(marks[0]->reals[1], 25400 - 16192.5f / 2);
  // No place at all leads to the page as the view shows it; a place near the foot of the page
  // shows the page's foot.
  EXPECT_EQ(marks[1]->reals, (std::vector<float>{0, 0, 0, 0}));
  // The centre sits half the height, 8096.25, above 0, so the view's lower edge rests on the foot
  // of the page instead of running below it.
  EXPECT_EQ(marks[4]->reals[1], 16192.5f / 2);
}

TEST_F(LoaderHarness, WithoutPageNamesTheHostBufferStaysAsItWas) {
  Host(21);
  OXU::CFennick2DLApp& loader = Loader();
  // The last argument leaves out the Orientation lines, so the list has only file names under its
  // page sections.
  ASSERT_TRUE(Open(loader, WriteGroupFile("pages.grp", {WriteLetterMetafile("a.emf")}, false), u"grp"));
  char16_t name[16] = u"host's";
  // The buffer starts with a recognisable text. GetPageName fails, while ReadPage succeeds, and
  // neither may overwrite or clear it.
  EXPECT_FALSE(loader.GetPageName(0, name, 16));
  ASSERT_TRUE(loader.ReadPage(0, name, 16));
  EXPECT_EQ(std::u16string(name), u"host's");
}

// Files named for deletion that the print step did not make stay where they are.
TEST_F(DocumentListTest, DeletionTakesOnlyFilesThePrintStepMade) {
  recording::Host& host = Host(21);
  OXU::CFennick2DLApp& loader = Loader();
  const std::string grp = WriteGroupFile("pages.grp", {WriteLetterMetafile("a.emf")});
  const std::string list = WriteFile(
      "list.grpxml", "<DocumentList UnlinkFennickTempFiles=\"true\"><Document Name=\"Letter\" GroupFile=\"" + grp +
                         "\"/></DocumentList>");
  ASSERT_TRUE(Open(loader, list, u"grpxml"));
  ASSERT_TRUE(loader.ReadPage(0, nullptr, 0));
  loader.CloseFile();
  // The records were not cleared, so this covers opening, reading and closing together. No insert
  // may have code 15, and at least two warnings must tell the host of the files left alone.
  for (const recording::Insert& insert : host.inserts) EXPECT_NE(insert.code, 15);
  EXPECT_GE(std::count_if(host.inserts.begin(), host.inserts.end(),
                          [](const recording::Insert& insert) { return insert.code == 11; }),
            2);
}

}  // namespace

namespace {

// Page lists the loader refuses: it opens none of them.
TEST_F(LoaderHarness, UnsoundPageListsAreRefused) {
  // Each list names a metafile that exists, so a missing page file cannot be what makes the open
  // fail.
  const std::string emf = WriteLetterMetafile("a.emf");
  const std::pair<const char*, std::string> lists[] = {
      {"long line", "Total number of pages=1\n[Page 1]\nFileName=" + emf + std::string(5000, ' ') + "\n"},
      {"a billion pages", "Total number of pages=1000000000\n[Page 1]\nFileName=" + emf + "\n"},
      {"no pages announced", "Total number of pages=0\n[Page 1]\nFileName=" + emf + "\n"},
      {"no total line", "[Page 1]\nFileName=" + emf + "\n"},
  };
  for (const auto& [name, text] : lists) {
    // Each case gets a reset host and a new loader, so one refused list cannot influence the next.
    Host(21);
    EXPECT_FALSE(Open(Loader(), WriteFile("list.grp", text), u"grp")) << name;
  }
}

}  // namespace
