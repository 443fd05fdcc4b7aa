// Calls by name and number through the generated tables of the test control, and its events.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "server/TestControlObject.h"

namespace {

com::ComPtr<TestControlObject> NewControl() { return com::Make<TestControlObject>(nullptr); }

// Invoke with the arguments given first to last, as a script writes them.
struct Call {
  // The empty default lets a test declare a call without arguments.
  Call(std::initializer_list<com::Variant> given = {}) : arguments(given) {}
  std::vector<com::Variant> arguments;  // first to last
  com::Variant result;
  // Starts at 99, which is no index in these short argument lists, so a 0 or 1 found later was
  // written by Invoke.
  UINT argumentError = 99;

  HRESULT On(IDispatch* object, DISPID id, WORD flags = DISPATCH_METHOD) {
    // IDispatch expects the last argument first. The elements are plain VARIANT copies that share
    // their pointers with arguments, which stays the owner: the vector frees no texts, and
    // references still lead to the test's variables.
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    // A property put must pass its new value as a named argument with this id. The id pairs with
    // rgvarg[0], which after the reversal is the last argument given.
    DISPID named = DISPID_PROPERTYPUT;
    const bool put = flags & DISPATCH_PROPERTYPUT;
    DISPPARAMS params{reversed.data(), put ? &named : nullptr, static_cast<UINT>(reversed.size()), put ? 1u : 0u};
    return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &result, nullptr, &argumentError);
  }
};

com::Variant Text(const char16_t* t) { return com::Variant(std::u16string_view(t)); }

TEST(Dispatch, NamesAreFoundWithoutRegardToCase) {
  auto control = NewControl();
  for (const char16_t* name : {u"add", u"ADD", u"Add"}) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = 0;
    EXPECT_EQ(control->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
    // The tests below call this member by its number, 3.
    EXPECT_EQ(id, 3);
  }
  LPOLESTR unknown[] = {const_cast<LPOLESTR>(u"Subtract"), const_cast<LPOLESTR>(u"a")};
  DISPID ids[2] = {0, 0};
  EXPECT_EQ(control->GetIDsOfNames(IID_NULL, unknown, 2, 0, ids), DISP_E_UNKNOWNNAME);
  // One unknown member name fails the whole request, and both slots are overwritten with
  // DISPID_UNKNOWN, the parameter's as well.
  EXPECT_EQ(ids[0], DISPID_UNKNOWN);
  EXPECT_EQ(ids[1], DISPID_UNKNOWN);
  // Parameter names answer their positions.
  LPOLESTR withParams[] = {const_cast<LPOLESTR>(u"concat"), const_cast<LPOLESTR>(u"COUNT")};
  EXPECT_EQ(control->GetIDsOfNames(IID_NULL, withParams, 2, 0, ids), S_OK);
  // Positions count from 0 in declared order, so 2 is the third parameter, the one that receives
  // the 3 in the concat call of the next test.
  EXPECT_EQ(ids[1], 2);
}

