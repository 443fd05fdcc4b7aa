// Paging the viewer control: NextPage to the next page painted in the control's window (a
// headless one, on the virtual clock, so that the page's animation costs no waiting), across
// the 1000-page package, beside oxu-render drawing the same page as a view of the window's size
// in a process of its own: what the control's paging costs over a bare render of the page.
// The runs alternate; each side reports its fastest and its median run. First the two pictures
// of one page are compared (ImageMagick's compare): the run fails when they differ.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "PairedRuns.h"
#include "PictureCompare.h"
#include "ProcessRun.h"
#include "SitedViewer.h"
#include "ThousandPagePackage.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/services/ZODTriadManager.h"
#include "platform/com/Bstr.h"
#include "platform/kernel/clock.h"

namespace {

constexpr int kRounds = 40;
// Time enough for a page's animation on the virtual clock.
constexpr ULONGLONG kSettle = 600;

std::string Narrow(const OXU::DLString& text) { return std::string(text.GetData(), text.GetData() + text.GetLength()); }

OXU::DLString Wide(const std::string& text) { return OXU::DLString(std::u16string(text.begin(), text.end()).c_str()); }


}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  kernel::UseVirtualClock();
  const std::string package = Narrow(benchsupport::ThousandPagePackage());
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("oxu-paging-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  int status = 0;
  {
    bench::SitedViewer sited;
    if (package.empty() || sited.control == nullptr) {
      std::printf("paging: FAILED: the package or the control cannot be made\n");
      return 1;
    }
    sited.viewer->put_Filename(com::Bstr(std::u16string(package.begin(), package.end())).Get());
    sited.driver.Advance(kSettle);
    OXU::COrlixXView& control = *sited.control;
    const HWND window = control.GetDocumentDrawingWindow() ? control.GetDocumentDrawingWindow()->GetHwnd() : nullptr;
    RECT client{};
    if (window != nullptr) GetClientRect(window, &client);
    const std::string size = std::to_string(client.right) + "x" + std::to_string(client.bottom);
    int page = 1;
    const auto nextPage = [&] {
      sited.viewer->NextPage();
      RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW);
      sited.driver.Advance(kSettle);
      INT shown = 0;
      sited.viewer->get_CurrentPageNumber(&shown);
      page = shown;
    };
    const std::string peerPicture = (folder / "render.png").string();
    const auto render = [&] {
      return benchsupport::RunProcess({OXU_RENDER_PATH, package, "--page", std::to_string(page), "--view", size, "-o",
                                       peerPicture})
          .ok;
    };
    if (!control.IsDocumentLoaded() || window == nullptr || client.right <= 0) {
      std::printf("paging: FAILED: the package does not open in a window\n");
      status = 1;
    } else {
      nextPage();
      const std::string ours = (folder / "control.png").string();
      const bool saved = control.GetTriadManager()->GetView()->SaveViewImagePng(Wide(ours));
      const long differing = saved && render() ? bench::DifferingPixels(ours, peerPicture) : -1;
      if (page != 2 || differing != 0) {
        std::printf("paging: FAILED: page %d, the control's picture and oxu-render's differ in %ld pixels\n", page,
                    differing);
        status = 1;
      } else {
        bool rendered = true;
        const bench::PairedTimes t = bench::TimePairs(kRounds, nextPage, [&] { rendered = render() && rendered; });
        if (!rendered) {
          std::printf("paging: FAILED: oxu-render did not draw a page\n");
          status = 1;
        }
        std::printf("%-30s %s\n", "", bench::PairHeader("NextPage", "oxu-render").c_str());
        std::printf("%-30s %s\n", "", bench::PairUnits().c_str());
        std::printf("%-30s %s\n", ("1000 pages, view " + size).c_str(), bench::PairColumns(t).c_str());
        std::printf("pictures of page 2 alike: %ld pixels differ; last page shown %d\n", differing, page);
      }
    }
  }
  std::filesystem::remove_all(folder);
  benchsupport::RemoveThousandPagePackage();
  CoUninitialize();
  return status;
}
