// The tokens of the older bracketed markup text format: characters, quoted and counted strings,
// identifiers and numbers, read from an 8-bit stream (each byte one character). Brackets inside
// strings are kept escaped (backslash first) so that they never open or close a group.
#pragma once

#include <cstdint>
#include <istream>

#include "foundation/DLString.h"

namespace OXU {

class CToken {
 public:
  enum Kind : int32_t { kCharacter = 0, kString = 1, kIdentifier = 2, kReal = 4, kInteger = 5, kEnd = 6 };
  // Text beyond this many characters is not kept (a token of a real file is far shorter).
  static constexpr int kMaxTextLength = 1 << 20;

  CToken() = default;
  CToken(const CToken& other) { CopyFrom(other); }
  CToken& operator=(const CToken& other) {
    CopyFrom(other);
    return *this;
  }
  virtual ~CToken() = default;

  // Reads the next token; at the end of the input (or of a failed stream) the end token.
  void ReadNext(std::istream& in);
  // The text with every escaped bracket turned back into the bracket; zero characters dropped.
  static DLString ValueText(const CToken& token);
  void CopyFrom(const CToken& other);
  bool IsCharacter(char16_t c) const { return kind == kCharacter && text.GetLength() == 1 && text.GetData()[0] == c; }

  DLString text;
  double realValue = -999.0;
  int32_t integerValue = -999;
  int32_t kind = kEnd;
  int32_t spare = -1;
  // When above 0, the next token is read as a string of that many characters.
  int32_t countedLength = 0;

 protected:
  virtual void ReadCharacter(std::istream& in);
  virtual void ReadString(std::istream& in);
  virtual void ReadIdentifier(std::istream& in);
  virtual void ReadNumber(std::istream& in);
  virtual bool IsIdentifierStart(int c) const;
  virtual bool IsIdentifierChar(int c) const;
  virtual bool IsQuote(int c) const { return c == '\'' || c == '"'; }

 private:
  void ReadCountedString(std::istream& in);
  void Append(char16_t c);
  // A bracket is kept escaped; other characters as they are.
  void AppendStringCharacter(char16_t c);
};

}  // namespace OXU
