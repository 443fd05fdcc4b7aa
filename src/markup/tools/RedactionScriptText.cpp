/*
 * Recognises the encoding of script bytes from their byte order mark, tells XML scripts from other
 * text, and decodes or checks the text strictly. Decoding and checking share the same UTF-8 and
 * UTF-16 routines: with an output string they store UTF-16, with a null one they just validate.
 * Each routine stops at the first bad character and reports a reason and a line number counted
 * from 1. On success the problem record is left untouched, so it has meaning only after a false
 * result.
 */
#include "markup/tools/RedactionScriptText.h"

#include <cstdint>

namespace OXU {

namespace {

// kBytes covers UTF-8 with or without a mark; text that has no mark at all is also handled as
// bytes.
enum class Units { kBytes, kUtf16LE, kUtf16BE, kUtf32LE, kUtf32BE };

struct Mark {
  Units units = Units::kBytes;
  size_t length = 0;
};

// The cast to uint8_t matters where char is signed: there the byte 0xFF would read as -1 and never
// equal the mark's 255.
bool StartsWith(std::string_view bytes, std::initializer_list<uint8_t> mark) {
  if (bytes.size() < mark.size()) return false;
  size_t i = 0;
  for (uint8_t byte : mark)
    if (static_cast<uint8_t>(bytes[i++]) != byte) return false;
  return true;
}

// The UTF-32 marks first: the little-endian one begins as UTF-16's does.
Mark MarkOf(std::string_view bytes) {
  if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) return {Units::kUtf32LE, 4};
  if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) return {Units::kUtf32BE, 4};
  if (StartsWith(bytes, {0xFF, 0xFE})) return {Units::kUtf16LE, 2};
  if (StartsWith(bytes, {0xFE, 0xFF})) return {Units::kUtf16BE, 2};
  if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) return {Units::kBytes, 3};
  return {};
}

size_t UnitBytes(Units units) {
  switch (units) {
    case Units::kBytes: return 1;
    case Units::kUtf16LE:
    case Units::kUtf16BE: return 2;
    default: return 4;
  }
}

// The code unit at a unit index after the mark; the bytes hold it whole.
uint32_t UnitAt(std::string_view bytes, const Mark& mark, size_t index) {
  // Widened to 32 unsigned bits before shifting, so a high byte shifted by 24 cannot run into a
  // sign bit.
  const auto byte = [&](size_t at) { return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])); };
  const size_t at = mark.length + index * UnitBytes(mark.units);
  switch (mark.units) {
    case Units::kBytes: return byte(at);
    case Units::kUtf16LE: return byte(at) | byte(at + 1) << 8;
    case Units::kUtf16BE: return byte(at) << 8 | byte(at + 1);
    case Units::kUtf32LE: return byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16 | byte(at + 3) << 24;
    case Units::kUtf32BE: return byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
  }
  return 0;
}

// Lines counted as characters are read: a carriage return and line feed end one line.
class LineCounter {
 public:
  void Take(uint32_t c) {
    // Tests the previous character before afterReturn_ is updated below. "\r\n" thus adds one
    // line, at the return, while "\n\r" adds two.
    if (c == u'\n' && !afterReturn_) ++line_;
    if (c == u'\r') ++line_;
    afterReturn_ = c == u'\r';
  }
  int Line() const { return line_; }

 private:
  int line_ = 1;
  bool afterReturn_ = false;
};

// Returns false so that a caller can report and leave in one statement. Callers run their checks
// before handing the character to Take, so the line is the one on which the bad character stands.
bool Problem(ScriptTextProblem& problem, const char16_t* reason, const LineCounter& lines) {
  problem.reason = reason;
  problem.line = lines.Line();
  return false;
}

