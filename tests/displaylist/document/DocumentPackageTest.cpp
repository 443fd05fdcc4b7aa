// Packages written by the package writer and opened again: by index path, from memory, as a
// single page file; pages known before loading, loaded on demand and dropped; bookmarks, subset
// exports and pages delivered one by one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "displaylist/document/PackageIndex.h"
#include "displaylist/document/PageRecordWriter.h"
#include "displaylist/document/SCFManager.h"
#include "displaylist/document/ZODElaborateDocument.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "displaylist/elements/ZODDrawTruetypeText.h"
#include "displaylist/elements/ZODRasterInsertRecords.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "foundation/WarningList.h"
#include "raster/ColorRasterImage.h"
#include "PageDrawing.h"
#include "support/ScratchFolder.h"

namespace OXU {
namespace {

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Each byte becomes one UTF-16 unit with no decoding, so this suits ASCII paths and names only.
// Narrow has the same limit the other way, as it cuts every unit down to a char.
DLString Wide(const std::string& text) { return DLString(std::u16string(text.begin(), text.end()).c_str()); }

std::string Narrow(const DLString& text) { return std::string(text.GetData(), text.GetData() + text.GetLength()); }

// Every page gets its own size, so a mix-up of pages shows: page 0 is 10 by 20, page 1 is 11 by
// 22, page 2 is 12 by 24.
DLRect PageExtents(int page) { return DLRect::FromBounds(0, 0, 10.0f + page, 20.0f + 2 * page); }

// Page 0 ends in "brown " and page 1 begins with "fox", which gives the search test a phrase that
// runs over the page break.
const char16_t* const kPageTexts[] = {u"Site notes: the quick brown ", u"fox jumps over the lazy dog",
                                      u"Plan of the fox den"};

// Builds a page the way a loader does: its header, a line of text, on page 1 a scan drawn from
// a raster file, then the end record.
void BuildPage(ZODPage& page, int index, const DLString& rasterFolder) {
  const DLRect extents = PageExtents(index);
  const float corners[4] = {extents.minX, extents.minY, extents.maxX, extents.maxY};
  // The header only points at the corners, so the array has to live until InsertRecord has
  // returned. The 0.5 is the unit scale that the reopened package must report before a page is
  // loaded.
  DLInsertHeader header{corners, 0.5f, u"in", 1, {255, 255, 255}, {0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 0}};
  page.CreateLoadingContext();
  page.InsertRecord(TypeCode::kHeader, &header);
  const DLString text(kPageTexts[index]);
  DLInsertTruetypeText run{text.GetLength(), text.GetData(), 1, 5, 8, 0, {0, 0, 0}, 0, nullptr};
  page.InsertRecord(TypeCode::kTruetypeText, &run);
  if (index == 1) {
    // The record below names the scan without a folder, so the raster manager is told first where
    // such names are looked up.
    page.GetRasterManager().SetFolder(rasterFolder);
    DLInsertRasterReference scan{};
    scan.matrixGiven = 1;
    // Entries 0 and 3 scale the two axes, here both to a tenth. The others stay zero from the
    // empty initialiser.
    scan.matrix[0] = scan.matrix[3] = 0.1f;
    scan.opacity = 1;
    scan.rop = 0xCC0020;
    scan.fileName = u"scan.png";
    page.InsertRecord(TypeCode::kRasterReference, &scan);
  }
  page.ReleaseLoadingContext();
}

std::unique_ptr<ZODBookMark> Bookmark(const char16_t* name, int page) {
  auto bookmark = std::make_unique<ZODBookMark>();
  bookmark->SetProperties(name, u"", u"", u"Ann", 0, page, {}, 0, 1, 2, 0, 3, 4, 0, 1);
  return bookmark;
}

// Answers a missing page with a path it was given, and notes what it was asked.
struct PageFileHost : CDLUIDoNothingCallback {
  // The question is noted before it is answered, so tests can also count the calls that got no
  // path.
  bool FindPageFile(const char16_t* indexPath, int page, char16_t* buffer, int capacity) override {
    asked.emplace_back(DLString(indexPath), page);
    // The copy below includes the terminating null, so an answer as long as the capacity is
    // refused: 10 characters need a buffer of 11.
    if (answer.GetLength() == 0 || answer.GetLength() >= capacity) return false;
    std::copy(answer.GetData(), answer.GetData() + answer.GetLength() + 1, buffer);
    return true;
  }
  DLString answer;
  std::vector<std::pair<DLString, int>> asked;
};

// Each test starts with three pages made in memory and the same pages written to "package" in a
// scratch folder of its own. Tests may therefore delete or add files there without touching one
// another.
class DocumentPackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The second page has no name on purpose, which makes its label fall back to its number.
    const char16_t* names[] = {u"Cover", u"", u"Plan"};
    CColorRasterImage scan;
    scan.Create(30, 20);
    scan.Fill(0x0000FF);
    // The file has to be there before the export, which copies the scan that page 1 refers to into
    // the package.
    ASSERT_TRUE(scan.SavePngFile(Wide(folder_.Native("scan.png")).GetData(), false));
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(source_.CreatePage(names[i], u"plans.dwg", i), 0);
      BuildPage(*source_.GetPage(i), i, Wide(folder_.path().string()));
    }
    ZODBookMarkTree& tree = source_.GetBookMarkTree();
    // The section lies on page 2 below a chapter on page 0, so an export that leaves out page 0
    // has a child to lift.
    ZODBookMark* chapter = tree.AddChild(nullptr, Bookmark(u"Chapter", 0));
    tree.AddChild(chapter, Bookmark(u"Section", 2));
    tree.AddChild(nullptr, Bookmark(u"Appendix", 1));
    source_.SetTitle(u"Site plans");
    DLString scratch;
    // A null page list exports all pages in their own order. The result 0 means success, here and
    // for the other package calls.
    ASSERT_EQ(source_.ExportPackage(IndexPath(), scratch, nullptr, nullptr, 2, 0, 0, false, 0), 0);
  }

  DLString IndexPath(const std::string& folder = "package") const { return Wide(folder_.Native(folder + "/Index.xdl")); }

  // Declared before the document, so it is destroyed after it, and the files outlast the pages
  // that refer to them.
  testsupport::ScratchFolder folder_;
  ZODElaborateDocument source_;
};

