// The generic viewer event handler: its parameters, the viewer it holds, and handlers that
// answer nothing.
#include <gtest/gtest.h>

#include "integration/CGenericOrlixXViewEventHandler.h"
#include "integration/ViewerInterface.h"

namespace {

using integration::CGenericOrlixXViewEventHandler;

// An object that is the viewer only when told so, counting its references.
struct Object : IUnknown {
  explicit Object(bool viewer) : viewer(viewer) {}
  HRESULT QueryInterface(REFIID riid, void** object) override {
    *object = nullptr;
    if (!viewer || riid != integration::kViewerInterface) return E_NOINTERFACE;
    *object = this;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++references; }
  ULONG Release() override { return --references; }
  bool viewer;
  ULONG references = 1;
};

TEST(EventHandlerTest, ParametersSetOneByOneAreLowerCasedAndASetReplacesThemAsGiven) {
  CGenericOrlixXViewEventHandler handler;
  handler.SetParam(u"DocID", u"1");
  EXPECT_EQ(handler.Params().count(u"docid"), 1u);
  handler.SetParams({{u"DocID", u"2"}});
  EXPECT_EQ(handler.Params(), (std::map<std::u16string, std::u16string>{{u"DocID", u"2"}}));
}

TEST(EventHandlerTest, OnlyTheViewerIsHeldAndItIsReleasedWithTheHandler) {
  Object viewer(true), stranger(false);
  {
    CGenericOrlixXViewEventHandler handler;
    EXPECT_TRUE(handler.SetViewerInterface(nullptr));
    EXPECT_EQ(handler.Viewer(), nullptr);
    EXPECT_TRUE(handler.SetViewerInterface(&viewer));
    EXPECT_EQ(viewer.references, 2u);
    EXPECT_FALSE(handler.SetViewerInterface(&stranger));
    EXPECT_EQ(handler.Viewer(), nullptr);
    EXPECT_EQ(viewer.references, 1u) << "the viewer held before is let go";
    EXPECT_TRUE(handler.SetViewerInterface(&viewer));
  }
  EXPECT_EQ(viewer.references, 1u);
}

TEST(EventHandlerTest, HandlersLeaveTheirAnswersUntouched) {
  CGenericOrlixXViewEventHandler handler;
  COrlixXViewEventHandler& events = handler;
  BSTR a = nullptr, b = nullptr, c = nullptr, d = nullptr, e = nullptr, f = nullptr, g = nullptr;
  long action = 7;
  events.FileLoaded(nullptr);
  events.RequestNetworkCSFPassword(&a);
  events.RequestSignatureStrings(nullptr, nullptr, nullptr, &a, &b, &c, &d, &e, &f, &g);
  events.ReportSignatureStringsUpdate(nullptr, nullptr, nullptr, &a, &b, &c, &d, &e);
  events.MarkupExtentsMismatched(&action, &a);
  events.OXKeyEvent(1, 2, 0, 0, 0, &a);
  events.GenericIntegrationEvent(nullptr, nullptr, &b);
  events.OrlixXParamsSet(nullptr);
  for (BSTR answer : {a, b, c, d, e, f, g}) EXPECT_EQ(answer, nullptr);
  EXPECT_EQ(action, 7);
}

}  // namespace
