// Pasting from the host: the clipboard's picture placed as a raster markup of the edit markup
// (made first when there is none), behind the host's BeforePaste and followed by AfterPaste,
// undone in one step; and what a host or a clipboard without a usable picture leaves. Copying
// the selection to the pages chosen in "Copy to Designated Pages", undone in one step; deleting
// the selection, undone in one step.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "MarkupFilesFixture.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/OxtPackage.h"
#include "control/services/ZODTriadManager.h"
#include "control/services/ZODFileIO.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineDocument.h"
#include "platform/win/clipboard.h"
#include "raster/ColorRasterImage.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/markup/dialogs/CApplyMrk2SelectedPagesDlg.h"
#include "ui/shell/CYesNoOrCancelDlg.h"

namespace OXU::testing {
namespace {

// Each test drives the control through its viewer interface and judges the outcome by counting:
// elements of one type in the edit markup, events the host received by dispatch id, and errors
// shown. The paste tests first put a hand-built bitmap on the clipboard. The copy tests queue the
// answers to both dialogs before the call that opens them. Undo comes last, so its count is
// compared with the state before the step.
constexpr DISPID kBeforePaste = 53;
constexpr DISPID kAfterPaste = 55;
constexpr DISPID kRequestMarkupNew = 32;

// A 24-bit device-independent bitmap of the size that the header claims, or only its header.
void PutBitmapOnClipboard(int32_t width, int32_t height, bool headerOnly) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // Rows of a bitmap are padded to a multiple of four bytes: a width of 40 gives 120 bytes, a
  // width of 41 gives 123 rounded up to 124.
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
  const size_t size = 40 + (headerOnly ? 0 : stride * static_cast<size_t>(height));
  // SetClipboardData requires a movable block. The zero fill also sets the header fields not
  // written below, among them the compression field, where 0 means uncompressed.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
  // Writes the low byte first, as the header stores its numbers: the value 24 in two bytes becomes
  // 0x18, 0x00.
  const auto put = [bytes](int at, uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  // The fields of a BITMAPINFOHEADER: its own size, width, height, one plane and 24 bits per
  // pixel. A positive height means the rows run from bottom to top.
  put(0, 40, 4);
  put(4, static_cast<uint32_t>(width), 4);
  put(8, static_cast<uint32_t>(height), 4);
  put(12, 1, 2);
  put(14, 24, 2);
  if (!headerOnly) std::memset(bytes + 40, 0x80, size - 40);
  GlobalUnlock(block);
  // Once this succeeds the system owns the block, so it is not freed here.
  ASSERT_TRUE(SetClipboardData(CF_DIB, block));
  CloseClipboard();
}

class MarkupPasteTest : public MarkupFilesTest {
 protected:
  // Without an edit markup the answer is 0, so this can be called before one exists.
  int Pictures() {
    const ZODRedlineDocument* edit = control->markupManager->GetEditMarkup();
    return edit != nullptr ? edit->CountMatchingElements(kRedlineRaster, false, false) : 0;
  }
};

TEST_F(MarkupPasteTest, APictureIsPastedIntoANewEditMarkupAndOneUndoTakesItAway) {
  Open();
  PutBitmapOnClipboard(40, 30, false);
  ASSERT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupEditLoaded), 0);
  ASSERT_EQ(viewer->PasteImageFromClipboard(), S_OK);
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupEditLoaded), 1) << "the edit markup is made first";
  EXPECT_EQ(Pictures(), 1);
  EXPECT_EQ(Count(kBeforePaste), 1);
  EXPECT_EQ(Count(kAfterPaste), 1);
  // The picture follows the pointer until a click places it; then one undo removes it.
  const HWND drawing = control->GetDocumentDrawingWindow()->GetHwnd();
  RECT area{};
  GetClientRect(drawing, &area);
  driver.Click(drawing, POINT{area.right / 2, area.bottom / 2});
  ASSERT_EQ(viewer->Undo(), S_OK);
  EXPECT_EQ(Pictures(), 0);
}

