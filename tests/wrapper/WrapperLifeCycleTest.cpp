#include "WrapperControlFixture.h"

namespace wrappertest {
namespace {

// Item ids in the wrapper's dialog; they must match the dialog that the library creates.
constexpr int kViewer = 201, kFailureText = 202;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(WrapperControlTest, ParametersGivenBeforeActivationReachTheViewerRightAfterControlInitialized) {
  ASSERT_EQ(PutParams(u"A = 1\r\n\r\nb=x=y"), S_OK);
  // Nothing has been applied yet, so no OrlixXParamsSet is due.
  EXPECT_TRUE(page_->events.empty());
  ASSERT_EQ(Activate(), S_OK);
  ASSERT_NE(FakeViewer::current, nullptr);
  EXPECT_EQ(page_->Ids(), (std::vector<DISPID>{kControlInitialized, kOrlixXParamsSet}));
  ASSERT_EQ(FakeViewer::current->params.size(), 1u);
  const std::u16string folder = U((Folder() / "lib").string()) + u"/";
  // The wrapper puts a dllpath line, its own folder with a closing slash, in front and passes the
  // page's text on unchanged, with the blank line and the second equals sign kept.
  EXPECT_EQ(FakeViewer::current->params[0], u"dllpath=" + folder + u"\r\nA = 1\r\n\r\nb=x=y");
  EXPECT_TRUE(ItemVisible(kViewer));
  EXPECT_FALSE(ItemVisible(kFailureText));
  // Nothing was asked for, so nothing was fetched.
  EXPECT_EQ(server_->Requests(), "");
}

TEST_F(WrapperControlTest, AnEmptyTextCreatesTheViewerWithNothingLoadedOrFetched) {
  ASSERT_EQ(PutParams(u""), S_OK);
  ASSERT_EQ(Activate(), S_OK);
  ASSERT_NE(FakeViewer::current, nullptr);
  // An empty text counts as no parameters: the page gets no OrlixXParamsSet and the viewer gets no
  // text, not even the dllpath line.
  EXPECT_EQ(page_->Ids(), std::vector<DISPID>{kControlInitialized});
  EXPECT_TRUE(FakeViewer::current->params.empty());
  // The integration sink is advised even when no plug-in is loaded; it then describes itself with
  // an empty text.
  ASSERT_NE(FakeViewer::current->IntegrationSink(), nullptr);
  EXPECT_EQ(FakeViewer::current->IntegrationSink()->Intg_GetIntegrationDescr().View(), u"");
  EXPECT_EQ(server_->Requests(), "");
  // Later parameters reach the viewer at once.
  ASSERT_EQ(PutParams(u"c=3"), S_OK);
  ASSERT_EQ(FakeViewer::current->params.size(), 1u);
  EXPECT_EQ(page_->Ids().back(), kOrlixXParamsSet);
}

TEST_F(WrapperControlTest, LateEventBindingHoldsControlInitializedBackUntilThePageFinishes) {
  // Starts at -1, which is neither answer, so a call that leaves it unwritten shows up.
  LONG ready = -1;
  EXPECT_EQ(wrapper_->IsControlReadyForEventBinding(nullptr), E_POINTER);
  ASSERT_EQ(PutParams(u"lateactivexeventbinding=TRUE"), S_OK);
  ASSERT_EQ(wrapper_->IsControlReadyForEventBinding(&ready), S_OK);
  // Not ready, as there is no viewer yet. The answer turns to 1 once activation is done and the
  // control waits for the page, and back to 0 after the page has finished.
  EXPECT_EQ(ready, 0);
  ASSERT_EQ(Activate(), S_OK);
  EXPECT_TRUE(page_->events.empty());
  EXPECT_TRUE(FakeViewer::current->params.empty());
  ASSERT_EQ(wrapper_->IsControlReadyForEventBinding(&ready), S_OK);
  EXPECT_EQ(ready, 1);
  ASSERT_EQ(wrapper_->FinishControlInitialization(), S_OK);
  EXPECT_EQ(page_->Ids(), (std::vector<DISPID>{kControlInitialized, kOrlixXParamsSet}));
  EXPECT_EQ(FakeViewer::current->params.size(), 1u);
  ASSERT_EQ(wrapper_->IsControlReadyForEventBinding(&ready), S_OK);
  EXPECT_EQ(ready, 0);
  // Finishing a second time succeeds but announces nothing; the count stays at 2.
  ASSERT_EQ(wrapper_->FinishControlInitialization(), S_OK);
  EXPECT_EQ(page_->events.size(), 2u);
}

TEST_F(WrapperControlTest, WithoutLateBindingTheControlIsAlwaysReady) {
  LONG ready = -1;
  ASSERT_EQ(wrapper_->IsControlReadyForEventBinding(&ready), S_OK);
  EXPECT_EQ(ready, 1);
  ASSERT_EQ(Activate(), S_OK);
  // Without late binding activation has already announced the control, so this call must not send
  // ControlInitialized again.
  ASSERT_EQ(wrapper_->FinishControlInitialization(), S_OK);
  EXPECT_EQ(page_->Ids(), std::vector<DISPID>{kControlInitialized});
  ASSERT_EQ(wrapper_->IsControlReadyForEventBinding(&ready), S_OK);
  EXPECT_EQ(ready, 1);
}

TEST_F(WrapperControlTest, SetOrlixXParamReachesTheHandlerOnlyWhenTheViewerTookIt) {
  com::Bstr name{u"UserName"}, value{u"ann"};
  // With no viewer attached the parameter is not kept for later: the log checked below has to come
  // from the second call.
  EXPECT_EQ(wrapper_->SetOrlixXParam(name.Get(), value.Get(), 1), S_FALSE);
  OfferPlugin();
  ASSERT_EQ(PutParams(PluginParams()), S_OK);
  ASSERT_EQ(Activate(), S_OK);
  EXPECT_EQ(wrapper_->SetOrlixXParam(name.Get(), value.Get(), 1), S_OK);
  // The viewer's refusal is returned as it is, and the handler must not hear of a parameter that
  // the viewer didn't take.
  FakeViewer::current->setParamResult = E_INVALIDARG;
  com::Bstr other{u"other"};
  EXPECT_EQ(wrapper_->SetOrlixXParam(other.Get(), value.Get(), 1), E_INVALIDARG);
  const std::string log = PluginLog();
  EXPECT_TRUE(Has(log, "handler SetParam UserName=ann")) << log;
  EXPECT_FALSE(Has(log, "handler SetParam other")) << log;
}

TEST_F(WrapperControlTest, ThePlugInIsInstalledSignedLoadedOnceAndDescribed) {
  OfferPlugin();
  ASSERT_EQ(PutParams(PluginParams()), S_OK);
  ASSERT_EQ(Activate(), S_OK);
  EXPECT_FALSE(ItemVisible(kFailureText)) << Utf8(ItemText(kFailureText));
  // The language goes into the requested name, generic.dll becoming generic_ENU.dll, and the
  // installed file carries both language and version.
  EXPECT_TRUE(std::filesystem::exists(Installed("libIntegration_ENU_8.2.so")));
  const std::string record = ReadFile(Installed("version.txt"));
  EXPECT_TRUE(Has(record, "integrationdll_enu_filename=libIntegration_ENU_8.2.so\r\nintegrationdll_enu_ver=8.2"))
      << record;
  OXU::CIntegration* sink = FakeViewer::current->IntegrationSink();
  ASSERT_NE(sink, nullptr);
  EXPECT_EQ(sink->Intg_GetIntegrationDescr().View(), u"Orlix! Client (Wrapper): 8.2.0.144\nGeneric");
  // The handler heard of the viewer once it was attached, then of the pending parameters applied
  // while the control announced itself, then of the control.
  const std::string log = PluginLog();
  EXPECT_TRUE(Has(log, "handler SetViewerInterface null\nhandler SetViewerInterface viewer\n"
                       "handler OrlixXParamsSet\nhandler ControlInitialized 0\n"))
      << log;
  // The same version is already recorded and installed, so putting it again must not fetch it.
  ASSERT_EQ(PutParams(PluginParams()), S_OK);
  const std::string requests = server_->Requests();
  size_t fetches = 0;
  // The space that ends the search text keeps requests for generic_ENU.dll.sig out of the count.
  for (size_t at = requests.find("GET /files/generic_ENU.dll "); at != std::string::npos;
       at = requests.find("GET /files/generic_ENU.dll ", at + 1))
    ++fetches;
  EXPECT_EQ(fetches, 1u) << requests;
}

TEST_F(WrapperControlTest, ANewVersionReloadsAndAFailedReloadKeepsThePlugIn) {
  OfferPlugin();
  ASSERT_EQ(PutParams(PluginParams()), S_OK);
  ASSERT_EQ(Activate(), S_OK);
  ASSERT_EQ(PutParams(PluginParams("8.3")), S_OK);
  // The new version gets a file name of its own, so the 8.2 file isn't overwritten while its
  // library may be in use.
  EXPECT_TRUE(std::filesystem::exists(Installed("libIntegration_ENU_8.2.so")));
  EXPECT_TRUE(std::filesystem::exists(Installed("libIntegration_ENU_8.3.so")));
  EXPECT_TRUE(Has(PluginLog(), "integration Shutdown"));
  // A version the server refuses to sign: the failure shows, the loaded plug-in stays.
  std::filesystem::remove(Folder() / "docs/files/generic_ENU.dll.sig");
  // A failed download doesn't fail the call: it returns S_OK and the failure is told through the
  // dialog's text.
  ASSERT_EQ(PutParams(PluginParams("8.4")), S_OK);
  EXPECT_FALSE(std::filesystem::exists(Installed("libIntegration_ENU_8.4.so")));
  EXPECT_TRUE(ItemVisible(kFailureText));
  EXPECT_EQ(ItemText(kFailureText),
            u"There was a failure downloading the Integration Dll! Please check the IntegrationUrl OrlixXParam.");
  EXPECT_EQ(FakeViewer::current->IntegrationSink()->Intg_GetIntegrationDescr().View(),
            u"Orlix! Client (Wrapper): 8.2.0.144\nGeneric");
}

TEST_F(WrapperControlTest, UnsignedOrForeignPlugInsAreNeitherInstalledNorLoaded) {
  // The null key leaves the file unsigned. "other" gives a well-formed signature from a key pair
  // whose public half isn't the one in the wrapper's settings.
  for (const char* key : {static_cast<const char*>(nullptr), "other"}) {
    // In the first round there is no signature yet; remove just returns false for a missing file.
    std::filesystem::remove(Folder() / "docs/files/generic_ENU.dll.sig");
    OfferPlugin("generic_ENU.dll", key);
    ASSERT_EQ(PutParams(PluginParams()), S_OK);
    // Only the first round activates. The second puts its parameters with the viewer attached, so
    // both ways of loading are covered.
    if (!site_) {
      ASSERT_EQ(Activate(), S_OK);
    }
    EXPECT_FALSE(std::filesystem::exists(Installed("libIntegration_ENU_8.2.so")));
    EXPECT_TRUE(ItemVisible(kFailureText));
    EXPECT_FALSE(ItemVisible(kViewer));
    EXPECT_EQ(FakeViewer::current->IntegrationSink()->Intg_GetIntegrationDescr().View(), u"");
    EXPECT_EQ(PluginLog(), "");
  }
}

TEST_F(WrapperControlTest, AnotherLanguageTriesItsOwnPlugInFirstThenTheEnglishOne) {
  const char* before = std::getenv("LC_ALL");
  // Copied, because setenv may invalidate the pointer that getenv returned.
  const std::string saved = before ? before : "";
  ::setenv("LC_ALL", "de_DE.UTF-8", 1);
  OfferPlugin();
  ASSERT_EQ(PutParams(PluginParams()), S_OK);
  ASSERT_EQ(Activate(), S_OK);
  // A null pointer means the variable wasn't set, and it is then removed instead of being left
  // empty.
  if (before) ::setenv("LC_ALL", saved.c_str(), 1);
  else ::unsetenv("LC_ALL");
  const std::string requests = server_->Requests();
  const size_t german = requests.find("GET /files/generic_DEU.dll ");
  ASSERT_NE(german, std::string::npos) << requests;
  // The search starts at the German request, so an English one counts only if it came later.
  EXPECT_NE(requests.find("GET /files/generic_ENU.dll ", german), std::string::npos) << requests;
  EXPECT_TRUE(std::filesystem::exists(Installed("libIntegration_ENU_8.2.so")));
}

TEST_F(WrapperControlTest, NullIntegrationLoadsNothingAndSucceeds) {
  // Nothing is expected to answer at this address, so an attempted download would bring up the
  // failure text; its absence shows that the name NullIntegration is enough to skip the fetch.
  ASSERT_EQ(PutParams(u"integrationurl=http://127.0.0.1:1/NullIntegration.dll\r\nintegrationversion=1"), S_OK);
  ASSERT_EQ(Activate(), S_OK);
  EXPECT_FALSE(ItemVisible(kFailureText));
  EXPECT_EQ(FakeViewer::current->params.size(), 1u);
  EXPECT_EQ(FakeViewer::current->IntegrationSink()->Intg_GetIntegrationDescr().View(), u"");
  EXPECT_EQ(PluginLog(), "");
}

TEST_F(WrapperControlTest, DeactivationReleasesThePlugInAndTheViewer) {
  OfferPlugin();
  ASSERT_EQ(PutParams(PluginParams()), S_OK);
  ASSERT_EQ(Activate(), S_OK);
  site_->Detach();
  EXPECT_EQ(FakeViewer::current, nullptr);
  EXPECT_TRUE(Has(PluginLog(), "integration Shutdown"));
}

TEST_F(WrapperControlTest, ThePlugInGoesWithTheControlEvenWithoutAViewer) {
  OfferPlugin();
  ASSERT_EQ(PutParams(PluginParams()), S_OK);
  // The plug-in loads at activation; a viewer that cannot be made never attaches.
  RevokeViewerClass();
  EXPECT_NE(Activate(), S_OK);
  // The test gives up its own references to the control: the site, the connection point and the
  // wrapper pointer. The log is read after the last of them, and TearDown skips the pointers that
  // are already null.
  site_.Reset();
  pagePoint_->Unadvise(pageCookie_);
  pagePoint_.Reset();
  wrapper_.Reset();
  EXPECT_TRUE(Has(PluginLog(), "integration Shutdown")) << PluginLog();
}

}  // namespace
}  // namespace wrappertest
