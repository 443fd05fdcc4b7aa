// A blockout drawn by hand over a package opened from disk, saved, and burnt by oxu-redact from
// the saved file: the words it covers are recorded again when the file is read, so that they
// leave every output (the burnt page and the link of a page written before the burn), while the
// words it does not cover stay.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MarkupFilesFixture.h"
#include "OxtPackage.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/services/ZODTriadManager.h"
#include "geometry/CPointList.h"
#include "markup/model/RedlineBlockoutElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineDocument.h"
#include "platform/win/Win.h"
#include "platform/win/testing/Driver.h"
#include "render/ZODViewState.h"
#include "support/CommandOutput.h"
#include "view/ZODController.h"
#include "view/ZODView.h"

namespace OXU::testing {
namespace {

// The first page links to a place named with a word the second page's heading holds: the link
// is written before the second page burns.
constexpr const char* kPages = R"(page "Cover"
0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0
0x2013 chars "Arial"
0x200E f32 24
0x200D u8 0 0 0
0x1027 i32 14 text "Vaulted arches" f32 60 730 0 u8 0 255 255 255 0 null
0x100F i32 5 [f32 700 100 900 100 900 130 700 130 700 100] text "vault list" text "http://example.org/vault/list" i32 1
0x8002 text ""
page "Second"
0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0
0x2013 chars "Arial"
0x200E f32 24
0x200D u8 0 0 0
0x1027 i32 13 text "Top note here" f32 60 760 0 u8 0 255 255 255 0 null
0x1027 i32 11 text "Vault codes" f32 60 700 0 u8 0 255 255 255 0 null
0x1027 i32 12 text "Open remarks" f32 60 500 0 u8 0 255 255 255 0 null
0x8002 text ""
)";

class HandDrawnBlockoutTest : public MarkupFilesTest {
 protected:
  // The window pixel of a point of the page shown.
  POINT OnScreen(float x, float y) {
    const ZODViewState& state = control->triadManager->GetController()->GetView()->GetViewState();
    const DLPoint at = state.GetPageToDevice().TransformPoint(DLPoint(x, y));
    return POINT{static_cast<LONG>(at.x), static_cast<LONG>(at.y)};
  }
  // The text the blockouts of the active markup document record as covered.
  std::string CoveredText() {
    ZODRedlineDocument* markups = control->triadManager->GetController()->GetActiveRedlineDocument();
    ZODDocument* document = control->triadManager->GetController()->GetDocument();
    std::string covered;
    if (markups == nullptr || document == nullptr) return covered;
    markups->VisitElementGuids(nullptr, [&](const GUID& guid) {
      auto* blockout = dynamic_cast<CRedlineBlockoutElement*>(markups->FindElementByGuid(guid));
      if (blockout == nullptr) return;
      std::vector<int32_t> starts, ends;
      blockout->CollectCoveredText(starts, ends);
      for (size_t i = 0; i < starts.size(); ++i) {
        DLString text;
        document->GetTextOfRange(blockout->GetPage()->GetPageIndex(), text, starts[i], ends[i]);
        for (int c = 0; c < text.GetLength(); ++c) covered.push_back(static_cast<char>(text.GetData()[c]));
      }
    });
    return covered;
  }
};

TEST_F(HandDrawnBlockoutTest, TheWordsItCoversLeaveEveryOutputOfTheBurnFromTheSavedFile) {
  const std::string index = PackageFrom(folder, "plans", kPages);
  Open(index);
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  ASSERT_EQ(viewer->put_CurrentPageNumber(2), S_OK);
  driver.Advance(5000);
  driver.PaintPending();
  ASSERT_EQ(viewer->put_MouseTool(33), S_OK);
  HWND drawing = control->GetDocumentDrawingWindow()->GetHwnd();
  SetFocus(drawing);
  driver.PaintPending();
  // From the paper left of the heading, across it, above the line below.
  CPointList quads;
  const int count = control->triadManager->GetController()->GetActiveRedlineDocument()->ForwardToBaseDocument(quads, 1, 14, 24);
  ASSERT_GT(count, 0);
  DLRect heading(quads[0]);
  for (int i = 1; i < quads.GetCount(); ++i) heading.AddPoint(quads[i]);
  const POINT from = OnScreen(heading.minX - 8, heading.maxY + 4), to = OnScreen(heading.maxX + 8, heading.minY - 4);
  driver.Drag(drawing, from, to);
  driver.PaintPending();
  const std::string drawn = CoveredText();
  EXPECT_NE(drawn.find("Vault codes"), std::string::npos) << drawn;
  EXPECT_EQ(drawn.find("Top"), std::string::npos) << drawn;
  EXPECT_EQ(drawn.find("Open"), std::string::npos) << drawn;

  const std::string markup = folder.Native("m.xml");
  Call(&IOrlixClientXView_1::SaveAsMarkupEdit, markup);

  // Read back from the file, the blockout knows again what it covers.
  ReplaceControl();
  Open(index);
  Call(&IOrlixClientXView_1::OpenMarkupEdit, markup);
  EXPECT_EQ(CoveredText(), drawn) << "read from the file";

  std::ifstream in(markup);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t root = saved.find("<OXUMarkupDocument");
  ASSERT_NE(root, std::string::npos);
  const std::string script = folder.Native("burn.xrs");
  std::ofstream(script) << "<RedactionScript version=\"3\">" << saved.substr(root) << "</RedactionScript>\n";
  const std::string burnt = folder.Native("burnt");
  ASSERT_EQ(std::system(("'" OXU_REDACT "' --script '" + script + "' '" + index + "' -o '" + burnt + "' >/dev/null").c_str()), 0);
  const auto dump = [](const std::string& page) { return testsupport::CommandOutput("'" OXU_DLDUMP "' '" + page + "'"); };
  const std::string cover = dump(burnt + "/Page0.zdl"), second = dump(burnt + "/Page1.zdl");
  EXPECT_EQ(second.find("Vault"), std::string::npos) << second;
  EXPECT_EQ(second.find("codes"), std::string::npos) << second;
  EXPECT_NE(second.find("Open remarks"), std::string::npos) << "the burn took text it did not cover";
  EXPECT_NE(second.find("Top note here"), std::string::npos) << "the burn took text it did not cover";
  EXPECT_EQ(cover.find("/vault/"), std::string::npos) << "the first page's link keeps a burnt word: " << cover;
  EXPECT_NE(cover.find("Vaulted arches"), std::string::npos) << "a longer word lost its letters";
  EXPECT_NE(cover.find("example.org"), std::string::npos) << cover;
}

}  // namespace
}  // namespace OXU::testing
