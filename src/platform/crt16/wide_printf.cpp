/*
 * Expands a printf-style format into a string in memory, which the functions at the end then
 * measure or copy into the caller's buffer. Formatter walks the format once, parses a percent
 * directive into a Directive and lets Convert fetch the arguments it needs, so arguments must be
 * taken in exactly the order of the format. Numbers go to the standard snprintf through a rebuilt
 * narrow format, while text and characters are converted and padded here. One template serves both
 * character types, and CopyCounted and CopyWhole hold the two policies for text that does not fit.
 */
#include "platform/crt16/wide_printf.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "platform/crt16/code_pages.h"
#include "platform/crt16/runtime_locale.h"

namespace {

enum class Size { Default, Char, Short, Long32, Long64, Native, LongDouble, Wide, Narrow };

// A width or precision of -1 means it was not given, and NarrowFormat then leaves it out. A type
// of 0 means the format ended inside the directive; Convert prints nothing for it.
struct Directive {
  std::string flags;
  int width = -1;
  int precision = -1;
  Size size = Size::Default;
  char type = 0;
};

// Converts exactly n bytes in two passes, the first without an output buffer to learn the length.
// Because n is explicit, s needs no terminator and the result holds none. Zero returns early since
// the API treats a zero length as an error.
std::u16string Widen(const char* s, int n) {
  if (n == 0) return {};
  int count = MultiByteToWideChar(CP_ACP, 0, s, n, nullptr, 0);
  std::u16string out(static_cast<size_t>(count), u'\0');
  if (count > 0) MultiByteToWideChar(CP_ACP, 0, s, n, out.data(), count);
  return out;
}

// The reverse of Widen. The result can have more bytes than s has units, so a width applied to it
// later counts bytes, not characters.
std::string Narrow(const char16_t* s, int n) {
  if (n == 0) return {};
  int count = WideCharToMultiByte(CP_ACP, 0, s, n, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(count), '\0');
  if (count > 0) WideCharToMultiByte(CP_ACP, 0, s, n, out.data(), count, nullptr, nullptr);
  return out;
}

// Copies unit by unit without a code page, which is right only for text below 0x80, such as the
// digits, signs and letters snprintf produces for numbers.
template <typename Char>
std::basic_string<Char> FromAscii(const std::string& s) {
  return std::basic_string<Char>(s.begin(), s.end());
}

template <typename Char>
class Formatter {
 public:
  using String = std::basic_string<Char>;
  static constexpr bool kWide = std::is_same_v<Char, char16_t>;

  // Works on its own copy of the argument list, so the caller's list is not advanced by formatting
  // and the destructor has to end the copy.
  Formatter(const Char* format, va_list args) : p_(format) { va_copy(args_, args); }
  ~Formatter() { va_end(args_); }

  String Run() {
    if (!p_) return out_;
    while (*p_) {
      if (*p_ != '%') {
        out_ += *p_++;
        continue;
      }
      ++p_;
      if (*p_ == '%') {
        out_ += *p_++;
        continue;
      }
      // A lone '%' at the end of the format is dropped: "50%" gives "50".
      if (!*p_) break;
      Directive directive = ParseDirective();
      Convert(directive);
    }
    return out_;
  }

 private:
  Directive ParseDirective() {
    Directive directive;
    while (*p_ && std::strchr("-+ #0", static_cast<char>(*p_)))
      directive.flags += static_cast<char>(*p_++);
    directive.width = ReadNumberOrStar();
    if (directive.width < -1) {  // a negative '*' width means left alignment
      directive.flags += '-';
      directive.width = -directive.width - 2;
    }
    if (*p_ == '.') {
      ++p_;
      directive.precision = ReadNumberOrStar();
      // A '.' without digits means precision 0. This test must come before the next one: a '*'
      // argument of -1 arrives as -2 and has to end as -1 (not given), and in the opposite order
      // it would then be turned into 0.
      if (directive.precision == -1) directive.precision = 0;
      if (directive.precision < -1) directive.precision = -1;
    }
    directive.size = ReadSize();
    directive.type = *p_ ? static_cast<char>(*p_++) : 0;
    return directive;
  }

