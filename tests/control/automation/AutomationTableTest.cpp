// The automation interface and the event interface as hosts see them, against golden tables
// made once from the member, event and persistence tables: names, DISPIDs, kinds and table order
// of the 517 members, the argument types the sinks receive for the 127 events, the order and
// types of the persisted properties. Also how Invoke meets
// callers: names in any case, argument counts and types checked before a member runs, members
// answering S_OK with their defaults before the window exists, persisted properties.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "control/COrlixXView.h"
#include "platform/com/ole/TextPropertyBag.h"
#include "platform/kernel/utf16_path.h"
#include "support/GoldenCsv.h"

namespace OXU::testing {
namespace {

std::vector<std::vector<std::string>> ReadGolden(const std::string& name) {
  return testsupport::ReadGoldenCsv(std::string(OXU_GOLDEN) + "/" + name);
}

std::string Narrow(std::u16string_view text) { return kernel::ToUtf8(text); }

std::string VariantTypeName(VARTYPE type) {
  std::string prefix = (type & VT_BYREF) ? "VT_BYREF|" : "";
  switch (type & ~VT_BYREF) {
    case VT_BSTR:
      return prefix + "VT_BSTR";
    case VT_I4:
      return prefix + "VT_I4";
    case VT_BOOL:
      return prefix + "VT_BOOL";
    case VT_I2:
      return prefix + "VT_I2";
    case VT_DISPATCH:
      return prefix + "VT_DISPATCH";
    case VT_UNKNOWN:
      return prefix + "VT_UNKNOWN";
    default:
      return prefix + std::to_string(type);
  }
}

TEST(AutomationTable, MembersMatchTheGoldenTableInNameDispidKindAndOrder) {
  auto control = com::Make<COrlixXView>(nullptr);
  com::ComPtr<ITypeInfo> info;
  ASSERT_EQ(control->GetTypeInfo(0, 0, info.Receive()), S_OK);
  const auto golden = ReadGolden("members.csv");
  ASSERT_EQ(golden.size(), 517u);
  TYPEATTR* attributes = nullptr;
  ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
  ASSERT_EQ(attributes->cFuncs, golden.size());
  info->ReleaseTypeAttr(attributes);
  std::set<std::string> names;
  for (UINT f = 0; f < golden.size(); ++f) {
    FUNCDESC* function = nullptr;
    ASSERT_EQ(info->GetFuncDesc(f, &function), S_OK);
    BSTR name = nullptr;
    UINT count = 0;
    info->GetNames(function->memid, &name, 1, &count);
    const std::string kind = function->invkind == INVOKE_PROPERTYGET   ? "get"
                             : function->invkind == INVOKE_PROPERTYPUT ? "put"
                                                                       : "method";
    EXPECT_EQ((std::vector<std::string>{std::to_string(function->memid), kind, Narrow(com::BstrView(name))}), golden[f])
        << "function " << f;
    // The table of operations: IDispatch's seven, then the members in this order.
    EXPECT_EQ(function->oVft, static_cast<SHORT>((7 + f) * sizeof(void*)));
    names.insert(Narrow(com::BstrView(name)));
    SysFreeString(name);
    info->ReleaseFuncDesc(function);
  }
  EXPECT_EQ(names.size(), 393u);
}

TEST(AutomationTable, EventsMatchTheGoldenTableInDispidAndArgumentTypes) {
  const com::InterfaceInfo& events = InterfaceInfoOf(static_cast<const _IOrlixClientXViewEvents_1*>(nullptr));
  const auto golden = ReadGolden("events.csv");
  ASSERT_EQ(golden.size(), 127u);
  ASSERT_EQ(events.memberCount, golden.size());
  for (UINT e = 0; e < events.memberCount; ++e) {
    const com::MemberInfo& event = events.members[e];
    std::string types;
    for (UINT p = 0; p < event.paramCount; ++p) {
      const com::ParamInfo& param = event.params[p];
      VARTYPE passed = param.type;
      if (param.interfaceId != nullptr) passed = VT_DISPATCH;
      if (param.direction != com::Direction::In) passed |= VT_BYREF;
      types += (p ? " " : "") + VariantTypeName(passed);
    }
    EXPECT_EQ((std::vector<std::string>{std::to_string(event.id), Narrow(event.name), types}), golden[e]);
  }
  // The class tells hosts which interface its events come through.
  auto control = com::Make<COrlixXView>(nullptr);
  GUID source{};
  ASSERT_EQ(control->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source), S_OK);
  EXPECT_EQ(source, _IOrlixClientXViewEvents_1::iid);
}

TEST(AutomationTable, PersistedPropertiesMatchTheGoldenTableInOrderAndType) {
  const com::InterfaceInfo& info = InterfaceInfoOf(static_cast<const IOrlixClientXView_1*>(nullptr));
  const auto golden = ReadGolden("persisted.csv");
  ASSERT_EQ(info.persistedCount, golden.size());  // with the extent's two, the control's 65 values
  for (UINT p = 0; p < info.persistedCount; ++p) {
    const com::PersistEntry& entry = info.persisted[p];
    EXPECT_EQ((std::vector<std::string>{std::to_string(entry.index), Narrow(entry.name), std::to_string(entry.id),
                                        VariantTypeName(entry.type)}),
              golden[p]);
  }
}

class ViewerControlTest : public ::testing::Test {
 protected:
  HRESULT Call(const char16_t* name, WORD flags, std::vector<com::Variant> arguments, VARIANT* result = nullptr,
               bool put = false) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = 0;
    if (const HRESULT hr = control->GetIDsOfNames(IID_NULL, names, 1, 0, &id); FAILED(hr)) return hr;
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{reversed.data(), put ? &named : nullptr, static_cast<UINT>(reversed.size()), put ? 1u : 0u};
    UINT argumentError = 0;
    return control->Invoke(id, IID_NULL, 0, flags, &params, result, nullptr, &argumentError);
  }
  std::u16string GetText(const char16_t* name) {
    com::Variant result;
    EXPECT_EQ(Call(name, DISPATCH_PROPERTYGET, {}, &result), S_OK);
    return result.vt == VT_BSTR ? std::u16string(com::BstrView(result.bstrVal)) : u"?";
  }