TEST_F(DocumentPackageTest, WrittenPackageIsWellFormedAndComplete) {
  // The scan went in as "scan.png" and is stored under a name the package numbers itself.
  for (const char* file : {"Index.xdl", "Page0.zdl", "Page1.zdl", "Page2.zdl", "Text.idx", "Raster0.png"})
    EXPECT_TRUE(std::filesystem::exists(folder_.path() / "package" / file)) << file;
  // The skip ends the test, so the checks that need no outside tool stand before it.
  if (std::system("command -v xmllint >/dev/null 2>&1") != 0) GTEST_SKIP() << "xmllint is not installed";
  EXPECT_EQ(std::system(("xmllint --noout " + folder_.Native("package/Index.xdl")).c_str()), 0);
  // A ".zdl" page file is a gzip stream, which lets gzip check its length and checksum.
  EXPECT_EQ(std::system(("gzip -t " + folder_.Native("package/Page1.zdl")).c_str()), 0);
}

TEST_F(DocumentPackageTest, ReopensByIndexPathWithPagesKnownBeforeLoading) {
  ZODElaborateDocument document;
  ASSERT_TRUE(document.OpenSourceFile(IndexPath(), u""));
  EXPECT_EQ(document.GetFileKind().Compare(u"xdl"), 0);
  ASSERT_EQ(document.GetPageCount(), 3);
  DLString label;
  // A page without a name is labelled with its number counted from one and the page count: index 1
  // of 3 gives "2/3".
  const char16_t* labels[] = {u"Cover", u"2/3", u"Plan"};
  for (int page = 0; page < 3; ++page) {
    document.GetPageLabel(label, page);
    EXPECT_EQ(label.Compare(labels[page]), 0) << page;
    const DLRect* extents = document.GetPageExtents(page);
    ASSERT_NE(extents, nullptr);
    EXPECT_TRUE(extents->IsEqual(PageExtents(page))) << page;
    EXPECT_FLOAT_EQ(document.GetPageUnitScale(page), 0.5f);
  }
  // Asking for labels, extents and scales must be answered from the index alone. This check has to
  // come before GetPage below, which loads.
  for (int page = 0; page < 3; ++page) EXPECT_FALSE(document.IsPageLoaded(page)) << page;
  EXPECT_EQ(document.GetPageExtents(3), nullptr);
  // A page number out of range leaves the caller's string as it was, so it is filled beforehand to
  // show that.
  label = u"kept";
  document.GetPageLabel(label, -1);
  EXPECT_EQ(label.Compare(u"kept"), 0);

  ZODPage* page = document.GetPage(1);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->GetExtents().IsEqual(PageExtents(1)));
  EXPECT_EQ(document.IsPageResident(1), 1);
  // Dropping the page makes it no longer resident, yet its raster files can still be asked for,
  // and the stored scan equals the source byte for byte.
  EXPECT_TRUE(document.UnloadPage(1));
  EXPECT_EQ(document.IsPageResident(1), 0);
  ASSERT_EQ(document.GetPageRasterFiles(1).size(), 1u);
  EXPECT_EQ(ReadAll(Narrow(document.GetPageRasterFiles(1)[0])), ReadAll(folder_.Native("scan.png")));
}

