#include "platform/crt16/code_pages.h"

#include <unicode/ucnv.h>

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

}  // namespace

UINT GetACP() { return kAnsiCodePage; }

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR source, int sourceLength, LPSTR destination,
                        int destinationSize, LPCSTR defaultChar, BOOL* usedDefaultChar) {
  if (usedDefaultChar) *usedDefaultChar = FALSE;
  if (!source || sourceLength == 0 || destinationSize < 0) return 0;
  Converter converter = OpenConverter(codePage, defaultChar);
  if (!converter) return 0;
  if (sourceLength < 0) {
    sourceLength = 0;
    while (source[sourceLength]) ++sourceLength;
    ++sourceLength;  // the terminator is converted too
  }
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
  Converter converter = OpenConverter(codePage, nullptr);
  if (!converter) return 0;
  if (sourceLength < 0) {
    sourceLength = 0;
    while (source[sourceLength]) ++sourceLength;
    ++sourceLength;
  }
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
