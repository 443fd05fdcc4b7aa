// The markup host over a base document: attached documents, the DXF export of a page's
// markups (read back by ezdxf), text quadrilaterals of a package page against the ink that
// oxu-render draws, and redactions burnt into pages whenever they are loaded.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "MarkupWorld.h"
#include "displaylist/document/ZODElaborateDocument.h"
#include "displaylist/elements/ZODDrawTruetypeText.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "geometry/CPointList.h"
#include "markup/model/DxfWriter.h"
#include "markup/model/RedlineBlockoutElement.h"
#include "markup/model/RedlineLineElements.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

using namespace OXU;
using namespace markuptest;

namespace {

// Each byte becomes one UTF-16 unit, which is right for ASCII paths only; a multi-byte UTF-8
// character would turn into several wrong ones.
DLString Wide(const std::string& text) { return DLString(std::u16string(text.begin(), text.end()).c_str()); }

// A line that records the pages its redaction is burnt into, standing in for a redaction.
class RecordingRedaction : public CRedlineLineElement {
 public:
  bool ApplyRedaction(int pageIndex) override {
    burnt.push_back(pageIndex);
    return true;
  }
  // Page indexes in the order of the calls. A page burnt twice is listed twice, so comparing with
  // {0} also proves that it was burnt just once.
  std::vector<int> burnt;
};

// Keeps a plain pointer before the unique_ptr is moved away, since the author owns the redaction
// from then on. The result is valid only as long as the author holds the markup.
RecordingRedaction* AddRedaction(ZODRedlineDocument& document, int page, const char16_t* author) {
  auto redaction = std::make_unique<RecordingRedaction>();
  RecordingRedaction* kept = redaction.get();
  ZODRedlinePage* on = document.GetPage(page);
  on->FindOrAddAuthor(author)->Adopt(std::move(redaction), on);
  return kept;
}

// A line that writes itself as a DXF polyline, as the markups' own writers will.
class DxfLine : public CRedlineLineElement {
 public:
  void WriteDxf(OXU_FILE* file, const DLString& layerName) const override {
    DxfWritePolyline(file, layerName, 1, false, GetPoints(), GetPointCount(), u"CONTINUOUS");
  }
};

// Adopts a DxfLine instead of having the author create a line, so that each live markup writes one
// entity and the export test can tell the markups apart by their layers.
CRedlineElement* AddLine(ZODRedlineDocument& document, const char16_t* author, DLPoint from, DLPoint to) {
  ZODRedlinePage* page = document.GetPage(0);
  CRedlineElement* line = page->FindOrAddAuthor(author)->Adopt(std::make_unique<DxfLine>(), page);
  line->AddPoint(from);
  line->AddPoint(to);
  return line;
}

// The host keeps a pointer to the base, so the base is declared first and destroyed last. Tests
// declare their documents after this object, which lets them go while the host they were attached
// to still exists.
struct HostOverBase {
  HostOverBase() {
    base.CreatePage(u"", u"plan.dwg", 0);
    base.GetPage(0)->SetExtents(DLRect::FromBounds(0, 0, 200, 100));
  }
  ZODRedlineableDocument base;
  ZODRedlineMarkupHost host{&base};
};

// Attaching for review leaves a document inactive; attaching for editing makes it the active one.
// Detaching the active document leaves none active: the remaining review document is not promoted
// in its place.
TEST(RedlineMarkupHostTest, AttachingMakesOneActiveDocument) {
  HostOverBase world;
  ZODRedlineDocument review, own;
  world.host.AttachReviewDocument(&review);
  world.host.AttachEditDocument(&own);
  EXPECT_EQ(world.host.GetRedlineDocuments().size(), 2u);
  EXPECT_EQ(world.host.GetActiveRedlineDocument(), &own);
  EXPECT_TRUE(own.IsActive());
  EXPECT_FALSE(review.IsActive());
  EXPECT_EQ(review.GetBaseDocument(), &world.base);
  EXPECT_EQ(review.GetMarkupHost(), &world.host);
  world.host.DetachRedlineDocument(&own);
  EXPECT_EQ(world.host.GetActiveRedlineDocument(), nullptr);
  EXPECT_EQ(world.host.GetRedlineDocuments(), std::vector<ZODRedlineDocument*>{&review});
}

TEST(RedlineMarkupHostTest, MergingAttachedDocumentsMovesTheirMarkupsIntoTheActiveOne) {
  HostOverBase world;
  ZODRedlineDocument own, review, embedded;
  own.SetAuthorName(u"alice");
  world.host.AttachEditDocument(&own);
  world.host.AttachReviewDocument(&review);
  embedded.SetEmbedded(true);
  world.host.AttachReviewDocument(&embedded);
  AddLine(review, u"bob", DLPoint(1, 1), DLPoint(5, 5));
  EXPECT_TRUE(world.host.MergeAttachedDocuments(false));
  // The review document leaves the list once its markups have moved, while the embedded one stays
  // attached.
  EXPECT_EQ(world.host.GetRedlineDocuments(), (std::vector<ZODRedlineDocument*>{&own, &embedded}));
  std::vector<DLString> authors;
  // Bob keeps his name through the move: his line is not credited to alice, the author of the
  // active document.
  own.GetPageAuthors(0, authors);
  ASSERT_EQ(authors.size(), 2u);
  EXPECT_EQ(Utf8(authors[1]), "bob");
  EXPECT_EQ(own.CountPageElements(0, true), 1);
  EXPECT_TRUE(own.IsModified());
}

TEST(RedlineMarkupHostTest, DxfExportHasOneLayerPerAuthorAndRaisedExtents) {
  testsupport::ScratchFolder folder;
  const DLString path = Wide(folder.Native("page.dxf"));
  HostOverBase world;
  // With no document attached the export returns false and leaves no file behind, not even an
  // empty one.
  EXPECT_FALSE(world.host.ExportMarkupsDXF(path, 0));
  EXPECT_FALSE(std::ifstream(folder.Native("page.dxf")).good());

  ZODRedlineDocument first, second;
  // The layer name takes the file name without its folder and extension, so alice's line in
  // /work/site/first.xml lands on Markup-first-alice.
  first.SetFileName(u"/work/site/first.xml");
  second.SetFileName(u"second.xml");
  AddLine(first, u"alice", DLPoint(10, 10), DLPoint(50, 60));
  AddLine(second, u"bob", DLPoint(20, 20), DLPoint(80, 30));
  AddLine(second, u"carol", DLPoint(30, 20), DLPoint(90, 30));
  // Dave's only markup is deleted, which separates layers from entities: he still gets a layer,
  // but nothing is drawn on it.
  AddLine(second, u"dave", DLPoint(30, 20), DLPoint(90, 30))->Delete();
  world.host.AttachEditDocument(&first);
  world.host.AttachReviewDocument(&second);
  ASSERT_TRUE(world.host.ExportMarkupsDXF(path, 0));

  // The script prints four lines in the order in which the getline calls below read them: audit
  // errors, layers, the y of $EXTMAX, entity layers. Names are sorted so that the order inside the
  // file does not matter, and other layers, such as the standard "0", are filtered out.
  const std::string program =
      "import ezdxf, sys\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "auditor = doc.audit()\n"
      "print(len(auditor.errors))\n"
      "print(' '.join(sorted(l.dxf.name for l in doc.layers if l.dxf.name.startswith('Markup-'))))\n"
      "print(doc.header['$EXTMAX'][1])\n"
      "print(' '.join(sorted(e.dxf.layer for e in doc.modelspace())))\n";
  std::ofstream(folder.Native("check.py")) << program;
  const std::string out =
      testsupport::CommandOutput("/usr/bin/python3 " + folder.Native("check.py") + " " + folder.Native("page.dxf") +
                                 " 2>&1");
  // Standard error is part of the output, so a missing ezdxf shows up here as Python's import
  // message and skips the test instead of failing it.
  if (out.find("No module named") != std::string::npos) GTEST_SKIP() << "python3-ezdxf is not installed";
  std::istringstream lines(out);
  std::string errors, layers, maxY, entities;
  std::getline(lines, errors);
  std::getline(lines, layers);
  std::getline(lines, maxY);
  std::getline(lines, entities);
  EXPECT_EQ(errors, "0") << out;
  EXPECT_EQ(layers, "Markup-first-alice Markup-second-bob Markup-second-carol Markup-second-dave") << out;
  // The base page is 100 units high and the exported top lies at 102, two units above it.
  EXPECT_DOUBLE_EQ(std::stod(maxY), 102.0) << out;
  EXPECT_EQ(entities, "Markup-first-alice Markup-second-bob Markup-second-carol") << out;  // not the deleted one
}

TEST(RedlineMarkupHostTest, RedactionsBurnEveryVisibleMarkupThenRebuildTheText) {
  HostOverBase world;
  ZODRedlineDocument document;
  world.host.AttachEditDocument(&document);
  RecordingRedaction* own = AddRedaction(document, 0, u"alice");
  RecordingRedaction* other = AddRedaction(document, 0, u"bob");
  RecordingRedaction* deleted = AddRedaction(document, 0, u"bob");
  deleted->Delete();
  document.ApplyRedactionsToPage(0);
  EXPECT_TRUE(own->burnt.empty());  // not while redactions are not applied
  // Switching the flag on burns page 0 by itself, with no further call from the test. The single 0
  // in each list shows that the earlier call left nothing behind and that authors are not told
  // apart: alice's and bob's redactions are both burnt.
  document.SetRedactionsApplied(true);
  EXPECT_EQ(own->burnt, std::vector<int>{0});
  EXPECT_EQ(other->burnt, std::vector<int>{0});
  EXPECT_TRUE(deleted->burnt.empty());
  EXPECT_TRUE(document.GetPage(0)->IsBasePageKnown());
}

// A one-page package whose only ink is one word.
class PackagePageTest : public ::testing::Test {
 protected:
  // Builds the page in memory and exports it, because both OpenSourceFile and oxu-render work from
  // files. A failed ASSERT in SetUp keeps the test body from running.
  void SetUp() override {
    ZODElaborateDocument source;
    ASSERT_EQ(source.CreatePage(u"", u"memo.doc", 0), 0);
    ZODPage& page = *source.GetPage(0);
    // The page measures 100 x 50 units. The pixel tests depend on both numbers: a picture 1000
    // pixels wide has 10 pixels per unit, and 50 is the y of its top edge.
    const float corners[4] = {0, 0, 100, 50};
    DLInsertHeader header{corners, 0.1f, u"in", 1, {255, 255, 255}, {0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}};
    page.CreateLoadingContext();
    page.InsertRecord(TypeCode::kHeader, &header);
    // Font name and height are records of their own, inserted ahead of the run, which carries
    // neither.
    page.InsertRecord(TypeCode::kTextFontName, const_cast<char16_t*>(u"Arial"));
    float height = 8.0f;
    page.InsertRecord(TypeCode::kTextHeight, &height);
    // The run holds a pointer into this string, so the string has to live until the record is
    // inserted.
    const DLString word(u"Redact");
    // The run starts at 30, 20 and is 40 units long, so the word covers about x 30 to 70. The
    // blockout test places its outline and peek-through by these numbers.
    DLInsertTruetypeText run{word.GetLength(), word.GetData(), 30, 20, 40, 0, {0, 0, 0}, 0, nullptr};
    page.InsertRecord(TypeCode::kTruetypeText, &run);
    page.ReleaseLoadingContext();
    DLString scratch;
    ASSERT_EQ(source.ExportPackage(IndexPath(), scratch, nullptr, nullptr, 2, 0, 0, false, 0), 0);
  }
  DLString IndexPath() const { return Wide(folder_.Native("package/Index.xdl")); }