  com::ComPtr<COrlixXView> control = com::Make<COrlixXView>(nullptr);
};

TEST_F(ViewerControlTest, NamesAreFoundInAnyCase) {
  for (const char16_t* name : {u"filename", u"FILENAME", u"FileName"}) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = 0;
    EXPECT_EQ(control->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK);
    EXPECT_EQ(id, 1);
  }
  LPOLESTR unknown[] = {const_cast<LPOLESTR>(u"NoSuchMember")};
  DISPID id = 0;
  EXPECT_EQ(control->GetIDsOfNames(IID_NULL, unknown, 1, 0, &id), DISP_E_UNKNOWNNAME);
}

TEST_F(ViewerControlTest, ArgumentCountsAndTypesAreCheckedBeforeAMemberRuns) {
  // Too few, too many, and a value that is no text: the stored name does not change.
  const DLString stored = control->source.filename;
  EXPECT_EQ(Call(u"OpenMarkupReview", DISPATCH_METHOD, {}), DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(Call(u"CloseFile", DISPATCH_METHOD, {com::Variant(std::u16string_view(u"extra"))}), DISP_E_BADPARAMCOUNT);
  com::Variant object;
  object.vt = VT_DISPATCH;
  object.pdispVal = control.Get();
  control->AddRef();
  EXPECT_EQ(Call(u"Filename", DISPATCH_PROPERTYPUT, {object}, nullptr, true), DISP_E_TYPEMISMATCH);
  EXPECT_EQ(control->source.filename.Compare(stored.GetData()), 0) << "the stored name stays";
  com::Variant result;
  EXPECT_EQ(Call(u"MrkEditFilename", DISPATCH_PROPERTYGET, {}, &result), S_OK);
  // A number where a text is declared converts, as scripts expect.
  EXPECT_EQ(Call(u"HelpUrl", DISPATCH_PROPERTYPUT, {com::Variant(LONG{12})}, nullptr, true), S_OK);
  EXPECT_EQ(GetText(u"HelpUrl"), u"12");
  // Before the window exists a markup name is kept, to be opened once it does.
  EXPECT_EQ(Call(u"MrkEditFilename", DISPATCH_PROPERTYPUT, {com::Variant(std::u16string_view(u"a.xml"))}, nullptr, true),
            S_OK);
  EXPECT_EQ(GetText(u"MrkEditFilename"), u"a.xml");
  EXPECT_EQ(Call(u"MrkEditFilename", DISPATCH_PROPERTYPUT, {com::Variant(std::u16string_view(u""))}, nullptr, true), S_OK);
}

TEST_F(ViewerControlTest, MembersAnswerWithTheirDefaultsBeforeTheWindowExists) {
  EXPECT_EQ(GetText(u"Filename"), u"No File Loaded");
  EXPECT_EQ(GetText(u"CompareFilename"), u"No File Loaded");
  EXPECT_EQ(GetText(u"VersionString"), u"1.0.0.0");
  EXPECT_EQ(GetText(u"ErrorMessage"), u"No Error");
  com::Variant pages;
  EXPECT_EQ(Call(u"TotalPages", DISPATCH_PROPERTYGET, {}, &pages), S_OK);
  EXPECT_EQ(pages.vt, VT_INT);
  EXPECT_EQ(pages.intVal, 0);
  // A method with out values answers through them: no view was recorded yet.
  com::Variant active, holder;
  active.vt = VT_INT;
  active.intVal = 7;
  holder.vt = VT_BYREF | VT_VARIANT;
  holder.pvarVal = &active;
  com::Variant index, indexHolder;
  index.vt = VT_INT;
  index.intVal = 7;
  indexHolder.vt = VT_BYREF | VT_VARIANT;
  indexHolder.pvarVal = &index;
  EXPECT_EQ(Call(u"GetAutoSavedViewStateInfo", DISPATCH_METHOD, {holder, indexHolder}), S_OK);
  EXPECT_EQ(active.vt, VT_INT);
  EXPECT_EQ(active.intVal, 0);
  EXPECT_EQ(index.intVal, 1);
  // A file name given now is kept, and the getter still says that nothing is loaded.
  EXPECT_EQ(Call(u"Filename", DISPATCH_PROPERTYPUT, {com::Variant(std::u16string_view(u"plan.xdl"))}, nullptr, true),
            S_OK);
  EXPECT_EQ(GetText(u"SRC"), u"No File Loaded");
}

TEST_F(ViewerControlTest, APropertyBagKeepsTheFilenamePendingAndTheRestAtTheirDefaults) {
  auto persist = com::ComPtr<IPersistPropertyBag>::QueryFrom(control.Get());
  com::ComPtr<IPropertyBag> bag;
  ASSERT_EQ(com::CreateTextPropertyBag(u"Filename=missing/plan.xdl\nCompareFilename=other.xdl\n", bag.Receive()), S_OK);
  ASSERT_EQ(persist->Load(bag.Get(), nullptr), S_OK);
  // Nothing opens before the window exists: the name waits.
  EXPECT_FALSE(control->IsDocumentLoaded());
  EXPECT_EQ(control->source.filename.Compare(u"missing/plan.xdl"), 0);
  EXPECT_EQ(GetText(u"Filename"), u"No File Loaded");
  EXPECT_EQ(GetText(u"MrkReviewFilename"), u"No File Loaded");

  // Saved back, the pending names are what the control persists.
  com::ComPtr<IPropertyBag> saved;
  ASSERT_EQ(com::CreateTextPropertyBag(u"", saved.Receive()), S_OK);
  ASSERT_EQ(persist->Save(saved.Get(), TRUE, TRUE), S_OK);
  com::Variant value;
  ASSERT_EQ(saved->Read(u"Filename", &value, nullptr), S_OK);
  EXPECT_EQ(com::BstrView(value.bstrVal), u"No File Loaded");
}

}  // namespace
}  // namespace OXU::testing
