// The description of an interface that oxu-dispgen writes from its member list: names,
// DISPIDs, kinds and parameters of the members, the call of each through the interface's
// table of operations, and the properties the control persists. IDispatch, the reduced type
// information and the event sinks all answer from it.
#pragma once

#include <type_traits>

#include "platform/com/dispatch/Dispatch.h"

namespace com {

enum class MemberKind : uint8_t { Method, PropertyGet, PropertyPut };

enum class Direction : uint8_t { In, Out, InOut, RetVal };

// One parameter. `type` is the variant type it travels as (VT_VARIANT for a VARIANT);
// `interfaceId` names the interface an interface-typed parameter is queried for.
struct ParamInfo {
  const char16_t* name;
  VARTYPE type;
  Direction direction;
  const char16_t* defaultValue;  // text converted to `type` when the argument is missing; or null
  const IID* interfaceId;
};

// One argument as the generated call passes it: a value of the parameter's type, or the
// address of the variable for out parameters.
union Argument {
  SHORT i2;
  LONG i4;
  INT integer;
  FLOAT r4;
  double r8;
  VARIANT_BOOL boolean;
  BSTR text;
  IUnknown* object;
  IDispatch* dispatch;
  VARIANT variant;
  void* address;
};

// The call of one member through the object's interface.
using MemberCall = HRESULT (*)(void* object, Argument* arguments);

struct MemberInfo {
  DISPID id;
  MemberKind kind;
  const char16_t* name;
  UINT paramCount;  // the retval parameter included
  const ParamInfo* params;
  MemberCall call;
  bool guarded;  // does nothing for callers marked untrusted
};

// A property persisted by the control: its persisted name, member and persisted type.
struct PersistEntry {
  UINT index;
  const char16_t* name;
  DISPID id;
  VARTYPE type;
};

enum class InterfaceKind : uint8_t { Dual, Events, CoClass };

struct InterfaceInfo {
  const char16_t* name;
  IID iid;
  InterfaceKind kind;
  const MemberInfo* members;
  UINT memberCount;
  const PersistEntry* persisted;
  UINT persistedCount;
  // For a coclass: its default interface and its default source.
  const InterfaceInfo* defaultInterface;
  const InterfaceInfo* defaultSource;

  // The members of that name (without regard to case), or null.
  const MemberInfo* FindByName(std::u16string_view name) const;
  // The member of that DISPID and kind, or null.
  const MemberInfo* Find(DISPID id, MemberKind kind) const;
};

// GetIDsOfNames over the table: the first name is a member's, the others its parameters'.
HRESULT GetIDsOfNames(const InterfaceInfo& info, LPOLESTR* names, UINT count, DISPID* ids);

// How an Invoke call is to be answered for one caller.
struct InvokeOptions {
  // Guarded members do nothing, answer S_OK with their defaults and log a warning.
  bool callerUntrusted = false;
};

// IDispatch::Invoke over the table, calling `object` (the interface the table describes).
HRESULT Invoke(const InterfaceInfo& info, void* object, DISPID id, WORD flags, DISPPARAMS* params,
               VARIANT* result, EXCEPINFO* exception, UINT* argumentError,
               const InvokeOptions& options = {});

// An out-value at its default before a member fills it: 0, an empty text (the caller's string is
// reallocated), an empty variant or no object. A null out pointer is left alone.
template <class T>
  requires std::is_arithmetic_v<T>
void SetDefault(T* value) {
  if (value) *value = 0;
}
inline void SetDefault(BSTR* text) {
  if (text) SysReAllocString(text, u"");
}
inline void SetDefault(VARIANT* value) {
  if (value) VariantClear(value);
}
template <class I>
void SetDefault(I** object) {
  if (object) *object = nullptr;
}

}  // namespace com