  testsupport::ScratchFolder folder_;
};

TEST_F(PackagePageTest, TextQuadrilateralsEncloseTheInkOxuRenderDraws) {
  ZODElaborateDocument base;
  ASSERT_TRUE(base.OpenSourceFile(IndexPath(), u""));
  ZODRedlineMarkupHost host(&base);
  ZODRedlineDocument document;
  host.AttachEditDocument(&document);
  document.SetPageCount(1);
  // Asking the base for the page also loads it, which has to happen before its text is queried.
  ASSERT_NE(base.GetPage(0), nullptr);
  CPointList quads;
  ASSERT_GT(document.ForwardToBaseDocument(quads, 0, 5, 0), 0);  // either order
  // Starts as a single point on the first quadrilateral. A box started at the origin would always
  // reach down to 0,0 and fail the size limits below.
  DLRect box = DLRect::FromBounds(quads[0].x, quads[0].y, quads[0].x, quads[0].y);
  for (int i = 1; i < quads.GetCount(); ++i) box.AddPoint(quads[i]);

  const int width = 1000;  // 10 pixels per unit
  const std::string png = folder_.Native("page.png");
  // The renderer's own messages are discarded so that only the plain PPM reaches the stream. If
  // rendering fails, the conversion does not run and the magic read below is not "P3".
  const std::string command = std::string(OXU_RENDER_PATH) + " " + folder_.Native("package/Index.xdl") +
                              " --width " + std::to_string(width) + " -o " + png + " >/dev/null && pngtopnm " + png +
                              " | ppmtoppm | pnmtoplainpnm";  // three channels for a grey picture too
  std::istringstream ppm(testsupport::CommandOutput(command));
  std::string magic;
  int columns = 0, rows = 0, maxValue = 0;
  ppm >> magic >> columns >> rows >> maxValue;
  ASSERT_EQ(magic, "P3") << "oxu-render or netpbm failed";
  int ink = 0, outside = 0;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      int r = 0, g = 0, b = 0;
      ppm >> r >> g >> b;
      // Pixels brighter than half count as paper. With a maximum of 255 the limit is 382 for the
      // three channels together, so faint grey at the edges of the letters is not taken for ink.
      if (r + g + b > 3 * maxValue / 2) continue;
      ++ink;
      // Pixel centres in page units (y up); a pixel of slack for rounding at the edges.
      const float x = (column + 0.5f) / 10.0f, y = 50.0f - (row + 0.5f) / 10.0f;
      // Rows count downwards while page y grows upwards: row 220 has its centre at y 50 - 22.05 =
      // 27.95, near the top of the word.
      if (x < box.minX - 0.1f || x > box.maxX + 0.1f || y < box.minY - 0.1f || y > box.maxY + 0.1f) ++outside;
    }
  }
  // A blank picture would have no ink outside the box and pass, so a minimum of ink is required.
  // The size limits work the other way: without them a box as large as the page would enclose
  // everything.
  EXPECT_GT(ink, 1000);
  // Tight around the word: the run is 40 units long and 8 high.
  EXPECT_LT(box.maxX - box.minX, 45.0f);
  EXPECT_LT(box.maxY - box.minY, 12.0f);
  EXPECT_EQ(outside, 0) << "quadrilaterals " << box.minX << "," << box.minY << " .. " << box.maxX << "," << box.maxY;
}

