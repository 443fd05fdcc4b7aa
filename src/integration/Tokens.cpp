/*
 * Splits a text by hopping from each token's start to its end: ";a;;b" at ";" gives "a" and "b",
 * and delimiters alone give an empty vector.
 */
#include "integration/Tokens.h"

namespace integration {

std::vector<std::u16string> Tokenize(const std::u16string& text, char16_t delimiter) {
  std::vector<std::u16string> tokens;
  size_t at = 0;
  while (at < text.size()) {
    const size_t start = text.find_first_not_of(delimiter, at);
    if (start == std::u16string::npos) break;
    size_t end = text.find(delimiter, start);
    if (end == std::u16string::npos) end = text.size();
    tokens.push_back(text.substr(start, end - start));
    at = end;
  }
  return tokens;
}

}  // namespace integration