TEST_F(DocumentPackageTest, ReopensFromMemoryAndAsASinglePageFile) {
  const std::vector<uint8_t> index = ReadAll(folder_.Native("package/Index.xdl"));
  ZODElaborateDocument fromMemory;
  // The memory holds the index only. The path tells the document which folder the page files named
  // in it are in, and LoadPage(2) below depends on that.
  fromMemory.SetDocumentPath(IndexPath());
  ZODOpenHelper& helper = fromMemory.GetOpenHelper();
  helper.SetMemory(index.data(), static_cast<uint32_t>(index.size()));
  helper.SetKind(u"xdl");
  ASSERT_EQ(helper.Open(), kOpenDone);
  EXPECT_EQ(fromMemory.GetPageCount(), 3);
  EXPECT_TRUE(fromMemory.LoadPage(2));

  ZODElaborateDocument single;
  // No kind is given here, and the document still reports "zdl" afterwards.
  ASSERT_TRUE(single.OpenSourceFile(Wide(folder_.Native("package/Page2.zdl")), u""));
  EXPECT_EQ(single.GetFileKind().Compare(u"zdl"), 0);
  ASSERT_EQ(single.GetPageCount(), 1);
  // Unlike a package, a single page file is loaded by opening it. It is page 0 of its document,
  // whatever number it had in the package, so its extents are those of the source's page 2.
  EXPECT_TRUE(single.IsPageLoaded(0));
  EXPECT_TRUE(single.GetPageExtents(0)->IsEqual(PageExtents(2)));

  const std::vector<uint8_t> page = ReadAll(folder_.Native("package/Page0.zdl"));
  ZODElaborateDocument pageInMemory;
  pageInMemory.GetOpenHelper().SetMemory(page.data(), static_cast<uint32_t>(page.size()));
  ASSERT_EQ(pageInMemory.GetOpenHelper().Open(), kOpenDone);
  // The extents stay known after the page is let go, although this document was given neither a
  // path nor a kind.
  EXPECT_TRUE(pageInMemory.UnloadPage(0));
  EXPECT_TRUE(pageInMemory.GetPageExtents(0)->IsEqual(PageExtents(0)));

  ZODElaborateDocument nothing;
  // A helper with no source at all and a helper whose file is missing give different results, so a
  // caller can tell the two apart.
  EXPECT_EQ(nothing.GetOpenHelper().Open(), kOpenNothingToOpen);
  nothing.GetOpenHelper().SetFile(Wide(folder_.Native("package/missing.zdl")));
  EXPECT_EQ(nothing.GetOpenHelper().Open(), kOpenFailed);
}

// The package's text index holds each page's text exactly (cleaned up: each line ends in a line
// feed), so its offsets are the pages' text offsets, and a search reads it without loading a page.
TEST_F(DocumentPackageTest, TextIndexMatchesThePagesAndSearchRunsOverAPageBreak) {
  ZODElaborateDocument document;
  ASSERT_TRUE(document.OpenSourceFile(IndexPath(), u""));
  TextSearchQuery query;
  // The page text ends in a line feed, and that is what \s matches between "brown" on page 0 and
  // "fox" on page 1.
  query.expressions = {u"brown\\sfox"};
  query.findAll = true;
  query.spanPieces = true;
  std::vector<HitRecord> hits;
  ASSERT_TRUE(document.GetTextSearchDocument()->FindText(query, hits));
  // One match over the break gives two records, one for each page it touches.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].page, 0);
  // Offsets count from 0 and the end is included. On page 0 "brown" fills 22 to 26 and the line
  // feed is 27; on page 1 "fox" is 0 to 2.
  EXPECT_EQ(hits[0].start, 22);
  EXPECT_EQ(hits[0].end, 27);
  EXPECT_EQ(hits[1].page, 1);
  EXPECT_EQ(hits[1].start, 0);
  EXPECT_EQ(hits[1].end, 2);
  for (int page = 0; page < 3; ++page) EXPECT_FALSE(document.IsPageLoaded(page)) << page;

  // The space that ended page 0 has given way to the line feed, so the length and all earlier
  // offsets are unchanged.
  const char16_t* const cleaned[] = {u"Site notes: the quick brown\n", u"fox jumps over the lazy dog\n",
                                     u"Plan of the fox den\n"};
  for (int page = 0; page < 3; ++page) {
    DLString indexed, loaded;
    // The indexed text is asked for while the page is still not loaded. GetPage on the next line
    // loads it, so the two calls cannot change places.
    document.GetPageText(indexed, page);
    document.GetPage(page)->GetText(loaded);
    EXPECT_EQ(indexed.Compare(loaded.GetData()), 0) << page;
    EXPECT_EQ(indexed.Compare(cleaned[page]), 0) << page;
  }
  DLString range;
  // The ends may come in either order and both are included: 12 to 15 of "Plan of the fox den" is
  // "fox" and the space after it.
  document.GetTextOfRange(2, range, 15, 12);
  EXPECT_EQ(range.Compare(u"fox "), 0);

  // The find-all query is kept for pages shown later.
  TextSearchQuery stored;
  DLColor colour;
  EXPECT_FALSE(document.GetFindAllQuery(stored, colour));
  // Storing a query without expressions leaves nothing to fetch, so the answer stays false.
  document.StoreFindAllQuery(TextSearchQuery(), DLColor(1, 2, 3));
  EXPECT_FALSE(document.GetFindAllQuery(stored, colour));
  query.pageIndex = 2;
  document.StoreFindAllQuery(query, DLColor(1, 2, 3));
  ASSERT_TRUE(document.GetFindAllQuery(stored, colour));
  EXPECT_EQ(stored.expressions[0].Compare(u"brown\\sfox"), 0);
  EXPECT_TRUE(stored.spanPieces);
  // The query was stored with page 2 and comes back with -1: the kept query is not tied to the
  // page it was made on.
  EXPECT_EQ(stored.pageIndex, -1);
  EXPECT_EQ(colour, DLColor(1, 2, 3));
}