  // -1 when absent; a '*' argument v is answered as v, negative ones as v - 1 (below -1).
  int ReadNumberOrStar() {
    if (*p_ == '*') {
      ++p_;
      int v = va_arg(args_, int);
      return v < 0 ? v - 1 : v;
    }
    if (!(*p_ >= '0' && *p_ <= '9')) return -1;
    int v = 0;
    while (*p_ >= '0' && *p_ <= '9') v = v * 10 + (*p_++ - '0');
    return v;
  }

  // Consumes s from the format only if all of it is there; on a mismatch p_ stays put so the next
  // prefix can be tried. The format's terminator counts as a mismatch, so nothing beyond it is
  // read.
  bool Match(const char* s) {
    size_t i = 0;
    for (; s[i]; ++i) {
      if (p_[i] != static_cast<Char>(s[i])) return false;
    }
    p_ += i;
    return true;
  }

  Size ReadSize() {
    // Longer prefixes are tried before their own beginnings: if "l" came before "ll", "%lld" would
    // leave an 'l' behind as the conversion type. The same holds for "hh" before "h" and for "I64"
    // and "I32" before "I".
    if (Match("I64") || Match("ll")) return Size::Long64;
    if (Match("I32")) return Size::Long32;
    if (Match("hh")) return Size::Char;
    if (Match("h")) return Size::Short;
    if (Match("l") || Match("w")) return Size::Long32;  // also "wide" for s and c
    if (Match("L")) return Size::LongDouble;
    if (Match("I") || Match("z") || Match("t") || Match("j")) return Size::Native;
    return Size::Default;
  }

  // Rebuilds the directive for snprintf with a length prefix that fits the value actually passed,
  // not the one written in the format: "%-8.3I64d" becomes "%-8.3lld".
  std::string NarrowFormat(const Directive& directive, const char* length, char type) {
    std::string s = "%" + directive.flags;
    if (directive.width >= 0) s += std::to_string(directive.width);
    if (directive.precision >= 0) s += "." + std::to_string(directive.precision);
    return s + length + type;
  }

