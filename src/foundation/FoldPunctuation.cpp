#include "foundation/FoldPunctuation.h"

#include "platform/crt16/code_pages.h"

namespace OXU {

namespace {

// The horizontal bar keeps its own meaning (a quotation dash) and is left alone.
constexpr char16_t kHorizontalBar = 0x2015;
// What the code page gives a character it has nothing for: no punctuation maps to it.
constexpr char kUnmapped[] = "\x1A";

bool IsFolded(char16_t c) { return c >= 0x2000 && c <= 0x206F && c != kHorizontalBar; }

// The plain form the OEM code page gives typographic punctuation that it has no character for;
// 0 for none (the character stays).
char16_t PlainForm(char16_t c) {
  if (c <= 0x200A) return u' ';                 // spaces of every width
  if (c >= 0x2010 && c <= 0x2014) return u'-';  // hyphens and dashes
  switch (c) {
    case 0x2017: return u'_';
    case 0x2018: case 0x2019: case 0x201B: case 0x2032: return u'\'';
    case 0x201A: return u',';
    case 0x201C: case 0x201D: case 0x201E: case 0x201F: case 0x2033: return u'"';
    case 0x2024: case 0x2026: return u'.';
    case 0x2039: return u'<';
    case 0x203A: return u'>';
    case 0x2044: return u'/';
    default: return 0;
  }
}

}  // namespace

void FoldPunctuationToOem(char16_t* text, int length) {
  for (int i = 0; text != nullptr && i < length; ++i) {
    if (!IsFolded(text[i])) continue;
    char oem = 0;
    char16_t back = 0;
    if (WideCharToMultiByte(CP_OEMCP, 0, &text[i], 1, &oem, 1, kUnmapped, nullptr) == 1 && oem != kUnmapped[0] &&
        MultiByteToWideChar(CP_OEMCP, 0, &oem, 1, &back, 1) == 1) {
      text[i] = back;
    } else if (const char16_t plain = PlainForm(text[i])) {
      text[i] = plain;
    }
  }
}

void DLString::FoldPunctuationToOem() { OXU::FoldPunctuationToOem(GetData(), GetLength()); }

}  // namespace OXU
