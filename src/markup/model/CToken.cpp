/*
 * Cuts an 8-bit stream into tokens, choosing the kind from one character of lookahead. ReadNext
 * skips blanks and hands over to one reader, which consumes the token's characters, fills the text
 * and sets the kind. The string readers put a backslash before each bracket they store, and
 * ValueText takes it away again. A countedLength set before ReadNext overrides the lookahead and
 * stays set afterwards, so a token that is reused needs it cleared.
 */
#include "markup/model/CToken.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/crt16/wide_ctype.h"

namespace OXU {

namespace {

// The end of input is ruled out first, since the cast to a byte would turn it into the ordinary
// character 255.
bool IsBlank(int c) { return c != EOF && iswspace(static_cast<char16_t>(static_cast<unsigned char>(c))) != 0; }

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// Both n and r give a line feed. A character without a special meaning stands for itself, which is
// how a quote or a backslash gets into a string.
char16_t Escaped(int c) {
  if (c == 'n' || c == 'r') return u'\n';
  if (c == 't') return u'\t';
  return static_cast<char16_t>(static_cast<unsigned char>(c));
}

}  // namespace

void CToken::Append(char16_t c) {
  // Characters past the limit are dropped here but have already left the stream, so the next token
  // still starts in the right place.
  if (text.GetLength() < kMaxTextLength) text.Append(&c, 1);
}

void CToken::AppendStringCharacter(char16_t c) {
  if (c == u'\0') return;
  if (c == u'<' || c == u'>') Append(u'\\');
  Append(c);
}

// Only the text and the kind are reset. The number fields keep what an earlier read left in them,
// so check the kind before using them.
void CToken::ReadNext(std::istream& in) {
  text.Empty();
  kind = kEnd;
  if (!in.good()) return;
  int c = in.peek();
  while (IsBlank(c)) {
    in.get();
    c = in.peek();
  }
  if (c == EOF) return;
  // Tested before the other kinds because a counted string may begin with a letter, a digit or a
  // quote.
  if (countedLength > 0) {
    ReadCountedString(in);
  } else if (IsIdentifierStart(c)) {
    ReadIdentifier(in);
  } else if (IsQuote(c)) {
    ReadString(in);
  } else if (IsDigit(c) || c == '-') {
    ReadNumber(in);
  } else {
    ReadCharacter(in);
  }
}

void CToken::ReadCharacter(std::istream& in) {
  Append(static_cast<char16_t>(static_cast<unsigned char>(in.get())));
  kind = kCharacter;
}

void CToken::ReadIdentifier(std::istream& in) {
  Append(static_cast<char16_t>(static_cast<unsigned char>(in.get())));
  while (IsIdentifierChar(in.peek())) Append(static_cast<char16_t>(static_cast<unsigned char>(in.get())));
  kind = kIdentifier;
}

bool CToken::IsIdentifierStart(int c) const { return c != EOF && std::isalpha(static_cast<unsigned char>(c)); }

bool CToken::IsIdentifierChar(int c) const {
  return c != EOF && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
}

void CToken::ReadString(std::istream& in) {
  const int quote = in.get();
  kind = kString;
  // A string without its closing quote runs to the end of the input and keeps what was read. An
  // escaped quote is taken inside the loop and does not end it.
  for (int c = in.get(); c != EOF && c != quote; c = in.get()) {
    if (c == '\\') {
      const int next = in.get();
      if (next == EOF) break;
      AppendStringCharacter(Escaped(next));
    } else {
      AppendStringCharacter(static_cast<char16_t>(static_cast<unsigned char>(c)));
    }
  }
}

// Escapes and brackets are not counted; the character after the last counted one belongs to
// the string and is dropped (writers put a blank there).
void CToken::ReadCountedString(std::istream& in) {
  kind = kString;
  // With a countedLength of 3 and the input "ab<c ", the letters are counted, the bracket is
  // stored without counting, and the blank is taken off the stream.
  int counted = 0;
  while (counted < countedLength) {
    const int c = in.get();
    if (c == EOF) break;
    if (c == '\\') {
      const int next = in.get();
      if (next == EOF) break;
      AppendStringCharacter(Escaped(next));
    } else if (c == '<' || c == '>') {
      AppendStringCharacter(static_cast<char16_t>(c));
    } else {
      ++counted;
      AppendStringCharacter(static_cast<char16_t>(static_cast<unsigned char>(c)));
    }
  }
  if (counted == countedLength) in.get();
}

// The integer part saturates rather than wrapping; the real value is read from the digits kept
// whatever the locale's decimal separator.
void CToken::ReadNumber(std::istream& in) {
  const bool negative = in.peek() == '-';
  // The sign goes into the values only: -12 has the text "12".
  if (negative) in.get();
  int64_t value = 0;
  while (IsDigit(in.peek())) {
    const int digit = in.get() - '0';
    Append(static_cast<char16_t>(u'0' + digit));
    value = value * 10 + digit;
    // Clamping after each digit keeps the next multiplication far inside 64 bits, however many
    // digits follow.
    if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
  }
  integerValue = static_cast<int32_t>(negative ? -value : value);
  kind = kInteger;
  int c = in.peek();
  if (c != '.' && c != 'E' && c != 'e') return;
  kind = kReal;
  if (c == '.') {
    Append(static_cast<char16_t>(in.get()));
    while (IsDigit(in.peek())) Append(static_cast<char16_t>(in.get()));
    c = in.peek();
  }
  if (c == 'E' || c == 'e') {
    Append(static_cast<char16_t>(in.get()));
    c = in.peek();
    if (c == '+' || c == '-' || IsDigit(c)) Append(static_cast<char16_t>(in.get()));
    while (IsDigit(in.peek())) Append(static_cast<char16_t>(in.get()));
  }
  std::string narrow;
  for (int i = 0; i < text.GetLength(); ++i) narrow.push_back(static_cast<char>(text.GetData()[i]));
  double real = 0.0;
  // Only the digits, point and exponent were stored, so narrowing loses nothing. The sign is
  // applied afterwards.
  std::from_chars(narrow.data(), narrow.data() + narrow.size(), real);
  realValue = negative ? -real : real;
}

DLString CToken::ValueText(const CToken& token) {
  DLString value;
  const char16_t* data = token.text.GetData();
  const int length = token.text.GetLength();
  for (int i = 0; i < length; ++i) {
    if (data[i] == u'\0') continue;
    // Only a backslash directly before a bracket is dropped; the bracket follows on the next pass.
    // Other backslashes are part of the value.
    if (data[i] == u'\\' && i + 1 < length && (data[i + 1] == u'<' || data[i + 1] == u'>')) continue;
    value.Append(&data[i], 1);
  }
  return value;
}

void CToken::CopyFrom(const CToken& other) {
  if (&other == this) return;
  text = other.text;
  realValue = other.realValue;
  integerValue = other.integerValue;
  kind = other.kind;
  spare = other.spare;
  countedLength = other.countedLength;
}

}  // namespace OXU
