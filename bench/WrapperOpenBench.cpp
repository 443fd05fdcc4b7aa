// OrlixXParams to the first painted page, through the wrapper control and through the viewer
// control alone, on the 1000-page package: each side is a control of its library sited in a
// headless host window, given "docid=" the package (the wrapper hands its parameters to the
// viewer it hosts). Runs alternate; each side reports its fastest and median run, and both must
// show the same number of pages, else the benchmark fails.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "IOrlixClientXView_1.h"
#include "IOrlixClientXWrapperCtrl_1.h"
#include "OrlixClientXView_1.h"
#include "OrlixClientXWrapperCtrl_1.h"
#include "PairedRuns.h"
#include "ThousandPagePackage.h"
#include "platform/com/Bstr.h"
#include "platform/com/Runtime.h"
#include "platform/com/ole/ControlSite.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/utf16_path.h"
#include "platform/win/Win.h"
#include "platform/win/testing/Driver.h"

namespace {

constexpr int kRounds = 10;

std::filesystem::path LibraryFolder() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().parent_path() / "lib";
}

com::ComPtr<IClassFactory> ClassObject(const char* library, REFCLSID clsid) {
  HMODULE module = LoadLibraryW(kernel::FromUtf8((LibraryFolder() / library).string()).c_str());
  HRESULT (*getClassObject)(REFCLSID, REFIID, void**) = nullptr;
  com::ComPtr<IClassFactory> factory;
  if (module && BindProcAddress(module, "DllGetClassObject", getClassObject))
    getClassObject(clsid, IID_IClassFactory, factory.ReceiveVoid());
  return factory;
}

// One control sited in a host window; the viewer either alone or inside the wrapper.
template <class Interface>
class Sited {
 public:
  Sited(IClassFactory* factory, REFIID iid) {
    if (factory == nullptr || FAILED(factory->CreateInstance(nullptr, iid, control_.ReceiveVoid()))) return;
    site_ = com::ControlSite::Create(1024, 768, u"bench");
    if (!site_ || FAILED(site_->Attach(control_.Get(), nullptr))) control_.Reset();
  }
  ~Sited() {
    if (site_) site_->Detach();
  }
  bool Ready() const { return static_cast<bool>(control_); }
  // The parameters given and the page painted; the pages the viewer then reports.
  int Open(const std::u16string& params) {
    com::Bstr text{std::u16string_view(params)};
    control_->put_OrlixXParams(text.Get());
    RedrawWindow(site_->ControlWindow(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    INT pages = 0;
    control_->get_TotalPages(&pages);
    return pages;
  }
  void Close() { control_->CloseFile(); }

 private:
  com::ComPtr<Interface> control_;
  com::ComPtr<com::ControlSite> site_;
};

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  oxu::win::testing::Driver driver;
  const OXU::DLString& package = benchsupport::ThousandPagePackage();
  com::ComPtr<IClassFactory> viewerClass = ClassObject("libOrlixClientX.so", CLSID_OrlixClientXView_1);
  com::ComPtr<IClassFactory> wrapperClass = ClassObject("libOrlixClientXWrapper.so", CLSID_OrlixClientXWrapperCtrl_1);
  // The wrapper makes its viewer through the class table, as a page's container would through
  // the registry.
  DWORD cookie = 0;
  if (viewerClass)
    CoRegisterClassObject(CLSID_OrlixClientXView_1, viewerClass.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
  int status = 0;
  {
    Sited<IOrlixClientXView_1> viewer(viewerClass.Get(), IOrlixClientXView_1::iid);
    Sited<IOrlixClientXWrapperCtrl_1> wrapper(wrapperClass.Get(), IOrlixClientXWrapperCtrl_1::iid);
    driver.PumpUntilIdle();
    if (package.GetLength() == 0 || !viewer.Ready() || !wrapper.Ready()) {
      std::printf("wrapper open: FAILED: the package or a control cannot be made\n");
      status = 1;
    } else {
      const std::u16string params =
          u"docid=" + std::u16string(package.GetData(), static_cast<size_t>(package.GetLength())) + u"\r\n";
      std::vector<double> ours, peer;
      int wrapperPages = 0, viewerPages = 0;
      for (int round = 0; round <= kRounds; ++round) {
        wrapper.Close();
        viewer.Close();
        driver.PumpUntilIdle();
        const double a = bench::TimeOnce([&] { wrapperPages = wrapper.Open(params); });
        const double b = bench::TimeOnce([&] { viewerPages = viewer.Open(params); });
        if (round == 0) continue;  // caches and page faults
        ours.push_back(a);
        peer.push_back(b);
      }
      if (wrapperPages != viewerPages || wrapperPages != benchsupport::kPackagePages) {
        std::printf("wrapper open: FAILED: %d pages through the wrapper, %d through the viewer alone\n", wrapperPages,
                    viewerPages);
        status = 1;
      } else {
        const bench::PairedTimes t{bench::Summarise(ours), bench::Summarise(peer)};
        std::printf("%-22s %s\n", "OrlixXParams", bench::PairHeader("wrapper", "viewer").c_str());
        std::printf("%-22s %s\n", "", bench::PairUnits().c_str());
        std::printf("%-22s %s   (%d pages)\n", "to the first page", bench::PairColumns(t).c_str(), wrapperPages);
      }
    }
  }
  if (cookie) CoRevokeClassObject(cookie);
  benchsupport::RemoveThousandPagePackage();
  CoUninitialize();
  return status;
}
