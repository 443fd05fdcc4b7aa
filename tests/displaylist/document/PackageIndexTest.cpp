/*
 * Writes package indexes to a scratch folder and reads them back, and hands index text written by
 * hand to the in-memory reader, to pin down what is accepted and what is refused. SampleIndex
 * gives the index for the round trip, and the name test spoils a copy of it to show that the
 * writer refuses bad names too. A refusal shows as a false result, and for reads also as a warning
 * kind in the process-wide list. Tests that look at that list therefore clear it before the read
 * they check.
 */
#include "displaylist/document/PackageIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"
#include "foundation/WarningList.h"

namespace OXU {
namespace {

// Looks at kinds only, not at texts, so an entry left from an earlier read would count as well.
bool HasWarning(int kind) {
  for (const DLWarning& warning : GetWarningList().GetEntries())
    if (warning.kind == kind) return true;
  return false;
}

PackageIndex SampleIndex() {
  PackageIndex index;
  // The ampersand and angle brackets have to be escaped in XML, so the title comes back unchanged
  // only if both writer and reader handle that.
  index.title = u"Plans & <Sections>";
  index.textIndex = u"Text.idx";
  // The page files are not listed here: an index that names a page file among its other files is
  // refused.
  index.files = {u"Text.idx", u"Raster1.irl"};
  for (int i = 0; i < 2; ++i) {
    PackagePageEntry page;
    // The flag picks the ending: with true, page 1 is "Page1.zdl". Without compression the names
    // end in ".dl", as the count-only index below shows.
    page.pageId = MakePackagePageFileName(i, true);
    page.name = i == 0 ? DLString(u"Cover") : DLString();
    // These bounds and the unit scale are exact in binary, so a difference after reading back
    // would come from the text form and not from rounding.
    page.extents = DLRect::FromBounds(-1.5f, 0, 8.5f, 11);
    page.hasExtents = true;
    page.unitScale = 0.25f;
    // The two pages differ on purpose: the first has a name and no raster, the second a raster and
    // an empty name.
    if (i == 1) page.rasterIds = {u"Raster1.irl"};
    index.pages.push_back(std::move(page));
  }
  return index;
}

TEST(PackageIndexTest, WrittenIndexIsWellFormedAndReadsBack) {
  testsupport::ScratchFolder folder;
  const DLString path(folder.Wide("Index.xdl").c_str());
  ASSERT_TRUE(WritePackageIndex(path, SampleIndex()));
  // GTEST_SKIP leaves the whole test, so the steps below, the read-back among them, run only where
  // xmllint is installed.
  if (std::system("command -v xmllint >/dev/null 2>&1") != 0) GTEST_SKIP() << "xmllint is not installed";
  EXPECT_EQ(std::system(("xmllint --noout " + folder.Native("Index.xdl")).c_str()), 0);

  PackageIndex read;
  ASSERT_TRUE(ReadPackageIndex(path, read));
  EXPECT_TRUE(read.IsPackage());
  EXPECT_FALSE(read.IsSinglePage());
  EXPECT_TRUE(read.compressed);
  EXPECT_EQ(read.title.Compare(u"Plans & <Sections>"), 0);
  EXPECT_EQ(read.textIndex.Compare(u"Text.idx"), 0);
  ASSERT_EQ(read.files.size(), 2u);
  ASSERT_EQ(read.pages.size(), 2u);
  EXPECT_EQ(read.pages[1].pageId.Compare(u"Page1.zdl"), 0);
  EXPECT_EQ(read.pages[0].name.Compare(u"Cover"), 0);
  EXPECT_TRUE(read.pages[0].hasExtents);
  EXPECT_FLOAT_EQ(read.pages[0].extents.minX, -1.5f);
  EXPECT_FLOAT_EQ(read.pages[0].extents.maxY, 11.0f);
  EXPECT_FLOAT_EQ(read.pages[0].unitScale, 0.25f);
  ASSERT_EQ(read.pages[1].rasterIds.size(), 1u);
  EXPECT_EQ(read.pages[1].rasterIds[0].Compare(u"Raster1.irl"), 0);

  // An index without pages has an empty page list, and reads back so.
  PackageIndex empty = SampleIndex();
  // The reader is given the object that still holds two pages from the first read, so an empty
  // list afterwards shows that reading replaces old content and does not add to it.
  empty.pages.clear();
  ASSERT_TRUE(WritePackageIndex(path, empty));
  EXPECT_EQ(std::system(("xmllint --noout " + folder.Native("Index.xdl")).c_str()), 0);
  std::ifstream in(folder.Native("Index.xdl"));
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(in), {}).find("<PageList/>"), std::string::npos);
  ASSERT_TRUE(ReadPackageIndex(path, read));
  EXPECT_TRUE(read.pages.empty());
}

