// Firing the control's events to recording sinks: no sink, several sinks each with their own
// copies, sinks that fail or leave while an event is handled, the by-reference answers, the
// 16-bit Boolean of the mouse move, answer objects by IDispatch or IUnknown, and events that
// carry answer objects left unfired when those cannot be made.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AnswerClassesFixture.h"
#include "control/COrlixXView.h"
#include "control/automation/FileRequestEvents.h"
#include "control/services/CControlParameters.h"
#include "control/services/ZODFileIO.h"
#include "platform/com/ComObject.h"
#include "platform/com/dispatch/UntypedDispatch.h"
#include "platform/win/testing/Driver.h"

namespace OXU::testing {
namespace {

// Sinks are connected to a real control through its connection point, events are fired, and each
// sink records what reached it before its onCall plays the host's part. Events start from the
// typed Fire_ methods, from the control's own helpers, from free functions that take Events(), or
// from a ZODFileIO working for the control. IDispatch passes arguments last first, so rgvarg[0] in
// a handler is the last declared parameter, while the recorded lists are in declaration order.
// Events that carry answer objects need the classes registered by the base fixture.
std::u16string U(const DLString& text) { return std::u16string(text.GetData(), static_cast<size_t>(text.GetLength())); }

// One call a sink received: the event and each argument's variant type and value as text.
struct Received {
  DISPID id;
  // Runs parallel to texts: the same index in both means the same argument.
  std::vector<VARTYPE> types;
  std::vector<std::u16string> texts;  // for VT_BSTR arguments, "" otherwise
};

class RecordingSink final : public com::Object<RecordingSink, com::UntypedDispatch<>> {
 public:
  // The call is recorded before onCall runs, so the lists hold what arrived even when the handler
  // then changes the arguments. Setting fails alters only the returned result; recording and
  // handling still take place.
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    Received call{id, {}, {}};
    // The index is unsigned, so the test and the decrement are one step: three arguments give 2,
    // 1, 0, and an event without arguments skips the loop.
    for (UINT a = params->cArgs; a-- > 0;) {  // in declaration order
      VARIANT& v = params->rgvarg[a];
      call.types.push_back(v.vt);
      call.texts.emplace_back(v.vt == VT_BSTR ? com::BstrView(v.bstrVal) : u"");
    }
    calls.push_back(call);
    if (onCall) onCall(params);
    return fails ? E_FAIL : S_OK;
  }

  std::vector<Received> calls;
  std::function<void(DISPPARAMS*)> onCall;
  bool fails = false;
};

// The base registers the answer classes before the control is made, and the control member is
// released before the base revokes them.
class EventFiringTest : public AnswerClassesRegistered {
 protected:
  // The returned pointer keeps the sink at hand for inspection after it has been disconnected.
  // Cookies are stored in the order of connecting, so cookies[0] belongs to the first sink.
  com::ComPtr<RecordingSink> Connect() {
    auto sink = com::Make<RecordingSink>(nullptr);
    com::ComPtr<IConnectionPoint> point;
    EXPECT_EQ(control->FindConnectionPoint(_IOrlixClientXViewEvents_1::iid, point.Receive()), S_OK);
    DWORD cookie = 0;
    EXPECT_EQ(point->Advise(sink->GetUnknown(), &cookie), S_OK);
    cookies.push_back(cookie);
    return sink;
  }
  // Leaves the cookie in the list, so the positions of the others do not shift. It may be called
  // from inside a handler, while an event is being fired.
  void Disconnect(DWORD cookie) {
    com::ComPtr<IConnectionPoint> point;
    control->FindConnectionPoint(_IOrlixClientXViewEvents_1::iid, point.Receive());
    point->Unadvise(cookie);
  }

