// Every member of the viewer's automation interface, called on the live control with the demo
// package open: a member answers as built, or fails with E_NOTIMPL and says which member this
// viewer does not have; none answers S_OK with nothing done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/ViewerControlFixture.h"
#include "platform/com/Bstr.h"
#include "platform/kernel/utf16_path.h"

namespace OXU::testing {
namespace {

// A value of the parameter's type at its default: 0, an empty text, no object.
com::Variant DefaultArgument(const com::ParamInfo& param) {
  com::Variant value;
  switch (param.type) {
    case VT_BSTR: return com::Variant(std::u16string_view(u""));
    case VT_VARIANT: return value;
    case VT_DISPATCH:
    case VT_UNKNOWN:
      value.vt = param.type;
      value.punkVal = nullptr;
      return value;
    default:
      value.vt = param.type;
      value.llVal = 0;
      return value;
  }
}

struct Answer {
  HRESULT hr;
  SCODE scode;
  std::u16string source, description;
};

Answer InvokeWithDefaults(IDispatch* dispatch, const com::MemberInfo& member) {
  std::vector<com::Variant> holders(member.paramCount);
  std::vector<com::Variant> arguments;
  for (UINT i = 0; i < member.paramCount; ++i) {
    const com::ParamInfo& param = member.params[i];
    if (param.direction == com::Direction::RetVal) continue;
    if (param.direction == com::Direction::In) {
      arguments.push_back(DefaultArgument(param));
    } else {
      com::Variant byReference;
      byReference.vt = VT_BYREF | VT_VARIANT;
      byReference.pvarVal = &holders[i];
      arguments.push_back(byReference);
    }
  }
  std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
  DISPID named = DISPID_PROPERTYPUT;
  const bool put = member.kind == com::MemberKind::PropertyPut;
  DISPPARAMS params{reversed.data(), put ? &named : nullptr, static_cast<UINT>(reversed.size()), put ? 1u : 0u};
  const WORD flags = put ? DISPATCH_PROPERTYPUT
                     : member.kind == com::MemberKind::PropertyGet ? DISPATCH_PROPERTYGET
                                                                  : DISPATCH_METHOD;
  com::Variant result;
  EXCEPINFO exception{};
  UINT argumentError = 0;
  Answer answer{dispatch->Invoke(member.id, IID_NULL, 0, flags, &params, put ? nullptr : &result, &exception,
                                 &argumentError),
                exception.scode, {}, {}};
  if (exception.bstrSource) answer.source = com::BstrView(exception.bstrSource);
  if (exception.bstrDescription) answer.description = com::BstrView(exception.bstrDescription);
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrHelpFile);
  return answer;
}

TEST_F(ViewerControlTest, EveryMemberIsBuiltOrFailsNamingItself) {
  Activate();
  PutFilename(DemoPackage());
  ASSERT_GT(control->GetTotalPages(), 0);
  auto dispatch = com::ComPtr<IDispatch>::QueryFrom(unknown.Get());
  const com::InterfaceInfo& info = InterfaceInfoOf(static_cast<const IOrlixClientXView_1*>(nullptr));
  // RequestIntegrationFileIO(0) asks for a document to open, as the user's command does.
  driver.Answer(oxu::win::testing::Match::Caption(u"Open File"), {oxu::win::testing::Action::End(IDCANCEL)});
  // EditScript("") opens the script editor, cancelled as a user would.
  driver.Answer(oxu::win::testing::Match::Dialog(1200), {oxu::win::testing::Action::End(IDCANCEL)});
  int built = 0;
  for (UINT m = 0; m < info.memberCount; ++m) {
    const com::MemberInfo& member = info.members[m];
    const std::string name = kernel::ToUtf8(member.name);
    const Answer answer = InvokeWithDefaults(dispatch.Get(), member);
    if (answer.hr == S_OK) {
      ++built;
      continue;
    }
    EXPECT_EQ(answer.hr, DISP_E_EXCEPTION) << name;
    EXPECT_EQ(answer.scode, E_NOTIMPL) << name;
    EXPECT_EQ(kernel::ToUtf8(answer.description), "The member " + name + " is not available in this viewer.")
        << name;
    EXPECT_EQ(answer.source, u"OrlixClientX.OrlixClientXView_1") << name;
  }
  EXPECT_GT(built, 0);
}

// Built getters answer S_OK on every path, a missing out pointer included.
TEST_F(ViewerControlTest, BuiltGettersAnswerWithoutAnOutPointer) {
  EXPECT_EQ(viewer->get_Filename(nullptr), S_OK);
  EXPECT_EQ(viewer->get_TotalPages(nullptr), S_OK);
  EXPECT_EQ(viewer->get_DisplayMrkExistIcon(nullptr), S_OK);
}

}  // namespace
}  // namespace OXU::testing