// Older writers put values in attributes, spelt "PageId", and left the page list out.
TEST(PackageIndexTest, ReadsAttributeFormsAndOlderLayouts) {
  const std::string withAttributes =
      "<?xml version=\"1.0\"?><OXUDLPackage OXUDLDocument=\"1.0\" TextIndex=\"Text.idx\" "
      "FontFile=\"Fonts.dat\"><PageList><Page PageId=\"first.dl\"><RasterFileList>"
      "<RasterFile RasterId=\"scan.tif\"/></RasterFileList></Page></PageList></OXUDLPackage>";
  PackageIndex index;
  ASSERT_TRUE(ReadPackageIndexFromMemory(withAttributes.data(), withAttributes.size(), index));
  // The root has no majorversion attribute in this layout, and the reader arrives at 1.
  EXPECT_EQ(index.majorVersion, 1);
  EXPECT_EQ(index.fontFile.Compare(u"Fonts.dat"), 0);
  ASSERT_EQ(index.pages.size(), 1u);
  EXPECT_EQ(index.pages[0].pageId.Compare(u"first.dl"), 0);
  EXPECT_EQ(index.pages[0].rasterIds[0].Compare(u"scan.tif"), 0);
  EXPECT_FALSE(index.pages[0].hasExtents);

  // With a count and no page list the reader makes the entries itself: 3 gives Page0.dl, Page1.dl
  // and Page2.dl. The ending is ".dl" because the index says its files are not compressed.
  const std::string countOnly =
      "<OXUDLPackage majorversion=\"2\"><OXUDLDocument>2.0.0</OXUDLDocument><PageCount>3</PageCount>"
      "<CompressedDLFiles>false</CompressedDLFiles></OXUDLPackage>";
  ASSERT_TRUE(ReadPackageIndexFromMemory(countOnly.data(), countOnly.size(), index));
  ASSERT_EQ(index.pages.size(), 3u);
  EXPECT_EQ(index.pages[2].pageId.Compare(u"Page2.dl"), 0);
}

// Names must be plain file names, and unique without regard to case: "P.dl" and "p.DL" count as
// the same page file. The rule covers pages, listed files, the text index, fonts and rasters
// alike.
TEST(PackageIndexTest, RejectsNamesThatLeaveThePackageFolder) {
  struct Case {
    const char* body;
    const char* why;
  };
  const Case cases[] = {
      {"<PageList><Page><PageID>../secret.dl</PageID></Page></PageList>", "parent folder"},
      {"<PageList><Page><PageID>/etc/passwd</PageID></Page></PageList>", "absolute path"},
      {"<PageList><Page><PageID>C:x.dl</PageID></Page></PageList>", "drive"},
      {"<PageList><Page><PageID>a\\b.dl</PageID></Page></PageList>", "backslash"},
      {"<PageList><Page><PageID>..</PageID></Page></PageList>", "dot-dot"},
      {"<PageList><Page><PageID></PageID></Page></PageList>", "empty page file"},
      {"<PageList><Page><PageID>P.dl</PageID></Page><Page><PageID>p.DL</PageID></Page></PageList>",
       "same page file twice"},
      {"<Files><File>Text.idx</File></Files><PageList><Page><PageID>TEXT.idx</PageID></Page></PageList>",
       "page file listed as another file"},
      {"<Files><File>a.irl</File><File>A.IRL</File></Files>", "listed twice"},
      {"<Files><File>x|y</File></Files>", "container separator"},
      {"<TextIndex>../Text.idx</TextIndex>", "text index"},
      {"<FontFile>sub/Fonts.dat</FontFile>", "font file"},
      {"<PageList><Page><PageID>P.dl</PageID><FontFile>../f</FontFile></Page></PageList>", "page font"},
      {"<PageList><Page><PageID>P.dl</PageID><RasterFileList><RasterFile><RasterId>/tmp/r.tif</RasterId>"
       "</RasterFile></RasterFileList></Page></PageList>",
       "raster"},
  };
  for (const Case& c : cases) {
    GetWarningList().Clear();
    // The wrapper is a valid version 2 root, so the body's name is the only reason for a refusal.
    const std::string text = std::string("<OXUDLPackage majorversion=\"2\"><OXUDLDocument>2</OXUDLDocument>") +
                             c.body + "</OXUDLPackage>";
    PackageIndex index;
    EXPECT_FALSE(ReadPackageIndexFromMemory(text.data(), text.size(), index)) << c.why;
    EXPECT_TRUE(HasWarning(3)) << c.why;
  }
  // The same sample is written without trouble in the first test, so the added file name alone
  // makes the writer refuse.
  PackageIndex unsafe = SampleIndex();
  unsafe.files.push_back(u"../outside");
  testsupport::ScratchFolder folder;
  EXPECT_FALSE(WritePackageIndex(DLString(folder.Wide("Index.xdl").c_str()), unsafe));
}

