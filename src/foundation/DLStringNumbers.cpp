// Numbers and Booleans as DLString text.
#include <cmath>
#include <cstring>
#include <string_view>

#include "foundation/DLString.h"
#include "platform/crt16/crt16.h"
#include "platform/crt16/runtime_locale.h"

namespace OXU {

namespace {

// Digits after the decimal point: about six significant digits for magnitudes from 1 up, at
// least six decimals below 1 so that small values keep their first digits.
int RealPrecision(double magnitude) {
  if (!(magnitude > 0.0)) return 1;  // zero and NaN
  if (magnitude >= 1.0) {
    double digits = 5.0 - std::trunc(std::log10(magnitude));
    return digits < 1.0 ? 1 : static_cast<int>(digits);
  }
  int digits = static_cast<int>(std::trunc(std::log10(10.0 / magnitude)));
  return digits < 6 ? 6 : digits;
}

}  // namespace

// Fixed-point text without trailing zeros (and without a bare decimal separator); the
// separator is that of the runtime's current numeric locale.
void DLString::AppendReal(double value) {
  char16_t format[16];
  swprintf_s(format, 16, u"%%.%df", RealPrecision(std::fabs(value)));
  DLString text;
  text.Format(format, value);
  int n = text.length_;
  while (n > 1 && text.buffer_[n - 1] == u'0') --n;
  if (n > 1 && (text.buffer_[n - 1] == u'.' || text.buffer_[n - 1] == u',')) --n;
  Append(text.GetData(), n);
}

void DLString::AppendReal(float value) { AppendReal(static_cast<double>(value)); }

void DLString::AppendRealInvariant(double value) {
  int start = length_;
  AppendReal(value);
  for (int i = start; i < length_; ++i) {
    if (buffer_[i] == u',') {
      buffer_[i] = u'.';
      break;
    }
  }
}

int DLString::ToInt() const {
  if (!buffer_ || length_ == 0) return 0;
  if (length_ >= 2 && buffer_[0] == u'0' && (buffer_[1] == u'x' || buffer_[1] == u'X')) {
    return static_cast<int>(wcstol(buffer_, nullptr, 16));
  }
  return _wtoi(buffer_);
}

unsigned int DLString::ToUInt() const {
  if (!buffer_) return 0;
  return static_cast<unsigned int>(wcstoul(buffer_, nullptr, 10));
}

// Either decimal separator is accepted: the one the runtime does not use is read as the one it
// does. Thousands separators are therefore not supported.
double DLString::ToDouble() const {
  if (!buffer_) return 0.0;
  // Either mark reads as the decimal point: the one the locale does not use becomes the other.
  const bool pointIsDot = crt16::DecimalPoint() != u',';
  const char16_t foreign = pointIsDot ? u',' : u'.';
  if (std::u16string_view(buffer_, static_cast<size_t>(length_)).find(foreign) == std::u16string_view::npos)
    return wcstod(buffer_, nullptr);
  DLString copy(*this);
  copy.Replace(foreign, pointIsDot ? u'.' : u',');
  return wcstod(copy.GetData(), nullptr);
}

bool DLString::ToBool() const {
  if (length_ < 4) return false;
  return wcsncmp(buffer_, u"true", 4) == 0 || wcsncmp(buffer_, u"TRUE", 4) == 0 ||
         wcsncmp(buffer_, u"True", 4) == 0;
}

int ParseHexByte(const char16_t* digits, int count) {
  int value = 0;
  for (int i = 0; i < count; ++i) {
    char16_t c = digits[i];
    int digit = c > 0x60 ? c - 87 : (c > 0x40 ? c - 55 : c - 48);
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace OXU

bool IsTrueText(const char16_t* text) {
  if (!text || wcslen(text) != 4) return false;
  static const char16_t kTrue[] = u"TRUE";
  for (int i = 0; i < 4; ++i) {
    if (towupper(text[i]) != kTrue[i]) return false;
  }
  return true;
}
