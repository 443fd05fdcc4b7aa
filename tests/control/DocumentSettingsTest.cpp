// The parameters that act on a freshly opened document, through the control's open: terms to
// highlight that no search could hold open the document without highlights.
#include <gtest/gtest.h>

#include <string>

#include "ViewerControlFixture.h"
#include "control/services/ZODTriadManager.h"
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

}  // namespace
}  // namespace OXU::testing
