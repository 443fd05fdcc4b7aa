// The viewer's events through the wrapper: to the page, then to the plug-in's event handler,
// with the handler's answers written into the viewer's variables and answer objects.
#include "WrapperControlFixture.h"

namespace wrappertest {
namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each test starts with the plug-in loaded and the viewer attached, and with no events recorded,
// so the page's event counts start at zero.
class WrapperEventsTest : public WrapperControlTest {
 protected:
  void SetUp() override {
    WrapperControlTest::SetUp();
    OfferPlugin();
    // The parameters go in before activation, so the plug-in is already there when the viewer is
    // attached. Each ASSERT stops the setup at the step that failed, and the one on
    // FakeViewer::current protects the later uses of that pointer.
    ASSERT_EQ(PutParams(PluginParams()), S_OK);
    ASSERT_EQ(Activate(), S_OK);
    ASSERT_NE(FakeViewer::current, nullptr);
    // Activation itself sends ControlInitialized and OrlixXParamsSet to the page; they are dropped
    // here.
    page_->events.clear();
  }
  void TearDown() override {
    // The environment belongs to the whole process, so an answer left set would reach the handler
    // in later tests. Clearing here also covers tests that set a variable and never unset it, or
    // that stop early at an ASSERT.
    for (const char* name : {"BeforeCopy", "AllSigned", "RequestChangemarkText", "RequestSignatureStrings",
                             "RequestSignatureStringsFile", "SIGNATURE"})
      ::unsetenv((std::string("OXU_RECORDING_PLUGIN_") + name).c_str());
    WrapperControlTest::TearDown();
  }
  // Valid only while a viewer exists, since it dereferences FakeViewer::current.
  CProxy_IOrlixViewEvents& Viewer() { return FakeViewer::current->events; }
};

TEST_F(WrapperEventsTest, FileLoadedReachesThePageThenTheHandler) {
  page_->reply = [&](DISPID id, DISPPARAMS&) {
    if (id == 1) {
      // The log is read while the page is still inside its event; finding no handler line yet is
      // what proves that the page comes first.
      EXPECT_FALSE(Has(PluginLog(), "handler FileLoaded"));
    }
  };
  com::Bstr name{u"plan.pdf"};
  Viewer().Fire_FileLoaded(name.Get());
  ASSERT_EQ(page_->events.size(), 1u);
  EXPECT_EQ(page_->events[0], (std::pair<DISPID, std::u16string>{1, u"plan.pdf"}));
  EXPECT_TRUE(Has(PluginLog(), "handler FileLoaded plan.pdf"));
}

TEST_F(WrapperEventsTest, AnAnswerThePageWritesIsSeenByTheHandlerWhichMayWriteAgain) {
  page_->reply = [](DISPID id, DISPPARAMS& params) {
    // rgvarg holds the arguments in reverse, so index 0 is the last parameter, here the only one.
    // It is passed by reference, and writing through plVal changes the caller's variable.
    if (id == 52) *params.rgvarg[0].plVal = 0;
  };
  LONG proceed = 1;
  Viewer().Fire_BeforeCopy(&proceed);
  // The page turned 1 into 0, and the handler's log line shows that it was given the 0, not the
  // original 1.
  EXPECT_EQ(proceed, 0);
  EXPECT_TRUE(Has(PluginLog(), "handler BeforeCopy 0"));
  ::setenv("OXU_RECORDING_PLUGIN_BeforeCopy", "7", 1);
  Viewer().Fire_BeforeCopy(&proceed);
  // The page writes 0 again on this second event; the handler's 7 comes later and stands.
  EXPECT_EQ(proceed, 7);
}

TEST_F(WrapperEventsTest, TheHandlersWordDecidesAllSigned) {
  struct Case {
    const char* answer;
    bool displayWarning;
  };
  // The page answers TRUE in each round, so the FALSE row is the one where the handler's word
  // changes the result. An unknown word such as "maybe" ends at true like "true" does.
  for (const Case c : {Case{"FALSE", false}, Case{"maybe", true}, Case{"true", true}}) {
    ::setenv("OXU_RECORDING_PLUGIN_AllSigned", c.answer, 1);
    auto warning = com::Make<BoolAnswer>(nullptr);
    page_->reply = [](DISPID id, DISPPARAMS& params) {
      if (id == 107) static_cast<IOxBoolAnswer*>(params.rgvarg[0].pdispVal)->put_Answer(VARIANT_TRUE);
    };
    com::Bstr user{u"ann"}, data{u""};
    Viewer().Fire_AllSigned(user.Get(), 2, 2, data.Get(), warning.Get());
    EXPECT_EQ(warning->answer, c.displayWarning) << c.answer;
  }
}

TEST_F(WrapperEventsTest, APageThatHandlesTheChangemarkTextKeepsTheHandlerOut) {
  ::setenv("OXU_RECORDING_PLUGIN_RequestChangemarkText", "from the plug-in", 1);
  auto text = com::Make<StringAnswer>(nullptr);
  auto handled = com::Make<BoolAnswer>(nullptr);
  page_->reply = [](DISPID id, DISPPARAMS& params) {
    if (id == 95) static_cast<IOxBoolAnswer*>(params.rgvarg[0].pdispVal)->put_Answer(VARIANT_TRUE);
  };
  Viewer().Fire_RequestChangemarkText(text.Get(), handled.Get());
  EXPECT_FALSE(Has(PluginLog(), "handler RequestChangemarkText"));
  EXPECT_EQ(text->answer, u"");
  page_->reply = nullptr;
  // The page's TRUE from the first event is still in the object; without this reset the check
  // below would pass even if the handler had set nothing.
  handled->answer = false;
  Viewer().Fire_RequestChangemarkText(text.Get(), handled.Get());
  EXPECT_TRUE(Has(PluginLog(), "handler RequestChangemarkText"));
  EXPECT_TRUE(handled->answer);
  EXPECT_EQ(text->answer, u"from the plug-in");
  ::unsetenv("OXU_RECORDING_PLUGIN_RequestChangemarkText");
  // With its variable unset the handler has no answer to give, and the flag has to stay false.
  handled->answer = false;
  Viewer().Fire_RequestChangemarkText(text.Get(), handled.Get());
  EXPECT_FALSE(handled->answer);
}

TEST_F(WrapperEventsTest, SignatureEventsReachThePlugInNotThePage) {
  ::setenv("OXU_RECORDING_PLUGIN_SIGNATURE", "1", 1);
  com::Bstr user{u"ann"}, doc{u"d"}, version{u"1"};
  com::ComPtr<StringAnswer> strings[5];
  for (auto& s : strings) s = com::Make<StringAnswer>(nullptr);
  auto handled = com::Make<BoolAnswer>(nullptr), suppress = com::Make<BoolAnswer>(nullptr);
  Viewer().Fire_RequestSignatureStrings(user.Get(), doc.Get(), version.Get(), strings[0].Get(), strings[1].Get(),
                                        strings[2].Get(), strings[3].Get(), strings[4].Get(), handled.Get(),
                                        suppress.Get());
  EXPECT_TRUE(handled->answer);
  EXPECT_TRUE(suppress->answer);
  EXPECT_EQ(strings[0]->answer, u"sig.png");
  EXPECT_EQ(strings[3]->answer, u"Ann");
  // The integration reported the request as handled, so the handler isn't asked.
  EXPECT_FALSE(Has(PluginLog(), "handler RequestSignatureStrings"));
  // The integration leaves it: the handler is asked.
  ::unsetenv("OXU_RECORDING_PLUGIN_SIGNATURE");
  ::setenv("OXU_RECORDING_PLUGIN_RequestSignatureStrings", "yes", 1);
  ::setenv("OXU_RECORDING_PLUGIN_RequestSignatureStringsFile", "mine.png", 1);
  // The answer objects still hold the first call's values, both flags TRUE included. The handler
  // is asked all the same, and strings[3] goes from Ann to empty, so old answers don't survive a
  // new request.
  Viewer().Fire_RequestSignatureStrings(user.Get(), doc.Get(), version.Get(), strings[0].Get(), strings[1].Get(),
                                        strings[2].Get(), strings[3].Get(), strings[4].Get(), handled.Get(),
                                        suppress.Get());
  EXPECT_TRUE(Has(PluginLog(), "handler RequestSignatureStrings ann"));
  EXPECT_EQ(strings[0]->answer, u"mine.png");
  EXPECT_EQ(strings[3]->answer, u"");
  // The text has four parts split by <|>, and the integration's log line below shows the last one,
  // final.png.
  strings[0]->answer = u"a<|>b<|>c<|>final.png";
  strings[3]->answer = u"x<|>y<|>Bo";
  Viewer().Fire_ReportSignatureStringsUpdate(user.Get(), doc.Get(), version.Get(), strings[0].Get(),
                                             strings[1].Get(), strings[2].Get(), strings[3].Get(), strings[4].Get());
  EXPECT_TRUE(Has(PluginLog(), "integration SignatureItemsCreated ann final.png \n")) << PluginLog();
  EXPECT_TRUE(Has(PluginLog(), "handler ReportSignatureStringsUpdate ann"));
  EXPECT_TRUE(page_->events.empty());
}

TEST_F(WrapperEventsTest, EventsTheWrapperKeepsToItselfGoNowhere) {
  auto text = com::Make<StringAnswer>(nullptr);
  auto flag = com::Make<BoolAnswer>(nullptr);
  com::Bstr s{u"s"};
  // This is the viewer's own ControlInitialized; the page must not receive it.
  Viewer().Fire_ControlInitialized(0);
  Viewer().Fire_RequestNetworkCSFPassword(text.Get());
  Viewer().Fire_RequestRasterFileForSignatureMarkup(s.Get(), s.Get(), s.Get(), 1, text.Get(), flag.Get());
  Viewer().Fire_SignatureItemPNGCreated(s.Get(), s.Get(), s.Get(), 1, s.Get());
  Viewer().Fire_ReportFileContent(s.Get(), 1);
  Viewer().Fire_RequestTakeoffTemplateFilename();
  Viewer().Fire_TempOutputFileCreated(1, s.Get(), s.Get(), flag.Get());
  EXPECT_TRUE(page_->events.empty());
  EXPECT_FALSE(Has(PluginLog(), "handler RequestNetworkCSFPassword"));
  // The page's event 125 is only ever the wrapper's OrlixXParamsSet.
  ASSERT_EQ(PutParams(PluginParams()), S_OK);
  // The list was empty before this call, so a single 125 shows that none of the viewer's events
  // above got through. The sink records an empty text when the first argument isn't a string.
  ASSERT_EQ(page_->Ids(), std::vector<DISPID>{125});
  EXPECT_EQ(page_->events[0].second, u"");
}

TEST_F(WrapperEventsTest, AFailingPageSinkIsPassedOver) {
  // page_ was advised first, in SetUp, and it fails below; the second sink shows whether the event
  // still travels on after that failure.
  auto second = com::Make<PageSink>(nullptr);
  DWORD cookie = 0;
  ASSERT_EQ(pagePoint_->Advise(static_cast<IDispatch*>(second.Get()), &cookie), S_OK);
  page_->fails = true;
  com::Bstr name{u"n"};
  Viewer().Fire_FileLoaded(name.Get());
  EXPECT_EQ(page_->events.size(), 1u);
  EXPECT_EQ(second->events.size(), 1u);
  EXPECT_TRUE(Has(PluginLog(), "handler FileLoaded n"));
  // TearDown unadvises pageCookie_ only, so this second connection is ended here.
  pagePoint_->Unadvise(cookie);
}

}  // namespace
}  // namespace wrappertest
