// The wrapper control as a page meets it: libOrlixClientXWrapper.so copied into a folder of the
// test (its module folder, where it installs and finds the settings with the package key), made
// by its class factory and sited in a host window of the headless window system. The viewer it
// creates is a stand-in registered for the viewer's class in the process: it records what
// reaches it, answers each member without behaviour with a failure of its own, and fires the
// events a test asks for. The page is a sink that records the wrapper's events; the plug-in
// is the recording test plug-in, served signed by the document server.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "IOrlixClientXView_1.h"
#include "PackageFixtures.h"
#include "IOrlixClientXWrapperCtrl_1.h"
#include "IOxBoolAnswer.h"
#include "IOxStringAnswer.h"
#include "OrlixClientXView_1.h"
#include "OrlixClientXWrapperCtrl_1.h"
#include "_IOrlixClientXViewEvents_1.h"
#include "control/services/IOrlixClientXIntegrationFileIOEvents.h"
#include "platform/com/Runtime.h"
#include "platform/com/dispatch/DispatchImpl.h"
#include "platform/com/dispatch/UntypedDispatch.h"
#include "platform/com/ole/ControlBase.h"
#include "platform/com/ole/ControlSite.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/utf16_path.h"
#include "platform/win/dialogs/Dialogs.h"
#include "support/DocServer.h"
#include "support/ScratchFolder.h"

namespace wrappertest {

inline std::u16string U(const std::string& text) { return kernel::FromUtf8(text); }
inline std::string Utf8(std::u16string_view text) { return kernel::ToUtf8(text); }

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The viewer stand-in.
class FakeViewer final
    : public com::ControlBase<FakeViewer, IOrlixClientXView_1Defaults, &OrlixClientXView_1ClassInfo> {
 public:
  FakeViewer() : events(this), fileIO(this, IID_IOrlixClientXIntegrationFileIOEvents, false) { current = this; }
  ~FakeViewer() {
    if (current == this) current = nullptr;
  }

  void OnDraw(HDC, const RECT&) override {}
  HRESULT FindEventPoint(REFIID riid, IConnectionPoint** point) {
    return com::FindConnectionPointIn({&events, &fileIO}, riid, point);
  }
  HRESULT put_OrlixXParams(BSTR text) override {
    params.emplace_back(com::BstrView(text));
    return S_OK;
  }
  HRESULT SetOrlixXParam(BSTR, BSTR, LONG) override { return setParamResult; }

  // The integration part of the sink advised on the file-I/O point, or null.
  OXU::CIntegration* IntegrationSink() const {
    IUnknown* sink = fileIO.SinkAt(0);
    return sink ? static_cast<OXU::CIntegration*>(static_cast<IOrlixClientXIntegrationFileIOEvents*>(sink)) : nullptr;
  }

  // Each member answers a failure of its own: 0x80AB0000 and the count of calls so far.
  HRESULT MemberNotAvailable(const char16_t* member) override {
    called.emplace_back(member);
    return static_cast<HRESULT>(0x80AB0000u | static_cast<uint32_t>(called.size()));
  }

  CProxy_IOrlixViewEvents events;
  com::ConnectionPoint fileIO;
  std::vector<std::u16string> params;
  std::vector<std::u16string> called;
  HRESULT setParamResult = S_OK;
  static inline FakeViewer* current = nullptr;
};

// Answer objects as the viewer hands them out.
class BoolAnswer final : public com::Object<BoolAnswer, com::DispatchImpl<BoolAnswer, IOxBoolAnswer>> {
 public:
  HRESULT get_Answer(VARIANT_BOOL* value) override {
    *value = answer ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT put_Answer(VARIANT_BOOL value) override {
    answer = value == VARIANT_TRUE;
    return S_OK;
  }
  bool answer = false;
};

class StringAnswer final : public com::Object<StringAnswer, com::DispatchImpl<StringAnswer, IOxStringAnswer>> {
 public:
  HRESULT get_Answer(BSTR* value) override {
    *value = SysAllocStringLen(answer.data(), static_cast<UINT>(answer.size()));
    return S_OK;
  }
  HRESULT put_Answer(BSTR value) override {
    answer = com::BstrView(value);
    return S_OK;
  }
  std::u16string answer;
};

// The page: the wrapper's events as they arrive, each with its first text argument.
class PageSink final : public com::Object<PageSink, com::UntypedDispatch<>> {
 public:
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    std::u16string text;
    if (params->cArgs > 0 && params->rgvarg[params->cArgs - 1].vt == VT_BSTR)
      text = com::BstrView(params->rgvarg[params->cArgs - 1].bstrVal);
    events.push_back({id, text});
    if (reply) reply(id, *params);
    return fails ? E_FAIL : S_OK;
  }
  std::vector<DISPID> Ids() const {
    std::vector<DISPID> ids;
    for (const auto& event : events) ids.push_back(event.first);
    return ids;
  }
  std::vector<std::pair<DISPID, std::u16string>> events;
  std::function<void(DISPID, DISPPARAMS&)> reply;
  bool fails = false;
};

class WrapperControlTest : public ::testing::Test {
 protected:
  static constexpr DISPID kControlInitialized = 50, kOrlixXParamsSet = 125;

