// The words of a line of a resource script: bare words and "quoted texts" (with \" \\ \n \t
// and \uXXXX), decoded from UTF-8 to UTF-16.
#pragma once

#include <string>
#include <vector>

namespace rc {

struct Word {
  std::string bare;      // as written (UTF-8), for keywords and numbers
  std::u16string text;   // the decoded text
  bool quoted = false;
};

// False with `error` when a quote is not closed or an escape is malformed.
bool SplitWords(const std::string& line, std::vector<Word>& words, std::string& error);

// Decodes the escapes of a string-table text.
bool Unescape(const std::string& text, std::u16string& out, std::string& error);

// A whole number of the line (decimal, or hexadecimal after 0x) within [low, high].
bool ParseNumber(const std::string& word, long low, long high, long& value);

}  // namespace rc
