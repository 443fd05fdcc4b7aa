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

// False with `error` when a quote is not closed, an escape is malformed or a word holds NUL.
bool SplitWords(const std::string& line, std::vector<Word>& words, std::string& error);

// Decodes the escapes of a string-table text.
bool Unescape(const std::string& text, std::u16string& out, std::string& error);

// The lines of a script: the words of each that is neither blank nor a comment ('#').
class ScriptLines {
 public:
  // Failures go to `error` as "line N: reason".
  ScriptLines(const std::string& text, std::string& error) : text_(text), error_(error) {}
  // False at the end of the script, or when a line cannot be split (the error is then set).
  bool Next(std::vector<Word>& words);
  // Records the failure at the current line; false, for the callers' results.
  bool Fail(const std::string& reason);
  bool Failed() const { return !error_.empty(); }

 private:
  const std::string& text_;
  std::string& error_;
  size_t at_ = 0;
  int number_ = 0;
};

// A whole number of the line (decimal, or hexadecimal after 0x) within [low, high].
bool ParseNumber(const std::string& word, long low, long high, long& value);

}  // namespace rc
