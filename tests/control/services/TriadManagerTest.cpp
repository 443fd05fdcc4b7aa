// The triad manager opening the demo package and secure containers sealed by the sealing host:
// by path, from memory and through a byte-range stream; the open results as control errors;
// the compare document; rights and banners by compare view mode; the control document's queries.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>

#include "ControlFixture.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/ZODTriadManager.h"
#include "displaylist/document/SCFDataSecurity.h"
#include "displaylist/document/ZODOpenHelper.h"
#include "foundation/WarningList.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineAuthor.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlinePage.h"
#include "render/ZODIsoBanners.h"
#include "support/ScratchFolder.h"
#include "displaylist/document/SCFTestClock.h"

namespace OXU::testing {
namespace {

// Opens documents through a triad manager from a path, a memory block and a stream, then checks
// the returned code and what the manager and its documents answer. The fixture gives each of its
// cases a scratch folder, a recording control and a manager that talks to that control. A case
// scripts the control first, through its stream, view mode, prompt answer or view record, because
// the manager reads these during the call under test. Containers are sealed from the demo package
// with the restrictions a case needs. The ControlDocument cases work without a manager.
constexpr int64_t kDay = 24 * 3600;

class TriadManagerTest : public ::testing::Test {
 protected:
  // The warning list is not a member of the fixture, so it is emptied on both sides of a case:
  // earlier warnings cannot reach this one, nor its own the next.
  void SetUp() override { GetWarningList().Clear(); }
  void TearDown() override { GetWarningList().Clear(); }

  // Opens from the path alone: no memory block, and false for the stream. Returns the manager's
  // code, 0 when the document opened.
  int OpenPath(const std::string& path, const char16_t* kind) {
    return triad.OpenDocument(Wide(path), DLString(kind), nullptr, 0, false);
  }
  // The settings are the XML of the restrictions, empty for a container without them. The result
  // is the sealed file's path, ready for OpenPath.
  std::string Seal(const std::string& name, const std::string& settings, const std::string& network = "") {
    return SealDemoPackage(folder.path().string(), name, settings, network);
  }