TEST_F(MarkupPasteTest, AHostThatSaysNoOrMakesTheMarkupItselfGetsNothingPasted) {
  Open();
  PutBitmapOnClipboard(40, 30, false);
  // The host makes new markups itself: none exists afterwards, nothing is pasted or asked.
  control->fileIO->RouteRequestsToHost();
  ASSERT_EQ(viewer->PasteImageFromClipboard(), S_OK);
  EXPECT_EQ(Count(kRequestMarkupNew), 1);
  // The request for a new markup comes before BeforePaste, so a host that takes over that request
  // is not asked about the paste.
  EXPECT_EQ(Count(kBeforePaste), 0);
  EXPECT_EQ(GetFlag(&IOrlixClientXView_1::get_MarkupEditLoaded), 0);

  // With an edit markup in place the second paste gets as far as BeforePaste, which the first did
  // not.
  control->fileIO->ResetRequestRouting();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  // Refuses by writing 0 through the event's single by-reference argument. The type flag is tested
  // before the pointer is followed, and other events are left as they are.
  log->reply = [](DISPID id, DISPPARAMS& params) {
    if (id == kBeforePaste && params.cArgs == 1 && (params.rgvarg[0].vt & VT_BYREF) != 0) *params.rgvarg[0].plVal = 0;
  };
  ASSERT_EQ(viewer->PasteImageFromClipboard(), S_OK);
  EXPECT_EQ(Count(kBeforePaste), 1);
  EXPECT_EQ(Count(kAfterPaste), 0);
  EXPECT_EQ(Pictures(), 0);
}

TEST_F(MarkupPasteTest, APictureLargerThanItsDataPastesNothingAndSaysWhy) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  // The header claims 180000 bytes a row times 60000 rows, 10.8 billion bytes and more than 32
  // bits can hold, while the block ends after its 40 header bytes.
  PutBitmapOnClipboard(60000, 60000, true);
  // The call still returns S_OK; the refusal shows only in the error list and the missing picture.
  ASSERT_EQ(viewer->PasteImageFromClipboard(), S_OK);
  EXPECT_EQ(Pictures(), 0);
  EXPECT_EQ(Count(kAfterPaste), 0);
  EXPECT_EQ(ShownErrors(), std::vector<long>{23});
}

TEST_F(MarkupPasteTest, TheSelectionGoesToTheChosenPagesAndOneUndoTakesEveryCopy) {
  using oxu::win::testing::Action;
  using oxu::win::testing::Match;
  using Dialog = CApplyMrk2SelectedPagesDlg;
  Open();
  // The page list below names page 2, so the document needs at least two pages.
  ASSERT_GE(control->GetTotalPages(), 2);
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  const auto ids = CreateMarkups({{"Line", u"", 0.2, 0.2, 0.4, 0.4}});
  ASSERT_EQ(ids.size(), 1u);
  // This selects the line, and the copy works on the selection.
  ASSERT_EQ(viewer->ModifyMarkupEntity(com::Bstr(ids[0]).Get(), 0, nullptr), S_OK);
  const auto lines = [&] { return control->markupManager->GetEditMarkup()->CountMatchingElements(kRedlineLine, false, false); };
  driver.Answer(Match::Dialog(Dialog::kTemplate),
                {Action::Click(Dialog::kDesignatedPages), Action::SetText(Dialog::kPageList, u"1-2"), Action::Click(IDOK)});
  driver.Answer(Match::Dialog(CYesNoOrCancelDlg::kTemplate), {Action::Click(CYesNoOrCancelDlg::kYes)});
  ASSERT_TRUE(control->markupManager->CopySelectionToChosenPages());
  // Pages 1 and 2 are chosen while page 1 is current: the original plus one copy makes 2, not 3.
  EXPECT_EQ(lines(), 2) << "the current page is no target";
  ASSERT_EQ(viewer->Undo(), S_OK);
  EXPECT_EQ(lines(), 1);
}

