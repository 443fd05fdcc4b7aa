// A host that opens and closes documents in one control for as long as it runs: nothing of a
// document is kept once it is closed. After a warm-up (caches of fonts, resources and the
// window system fill once), further opens and closes of a one-page document leave the heap in
// use where it was, and the control's message queue runs empty after each close.
#include <malloc.h>

#include "OxtPackage.h"
#include "control/COrlixXView.h"
#include "ViewerControlFixture.h"
#include "support/ScratchFolder.h"

namespace OXU::testing {
namespace {

constexpr char kTinyPage[] = R"(page "Tiny"
0x8001 [f32 0 0 100 100] f32 0.01 text "in" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0
0x1001 f32 10 10 90 90
)";

// Bytes of the heap in use.
size_t HeapInUse() { return mallinfo2().uordblks; }

class ViewerOpenCloseMemory : public ViewerControlTest {
 protected:
  testsupport::ScratchFolder folder;
  void OpenAndClose(const std::string& path) {
    com::Bstr value(std::u16string(path.begin(), path.end()));
    ASSERT_EQ(viewer->put_Filename(value.Get()), S_OK);
    driver.PumpUntilIdle();
    ASSERT_TRUE(control->IsDocumentLoaded());
    ASSERT_EQ(viewer->CloseFile(), S_OK);
    driver.PumpUntilIdle();
    // The events heard are the test's own record, not the control's.
    log->events.clear();
  }
};

TEST_F(ViewerOpenCloseMemory, ClosedDocumentsLeaveNothingBehind) {
  const std::string tiny = PackageFrom(folder, "tiny", kTinyPage);
  Activate();
  // At 5 KB a document, 2000 documents would keep 10 MB.
  constexpr int kWarmUp = 200, kRounds = 2000;
  constexpr size_t kMostGrowth = 512 * 1024;
  for (int i = 0; i < kWarmUp; ++i) ASSERT_NO_FATAL_FAILURE(OpenAndClose(tiny));
  malloc_trim(0);
  const size_t before = HeapInUse();
  for (int i = 0; i < kRounds; ++i) ASSERT_NO_FATAL_FAILURE(OpenAndClose(tiny));
  malloc_trim(0);
  const size_t after = HeapInUse();
  EXPECT_LT(after, before + kMostGrowth) << "grew by " << (after - before) / kRounds << " bytes a document";
}

// A host that opens and closes documents without pumping between them finds the control's
// messages waiting when it does: a few a document, not a redraw for every step of each opening.
TEST_F(ViewerOpenCloseMemory, DocumentsOpenedWithoutPumpingLeaveAFewMessagesEach) {
  const std::string tiny = PackageFrom(folder, "tiny", kTinyPage);
  Activate();
  ASSERT_NO_FATAL_FAILURE(OpenAndClose(tiny));
  constexpr int kRounds = 300, kMostEach = 10;
  constexpr WPARAM kRedrawWanted = 6;  // the engine event of a view that asks to be painted again
  const com::Bstr value(std::u16string(tiny.begin(), tiny.end()));
  for (int i = 0; i < kRounds; ++i) {
    ASSERT_EQ(viewer->put_Filename(value.Get()), S_OK);
    ASSERT_EQ(viewer->CloseFile(), S_OK);
  }
  int waiting = 0, redraws = 0;
  for (MSG msg; PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++waiting) {
    if (msg.message == kEngineEventMessage && msg.wParam == kRedrawWanted) ++redraws;
    DispatchMessageW(&msg);
  }
  EXPECT_LT(waiting, kRounds * kMostEach) << redraws << " of them redraws";
}

}  // namespace
}  // namespace OXU::testing
