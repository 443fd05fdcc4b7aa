#include "platform/com/dispatch/TypeInfo.h"

#include <new>

#include "platform/com/ComObject.h"

namespace com {

namespace {

constexpr UINT kMaxParams = 64;

// One FUNCDESC with the arrays it points into, freed as a whole.
struct FunctionBlock {
  FUNCDESC description;
  ELEMDESC params[kMaxParams];
  TYPEDESC pointedAt[kMaxParams + 1];
};

INVOKEKIND KindOf(MemberKind kind) {
  switch (kind) {
    case MemberKind::PropertyGet: return INVOKE_PROPERTYGET;
    case MemberKind::PropertyPut: return INVOKE_PROPERTYPUT;
    default: return INVOKE_FUNC;
  }
}

void Describe(const ParamInfo& param, ELEMDESC& element, TYPEDESC& pointedAt) {
  element = ELEMDESC{};
  element.tdesc.vt = param.type;
  switch (param.direction) {
    case Direction::In: element.paramdesc.wParamFlags = PARAMFLAG_FIN; break;
    case Direction::Out: element.paramdesc.wParamFlags = PARAMFLAG_FOUT; break;
    case Direction::InOut: element.paramdesc.wParamFlags = PARAMFLAG_FIN | PARAMFLAG_FOUT; break;
    case Direction::RetVal: element.paramdesc.wParamFlags = PARAMFLAG_FOUT | PARAMFLAG_FRETVAL; break;
  }
  if (param.defaultValue) element.paramdesc.wParamFlags |= PARAMFLAG_FOPT | PARAMFLAG_FHASDEFAULT;
  if (param.direction != Direction::In) {
    pointedAt = TYPEDESC{};
    pointedAt.vt = param.type;
    element.tdesc.vt = VT_PTR;
    element.tdesc.lptdesc = &pointedAt;
  }
}

class TypeInfo final : public Object<TypeInfo, ITypeInfo> {
 public:
  TypeInfo(const InterfaceInfo& info, IUnknown* owner) : info_(info), owner_(owner) {}

  HRESULT GetTypeAttr(TYPEATTR** attributes) override {
    if (attributes == nullptr) return E_INVALIDARG;
    auto* attr = new (std::nothrow) TYPEATTR{};
    if (attr == nullptr) return E_OUTOFMEMORY;
    attr->guid = info_.iid;
    attr->memidConstructor = attr->memidDestructor = MEMBERID_NIL;
    switch (info_.kind) {
      case InterfaceKind::Dual:
        attr->typekind = TKIND_DISPATCH;
        attr->wTypeFlags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
        attr->cFuncs = static_cast<WORD>(info_.memberCount);
        attr->cbSizeVft = static_cast<WORD>((7 + info_.memberCount) * sizeof(void*));
        break;
      case InterfaceKind::Events:
        attr->typekind = TKIND_DISPATCH;
        attr->wTypeFlags = TYPEFLAG_FDISPATCHABLE;
        attr->cFuncs = static_cast<WORD>(info_.memberCount);
        attr->cbSizeVft = static_cast<WORD>(7 * sizeof(void*));
        break;
      case InterfaceKind::CoClass:
        attr->typekind = TKIND_COCLASS;
        attr->cImplTypes = static_cast<WORD>((info_.defaultInterface ? 1 : 0) + (info_.defaultSource ? 1 : 0));
        break;
    }
    attr->cbAlignment = sizeof(void*);
    *attributes = attr;
    return S_OK;
  }
  void ReleaseTypeAttr(TYPEATTR* attributes) override { delete attributes; }

  HRESULT GetFuncDesc(UINT index, FUNCDESC** description) override {
    if (description == nullptr) return E_INVALIDARG;
    *description = nullptr;
    if (index >= info_.memberCount) return TYPE_E_ELEMENTNOTFOUND;
    const MemberInfo& member = info_.members[index];
    if (member.paramCount > kMaxParams) return E_UNEXPECTED;
    auto* block = new (std::nothrow) FunctionBlock{};
    if (block == nullptr) return E_OUTOFMEMORY;
    FUNCDESC& desc = block->description;
    desc.memid = member.id;
    desc.funckind = info_.kind == InterfaceKind::Dual ? FUNC_PUREVIRTUAL : FUNC_DISPATCH;
    desc.invkind = KindOf(member.kind);
    desc.callconv = CC_STDCALL;
    desc.cParams = static_cast<SHORT>(member.paramCount);
    desc.oVft = info_.kind == InterfaceKind::Dual ? static_cast<SHORT>((7 + index) * sizeof(void*)) : 0;
    desc.lprgelemdescParam = block->params;
    for (UINT p = 0; p < member.paramCount; ++p) {
      Describe(member.params[p], block->params[p], block->pointedAt[p]);
      if (member.params[p].defaultValue) ++desc.cParamsOpt;
    }
    desc.elemdescFunc.tdesc.vt = VT_HRESULT;
    *description = &block->description;
    return S_OK;
  }
  void ReleaseFuncDesc(FUNCDESC* description) override {
    delete reinterpret_cast<FunctionBlock*>(description);
  }

