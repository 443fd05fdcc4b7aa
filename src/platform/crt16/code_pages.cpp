/*
 * Converts text between UTF-16 and the bytes of a code page, UTF-8 through ICU's string functions
 * and other pages through ICU converters. Both directions settle the source length, pick one of
 * those paths and hand it as a lambda to one shared helper, which runs it once for the size and
 * again for the text. Converters are cached per thread, so the cache needs no lock. Bad arguments,
 * a page ICU cannot open and a destination that is too small are all answered with 0.
 */
#include "platform/crt16/code_pages.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <map>
#include <memory>
#include <string>

namespace {

constexpr UINT kAnsiCodePage = 1252;

// Turns a code page number into a name for ICU: 1251 gives "windows-1251", 850 gives "ibm-850". A
// number ICU has no converter for gets a name too and fails later, in ucnv_open.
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
  // UTF-7 and UTF-8 can encode all of Unicode, so best-fit fallbacks and a substitute are set up
  // for the other pages only.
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
    // The default character is part of the converter's state; a cached converter would carry one
    // caller's character into later calls.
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
  // Set only for a caller's own default character. Otherwise converter_ points into the calling
  // thread's cache, so a lease must not be passed to another thread.
  Converter own_;
  UConverter* converter_ = nullptr;
};

// -1 stands for the text up to and including its terminator.
template <typename Char>
int SourceLength(const Char* s, int length) {
  // A counted source may hold zeros and need not end in one; a negative length needs a terminator
  // to stop at. The text "abc" with -1 gives 4, so its zero is converted and counted too.
  if (length >= 0) return length;
  int n = 0;
  while (s[n]) ++n;
  return n + 1;
}

// Runs a conversion twice: for the size, then into a buffer with room for the terminator that
// the converters add, and from there into the destination.
template <typename Out, typename Run>
int ConvertSizedThenFilled(Out* destination, int destinationSize, Run run) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t needed = run(nullptr, 0, &status);
  // Overflow is the expected status of the sizing run, which has no room at all; ICU still returns
  // the full length.
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return 0;
  if (destinationSize == 0) return needed;
  if (needed > destinationSize) return 0;
  // Filling a copy first keeps ICU's terminator out of the destination: three ASCII letters passed
  // with length 3 need exactly 3 units, and no fourth is written.
  std::basic_string<Out> out(static_cast<size_t>(needed) + 1, Out(0));
  status = U_ZERO_ERROR;
  run(out.data(), needed + 1, &status);
  if (U_FAILURE(status)) return 0;
  out.copy(destination, static_cast<size_t>(needed));
  return needed;
}

}  // namespace

UINT GetACP() { return kAnsiCodePage; }

// UTF-8 goes without a converter; ill-formed input becomes U+FFFD either way.
int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR source, int sourceLength, LPSTR destination,
                        int destinationSize, LPCSTR defaultChar, BOOL* usedDefaultChar) {
  if (usedDefaultChar) *usedDefaultChar = FALSE;
  if (!source || sourceLength == 0 || destinationSize < 0) return 0;
  sourceLength = SourceLength(source, sourceLength);
  if (codePage == CP_UTF8) {
    return ConvertSizedThenFilled(destination, destinationSize,
                                  [&](char* out, int32_t size, UErrorCode* status) {
                                    int32_t n = 0;
                                    u_strToUTF8WithSub(out, size, &n, source, sourceLength,
                                                       0xFFFD, nullptr, status);
                                    return n;
                                  });
  }
  ConverterLease converter(codePage, defaultChar);
  if (!converter) return 0;
  return ConvertSizedThenFilled(destination, destinationSize,
                                [&](char* out, int32_t size, UErrorCode* status) {
                                  // Both runs must start from the initial state, so that the
                                  // second yields the length the first one measured.
                                  ucnv_resetFromUnicode(converter.get());
                                  return ucnv_fromUChars(converter.get(), out, size, source,
                                                         sourceLength, status);
                                });
}

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR source, int sourceLength,
                        LPWSTR destination, int destinationSize) {
  if (!source || sourceLength == 0 || destinationSize < 0) return 0;
  sourceLength = SourceLength(source, sourceLength);
  if (codePage == CP_UTF8) {
    return ConvertSizedThenFilled(destination, destinationSize,
                                  [&](char16_t* out, int32_t size, UErrorCode* status) {
                                    int32_t n = 0;
                                    u_strFromUTF8WithSub(out, size, &n, source, sourceLength,
                                                         0xFFFD, nullptr, status);
                                    return n;
                                  });
  }
  ConverterLease converter(codePage, nullptr);
  if (!converter) return 0;
  return ConvertSizedThenFilled(destination, destinationSize,
                                [&](char16_t* out, int32_t size, UErrorCode* status) {
                                  ucnv_resetToUnicode(converter.get());
                                  return ucnv_toUChars(converter.get(), out, size, source,
                                                       sourceLength, status);
                                });
}