TEST(Dispatch, ArgumentsArriveLastFirstAndAreConvertedToTheirTypes) {
  auto control = NewControl();
  Call concat{{Text(u"a"), Text(u"b"), com::Variant(LONG{3})}};
  ASSERT_EQ(concat.On(control.Get(), 4), S_OK);
  // The order of the parts shows that the reversal was undone: taken as they lie in rgvarg, they
  // would read "3|b|a".
  EXPECT_EQ(com::BstrView(concat.result.bstrVal), u"a|b|3");

  // Texts and reals become the declared long.
  Call add{{Text(u"2"), com::Variant(3.0)}};
  ASSERT_EQ(add.On(control.Get(), 3), S_OK);
  EXPECT_EQ(add.result.vt, VT_I4);
  EXPECT_EQ(add.result.lVal, 5);

  // The wrong type is reported at its place in rgvarg: the first argument is the last there.
  Call wrong{{Text(u"two"), com::Variant(LONG{3})}};
  EXPECT_EQ(wrong.On(control.Get(), 3), DISP_E_TYPEMISMATCH);
  // rgvarg holds {3, "two"}, so the text given first sits at index 1.
  EXPECT_EQ(wrong.argumentError, 1u);
  Call wrongLast{{com::Variant(LONG{2}), Text(u"three")}};
  EXPECT_EQ(wrongLast.On(control.Get(), 3), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(wrongLast.argumentError, 0u);

  Call missing{{com::Variant(LONG{2})}};
  // The count must fit in both directions: one argument too few and one too many give the same
  // error.
  EXPECT_EQ(missing.On(control.Get(), 3), DISP_E_BADPARAMCOUNT);
  Call tooMany{{com::Variant(LONG{1}), com::Variant(LONG{2}), com::Variant(LONG{3})}};
  EXPECT_EQ(tooMany.On(control.Get(), 3), DISP_E_BADPARAMCOUNT);

  // A missing optional argument takes its default.
  Call greet;
  ASSERT_EQ(greet.On(control.Get(), 6), S_OK);
  EXPECT_EQ(com::BstrView(greet.result.bstrVal), u"hello world");

  Call none;
  EXPECT_EQ(none.On(control.Get(), 77), DISP_E_MEMBERNOTFOUND);
}

TEST(Dispatch, OutParametersAreWrittenThroughTypedAndVariantReferences) {
  auto control = NewControl();
  LONG high = -1;
  VARIANT low;
  VariantInit(&low);
  Call split{{com::Variant(LONG{1234})}};
  // Adds two empty variants for the out parameters, which are then turned into references. These
  // own nothing, so destroying the call leaves high and low alone.
  split.arguments.resize(3);
  split.arguments[1].vt = VT_BYREF | VT_I4;
  split.arguments[1].plVal = &high;
  // The two references differ in what they fix: high is declared as a long by the caller, while
  // low is an empty VARIANT that receives its type together with its value.
  split.arguments[2].vt = VT_BYREF | VT_VARIANT;
  split.arguments[2].pvarVal = &low;
  ASSERT_EQ(split.On(control.Get(), 5), S_OK);
  EXPECT_EQ(high, 12);
  EXPECT_EQ(low.vt, VT_I4);
  EXPECT_EQ(low.lVal, 34);

  // A typed out parameter may come as a reference to a caller's VARIANT as well.
  com::Variant highHolder;
  // The type can be overwritten directly because the old reference owned nothing that needed
  // clearing.
  split.arguments[1].vt = VT_BYREF | VT_VARIANT;
  split.arguments[1].pvarVal = &highHolder;
  ASSERT_EQ(split.On(control.Get(), 5), S_OK);
  EXPECT_EQ(highHolder.vt, VT_I4);
  EXPECT_EQ(highHolder.lVal, 12);

  // An out parameter passed by value is refused.
  split.arguments[1] = com::Variant(LONG{0});
  EXPECT_EQ(split.On(control.Get(), 5), DISP_E_TYPEMISMATCH);
  // The middle of three arguments has index 1 counted from either end.
  EXPECT_EQ(split.argumentError, 1u);
}

TEST(Dispatch, PropertiesNeedTheirKindAndAgreeWithTheVtable) {
  auto control = NewControl();
  Call put{{Text(u"Title")}};
  ASSERT_EQ(put.On(control.Get(), 1, DISPATCH_PROPERTYPUT), S_OK);
  com::Bstr caption;
  ASSERT_EQ(control->get_Caption(caption.Receive()), S_OK);
  EXPECT_EQ(caption.View(), u"Title");

  // A put without its named argument is refused and changes nothing.
  com::Variant other = Text(u"Other");
  // A plain copy that shares the text with other, which remains its owner, so one must not be
  // cleared.
  VARIANT one = other;
  // The last 0 is the count of named arguments, which is what Invoke rejects here; Call::On would
  // have passed 1.
  DISPPARAMS unnamed{&one, nullptr, 1, 0};
  EXPECT_EQ(control->Invoke(1, IID_NULL, 0, DISPATCH_PROPERTYPUT, &unnamed, nullptr, nullptr, nullptr),
            DISP_E_PARAMNOTFOUND);
  ASSERT_EQ(control->get_Caption(caption.Receive()), S_OK);
  EXPECT_EQ(caption.View(), u"Title");

  // Written through the vtable and read back by number below, the reverse of the Caption check
  // above, so both routes must reach the same value.
  ASSERT_EQ(control->put_Count(41), S_OK);
  Call get;
  // Callers that cannot tell a property read from a method call pass both flags, so a getter must
  // accept the combination.
  ASSERT_EQ(get.On(control.Get(), 2, DISPATCH_PROPERTYGET | DISPATCH_METHOD), S_OK);
  EXPECT_EQ(get.result.lVal, 41);
  Call getCaption;
  ASSERT_EQ(getCaption.On(control.Get(), 1, DISPATCH_PROPERTYGET), S_OK);
  EXPECT_EQ(com::BstrView(getCaption.result.bstrVal), u"Title");
  // Version has no setter.
  Call setVersion{{Text(u"2.0")}};
  EXPECT_EQ(setVersion.On(control.Get(), 11, DISPATCH_PROPERTYPUT), DISP_E_MEMBERNOTFOUND);
}

TEST(Dispatch, GuardedMembersRefuseUntrustedCallers) {
  auto control = NewControl();
  Call open{{Text(u"/etc/passwd")}};
  ASSERT_EQ(open.On(control.Get(), 10), S_OK);
  // Before any safety option is set, the guarded member runs and returns 1.
  EXPECT_EQ(open.result.lVal, 1);

  com::ComPtr<IObjectSafety> safety = com::ComPtr<IObjectSafety>::QueryFrom(control.Get());
  ASSERT_TRUE(safety);
  DWORD supported = 0, enabled = 0;
  ASSERT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled), S_OK);
  // The two supported bits are untrusted caller (1) and untrusted data (2), together 3.
  EXPECT_EQ(supported, 3u);
  EXPECT_EQ(enabled, 0u);
  EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IClassFactory, &supported, &enabled), E_NOINTERFACE);
  // The first option value is the mask of bits to change, the second their new setting.
  ASSERT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, INTERFACESAFE_FOR_UNTRUSTED_CALLER,
                                              INTERFACESAFE_FOR_UNTRUSTED_CALLER),
            S_OK);
  // Set through IDispatch and read through ITestControl: both interfaces report the same options.
  ASSERT_EQ(safety->GetInterfaceSafetyOptions(ITestControl::iid, &supported, &enabled), S_OK);
  EXPECT_EQ(enabled, INTERFACESAFE_FOR_UNTRUSTED_CALLER);

  // The capture has to start before the call, since the refusal is reported on stderr and not in
  // the result code.
  testing::internal::CaptureStderr();
  ASSERT_EQ(open.On(control.Get(), 10), S_OK);
  const std::string warning = testing::internal::GetCapturedStderr();
  EXPECT_EQ(open.result.vt, VT_I4);
  // A refusal still succeeds as a call and yields a long 0 in place of the earlier 1, so a caller
  // has to look at the value.
  EXPECT_EQ(open.result.lVal, 0);
  EXPECT_NE(warning.find("ITestControl.OpenPath"), std::string::npos) << warning;
  // Members without the guard keep working under the same options.
  Call add{{com::Variant(LONG{2}), com::Variant(LONG{3})}};
  ASSERT_EQ(add.On(control.Get(), 3), S_OK);
  EXPECT_EQ(add.result.lVal, 5);
}

