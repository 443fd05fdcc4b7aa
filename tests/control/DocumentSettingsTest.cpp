// The parameters that act on a freshly opened document, through the control's open: the terms
// to highlight mark the hits oxu-find lists, and terms that no search could hold open the
// document without highlights; the changemark panel asked for opens with the document, in
// place of the start-up panel.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "ViewerControlFixture.h"
#include "control/services/ZODTriadManager.h"
#include "support/CommandOutput.h"
#include "view/ZODView.h"

namespace OXU::testing {
namespace {

using DocumentSettingsTest = ViewerControlTest;

TEST_F(DocumentSettingsTest, HighlightTermsBeyondASearchOpenTheDocumentWithoutHighlights) {
  Activate();
  const std::u16string huge(1 << 20, u'K');
  ASSERT_EQ(viewer->SetOrlixXParam(com::Bstr(u"highlightterms").Get(), com::Bstr(huge).Get(), 0), S_OK);
  PutFilename(DemoPackage());
  ASSERT_TRUE(control->IsDocumentLoaded());
  EXPECT_TRUE(control->triadManager->GetView()->GetHighlights().empty());
  // The same document with a term it holds is highlighted.
  ASSERT_EQ(viewer->SetOrlixXParam(com::Bstr(u"highlightterms").Get(), com::Bstr(u"Kitchen").Get(), 0), S_OK);
  PutFilename(DemoPackage());
  ASSERT_TRUE(control->IsDocumentLoaded());
  EXPECT_FALSE(control->triadManager->GetView()->GetHighlights().empty());
}

// Page, first and last character of each hit on the first page.
using Stretches = std::set<std::tuple<int, int, int>>;

// oxu-find's records ("page start end first colour text") of the first page.
Stretches FoundOnFirstPage(const std::string& query, const std::string& package) {
  std::istringstream records(
      testsupport::CommandOutput(std::string("'") + OXU_FIND + "' --porcelain --all " + query + " '" + package + "'"));
  Stretches found;
  for (std::string line; std::getline(records, line);) {
    std::istringstream record(line);
    int page = 0, start = 0, end = 0;
    if (record >> page >> start >> end && page == 0) found.emplace(page, start, end);
  }
  return found;
}

TEST_F(DocumentSettingsTest, HighlightTermsMarkTheHitsTheFinderListsOnTheFirstPage) {
  const Stretches expected = FoundOnFirstPage("Kitchen", DemoPackage());
  ASSERT_FALSE(expected.empty()) << "oxu-find lists no hit of Kitchen on the demo's first page";
  Activate();
  ASSERT_EQ(viewer->SetOrlixXParam(com::Bstr(u"highlightterms").Get(), com::Bstr(u"Kitchen").Get(), 0), S_OK);
  PutFilename(DemoPackage());
  ASSERT_TRUE(control->IsDocumentLoaded());
  Stretches marked;
  for (const ZODTextHighlight& highlight : control->triadManager->GetView()->GetHighlights())
    if (highlight.page == 0) marked.emplace(highlight.page, highlight.first, highlight.last);
  EXPECT_EQ(marked, expected);
}

TEST_F(DocumentSettingsTest, TheChangemarkPanelAskedForOpensWithTheDocumentInPlaceOfTheStartupPanel) {
  Activate();
  ASSERT_EQ(viewer->SetOrlixXParam(com::Bstr(u"autoloadchangemarkpanel").Get(), com::Bstr(u"true").Get(), 0), S_OK);
  ASSERT_EQ(viewer->SetOrlixXParam(com::Bstr(u"paneltodisplay").Get(), com::Bstr(u"2").Get(), 0), S_OK);
  PutFilename(DemoPackage());
  ASSERT_TRUE(control->IsDocumentLoaded());
  LONG changemarks = 0, thumbnails = 1;
  ASSERT_EQ(viewer->GetDisplayPanel(1, &changemarks), S_OK);
  ASSERT_EQ(viewer->GetDisplayPanel(0, &thumbnails), S_OK);
  EXPECT_EQ(changemarks, 1);
  EXPECT_EQ(thumbnails, 0) << "the start-up panel gives way";
}

}  // namespace
}  // namespace OXU::testing
