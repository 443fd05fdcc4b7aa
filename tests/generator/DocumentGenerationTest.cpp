// Documents whose sources loaders read: pages read when first asked for, appended sources,
// publishing all pages or one, swapping pages out, and blockouts burnt into generated pages.
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "GeneratorFixture.h"
#include "displaylist/document/ZODTextIndex.h"
#include "displaylist/elements/CDLUIDoNothingCallback.h"
#include "geometry/CPointList.h"
#include "hosts/render/PageRendering.h"
#include "raster/RasterImage.h"
#include "support/CommandOutput.h"

namespace OXU::testing {
namespace {

// Pages of 8.5 by 11 inches in hundredths: a line and a line of text each.
std::string Page(const std::string& name, const std::string& text) {
  return "page \"" + name +
         "\"\n0x8001 [f32 0 0 850 1100] f32 0.01 text \"in\" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0\n"
         "0x2003 f32 4\n0x1001 f32 100 500 750 500\n0x2013 chars \"Arial\"\n0x200E f32 40\n"
         "0x1027 i32 " + std::to_string(text.size()) + " text \"" + text +
         "\" f32 100 900 0 u8 0 255 255 255 0 null\n";
}

const std::string kThreePages = Page("One", "First one") + Page("Two", "Second two") + Page("Three", "Third three") +
                                "bookmarks\n0x800F text \"Second page\" null null null i32 0 1 1 null u32 0 i32 0 "
                                "f32 0 0 0 0 0 i32 0\n";

// The page's text without the line end that closes its last line.
std::string Text(ZODDocument& document, int page) {
  ZODPage* content = document.GetPage(page);
  DLString text;
  if (content) content->GetText(text);
  std::string utf8 = Utf8(std::u16string_view(text.GetData(), text.GetLength()));
  while (!utf8.empty() && (utf8.back() == '\n' || utf8.back() == '\r')) utf8.pop_back();
  return utf8;
}

std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Utf16(const std::string& ascii) {
  std::string out;
  for (char c : ascii) out += std::string{c, '\0'};
  return out;
}

bool HaveTool(const char* name) { return !testsupport::CommandOutput(std::string("command -v ") + name).empty(); }

class DocumentGeneration : public GeneratorTest {
 protected:
  DLString Folder(const std::string& leaf) {
    std::filesystem::create_directories(scratch.path() / leaf);
    return DLString(scratch.Wide(leaf + "/Index.xdl").c_str());
  }
  // Thumbnails as a host draws them, recorded: page and size.
  void RecordThumbnails() {
    document.SetThumbnailRenderer([this](ZODDocument&, int page, int size, const DLString& file) {
      thumbnails.emplace_back(page, size);
      std::ofstream(std::filesystem::path(std::u16string(file.GetData()))) << "jpeg";
      return true;
    });
  }
  std::vector<std::pair<int, int>> thumbnails;
};

TEST_F(DocumentGeneration, ASourceOpensWithItsPagesReadWhenAskedFor) {
  ASSERT_TRUE(document.OpenSourceFile(Source("three.oxt", kThreePages), DLString()));
  EXPECT_EQ(document.GetPageCount(), 3);
  DLString label;
  document.GetPageLabel(label, 1);
  EXPECT_EQ(label.Compare(u"Two"), 0);
  EXPECT_FALSE(document.IsPageLoaded(1));
  EXPECT_EQ(Text(document, 1), "Second two");
  EXPECT_TRUE(document.IsPageLoaded(1));
  EXPECT_FALSE(document.IsPageLoaded(2));
  EXPECT_EQ(document.GetBookMarkTree().GetTopLevel().size(), 1u);
  EXPECT_EQ(document.GetDocumentPageIndex(Source("three.oxt", kThreePages), 2), 2);

  // A source no loader reads opens nothing and says why.
  GetWarningList().Clear();
  EXPECT_FALSE(document.OpenSourceFile(Source("broken.oxt", "0x1001 nonsense\n"), DLString()));
  EXPECT_EQ(document.GetPageCount(), 0);
  EXPECT_FALSE(GetWarningList().GetEntries().empty());
}

TEST_F(DocumentGeneration, PublishingWritesPagesIndexTextSizesAndThumbnails) {
  ASSERT_TRUE(document.OpenSourceFile(Source("three.oxt", kThreePages), DLString()));
  ZODPublishOptions& options = document.GetPublishOptions();
  options.pageSizes = true;
  options.metricPageSizes = true;
  options.thumbnails = 2;
  options.thumbnailSize = 64;
  RecordThumbnails();
  const DLString index = Folder("all");
  DLString error;
  ASSERT_EQ(document.PublishAllPages(index, error, nullptr, nullptr, 2, 0, 0, false, 0), 0) << Utf8(error.GetData());
  const std::filesystem::path folder = scratch.path() / "all";
  for (const char* name : {"Page0.zdl", "Page1.zdl", "Page2.zdl", "ThumbNail_1.jpg", "ThumbNail_3.jpg"})
    EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
  EXPECT_EQ(thumbnails, (std::vector<std::pair<int, int>>{{0, 64}, {1, 64}, {2, 64}}));
  EXPECT_EQ(FileText(folder / "PageSizes.txt"), "1 215.90 279.40\n2 215.90 279.40\n3 215.90 279.40\n");
  // Each page's entry of the text index is the page's text, so offsets are running indexes.
  ZODTextIndex text;
  ASSERT_TRUE(text.Read(DLString(scratch.Wide("all/Text.idx").c_str())));
  for (int page = 0; page < 3; ++page) {
    DLString expected;
    document.GetPage(page)->GetText(expected);
    ASSERT_NE(text.GetPageText(page), nullptr);
    EXPECT_EQ(text.GetPageText(page)->Compare(expected.GetData()), 0) << page;
  }
  if (HaveTool("xmllint")) {
    EXPECT_EQ(testsupport::CommandOutput("xmllint --noout '" + (folder / "Index.xdl").string() + "' 2>&1; echo $?"), "0\n");
  }

  // A page list: the pages renumbered from 0, bookmarks with them; the first page's thumbnail only.
  options.thumbnails = 1;
  thumbnails.clear();
  const std::vector<int> pages{1, 2};
  ASSERT_EQ(document.PublishAllPages(Folder("part"), error, &pages, nullptr, 2, 0, 0, false, 0), 0);
  const std::string part = FileText(scratch.path() / "part/Index.xdl");
  EXPECT_NE(part.find("<PageCount>2</PageCount>"), std::string::npos) << part;
  EXPECT_NE(part.find("name=\"Second page\""), std::string::npos) << part;
  EXPECT_NE(part.find("page=\"0\""), std::string::npos) << part;
  EXPECT_EQ(thumbnails, (std::vector<std::pair<int, int>>{{1, 64}}));
}

// The host of a package delivered page by page: it knows where the complete package lies.
class DeliveringHost : public CDLUIDoNothingCallback {
 public:
  bool FindPageFile(const char16_t*, int page, char16_t* buffer, int capacity) override {
    asked.push_back(page);
    const std::u16string answer = complete;
    if (static_cast<int>(answer.size()) >= capacity) return false;
    std::copy(answer.begin(), answer.end(), buffer);
    buffer[answer.size()] = 0;
    return true;
  }
  std::u16string complete;
  std::vector<int> asked;
};

TEST_F(DocumentGeneration, ASinglePagePublishedAloneOpensAndAsksForTheOthers) {
  ASSERT_TRUE(document.OpenSourceFile(Source("three.oxt", kThreePages), DLString()));
  const DLString single = Folder("single");
  ASSERT_TRUE(document.PublishSinglePage(single, 1));
  const std::filesystem::path folder = scratch.path() / "single";
  EXPECT_TRUE(std::filesystem::exists(folder / "Page1.zdl"));
  EXPECT_FALSE(std::filesystem::exists(folder / "Page0.zdl"));
  const std::string index = FileText(folder / "Index.xdl");
  EXPECT_NE(index.find("<SinglePageXDL>1</SinglePageXDL>"), std::string::npos) << index;
  EXPECT_FALSE(document.PublishSinglePage(single, 3)) << "no such page";

  DLString error;
  ASSERT_EQ(document.PublishAllPages(Folder("complete"), error, nullptr, nullptr, 2, 0, 0, false, 0), 0);
  DeliveringHost host;
  host.complete = scratch.Wide("complete/Index.xdl");
  ZODElaborateDocument delivered;
  delivered.SetUICallback(&host);
  ASSERT_TRUE(delivered.OpenSourceFile(single, u"xdl"));
  EXPECT_EQ(delivered.GetPageCount(), 3);
  EXPECT_EQ(Text(delivered, 1), "Second two");
  EXPECT_TRUE(host.asked.empty());
  EXPECT_EQ(Text(delivered, 0), "First one");
  EXPECT_EQ(host.asked, std::vector<int>{0});
}

TEST_F(DocumentGeneration, AppendedSourcesFollowPadAndStartOnTheirOwnSide) {
  const DLString three = Source("three.oxt", kThreePages);
  const DLString one = Source("one.oxt", Page("Extra", "Only one"));
  ASSERT_TRUE(document.OpenSourceFile(three, DLString()));
  // Three pages: with the flag a blank page comes first.
  EXPECT_EQ(document.AppendSourceDocument(one, DLString(), -1, -1, true), 2);
  EXPECT_EQ(document.GetPageCount(), 5);
  EXPECT_EQ(Text(document, 3), "");
  EXPECT_EQ(Text(document, 4), "Only one");
  EXPECT_EQ(document.GetDocumentPageIndex(one, 0), 4);
  // One past the end leaves an empty entry before the pages.
  EXPECT_EQ(document.AppendSourceDocument(one, u"oxt", 6, -1, false), 1);
  EXPECT_EQ(document.GetPageCount(), 7);
  EXPECT_FALSE(document.LoadPage(5));
  EXPECT_EQ(Text(document, 6), "Only one");
  // Inserted in front, the pages after move up with their texts.
  EXPECT_EQ(document.AppendSourceDocument(one, DLString(), 0, -1, false), 1);
  EXPECT_EQ(Text(document, 0), "Only one");
  EXPECT_EQ(Text(document, 2), "Second two");
  EXPECT_EQ(document.GetDocumentPageIndex(three, 1), 2);
  // Files that cannot be read add nothing.
  const int before = document.GetPageCount();
  EXPECT_LE(document.AppendSourceDocument(DLString(scratch.Wide("absent.oxt").c_str()), DLString(), -1, -1, true), 0);
  EXPECT_LE(document.AppendSourceDocument(Source("bad.oxt", "0x1001 nonsense\n"), DLString(), -1, -1, false), 0);
  EXPECT_EQ(document.GetPageCount(), before);
}

TEST_F(DocumentGeneration, PageNumbersOfAnAppendedSourceCountFromWhereItStands) {
  // A link to the source's page 1 and a bookmark on it.
  const DLString linked = Source("linked.oxt", Page("L0", "Front") +
                                                   "0x100F i32 2 [f32 0 0 1 1] text \"next\" text \"1\" i32 2\n" +
                                                   Page("L1", "Back") +
                                                   "bookmarks\n0x800F text \"Back page\" null null null i32 0 1 1 null "
                                                   "u32 0 i32 0 f32 0 0 0 0 0 i32 0\n");
  ASSERT_TRUE(document.OpenSourceFile(Source("three.oxt", kThreePages), DLString()));
  ASSERT_EQ(document.AppendSourceDocument(linked, DLString(), -1, -1, false), 2);
  // Another source in front moves it up by one more page before its pages are read.
  ASSERT_EQ(document.AppendSourceDocument(Source("one.oxt", Page("X", "Only")), DLString(), 0, -1, false), 1);
  ZODPage* front = document.GetPage(4);
  ASSERT_NE(front, nullptr);
  const std::string dump = DumpPage(*front);
  EXPECT_NE(dump.find("Link = 5\n"), std::string::npos) << dump;
  std::map<std::string, int> pages;
  for (const auto& bookmark : document.GetBookMarkTree().GetTopLevel())
    pages[Utf8(std::u16string_view(bookmark->name.GetData(), bookmark->name.GetLength()))] = bookmark->page;
  // The bookmarks follow their pages.
  EXPECT_EQ(pages["Second page"], 2);
  EXPECT_EQ(pages["Back page"], 5);
}

// A package joins with every page it holds: its page files are read where they now stand, its
// links and bookmarks follow them, and an index that cannot be read adds nothing.
TEST_F(DocumentGeneration, APackageJoinsWithItsOwnPages) {
  const DLString linked = Source("linked.oxt", Page("L0", "Front") +
                                                   "0x100F i32 2 [f32 0 0 1 1] text \"next\" text \"1\" i32 2\n" +
                                                   Page("L1", "Back") +
                                                   "bookmarks\n0x800F text \"Back page\" null null null i32 0 1 1 null "
                                                   "u32 0 i32 0 f32 0 0 0 0 0 i32 0\n");
  ASSERT_TRUE(document.OpenSourceFile(linked, DLString()));
  DLString error;
  const DLString package = Folder("package");
  ASSERT_EQ(document.PublishAllPages(package, error, nullptr, nullptr, 2, 0, 0, false, 0), 0) << Utf8(error.GetData());

  ASSERT_TRUE(document.OpenSourceFile(Source("three.oxt", kThreePages), DLString()));
  ASSERT_EQ(document.AppendSourceDocument(package, DLString(), 1, -1, false), 2);
  ASSERT_EQ(document.GetPageCount(), 5);
  EXPECT_EQ(Text(document, 0), "First one");
  EXPECT_EQ(Text(document, 1), "Front");
  EXPECT_EQ(Text(document, 2), "Back");
  EXPECT_EQ(Text(document, 3), "Second two");
  EXPECT_EQ(document.GetDocumentPageIndex(package, 1), 2);
  ZODPage* front = document.GetPage(1);
  ASSERT_NE(front, nullptr);
  EXPECT_NE(DumpPage(*front).find("Link = 2\n"), std::string::npos) << DumpPage(*front);
  std::map<std::string, int> pages;
  for (const auto& bookmark : document.GetBookMarkTree().GetTopLevel())
    pages[Utf8(std::u16string_view(bookmark->name.GetData(), bookmark->name.GetLength()))] = bookmark->page;
  EXPECT_EQ(pages["Second page"], 3);
  EXPECT_EQ(pages["Back page"], 2);

  std::filesystem::create_directories(scratch.path() / "damaged");
  std::ofstream(scratch.path() / "damaged" / "Index.xdl") << "<Document><Page";
  EXPECT_LE(document.AppendSourceDocument(DLString(scratch.Wide("damaged/Index.xdl").c_str()), DLString(), -1, -1,
                                          false),
            0);
  EXPECT_EQ(document.GetPageCount(), 5);
}

// Read page after page, a long source keeps only the loader's pages used last: the others go
// and come back as they were when asked for again, while a page changed in memory (its text
// removed, a block coloured) stays with its change however many pages are read after it.
TEST_F(DocumentGeneration, OnlyTheLoaderPagesUsedLastStayLoadedAndChangedPagesKeepTheirChange) {
  std::string source;
  for (int page = 0; page < 40; ++page) source += Page("P" + std::to_string(page), "Text of page " + std::to_string(page));
  ASSERT_TRUE(document.OpenSourceFile(Source("forty.oxt", source), DLString()));
  ASSERT_EQ(document.GetPageCount(), 40);
  ASSERT_TRUE(document.RemoveTextRange(3, 0, 4));
  const std::string changed = Text(document, 3);
  ASSERT_NE(changed, "Text of page 3");
  const auto loaded = [&] {
    int count = 0;
    for (int page = 0; page < document.GetPageCount(); ++page) count += document.IsPageLoaded(page) ? 1 : 0;
    return count;
  };
  for (int page = 0; page < 40; ++page) {
    ASSERT_EQ(Text(document, page), page == 3 ? changed : "Text of page " + std::to_string(page));
    EXPECT_LE(loaded(), ZODDocument::kLoaderPagesKept + 1) << "after page " << page;
  }
  EXPECT_FALSE(document.IsPageLoaded(0)) << "used longest ago";
  EXPECT_TRUE(document.IsPageLoaded(3)) << "changed in memory";
  EXPECT_TRUE(document.IsPageLoaded(39));
  EXPECT_EQ(Text(document, 0), "Text of page 0") << "read again as it was";
  EXPECT_EQ(Text(document, 3), changed);
}

TEST_F(DocumentGeneration, PageLinksOfASourceSplitByAnInsertionLeadToTheirPages) {
  // Page 0 links to the source's page 2, page 2 back to page 0; page 0 reports content type 1.
  const std::string link0 = "0x100F i32 2 [f32 0 0 1 1] text \"on\" text \"2\" i32 2\n11 i32 64 text \"\"\n";
  const std::string link2 = "0x100F i32 2 [f32 0 0 1 1] text \"back\" text \"0\" i32 2\n";
  const DLString split = Source("split.oxt", Page("A0", "First") + link0 + Page("A1", "Second") +
                                                 Page("A2", "Third") + link2);
  ASSERT_TRUE(document.OpenSourceFile(split, DLString()));
  EXPECT_TRUE(document.IsPageLoaded(0)) << "the open reads the first page";
  EXPECT_FALSE(document.IsPageLoaded(1)) << "and no other";
  EXPECT_TRUE(document.FirstSourceIsKindOne());
  // Two pages go in after the first: the loaded page's link follows its target, and the
  // pages read later number their links where the targets now stand.
  ASSERT_EQ(document.AppendSourceDocument(Source("two.oxt", Page("B0", "Between") + Page("B1", "Among")),
                                          DLString(), 1, -1, false),
            2);
  ASSERT_EQ(Text(document, 4), "Third");
  EXPECT_EQ(document.GetDocumentPageIndex(split, 2), 4);
  EXPECT_NE(DumpPage(*document.GetPage(0)).find("Link = 4\n"), std::string::npos);
  EXPECT_NE(DumpPage(*document.GetPage(4)).find("Link = 0\n"), std::string::npos);
  // A page swapped out before a further insertion is read back with its links moved on.
  document.SavePageFiles(4, 0);
  ASSERT_FALSE(document.IsPageLoaded(0));
  ASSERT_EQ(document.AppendSourceDocument(Source("one.oxt", Page("C", "Front")), DLString(), 0, -1, false), 1);
  EXPECT_NE(DumpPage(*document.GetPage(1)).find("Link = 5\n"), std::string::npos);
  EXPECT_TRUE(document.FirstSourceIsKindOne()) << "the first source is still the one that reported";
}

TEST_F(DocumentGeneration, APagePublishedAloneTakesItsRasterFilesAlong) {
  CColorRasterImage scan;
  scan.Create(30, 20);
  scan.Fill(0x0000FF);
  const std::string png = Utf8(scratch.Wide("scan.png"));
  ASSERT_TRUE(scan.SavePngFile(scratch.Wide("scan.png").c_str(), false));
  const std::string reference = "0x100B u8 1 f32 0 0 0 0 0 0 f32 10 0 0 10 100 100 u8 255 255 255 0 text \"" + png +
                                "\" f32 1 u32 13369376 u8 0\n";
  ASSERT_TRUE(document.OpenSourceFile(Source("scan.oxt", Page("A", "Cover") + Page("B", "Scan") + reference),
                                      DLString()));
  ASSERT_TRUE(document.PublishSinglePage(Folder("single"), 1));
  const std::filesystem::path folder = scratch.path() / "single";
  const std::string index = FileText(folder / "Index.xdl");
  EXPECT_NE(index.find("<RasterId>Raster0.png</RasterId>"), std::string::npos) << index;
  ASSERT_TRUE(std::filesystem::exists(folder / "Raster0.png"));
  if (HaveTool("pngcheck")) {
    EXPECT_EQ(testsupport::CommandOutput("pngcheck -q '" + (folder / "Raster0.png").string() + "' && echo ok"), "ok\n");
  }
  if (HaveTool("xmllint")) {
    EXPECT_EQ(testsupport::CommandOutput("xmllint --noout '" + (folder / "Index.xdl").string() + "' 2>&1 && echo ok"),
              "ok\n");
  }
  // The delivered page draws its scan again from the package.
  ZODElaborateDocument delivered;
  ASSERT_TRUE(delivered.OpenSourceFile(Folder("single"), u"xdl"));
  ASSERT_EQ(delivered.GetPageRasterFiles(1).size(), 1u);
  EXPECT_NE(delivered.GetPage(1), nullptr);
}

TEST_F(DocumentGeneration, SourcesThatAppendEachOtherAreAppendedOnce) {
  // Each source's page asks for the other to be appended, and the first also for itself.
  const std::string first = Utf8(scratch.Wide("first.oxt"));
  const std::string second = Utf8(scratch.Wide("second.oxt"));
  const DLString path = Source("first.oxt", Page("A", "First") + "0x1023 text \"" + first + "\" u8 0\n" +
                                                "0x1023 text \"" + second + "\" u8 0\n");
  Source("second.oxt", Page("B", "Second") + "0x1023 text \"" + first + "\" u8 0\n");
  ASSERT_TRUE(document.OpenSourceFile(path, DLString()));
  for (int page = 0; page < document.GetPageCount(); ++page) ASSERT_NE(document.GetPage(page), nullptr) << page;
  // first, second (appended while the first page was read), first again (asked by second).
  EXPECT_EQ(document.GetPageCount(), 3);
  EXPECT_EQ(Text(document, 1), "Second");
}

TEST_F(DocumentGeneration, LoaderVersionsAreRecordedOnce) {
  const std::string version = "0x8003 text \"Loader Version Info: oxt2dl 1.2.3.4\"\n";
  ASSERT_TRUE(document.OpenSourceFile(Source("versions.oxt", Page("A", "a") + version + Page("B", "b") + version),
                                      DLString()));
  ASSERT_NE(document.GetPage(0), nullptr);
  ASSERT_NE(document.GetPage(1), nullptr);
  ASSERT_EQ(document.GetLoaderVersions().size(), 1u);
  EXPECT_EQ(document.GetLoaderVersions()[0].GetVersionText().Compare(u"1.2.3.4"), 0);
}

TEST_F(DocumentGeneration, PagesSwappedOutAreReadAgainAndTheirFilesGoWithTheDocument) {
  std::filesystem::path swapped;
  {
    ZODElaborateDocument own;
    own.SetReportCallback(&report);
    ASSERT_TRUE(own.OpenSourceFile(Source("three.oxt", kThreePages), DLString()));
    ASSERT_NE(own.GetPage(0), nullptr);
    ASSERT_NE(own.GetPage(1), nullptr);
    own.SavePageFiles(1, 1 << 20);
    EXPECT_FALSE(own.IsPageLoaded(0));
    EXPECT_TRUE(own.IsPageLoaded(1));
    swapped = std::filesystem::path(std::u16string(own.GetPageFile(0).GetData()));
    EXPECT_TRUE(std::filesystem::exists(swapped));
    EXPECT_EQ(Text(own, 0), "First one");
  }
  EXPECT_FALSE(std::filesystem::exists(swapped));
  EXPECT_FALSE(std::filesystem::exists(swapped.parent_path()));
}

// Pixels of the raster at page points (hundredths of an inch on a 96 dpi drawing).
const uint8_t* PixelAt(const CColorRasterImageDC& raster, float x, float y) {
  const int column = static_cast<int>(x * 0.96f);
  const int row = static_cast<int>((1100 - y) * 0.96f);
  const int64_t stride = RasterRowStride(raster.GetWidth(), 24);
  return raster.GetBits() + (raster.GetHeight() - 1 - row) * stride + 3 * column;
}

TEST_F(DocumentGeneration, ABlockoutLeavesOnlyItsColourAndNoTextBehind) {
  const std::string source = Page("Plan", "Alpha Beta Gamma") + "bookmarks\n0x800F text \"Beta\" null null null "
                             "i32 0 0 1 null u32 0 i32 0 f32 0 0 0 0 0 i32 0\n";
  ASSERT_TRUE(document.OpenSourceFile(Source("plan.oxt", source), DLString()));
  ZODPage* page = document.GetPage(0);
  ASSERT_NE(page, nullptr);
  CPointList alpha;
  ASSERT_EQ(page->GetTextRectangles(0, 4, alpha), 1);
  // The text line and a piece of the line below; "Alpha" peeks through.
  std::vector<DLPoint> points{{90, 880}, {800, 880}, {800, 960}, {90, 960},
                              {300, 470}, {500, 470}, {500, 530}, {300, 530}};
  for (int i = 0; i < 4; ++i) points.push_back(alpha.GetPoints()[i]);
  bool raster = true;
  bool vector = false;
  ASSERT_TRUE(document.BurnInBlockout(0, points.data(), 8, 4, raster, vector, DLColor(255, 0, 0)));
  EXPECT_FALSE(raster);
  EXPECT_TRUE(vector);
  EXPECT_EQ(Text(document, 0).find("Beta"), std::string::npos);
  EXPECT_EQ(Text(document, 0).find("Gamma"), std::string::npos);
  EXPECT_NE(Text(document, 0).find("Alpha"), std::string::npos);
  EXPECT_NE(document.GetBookMarkTree().GetTopLevel()[0]->name.Compare(u"Beta"), 0);

  CColorRasterImageDC drawing;
  ASSERT_TRUE(RenderPageToRaster(*document.GetPage(0), PageRenderSize{}, drawing));
  for (const DLPoint& at : {DLPoint{400, 500}, DLPoint{700, 920}, DLPoint{95, 885}}) {
    const uint8_t* pixel = PixelAt(drawing, at.x, at.y);
    EXPECT_EQ(std::vector<int>({pixel[2], pixel[1], pixel[0]}), std::vector<int>({255, 0, 0})) << at.x << "," << at.y;
  }

  // Published again, neither the text index nor the page file holds the covered words.
  document.GetPublishOptions().compressedPageFiles = false;
  DLString error;
  ASSERT_EQ(document.PublishAllPages(Folder("burnt"), error, nullptr, nullptr, 2, 0, 0, false, 0), 0);
  for (const char* name : {"Text.idx", "Page0.dl", "Index.xdl"}) {
    const std::string bytes = FileText(scratch.path() / "burnt" / name);
    EXPECT_EQ(bytes.find(Utf16("Gamma")), std::string::npos) << name;
    EXPECT_EQ(bytes.find("Beta"), std::string::npos) << name;
  }
  EXPECT_NE(FileText(scratch.path() / "burnt/Text.idx").find(Utf16("Alpha")), std::string::npos);
}

// The package names its source document without what burns took from the pages, burn after
// burn, and keeps the rest of the name.
TEST_F(DocumentGeneration, TheSourceDocumentNamedLosesEveryBurntWord) {
  ASSERT_TRUE(document.OpenSourceFile(Source("Gamma-Beta.oxt", Page("Plan", "Alpha Beta Gamma")), DLString()));
  for (const char16_t* covered : {u"Beta", u"Gamma"}) {
    // Where the word stands in the page's text as the last burn left it.
    DLString text;
    document.GetPage(0)->GetText(text);
    const int first = text.Find(covered);
    ASSERT_GE(first, 0);
    CPointList word;
    const int last = first + static_cast<int>(std::u16string(covered).size()) - 1;
    ASSERT_EQ(document.GetPage(0)->GetTextRectangles(first, last, word), 1);
    bool raster = false, vector = false;
    ASSERT_TRUE(document.BurnInBlockout(0, word.GetPoints(), 4, 0, raster, vector, DLColor(0, 0, 0)));
  }
  DLString error;
  ASSERT_EQ(document.PublishAllPages(Folder("burnt"), error, nullptr, nullptr, 2, 0, 0, false, 0), 0);
  const std::string index = FileText(scratch.path() / "burnt" / "Index.xdl");
  EXPECT_EQ(index.find("Beta"), std::string::npos);
  EXPECT_EQ(index.find("Gamma"), std::string::npos);
  EXPECT_NE(index.find("-.oxt"), std::string::npos) << index;
}

TEST_F(DocumentGeneration, ATableOfContentsGoesInFrontAndLeadsToItsEntries) {
  const DLString three = Source("three.oxt", kThreePages);
  const DLString linked = Source("linked.oxt", Page("L0", "Front") +
                                                   "0x100F i32 2 [f32 0 0 1 1] text \"next\" text \"1\" i32 2\n" +
                                                   Page("L1", "Back"));
  ASSERT_TRUE(document.OpenSourceFile(three, DLString()));
  ASSERT_EQ(document.AppendSourceDocument(linked, DLString(), -1, -1, false), 2);
  ASSERT_NE(document.GetPage(3), nullptr) << "a page loaded before the contents go in";
  const std::string longTitle(200, 'W');
  const std::vector<ZODContentsEntry> entries{
      {u"three.oxt", 0}, {u"linked.oxt", 3}, {DLString(longTitle.c_str()), 4}, {u"nowhere", 9}};
  EXPECT_EQ(document.BuildTableOfContents({}, u"Table of Contents"), 0);
  ASSERT_EQ(document.BuildTableOfContents(entries, u"Table of Contents"), 1);
  ASSERT_EQ(document.GetPageCount(), 6);
  DLString label;
  document.GetPageLabel(label, 0);
  EXPECT_EQ(label.Compare(u"TOC"), 0);
  // The lines and their page numbers (counted from 1), one link per entry that has a page, the
  // long title cut short to leave room for its number.
  const std::string text = Text(document, 0);
  for (const char* part : {"Table of Contents\n", "three.oxt 2\n", "linked.oxt 5\n", "nowhere"})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
  EXPECT_EQ(text.find(longTitle), std::string::npos);
  const std::string dump = DumpPage(*document.GetPage(0));
  for (const char* link : {"Link = 1\n", "Link = 4\n", "Link = 5\n"})
    EXPECT_NE(dump.find(link), std::string::npos) << link;
  EXPECT_EQ(dump.find("Link = 10\n"), std::string::npos) << "an entry beyond the document leads nowhere";
  // The pages behind moved up with their links and bookmarks.
  EXPECT_EQ(Text(document, 1), "First one");
  EXPECT_NE(DumpPage(*document.GetPage(4)).find("Link = 5\n"), std::string::npos);
  const auto& bookmarks = document.GetBookMarkTree().GetTopLevel();
  ASSERT_EQ(bookmarks.size(), 2u);
  EXPECT_EQ(bookmarks[0]->name.Compare(u"Table of Contents"), 0);
  EXPECT_EQ(bookmarks[0]->page, 0);
  EXPECT_EQ(bookmarks[1]->page, 2) << "\"Second page\" follows its page";

  // Drawn: the heading and the lines show in ink, the margin stays white.
  CColorRasterImageDC drawing;
  ASSERT_TRUE(RenderPageToRaster(*document.GetPage(0), PageRenderSize{}, drawing));
  const auto inked = [&](float left, float bottom, float right, float top) {
    for (float y = bottom; y < top; y += 1.0f)
      for (float x = left; x < right; x += 1.0f)
        if (PixelAt(drawing, x, y)[0] < 128) return true;
    return false;
  };
  EXPECT_TRUE(inked(100, 964, 400, 1000)) << "heading";
  EXPECT_TRUE(inked(100, 904, 200, 922)) << "first line";
  EXPECT_TRUE(inked(700, 904, 750, 922)) << "its page number";
  EXPECT_FALSE(inked(10, 10, 90, 1090)) << "left margin";

  // Published, the index lists the contents page first and its bookmark first.
  const DLString index = Folder("contents");
  DLString error;
  ASSERT_EQ(document.PublishAllPages(index, error, nullptr, nullptr, 2, 0, 0, false, 0), 0);
  if (HaveTool("xmllint")) {
    const std::string path = (scratch.path() / "contents/Index.xdl").string();
    EXPECT_EQ(testsupport::CommandOutput("xmllint --xpath 'string(//PageList/Page[1]/Name)' '" + path + "'"), "TOC\n");
    EXPECT_EQ(testsupport::CommandOutput("xmllint --xpath 'count(//PageList/Page)' '" + path + "'"), "6\n");
    EXPECT_EQ(testsupport::CommandOutput("xmllint --xpath 'string(//BookmarkList/Bookmark[1]/@name)' '" + path + "'"),
              "Table of Contents\n");
  }
}

}  // namespace
}  // namespace OXU::testing