// Pages made in memory stay after an ordinary write; a writer that releases its pages lets
// each go once written and reads it again from the package, which holds it whole.
TEST_F(DocumentPackageTest, ReleasedPagesGoOnceWrittenAndComeBackFromThePackage) {
  // The texts are taken while the pages made in memory still exist, since the export below lets
  // them go.
  std::vector<DLString> made(3);
  for (int page = 0; page < 3; ++page) {
    EXPECT_TRUE(source_.IsPageLoaded(page)) << page;
    source_.GetPage(page)->GetText(made[page]);
  }
  DLString scratch;
  ASSERT_EQ(source_.ExportPackage(IndexPath("released"), scratch, nullptr, nullptr, 2, 0, 0, false,
                                  kPackageReleaseWrittenPages),
            0);
  for (int page = 0; page < 3; ++page) EXPECT_FALSE(source_.IsPageLoaded(page)) << page;
  for (int page = 0; page < 3; ++page) {
    // Nothing but the files just written to "released" can supply the page now, so equal text and
    // width show that the written page was complete.
    ZODPage* again = source_.GetPage(page);
    ASSERT_NE(again, nullptr) << page;
    DLString text;
    again->GetText(text);
    EXPECT_EQ(text.Compare(made[page].GetData()), 0) << page;
    EXPECT_EQ(again->GetExtents().maxX, PageExtents(page).maxX) << page;
  }
  // The scan is drawn from the package's copy now.
  const DLString scan = source_.GetPage(1)->GetRasterManager().ResolvePath(u"Raster0.png");
  // The folder is what matters here: page 1 was built with the scratch folder itself as its raster
  // folder, and its scan must now be found beside the page files.
  EXPECT_EQ(std::filesystem::path(Narrow(scan)).parent_path(), std::filesystem::path(folder_.Native("released")));
  EXPECT_EQ(ReadAll(Narrow(scan)), ReadAll(folder_.Native("scan.png")));
}

// The page text file is UTF-16 with a byte-order mark: iconv, which reads the mark, gives back
// the page's text.
TEST_F(DocumentPackageTest, PageTextGoesToAFileThatIconvReads) {
  if (std::system("command -v iconv >/dev/null 2>&1") != 0) GTEST_SKIP() << "iconv is not installed";
  ZODElaborateDocument document;
  ASSERT_TRUE(document.OpenSourceFile(IndexPath(), u""));
  const std::string file = folder_.Native("page2.txt");
  ASSERT_TRUE(document.WritePageText(2, Wide(file)));
  const std::vector<uint8_t> bytes = ReadAll(file);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_TRUE(bytes[0] == 0xFF && bytes[1] == 0xFE) << "little-endian byte-order mark";
  const std::string converted = folder_.Native("page2.utf8");
  // With plain "UTF-16" iconv takes the byte order from the mark and drops it, so the text
  // compared below does not begin with one.
  ASSERT_EQ(std::system(("iconv -f UTF-16 -t UTF-8 '" + file + "' > '" + converted + "'").c_str()), 0);
  const std::vector<uint8_t> text = ReadAll(converted);
  EXPECT_EQ(std::string(text.begin(), text.end()), "Plan of the fox den\n");
  // The document has pages 0 to 2, and writing the text of page 3 is refused.
  EXPECT_FALSE(document.WritePageText(3, Wide(folder_.Native("page3.txt"))));
}

