/*
 * Manages the ownership of variant values and converts them between types. A conversion first
 * follows any reference to a borrowed value, then builds the result in a separate variant, going
 * through a number, a text or an interface query as the target type demands. An object asked for a
 * plain value is replaced by its default property. The destination is cleared only after the new
 * value exists, so a failed call leaves it unchanged and source and destination may be the same
 * variant.
 */
#include "platform/com/Variant.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/com/dispatch/Dispatch.h"

namespace {

// A numeric value on its way between types: whole numbers stay exact.
struct Number {
  // Selects the field that counts: whole when true, real when false. A 64-bit integer such as
  // 9007199254740993 would lose its last digit as a double.
  bool integral = true;
  int64_t whole = 0;
  double real = 0;
  double AsReal() const { return integral ? static_cast<double>(whole) : real; }
};

bool IsAsciiSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// The result views the same characters as the argument and must not outlive them.
std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Only `text` is folded, and only its ASCII letters, so `word` has to be given in lower case.
bool EqualsIgnoringCase(std::u16string_view text, std::u16string_view word) {
  if (text.size() != word.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != word[i]) return false;
  }
  return true;
}

// A decimal number written with '.', as scripts and hosts write them.
bool ParseNumber(std::u16string_view text, Number& number) {
  text = Trimmed(text);
  if (text.empty() || text.size() > 400) return false;
  std::string ascii;
  bool onlyDigits = true;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const bool sign = (c == u'+' || c == u'-') && i == 0;
    const bool digit = c >= u'0' && c <= u'9';
    const bool realPart = c == u'.' || c == u'e' || c == u'E' || c == u'+' || c == u'-';
    // Refusing all other characters keeps out forms that strtod would take, such as "inf", "nan"
    // and hexadecimal.
    if (!digit && !sign && !realPart) return false;
    if (!digit && !sign) onlyDigits = false;
    ascii.push_back(static_cast<char>(c));
  }
  const char* begin = ascii.c_str();
  char* end = nullptr;
  errno = 0;
  // "12" becomes the whole number 12, while "1e3" becomes the real 1000. Digits beyond the 64-bit
  // range, such as "9223372036854775808", set ERANGE and go on to be read as a real.
  if (onlyDigits) {
    const long long value = std::strtoll(begin, &end, 10);
    if (end != begin + ascii.size()) return false;
    if (errno != ERANGE) {
      number = Number{true, value, 0};
      return true;
    }
  }
  errno = 0;
  const double value = std::strtod(begin, &end);
  // The whole text must have been used, so "1-2" and a lone "-" fail here or above; "1e999"
  // becomes infinite and fails too.
  if (end != begin + ascii.size() || !std::isfinite(value)) return false;
  number = Number{false, 0, value};
  return true;
}

// The value a by-reference variant points at, as a variant that owns nothing.
VARIANT Dereferenced(const VARIANT& source) {
  // The result may share its string or object with the source without a reference of its own, so
  // it must be copied before it is kept and must never be cleared.
  if ((source.vt & VT_BYREF) == 0) return source;
  VARIANT value{};
  const VARTYPE type = source.vt & ~VT_BYREF;
  // A reference to a variant may lead to another reference, hence the recursion; a null one reads
  // as VT_EMPTY.
  if (type == VT_VARIANT) return source.pvarVal ? Dereferenced(*source.pvarVal) : value;
  value.vt = type;
  if (source.byref == nullptr) {
    value.vt = VT_EMPTY;
    return value;
  }
  switch (type) {
    case VT_I1: value.cVal = *source.pcVal; break;
    case VT_UI1: value.bVal = *source.pbVal; break;
    case VT_I2: value.iVal = *source.piVal; break;
    case VT_UI2: value.uiVal = *source.puiVal; break;
    case VT_I4: value.lVal = *source.plVal; break;
    case VT_UI4: value.ulVal = *source.pulVal; break;
    case VT_INT: value.intVal = *source.pintVal; break;
    case VT_UINT: value.uintVal = *source.puintVal; break;
    case VT_I8: value.llVal = *source.pllVal; break;
    case VT_UI8: value.ullVal = *source.pullVal; break;
    case VT_R4: value.fltVal = *source.pfltVal; break;
    case VT_R8: value.dblVal = *source.pdblVal; break;
    case VT_DATE: value.date = *source.pdate; break;
    case VT_BOOL: value.boolVal = *source.pboolVal; break;
    case VT_ERROR: value.scode = *source.pscode; break;
    case VT_BSTR: value.bstrVal = *source.pbstrVal; break;
    case VT_DISPATCH: value.pdispVal = *source.ppdispVal; break;
    case VT_UNKNOWN: value.punkVal = *source.ppunkVal; break;
    // This pair of flags marks failure. No other path returns VT_BYREF, so VariantCopyInd can test
    // for it, and IsSupported rejects it for conversions.
    default: value.vt = VT_ERROR | VT_BYREF;  // not a type this system passes
  }
  return value;
}