  template <typename T>
  void PrintNarrow(const std::string& format, T value) {
    // The first call only measures. The buffer then gets one extra place for the terminator
    // snprintf insists on, which is trimmed again below. A length of 0 is legitimate: "%.0d" of 0
    // prints nothing.
    int n = std::snprintf(nullptr, 0, format.c_str(), value);
    if (n <= 0) return;
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), format.c_str(), value);
    text.resize(static_cast<size_t>(n));
    out_ += FromAscii<Char>(text);
  }

  // Fills up to the width but never cuts longer text. With width 5, "abc" becomes two spaces and
  // "abc", with '0' it becomes "00abc", and with '-' the spaces follow; '-' wins over '0', because
  // zeros on the right would alter the text.
  void Pad(String text, const Directive& directive) {
    if (directive.width > 0 && text.size() < static_cast<size_t>(directive.width)) {
      size_t fill = static_cast<size_t>(directive.width) - text.size();
      bool left = directive.flags.find('-') != std::string::npos;
      Char padChar =
          (!left && directive.flags.find('0') != std::string::npos) ? Char('0') : Char(' ');
      if (left) {
        text.append(fill, Char(' '));
      } else {
        text.insert(0, fill, padChar);
      }
    }
    out_ += text;
  }

  // Whether %s / %c of this directive take wide text.
  bool WideArgument(const Directive& directive) const {
    bool upper = directive.type == 'S' || directive.type == 'C';
    if (directive.size == Size::Short) return false;
    if (directive.size == Size::Long32) return true;
    // An explicit prefix has already decided above. Otherwise lower case means the formatter's own
    // character type and upper case the other one: %s is wide and %S narrow in a wide format, and
    // the reverse in a narrow one.
    return kWide != upper;
  }

  // Takes at most max units, or up to the terminator when max is negative. The limit is tested
  // before s[n] is read, so text with a precision needs no terminator if it is at least that long.
  // The precision counts units of the source, before conversion.
  String TextOf(const char16_t* s, int max) {
    if (!s) s = u"(null)";
    int n = 0;
    while ((max < 0 || n < max) && s[n]) ++n;
    if constexpr (kWide) {
      return String(s, static_cast<size_t>(n));
    } else {
      return Narrow(s, n);
    }
  }

  String TextOf(const char* s, int max) {
    if (!s) s = "(null)";
    int n = 0;
    while ((max < 0 || n < max) && s[n]) ++n;
    if constexpr (kWide) {
      return Widen(s, n);
    } else {
      return String(s, static_cast<size_t>(n));
    }
  }

  void Convert(const Directive& directive) {
    switch (directive.type) {
      case 'd':
      case 'i': {
        int64_t v;
        switch (directive.size) {
          case Size::Char:
            // Small types arrive promoted to int, so the cast cuts the value back: 200 under %hhd
            // prints as -56.
            v = static_cast<signed char>(va_arg(args_, int));
            break;
          case Size::Short:
            v = static_cast<short>(va_arg(args_, int));
            break;
          case Size::Long64:
            v = va_arg(args_, long long);
            break;
          case Size::Native:
            v = static_cast<int64_t>(va_arg(args_, intptr_t));
            break;
          default:
            v = va_arg(args_, int);
            break;
        }
        // All integer sizes are widened to 64 bits first, so one "ll" format serves them all. The
        // sign was settled by the casts above.
        PrintNarrow(NarrowFormat(directive, "ll", directive.type), static_cast<long long>(v));
        return;
      }
      case 'u':
      case 'o':
      case 'x':
      case 'X': {
        uint64_t v;
        switch (directive.size) {
          case Size::Char:
            v = static_cast<unsigned char>(va_arg(args_, unsigned));
            break;
          case Size::Short:
            // The unsigned counterpart of the cut above: 65537 under %hu prints as 1.
            v = static_cast<unsigned short>(va_arg(args_, unsigned));
            break;
          case Size::Long64:
            v = va_arg(args_, unsigned long long);
            break;
          case Size::Native:
            v = static_cast<uint64_t>(va_arg(args_, uintptr_t));
            break;
          default:
            v = va_arg(args_, unsigned);
            break;
        }
        PrintNarrow(NarrowFormat(directive, "ll", directive.type),
                    static_cast<unsigned long long>(v));
        return;
      }
      case 'e':
      case 'E':
      case 'f':
      case 'F':
      case 'g':
      case 'G':
      case 'a':
      case 'A': {
        double v = directive.size == Size::LongDouble
                       ? static_cast<double>(va_arg(args_, long double))
                       : va_arg(args_, double);
        // Remembers where this number begins, so that the search below cannot change a '.' that
        // earlier text put into the output.
        size_t start = out_.size();
        PrintNarrow(NarrowFormat(directive, "", directive.type), v);
        Char point = static_cast<Char>(crt16::DecimalPoint());
        for (size_t i = start; i < out_.size(); ++i) {
          if (out_[i] == Char('.')) {
            out_[i] = point;
            break;
          }
        }
        return;
      }
      case 'p': {
        // Pointers ignore the flags, width and precision of the format: they are always upper-case
        // hexadecimal, zero-filled to two digits a byte, 16 digits with 64-bit pointers.
        Directive hex = directive;
        hex.flags = "0";
        hex.width = static_cast<int>(2 * sizeof(void*));
        hex.precision = -1;
        PrintNarrow(
            NarrowFormat(hex, "ll", 'X'),
            static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(va_arg(args_, void*))));
        return;
      }
      case 'c':
      case 'C': {
        int v = va_arg(args_, int);
        // When argument and output have the same character type the unit is stored directly.
        // Otherwise it goes through TextOf as a text of length 1, and the code page may turn it
        // into several bytes.
        if (WideArgument(directive) == kWide) {
          Pad(String(1, static_cast<Char>(v)), directive);
        } else if (WideArgument(directive)) {
          char16_t c = static_cast<char16_t>(v);
          Pad(TextOf(&c, 1), directive);
        } else {
          char c = static_cast<char>(v);
          Pad(TextOf(&c, 1), directive);
        }
        return;
      }
      case 's':
      case 'S':
        if (WideArgument(directive)) {
          Pad(TextOf(va_arg(args_, const char16_t*), directive.precision), directive);
        } else {
          Pad(TextOf(va_arg(args_, const char*), directive.precision), directive);
        }
        return;
      // The argument is still consumed; skipping it would make the following directives read the
      // wrong ones.
      case 'n':
        (void)va_arg(args_, void*);  // writing through %n is disabled, as in the runtime
        return;
      default:
        // An unknown type prints its own letter and takes no argument: "%y" gives "y".
        if (directive.type) out_ += static_cast<Char>(directive.type);
        return;
    }
  }

  const Char* p_;
  va_list args_;
  String out_;
};