TEST_F(DocumentPackageTest, BookmarksRoundTripAndSubsetsRenumberThem) {
  ZODElaborateDocument document;
  ASSERT_TRUE(document.OpenSourceFile(IndexPath(), u""));
  const auto& top = document.GetBookMarkTree().GetTopLevel();
  ASSERT_EQ(top.size(), 2u);
  EXPECT_EQ(top[0]->name.Compare(u"Chapter"), 0);
  ASSERT_EQ(top[0]->GetChildren().size(), 1u);
  EXPECT_EQ(top[0]->GetChildren()[0]->page, 2);
  // A bookmark keeps its GUID through the package, so the one held by the source finds its
  // counterpart in the reopened document.
  EXPECT_NE(document.GetBookMarkTree().FindByGuid(source_.GetBookMarkTree().GetTopLevel()[0]->GetChildren()[0]->guid),
            nullptr);

  // Pages 2 and 1, in that order: the chapter's page is left out and its section moves up.
  const std::vector<int> pages{2, 1};
  DLString scratch;
  // A page's place in the list becomes its new number: page 2 turns into 0, and page 1 stays 1.
  ASSERT_EQ(source_.ExportPackage(IndexPath("subset"), scratch, &pages, nullptr, 2, 0, 0, false,
                                  kPackagePlainPageFiles),
            0);
  ZODElaborateDocument subset;
  ASSERT_TRUE(subset.OpenSourceFile(IndexPath("subset"), u""));
  ASSERT_EQ(subset.GetPageCount(), 2);
  DLString label;
  subset.GetPageLabel(label, 0);
  EXPECT_EQ(label.Compare(u"Plan"), 0);
  EXPECT_TRUE(subset.GetPageExtents(1)->IsEqual(PageExtents(1)));
  // Page files are numbered by their place in the subset, and plain ones end in ".dl" where the
  // others end in ".zdl".
  EXPECT_TRUE(std::filesystem::exists(folder_.path() / "subset" / "Page0.dl"));
  const auto& renumbered = subset.GetBookMarkTree().GetTopLevel();
  ASSERT_EQ(renumbered.size(), 2u);
  EXPECT_EQ(renumbered[0]->name.Compare(u"Section"), 0);
  EXPECT_EQ(renumbered[0]->page, 0);
  EXPECT_EQ(renumbered[1]->name.Compare(u"Appendix"), 0);
  EXPECT_EQ(renumbered[1]->page, 1);
}

TEST_F(DocumentPackageTest, MissingPageFileIsAskedOfTheHostAndRebound) {
  // The second page delivered alone, as a part of the package.
  DLString scratch;
  // The package is announced with its full three pages, of which only page 1 is delivered. Pages
  // are written between BeginPackage and EndPackage, one call for each.
  ASSERT_EQ(source_.BeginPackage(IndexPath("delivery"), scratch, 3, 1, true, nullptr, nullptr, 2, 0, 0, false, 0), 0);
  ASSERT_EQ(source_.WritePackagePage(1), 0);
  ASSERT_EQ(source_.EndPackage(), 0);
  PackageIndex delivered;
  ASSERT_TRUE(ReadPackageIndex(IndexPath("delivery"), delivered));
  EXPECT_EQ(delivered.singlePage.Compare(u"1"), 0);
  ASSERT_EQ(delivered.pages.size(), 1u);
  // The index lists one page, and that page keeps the file name it has in the full package, not
  // the name of a first page.
  EXPECT_EQ(delivered.pages[0].pageId.Compare(u"Page1.zdl"), 0);

  std::filesystem::remove(folder_.path() / "package" / "Page1.zdl");
  ZODElaborateDocument document;
  ASSERT_TRUE(document.OpenSourceFile(IndexPath(), u""));
  // The warning list is shared by the whole program, so it is emptied first; what it holds
  // afterwards comes from the failed load.
  GetWarningList().Clear();
  EXPECT_FALSE(document.LoadPage(1));
  EXPECT_FALSE(GetWarningList().IsEmpty());

  PageFileHost host;
  document.SetUICallback(&host);
  EXPECT_FALSE(document.LoadPage(1));  // the host does not know it yet
  ASSERT_EQ(host.asked.size(), 1u);
  // The host is told the path of the document's own index and the page number counted from 0.
  EXPECT_EQ(host.asked[0].first.Compare(IndexPath().GetData()), 0);
  EXPECT_EQ(host.asked[0].second, 1);

  // The answer is the path of another index, not of a page file. The document looks the page up
  // there and from then on uses the file that index names.
  host.answer = IndexPath("delivery");
  ASSERT_TRUE(document.LoadPage(1));
  EXPECT_EQ(document.GetPageFile(1).Compare(Wide(folder_.Native("delivery/Page1.zdl")).GetData()), 0);
  EXPECT_TRUE(document.GetPageExtents(1)->IsEqual(PageExtents(1)));
  // A delivered index does not stand in for another page.
  std::filesystem::remove(folder_.path() / "package" / "Page2.zdl");
  // The host still answers with the same index, but that one lists page 1 only, so the load of
  // page 2 fails.
  EXPECT_FALSE(document.LoadPage(2));
}

