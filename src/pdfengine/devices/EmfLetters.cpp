/*
 * Turns a font's character code into UTF-16 letters. The font's maps are tried in turn until one
 * gives something, and each unit of the result is spelled out; AreLetters is a separate test for
 * whether a face could show such text.
 */
#include "pdfengine/devices/EmfLetters.h"

#include <algorithm>
#include <cstdint>

#include "pdfengine/gfx/charenc.h"
#include "pdfengine/gfx/charmap.h"
#include "pdfengine/gfx/fnt.h"

namespace pdfengine {

namespace {

std::u16string MappedBy(CharMap* map, int code, bool twoByte) {
  if (!map) return {};
  const uint8_t bytes[2] = {static_cast<uint8_t>(code >> 8), static_cast<uint8_t>(code)};
  char16_t out[16] = {};
  int32_t written = 0;
  // The code lies in the buffer high byte first, so a one-byte code such as 0x41 is read from the
  // second byte on. The count written is in bytes and is clamped to the buffer before it is halved
  // into units.
  map->Map(twoByte ? bytes : bytes + 1, twoByte ? 2 : 1, reinterpret_cast<uint8_t*>(out), sizeof out, &written);
  return std::u16string(out, static_cast<size_t>(std::clamp(written, 0, static_cast<int32_t>(sizeof out)) / 2));
}

}  // namespace

std::u16string Spelled(char16_t unit) {
  switch (unit) {
    case 0xFB00: return u"ff";
    case 0xFB01: return u"fi";
    case 0xFB02: return u"fl";
    case 0xFB03: return u"ffi";
    case 0xFB04: return u"ffl";
    case 0xFB05: return u"st";
    case 0xFB06: return u"st";
    default: return std::u16string(1, unit);
  }
}

std::u16string MappedLetters(Fnt* font, int code) {
  const bool twoByte = font->GetCodeMode() != 0;
  std::u16string mapped = MappedBy(font->GetToUnicode(), code, twoByte);
  if (mapped.empty()) mapped = MappedBy(font->GetCodeToUnicode(), code, twoByte);
  // An encoding entry of 0 yields a string of one zero unit, which is not empty but which
  // AreLetters turns down.
  if (mapped.empty() && !twoByte && font->GetEncoding() && !font->GetEncoding()->IsIdentity())
    mapped = std::u16string(1, static_cast<char16_t>(font->GetEncoding()->GetUnicodes()[code & 0xFF]));
  std::u16string letters;
  for (char16_t unit : mapped) letters += Spelled(unit);
  return letters;
}

bool AreLetters(const std::u16string& text) {
  if (text.empty()) return false;
  for (char16_t unit : text) {
    if (unit < 0x20 || (unit >= 0x7F && unit < 0xA0) || (unit >= 0xD800 && unit < 0xF900) || unit >= 0xFFFD)
      return false;
  }
  return true;
}

}  // namespace pdfengine