// Matches the exact type, so a type with an added flag such as VT_BYREF is not supported.
bool IsSupported(VARTYPE type) {
  switch (type) {
    case VT_EMPTY: case VT_NULL: case VT_I1: case VT_UI1: case VT_I2: case VT_UI2: case VT_I4:
    case VT_UI4: case VT_INT: case VT_UINT: case VT_I8: case VT_UI8: case VT_R4: case VT_R8:
    case VT_DATE: case VT_BOOL: case VT_ERROR: case VT_BSTR: case VT_DISPATCH: case VT_UNKNOWN:
      return true;
    default:
      return false;
  }
}

HRESULT DefaultValue(IDispatch* object, VARIANT& value) {
  if (object == nullptr) return DISP_E_TYPEMISMATCH;
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  // Overwrites `value` without releasing it, so the caller must pass one that owns nothing;
  // afterwards the caller owns what the property returned.
  VariantInit(&value);
  const HRESULT hr = object->Invoke(DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT,
                                    DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr);
  return FAILED(hr) ? DISP_E_TYPEMISMATCH : S_OK;
}

// Most integer cases set only `whole` and rely on `number` arriving freshly made, with integral
// still true. VT_NULL, errors and objects end in the default case.
HRESULT ToNumber(const VARIANT& value, bool forBool, Number& number) {
  switch (value.vt) {
    case VT_EMPTY: number = Number{}; return S_OK;
    case VT_I1: number.whole = value.cVal; return S_OK;
    case VT_UI1: number.whole = value.bVal; return S_OK;
    case VT_I2: number.whole = value.iVal; return S_OK;
    case VT_UI2: number.whole = value.uiVal; return S_OK;
    case VT_I4: number.whole = value.lVal; return S_OK;
    case VT_UI4: number.whole = value.ulVal; return S_OK;
    case VT_INT: number.whole = value.intVal; return S_OK;
    case VT_UINT: number.whole = value.uintVal; return S_OK;
    case VT_I8: number.whole = value.llVal; return S_OK;
    case VT_UI8:
      // Values above the signed maximum do not fit in `whole` and continue as reals, at the
      // precision of a double.
      if (value.ullVal > static_cast<ULONGLONG>(std::numeric_limits<int64_t>::max())) {
        number = Number{false, 0, static_cast<double>(value.ullVal)};
      } else {
        number.whole = static_cast<int64_t>(value.ullVal);
      }
      return S_OK;
    // VARIANT_TRUE is stored as -1, so True converts to the integer -1.
    case VT_BOOL: number.whole = value.boolVal; return S_OK;
    case VT_R4: number = Number{false, 0, value.fltVal}; return S_OK;
    case VT_R8: number = Number{false, 0, value.dblVal}; return S_OK;
    case VT_DATE: number = Number{false, 0, value.date}; return S_OK;
    case VT_BSTR: {
      const std::u16string_view text = Trimmed(com::BstrView(value.bstrVal));
      // The words count only when the target is a boolean: "true" as VT_I4 is a type mismatch. -1
      // matches the stored form of True.
      if (forBool && EqualsIgnoringCase(text, u"true")) {
        number.whole = -1;
        return S_OK;
      }
      if (forBool && EqualsIgnoringCase(text, u"false")) {
        number.whole = 0;
        return S_OK;
      }
      return ParseNumber(text, number) ? S_OK : DISP_E_TYPEMISMATCH;
    }
    default:
      return DISP_E_TYPEMISMATCH;
  }
}