// Binary mode keeps every byte, so that offsets found in the text are offsets in the file.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An index that is not well-formed XML is refused whatever pages it names before the damage,
// with the parser's warning naming the file and the line, then warning 3: a package read up to a
// cut would lose the pages after it without a word.
TEST(PackageIndexTest, AnIndexCutOrUnclosedIsRefusedNamingTheFileAndTheLine) {
  testsupport::ScratchFolder folder;
  PackageIndex six;
  for (int i = 0; i < 6; ++i) {
    PackagePageEntry page;
    page.pageId = MakePackagePageFileName(i, true);
    six.pages.push_back(std::move(page));
  }
  const DLString path(folder.Wide("Index.xdl").c_str());
  ASSERT_TRUE(WritePackageIndex(path, six));
  // The undamaged index is read first, which shows that the refusals below come from the damage.
  PackageIndex whole;
  ASSERT_TRUE(ReadPackageIndex(path, whole));
  ASSERT_EQ(whole.pages.size(), 6u);

  const std::string text = ReadText(folder.Native("Index.xdl"));
  // "</Page>" is seven characters long, so this is the offset just past it. The closing bracket
  // keeps the search from stopping at "</PageID>" or "</PageList>".
  const size_t firstPageEnd = text.find("</Page>") + 7;
  const size_t rootEnd = text.rfind("</OXUDLPackage>");
  std::string leftOpen = text;
  // Without its end tag the first page takes the other five as children. They close themselves, so
  // the parser meets the first wrong tag at "</PageList>", which is the offset given for this
  // case.
  leftOpen.erase(firstPageEnd - 7, 7);
  const struct {
    const char* what;
    std::string bytes;
    size_t lineAt;  // the parser names the line of this offset
  } cases[] = {
      {"cut after its first page", text.substr(0, firstPageEnd), firstPageEnd},
      {"cut inside its second page", text.substr(0, firstPageEnd + 20), firstPageEnd + 20},
      {"unclosed", text.substr(0, rootEnd), rootEnd},
      {"a page left open", leftOpen, leftOpen.find("</PageList>")},
      {"a second root", text + "<OXUDLPackage/>", text.size()},
  };
  for (const auto& c : cases) {
    // The distance from the start of the array numbers the file, so the third case goes to
    // "damaged-2.xdl". This needs the loop variable to be a reference.
    const std::string name = std::string("damaged-") + std::to_string(&c - cases) + ".xdl";
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before it is read.
    std::ofstream(folder.Native(name), std::ios::binary) << c.bytes;
    GetWarningList().Clear();
    PackageIndex index;
    EXPECT_FALSE(ReadPackageIndex(DLString(folder.Wide(name).c_str()), index)) << c.what;
    const std::vector<DLWarning> warnings = GetWarningList().GetEntries();
    ASSERT_EQ(warnings.size(), 2u) << c.what;
    const int line = static_cast<int>(std::count(c.bytes.begin(), c.bytes.begin() + c.lineAt, '\n')) + 1;
    EXPECT_EQ(warnings[0].kind, 31) << c.what;
    EXPECT_EQ(DLString(warnings[0].message).ToMultiByte(false, DLString::EncUTF8, false),
              "XML parsing error around line #: " + std::to_string(line) + " in file: " + folder.Native(name))
        << c.what;
    EXPECT_EQ(warnings[1].kind, 3) << c.what;
    // The same from memory (a container's entry).
    EXPECT_FALSE(ReadPackageIndexFromMemory(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()), index)) << c.what;
  }
}

TEST(PackageIndexTest, NewerMajorVersionIsNotRead) {
  GetWarningList().Clear();
  // The text is well formed and its names are in order, so only the version can cause the refusal.
  // It has its own kind, 13, and not the 3 of a damaged index.
  const std::string text = "<OXUDLPackage majorversion=\"3\"><OXUDLDocument>3</OXUDLDocument></OXUDLPackage>";
  PackageIndex index;
  EXPECT_FALSE(ReadPackageIndexFromMemory(text.data(), text.size(), index));
  EXPECT_TRUE(HasWarning(13));
}

TEST(PackageIndexTest, MissingIndexFails) {
  GetWarningList().Clear();
  PackageIndex index;
  EXPECT_FALSE(ReadPackageIndex(u"/nonexistent/Index.xdl", index));
  // A file that is not there gives the same kind as one that is damaged.
  EXPECT_TRUE(HasWarning(3));
}

}  // namespace
}  // namespace OXU
