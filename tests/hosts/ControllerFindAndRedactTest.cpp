// Find and redact through the viewer's controller on a package with numbers split over runs
// and pages, e-mail addresses and names: each form's entry point finds what its prefixed query
// finds, and the controller's redaction engine makes the redactions oxu-redact makes for that
// query, corner for corner; the name search finds the name's other spellings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RedactionSamplePackage.h"
#include "displaylist/document/ZODElaborateDocument.h"
#include "markup/model/CRedlineableDisplayListApp.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineAuthor.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "markup/model/ZODRedlinePage.h"
#include "markup/tools/SearchQuery.h"
#include "markup/tools/ZODRedlineRedaction.h"
#include "markup/tools/ZODRedlineSearch.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"
#include "view/ZODRedlineableController.h"
#include "view/ZODRedlineableView.h"

namespace OXU {
namespace {

using redactiontest::TextLine;

const std::vector<std::vector<TextLine>>& Pages() {
  static const std::vector<std::vector<TextLine>> pages = {
      {{u"Employee John Smith has SSN 123-45-6789 on file.", 50, 700},
       {u"Contractor SSN 234-", 50, 600, 200},
       {u"56-7890 writes to jsmith@example.com daily", 250, 600},
       {u"Overflow SSN 345-67- ", 50, 100}},
      {{u"8901 continues here, signed J. Smith today", 50, 700},
       {u"Filed as Smith, John by alice.brown@mail.example.org now", 50, 600},
       {u"Public words stay readable", 50, 400}},
  };
  return pages;
}

DLString Wide(const std::string& text) { return DLString(std::u16string(text.begin(), text.end()).c_str()); }

// A redaction as its page and corners, in a stable order.
using Outline = std::vector<float>;

std::vector<Outline> Outlines(ZODRedlineDocument& markups) {
  std::vector<Outline> outlines;
  for (int page = 0; page < markups.GetPageCount(); ++page)
    for (const auto& author : markups.GetPage(page)->GetAuthors())
      for (const auto& element : author->GetElements()) {
        if (element == nullptr || element->GetTypeId() != kRedlineBlockout) continue;
        Outline outline{static_cast<float>(page)};
        for (int i = 0; i < element->GetPointCount(); ++i) {
          DLPoint point;
          element->GetPoint(point, i);
          outline.push_back(point.x);
          outline.push_back(point.y);
        }
        outlines.push_back(outline);
      }
  std::sort(outlines.begin(), outlines.end());
  return outlines;
}

// The same redactions: a page laid out again (as oxu-redact lets pages go once their hits are
// placed) may place a line's hits a thousandth of an inch otherwise.
void ExpectSameOutlines(const std::vector<Outline>& mine, const std::vector<Outline>& theirs) {
  ASSERT_EQ(mine.size(), theirs.size());
  for (size_t i = 0; i < mine.size(); ++i) {
    ASSERT_EQ(mine[i].size(), theirs[i].size()) << i;
    for (size_t j = 0; j < mine[i].size(); ++j) EXPECT_NEAR(mine[i][j], theirs[i][j], 0.1f) << i << " " << j;
  }
}

class ControllerFindAndRedact : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(redactiontest::WriteTextPackage(folder.Native("in"), Pages(), Pages().size()));
    app.Attach(nullptr, true);
    ASSERT_TRUE(document.OpenSourceFile(Wide(folder.Native("in/Index.xdl")), u"xdl"));
    FreshMarkups();
    view.SetOwner(&app);
    view.AttachDocument(&document);
    view.SetViewportIfEmpty(RECT{0, 0, 400, 300});
    view.AttachRedlineDocument(&layer);
    controller.SetOwner(&app);
    controller.AttachView(&view);
    controller.AttachRedlineableView(&view);
    controller.GotoPage(0);
  }
  void TearDown() override {
    controller.DetachRedlineableView(&view);
    controller.DetachView(&view);
    view.OnRedlineDocumentClosed(&layer);
    view.DetachDocument(&document);
    layer.DetachRedlineDocument(markups.get());
  }

