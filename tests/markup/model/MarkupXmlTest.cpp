// The markup XML document format at the document level: versions, pages written and read,
// GUIDs on save, the document's flags, embedded images, and saves that fail.
#include <gtest/gtest.h>

#include <cstring>

#include "MarkupWorld.h"
#include "foundation/FileIO.h"
#include "foundation/WarningList.h"
#include "foundation/XMLTree.h"
#include "markup/model/ZODRedlineRasterRecord.h"
#include "raster/ColorRasterImage.h"
#include "raster/MonochromeRasterImage.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

using namespace OXU;
using namespace markuptest;
using testsupport::CommandOutput;
using testsupport::ScratchFolder;

namespace {

// Picks the digits at positions 0, 2 and 4, so each part of the version must be a single digit:
// "2.9.1" works, while a version with minor 10 has to be spelled out in its own root element.
std::string DocumentText(const std::string& version, const std::string& rootAttributes, const std::string& pages) {
  std::string major = version.substr(0, 1), minor = version.substr(2, 1), revision = version.substr(4, 1);
  return "<OXUMarkupDocument majorversion=\"" + major + "\" minorversion=\"" + minor + "\" revision=\"" + revision +
         "\" " + rootAttributes + ">" + pages + "</OXUMarkupDocument>";
}

// A single polyline of two points by alice on page 0, so a document read in full counts one
// element.
const std::string kOnePage =
    "<PageList><Page index=\"0\" left=\"0\" bottom=\"0\" right=\"100\" top=\"50\"><AuthorList><Author name=\"alice\">"
    "<Polyline guid=\"000000000000000000000000000000A1\"><PointList pointcount=\"2\"><Point><x>1</x><y>2</y></Point>"
    "<Point><x>3</x><y>4</y></Point></PointList></Polyline></Author></AuthorList></Page></PageList>";

struct Reader {
  bool Read(const std::string& text, bool stamp = false) {
    // The warning list is shared by all readers. Clearing it here ties the warnings to the latest
    // read, so WarningKinds has to be called before another reader reads.
    GetWarningList().Clear();
    CXMLTree tree;
    EXPECT_TRUE(tree.ReadString(DLString(text.c_str())));
    return document.ReadXml(tree, u"file.xml", false, stamp, nullptr);
  }
  std::vector<int> WarningKinds() const {
    std::vector<int> kinds;
    for (const DLWarning& w : GetWarningList().TakeEntries()) kinds.push_back(w.kind);
    return kinds;
  }
  ZODRedlineDocument document;
};

// A higher revision alone is enough for refusal: 2.9.1 is above 2.9.0. The page count of 0 shows
// that the refused document's pages were not taken over.
TEST(MarkupXmlTest, VersionsAboveTheFormatAreRefused) {
  for (const char* version : {"2.9.1", "3.0.0"}) {
    Reader reader;
    EXPECT_FALSE(reader.Read(DocumentText(version, "", kOnePage))) << version;
    EXPECT_EQ(reader.WarningKinds(), std::vector<int>{14}) << version;
    EXPECT_EQ(reader.document.GetPageCount(), 0);
  }
  Reader stamp;
  // The parts compare as numbers, since as text "10" would sort below "9". A stamp that is too new
  // is reported as 19, where a document gets 14.
  EXPECT_FALSE(stamp.Read("<OXUMarkupStamp majorversion=\"2\" minorversion=\"10\" revision=\"0\"/>", true));
  EXPECT_EQ(stamp.WarningKinds(), std::vector<int>{19});
  // The revision matters only when the minor version is equal: 2.8.5 is accepted because 8 is
  // below 9.
  for (const char* version : {"2.9.0", "2.8.5"}) {
    Reader reader;
    EXPECT_TRUE(reader.Read(DocumentText(version, "", kOnePage))) << version;
    EXPECT_EQ(reader.document.CountMatchingElements(0, false, false), 1) << version;
  }
}

TEST(MarkupXmlTest, FlagsPagesAndStampsAsRead) {
  Reader upper, yes;
  // "True" is accepted with its capital letter, while "yes" leaves the flag off without failing
  // the read.
  EXPECT_TRUE(upper.Read(DocumentText("2.9.0", "redactallrasters=\"True\"", "")));
  EXPECT_TRUE(upper.document.GetRedactAllRasters());
  EXPECT_EQ(upper.document.GetPageCount(), 0);
  EXPECT_TRUE(yes.Read(DocumentText("2.9.0", "redactallrasters=\"yes\"", "")));
  EXPECT_FALSE(yes.document.GetRedactAllRasters());

  Reader badChild;
  // An unexpected element in the page list fails the whole read, whereas an impossible page index
  // below only skips that page. Both give warning 12.
  EXPECT_FALSE(badChild.Read(DocumentText("2.9.0", "", "<PageList><Sheet/></PageList>")));
  EXPECT_EQ(badChild.WarningKinds(), std::vector<int>{12});

  // An index no page can have is skipped with a warning; the other pages are read.
  Reader farPage;
  EXPECT_TRUE(farPage.Read(DocumentText(
      "2.9.0", "", "<PageList><Page index=\"2000000000\"/><Page index=\"1\"><AuthorList/></Page></PageList>")));
  // The count follows the highest index that was accepted: page 1 alone makes two pages.
  EXPECT_EQ(farPage.document.GetPageCount(), 2);
  EXPECT_EQ(farPage.WarningKinds(), std::vector<int>{12});

  Reader stamp;
  // The stamp's XML names no author, so the document's own is set beforehand.
  stamp.document.SetAuthorName(u"alice");
  // A stamp root with nothing inside is refused, although its version is fine.
  EXPECT_FALSE(stamp.Read("<OXUMarkupStamp majorversion=\"2\" minorversion=\"9\" revision=\"0\"/>", true));
  EXPECT_EQ(stamp.WarningKinds(), std::vector<int>{20});
  EXPECT_TRUE(stamp.Read("<OXUMarkupStamp majorversion=\"2\" minorversion=\"9\" revision=\"0\"><Stamp left=\"10\" "
                         "bottom=\"20\"><Elements><Polygon><PointList pointcount=\"1\"><Point><x>1</x><y>1</y></Point>"
                         "</PointList></Polygon></Elements></Stamp></OXUMarkupStamp>",
                         true));
  // Points in a stamp are relative to its left and bottom: 1,1 in a stamp placed at 10,20 becomes
  // 11,21.
  DLPoint placed;
  ASSERT_TRUE(stamp.document.GetPage(0)->GetAuthors()[0]->GetElements()[0]->GetPoint(placed, 0));
  EXPECT_FLOAT_EQ(placed.x, 11.0f);
  EXPECT_FLOAT_EQ(placed.y, 21.0f);
}

// A document with a line on page 1 of 3, saved into a scratch folder.
struct SavedWorld {
  SavedWorld() {
    document.SetOwner(&owner);
    document.SetAuthorName(u"alice");
    document.SetPageCount(3);
    ZODRedlinePage* page = document.GetPage(1);
    line = page->FindOrAddAuthor(u"alice")->CreateElement(kRedlinePolyline, nullptr, page, nullptr, 0, 0, false);
    line->AddPoint(DLPoint(1.0f, 2.0f));
  }
  // Returns the bytes that reached the disk, so tests examine the file and not the document in
  // memory. Saving to the same leaf again replaces the file.
  std::string Save(const std::string& leaf) {
    EXPECT_TRUE(document.Save(DLString(folder.Wide(leaf).c_str()), false, nullptr));
    return testsupport::ReadBytes(folder.Native(leaf));
  }
  ScratchFolder folder;
  FakeChangemarkRegistry owner;
  ZODRedlineDocument document;
  // Owned by its author on page 1, so it is valid only while the document lives.
  CRedlineElement* line = nullptr;
};

TEST(MarkupXmlTest, OnlyPagesWithLiveMarkupsAreWritten) {
  SavedWorld world;
  const std::string text = world.Save("one.xml");
  EXPECT_NE(text.find("<Page index=\"1\""), std::string::npos);
  EXPECT_EQ(text.find("<Page index=\"0\""), std::string::npos);
  EXPECT_NE(text.find("<QIVInfo v1=\"4\" v2=\"5\" v3=\"0\" v4=\"125\"/>"), std::string::npos);
  EXPECT_FALSE(world.document.IsModified());
  world.line->Delete();
  // With the only markup deleted, the page list itself is left out and not written empty.
  EXPECT_EQ(world.Save("one.xml").find("PageList"), std::string::npos);
}

TEST(MarkupXmlTest, SavingUnderANewNameRenewsGuidsUnlessACopyIsSaved) {
  SavedWorld world;
  world.Save("first.xml");
  // Read after the first save, so that the comparisons cover the later saves alone.
  const GUID before = world.line->GetGuid();
  const std::string guidText = Utf8(System::GuidToHexString(before));
  // For a copy, document and file differ: the line in memory keeps its GUID and the file gets
  // another. The rename further down changes the GUID in memory, and the file holds the same new
  // one.
  world.document.SetSavingCopy(true);
  const std::string copy = world.Save("copy.xml");
  EXPECT_TRUE(System::SameGuid(world.line->GetGuid(), before));
  EXPECT_EQ(copy.find(guidText), std::string::npos);  // the file carries a new one
  EXPECT_NE(copy.find("guid=\""), std::string::npos);
  world.document.SetSavingCopy(false);
  const std::string renamed = world.Save("renamed.xml");
  EXPECT_FALSE(System::SameGuid(world.line->GetGuid(), before));
  EXPECT_NE(renamed.find(Utf8(System::GuidToHexString(world.line->GetGuid()))), std::string::npos);
  // Saved under the name the document already has, so the missing GUIDs are due to this flag and
  // not to a rename.
  world.document.SetOmitGuidsOnWrite(true);
  EXPECT_EQ(world.Save("renamed.xml").find("guid=\""), std::string::npos);
}

TEST(MarkupXmlTest, AFailedSaveWarnsKeepsTheOldFileAndStaysModified) {
  SavedWorld world;
  const std::string old = world.Save("kept.xml");
  // The successful save cleared the modified flag. It is set again so that the check after the
  // failed save can show that it survives.
  world.document.SetModified();
  GetWarningList().Clear();
  {
    // The document is longer than 64 bytes, so writing cannot finish. The inner block ends the
    // limit before the rest of the test runs.
    testsupport::FileSizeLimit limit(64);
    EXPECT_FALSE(world.document.Save(DLString(world.folder.Wide("kept.xml").c_str()), false, nullptr));
  }
  const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].kind, 15);
  // rfind with position 0 tests the beginning only; the rest of the message contains the path.
  EXPECT_EQ(Utf8(warnings[0].message).rfind("Could not write to file: ", 0), 0u);
  EXPECT_TRUE(world.document.IsModified());
  // Identical bytes show that the failed write did not go over the existing file.
  EXPECT_EQ(testsupport::ReadBytes(world.folder.Native("kept.xml")), old);
}