// Only the first page is loaded when the package opens: the copy loads the others first and
// reaches every page chosen; with a page file gone, nothing is copied.
TEST_F(MarkupPasteTest, TheCopyLoadsThePagesNotYetLoadedAndCopiesNothingWhenOneWillNotLoad) {
  using oxu::win::testing::Action;
  using oxu::win::testing::Match;
  using Dialog = CApplyMrk2SelectedPagesDlg;
  const std::string page = R"(page "P"
0x8001 [f32 0 0 1100 850] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0
0x1001 f32 100 100 900 700
0x8002 text ""
)";
  for (const bool pageFileGone : {false, true}) {
    const std::string name = pageFileGone ? "broken" : "whole";
    const std::string index = PackageFrom(folder, name, page + page + page);
    // The file has to go after the package is written and before it is opened.
    if (pageFileGone) ASSERT_TRUE(std::filesystem::remove(folder.Native(name + "/Page2.zdl")));
    if (pageFileGone) PutFilename(index);
    else Open(index);
    CDLOXElaborateDocument* document = control->triadManager->GetCurrentDocument();
    ASSERT_EQ(document->GetPageCount(), 3);
    // Page indexes count from 0 here, so 1 and 2 are the second and third pages. At least one must
    // still be unloaded, or the copy would have nothing to load.
    ASSERT_FALSE(document->IsPageLoaded(1) && document->IsPageLoaded(2)) << "every page was loaded at the open";
    ASSERT_EQ(viewer->NewMarkup(), S_OK);
    const auto ids = CreateMarkups({{"Line", u"", 0.2, 0.2, 0.4, 0.4}});
    ASSERT_EQ(ids.size(), 1u);
    ASSERT_EQ(viewer->ModifyMarkupEntity(com::Bstr(ids[0]).Get(), 0, nullptr), S_OK);
    // The dialog counts pages from 1: "2-3" means the indexes 1 and 2 counted below.
    driver.Answer(Match::Dialog(Dialog::kTemplate), {Action::Click(Dialog::kDesignatedPages),
                                                     Action::SetText(Dialog::kPageList, u"2-3"), Action::Click(IDOK)});
    driver.Answer(Match::Dialog(CYesNoOrCancelDlg::kTemplate), {Action::Click(CYesNoOrCancelDlg::kYes)});
    EXPECT_EQ(control->markupManager->CopySelectionToChosenPages(), !pageFileGone) << name;
    const ZODRedlineDocument* edit = control->markupManager->GetEditMarkup();
    // A sum of 0 shows that neither page received a copy, so the copy is all or nothing.
    const int copies = edit->CountPageElements(1, false) + edit->CountPageElements(2, false);
    if (pageFileGone) {
      EXPECT_EQ(copies, 0) << "a copy went to the pages of a package missing a page";
    } else {
      EXPECT_TRUE(document->AreAllPagesLoaded());
      EXPECT_EQ(edit->CountPageElements(1, false), 1);
      EXPECT_EQ(edit->CountPageElements(2, false), 1);
    }
    LONG cancelled = 0;
    // The next pass makes its own markup in another package, so this one is closed first.
    ASSERT_EQ(viewer->CloseMarkupEdit(0, &cancelled), S_OK);
  }
}

TEST_F(MarkupPasteTest, DeleteSelectionTakesTheSelectedMarkupAloneAndOneUndoBringsItBack) {
  Open();
  ASSERT_EQ(viewer->NewMarkup(), S_OK);
  // Two different types let the count by type tell which of the two markups was deleted.
  const auto ids = CreateMarkups({{"Line", u"", 0.2, 0.2, 0.4, 0.4}, {"Blockout", u"", 0.5, 0.5, 0.7, 0.7}});
  ASSERT_EQ(ids.size(), 2u);
  const auto count = [&](int32_t type) {
    return control->markupManager->GetEditMarkup()->CountMatchingElements(type, false, false);
  };
  // Creating markups does not select them, so this call succeeds without deleting.
  ASSERT_EQ(viewer->DeleteSelection(), S_OK);
  EXPECT_EQ(count(kRedlineLine), 1) << "nothing selected, nothing deleted";
  ASSERT_EQ(viewer->ModifyMarkupEntity(com::Bstr(ids[0]).Get(), 0, nullptr), S_OK);
  ASSERT_EQ(viewer->DeleteSelection(), S_OK);
  EXPECT_EQ(count(kRedlineLine), 0);
  EXPECT_EQ(count(kRedlineBlockout), 1);
  ASSERT_EQ(viewer->Undo(), S_OK);
  EXPECT_EQ(count(kRedlineLine), 1);
}

}  // namespace
}  // namespace OXU::testing
