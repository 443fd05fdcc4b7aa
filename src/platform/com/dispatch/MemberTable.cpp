#include "platform/com/dispatch/MemberTable.h"

#include <cstring>
#include <string>

#include "platform/com/ErrorInfo.h"
#include "platform/com/ObjectSafetyLog.h"
#include "platform/crt16/wide_string.h"

namespace com {

namespace {

constexpr UINT kMaxParams = 64;

bool IsOut(Direction d) { return d == Direction::Out || d == Direction::InOut; }

// A typed value read from a variant of exactly that type (nothing changes owner).
void Load(const VARIANT& from, VARTYPE type, Argument& to) {
  switch (type) {
    case VT_I2: to.i2 = from.iVal; break;
    case VT_I4: to.i4 = from.lVal; break;
    case VT_INT: to.integer = from.intVal; break;
    case VT_R4: to.r4 = from.fltVal; break;
    case VT_R8: to.r8 = from.dblVal; break;
    case VT_BOOL: to.boolean = from.boolVal; break;
    case VT_BSTR: to.text = from.bstrVal; break;
    case VT_DISPATCH: to.dispatch = from.pdispVal; break;
    case VT_UNKNOWN: to.object = from.punkVal; break;
    case VT_VARIANT: to.variant = from; break;
    default: break;
  }
}

// A typed value moved into a variant, which then owns its text or reference.
void Store(VARIANT& to, VARTYPE type, const Argument& from) {
  VariantInit(&to);
  if (type == VT_VARIANT) {
    to = from.variant;
    return;
  }
  to.vt = type;
  switch (type) {
    case VT_I2: to.iVal = from.i2; break;
    case VT_I4: to.lVal = from.i4; break;
    case VT_INT: to.intVal = from.integer; break;
    case VT_R4: to.fltVal = from.r4; break;
    case VT_R8: to.dblVal = from.r8; break;
    case VT_BOOL: to.boolVal = from.boolean; break;
    case VT_BSTR: to.bstrVal = from.text; break;
    case VT_DISPATCH: to.pdispVal = from.dispatch; break;
    case VT_UNKNOWN: to.punkVal = from.object; break;
    default: break;
  }
}

// The parameter's value in the declared type: the argument given, or its default.
HRESULT Coerce(const ParamInfo& param, const VARIANT* given, VARIANT& converted) {
  VariantInit(&converted);
  if (given == nullptr) {
    // Defaults are written as text in the member list; a VARIANT parameter gets the text.
    const Variant text{std::u16string_view(param.defaultValue)};
    return VariantChangeType(&converted, &text, 0, param.type == VT_VARIANT ? VARTYPE{VT_BSTR} : param.type);
  }
  if (param.type == VT_VARIANT) return VariantCopyInd(&converted, given);
  return VariantChangeType(&converted, given, 0, param.type);
}

// Everything one call needs per parameter, released when the call is over.
struct Slot {
  VARIANT converted;        // the coerced in-value (owned)
  Argument typed{};         // storage of an out value passed through a VARIANT, or the retval
  VARIANT* writeBack = nullptr;
  IUnknown* queried = nullptr;
  Slot() { VariantInit(&converted); }
  ~Slot() {
    VariantClear(&converted);
    if (queried) queried->Release();
  }
};

// Frees what a typed out value owns, when nobody takes it over.
void Discard(VARTYPE type, Argument& value) {
  VARIANT holder;
  Store(holder, type, value);
  VariantClear(&holder);
}

void DefaultResult(const MemberInfo& member, VARIANT* result) {
  if (result == nullptr || member.paramCount == 0) return;
  const ParamInfo& last = member.params[member.paramCount - 1];
  if (last.direction != Direction::RetVal) return;
  VARIANT empty;
  VariantInit(&empty);
  VariantChangeType(result, &empty, 0, last.type == VT_VARIANT ? VARTYPE{VT_EMPTY} : last.type);
}

}  // namespace

const MemberInfo* InterfaceInfo::FindByName(std::u16string_view name) const {
  for (UINT i = 0; i < memberCount; ++i) {
    if (crt16::EqualIgnoringCase(members[i].name, name)) return &members[i];
  }
  return nullptr;
}

const MemberInfo* InterfaceInfo::Find(DISPID id, MemberKind kind) const {
  for (UINT i = 0; i < memberCount; ++i) {
    if (members[i].id == id && members[i].kind == kind) return &members[i];
  }
  return nullptr;
}

HRESULT GetIDsOfNames(const InterfaceInfo& info, LPOLESTR* names, UINT count, DISPID* ids) {
  if (names == nullptr || ids == nullptr || count == 0) return E_INVALIDARG;
  HRESULT hr = S_OK;
  const MemberInfo* member = names[0] ? info.FindByName(names[0]) : nullptr;
  ids[0] = member ? member->id : DISPID_UNKNOWN;
  if (member == nullptr) hr = DISP_E_UNKNOWNNAME;
  for (UINT n = 1; n < count; ++n) {
    ids[n] = DISPID_UNKNOWN;
    for (UINT p = 0; member && names[n] && p < member->paramCount; ++p) {
      if (crt16::EqualIgnoringCase(member->params[p].name, names[n])) ids[n] = static_cast<DISPID>(p);
    }
    if (ids[n] == DISPID_UNKNOWN) hr = DISP_E_UNKNOWNNAME;
  }
  return hr;
}

HRESULT Invoke(const InterfaceInfo& info, void* object, DISPID id, WORD flags, DISPPARAMS* params,
               VARIANT* result, EXCEPINFO* exception, UINT* argumentError, const InvokeOptions& options) {
  if (params == nullptr || (params->cArgs && params->rgvarg == nullptr) ||
      (params->cNamedArgs && params->rgdispidNamedArgs == nullptr)) {
    return E_INVALIDARG;
  }
  // Which member: a put needs its one named argument; a call that may be a method or a get
  // (as scripts make it) takes whichever exists.
  const MemberInfo* member = nullptr;
  const bool put = (flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0;
  if (put) {
    member = info.Find(id, MemberKind::PropertyPut);
    if (member && (params->cNamedArgs != 1 || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)) {
      return DISP_E_PARAMNOTFOUND;
    }
  } else {
    if (flags & DISPATCH_METHOD) member = info.Find(id, MemberKind::Method);
    if (!member && (flags & DISPATCH_PROPERTYGET)) member = info.Find(id, MemberKind::PropertyGet);
    if (member && params->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
  }
  if (member == nullptr) return DISP_E_MEMBERNOTFOUND;

  const bool hasRetVal = member->paramCount && member->params[member->paramCount - 1].direction == Direction::RetVal;
  const UINT declared = member->paramCount - (hasRetVal ? 1 : 0);
  const UINT given = params->cArgs;
  if (given > declared || member->paramCount > kMaxParams) return DISP_E_BADPARAMCOUNT;

  if (options.callerUntrusted && member->guarded) {
    WarnBlockedForUntrustedCaller(info.name, member->name);
    DefaultResult(*member, result);
    return S_OK;
  }

  Slot slots[kMaxParams];
  Argument arguments[kMaxParams];
  for (UINT i = 0; i < declared; ++i) {
    const ParamInfo& param = member->params[i];
    const UINT position = given - 1 - i;  // where rgvarg holds it: the last argument comes first
    VARIANT* argument = i < given ? &params->rgvarg[position] : nullptr;
    if (argument && argument->vt == VT_ERROR && argument->scode == DISP_E_PARAMNOTFOUND) argument = nullptr;
    auto mismatch = [&](HRESULT hr) {
      if (argumentError) *argumentError = i < given ? position : 0;
      return hr;
    };
    if (!IsOut(param.direction)) {
      if (argument == nullptr && param.defaultValue == nullptr) {
        return i < given ? mismatch(DISP_E_PARAMNOTOPTIONAL) : DISP_E_BADPARAMCOUNT;
      }
      if (const HRESULT hr = Coerce(param, argument, slots[i].converted); FAILED(hr)) return mismatch(hr);
      if (param.interfaceId && slots[i].converted.punkVal) {
        void* asked = nullptr;
        if (FAILED(slots[i].converted.punkVal->QueryInterface(*param.interfaceId, &asked))) {
          return mismatch(DISP_E_TYPEMISMATCH);
        }
        slots[i].queried = static_cast<IUnknown*>(asked);
        arguments[i].address = asked;
      } else {
        Load(slots[i].converted, param.type, arguments[i]);
      }
      continue;
    }
    if (argument == nullptr) return i < given ? mismatch(DISP_E_PARAMNOTOPTIONAL) : DISP_E_BADPARAMCOUNT;
    if (argument->vt == (VT_BYREF | param.type)) {
      arguments[i].address = argument->byref;  // the caller's own variable
    } else if (argument->vt == (VT_BYREF | VT_VARIANT) && argument->pvarVal != nullptr) {
      // Through a VARIANT of the caller: typed storage here, written back after the call.
      if (param.direction == Direction::InOut) {
        if (const HRESULT hr = VariantChangeType(&slots[i].converted, argument->pvarVal, 0, param.type); FAILED(hr)) {
          return mismatch(hr);
        }
        Load(slots[i].converted, param.type, slots[i].typed);
        VariantInit(&slots[i].converted);  // the typed storage owns it now
      }
      slots[i].writeBack = argument->pvarVal;
      arguments[i].address = &slots[i].typed;
    } else {
      return mismatch(DISP_E_TYPEMISMATCH);
    }
  }
  Argument retval{};
  if (hasRetVal) {
    if (member->params[declared].type == VT_VARIANT) VariantInit(&retval.variant);
    arguments[declared].address = &retval;
  }

  // What the member reports through the thread's error object belongs to this call alone.
  SetErrorInfo(0, nullptr);
  HRESULT hr = member->call(object, arguments);

  for (UINT i = 0; i < declared; ++i) {
    if (slots[i].writeBack) {
      VariantClear(slots[i].writeBack);
      Store(*slots[i].writeBack, member->params[i].type, slots[i].typed);
    }
  }
  if (hasRetVal) {
    const VARTYPE type = member->params[declared].type;
    if (SUCCEEDED(hr) && result) {
      VariantClear(result);
      Store(*result, type, retval);
    } else {
      Discard(type, retval);
    }
  }
  if (FAILED(hr)) {
    if (exception) {
      std::memset(exception, 0, sizeof *exception);
      exception->scode = hr;
      ComPtr<IErrorInfo> info;
      if (GetErrorInfo(0, info.Receive()) == S_OK) {
        info->GetSource(&exception->bstrSource);
        info->GetDescription(&exception->bstrDescription);
      }
    }
    return DISP_E_EXCEPTION;
  }
  return S_OK;
}

}  // namespace com
