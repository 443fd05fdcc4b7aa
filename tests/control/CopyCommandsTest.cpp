// Copying through the control as a host does: the page's text and the selected text reach the
// clipboard between BeforeCopy and AfterCopy; a host answering BeforeCopy with 0 stops the copy
// and hears no AfterCopy; without a selection, without a document or with the copy right
// switched off nothing is copied and the host hears nothing.
#include <gtest/gtest.h>

#include <string>

#include "control/OxtPackage.h"
#include "control/ViewerControlFixture.h"
#include "control/services/ZODTriadManager.h"
#include "support/ScratchFolder.h"
#include "view/ZODCompareView.h"

namespace OXU::testing {
namespace {

constexpr DISPID kBeforeCopy = 52;
constexpr DISPID kAfterCopy = 54;
constexpr char16_t kUntouched[] = u"left by another program";

// One page of text in two runs.
constexpr char kNotesPages[] = R"(page "Notes"
0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0
0x2013 chars "Arial"
0x200E f32 36
0x1027 i32 14 text "The north wall" f32 60 780 0 u8 0 255 255 255 0 null
0x1027 i32 22 text "Valve on the east side" f32 60 700 0 u8 0 255 255 255 0 null
)";

class CopyCommandsTest : public ViewerControlTest {
 protected:
  void SetUp() override {
    DLString(kUntouched).CopyToClipboard();
    notes = PackageFrom(folder, "notes", kNotesPages);
  }
  void OpenNotes() { Open(notes); }
  static std::u16string Clipboard() {
    DLString text;
    text.GetFromClipboard();
    return text.GetData();
  }
  // Characters first..last of the first page selected, as the select tool leaves them.
  void Select(int first, int last) {
    ZODView* view = control->triadManager->GetView();
    ZODTextHighlight highlight;
    highlight.Set(0, first, last, DLColor(0, 0, 255));
    view->ClearHighlights();
    view->SetHasHighlights(true);
    view->SetHighlights({highlight}, false, false);
  }
  std::vector<DISPID> CopyEvents() const {
    std::vector<DISPID> ids;
    for (DISPID id : log->Ids())
      if (id == kBeforeCopy || id == kAfterCopy) ids.push_back(id);
    return ids;
  }
  testsupport::ScratchFolder folder;
  std::string notes;
};

TEST_F(CopyCommandsTest, PageTextAndSelectionReachTheClipboardBetweenTheEvents) {
  OpenNotes();
  ASSERT_EQ(viewer->CopyPageTextToClipboard(), S_OK);
  const std::u16string page = Clipboard();
  EXPECT_NE(page.find(u"The north wall"), std::u16string::npos) << std::string(page.begin(), page.end());
  EXPECT_NE(page.find(u"Valve on the east side"), std::u16string::npos);
  EXPECT_EQ(CopyEvents(), (std::vector<DISPID>{kBeforeCopy, kAfterCopy}));

  Select(4, 8);
  ASSERT_EQ(viewer->CopySelection(), S_OK);
  EXPECT_EQ(Clipboard(), u"north");
  EXPECT_EQ(CopyEvents(), (std::vector<DISPID>{kBeforeCopy, kAfterCopy, kBeforeCopy, kAfterCopy}));
}

TEST_F(CopyCommandsTest, AHostAnsweringZeroStopsTheCopyAndHearsNoAfterCopy) {
  OpenNotes();
  log->reply = [](DISPID id, DISPPARAMS& params) {
    if (id == kBeforeCopy) *params.rgvarg[0].plVal = 0;
  };
  Select(4, 8);
  ASSERT_EQ(viewer->CopySelection(), S_OK);
  ASSERT_EQ(viewer->CopyPageTextToClipboard(), S_OK);
  EXPECT_EQ(Clipboard(), kUntouched);
  EXPECT_EQ(CopyEvents(), (std::vector<DISPID>{kBeforeCopy, kBeforeCopy}));
}

// Each case leaves the clipboard as it was and fires neither event.
TEST_F(CopyCommandsTest, NothingToCopyOrNoRightCopiesNothing) {
  ASSERT_EQ(viewer->CopySelection(), S_OK) << "no window, no document";
  ASSERT_EQ(viewer->CopyPageTextToClipboard(), S_OK);
  OpenNotes();
  ASSERT_EQ(viewer->CopySelection(), S_OK) << "nothing selected";
  EXPECT_EQ(Clipboard(), kUntouched);

  ASSERT_EQ(viewer->put_KLCopyTextEnabled(0), S_OK);
  Select(4, 8);
  ASSERT_EQ(viewer->CopySelection(), S_OK);
  ASSERT_EQ(viewer->CopyPageTextToClipboard(), S_OK);
  EXPECT_EQ(Clipboard(), kUntouched);
  EXPECT_TRUE(CopyEvents().empty());
}

}  // namespace
}  // namespace OXU::testing