TEST_F(PackagePageTest, PagesLoadedWhileRedactionsAreAppliedAreBurntOnLoading) {
  ZODElaborateDocument base;
  ASSERT_TRUE(base.OpenSourceFile(IndexPath(), u""));
  // The test means something only if opening the document has not loaded the page already.
  ASSERT_FALSE(base.IsPageLoaded(0));
  ZODRedlineMarkupHost host(&base);
  ZODRedlineDocument document;
  host.AttachEditDocument(&document);
  RecordingRedaction* redaction = AddRedaction(document, 0, u"alice");
  document.SetRedactionsApplied(true);
  EXPECT_TRUE(redaction->burnt.empty());  // nothing loaded yet
  // This request to the base document is what loads the page. The redaction is burnt during it
  // although the test calls nothing on the markup document, so the notice must come through the
  // host.
  ASSERT_NE(base.GetPage(0), nullptr);
  EXPECT_EQ(redaction->burnt, std::vector<int>{0});
}

}  // namespace

namespace {

TEST_F(PackagePageTest, OxuRenderBurnsBlockoutsLessTheirPeekThroughs) {
  // A red blockout over the right part of the word with a peek-through over its left end.
  ZODRedlineDocument document;
  document.SetAuthorName(u"alice");
  document.SetPageCount(1);
  ZODRedlinePage* page = document.GetPage(0);
  page->SetExtents(0, 0, 100, 50);
  // The downcast is unchecked and relies on kRedlineBlockout making a CRedlineBlockoutElement.
  auto* blockout = static_cast<CRedlineBlockoutElement*>(
      page->FindOrAddAuthor(u"alice")->CreateElement(kRedlineBlockout, nullptr, page, nullptr, 0, 0, false));
  blockout->InitPoints();
  // The outline covers x 40 to 75 and the peek-through x 40 to 50, over the full height of the
  // outline. Of the word, the part from 30 to 40 stays untouched, 40 to 50 shows through, and 50
  // to 70 is hidden under red.
  for (DLPoint p : {DLPoint(40, 15), DLPoint(75, 15), DLPoint(75, 35), DLPoint(40, 35)}) blockout->AddPoint(p);
  const DLPoint peek[4] = {DLPoint(40, 15), DLPoint(50, 15), DLPoint(50, 35), DLPoint(40, 35)};
  blockout->AddPeekThrough(peek);
  blockout->SetBlockoutColor(DLColor(255, 0, 0));
  blockout->SetBlockoutEdge(false);
  const std::string markup = folder_.Native("redactions.xml");
  ASSERT_TRUE(document.Save(Wide(markup), false, nullptr));

  const std::string png = folder_.Native("burnt.png");
  const std::string command = std::string(OXU_RENDER_PATH) + " " + folder_.Native("package/Index.xdl") +
                              " --width 1000 --markup " + markup + " --burn -o " + png +
                              " >/dev/null && pngtopnm " + png + " | ppmtoppm | pnmtoplainpnm";  // three channels for a grey picture too
  std::istringstream ppm(testsupport::CommandOutput(command));
  std::string magic;
  int columns = 0, rows = 0, maxValue = 0;
  ppm >> magic >> columns >> rows >> maxValue;
  ASSERT_EQ(magic, "P3") << "oxu-render or netpbm failed";
  // The first two counters catch red that is missing or spilt and must end at zero. The other two
  // prove that the word was drawn at all; otherwise an empty page with a red box would pass.
  int notRedInside = 0, redOutside = 0, inkInPeek = 0, inkLeft = 0;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      int r = 0, g = 0, b = 0;
      ppm >> r >> g >> b;
      // Red is compared exactly, so a blended pixel does not count as red.
      const bool red = r == maxValue && g == 0 && b == 0;
      const bool ink = r + g + b < 3 * maxValue / 2;
      const float x = (column + 0.5f) / 10.0f, y = 50.0f - (row + 0.5f) / 10.0f;
      // The inner areas are shrunk and the outer one is grown by 0.2 units, two pixels, so that
      // rounding or blending along an edge is not judged by either test.
      const bool inOutline = x > 40.2f && x < 74.8f && y > 15.2f && y < 34.8f;
      const bool nearOutline = x > 39.8f && x < 75.2f && y > 14.8f && y < 35.2f;
      const bool inPeek = x > 40.2f && x < 49.8f && y > 15.2f && y < 34.8f;
      // Skipping everything left of 50.2 also leaves out the strip from 49.8 to 50.2 along the
      // right edge of the peek-through, which belongs to neither side.
      if (inOutline && !inPeek && !(x < 50.2f) && !red) ++notRedInside;
      if (!nearOutline && red) ++redOutside;
      // Pure red has to be excluded by name: its channels add up to 255, below the limit of 382,
      // so it would pass for ink and a filled peek-through would go unnoticed.
      if (inPeek && ink && !red) ++inkInPeek;
      if (x < 39.8f && ink) ++inkLeft;
    }
  }
  EXPECT_EQ(notRedInside, 0);
  EXPECT_EQ(redOutside, 0);
  EXPECT_GT(inkInPeek, 50);  // the word shows through the peek-through
  EXPECT_GT(inkLeft, 200);   // and left of the blockout
}

}  // namespace
