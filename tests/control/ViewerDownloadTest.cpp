// The viewer control fetching its document from slow servers: its window is painted while the
// download waits, and a server that drips makes the open end at the slowest speed the settings
// allow, with the address in the open's error.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

#include "control/ViewerControlFixture.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/LoadLimits.h"
#include "control/services/ZODTriadManager.h"
#include "displaylist/elements/ZODPageBudget.h"
#include "foundation/Settings.h"
#include "markup/model/ZODMarkupBudget.h"
#include "support/LoopbackHttpServer.h"

namespace OXU::testing {
namespace {

using testsupport::HttpRequest;
using testsupport::HttpResponse;

constexpr int kErrorSourceNotLocal = 6;

// Counts the paints of one window, for a thread that waits for the next one.
class PaintWatch {
 public:
  explicit PaintWatch(HWND window) : window_(window) {
    watch_ = this;
    original_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PaintWatch::Procedure)));
  }
  ~PaintWatch() {
    SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    watch_ = nullptr;
  }
  PaintWatch(const PaintWatch&) = delete;
  PaintWatch& operator=(const PaintWatch&) = delete;

  // Invalidates the window (from any thread) and waits until its thread has painted it.
  bool RepaintedWithin(std::chrono::seconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    const int before = paints_;
    InvalidateRect(window_, nullptr, FALSE);
    return painted_.wait_for(lock, limit, [&] { return paints_ > before; });
  }

 private:
  static LRESULT Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallWindowProcW(watch_->original_, hwnd, message, wParam, lParam);
    if (message == WM_PAINT) {
      std::lock_guard<std::mutex> lock(watch_->mutex_);
      ++watch_->paints_;
      watch_->painted_.notify_all();
    }
    return result;
  }

  static inline PaintWatch* watch_ = nullptr;
  HWND window_;
  WNDPROC original_ = nullptr;
  std::mutex mutex_;
  std::condition_variable painted_;
  int paints_ = 0;
};

TEST_F(ViewerControlTest, ADripFedSourceEndsAtTheSpeedLimitAndTheControlPaintsWhileItDownloads) {
  Activate();
  auto expectSourceNotLocal = [&](const std::string& url) {
    const CDLOXError* error = control->GetErrorManager()->GetLastError();
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetCode(), kErrorSourceNotLocal);
    EXPECT_NE(std::u16string(error->GetMessage().GetData()).find(Wide(url).GetData()), std::u16string::npos)
        << Narrow(error->GetMessage());
  };
  testsupport::LoopbackHttpServer server;
  CSettings& settings = *control->GetTriadManager()->GetApp().GetSettings();

  // A server that answers at once and then sends a byte a second ends the open once the
  // download has stayed below the slowest speed for the window of the settings; the host
  // reads the address in the control's error text.
  settings.SetInt(kSettingsSectionLoadOptions, kKeyDownloadSlowSeconds, 2);
  server.Handle("/drip.pdf", [](const HttpRequest&) {
    return HttpResponse::Ok(std::string(600, '%')).Dripping(std::chrono::seconds(1));
  });
  const std::string drip = server.Url("/drip.pdf");
  PutFilename(drip);
  EXPECT_FALSE(control->IsDocumentLoaded());
  expectSourceNotLocal(drip);
  const std::u16string text = Get(&IOrlixClientXView_1::get_ErrorMessage);
  EXPECT_NE(text.find(Wide(drip).GetData()), std::u16string::npos) << Narrow(DLString(text.c_str()));
  EXPECT_EQ(server.RequestCount("/drip.pdf"), 1);

  // The request has arrived and the control waits for the answer, with the speed limit half a
  // minute away: its window paints meanwhile.
  settings.SetInt(kSettingsSectionLoadOptions, kKeyDownloadSlowSeconds, 30);
  PaintWatch watch(control->GetControlWindow());
  bool paintedDuringDownload = false;
  server.Handle("/waiting.pdf", [&](const HttpRequest&) {
    paintedDuringDownload = watch.RepaintedWithin(std::chrono::seconds(20));
    return HttpResponse::Failure(404);
  });
  const std::string waiting = server.Url("/waiting.pdf");
  PutFilename(waiting);
  EXPECT_TRUE(paintedDuringDownload);
  expectSourceNotLocal(waiting);
  // The error text is the failure of this open, not of the one before it, and a retry of the
  // first address names it again.
  EXPECT_NE(Get(&IOrlixClientXView_1::get_ErrorMessage).find(Wide(waiting).GetData()), std::u16string::npos);
  settings.SetInt(kSettingsSectionLoadOptions, kKeyDownloadSlowSeconds, 2);
  PutFilename(drip);
  EXPECT_NE(Get(&IOrlixClientXView_1::get_ErrorMessage).find(Wide(drip).GetData()), std::u16string::npos);
  // The host hears of each failure; no dialog interrupts it.
  EXPECT_EQ(log->Ids(),
            (std::vector<DISPID>{kControlInitialized, kFileLoadFailure, kFileLoadFailure, kFileLoadFailure}));
}

// The load options of the control's settings bound what it reads from the next open on: the
// pages and markup files of the document, and its downloads.
TEST_F(ViewerControlTest, AnOpenGivesTheReadersTheLimitsOfTheLoadOptions) {
  Activate();
  CSettings& settings = *control->GetTriadManager()->GetApp().GetSettings();
  settings.SetInt(kSettingsSectionLoadOptions, kKeyPageMaxElements, 4000);
  settings.SetInt(kSettingsSectionLoadOptions, kKeyMarkupMaxPoints, 25);
  settings.SetInt(kSettingsSectionLoadOptions, kKeyDownloadSlowSeconds, 7);
  PutFilename(DemoPackage());
  EXPECT_TRUE(control->IsDocumentLoaded());
  EXPECT_EQ(GetPageLimits().elements, 4000);
  EXPECT_EQ(GetPageLimits().points, ZODPageLimits().points);
  EXPECT_EQ(GetMarkupLimits().pointsPerMarkup, 25);
  EXPECT_EQ(GetMarkupLimits().markupsPerPage, ZODMarkupLimits().markupsPerPage);
  EXPECT_EQ(net::GetTransferLimits().slowSeconds, 7);

  // Values below 1 give back the defaults at the next open.
  for (int32_t key : {kKeyPageMaxElements, kKeyMarkupMaxPoints, kKeyDownloadSlowSeconds}) {
    settings.SetInt(kSettingsSectionLoadOptions, key, 0);
  }
  PutFilename(DemoPackage());
  EXPECT_EQ(GetPageLimits().elements, ZODPageLimits().elements);
  EXPECT_EQ(GetMarkupLimits().pointsPerMarkup, ZODMarkupLimits().pointsPerMarkup);
  EXPECT_EQ(net::GetTransferLimits().slowSeconds, net::TransferLimits().slowSeconds);
}

}  // namespace
}  // namespace OXU::testing