// --- Embedded images ---

std::unique_ptr<CRasterImage> Picture(int depth, uint8_t fill) {
  std::unique_ptr<CRasterImage> image;
  if (depth == 1) {
    image = std::make_unique<CMonochromeRasterImage>();
  } else {
    auto colour = std::make_unique<CColorRasterImage>();
    // The depth is set before Create, because the size of the buffer depends on it. A colour image
    // left alone has 24 bits.
    if (depth == 32) colour->SetColorDepth(32);
    image = std::move(colour);
  }
  EXPECT_TRUE(image->Create(16, 8));
  // Fills the whole buffer, any padding at the row ends included, so two pictures with the same
  // fill are equal in every byte.
  std::memset(image->GetBits(), fill, static_cast<size_t>(image->GetImageSize()));
  return image;
}

TEST(MarkupXmlTest, SimilarImagesShareARecordWithinNoiseOnly) {
  SavedWorld world;
  GUID first{}, second{}, found{};
  auto picture = Picture(24, 100);
  world.document.RegisterImage(u"/a/plan.png", *picture, first, world.line);
  // Registering does not look for an equal picture: the same image under the same name gives a
  // second record with its own GUID.
  world.document.RegisterImage(u"/a/plan.png", *picture, second, world.line);
  EXPECT_FALSE(System::SameGuid(first, second));
  EXPECT_EQ(world.document.GetImageRecordCount(), 2);
  picture->GetBits()[5] = 255;  // off by 155 in one byte
  EXPECT_EQ(world.document.AcquireSimilarImage(*picture, u"b", found, world.line), nullptr);
  picture->GetBits()[5] = 150;  // off by 50: within the noise
  EXPECT_NE(world.document.AcquireSimilarImage(*picture, u"b", found, world.line), nullptr);
  // Both records match equally well, and the earlier one is returned.
  EXPECT_TRUE(System::SameGuid(found, first));
  // The same rule with a background of zeros: one byte that is 200 off prevents the match although
  // all the others are equal.
  auto oneOff = Picture(24, 0);
  oneOff->GetBits()[0] = 200;
  auto zero = Picture(24, 0);
  ZODRedlineDocument other;
  other.RegisterImage(u"z", *zero, found, nullptr);
  EXPECT_EQ(other.AcquireSimilarImage(*oneOff, u"z", found, nullptr), nullptr);
  // The name given when the similar image was acquired now leads to the first record, and case is
  // ignored: "b" was given, "B" is looked up.
  EXPECT_EQ(world.document.AcquireImageByName(u"B", found, world.line), world.document.AcquireImageByGuid(first, nullptr));
}