TEST_F(DocumentPackageTest, UnsecuredDocumentsAnswerTheDefaultRights) {
  ZODElaborateDocument document;
  ASSERT_TRUE(document.OpenSourceFile(IndexPath(), u""));
  EXPECT_FALSE(document.IsSecure());
  EXPECT_TRUE(document.IsRightGranted(0x1));     // printing
  EXPECT_TRUE(document.IsRightGranted(0x8));     // copying
  EXPECT_FALSE(document.IsRightGranted(0x400));  // expires
  EXPECT_FALSE(document.IsRightGranted(0x800));  // password protected
  document.SetRightsWord(0x2);
  // Before a rights word is set the defaults hold and printing is allowed. The word 0x2 lacks the
  // bit 0x1, so it no longer is.
  EXPECT_FALSE(document.IsRightGranted(0x1));
}

// Two sources each drew a raster "image.png" of their own: the package keeps both, as
// "Raster0.png" and "Raster1.png", and each page draws its own again.
TEST(DocumentRasterNames, RastersOfOneNameFromTwoSourcesAreBothKept) {
  testsupport::ScratchFolder folder;
  const COLORREF colours[] = {0x0000FF, 0xFF0000};  // red, blue
  ZODElaborateDocument source;
  for (int page = 0; page < 2; ++page) {
    const std::string sourceFolder = "source" + std::to_string(page);
    std::filesystem::create_directories(folder.path() / sourceFolder);
    CColorRasterImage image;
    image.Create(30, 20);
    // Both images have the same name and size, so colour alone tells which one a page draws.
    image.Fill(colours[page]);
    ASSERT_TRUE(image.SavePngFile(Wide(folder.Native(sourceFolder + "/image.png")).GetData(), false));
    ASSERT_EQ(source.CreatePage(u"", u"", page), 0);
    ZODPage& built = *source.GetPage(page);
    // Each page has its own raster folder, which is how the same bare name leads to two different
    // files.
    built.GetRasterManager().SetFolder(Wide(folder.Native(sourceFolder)));
    const float corners[4] = {0, 0, 40, 30};
    DLInsertHeader header{corners, 1.0f, u"in", 1, {255, 255, 255}, {0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 0}};
    built.InsertRecord(TypeCode::kHeader, &header);
    DLInsertRasterReference picture{};
    picture.matrixGiven = 1;
    picture.matrix[0] = picture.matrix[3] = 1.0f;
    picture.opacity = 1;
    picture.rop = 0xCC0020;
    picture.fileName = u"image.png";
    built.InsertRecord(TypeCode::kRasterReference, &picture);
    built.ReleaseLoadingContext();
  }
  DLString scratch;
  const DLString indexPath = Wide(folder.Native("package/Index.xdl"));
  ASSERT_EQ(source.ExportPackage(indexPath, scratch, nullptr, nullptr, 2, 0, 0, false, 0), 0);

  PackageIndex index;
  ASSERT_TRUE(ReadPackageIndex(indexPath, index));
  ASSERT_EQ(index.pages.size(), 2u);
  for (int page = 0; page < 2; ++page) {
    ASSERT_EQ(index.pages[page].rasterIds.size(), 1u);
    // The numbers run on over the whole package, so the raster of the second page does not
    // overwrite that of the first.
    EXPECT_EQ(Narrow(index.pages[page].rasterIds[0]), "Raster" + std::to_string(page) + ".png");
  }
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "package" / "image.png"));

  ZODElaborateDocument reopened;
  ASSERT_TRUE(reopened.OpenSourceFile(indexPath, u""));
  for (int page = 0; page < 2; ++page) {
    const std::vector<uint8_t> drawn = testing::DrawPage(*reopened.GetPage(page), 40, 30);
    // Dividing the size by the 30 rows gives the bytes in a row, with any padding counted. With 40
    // pixels of 3 bytes and no padding that is 120, so the pixel starts at 10 * 120 + 30 = 1230.
    const size_t at = 10 * (drawn.size() / 30) + 10 * 3;  // page point (10, 10)
    // The bytes lie in the order blue, green, red, so they are passed to RGB back to front.
    const COLORREF colour = RGB(drawn[at + 2], drawn[at + 1], drawn[at]);
    EXPECT_EQ(colour, colours[page]) << page;
  }
}

