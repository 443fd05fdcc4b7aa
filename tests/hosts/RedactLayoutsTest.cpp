// Redaction of a table of page layouts built through the test loader (runs drawn in another
// order than they are read, interleaved columns, shuffled lines, a turned run, a right-to-left
// run, two secrets on a line): oxu-redact burns the social security numbers and e-mail
// addresses, and independent tools read every output back (redact-layouts-check.py). The same
// pages burned through the markup road, one blockout a hit applied on its page, are the pages
// oxu-redact writes; a blockout whose recorded ranges reach beyond its area takes out only
// what the area covers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "displaylist/document/ZODElaborateDocument.h"
#include "geometry/CPointList.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/RedlineBlockoutElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "markup/tools/HeadlessSearchHost.h"
#include "markup/tools/MacroTable.h"
#include "markup/tools/ZODRedlineSearch.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

namespace OXU {
namespace {

const std::string kLayouts = std::string(OXU_FIXTURES) + "/redaction/layouts.oxt";

std::string Bin(const char* program) { return std::string(OXU_BIN_DIR) + "/" + program; }

DLString Wide(const std::string& text) { return DLString(std::u16string(text.begin(), text.end()).c_str()); }

std::string Dump(const std::string& index, int page) {
  return testsupport::CommandOutput(Bin("dldump") + " " + index + " " + std::to_string(page) + " 2>&1");
}

// A package published from the layouts, and the burned pages as the markup road makes them: the
// hits of each pattern made blockouts over their text, recording their ranges, each applied
// on its page.
class MarkupRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(std::system((Bin("oxu-generate") + " " + kLayouts + " " + folder.Native("in") + " >/dev/null").c_str()), 0);
    app.Attach(nullptr, true);
    for (const DLString& file : app.GetSearchMacros()) macros.LoadMacroFile(file);
    ASSERT_TRUE(document.OpenSourceFile(Wide(folder.Native("in/Index.xdl")), u"xdl"));
    markup.SetOwner(&app);
    host.AttachEditDocument(&markup);
    markup.SetPageCount(document.GetPageCount());
    view.GotoPage(0);
  }
  void TearDown() override { host.DetachRedlineDocument(&markup); }

  std::vector<HitRecord> Hits(const char16_t* pattern) {
    // Every hit of the document, as find and redact asks for them.
    SearchOptions options;
    options.findAll = true;
    options.spanPieces = true;
    options.fromCurrent = true;
    std::vector<HitRecord> hits;
    ZODRedlineSearch search({&app, &macros, &view});
    search.FindAndRedact(pattern, options, hits);
    return hits;
  }

  // A blockout over the hit's text that records the range first..last as what it covers.
  CRedlineBlockoutElement* Blockout(const HitRecord& hit, int first, int last) {
    document.LoadPage(hit.page);
    auto* blockout = dynamic_cast<CRedlineBlockoutElement*>(markup.CreateElement(hit.page, kRedlineBlockout));
    if (blockout == nullptr) return nullptr;
    blockout->InitPoints();
    CPointList quads;
    const int count = markup.ForwardToBaseDocument(quads, hit.page, hit.start, hit.end);
    DLMatrix toElement = *blockout->GetElementToWorldMatrix();
    toElement.Invert();
    for (int i = 0; i < 4 * count; ++i) blockout->AddPoint(toElement.TransformPoint(quads.GetPoints()[i]));
    blockout->AddCoveredRange(first, last);
    return blockout;
  }

  testsupport::ScratchFolder folder;
  CRedlineableDisplayListApp app;
  MacroTable macros;
  ZODElaborateDocument document;
  ZODRedlineMarkupHost host{&document};
  ZODRedlineDocument markup;
  HeadlessSearchHost view{&document};
};

TEST(RedactLayouts, EveryOutputKeepsThePlainLinesAndLosesEverySecret) {
  testsupport::ScratchFolder folder;
  const std::string report = testsupport::CommandOutput(std::string("python3 ") + OXU_REDACT_LAYOUTS_CHECK + " " +
                                                        kLayouts + " " + OXU_BIN_DIR + " " +
                                                        folder.path().string() + " 2>&1");
  EXPECT_EQ(report, "");
}