// The "Image" elements of a saved file, decoded by python3's base64 into files (one run for all).
std::vector<std::pair<std::string, std::string>> DecodedImages(const ScratchFolder& folder, const std::string& leaf) {
  CXMLTree tree;
  System::FileIOStandard io;
  EXPECT_TRUE(tree.ReadFile(folder.Wide(leaf).c_str(), CXMLFileAccess{&io, false, true}));
  std::vector<std::pair<std::string, std::string>> images;
  std::string arguments;
  // A file without an image list gives an empty result.
  const CXMLElement* list = tree.FindChild(u"ImageList");
  for (int i = 0; list != nullptr && i < list->GetChildCount(); ++i) {
    const CXMLElement& image = *list->GetChild(i);
    const std::string base64 = folder.Native("image" + std::to_string(i) + ".b64");
    const std::string file = folder.Native("image" + std::to_string(i));
    testsupport::WriteBytes(base64, Utf8(image.GetValue()));
    arguments += " " + base64 + " " + file;
    // The first string joins depth and type, such as "24 image/jpeg"; the second is the path of
    // the decoded file.
    images.emplace_back(Utf8(image.GetAttributeValue(u"bitdepth")) + " " + Utf8(image.GetAttributeValue(u"mimetype")), file);
  }
  // The arguments come in pairs, input then output, which is why the loop starts at 1 and steps by
  // 2. The line break in the script is needed, because Python does not allow a for loop after a
  // semicolon. Decoding outside the tested code keeps its own base64 writer from confirming
  // itself.
  CommandOutput("python3 -c 'import base64,sys\nfor i in range(1, len(sys.argv), 2): "
                "open(sys.argv[i+1],\"wb\").write(base64.b64decode(open(sys.argv[i]).read()))'" + arguments);
  return images;
}