TEST(Dispatch, TypeInformationDescribesTheMembersAndTheClassItsEvents) {
  auto control = NewControl();
  com::ComPtr<ITypeInfo> info;
  ASSERT_EQ(control->GetTypeInfo(0, 0, info.Receive()), S_OK);
  TYPEATTR* attributes = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
  EXPECT_EQ(attributes->guid, ITestControl::iid);
  EXPECT_EQ(attributes->cFuncs, 15);  // two properties of two operations each
  info->ReleaseTypeAttr(attributes);
  FUNCDESC* split = nullptr;
  // The index counts functions, not member ids. Members 1 and 2 are properties with a getter and a
  // setter and take 0 to 3, members 3 and 4 follow, and member 5 lands at 6.
  ASSERT_EQ(info->GetFuncDesc(6, &split), S_OK);
  EXPECT_EQ(split->memid, 5);
  ASSERT_EQ(split->cParams, 3);
  // An out parameter is described as a pointer to its type, so the long is found one level down in
  // lptdesc.
  EXPECT_EQ(split->lprgelemdescParam[1].tdesc.vt, VT_PTR);
  EXPECT_EQ(split->lprgelemdescParam[1].tdesc.lptdesc->vt, VT_I4);
  EXPECT_EQ(split->lprgelemdescParam[1].paramdesc.wParamFlags, PARAMFLAG_FOUT);
  info->ReleaseFuncDesc(split);

  com::ComPtr<IProvideClassInfo2> provider = com::ComPtr<IProvideClassInfo2>::QueryFrom(control.Get());
  GUID source{};
  ASSERT_EQ(provider->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source), S_OK);
  EXPECT_EQ(source, ITestControlEvents::iid);
  com::ComPtr<ITypeInfo> classInfo, events;
  ASSERT_EQ(provider->GetClassInfo(classInfo.Receive()), S_OK);
  INT flags = 0;
  // The class lists its event interface at index 1; the two flags mark it as the default one and
  // as a source, which the object calls and the client implements.
  ASSERT_EQ(classInfo->GetImplTypeFlags(1, &flags), S_OK);
  EXPECT_EQ(flags, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
  HREFTYPE reference = 0;
  // Reaching the event interface takes two steps: the index gives a reference handle, and the
  // handle gives the type information.
  ASSERT_EQ(classInfo->GetRefTypeOfImplType(1, &reference), S_OK);
  ASSERT_EQ(classInfo->GetRefTypeInfo(reference, events.Receive()), S_OK);
  BSTR names[3] = {};
  UINT count = 0;
  // The member's own name comes first and its parameters follow, so a count of 3 means two
  // parameters, the second being "allow".
  ASSERT_EQ(events->GetNames(4, names, 3, &count), S_OK);
  ASSERT_EQ(count, 3u);
  EXPECT_EQ(com::BstrView(names[0]), u"Changing");
  EXPECT_EQ(com::BstrView(names[2]), u"allow");
  // The names were allocated for the caller, who has to free them.
  for (BSTR name : names) SysFreeString(name);
}