void Append(std::u16string* out, uint32_t c) {
  if (out == nullptr) return;
  if (c < 0x10000) {
    *out += static_cast<char16_t>(c);
  } else {
    // Splits a code point above the 16-bit range into a surrogate pair: 0x1F600 becomes 0xF600
    // here, whose upper ten bits give 0xD83D and lower ten 0xDE00.
    c -= 0x10000;
    *out += static_cast<char16_t>(0xD800 + (c >> 10));
    *out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
}

constexpr const char16_t* kNotUtf8 = u"a byte sequence that is no UTF-8";
constexpr const char16_t* kNul = u"a NUL character";

bool DecodeUtf8(std::string_view bytes, size_t from, std::u16string* out, ScriptTextProblem& problem) {
  LineCounter lines;
  const auto byte = [&](size_t at) { return static_cast<uint8_t>(bytes[at]); };
  for (size_t i = from; i < bytes.size();) {
    const uint8_t lead = byte(i);
    size_t length = 1;
    uint32_t c = lead;
    // The lead byte fixes the length and supplies the top bits. E2 82 AC starts with 2, becomes
    // 0x82 after the second byte and 0x20AC after the third. Stray continuation bytes, C0, C1 and
    // anything from F5 up match no range and are refused.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      c = lead & 0x07;
    } else if (lead >= 0x80) {
      return Problem(problem, kNotUtf8, lines);
    }
    // Compares with the bytes left, so a sequence cut off by the end of the text is refused before
    // its missing bytes are read.
    if (length > bytes.size() - i) return Problem(problem, kNotUtf8, lines);
    for (size_t k = 1; k < length; ++k) {
      if ((byte(i + k) & 0xC0) != 0x80) return Problem(problem, kNotUtf8, lines);
      c = c << 6 | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are no UTF-8.
    if ((length == 3 && c < 0x800) || (length == 4 && c < 0x10000) || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
      return Problem(problem, kNotUtf8, lines);
    if (c == 0) return Problem(problem, kNul, lines);
    Append(out, c);
    lines.Take(c);
    i += length;
  }
  return true;
}

bool DecodeUtf16(std::string_view bytes, const Mark& mark, std::u16string* out, ScriptTextProblem& problem) {
  LineCounter lines;
  // Needs a mark no longer than the bytes, or the subtraction wraps. An odd last byte is left out
  // of the count and reported after the loop, so an earlier problem takes precedence.
  const size_t count = (bytes.size() - mark.length) / 2;
  for (size_t i = 0; i < count; ++i) {
    const uint32_t unit = UnitAt(bytes, mark, i);
    uint32_t c = unit;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      // At the end of the text the low half is taken as 0, which fails the range test, so a
      // trailing high surrogate is reported as a lone one.
      const uint32_t low = i + 1 < count ? UnitAt(bytes, mark, i + 1) : 0;
      if (low < 0xDC00 || low > 0xDFFF) return Problem(problem, u"a lone UTF-16 surrogate", lines);
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra increment below steps over
      // the low half.
      c = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
      ++i;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
      return Problem(problem, u"a lone UTF-16 surrogate", lines);
    }
    if (c == 0) return Problem(problem, kNul, lines);
    Append(out, c);
    lines.Take(c);
  }
  if ((bytes.size() - mark.length) % 2 != 0) return Problem(problem, u"a cut last character", lines);
  return true;
}

bool IsSpace(uint32_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

}  // namespace

// Skips white space, comments and processing instructions, then answers whether the next character
// is "<". Nothing is validated, and an empty text or one whose comment never closes gives false.
bool IsXmlScript(std::string_view bytes) {
  const Mark mark = MarkOf(bytes);
  const size_t count = (bytes.size() - mark.length) / UnitBytes(mark.units);
  // Reads past the end give 0, which matches no token character, so the token tests need no length
  // check.
  const auto at = [&](size_t i) { return i < count ? UnitAt(bytes, mark, i) : 0; };
  const auto startsWith = [&](size_t i, std::u16string_view token) {
    for (size_t k = 0; k < token.size(); ++k)
      if (at(i + k) != token[k]) return false;
    return true;
  };
  // The end of the token from i on; the count when the text ends first.
  const auto after = [&](size_t i, std::u16string_view token) {
    for (; i < count; ++i)
      if (startsWith(i, token)) return i + token.size();
    return count;
  };
  size_t i = 0;
  for (;;) {
    while (i < count && IsSpace(at(i))) ++i;
    if (startsWith(i, u"<!--")) {
      // The search starts behind the opening token so that its own dashes cannot serve as the end:
      // "<!-->" does not close itself.
      i = after(i + 4, u"-->");
    } else if (startsWith(i, u"<?")) {
      i = after(i + 2, u"?>");
    } else {
      return i < count && at(i) == u'<';
    }
  }
}

bool DecodeScriptText(std::string_view bytes, std::u16string& text, ScriptTextProblem& problem) {
  // Cleared first, so old content never survives; after a failure the text holds the part decoded
  // before the problem.
  text.clear();
  const Mark mark = MarkOf(bytes);
  switch (mark.units) {
    case Units::kBytes: return DecodeUtf8(bytes, mark.length, &text, problem);
    case Units::kUtf16LE:
    case Units::kUtf16BE: return DecodeUtf16(bytes, mark, &text, problem);
    default:
      problem.reason = u"text in UTF-32, which is not read";
      problem.line = 1;
      return false;
  }
}

// The caller names the encoding and mark length here instead of having them detected. Nothing is
// stored, as the decoders get a null output.
bool CheckXmlScriptText(std::string_view bytes, DLString::Encoding encoding, int markLength,
                        ScriptTextProblem& problem) {
  const size_t mark = static_cast<size_t>(markLength);
  // Also keeps the size subtraction in DecodeUtf16 from wrapping below zero.
  if (mark > bytes.size()) return true;
  switch (encoding) {
    case DLString::EncUTF8: return DecodeUtf8(bytes, mark, nullptr, problem);
    case DLString::EncUTF16LE: return DecodeUtf16(bytes, Mark{Units::kUtf16LE, mark}, nullptr, problem);
    case DLString::EncUTF16BE: return DecodeUtf16(bytes, Mark{Units::kUtf16BE, mark}, nullptr, problem);
    // Single-byte text has no invalid sequences to look for here, so NUL is the one value refused.
    case DLString::EncANSI: {
      LineCounter lines;
      for (size_t i = mark; i < bytes.size(); ++i) {
        if (bytes[i] == '\0') return Problem(problem, kNul, lines);
        lines.Take(static_cast<uint8_t>(bytes[i]));
      }
      return true;
    }
    default: return true;  // UTF-7 and UTF-32 are left to the reader
  }
}

// For text that is already UTF-16: it looks for NUL alone and does not check the pairing of
// surrogates.
bool CheckScriptCharacters(std::u16string_view text, ScriptTextProblem& problem) {
  LineCounter lines;
  for (char16_t c : text) {
    if (c == 0) return Problem(problem, kNul, lines);
    lines.Take(c);
  }
  return true;
}

}  // namespace OXU