TEST(MarkupXmlTest, ImagesAreWrittenAsPngOrJpegThatCheckersAccept) {
  if (CommandOutput("command -v pngcheck && command -v djpeg && command -v python3").empty())
    GTEST_SKIP() << "pngcheck, djpeg (libjpeg-turbo-progs) or python3 is missing";
  SavedWorld world;
  GUID guid{};
  // Each round overwrites the GUID, so after the loop it names the 32-bit picture, which is looked
  // up again after reading back.
  for (int depth : {1, 24, 32}) world.document.RegisterImage(u"pic", *Picture(depth, 0x5A), guid, world.line);
  world.Save("images.xml");
  const auto images = DecodedImages(world.folder, "images.xml");
  // The images appear in the order in which they were registered. Only the 24-bit picture is
  // stored as JPEG; the other two depths are stored as PNG.
  ASSERT_EQ(images.size(), 3u);
  EXPECT_EQ(images[0].first, "1 image/png");
  EXPECT_EQ(images[1].first, "24 image/jpeg");
  EXPECT_EQ(images[2].first, "32 image/png");
  for (int i : {0, 2}) EXPECT_NE(CommandOutput("pngcheck " + images[i].second).find("OK"), std::string::npos) << i;
  EXPECT_NE(CommandOutput("djpeg -pnm " + images[1].second + " | head -c 2"), "");
  // P6 is the header of a colour PPM; a grey JPEG would give P5.
  EXPECT_EQ(CommandOutput("djpeg -pnm " + images[1].second + " | head -1"), "P6\n");

  // Read back: the records carry the pictures again.
  ZODRedlineDocument reread;
  DLString name(world.folder.Wide("images.xml").c_str());
  ASSERT_TRUE(reread.Open(name, 0));
  ASSERT_EQ(reread.GetImageRecordCount(), 3);
  // Asked with a GUID that was read from the file, this gives the record that already carries the
  // picture.
  ZODRedlineRasterRecord* record = reread.AddRasterRecord(guid, false);
  ASSERT_NE(record, nullptr);
  ASSERT_NE(record->GetImage(), nullptr);
  EXPECT_EQ(record->GetImage()->GetBitsPerPixel(), 32);
  EXPECT_EQ(record->GetImage()->GetWidth(), 16);
}

