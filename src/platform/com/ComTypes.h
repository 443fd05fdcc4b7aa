// The vocabulary of the component object model: interface and class identifiers, the result
// codes COM and Automation report, and the base interfaces every object answers.
//
// An interface is an abstract class of pure virtual functions and nothing else (no virtual
// destructor), so its slots follow the order of declaration. Each carries its identifier as
// the static member `iid`, which templates read (`com::IidOf<T>()`); the IID_ names of the
// platform are defined beside it for code that uses those.
#pragma once

#include "platform/wintypes.h"

using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using LCID = DWORD;
using DISPID = LONG;
using MEMBERID = DISPID;
using OLECHAR = char16_t;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;

// Compares field by field and is constexpr, so interface lookups such as com::detail::Answers can
// be evaluated at compile time.
constexpr bool operator==(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i) {
    if (a.Data4[i] != b.Data4[i]) return false;
  }
  return true;
}
// These three answer BOOL for code that uses the platform's names; the comparison is the same for
// each, as IID and CLSID are aliases of GUID.
inline BOOL IsEqualGUID(REFGUID a, REFGUID b) { return a == b ? TRUE : FALSE; }
inline BOOL IsEqualIID(REFIID a, REFIID b) { return a == b ? TRUE : FALSE; }
inline BOOL IsEqualCLSID(REFCLSID a, REFCLSID b) { return a == b ? TRUE : FALSE; }

inline constexpr GUID GUID_NULL{};
inline constexpr IID IID_NULL{};

// Packs severity into bit 31, facility from bit 16 and the code into the low 16 bits. Severity 1,
// facility 4 and code 0x110 give 0x80040110, which is CLASS_E_NOAGGREGATION. The parts are not
// masked, so a code above 0xFFFF would spill into the facility.
constexpr HRESULT MAKE_HRESULT(ULONG severity, ULONG facility, ULONG code) {
  return static_cast<HRESULT>((severity << 31) | (facility << 16) | code);
}
// Drops severity and facility: DISP_E_EXCEPTION, 0x80020009, gives 9.
constexpr ULONG HRESULT_CODE(HRESULT hr) { return static_cast<ULONG>(hr) & 0xFFFF; }
// Zero is handled apart because it means success, while adding the prefix would turn it into the
// failure 0x80070000. Code 5 becomes 0x80070005, the same value as E_ACCESSDENIED. Bits above the
// low 16 are lost.
constexpr HRESULT HRESULT_FROM_WIN32(DWORD code) {
  return code == 0 ? S_OK : static_cast<HRESULT>((code & 0xFFFF) | 0x80070000u);
}

// The literals are unsigned with the top bit set, beyond the range of a signed 32-bit HRESULT,
// hence the cast on each. That top bit makes the value negative, which is what FAILED tests.
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_ABORT = static_cast<HRESULT>(0x80004004u);
constexpr HRESULT E_UNEXPECTED = static_cast<HRESULT>(0x8000FFFFu);
constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005u);
constexpr HRESULT E_HANDLE = static_cast<HRESULT>(0x80070006u);
constexpr HRESULT CO_E_NOTINITIALIZED = static_cast<HRESULT>(0x800401F0u);
constexpr HRESULT CO_E_CLASSSTRING = static_cast<HRESULT>(0x800401F3u);
constexpr HRESULT CO_E_DLLNOTFOUND = static_cast<HRESULT>(0x800401F8u);
constexpr HRESULT CO_E_ERRORINDLL = static_cast<HRESULT>(0x800401F9u);
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111u);
constexpr HRESULT REGDB_E_READREGDB = static_cast<HRESULT>(0x80040150u);
constexpr HRESULT REGDB_E_WRITEREGDB = static_cast<HRESULT>(0x80040151u);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154u);
constexpr HRESULT REGDB_E_IIDNOTREG = static_cast<HRESULT>(0x80040155u);
// Has the same value as CONNECT_E_ADVISELIMIT below, so a result code alone cannot tell the two
// apart and one switch cannot have a case for both.
constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201u);
constexpr HRESULT OLE_E_BLANK = static_cast<HRESULT>(0x80040007u);
constexpr HRESULT OLE_E_NOCONNECTION = static_cast<HRESULT>(0x80040004u);
constexpr HRESULT OLE_E_NOT_INPLACEACTIVE = static_cast<HRESULT>(0x80040010u);
constexpr HRESULT OLE_E_INVALIDRECT = static_cast<HRESULT>(0x8004000Du);
// A success code, since bit 31 is clear: SUCCEEDED accepts it, and a caller that cares must
// compare for it explicitly. OLEOBJ_E_NOVERBS differs from it only in that bit.
constexpr HRESULT OLEOBJ_S_INVALIDVERB = static_cast<HRESULT>(0x00040180u);
constexpr HRESULT OLEOBJ_E_NOVERBS = static_cast<HRESULT>(0x80040180u);
constexpr HRESULT CONNECT_E_NOCONNECTION = static_cast<HRESULT>(0x80040200u);
constexpr HRESULT CONNECT_E_ADVISELIMIT = static_cast<HRESULT>(0x80040201u);
constexpr HRESULT CONNECT_E_CANNOTCONNECT = static_cast<HRESULT>(0x80040202u);
constexpr HRESULT STG_E_INVALIDFUNCTION = static_cast<HRESULT>(0x80030001u);
constexpr HRESULT STG_E_INVALIDPOINTER = static_cast<HRESULT>(0x80030009u);
constexpr HRESULT STG_E_MEDIUMFULL = static_cast<HRESULT>(0x80030070u);
constexpr HRESULT STG_E_INSUFFICIENTMEMORY = static_cast<HRESULT>(0x80030008u);
constexpr HRESULT STG_E_READFAULT = static_cast<HRESULT>(0x8003001Eu);
constexpr HRESULT STG_E_WRITEFAULT = static_cast<HRESULT>(0x8003001Du);
constexpr HRESULT E_BOUNDS = static_cast<HRESULT>(0x8000000Bu);