  HRESULT GetNames(MEMBERID id, BSTR* names, UINT maxNames, UINT* count) override {
    if (names == nullptr || count == nullptr) return E_INVALIDARG;
    *count = 0;
    const MemberInfo* member = nullptr;
    for (UINT i = 0; i < info_.memberCount && !member; ++i) {
      if (info_.members[i].id == id) member = &info_.members[i];
    }
    if (member == nullptr) return TYPE_E_ELEMENTNOTFOUND;
    if (maxNames == 0) return S_OK;
    names[(*count)++] = SysAllocString(member->name);
    for (UINT p = 0; p < member->paramCount && *count < maxNames; ++p) {
      if (member->params[p].direction == Direction::RetVal) break;
      names[(*count)++] = SysAllocString(member->params[p].name);
    }
    return S_OK;
  }

  HRESULT GetRefTypeOfImplType(UINT index, HREFTYPE* reference) override {
    if (reference == nullptr) return E_INVALIDARG;
    if (ImplementedType(index) == nullptr) return TYPE_E_ELEMENTNOTFOUND;
    *reference = index;
    return S_OK;
  }
  HRESULT GetImplTypeFlags(UINT index, INT* flags) override {
    if (flags == nullptr) return E_INVALIDARG;
    const InterfaceInfo* type = ImplementedType(index);
    if (type == nullptr) return TYPE_E_ELEMENTNOTFOUND;
    *flags = IMPLTYPEFLAG_FDEFAULT | (type == info_.defaultSource ? IMPLTYPEFLAG_FSOURCE : 0);
    return S_OK;
  }
  HRESULT GetRefTypeInfo(HREFTYPE reference, ITypeInfo** info) override {
    if (info == nullptr) return E_INVALIDARG;
    *info = nullptr;
    const InterfaceInfo* type = ImplementedType(reference);
    if (type == nullptr) return TYPE_E_ELEMENTNOTFOUND;
    return CreateTypeInfo(*type, owner_.Get(), info);
  }

  HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) override {
    return com::GetIDsOfNames(info_, names, count, ids);
  }
  HRESULT Invoke(void* instance, MEMBERID id, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argumentError) override {
    if (instance == nullptr || info_.kind != InterfaceKind::Dual) return E_INVALIDARG;
    return com::Invoke(info_, instance, id, flags, params, result, exception, argumentError);
  }

  HRESULT GetDocumentation(MEMBERID id, BSTR* name, BSTR* documentation, DWORD* helpContext,
                           BSTR* helpFile) override {
    const char16_t* text = nullptr;
    if (id == MEMBERID_NIL) {
      text = info_.name;
    } else {
      for (UINT i = 0; i < info_.memberCount && !text; ++i) {
        if (info_.members[i].id == id) text = info_.members[i].name;
      }
    }
    if (text == nullptr) return TYPE_E_ELEMENTNOTFOUND;
    if (name) *name = SysAllocString(text);
    if (documentation) *documentation = nullptr;
    if (helpContext) *helpContext = 0;
    if (helpFile) *helpFile = nullptr;
    return S_OK;
  }

  HRESULT GetTypeComp(void**) override { return E_NOTIMPL; }
  HRESULT GetVarDesc(UINT, void**) override { return TYPE_E_ELEMENTNOTFOUND; }
  HRESULT GetDllEntry(MEMBERID, INVOKEKIND, BSTR*, BSTR*, WORD*) override { return TYPE_E_ELEMENTNOTFOUND; }
  HRESULT AddressOfMember(MEMBERID, INVOKEKIND, void**) override { return E_NOTIMPL; }
  HRESULT CreateInstance(IUnknown*, REFIID, void**) override { return E_NOTIMPL; }
  HRESULT GetMops(MEMBERID, BSTR* mops) override {
    if (mops) *mops = nullptr;
    return S_OK;
  }
  HRESULT GetContainingTypeLib(void**, UINT*) override { return E_NOTIMPL; }
  void ReleaseVarDesc(void*) override {}

 private:
  // The class's implemented interfaces: the default first, then the default source.
  const InterfaceInfo* ImplementedType(UINT index) const {
    if (info_.kind != InterfaceKind::CoClass) return nullptr;
    const InterfaceInfo* types[2] = {info_.defaultInterface, info_.defaultSource};
    UINT at = 0;
    for (const InterfaceInfo* type : types) {
      if (type && at++ == index) return type;
    }
    return nullptr;
  }

  const InterfaceInfo& info_;
  ComPtr<IUnknown> owner_;
};

}  // namespace

HRESULT CreateTypeInfo(const InterfaceInfo& info, IUnknown* owner, ITypeInfo** result) {
  if (result == nullptr) return E_POINTER;
  return CreateInstance<TypeInfo>(nullptr, IID_ITypeInfo, reinterpret_cast<void**>(result), info, owner);
}

}  // namespace com
