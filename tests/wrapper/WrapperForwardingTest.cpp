// Every member the wrapper shares with the viewer, from the generated member table: before the
// viewer exists it answers S_FALSE and leaves its out values, a getter with a null result
// pointer answers OLE_E_BLANK, and once the viewer is attached each call reaches the viewer's
// member of the same name and returns the viewer's own result, by DISPID and by name.
#include <cstring>
#include <deque>

#include "WrapperControlFixture.h"

namespace wrappertest {
namespace {

// The null pointer is there for its type, which selects the interface's table; no object is
// needed.
const com::InterfaceInfo& WrapperMembers() {
  return InterfaceInfoOf(static_cast<const IOrlixClientXWrapperCtrl_1*>(nullptr));
}

// Members the wrapper answers with logic of its own, which the forwarding sweep must skip. Only
// the put of OrlixXParams is among them; its getter, if the table has one, is swept like the rest.
bool OwnLogic(const com::MemberInfo& m) {
  const std::u16string_view name = m.name;
  return (name == u"OrlixXParams" && m.kind == com::MemberKind::PropertyPut) || name == u"SetOrlixXParam" ||
         name == u"IsControlReadyForEventBinding" || name == u"FinishControlInitialization";
}

// The arguments of one call: in values at zero, out values in storage holding a mark.
struct Call {
  static constexpr LONG kMark = 0x5A5A5A5A;
  // With nullResult only the RetVal parameter loses its address; other out parameters keep their
  // marked storage, so the null result pointer is the single thing wrong with the call.
  explicit Call(const com::MemberInfo& m, bool nullResult = false) : member(m) {
    for (UINT i = 0; i < m.paramCount; ++i) {
      const com::ParamInfo& p = m.params[i];
      com::Argument a{};
      // Clears the whole argument and not just one member of it, so an in value reads as zero
      // whichever type the member takes it as.
      std::memset(&a, 0, sizeof a);
      if (p.direction != com::Direction::In) {
        Slot& slot = slots.emplace_back();
        if (p.type == VT_BSTR) slot.text = SysAllocString(u"mark");
        else if (p.type == VT_VARIANT) {
          slot.variant.vt = VT_I4;
          slot.variant.lVal = kMark;
        } else slot.number = kMark;
        a.address = p.type == VT_BSTR ? static_cast<void*>(&slot.text)
                    : p.type == VT_VARIANT ? static_cast<void*>(&slot.variant)
                                           : static_cast<void*>(&slot.number);
        if (nullResult && p.direction == com::Direction::RetVal) a.address = nullptr;
      }
      arguments.push_back(a);
    }
  }
  // Frees whatever the slots hold at the end, be it the mark or a value the call put in its place.
  ~Call() {
    for (Slot& slot : slots) {
      SysFreeString(slot.text);
      VariantClear(&slot.variant);
    }
  }
  HRESULT Run(IOrlixClientXWrapperCtrl_1* wrapper) { return member.call(wrapper, arguments.data()); }
  bool Untouched() const {
    for (const Slot& slot : slots) {
      // A slot doesn't store its kind; its content tells it. Non-null text means a string, a
      // variant that isn't VT_EMPTY means a variant, and otherwise the number carries the mark.
      if (slot.text && com::BstrView(slot.text) != u"mark") return false;
      if (slot.variant.vt != VT_EMPTY && (slot.variant.vt != VT_I4 || slot.variant.lVal != kMark)) return false;
      if (!slot.text && slot.variant.vt == VT_EMPTY && slot.number != kMark) return false;
    }
    return true;
  }