// Whole numbers from reals round half to even, as Automation rounds.
HRESULT ToWhole(const Number& number, int64_t low, int64_t high, int64_t& whole) {
  if (number.integral) {
    whole = number.whole;
  } else {
    // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4. The range is tested after
    // rounding, so for a limit of 255 the value 255.4 fits, while 255.5 becomes 256 and overflows.
    const double rounded = std::nearbyint(number.real);
    // Written as a negated test so that NaN, for which both comparisons are false, is reported as
    // overflow.
    if (!(rounded >= static_cast<double>(low) && rounded <= static_cast<double>(high))) {
      return DISP_E_OVERFLOW;
    }
    whole = static_cast<int64_t>(rounded);
  }
  return whole < low || whole > high ? DISP_E_OVERFLOW : S_OK;
}

// Each byte becomes one unit, which is right for the ASCII text that number formatting yields.
std::u16string Widen(const char* text) {
  std::u16string wide;
  for (; *text; ++text) wide.push_back(static_cast<char16_t>(*text));
  return wide;
}

std::u16string RealText(double value, int digits) {
  char buffer[64];
  // The digits are significant digits, and %G drops trailing zeros: with 15 digits, 0.1 gives
  // "0.1" and 1e20 gives "1E+20".
  std::snprintf(buffer, sizeof buffer, "%.*G", digits, value);
  return Widen(buffer);
}

HRESULT ToText(const VARIANT& value, USHORT flags, std::u16string& text) {
  switch (value.vt) {
    case VT_EMPTY: text.clear(); return S_OK;
    case VT_BSTR: text = com::BstrView(value.bstrVal); return S_OK;
    case VT_BOOL:
      if (flags & VARIANT_ALPHABOOL) text = value.boolVal ? u"True" : u"False";
      else text = value.boolVal ? u"-1" : u"0";
      return S_OK;
    // Seven digits hide the error of widening a float: 0.1f is about 0.100000001 as a double but
    // still prints "0.1".
    case VT_R4: text = RealText(value.fltVal, 7); return S_OK;
    case VT_R8: case VT_DATE: text = RealText(value.dblVal, 15); return S_OK;
    // Handled apart because ToNumber turns large values into reals, and the default case reads
    // only `whole`.
    case VT_UI8: text = Widen(std::to_string(value.ullVal).c_str()); return S_OK;
    default: {
      Number number;
      if (value.vt == VT_ERROR || FAILED(ToNumber(value, false, number))) return DISP_E_TYPEMISMATCH;
      // The types that get this far are all integers, so `whole` holds the value.
      text = Widen(std::to_string(number.whole).c_str());
      return S_OK;
    }
  }
}