  com::ComPtr<COrlixXView> control = com::Make<COrlixXView>(nullptr);
  std::vector<DWORD> cookies;
};

TEST_F(EventFiringTest, WithoutSinksNothingIsCalledAndThePresetsStand) {
  long display = 1;
  control->FireRequestInfoMessageDisplay(7, u"text", display);
  EXPECT_EQ(display, 1);
  bool suppress = false;
  // True means that the event could be fired, not that anybody answered. With no sink the fresh
  // answer object still reads false, and so does suppress.
  EXPECT_TRUE(control->FireRequestInfoMessageDisplayEx(7, u"text", suppress));
  EXPECT_FALSE(suppress);
  long prompt = 1;
  control->FireFileIsPasswordProtected(0, prompt);
  EXPECT_EQ(prompt, 1);
}

TEST_F(EventFiringTest, EachSinkGetsItsOwnCopyOfATextAndFailingSinksStopNobody) {
  auto first = Connect();
  auto second = Connect();
  auto third = Connect();
  first->fails = true;
  // The first sink scribbles over its copy of the name.
  first->onCall = [](DISPPARAMS* params) { params->rgvarg[0].bstrVal[0] = u'X'; };
  // The sinks keep their texts as u16string, not BSTR, so the count changes only if the firing
  // leaves a copy behind.
  const long strings = com::LiveBstrCount();
  control->Events().Fire_FileLoaded(u"Plan.xdl");
  EXPECT_EQ(com::LiveBstrCount(), strings) << "the copies are freed after the firing";
  // The first sink shows the full name because it recorded it before scribbling. The other two
  // would show "Xlan.xdl" if the sinks shared one string.
  for (RecordingSink* sink : {first.Get(), second.Get(), third.Get()}) {
    ASSERT_EQ(sink->calls.size(), 1u);
    EXPECT_EQ(sink->calls[0].id, 1);
    EXPECT_EQ(sink->calls[0].types, std::vector<VARTYPE>{VT_BSTR});
    EXPECT_EQ(sink->calls[0].texts[0], u"Plan.xdl");
  }
}

TEST_F(EventFiringTest, ASinkThatLeavesWhileHandlingAnEventLetsTheLaterSlotsBeCalled) {
  auto leaving = Connect();
  auto staying = Connect();
  const DWORD leavingCookie = cookies[0];
  // Unadvise runs while the control is still going through its sinks. The first firing must go on
  // to the sink that stays, and the second must skip the one that left: one call against two.
  leaving->onCall = [&](DISPPARAMS*) { Disconnect(leavingCookie); };
  control->Events().Fire_FileLoaded(u"a.xdl");
  control->Events().Fire_FileLoaded(u"b.xdl");
  EXPECT_EQ(leaving->calls.size(), 1u);
  ASSERT_EQ(staying->calls.size(), 2u);
  EXPECT_EQ(staying->calls[1].texts[0], u"b.xdl");
}

TEST_F(EventFiringTest, ByReferenceAnswersPassFromSinkToSinkAndBack) {
  auto first = Connect();
  auto second = Connect();
  // Starts at a value no sink writes, so a second sink that was never called is not mistaken for
  // one that saw 0.
  LONG seenBySecond = -1;
  // The prompt is the last parameter and so rgvarg[0]. It goes out as 1, the first sink writes 0
  // through the pointer, the second reads that 0, and the caller gets it back. With a copy for
  // each sink the second would still see 1.
  first->onCall = [](DISPPARAMS* params) { *params->rgvarg[0].plVal = 0; };
  second->onCall = [&](DISPPARAMS* params) { seenBySecond = *params->rgvarg[0].plVal; };
  long prompt = 1;
  control->FireFileIsPasswordProtected(1, prompt);
  EXPECT_EQ(seenBySecond, 0);
  EXPECT_EQ(prompt, 0);
  EXPECT_EQ(second->calls[0].types, (std::vector<VARTYPE>{VT_I4, VT_BSTR, VT_BYREF | VT_I4}));
}

TEST_F(EventFiringTest, TheMouseMoveCarriesTheButtonsAsNumbersInBooleans) {
  auto sink = Connect();
  LONG x = 10, y = 20;
  control->Events().Fire_OQMVMouseMove(&x, &y, 0, 2);  // the right button down
  ASSERT_EQ(sink->calls.size(), 1u);
  EXPECT_EQ(sink->calls[0].types, (std::vector<VARTYPE>{VT_BYREF | VT_I4, VT_BYREF | VT_I4, VT_BOOL, VT_BOOL}));
  // Set only after the first firing, so these checks apply to the second one, which passes 1 and
  // 2. The last argument is rgvarg[0] and holds 2; a usual conversion to VARIANT_BOOL would turn
  // both numbers into -1 and lose the difference.
  sink->onCall = [](DISPPARAMS* params) {
    EXPECT_EQ(params->rgvarg[0].boolVal, 2) << "2, not VARIANT_TRUE";
    EXPECT_EQ(params->rgvarg[1].boolVal, 1);
  };
  control->Events().Fire_OQMVMouseMove(&x, &y, 1, 2);
}

TEST_F(EventFiringTest, AnswerObjectsTravelAsDispatchOrAsUnknownAndComeBackAnswered) {
  auto sink = Connect();
  // One handler serves both firings below. It looks at the variant type of the last argument and
  // queries only the matching interface, so the password request sets a text and the extents event
  // sets a flag.
  sink->onCall = [](DISPPARAMS* params) {
    VARIANT& answer = params->rgvarg[0];
    com::ComPtr<IOxStringAnswer> text;
    if (answer.vt == VT_DISPATCH) text = com::ComPtr<IOxStringAnswer>::QueryFrom(answer.pdispVal);
    if (text) text->put_Answer(const_cast<BSTR>(u"Net-Pass"));
    com::ComPtr<IOxBoolAnswer> flag;
    if (answer.vt == VT_UNKNOWN) flag = com::ComPtr<IOxBoolAnswer>::QueryFrom(answer.punkVal);
    if (flag) flag->put_Answer(VARIANT_TRUE);
  };
  DLString password;
  ASSERT_TRUE(control->FireRequestNetworkCSFPassword(password));
  EXPECT_EQ(U(password), u"Net-Pass");
  EXPECT_EQ(sink->calls[0].id, 94);
  EXPECT_EQ(sink->calls[0].types, std::vector<VARTYPE>{VT_DISPATCH});

  // MarkupExtentsMismatched hands its answer as IUnknown; the host queries it.
  auto handled = NewBoolAnswer();
  LONG action = 0;
  control->Events().Fire_MarkupExtentsMismatched(&action, handled.Get());
  EXPECT_EQ(sink->calls[1].types, (std::vector<VARTYPE>{VT_BYREF | VT_I4, VT_UNKNOWN}));
  EXPECT_TRUE(ReadAnswer(handled.Get()));
}

TEST_F(EventFiringTest, EventsCarryingAnswerObjectsAreNotFiredWhileTheClassesAreUnregistered) {
  auto sink = Connect();
  // The sink stays connected, so an empty call list can only mean that the events were held back
  // when their answer objects could not be made.
  Unregister();
  DLString password;
  EXPECT_FALSE(control->FireRequestNetworkCSFPassword(password));
  bool suppress = false;
  EXPECT_FALSE(control->FireRequestInfoMessageDisplayEx(3, u"text", suppress));
  EXPECT_TRUE(sink->calls.empty());
}

// The event of each file request kind, by name; none for 11.
constexpr const char16_t* kRequestEvents[] = {
    u"RequestOpenFileGUI",          u"RequestMarkupFileReview",
    u"RequestMarkupFileEdit",       u"RequestMarkupSaveAs",
    u"RequestMarkupSaveAsDXF",      u"RequestLocalFilenameForDownloadOriginal",
    u"RequestOpenMarkupStampTemplate", u"RequestSaveAsMarkupStampTemplate",
    u"RequestSaveViewAs",           u"RequestExportPDFFilename",
    u"RequestExportTiffFilename",   nullptr,
    u"RequestExportCSFExFilename",  u"RequestRasterMarkupFilename",
    u"RequestTextCompareReportFilename", u"RequestCloseMarkupReview",
    u"RequestMarkupSave",           u"RequestSaveMarkupStampTemplate",
    u"RequestMarkupNew",            u"RequestMarkupConsolidation",
    u"RequestNewMarkupStampTemplate", u"RequestCloseMarkupEdit",
    u"RequestCloseMarkupStampTemplate", u"RequestMarkupStampEntityFilename",
    u"RequestSaveAsTakeoffTemplate", u"RequestTakeoffTemplateFilename",
};

TEST_F(EventFiringTest, EachFileRequestKindFiresItsOwnEvent) {
  auto sink = Connect();
  // The null pointer has no object behind it; its type selects the interface whose member table is
  // wanted.
  const com::InterfaceInfo& events = InterfaceInfoOf(static_cast<const _IOrlixClientXViewEvents_1*>(nullptr));
  // The range goes one step past each end of the 26 entries. Kinds -1 and 26, and the null entry
  // at 11, must fire nothing.
  for (int kind = -1; kind <= 26; ++kind) {
    sink->calls.clear();
    FireFileRequestEvent(control->Events(), kind);
    const char16_t* name = kind >= 0 && kind <= 25 ? kRequestEvents[kind] : nullptr;
    if (name == nullptr) {
      EXPECT_TRUE(sink->calls.empty()) << kind;
      continue;
    }
    ASSERT_EQ(sink->calls.size(), 1u) << kind;
    // Stops the test when the table holds a name the event interface lacks, since the next line
    // dereferences the result.
    ASSERT_NE(events.FindByName(name), nullptr) << kind;
    EXPECT_EQ(sink->calls[0].id, events.FindByName(name)->id) << kind;
    // RequestSaveViewAs alone carries something: the type 0.
    EXPECT_EQ(sink->calls[0].types.size(), kind == 8 ? 1u : 0u) << kind;
  }
}

TEST_F(EventFiringTest, AnOutputAnnouncedToTheHostComesBackWithItsCancel) {
  auto sink = Connect();
  sink->onCall = [](DISPPARAMS* params) {
    // Cancel is the last of the four arguments. The true written here is read back from the answer
    // object after the firing and ends up in cancelled.
    auto cancel = com::ComPtr<IOxBoolAnswer>::QueryFrom(params->rgvarg[0].pdispVal);
    if (cancel) cancel->put_Answer(VARIANT_TRUE);
  };
  bool cancelled = false;
  ASSERT_TRUE(FireTempOutputFileCreated(control->Events(), 8, u"/out/plan_dwg.pdf", cancelled));
  EXPECT_TRUE(cancelled);
  ASSERT_EQ(sink->calls.size(), 1u);
  EXPECT_EQ(sink->calls[0].id, 127);
  EXPECT_EQ(sink->calls[0].types, (std::vector<VARTYPE>{VT_I4, VT_BSTR, VT_BSTR, VT_DISPATCH}));
  EXPECT_EQ(sink->calls[0].texts[1], u"/out/plan_dwg.pdf");
  EXPECT_EQ(sink->calls[0].texts[2], u"");  // no metadata

  Unregister();  // without the answer object nothing is announced
  EXPECT_FALSE(FireTempOutputFileCreated(control->Events(), 8, u"/out/plan_dwg.pdf", cancelled));
  EXPECT_EQ(sink->calls.size(), 1u);
}

TEST_F(EventFiringTest, TheSignatureRequestsPresetTheMarksAndReadTheHostsAnswersBack) {
  auto sink = Connect();
  std::vector<std::u16string> presets;
  sink->onCall = [&](DISPPARAMS* params) {
    // Declaration order: the three texts, five string answers, Handled, SuppressDlg.
    for (UINT a = 7; a-- > 2;) {
      // Ten arguments arrive reversed: the texts sit at 9 to 7, the string answers at 6 to 2,
      // Handled at 1 and SuppressDlg at 0. Walking from 6 down to 2 therefore meets the marks in
      // the order sig, initials, seal, name, title.
      auto text = com::ComPtr<IOxStringAnswer>::QueryFrom(params->rgvarg[a].pdispVal);
      presets.push_back(U(ReadAnswer(text.Get())));
    }
    // Index 5 is the second string answer, so the new text must come back in marks[1] and leave
    // the other marks as they were.
    com::ComPtr<IOxStringAnswer>::QueryFrom(params->rgvarg[5].pdispVal)->put_Answer(const_cast<BSTR>(u"new initials"));
    com::ComPtr<IOxBoolAnswer>::QueryFrom(params->rgvarg[1].pdispVal)->put_Answer(VARIANT_TRUE);
  };
  std::array<DLString, 5> marks{u"sig", u"initials", u"seal", u"name", u"title"};
  // The two flags start opposite to what is expected at the end. The handler never touches
  // SuppressDlg, so its fresh false replaces the caller's true.
  bool handled = false, suppress = true;
  ASSERT_TRUE(FireRequestSignatureStrings(control->Events(), {u"ann", u"D-1", u"3"}, marks, handled, suppress));
  EXPECT_EQ(presets, (std::vector<std::u16string>{u"sig", u"initials", u"seal", u"name", u"title"}));
  // The three texts are joined without a separator: "ann", "D-1" and "3" give "annD-13".
  EXPECT_EQ(sink->calls[0].texts[0] + sink->calls[0].texts[1] + sink->calls[0].texts[2], u"annD-13");
  EXPECT_EQ(U(marks[1]), u"new initials");
  EXPECT_EQ(U(marks[0]), u"sig");
  EXPECT_TRUE(handled);
  EXPECT_FALSE(suppress);

  // This event has six arguments: the texts at 5 to 3, the number 4 at 2, the file answer at 1 and
  // Handled at 0.
  sink->onCall = [](DISPPARAMS* params) {
    com::ComPtr<IOxStringAnswer>::QueryFrom(params->rgvarg[1].pdispVal)->put_Answer(const_cast<BSTR>(u"/host/seal.png"));
    com::ComPtr<IOxBoolAnswer>::QueryFrom(params->rgvarg[0].pdispVal)->put_Answer(VARIANT_TRUE);
  };
  DLString file;
  ASSERT_TRUE(FireRequestRasterFileForSignatureMarkup(control->Events(), {u"ann", u"D-1", u"3"}, 4, file, handled));
  EXPECT_EQ(U(file), u"/host/seal.png");
  EXPECT_TRUE(handled);
  EXPECT_EQ(sink->calls[1].types, (std::vector<VARTYPE>{VT_BSTR, VT_BSTR, VT_BSTR, VT_I4, VT_DISPATCH, VT_DISPATCH}));
}

// The file manager's signature requests leave the real control as its events, naming the user
// and the document from the parameters.
TEST_F(EventFiringTest, TheFileManagersSignatureRequestsReachTheHostThroughTheControl) {
  oxu::win::testing::Driver driver;  // a file dialog shown in the host's place fails the test
  driver.OnFailure([](const std::string& message) { ADD_FAILURE() << message; });
  auto sink = Connect();
  // These three values are not passed to the file manager below. They have to reach the sink as
  // the first three texts of each request, which the loop at the end checks.
  CControlParameters& parameters = *control->GetParameters();
  parameters.SetParameter(u"username", u"ann");
  parameters.SetParameter(u"docid", u"D-1");
  parameters.SetParameter(u"docversion", u"3");
  sink->onCall = [](DISPPARAMS* params) {
    // The raster file request's answers are its last two arguments; the strings request's
    // name answer comes before the two bool answers and the title.
    const UINT name = params->cArgs == 6 ? 1 : 3;
    // The argument count tells the two requests apart. With six arguments the file answer is at 1
    // and Handled at 0; with ten, the name answer is at 3 and Handled at 1.
    com::ComPtr<IOxStringAnswer>::QueryFrom(params->rgvarg[name].pdispVal)
        ->put_Answer(const_cast<BSTR>(params->cArgs == 6 ? u"/host/seal.png" : u"0<|>0<|>0<|>Ann Lee"));
    com::ComPtr<IOxBoolAnswer>::QueryFrom(params->rgvarg[params->cArgs == 6 ? 0 : 1].pdispVal)->put_Answer(VARIANT_TRUE);
  };
  ZODFileIO files(control->Window(), control.Get());

  DLString file;
  bool handled = false;
  EXPECT_TRUE(files.GetSignatureImageFile(file, 4, handled));
  EXPECT_TRUE(handled);
  EXPECT_EQ(U(file), u"/host/seal.png");

  // Only the fourth mark is answered by the host, so it alone changes, from Ann to Ann Lee; the
  // first must come back exactly as it was given.
  std::array<DLString, 5> marks{u"1<|>0<|>0<|>sig", u"", u"", u"0<|>0<|>0<|>Ann", u""};
  EXPECT_FALSE(files.AskSignatureStrings(marks));  // handled, but the host left SuppressDlg false
  EXPECT_EQ(U(marks[3]), u"0<|>0<|>0<|>Ann Lee");
  EXPECT_EQ(U(marks[0]), u"1<|>0<|>0<|>sig");

  ASSERT_EQ(sink->calls.size(), 2u);
  EXPECT_EQ(sink->calls[0].id, 105);  // RequestRasterFileForSignatureMarkup
  EXPECT_EQ(sink->calls[1].id, 106);  // RequestSignatureStrings
  for (const Received& call : sink->calls) {
    EXPECT_EQ(call.texts[0] + u"|" + call.texts[1] + u"|" + call.texts[2], u"ann|D-1|3");
  }
}

TEST_F(EventFiringTest, AFileManagerRoutedToTheHostAsksThroughTheControlsEvents) {
  auto sink = Connect();
  ZODFileIO files(control->Window(), control.Get());
  // From here on the browse calls go out as events. The signature requests in the test above reach
  // the control without this step.
  files.RouteRequestsToHost();
  DLString name(u"untouched");
  // The sink answers nothing, so the browse calls return false and must leave the caller's name
  // alone. The calls are still recorded, which shows that the host was asked.
  EXPECT_FALSE(files.BrowseExportPDF(name));
  EXPECT_FALSE(files.BrowseMarkupSaveAs(u"a.xrl", name));
  ASSERT_EQ(sink->calls.size(), 2u);
  EXPECT_EQ(sink->calls[0].id, 43);  // RequestExportPDFFilename
  EXPECT_EQ(sink->calls[1].id, 15);  // RequestMarkupSaveAs
  EXPECT_EQ(U(name), u"untouched");

  bool cancelled = true;
  // The return value tells that the announcement was made, separately from the host's wish to
  // cancel.
  EXPECT_TRUE(files.ReportTempOutputFile(8, u"/out/plan_dwg.pdf", cancelled));
  ASSERT_EQ(sink->calls.size(), 3u);
  EXPECT_EQ(sink->calls[2].id, 127);  // TempOutputFileCreated
  EXPECT_TRUE(cancelled);  // the host left Cancel false: the caller's flag stays as it was
}

}  // namespace
}  // namespace OXU::testing