TEST(MarkupXmlTest, ImagesWhoseUsersAreAllDeletedAreNotWritten) {
  SavedWorld world;
  GUID guid{};
  world.document.RegisterImage(u"pic", *Picture(1, 0xF0), guid, world.line);
  EXPECT_NE(world.Save("used.xml").find("<ImageList>"), std::string::npos);
  // A live markup that does not use the picture keeps the document from being empty, so the
  // missing image list can only come from the deletion of the picture's sole user.
  CRedlineElement* other =
      world.document.GetPage(0)->FindOrAddAuthor(u"alice")->CreateElement(kRedlinePolyline, nullptr, world.document.GetPage(0), nullptr, 0, 0, false);
  other->AddPoint(DLPoint(0.0f, 0.0f));
  world.line->Delete();
  EXPECT_EQ(world.Save("used.xml").find("ImageList"), std::string::npos);
}

TEST(MarkupXmlTest, ImageElementsAreReadWithinWhatTheirTextHolds) {
  ZODRedlineRasterRecord record;
  CXMLTree tree;
  // The element claims two billion bytes but holds four base64 characters, which decode to three.
  // Reading it still succeeds, with no image made.
  ASSERT_TRUE(tree.ReadString(u"<Image guid=\"0123456789ABCDEF0123456789ABCDE\" bitdepth=\"24\" mimetype=\"image/gif\" "
                              u"bytesize=\"2000000000\" encoding=\"base64\">AAAA</Image>"));
  EXPECT_TRUE(record.ReadXml(&tree));
  EXPECT_EQ(record.GetImage(), nullptr);  // no reader for the type
  EXPECT_TRUE(System::SameGuid(record.GetGuid(), GUID{}));  // 31 digits: the GUID stays
  EXPECT_FALSE(record.ReadXml(nullptr));
}

}  // namespace

namespace {

TEST(MarkupXmlTest, TheFileTestBeforeOpening) {
  ScratchFolder folder;
  // Writes the text to a file of that name first, so each case is judged from disk.
  const auto status = [&folder](const std::string& leaf, const std::string& text) {
    testsupport::WriteBytes(folder.Native(leaf), text);
    return ZODRedlineDocument::ReadVersionFromFile(DLString(folder.Wide(leaf).c_str()), nullptr);
  };
  EXPECT_EQ(ZODRedlineDocument::ReadVersionFromFile(DLString(), nullptr), 12);
  EXPECT_EQ(status("plain.txt", "no markup, no XML"), 12);
  // Well-formed XML with a foreign root gets its own status, distinct from text that is not XML at
  // all.
  EXPECT_EQ(status("other.xml", "<Other/>"), 11);
  EXPECT_EQ(status("new.xml", DocumentText("3.0.0", "", "")), 14);
  EXPECT_EQ(status("nobase.xml", DocumentText("2.9.0", "", "")), 36);  // no base page to compare with
  // A stamp passes without a base page, where a document of the same version above gives 36.
  EXPECT_EQ(status("stamp.xml", "<OXUMarkupStamp majorversion=\"2\" minorversion=\"9\" revision=\"0\"/>"), 1);
}

TEST(MarkupXmlTest, MergingAFileBringsItsMarkupsToTheActiveDocument) {
  SavedWorld saved;
  saved.Save("other.xml");
  ZODRedlineMarkupHost host{nullptr};
  ZODRedlineDocument active;
  // Merging needs a document that a host knows as its active one, so both steps come before the
  // call. The review document below has neither and is refused.
  active.SetMarkupHost(&host);
  host.AttachEditDocument(&active);
  active.SetAuthorName(u"alice");
  EXPECT_TRUE(active.MergeMarkupFile(DLString(saved.folder.Wide("other.xml").c_str()), 0));
  EXPECT_EQ(active.CountMatchingElements(0, false, false), 1);
  EXPECT_EQ(host.GetRedlineDocuments().size(), 1u);  // the scratch document is gone again
  ZODRedlineDocument review;
  EXPECT_FALSE(review.MergeMarkupFile(DLString(saved.folder.Wide("other.xml").c_str()), 0));
}

}  // namespace