TEST(DocumentLoadingTest, PagesOfSeveralSourcesAreNumberedInTheDocument) {
  ZODElaborateDocument document;
  const char16_t* sources[] = {u"a.pdf", u"a.pdf", u"B.pdf"};
  for (int page = 0; page < 3; ++page) ASSERT_EQ(document.CreatePage(u"", sources[page], page), 0);
  IDocLoadingInterface& loading = document;
  EXPECT_EQ(loading.GetPageCount(), 3);
  // Source names are compared without regard to case, and the page asked for counts within its
  // source: page 0 of "b.pdf" is the third page of the document.
  EXPECT_EQ(loading.GetDocumentPageIndex(u"b.pdf", 0), 2);
  EXPECT_EQ(loading.GetDocumentPageIndex(u"a.pdf", 1), 1);
  EXPECT_EQ(loading.GetDocumentPageIndex(u"c.pdf", 0), -1);
  EXPECT_EQ(document.CreatePage(u"", u"", -1), -1);
  DLString name;
  document.GetPageSourceName(name, 2);
  // The name is given back in the spelling it was created with.
  EXPECT_EQ(name.Compare(u"B.pdf"), 0);
}

// Seals the package's files into a secure container the way a publisher does.
std::u16string SealPackage(const testsupport::ScratchFolder& folder, const char16_t* password) {
  COXUSCFManager writer;
  writer.SetPbkdf2Iterations(1000);
  writer.CreateSecurityRecord(4)->SetPassword(password);
  writer.AddDocument(u"Index.xdl");
  // Entries carry the same names as the files in the package folder, because the index refers to
  // pages, text and rasters by those names.
  const std::pair<uint32_t, const char*> files[] = {{kSCFEntryIndex, "Index.xdl"}, {kSCFEntryPage, "Page0.zdl"},
                                                    {kSCFEntryPage, "Page1.zdl"},  {kSCFEntryPage, "Page2.zdl"},
                                                    {kSCFEntryReferencedFile, "Text.idx"},
                                                    {kSCFEntryReferencedFile, "Raster0.png"}};
  for (const auto& [kind, name] : files) {
    const std::string file(name);
    writer.AddEntryToDocument(
        writer.CreateFileEntry(kind, std::u16string(file.begin(), file.end()).c_str(), ReadAll(folder.Native("package/" + file))),
        -1);
  }
  const std::u16string path = folder.Wide("sealed.csf");
  // The function returns a value, so it cannot use the ASSERT macros, which return from void
  // functions only. After a failed save the path is returned all the same.
  EXPECT_TRUE(writer.Save(CSCFString(path.c_str())));
  return path;
}

// Hands out byte ranges of a container held in memory, as a host streaming it would.
struct RangeHost : CSCFReadingCallback {
  bool GetByteRange(uint8_t* buffer, uint32_t offset, uint32_t length) override {
    // The length is compared with what is left after the offset, as a 32-bit sum of the two could
    // wrap. With 100 bytes, offset 90 and length 20 fail, since 20 is more than 10. The offset is
    // tested first so that the subtraction cannot go below zero.
    if (offset > bytes.size() || length > bytes.size() - offset) return false;
    std::copy(bytes.begin() + offset, bytes.begin() + offset + length, buffer);
    return true;
  }
  std::vector<uint8_t> bytes;
};