HRESULT ToInterface(const VARIANT& value, VARTYPE type, VARIANT& out) {
  if (value.vt != VT_DISPATCH && value.vt != VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
  // The type is set before the query. If the query fails, the pointer is still null from
  // VariantInit, so the caller's VariantClear releases nothing.
  out.vt = type;
  IUnknown* object = value.punkVal;
  if (object == nullptr) {
    out.punkVal = nullptr;
    return S_OK;
  }
  const IID& wanted = type == VT_DISPATCH ? IID_IDispatch : IID_IUnknown;
  void* result = nullptr;
  if (FAILED(object->QueryInterface(wanted, &result))) return DISP_E_TYPEMISMATCH;
  // QueryInterface has already added the reference that `out` now owns. Both interface types share
  // this pointer slot.
  out.punkVal = static_cast<IUnknown*>(result);
  return S_OK;
}

HRESULT Convert(const VARIANT& value, USHORT flags, VARTYPE type, VARIANT& out) {
  VariantInit(&out);
  if (type == VT_EMPTY) return S_OK;
  if (type == VT_NULL) {
    out.vt = VT_NULL;
    return S_OK;
  }
  // This comes before the refusals below, so VT_ERROR to VT_ERROR is a copy and not a mismatch.
  if (value.vt == type) return VariantCopy(&out, &value);
  if (type == VT_DISPATCH || type == VT_UNKNOWN) return ToInterface(value, type, out);
  if (value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) {
    if ((flags & VARIANT_NOVALUEPROP) || value.vt == VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
    com::Variant inner;
    // A default value that is itself an object is refused, which keeps the recursion below from
    // following a chain of objects; an inner VT_UNKNOWN is refused in the next call.
    if (FAILED(DefaultValue(value.pdispVal, inner)) || inner.vt == VT_DISPATCH) {
      return DISP_E_TYPEMISMATCH;
    }
    return Convert(inner, flags, type, out);
  }
  if (value.vt == VT_NULL || value.vt == VT_ERROR || type == VT_ERROR) return DISP_E_TYPEMISMATCH;
  if (type == VT_BSTR) {
    std::u16string text;
    if (const HRESULT hr = ToText(value, flags, text); FAILED(hr)) return hr;
    out.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (out.bstrVal == nullptr) return E_OUTOFMEMORY;
    // Set only once the string exists, so after a failed allocation `out` remains empty.
    out.vt = VT_BSTR;
    return S_OK;
  }
  Number number;
  if (const HRESULT hr = ToNumber(value, type == VT_BOOL, number); FAILED(hr)) return hr;
  int64_t whole = 0;
  HRESULT hr = S_OK;
  switch (type) {
    case VT_BOOL:
      // Tested as a real, without rounding: 0.25 is true, though it would round to 0.
      out.boolVal = number.AsReal() != 0 ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    case VT_R4: {
      const double real = number.AsReal();
      // 1e39 is finite as a double but too large for a float, so it overflows here, as infinity
      // does.
      if (std::fabs(real) > FLT_MAX) return DISP_E_OVERFLOW;
      out.fltVal = static_cast<float>(real);
      break;
    }
    case VT_R8: out.dblVal = number.AsReal(); break;
    case VT_DATE: out.date = number.AsReal(); break;
    case VT_I1: hr = ToWhole(number, -128, 127, whole); out.cVal = static_cast<char>(whole); break;
    case VT_UI1: hr = ToWhole(number, 0, 255, whole); out.bVal = static_cast<BYTE>(whole); break;
    case VT_I2: hr = ToWhole(number, -32768, 32767, whole); out.iVal = static_cast<SHORT>(whole); break;
    case VT_UI2: hr = ToWhole(number, 0, 65535, whole); out.uiVal = static_cast<USHORT>(whole); break;
    case VT_I4:
    // Both 32-bit types use the same storage, so writing lVal also sets intVal; the unsigned pair
    // below works the same way.
    case VT_INT:
      hr = ToWhole(number, INT32_MIN, INT32_MAX, whole);
      out.lVal = static_cast<LONG>(whole);
      break;
    case VT_UI4:
    case VT_UINT:
      hr = ToWhole(number, 0, UINT32_MAX, whole);
      out.ulVal = static_cast<ULONG>(whole);
      break;
    case VT_I8: hr = ToWhole(number, INT64_MIN, INT64_MAX, whole); out.llVal = whole; break;
    case VT_UI8:
      hr = ToWhole(number, 0, INT64_MAX, whole);
      out.ullVal = static_cast<ULONGLONG>(whole);
      break;
    default: return DISP_E_BADVARTYPE;
  }
  // On overflow the type stays VT_EMPTY, so the cut-down number already written is not taken for a
  // value.
  if (SUCCEEDED(hr)) out.vt = type;
  return hr;
}

}  // namespace

// Releases nothing, so it suits new storage or a value whose ownership has passed elsewhere;
// VariantClear is for the rest.
void VariantInit(VARIANT* value) {
  if (value == nullptr) return;
  value->vt = VT_EMPTY;
  value->wReserved1 = value->wReserved2 = value->wReserved3 = 0;
  value->record = {nullptr, nullptr};
}

HRESULT VariantClear(VARIANT* value) {
  if (value == nullptr) return E_INVALIDARG;
  // A by-reference variant does not own what it points at, so only the pointer is forgotten.
  // Ending as VT_EMPTY makes a second clear do nothing.
  if ((value->vt & VT_BYREF) == 0) {
    switch (value->vt) {
      case VT_BSTR: SysFreeString(value->bstrVal); break;
      case VT_DISPATCH:
      case VT_UNKNOWN:
        if (value->punkVal) value->punkVal->Release();
        break;
      default: break;
    }
  }
  VariantInit(value);
  return S_OK;
}

// `dest` must already be initialised, because its old value is released. By-reference variants are
// copied as references, still pointing at the same storage.
HRESULT VariantCopy(VARIANT* dest, const VARIANT* source) {
  if (dest == nullptr || source == nullptr) return E_INVALIDARG;
  if (dest == source) return S_OK;
  VARIANT copy = *source;
  if ((source->vt & VT_BYREF) == 0) {
    if (source->vt == VT_BSTR && source->bstrVal != nullptr) {
      // Copying by stored length keeps zero characters inside the string.
      copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
      if (copy.bstrVal == nullptr) return E_OUTOFMEMORY;
    } else if ((source->vt == VT_DISPATCH || source->vt == VT_UNKNOWN) && source->punkVal) {
      source->punkVal->AddRef();
    }
  }
  // Comes after the copy is complete: if both variants hold the last reference-sharing object, its
  // count rises before it falls and never touches 0. A failed string copy returns earlier with
  // `dest` intact.
  VariantClear(dest);
  *dest = copy;
  return S_OK;
}

HRESULT VariantCopyInd(VARIANT* dest, const VARIANT* source) {
  if (dest == nullptr || source == nullptr) return E_INVALIDARG;
  const VARIANT value = Dereferenced(*source);
  if (value.vt == (VT_ERROR | VT_BYREF)) return DISP_E_BADVARTYPE;
  VARIANT copy;
  VariantInit(&copy);
  // The borrowed value gets its own string or reference before `dest` is cleared, since `dest` may
  // be the source or own what the source points at.
  if (const HRESULT hr = VariantCopy(&copy, &value); FAILED(hr)) return hr;
  VariantClear(dest);
  *dest = copy;
  return S_OK;
}

HRESULT VariantChangeType(VARIANT* dest, const VARIANT* source, USHORT flags, VARTYPE type) {
  return VariantChangeTypeEx(dest, source, LOCALE_USER_DEFAULT, flags, type);
}

// The locale is ignored, so both conversion entry points give the same result.
HRESULT VariantChangeTypeEx(VARIANT* dest, const VARIANT* source, LCID, USHORT flags,
                            VARTYPE type) {
  if (dest == nullptr || source == nullptr) return E_INVALIDARG;
  if (!IsSupported(type)) return DISP_E_BADVARTYPE;
  const VARIANT value = Dereferenced(*source);
  // Checked after following references, so a reference to a supported type is accepted.
  if (!IsSupported(value.vt)) return DISP_E_BADVARTYPE;
  VARIANT converted;
  if (const HRESULT hr = Convert(value, flags, type, converted); FAILED(hr)) {
    VariantClear(&converted);
    return hr;
  }
  // `dest` may be `source`: its old value goes only now that the new one exists.
  VariantClear(dest);
  *dest = converted;
  return S_OK;
}
