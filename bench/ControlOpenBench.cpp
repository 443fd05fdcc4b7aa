// The viewer control as a host uses it: from setting Filename to the first page painted in the
// control's window with its scroll bars (a headless one, on the virtual clock), for the 1000-page
// package and for the same package sealed in a secure container; and one frame of a drag of the
// vertical scroll bar's thumb over a zoomed page. The control comes from libOrlixClientX.so beside the benchmarks, sited in a
// headless host window; each run closes the document again (untimed).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "IOrlixClientXView_1.h"
#include "ThousandPagePackage.h"
#include "platform/com/Bstr.h"
#include "platform/com/Runtime.h"
#include "platform/com/ole/ControlSite.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/utf16_path.h"
#include "platform/win/Win.h"
#include "platform/win/controls/Controls.h"
#include "platform/win/dialogs/Dialogs.h"
#include "platform/win/testing/Driver.h"

namespace {

// The drawing window's frame period while the view moves, in milliseconds.
constexpr ULONGLONG kFramePeriod = 15;
constexpr CLSID kViewerClass = com::Guid(u"{1C6F1E64-3B7A-4D2E-9E41-6A0C2F7B5D18}");

std::filesystem::path ProgramFolder() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

std::string Narrow(const OXU::DLString& text) {
  return std::string(text.GetData(), text.GetData() + text.GetLength());
}

// The package sealed without a password by the sealing host, beside the package.
const std::string& SealedPackage() {
  static std::string sealed;
  if (!sealed.empty()) return sealed;
  const std::filesystem::path index = Narrow(benchsupport::ThousandPagePackage());
  const std::filesystem::path folder = index.parent_path();
  std::ofstream(folder / "security.xml") << "<CSFSecurity/>\n";
  const std::string out = (folder.parent_path() / (folder.filename().string() + ".csf")).string();
  const std::string command = "XDG_STATE_HOME='" + folder.string() + "/state' '" + (ProgramFolder() / "oxu-csf").string() +
                              "' seal '" + index.string() + "' '" + (folder / "security.xml").string() + "' '" + out +
                              "' </dev/null >/dev/null";
  if (std::system(command.c_str()) == 0) sealed = out;
  return sealed;
}

// One control in a host window, made by the library's class factory.
class SitedViewer {
 public:
  SitedViewer() {
    library_ = LoadLibraryW(kernel::FromUtf8((ProgramFolder().parent_path() / "lib" / "libOrlixClientX.so").string()).c_str());
    auto getClassObject =
        library_ ? reinterpret_cast<HRESULT (*)(REFCLSID, REFIID, void**)>(GetProcAddress(library_, "DllGetClassObject"))
                 : nullptr;
    com::ComPtr<IClassFactory> factory;
    if (!getClassObject || FAILED(getClassObject(kViewerClass, IID_IClassFactory, factory.ReceiveVoid()))) return;
    com::ComPtr<IUnknown> control;
    if (FAILED(factory->CreateInstance(nullptr, IID_IUnknown, control.ReceiveVoid()))) return;
    site_ = com::ControlSite::Create(1024, 768, u"bench");
    if (!site_ || FAILED(site_->Attach(control.Get(), nullptr))) return;
    viewer_ = com::ComPtr<IOrlixClientXView_1>::QueryFrom(control.Get());
    driver_.PumpUntilIdle();
  }
  ~SitedViewer() {
    if (site_) site_->Detach();
    viewer_.Reset();
    site_.Reset();
  }
  bool Ready() const { return static_cast<bool>(viewer_); }
  // Sets Filename and paints what that made due (the first page); true when it opened. The
  // view's later frames (its opening animation) are not waited for.
  bool Open(const std::string& path) {
    com::Bstr name(kernel::FromUtf8(path));
    viewer_->put_Filename(name.Get());
    RedrawWindow(site_->ControlWindow(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    INT pages = 0;
    viewer_->get_TotalPages(&pages);
    return pages > 0;
  }
  // The dialog holding the vertical scroll bar (item 201) among the control's children.
  HWND VerticalBar() const {
    for (HWND child = GetWindow(site_->ControlWindow(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
      if (GetDlgItem(child, 201) != nullptr) return child;
    return nullptr;
  }
  // Zooms in with the plus key on the document window, so that the page is taller than the view.
  void ZoomIn(int steps) {
    const HWND window = site_->ControlWindow();
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      if (GetDlgItem(child, 201) != nullptr || GetDlgItem(child, 202) != nullptr) continue;
      SetFocus(child);
      for (int i = 0; i < steps; ++i) {
        SendMessageW(child, WM_KEYDOWN, VK_ADD, 0);
        SendMessageW(child, WM_KEYUP, VK_ADD, 0);
        driver_.Advance(600);
      }
      return;
    }
  }
  // The next frame of a drag: the window draws a moving view when its frame falls due, one
  // frame period on (the virtual clock's), then paints it.
  void PaintNextFrame() {
    driver_.Advance(kFramePeriod);
    RedrawWindow(site_->ControlWindow(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  void Close() {
    viewer_->CloseFile();
    driver_.PumpUntilIdle();
  }

 private:
  HMODULE library_ = nullptr;
  oxu::win::testing::Driver driver_;
  com::ComPtr<com::ControlSite> site_;
  com::ComPtr<IOrlixClientXView_1> viewer_;
};

void OpenToFirstPaint(benchmark::State& state, const std::string& path) {
  SitedViewer viewer;
  if (!viewer.Ready() || path.empty()) {
    state.SkipWithError("the control or the document is missing");
    return;
  }
  for (auto _ : state) {
    if (!viewer.Open(path)) state.SkipWithError("the document did not open");
    state.PauseTiming();
    viewer.Close();
    state.ResumeTiming();
  }
}

void BM_PackageFilenameToFirstPaint(benchmark::State& state) {
  OpenToFirstPaint(state, Narrow(benchsupport::ThousandPagePackage()));
}
BENCHMARK(BM_PackageFilenameToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_ContainerFilenameToFirstPaint(benchmark::State& state) { OpenToFirstPaint(state, SealedPackage()); }
BENCHMARK(BM_ContainerFilenameToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_VerticalThumbDragFrame(benchmark::State& state) {
  SitedViewer viewer;
  if (!viewer.Ready() || !viewer.Open(Narrow(benchsupport::ThousandPagePackage()))) {
    state.SkipWithError("the control or the document is missing");
    return;
  }
  viewer.ZoomIn(4);
  const HWND bar = viewer.VerticalBar();
  if (bar == nullptr) {
    state.SkipWithError("the control has no vertical scroll bar");
    return;
  }
  int position = 0;
  for (auto _ : state) {
    position = (position + 37) % 1000;
    SendMessageW(bar, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, position), 0);
    viewer.PaintNextFrame();
  }
  SendMessageW(bar, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
}
BENCHMARK(BM_VerticalThumbDragFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  benchsupport::RemoveThousandPagePackage();
  CoUninitialize();
  return 0;
}