// A sink that records what reaches it and may act on it.
class Sink final : public com::Object<Sink, IDispatch> {
 public:
  std::function<void(DISPID, DISPPARAMS*)> onEvent;
  std::vector<DISPID> seen;

  // The sink answers no questions about its type; events reach it through Invoke by number.
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    // Recorded before the handler runs, so a call is counted even when the handler disconnects the
    // sink.
    seen.push_back(id);
    // onEvent may be left unset, and calling an empty std::function would throw.
    if (onEvent) onEvent(id, params);
    return S_OK;
  }
};

TEST(Events, CountedEventsGiveEachSinkItsOwnText) {
  auto control = NewControl();
  IConnectionPoint* point = &control->Events();
  auto first = com::Make<Sink>(nullptr), second = com::Make<Sink>(nullptr);
  std::u16string secondText;
  first->onEvent = [&](DISPID, DISPPARAMS* p) {
    p->rgvarg[0].bstrVal[0] = u'X';      // a sink may change its own copy
    SysFreeString(p->rgvarg[0].bstrVal);  // or free it
    // Needed after the free: with the type still VT_BSTR, the firing side would release the same
    // text a second time.
    p->rgvarg[0].vt = VT_EMPTY;
  };
  // Copies the characters, because the BSTR belongs to the event and need not outlive the call.
  second->onEvent = [&](DISPID, DISPPARAMS* p) { secondText = com::BstrView(p->rgvarg[0].bstrVal); };
  DWORD cookies[2];
  // The order matters: first must be called before second, so that its change would show in
  // secondText if the two shared one text.
  ASSERT_EQ(point->Advise(first->GetUnknown(), &cookies[0]), S_OK);
  ASSERT_EQ(point->Advise(second->GetUnknown(), &cookies[1]), S_OK);
  const long live = com::LiveBstrCount();
  com::Bstr name(u"plan.dwg");
  ASSERT_EQ(control->RaiseNamed(name.Get()), S_OK);
  EXPECT_EQ(secondText, u"plan.dwg");
  EXPECT_EQ(name.View(), u"plan.dwg");
  // name was allocated after the count was taken, so it has to go before the comparison.
  name = com::Bstr();
  EXPECT_EQ(com::LiveBstrCount(), live);
  EXPECT_EQ(point->Unadvise(cookies[0]), S_OK);
  // A cookie is good for one Unadvise; repeating it reports that no connection is there.
  EXPECT_EQ(point->Unadvise(cookies[0]), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(point->Unadvise(cookies[1]), S_OK);
}

TEST(Events, DirectEventsShareTheCallersVariables) {
  auto control = NewControl();
  IConnectionPoint* point = &control->Events();
  auto first = com::Make<Sink>(nullptr), second = com::Make<Sink>(nullptr);
  LONG secondSaw = -1;
  // The argument is a reference, so this write reaches the variable that the next sink and finally
  // the caller read.
  first->onEvent = [](DISPID, DISPPARAMS* p) { *p->rgvarg[0].plVal = 0; };
  second->onEvent = [&](DISPID, DISPPARAMS* p) { secondSaw = *p->rgvarg[0].plVal; };
  DWORD a, b;
  point->Advise(first->GetUnknown(), &a);
  point->Advise(second->GetUnknown(), &b);
  LONG proceed = -1;
  ASSERT_EQ(control->RaiseBeforeChange(&proceed), S_OK);
  EXPECT_EQ(secondSaw, 0);
  EXPECT_EQ(proceed, 0);
  point->Unadvise(a);
  point->Unadvise(b);
  // Without sinks the preset stands.
  ASSERT_EQ(control->RaiseBeforeChange(&proceed), S_OK);
  // proceed still held 0 from the firing before, so the 1 was written by RaiseBeforeChange itself.
  EXPECT_EQ(proceed, 1);
}

TEST(Events, ASinkLeavingDuringAFiringLeavesTheLaterOnesCalledAndItsSlotForTheNext) {
  auto control = NewControl();
  IConnectionPoint* point = &control->Events();
  auto leaving = com::Make<Sink>(nullptr), staying = com::Make<Sink>(nullptr), next = com::Make<Sink>(nullptr);
  DWORD leavingCookie = 0, stayingCookie = 0;
  // Captures the cookie by reference, since Advise fills it in only after this handler is made.
  leaving->onEvent = [&](DISPID, DISPPARAMS*) { point->Unadvise(leavingCookie); };
  ASSERT_EQ(point->Advise(leaving->GetUnknown(), &leavingCookie), S_OK);
  ASSERT_EQ(point->Advise(staying->GetUnknown(), &stayingCookie), S_OK);
  control->Events().Fire_Clicked(3, 4);
  EXPECT_EQ(leaving->seen.size(), 1u);
  // The sink after the leaving one must still be called in the same firing, so removal must not
  // shift the later entries under the running loop.
  EXPECT_EQ(staying->seen.size(), 1u);
  control->Events().Fire_Clicked(5, 6);
  EXPECT_EQ(leaving->seen.size(), 1u);
  EXPECT_EQ(staying->seen.size(), 2u);
  DWORD nextCookie = 0;
  ASSERT_EQ(point->Advise(next->GetUnknown(), &nextCookie), S_OK);
  // The freed slot is used again with the same cookie value, so a cookie kept after Unadvise may
  // come to name a different sink.
  EXPECT_EQ(nextCookie, leavingCookie);
  point->Unadvise(stayingCookie);
  point->Unadvise(nextCookie);
}

}  // namespace