  struct Slot {
    BSTR text = nullptr;
    VARIANT variant{};
    int64_t number = 0;  // wide enough for any number or pointer
  };
  // Held by reference, so the table entry must outlive the Call.
  const com::MemberInfo& member;
  std::vector<com::Argument> arguments;
  // A deque, because arguments keeps addresses into these slots: adding at the end leaves existing
  // elements where they are, while a growing vector would move them and leave the addresses
  // dangling.
  std::deque<Slot> slots;
};

TEST_F(WrapperControlTest, EveryMirroredMemberWaitsForTheViewerThenAnswersItsResult) {
  const com::InterfaceInfo& info = WrapperMembers();
  ASSERT_EQ(info.memberCount, 512u);
  size_t shared = 0;
  for (UINT i = 0; i < info.memberCount; ++i) {
    const com::MemberInfo& m = info.members[i];
    // Adds 1 for each member but the two with ids 393 and 394, hence 512 - 2 = 510 below.
    shared += m.id != 393 && m.id != 394;
    if (OwnLogic(m)) continue;
    Call before(m);
    EXPECT_EQ(before.Run(wrapper_.Get()), S_FALSE) << Utf8(m.name);
    EXPECT_TRUE(before.Untouched()) << Utf8(m.name);
    if (m.kind == com::MemberKind::PropertyGet) {
      Call blank(m, true);
      EXPECT_EQ(blank.Run(wrapper_.Get()), OLE_E_BLANK) << Utf8(m.name);
    }
  }
  EXPECT_EQ(shared, 510u);

  ASSERT_EQ(Activate(), S_OK);
  FakeViewer& viewer = *FakeViewer::current;
  for (UINT i = 0; i < info.memberCount; ++i) {
    const com::MemberInfo& m = info.members[i];
    if (OwnLogic(m)) continue;
    const size_t calls = viewer.called.size();
    if (m.kind == com::MemberKind::PropertyGet) {
      Call blank(m, true);
      EXPECT_EQ(blank.Run(wrapper_.Get()), OLE_E_BLANK) << Utf8(m.name);
      // The wrapper must refuse the null pointer by itself; an unchanged count shows that the
      // viewer was not called.
      EXPECT_EQ(viewer.called.size(), calls) << Utf8(m.name);
    }
    Call after(m);
    const HRESULT hr = after.Run(wrapper_.Get());
    ASSERT_EQ(viewer.called.size(), calls + 1) << Utf8(m.name);
    EXPECT_EQ(viewer.called.back(), m.name);
    EXPECT_EQ(static_cast<uint32_t>(hr), 0x80AB0000u | static_cast<uint32_t>(calls + 1)) << Utf8(m.name);
  }
}

TEST_F(WrapperControlTest, ByNameAndByDispidTheSameMemberIsReached) {
  ASSERT_EQ(Activate(), S_OK);
  FakeViewer& viewer = *FakeViewer::current;
  const com::InterfaceInfo& info = WrapperMembers();
  for (UINT i = 0; i < info.memberCount; ++i) {
    const com::MemberInfo& m = info.members[i];
    if (OwnLogic(m) || m.kind == com::MemberKind::PropertyPut) continue;
    // A writable copy, since LPOLESTR points to non-const characters.
    std::u16string name = m.name;
    LPOLESTR names[] = {name.data()};
    DISPID id = 0;
    ASSERT_EQ(wrapper_->GetIDsOfNames(IID_NULL, names, 1, 0, &id), S_OK) << Utf8(m.name);
    EXPECT_EQ(id, m.id) << Utf8(m.name);
    // One parameter means just the result, so a getter like this can be invoked with the empty
    // DISPPARAMS below. Other members stop at the name check.
    if (m.kind != com::MemberKind::PropertyGet || m.paramCount != 1) continue;
    VARIANT result{};
    EXCEPINFO exception{};
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    EXPECT_EQ(wrapper_->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, &exception, nullptr),
              DISP_E_EXCEPTION);
    // Invoke reports a member's failure as DISP_E_EXCEPTION and carries the member's own code in
    // scode. The call is already counted, so no + 1 is needed here.
    EXPECT_EQ(static_cast<uint32_t>(exception.scode), 0x80AB0000u | static_cast<uint32_t>(viewer.called.size()));
    EXPECT_EQ(viewer.called.back(), m.name);
    // The caller owns the strings in EXCEPINFO.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
  }
}

}  // namespace
}  // namespace wrappertest