constexpr HRESULT DISP_E_UNKNOWNINTERFACE = static_cast<HRESULT>(0x80020001u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003u);
constexpr HRESULT DISP_E_PARAMNOTFOUND = static_cast<HRESULT>(0x80020004u);
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005u);
constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006u);
constexpr HRESULT DISP_E_NONAMEDARGS = static_cast<HRESULT>(0x80020007u);
constexpr HRESULT DISP_E_BADVARTYPE = static_cast<HRESULT>(0x80020008u);
constexpr HRESULT DISP_E_EXCEPTION = static_cast<HRESULT>(0x80020009u);
constexpr HRESULT DISP_E_OVERFLOW = static_cast<HRESULT>(0x8002000Au);
constexpr HRESULT DISP_E_BADINDEX = static_cast<HRESULT>(0x8002000Bu);
constexpr HRESULT DISP_E_UNKNOWNLCID = static_cast<HRESULT>(0x8002000Cu);
constexpr HRESULT DISP_E_ARRAYISLOCKED = static_cast<HRESULT>(0x8002000Du);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000Eu);
constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = static_cast<HRESULT>(0x8002000Fu);
constexpr HRESULT TYPE_E_ELEMENTNOTFOUND = static_cast<HRESULT>(0x8002802Bu);

namespace com {

// The identifier of an interface type.
template <class Interface>
constexpr const IID& IidOf() {
  // Returns a reference to the interface's static member, so a type without a member named iid
  // fails to compile here.
  return Interface::iid;
}

// GUIDs written the way the registry and the member lists write them:
// {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, upper-case hexadecimal.
constexpr bool ParseGuid(const char16_t* text, size_t length, GUID& guid) {
  // 38 characters are two braces, 32 digits and four hyphens. The length is tested first, so text
  // of another length is not read at all.
  if (length != 38 || text[0] != u'{' || text[37] != u'}') return false;
  uint8_t bytes[16]{};
  size_t byte = 0;
  for (size_t i = 1; i < 37;) {
    // Hyphens stand at fixed positions after groups of 8, 4, 4 and 4 digits. Each group has an
    // even number of digits, so the pair read below never straddles a hyphen.
    if (i == 9 || i == 14 || i == 19 || i == 24) {
      if (text[i] != u'-') return false;
      ++i;
      continue;
    }
    uint8_t value = 0;
    for (int k = 0; k < 2; ++k, ++i) {
      const char16_t c = text[i];
      uint8_t digit;
      // Lower-case digits are accepted as well as upper-case ones.
      if (c >= u'0' && c <= u'9') digit = static_cast<uint8_t>(c - u'0');
      else if (c >= u'a' && c <= u'f') digit = static_cast<uint8_t>(c - u'a' + 10);
      else if (c >= u'A' && c <= u'F') digit = static_cast<uint8_t>(c - u'A' + 10);
      else return false;
      // The first digit of a pair is the high half: "B2" gives 11 * 16 + 2 = 178.
      value = static_cast<uint8_t>(value * 16 + digit);
    }
    bytes[byte++] = value;
  }
  // The first three fields are numbers written most significant digit first, so they are assembled
  // by shifts and do not depend on the machine's byte order: "1CF2B120" becomes 0x1CF2B120.
  // Widening to uint32_t first keeps a byte of 0x80 or more from being shifted into the sign bit
  // of an int. The output is written only from here on, so a failed parse leaves guid unchanged.
  guid.Data1 = (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
  guid.Data2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
  guid.Data3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
  // The last eight bytes keep the order of the text, across the fourth hyphen.
  for (int i = 0; i < 8; ++i) guid.Data4[i] = bytes[8 + i];
  return true;
}

}  // namespace com

// Parses a braced GUID at compile time: com::Guid(u"{...}").
namespace com {
// The parameter takes exactly 38 characters and the terminating NUL, so a literal of another
// length does not compile.
consteval GUID Guid(const char16_t (&text)[39]) {
  GUID guid{};
  // A throw cannot be part of a constant evaluation, so a malformed literal stops the build and no
  // exception arises at run time.
  if (!ParseGuid(text, 38, guid)) throw "malformed GUID";
  return guid;
}
}  // namespace com