TEST_F(DocumentPackageTest, SealedPackageOpensByPathFromMemoryAndByRanges) {
  const std::u16string path = SealPackage(folder_, u"s3cret");
  ZODElaborateDocument document;
  ZODOpenHelper& helper = document.GetOpenHelper();
  helper.SetFile(DLString(path.c_str()));
  helper.SetKind(u"CSF");
  // A missing password has a result of its own, and the same helper can then be given the password
  // and opened again without setting the file anew.
  EXPECT_EQ(helper.Open(), kOpenPasswordNeeded);
  helper.SetPassword(u"s3cret");
  ASSERT_EQ(helper.Open(), kOpenDone);
  EXPECT_TRUE(document.IsSecure());
  EXPECT_TRUE(document.IsRightGranted(0x1));
  ASSERT_EQ(document.GetPageCount(), 3);
  DLString label;
  document.GetPageLabel(label, 2);
  EXPECT_EQ(label.Compare(u"Plan"), 0);
  ASSERT_NE(document.GetPage(2), nullptr);
  EXPECT_TRUE(document.GetPage(2)->GetExtents().IsEqual(PageExtents(2)));
  EXPECT_EQ(document.GetBookMarkTree().GetTopLevel().size(), 2u);

  const std::vector<uint8_t> bytes = ReadAll(folder_.Native("sealed.csf"));
  ZODElaborateDocument fromMemory;
  // The container brings its index, pages and rasters along, so no document path is needed here,
  // unlike for an index in memory.
  fromMemory.GetOpenHelper().SetMemory(bytes.data(), static_cast<uint32_t>(bytes.size()));
  fromMemory.GetOpenHelper().SetKind(u"csf");
  fromMemory.GetOpenHelper().SetPassword(u"s3cret");
  ASSERT_EQ(fromMemory.GetOpenHelper().Open(), kOpenDone);
  EXPECT_TRUE(fromMemory.LoadPage(1));

  // Declared before the document that reads through it, so it is still there while pages are
  // loaded on demand.
  RangeHost host;
  host.bytes = bytes;
  ZODElaborateDocument streamed;
  streamed.GetOpenHelper().SetStream(&host);
  streamed.GetOpenHelper().SetKind(u"csf");
  streamed.GetOpenHelper().SetPassword(u"s3cret");
  ASSERT_EQ(streamed.GetOpenHelper().Open(), kOpenDone);
  EXPECT_TRUE(streamed.LoadPage(0));
  EXPECT_TRUE(streamed.GetPageExtents(0)->IsEqual(PageExtents(0)));

  // One flipped byte: the container does not open.
  host.bytes[host.bytes.size() / 2] ^= 0x40;
  ZODElaborateDocument damaged;
  damaged.GetOpenHelper().SetStream(&host);
  damaged.GetOpenHelper().SetKind(u"csf");
  damaged.GetOpenHelper().SetPassword(u"s3cret");
  const int result = damaged.GetOpenHelper().Open();
  // Which part the byte falls in depends on the container's layout, so the damage may show at
  // opening or only when a page is read. Pages are tried only if the opening succeeded.
  EXPECT_TRUE(result == kOpenFailed || !damaged.LoadPage(0) || !damaged.LoadPage(1) || !damaged.LoadPage(2));
}

// Pages written one at a time, each let go once written, while later pages are still burnt: a
// word a later page burns leaves the links of a page written before it too, in its file.
TEST(DocumentPackageLinks, AWordALaterPageBurnsLeavesTheLinksOfPagesWrittenBefore) {
  testsupport::ScratchFolder folder;
  ZODRedlineableDocument document;
  for (int page = 0; page < 2; ++page) {
    document.CreatePage(DLString(u"page"), DLString(), page);
    PageRecordWriter writer(*document.GetPage(page));
    writer.Header(600.0f, 400.0f, 0.01f);
    writer.TextFont(u"Arial", 20.0f, DLColor(0, 0, 0));
    writer.Text(page == 0 ? u"Contents" : u"Thornbury", DLPoint(50.0f, 300.0f), 0.0f);
    if (page == 0) {
      // The outline repeats its first point at the end to close the rectangle.
      const DLPoint outline[5] = {{50, 100}, {250, 100}, {250, 130}, {50, 130}, {50, 100}};
      writer.Hyperlink(outline, 5, u"Thornbury file", u"http://example.org/Thornbury/file", 1);
    }
    writer.End();
  }
  const DLString index = Wide(folder.Native("out/Index.xdl"));
  DLString scratch;
  // Here -1 and false stand where the delivery test passes its single page, so both pages belong
  // to this package. The release flag lets page 0 go as soon as it is written.
  ASSERT_EQ(document.BeginPackage(index, scratch, 2, -1, false, nullptr, nullptr, 2, 0, 0, false,
                                  kPackageReleaseWrittenPages),
            0);
  ASSERT_EQ(document.WritePackagePage(0), 0);
  EXPECT_FALSE(document.IsPageLoaded(0));
  const DLPoint all[4] = {{0, 0}, {600, 0}, {600, 400}, {0, 400}};
  bool rasters = false, vectors = false;
  // The area covers the whole 600 by 400 page, so its one word, "Thornbury", is burnt. This has to
  // happen after page 0 was written, or the case under test would not arise.
  ASSERT_TRUE(document.BurnInBlockout(1, all, 4, 0, rasters, vectors, DLColor(0, 0, 0)));
  ASSERT_EQ(document.WritePackagePage(1), 0);
  ASSERT_EQ(document.EndPackage(), 0);

  ZODElaborateDocument written;
  ASSERT_TRUE(written.OpenSourceFile(index, u"xdl"));
  std::vector<std::string> texts;
  // The rewriting call serves to read here: the function notes each text, leaves it alone and
  // returns false.
  written.GetPage(0)->GetDisplayList().RewriteLinkTexts([&](DLString& text) {
    texts.push_back(Narrow(text));
    return false;
  });
  // The burnt word goes and the rest stays: "/Thornbury/file" keeps both slashes and becomes
  // "//file", while "Thornbury file" also loses the space left in front.
  EXPECT_EQ(texts, (std::vector<std::string>{"http://example.org//file", "file"}));
}

}  // namespace
}  // namespace OXU