  // The order of these members matters. The manager takes the control's address, so the control is
  // built before it, and destruction runs in reverse: the manager goes while the control and the
  // folder still exist.
  testsupport::ScratchFolder folder;
  RecordingControl control;
  ZODTriadManager triad{&control};
};

TEST_F(TriadManagerTest, OpensThePackageByPathAndShowsItsFirstPage) {
  ASSERT_EQ(OpenPath(DemoPackage(), u"xdl"), 0);
  CDLOXElaborateDocument* document = triad.GetDocument();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(triad.GetCurrentDocument(), document);
  EXPECT_EQ(document->GetPageCount(), 3);
  EXPECT_TRUE(document->IsPageLoaded(0));
  EXPECT_EQ(triad.GetView()->GetDocument(), document);
  EXPECT_EQ(triad.GetController()->GetDocument(), document);
  EXPECT_EQ(triad.GetView()->GetAttachedRedlineDocument(), &document->GetMarkupHost());
  EXPECT_EQ(Narrow(document->GetSourcePath()), DemoPackage());
  EXPECT_EQ(control.focusViewDialogs, 1);
  EXPECT_FALSE(document->IsImageOnly());
  // The open loads page 0 but not the whole package, so this stays false until LoadAllPages has
  // run.
  EXPECT_FALSE(document->AreAllPagesLoaded());
  EXPECT_TRUE(document->LoadAllPages(nullptr));
  EXPECT_TRUE(document->AreAllPagesLoaded());
  // The application received the control's texts.
  EXPECT_EQ(Narrow(DLString(triad.GetApp().GetText(1))), "Page ");
  EXPECT_EQ(Narrow(DLString(triad.GetApp().GetText(52))), "Table of Contents");

  // A file that is not there.
  EXPECT_EQ(OpenPath(folder.Native("missing/Index.xdl"), u"xdl"), 21);
  // Once the triad is destroyed there is no document to load into, so even the good path below
  // gives 21, the same code as a missing file.
  triad.DestroyTriad();
  EXPECT_EQ(triad.GetDocument(), nullptr);
  EXPECT_EQ(triad.LoadFile(Wide(DemoPackage()), u"xdl", nullptr, 0, false), 21) << "no current document";
}

TEST_F(TriadManagerTest, OpensContainersFromMemoryAndThroughAStream) {
  const std::string csf = Seal("plain", "");
  const std::vector<uint8_t> bytes = ReadFileBytes(csf);
  // The document keeps the caller's address, as the check on GetSourceBuffer shows, so the block
  // has to stay alive while the document may read from it.
  ASSERT_EQ(triad.OpenDocument(u"", u"csf", bytes.data(), static_cast<int32_t>(bytes.size()), false), 0);
  CDLOXElaborateDocument* document = triad.GetDocument();
  EXPECT_EQ(document->GetSourceBuffer(), bytes.data());
  EXPECT_EQ(document->GetSourcePath().GetLength(), 0);
  EXPECT_EQ(document->GetPageCount(), 3);
  EXPECT_TRUE(document->IsPageLoaded(0));
  EXPECT_FALSE(document->IsImageOnly()) << "several pages and no source path";
  EXPECT_EQ(Narrow(document->GetFileKind()), "csf");

  // A block of length 0 is ignored: the path opens.
  ASSERT_EQ(triad.OpenDocument(Wide(csf), u"csf", bytes.data(), 0, false), 0);
  EXPECT_EQ(triad.GetDocument()->GetSourceBuffer(), nullptr);
  EXPECT_EQ(Narrow(triad.GetDocument()->GetSourcePath()), csf);

  // The last argument of the open selects the control's stream, which must hold its bytes
  // beforehand. With neither path nor block given, a request count above 0 shows that the
  // container was read through the stream.
  control.stream.bytes = bytes;
  ASSERT_EQ(triad.OpenDocument(u"", u"csf", nullptr, 0, true), 0);
  EXPECT_EQ(triad.GetDocument()->GetSourceStream(), &control.stream);
  EXPECT_GT(control.stream.requests, 0);
  EXPECT_TRUE(triad.GetDocument()->IsPageLoaded(0));
}

TEST_F(TriadManagerTest, SecuredFileResultsBecomeControlErrors) {
  const int64_t now = std::time(nullptr);
  auto clock = std::make_shared<testsupport::FakeClock>(now, std::nullopt);
  auto lastSeen = std::make_shared<testsupport::MemoryLastSeen>();
  // The manager shares ownership of the clock and the last-seen store, so the loop below sets the
  // time of each case by changing these two objects in place.
  triad.SetContainerClock(clock, lastSeen);

  const std::string password = Seal("password", R"(<Password enable="true" string="Pa55-word"/>)");
  const std::string expiring = Seal("expiring", R"(<DateExpired enable="true" relativedays="1"/>)");
  const std::string future = Seal("future", R"(<StartDate enable="true" relativedays="5"/>)");
  const std::string network = Seal("network", R"(<NetworkPassword enable="true"/>)", "Corp-Net-7");
  std::string damaged = folder.Native("damaged.csf");
  {
    std::vector<uint8_t> bytes = ReadFileBytes(Seal("intact", ""));
    // Flips a single bit in the middle and keeps the length. That is enough for the container to
    // be refused with 21.
    bytes[bytes.size() / 2] ^= 0x20;
    std::ofstream(damaged, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

  struct Case {
    std::string path;
    int64_t localTime;
    int64_t lastSeenTime;
    int code;
    bool fatal;
  };
  // The container with one day to run opens at now, gives 102 with the clock five days on, and
  // gives 107 when the last-seen time lies five days ahead of the clock. The one that starts in
  // five days gives 105 at now. Of the refusals here, 109 alone is not fatal.
  const Case cases[] = {
      {password, now, 0, 101, true},       {expiring, now + 5 * kDay, 0, 102, true},
      {future, now, 0, 105, true},         {expiring, now, now + 5 * kDay, 107, true},
      {network, now, 0, 109, false},       {damaged, now, 0, 21, true},
      {expiring, now, 0, 0, false},
  };
  control.expiryText = u"12/31/2026";
  control.hostPrompt = 0;  // the host keeps the password dialogs away
  for (const Case& c : cases) {
    *clock = testsupport::FakeClock(c.localTime, std::nullopt);
    // Set for each case, because the last-seen time five days ahead used for 107 would otherwise
    // carry over into the cases after it.
    lastSeen->seconds = c.lastSeenTime;
    const int code = OpenPath(c.path, u"csf");
    EXPECT_EQ(code, c.code) << c.path;
    // A successful open has no error record, so the checks below are for refusals.
    if (code == 0) continue;
    CDLOXErrorManager errors(&control);
    errors.AddErrorCode(code);
    EXPECT_EQ(errors.HasFatalError(), c.fatal) << c.path;
    const CDLOXError& record = errors.GetErrors().front();
    if (code == 101) {
      EXPECT_EQ(Narrow(record.GetTitle()), "Secured by Kestrolin");
      EXPECT_EQ(record.HelpContext(), 82);
    }
    if (code == 102) {
      // The date shown is the control's expiryText taken as it is, not one worked out from the
      // container's own expiry.
      EXPECT_EQ(Narrow(record.GetMessage()), "File: Site Plan.xdl\r\n\r\nThis file expired on\r\n12/31/2026");
    }
  }
}

TEST(OpenResults, MapToControlCodes) {
  // Most results simply gain 100, as 5 becomes 105. Result 3 becomes 21, the code for a missing or
  // damaged file, while 8, 10, unknown and negative results all fall to 1.
  const std::pair<int, int> results[] = {{0, 0},   {1, 101}, {2, 102}, {3, 21}, {4, 104}, {5, 105}, {6, 106},
                                         {7, 107}, {8, 1},   {9, 109}, {10, 1}, {77, 1},  {-1, 1}};
  for (const auto& [result, code] : results) EXPECT_EQ(OpenResultToErrorCode(result), code) << result;
}

TEST_F(TriadManagerTest, ASecondCompareFileClosesTheFirst) {
  ASSERT_EQ(OpenPath(DemoPackage(), u"xdl"), 0);
  triad.GetDocument()->SetFileName(u"primary");
  const std::string csf = Seal("compare", "");
  ASSERT_EQ(triad.OpenCompareDocument(Wide(csf), u"csf", nullptr, 0, false), 0);
  // Opening a compare document does not make it the current one; the primary document keeps that
  // place.
  EXPECT_FALSE(triad.compareIsCurrent);
  EXPECT_TRUE(triad.IsCompareActive());
  EXPECT_TRUE(triad.GetCompareDocument()->IsPageLoaded(0));
  triad.GetCompareDocument()->SetFileName(u"first");
  // The search by file name ignores case and covers the primary and the compare document.
  EXPECT_EQ(triad.FindDocumentByFileName(u"FIRST"), triad.GetCompareDocument());
  ASSERT_EQ(triad.OpenCompareDocument(Wide(DemoPackage()), u"xdl", nullptr, 0, false), 0);
  EXPECT_EQ(triad.FindDocumentByFileName(u"first"), nullptr);
  EXPECT_EQ(triad.FindDocumentByFileName(u"Primary"), triad.GetDocument());

  // A failed compare file stays until it is closed.
  EXPECT_EQ(triad.OpenCompareDocument(Wide(folder.Native("none.csf")), u"csf", nullptr, 0, false), 21);
  // After a failed open the compare document exists but is not active, so a pointer that is not
  // null does not prove that there is something to compare. Ask IsCompareActive instead.
  EXPECT_NE(triad.GetCompareDocument(), nullptr);
  EXPECT_FALSE(triad.IsCompareActive());
  triad.CloseCompareDocument();
  EXPECT_EQ(triad.GetCompareDocument(), nullptr);
  EXPECT_EQ(triad.GetCurrentDocument(), triad.GetDocument());
}

TEST_F(TriadManagerTest, RightsAndBannersFollowTheCompareViewMode) {
  // The primary document may not be printed; the compare document is unsecured.
  const std::string csf = Seal("noprint", R"(<RightFlags><Printing enable="false"/></RightFlags>)");
  ASSERT_EQ(OpenPath(csf, u"csf"), 0);
  EXPECT_FALSE(triad.IsRightGranted(kSCFRightPrinting));
  // Mode 6 puts the question to the compare document. None is open yet, so the primary document's
  // refusal no longer counts and the right is granted.
  control.compareViewMode = 6;
  EXPECT_TRUE(triad.IsRightGranted(kSCFRightPrinting)) << "no compare document grants everything";
  ASSERT_EQ(triad.OpenCompareDocument(Wide(DemoPackage()), u"xdl", nullptr, 0, false), 0);

  struct Case {
    int mode;
    bool printing;
    bool printBanners;
  };
  // The controller's own compare mode is 5 in text compare (mode 10).
  const Case cases[] = {{5, false, false}, {6, true, true}, {10, false, true}, {7, false, true}};
  ZODIsoBanners& compareBanners = triad.GetCompareDocument()->GetIsoBanners();
  // Only the compare document gets a print banner, and the primary's text is emptied. A true
  // answer from HasPrintBanners therefore means that the compare document was asked, which happens
  // in modes 6, 10 and 7 but not in 5.
  compareBanners.printSet.SetText(u"Draft", kBannerTopLeft, false);
  triad.GetDocument()->GetIsoBanners().printSet.SetText(u"", kBannerTopLeft, false);
  // Printing follows the compare document in mode 6 alone. Modes 5, 10 and 7 give the primary's
  // refusal, even though the compare document would allow it.
  for (const Case& c : cases) {
    control.compareViewMode = c.mode;
    EXPECT_EQ(triad.IsRightGranted(kSCFRightPrinting), c.printing) << c.mode;
    EXPECT_EQ(triad.HasPrintBanners(), c.printBanners) << c.mode;
  }

  // Screen banners count in every mode.
  ZODIsoBanners& primaryBanners = triad.GetDocument()->GetIsoBanners();
  // All four screen texts are emptied first, so the watermark set afterwards is the one possible
  // reason for a true answer.
  primaryBanners.screenBanner.text.Empty();
  primaryBanners.screenWatermark.text.Empty();
  compareBanners.screenBanner.text.Empty();
  compareBanners.screenWatermark.text.Empty();
  EXPECT_FALSE(triad.HasScreenBanners());
  compareBanners.screenWatermark.text = u"COPY";
  for (int mode : {5, 6, 10}) {
    control.compareViewMode = mode;
    EXPECT_TRUE(triad.HasScreenBanners()) << mode;
  }
  // The banner references taken above belong to the documents closed here and must not be used
  // after this line. With no documents left, both questions answer false.
  triad.DestroyTriad();
  EXPECT_FALSE(triad.HasScreenBanners());
  EXPECT_FALSE(triad.HasPrintBanners());
}

TEST_F(TriadManagerTest, AnOpenHandsTheViewTheControlsViewRecordOnce) {
  // Sixteen different values, so that a field lost or swapped on the way to the view would show.
  control.initialViewRecord = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  ASSERT_EQ(OpenPath(DemoPackage(), u"xdl"), 0);
  ZODView& view = *triad.GetView();
  EXPECT_EQ(view.GetViewRecord(), control.initialViewRecord);
  // A view that already holds a record ignores a later one, so the control's record must be in
  // place before the open.
  view.SetInitialViewRecord(ZODView::ViewRecord{9});
  EXPECT_EQ(view.GetViewRecord(), control.initialViewRecord) << "the view keeps the record it has";
}

// Adds markups of `type` by `author` on `page` of the markup document.
void AddMarkups(ZODRedlineDocument& layer, int page, const char16_t* author, int32_t type, int count) {
  // Pages count from 0, and the result is used unchecked, so callers set the page count before
  // they add markups.
  ZODRedlinePage* target = layer.GetPage(page);
  for (int i = 0; i < count; ++i)
    target->FindOrAddAuthor(author)->CreateElement(type, nullptr, target, nullptr, 0, 0, false);
}

TEST_F(TriadManagerTest, MarkupCountsFollowTheLayersFlags) {
  ASSERT_EQ(OpenPath(DemoPackage(), u"xdl"), 0);
  CDLOXElaborateDocument& document = *triad.GetDocument();
  EXPECT_EQ(document.CountMarkups(kRedlineLine, false, false), 0);
  EXPECT_EQ(document.CountAllMarkups(false, false), 0);
  EXPECT_FALSE(document.AnyMarkupLayerReports()) << "no layer attached";

  // Came with the container: two lines, and one on a page past the document's three.
  ZODRedlineDocument embedded;
  embedded.SetEmbedded(true);
  embedded.SetPageCount(5);
  AddMarkups(embedded, 1, u"carol", kRedlineLine, 2);
  AddMarkups(embedded, 4, u"carol", kRedlineLine, 1);
  // The user's own markups: only alice's are editable.
  ZODRedlineDocument own;
  own.SetAuthorName(u"alice");
  own.SetPageCount(3);
  AddMarkups(own, 0, u"alice", kRedlineLine, 1);
  AddMarkups(own, 0, u"bob", kRedlineLine, 1);
  AddMarkups(own, 2, u"alice", kRedlineEllipse, 1);
  // A review markup, neither embedded nor marked.
  ZODRedlineDocument review;
  review.SetPageCount(3);
  AddMarkups(review, 0, u"dave", kRedlineLine, 4);
  document.GetMarkupHost().AttachReviewDocument(&embedded);
  document.GetMarkupHost().AttachEditDocument(&own);
  document.GetMarkupHost().AttachReviewDocument(&review);

  EXPECT_EQ(document.CountMarkups(kRedlineLine, false, false), 3 + 2 + 4);
  // The first flag keeps what the layer's author may edit: of alice's and bob's lines in the own
  // layer, hers alone. The second flag keeps the embedded layer, which gives its 3 lines below and
  // no ellipse, since the ellipse is in the own layer.
  EXPECT_EQ(document.CountMarkups(kRedlineLine, true, false), 1);
  EXPECT_EQ(document.CountMarkups(kRedlineLine, true, true), 3) << "burned in: no editable filter";
  EXPECT_EQ(document.CountMarkups(kRedlineEllipse, false, true), 0);
  // Per page over the document's three pages: the marked layer, or the embedded one.
  EXPECT_EQ(document.CountAllMarkups(false, false), 3);
  // The 3 are the own layer's two lines on page 0 and its ellipse on page 2; bob's line counts
  // despite the flag. The 2 below are the embedded lines on page 1, without the one on page 4. The
  // review layer adds to neither.
  EXPECT_EQ(document.CountAllMarkups(true, false), 3);
  EXPECT_EQ(document.CountAllMarkups(false, true), 2);

  EXPECT_FALSE(document.AnyMarkupLayerReports());
  // The lines and ellipse so far did not make a layer report; a single changemark does, even in
  // the review layer.
  AddMarkups(review, 2, u"dave", kRedlineChangemark, 1);
  EXPECT_TRUE(document.AnyMarkupLayerReports());
}

// No markup document keeps files on its pages, so every extraction fails; it must fail without
// leaving a file behind, wherever it was to go.
TEST_F(TriadManagerTest, EmbeddedFileExtractionFailsCleanly) {
  // Temporary files get a folder apart from the output's, so the scan at the end sees what the
  // extraction left there. The scope is declared after the folder and so ends before it.
  testsupport::ScratchFolder temp;
  testsupport::TempFolderScope tempScope(temp);
  const DLString output(folder.Wide("extracted.prc").c_str());
  DLString actual(u"as the caller left it");
  CDLOXElaborateDocument empty;
  EXPECT_FALSE(empty.ExtractEmbeddedFile(output, 0, 0, true, actual)) << "no pages";

  ASSERT_EQ(OpenPath(DemoPackage(), u"xdl"), 0);
  CDLOXElaborateDocument& document = *triad.GetDocument();
  // Pages -1 and 3 lie just outside the valid 0 to 2. Page 0 exists but holds no file, so its
  // extraction gets further before it fails.
  for (const int page : {-1, 3, 0}) {
    for (const bool createTemp : {false, true}) {
      EXPECT_FALSE(document.ExtractEmbeddedFile(output, page, 0, createTemp, actual)) << page << createTemp;
    }
  }
  EXPECT_EQ(Narrow(actual), "as the caller left it");
  EXPECT_TRUE(document.GetTempFiles().empty());
  EXPECT_FALSE(std::filesystem::exists(Narrow(output)));
  for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
    EXPECT_NE(entry.path().extension(), ".prc") << "the temporary file made for page 0 stays: " << entry.path();
  }
}

TEST(ControlDocument, MarkupIdsAreExactly32HexadecimalDigits) {
  GUID guid{};
  EXPECT_TRUE(ParseMarkupEntityId(u"00112233445566778899aabbccddeeff", guid));
  // Each pair of digits fills one byte in written order, so the pair aa is byte 10. The text is
  // not read as the GUID's integer fields, which on a little-endian machine would put 0x33 first.
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&guid)[0], 0x00);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&guid)[10], 0xAA);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&guid)[15], 0xFF);
  // The braced text and the one ending in G are both 32 characters long, so checking the length is
  // not enough: each character has to be a digit.
  for (const char16_t* bad : {u"00112233445566778899AABBCCDDEEF", u"00112233445566778899AABBCCDDEEFF0",
                              u"{00112233445566778899AABBCCDDEE}", u"00112233-4455-6677-8899-AABBCCDDEE",
                              u"00112233445566778899AABBCCDDEEFG", u""}) {
    EXPECT_FALSE(ParseMarkupEntityId(bad, guid)) << Narrow(DLString(bad));
  }
  CDLOXElaborateDocument document;
  // An unknown id and a malformed one both give null, so the caller cannot tell them apart by the
  // result.
  EXPECT_EQ(document.FindMarkupElement(u"00112233445566778899AABBCCDDEEFF"), nullptr) << "no markup attached";
  EXPECT_EQ(document.FindMarkupElement(u"{00112233445566778899AABBCCDDEE}"), nullptr);
}