// With count 3, "ab" is stored with a terminator and returns 2, "abc" fills the buffer without one
// and returns 3, and "abcd" stores "abc" and returns -1. Callers must not rely on a terminator
// unless the result is below count.
template <typename Char>
int CopyCounted(Char* buffer, size_t count, const std::basic_string<Char>& text) {
  if (!buffer) return -1;
  size_t n = std::min(count, text.size());
  text.copy(buffer, n);
  if (n < count) buffer[n] = 0;
  return text.size() > count ? -1 : static_cast<int>(text.size());
}

// The terminator counts towards the size: "abc" needs a size of 4. With 3 the buffer becomes an
// empty string.
template <typename Char>
int CopyWhole(Char* buffer, size_t size, const std::basic_string<Char>& text) {
  if (!buffer || size == 0) return -1;
  if (text.size() + 1 > size) {
    buffer[0] = 0;
    return -1;
  }
  text.copy(buffer, text.size());
  buffer[text.size()] = 0;
  return static_cast<int>(text.size());
}

}  // namespace

namespace crt16 {
std::u16string VFormat(const char16_t* format, va_list args) {
  return Formatter<char16_t>(format, args).Run();
}
std::string VFormat(const char* format, va_list args) {
  return Formatter<char>(format, args).Run();
}
}  // namespace crt16

// Returns the length without a terminator, so a caller sizing a buffer from it must add one.
int _vscwprintf(const char16_t* format, va_list args) {
  return static_cast<int>(crt16::VFormat(format, args).size());
}

int _scwprintf(const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  int n = _vscwprintf(format, args);
  va_end(args);
  return n;
}

int _vsnwprintf(char16_t* buffer, size_t count, const char16_t* format, va_list args) {
  return CopyCounted(buffer, count, crt16::VFormat(format, args));
}

int _snwprintf(char16_t* buffer, size_t count, const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  int n = _vsnwprintf(buffer, count, format, args);
  va_end(args);
  return n;
}

int vswprintf_s(char16_t* buffer, size_t size, const char16_t* format, va_list args) {
  return CopyWhole(buffer, size, crt16::VFormat(format, args));
}

int swprintf_s(char16_t* buffer, size_t size, const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  int n = vswprintf_s(buffer, size, format, args);
  va_end(args);
  return n;
}

int _vscprintf(const char* format, va_list args) {
  return static_cast<int>(crt16::VFormat(format, args).size());
}

int _vsnprintf(char* buffer, size_t count, const char* format, va_list args) {
  return CopyCounted(buffer, count, crt16::VFormat(format, args));
}

int vsprintf_s(char* buffer, size_t size, const char* format, va_list args) {
  return CopyWhole(buffer, size, crt16::VFormat(format, args));
}

int sprintf_s(char* buffer, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = vsprintf_s(buffer, size, format, args);
  va_end(args);
  return n;
}
