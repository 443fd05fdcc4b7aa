#include "platform/crt16/code_pages.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <map>
#include <memory>
#include <string>

namespace {

constexpr UINT kAnsiCodePage = 1252;

std::string ConverterName(UINT codePage) {
  switch (codePage) {
    case CP_ACP: return "windows-1252";
    case CP_OEMCP: return "ibm-437";
    case CP_UTF7: return "UTF-7";
    case CP_UTF8: return "UTF-8";
    default: break;
  }
  if (codePage >= 1250 && codePage <= 1258) return "windows-" + std::to_string(codePage);
  return "ibm-" + std::to_string(codePage);
}

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter OpenConverter(UINT codePage, const char* defaultChar) {
  UErrorCode status = U_ZERO_ERROR;
  Converter converter(ucnv_open(ConverterName(codePage).c_str(), &status));
  if (U_FAILURE(status)) return nullptr;
  if (codePage != CP_UTF7 && codePage != CP_UTF8) {
    ucnv_setFallback(converter.get(), true);
    status = U_ZERO_ERROR;
    ucnv_setSubstChars(converter.get(), defaultChar ? defaultChar : "?", 1, &status);
  }
  return converter;
}

// Converters are made once per thread and code page (making one costs more than converting a
// file name); one with a caller's own default character is made for that call.
class ConverterLease {
 public:
  ConverterLease(UINT codePage, const char* defaultChar) {
    if (defaultChar && *defaultChar != '?') {
      own_ = OpenConverter(codePage, defaultChar);
      converter_ = own_.get();
      return;
    }
    thread_local std::map<UINT, Converter> cache;
    Converter& cached = cache[codePage];
    if (!cached) cached = OpenConverter(codePage, nullptr);
    converter_ = cached.get();
    if (converter_) ucnv_reset(converter_);
  }
  UConverter* get() const { return converter_; }
  explicit operator bool() const { return converter_ != nullptr; }

 private:
  Converter own_;
  UConverter* converter_ = nullptr;
};

int SourceLength(const char16_t* s, int length) {
  if (length >= 0) return length;
  int n = 0;
  while (s[n]) ++n;
  return n + 1;  // the terminator is converted too
}

int SourceLength(const char* s, int length) {
  if (length >= 0) return length;
  int n = 0;
  while (s[n]) ++n;
  return n + 1;
}

// UTF-8 without a converter: ill-formed input becomes U+FFFD.
int WideToUtf8(LPCWSTR source, int sourceLength, LPSTR destination, int destinationSize) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t needed = 0;
  u_strToUTF8WithSub(nullptr, 0, &needed, source, sourceLength, 0xFFFD, nullptr, &status);
  if (destinationSize == 0) return needed;
  if (needed > destinationSize) return 0;
  status = U_ZERO_ERROR;
  u_strToUTF8WithSub(destination, destinationSize, &needed, source, sourceLength, 0xFFFD, nullptr,
                     &status);
  return U_FAILURE(status) ? 0 : needed;
}

int Utf8ToWide(LPCSTR source, int sourceLength, LPWSTR destination, int destinationSize) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t needed = 0;
  u_strFromUTF8WithSub(nullptr, 0, &needed, source, sourceLength, 0xFFFD, nullptr, &status);
  if (destinationSize == 0) return needed;
  if (needed > destinationSize) return 0;
  status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(destination, destinationSize, &needed, source, sourceLength, 0xFFFD,
                       nullptr, &status);
  return U_FAILURE(status) ? 0 : needed;
}

}  // namespace

UINT GetACP() { return kAnsiCodePage; }

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR source, int sourceLength, LPSTR destination,
                        int destinationSize, LPCSTR defaultChar, BOOL* usedDefaultChar) {
  if (usedDefaultChar) *usedDefaultChar = FALSE;
  if (!source || sourceLength == 0 || destinationSize < 0) return 0;
  sourceLength = SourceLength(source, sourceLength);
  if (codePage == CP_UTF8) return WideToUtf8(source, sourceLength, destination, destinationSize);
  ConverterLease converter(codePage, defaultChar);
  if (!converter) return 0;
  UErrorCode status = U_ZERO_ERROR;
  int32_t needed = ucnv_fromUChars(converter.get(), nullptr, 0, source, sourceLength, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return 0;
  if (destinationSize == 0) return needed;
  if (needed > destinationSize) return 0;
  std::string out(static_cast<size_t>(needed) + 1, '\0');
  status = U_ZERO_ERROR;
  ucnv_resetFromUnicode(converter.get());
  ucnv_fromUChars(converter.get(), out.data(), needed + 1, source, sourceLength, &status);
  if (U_FAILURE(status)) return 0;
  out.copy(destination, static_cast<size_t>(needed));
  return needed;
}

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR source, int sourceLength,
                        LPWSTR destination, int destinationSize) {
  if (!source || sourceLength == 0 || destinationSize < 0) return 0;
  sourceLength = SourceLength(source, sourceLength);
  if (codePage == CP_UTF8) return Utf8ToWide(source, sourceLength, destination, destinationSize);
  ConverterLease converter(codePage, nullptr);
  if (!converter) return 0;
  UErrorCode status = U_ZERO_ERROR;
  int32_t needed = ucnv_toUChars(converter.get(), nullptr, 0, source, sourceLength, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return 0;
  if (destinationSize == 0) return needed;
  if (needed > destinationSize) return 0;
  std::u16string out(static_cast<size_t>(needed) + 1, u'\0');
  status = U_ZERO_ERROR;
  ucnv_resetToUnicode(converter.get());
  ucnv_toUChars(converter.get(), out.data(), needed + 1, source, sourceLength, &status);
  if (U_FAILURE(status)) return 0;
  out.copy(destination, static_cast<size_t>(needed));
  return needed;
}