TEST_F(MarkupRoad, BurnsTheSamePagesAsOxuRedact) {
  ASSERT_EQ(std::system((Bin("oxu-redact") + " --pattern '[:ssn:]' --pattern '[:email:]' " +
                         folder.Native("in/Index.xdl") + " -o " + folder.Native("out") + " >/dev/null")
                            .c_str()),
            0);
  std::vector<CRedlineBlockoutElement*> blockouts;
  for (const char16_t* pattern : {u"[:ssn:]", u"[:email:]"}) {
    const std::vector<HitRecord> hits = Hits(pattern);
    EXPECT_FALSE(hits.empty());
    for (const HitRecord& hit : hits) blockouts.push_back(Blockout(hit, hit.start, hit.end));
  }
  for (CRedlineBlockoutElement* blockout : blockouts) {
    ASSERT_NE(blockout, nullptr);
    EXPECT_TRUE(blockout->ApplyRedaction(blockout->GetPage()->GetPageIndex()));
  }
  DLString failed;
  ASSERT_EQ(document.ExportPackage(Wide(folder.Native("road/Index.xdl")), failed, nullptr, nullptr, 0, 0, 0, false, 0),
            0);
  for (int page = 0; page < document.GetPageCount(); ++page)
    EXPECT_EQ(Dump(folder.Native("road/Index.xdl"), page), Dump(folder.Native("out/Index.xdl"), page)) << page;
}

// A page burned and written is read again from what was written: its blockouts, burned once,
// neither fill their area a second time nor keep the page from going.
TEST_F(MarkupRoad, ABurnedBlockoutIsNotBurnedAgain) {
  const std::vector<HitRecord> hits = Hits(u"[:ssn:]");
  ASSERT_FALSE(hits.empty());
  CRedlineBlockoutElement* blockout = Blockout(hits.front(), hits.front().start, hits.front().end);
  ASSERT_NE(blockout, nullptr);
  const int page = hits.front().page;
  ASSERT_TRUE(blockout->ApplyRedaction(page));
  DLString failed;
  ASSERT_EQ(document.ExportPackage(Wide(folder.Native("once/Index.xdl")), failed, nullptr, nullptr, 0, 0, 0, false,
                                   kPackageReleaseWrittenPages),
            0);
  ASSERT_FALSE(document.IsPageLoaded(page));
  ASSERT_TRUE(document.LoadPage(page));
  EXPECT_TRUE(blockout->ApplyRedaction(page));
  ASSERT_EQ(document.ExportPackage(Wide(folder.Native("twice/Index.xdl")), failed, nullptr, nullptr, 0, 0, 0, false, 0),
            0);
  EXPECT_EQ(Dump(folder.Native("twice/Index.xdl"), page), Dump(folder.Native("once/Index.xdl"), page));
  // Still the page of the first package: it may go, to be read from there again.
  EXPECT_TRUE(document.UnloadPage(page));
}

TEST_F(MarkupRoad, ABlockoutWhoseRangesReachBeyondItsAreaTakesOutOnlyWhatItCovers) {
  const std::vector<HitRecord> hits = Hits(u"[:ssn:]");
  ASSERT_FALSE(hits.empty());
  const HitRecord& hit = hits.front();
  DLString before;
  document.GetPageText(before, hit.page);
  const std::u16string text(before.GetData(), before.GetLength());
  const std::u16string secret = text.substr(hit.start, hit.end - hit.start + 1);
  // The two characters past the number and what follows them, beyond the blockout's area.
  const std::u16string beyond = text.substr(hit.end + 1, 6);
  ASSERT_EQ(secret.size(), 11u);
  // The recorded range runs two characters past the number: what the area covers is found again.
  CRedlineBlockoutElement* blockout = Blockout(hit, hit.start, hit.end + 2);
  ASSERT_NE(blockout, nullptr);
  EXPECT_TRUE(blockout->ApplyRedaction(hit.page));
  EXPECT_EQ(markup.CountUnappliedRedactions(), 0);
  DLString after;
  document.GetPageText(after, hit.page);
  const std::u16string burned(after.GetData(), after.GetLength());
  EXPECT_EQ(burned.find(secret), std::u16string::npos);
  EXPECT_NE(burned.find(beyond), std::u16string::npos) << "what lies beyond the area is kept";
}

}  // namespace
}  // namespace OXU