TEST(ControlDocument, RasterExtensionsAndSources) {
  // Case does not matter and one leading point is dropped; with two points, as in ..png, the
  // extension is no longer known.
  for (const char16_t* raster : {u"jpg", u".JPEG", u"tiff", u"Tif", u"png", u".bmp"}) {
    EXPECT_TRUE(CDLOXElaborateDocument::IsRasterExtension(raster)) << Narrow(DLString(raster));
  }
  for (const char16_t* other : {u"pdf", u"..png", u"gif", u""}) {
    EXPECT_FALSE(CDLOXElaborateDocument::IsRasterExtension(other)) << Narrow(DLString(other));
  }
  CDLOXElaborateDocument document;
  const DLString scan(u"/scans/page.TIF");
  document.SetSourcePath(&scan);
  EXPECT_TRUE(document.IsImageOnly()) << "no pages, a raster source";
  const uint8_t block[4] = {1, 2, 3, 4};
  // A document has one source at a time: setting the memory block clears the path, and setting a
  // path, even a null one, clears the block.
  document.SetSourceMemory(block, 4);
  EXPECT_EQ(document.GetSourcePath().GetLength(), 0);
  EXPECT_FALSE(document.IsImageOnly());
  document.SetSourcePath(nullptr);
  EXPECT_EQ(document.GetSourceBuffer(), nullptr);
  // A document without pages counts as not loaded, and loading all of its pages fails instead of
  // succeeding with nothing to do.
  EXPECT_FALSE(document.AreAllPagesLoaded());
  EXPECT_FALSE(document.LoadAllPages(nullptr));
}

}  // namespace
}  // namespace OXU::testing
