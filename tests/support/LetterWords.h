// The words of a text as the tests and benchmarks compare them: runs of letters at least `least`
// long, each once.
#pragma once

#include <set>
#include <string>

namespace testsupport {

inline std::set<std::string> LetterWords(const std::string& text, size_t least) {
  std::set<std::string> words;
  std::string word;
  for (char c : text + " ") {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      word += c;
      continue;
    }
    if (word.size() >= least) words.insert(word);
    word.clear();
  }
  return words;
}

}  // namespace testsupport