  void SetUp() override {
    std::filesystem::create_directories(Folder() / "docs/files");
    const std::filesystem::path module = Folder() / "lib/libOrlixClientXWrapper.so";
    std::filesystem::create_directories(module.parent_path());
    std::filesystem::copy_file(OXU_WRAPPER_LIBRARY, module);
    ASSERT_TRUE(MakeKeyPair(scratch_.Native("key"), (Folder() / "lib/OrlixClientXWrapper.settings").string()));
    ASSERT_TRUE(MakeKeyPair(scratch_.Native("other"), scratch_.Native("other.pub")));
    ::setenv("OXU_RECORDING_PLUGIN_LOG", scratch_.Native("plugin.log").c_str(), 1);
    server_ = std::make_unique<testsupport::DocServer>(false, scratch_.Native("docs"));

    // The viewer's class is the stand-in's, in this process.
    factory_ = com::Make<FakeViewerFactory>(nullptr);
    ASSERT_EQ(CoRegisterClassObject(CLSID_OrlixClientXView_1, factory_.Get(), CLSCTX_INPROC_SERVER,
                                    REGCLS_MULTIPLEUSE, &classCookie_),
              S_OK);
    library_ = LoadLibraryW(U(module.string()).c_str());
    ASSERT_NE(library_, nullptr);
    HRESULT (*getClassObject)(REFCLSID, REFIID, void**) = nullptr;
    ASSERT_TRUE(BindProcAddress(library_, "DllGetClassObject", getClassObject));
    com::ComPtr<IClassFactory> classObject;
    ASSERT_EQ(getClassObject(CLSID_OrlixClientXWrapperCtrl_1, IID_IClassFactory, classObject.ReceiveVoid()), S_OK);
    ASSERT_EQ(classObject->CreateInstance(nullptr, IOrlixClientXWrapperCtrl_1::iid, wrapper_.ReceiveVoid()), S_OK);
    page_ = com::Make<PageSink>(nullptr);
    auto container = com::ComPtr<IConnectionPointContainer>::QueryFrom(wrapper_.Get());
    ASSERT_TRUE(container);
    ASSERT_EQ(container->FindConnectionPoint(IID__IOrlixClientXWrapperCtrlEvents_1, pagePoint_.Receive()), S_OK);
    ASSERT_EQ(pagePoint_->Advise(static_cast<IDispatch*>(page_.Get()), &pageCookie_), S_OK);
  }

  void TearDown() override {
    if (site_) site_->Detach();
    site_.Reset();
    if (pagePoint_) pagePoint_->Unadvise(pageCookie_);
    pagePoint_.Reset();
    wrapper_.Reset();
    if (classCookie_) CoRevokeClassObject(classCookie_);
    if (library_) FreeLibrary(library_);
    ::unsetenv("OXU_RECORDING_PLUGIN_LOG");
  }

  std::filesystem::path Folder() const { return scratch_.path(); }
  std::filesystem::path Installed(const std::string& name) const { return Folder() / "lib" / name; }
  std::string PluginLog() const { return ReadFile(scratch_.Native("plugin.log")); }
  std::u16string Url(const std::string& path) const { return server_->Url(path); }

  // A file the server offers under /files/, signed with `key` (null: unsigned).
  void Offer(const std::string& name, const std::string& bytes, const char* key = "key") {
    const std::filesystem::path file = Folder() / "docs/files" / name;
    std::ofstream(file, std::ios::binary) << bytes;
    if (key != nullptr) {
      ASSERT_TRUE(Sign(scratch_.Native(key), file.string()));
    }
  }
  void OfferPlugin(const std::string& name = "generic_ENU.dll", const char* key = "key") {
    Offer(name, ReadFile(OXU_RECORDING_PLUGIN), key);
  }
  // Parameters that name the recording plug-in at the server.
  std::u16string PluginParams(const std::string& version = "8.2") const {
    return u"integrationurl=" + Url("/files/generic.dll") + u"\r\nintegrationversion=" + U(version) + u"\r\n";
  }

  HRESULT PutParams(const std::u16string& text) {
    com::Bstr value{std::u16string_view(text)};
    return wrapper_->put_OrlixXParams(value.Get());
  }
  // Sites and activates the wrapper: its dialog, the viewer in it, and the viewer attached.
  HRESULT Activate() {
    site_ = com::ControlSite::Create(400, 300, u"page");
    return site_ ? site_->Attach(wrapper_.Get(), nullptr) : E_FAIL;
  }
  HWND Dialog() const { return site_ ? site_->ControlWindow() : nullptr; }
  std::u16string ItemText(int id) const {
    char16_t text[512] = {};
    GetDlgItemTextW(Dialog(), id, text, 512);
    return text;
  }
  bool ItemVisible(int id) const { return IsWindowVisible(GetDlgItem(Dialog(), id)); }

  void RevokeViewerClass() {
    CoRevokeClassObject(classCookie_);
    classCookie_ = 0;
  }

  testsupport::ScratchFolder scratch_;
  std::unique_ptr<testsupport::DocServer> server_;
  com::ComPtr<IOrlixClientXWrapperCtrl_1> wrapper_;
  com::ComPtr<PageSink> page_;
  com::ComPtr<IConnectionPoint> pagePoint_;
  DWORD pageCookie_ = 0;
  com::ComPtr<com::ControlSite> site_;

 private:
  class FakeViewerFactory final : public com::Object<FakeViewerFactory, IClassFactory> {
   public:
    HRESULT CreateInstance(IUnknown*, REFIID riid, void** object) override {
      return com::CreateInstance<FakeViewer>(nullptr, riid, object);
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
  };

  com::ComPtr<FakeViewerFactory> factory_;
  DWORD classCookie_ = 0;
  HMODULE library_ = nullptr;
};

}  // namespace wrappertest