  // An empty edit markup in place of the one before.
  void FreshMarkups() {
    if (markups) layer.DetachRedlineDocument(markups.get());
    markups = std::make_unique<ZODRedlineDocument>();
    markups->SetOwner(&app);
    markups->SetAuthorName(u"oxu-redact");
    layer.AttachEditDocument(markups.get());
    markups->SetPageCount(document.GetPageCount());
  }

  // The redactions oxu-redact makes for the query, read back from its markup file.
  std::vector<Outline> RedactedByHost(const std::string& query) {
    // Each run writes a new folder: oxu-redact writes into no folder that exists already.
    std::filesystem::remove_all(folder.path() / "out");
    const std::string command = std::string(OXU_REDACT_PATH) + " --pattern '" + query + "' " +
                                folder.Native("in/Index.xdl") + " -o " + folder.Native("out") + " --markup " +
                                folder.Native("out.xml") + " 2>&1";
    const std::string output = testsupport::CommandOutput(command);
    if (output.rfind("created ", 0) != 0) ADD_FAILURE() << output;
    ZODRedlineDocument saved;
    saved.SetOwner(&app);
    DLString name = Wide(folder.Native("out.xml"));
    if (!saved.Open(name, 0)) return {};
    return Outlines(saved);
  }

  testsupport::ScratchFolder folder;
  CRedlineableDisplayListApp app;
  ZODElaborateDocument document;
  ZODRedlineMarkupHost layer{&document};
  std::unique_ptr<ZODRedlineDocument> markups;
  ZODRedlineableView view;
  ZODRedlineableController controller;
};

using EntryPoint = int (ZODRedlineableController::*)(const DLString&, const SearchOptions&, std::vector<HitRecord>&);

struct FormCase {
  EntryPoint entry;
  const char16_t* text;
  const char* query;  // the same search as a prefixed query
  size_t hits;
};

TEST_F(ControllerFindAndRedact, EachFormFindsAndRedactsWhatOxuRedactDoes) {
  const FormCase cases[] = {
      {&ZODRedlineableController::FindAndRedactPhrase, u"John Smith", "phrase::John Smith", 1},
      {&ZODRedlineableController::FindAndRedactAnyOf, u"Public \"stay readable\"", "anyof::Public \"stay readable\"", 2},
      {&ZODRedlineableController::FindAndRedactMacro, u"ssn", "macro::ssn", 3},
      {&ZODRedlineableController::FindAndRedactPattern, u"\\#\\#\\#-\\#\\#-\\#\\#\\#\\#",
       "oxu::\\#\\#\\#-\\#\\#-\\#\\#\\#\\#", 3},
      {&ZODRedlineableController::FindAndRedactRegex, u"[:email:]", "regex::[:email:]", 2},
      {&ZODRedlineableController::FindAndRedactName, u"John Smith", "name::John Smith", 3},
  };
  SearchOptions options;
  options.findAll = true;
  options.spanPieces = true;
  options.fromCurrent = true;
  for (const FormCase& form : cases) {
    SCOPED_TRACE(form.query);
    std::vector<HitRecord> hits;
    EXPECT_EQ((controller.*form.entry)(DLString(form.text), options, hits), kSearchFound);
    // A hit over a page break is one hit of two records.
    size_t found = std::count_if(hits.begin(), hits.end(), [](const HitRecord& hit) { return hit.first; });
    EXPECT_EQ(found, form.hits);

    FreshMarkups();
    ZODRedlineRedaction* redaction = controller.GetRedaction();
    ASSERT_NE(redaction, nullptr);
    int skipped = 0;
    const std::string query = form.query;
    EXPECT_GT(redaction->RedactSearchText(Wide(query), DLString(), DLString(), DLString(), false, nullptr, skipped,
                                          false),
              0);
    const std::vector<Outline> mine = Outlines(*markups);
    EXPECT_FALSE(mine.empty());
    ExpectSameOutlines(mine, RedactedByHost(query));
  }
}

}  // namespace
}  // namespace OXU
