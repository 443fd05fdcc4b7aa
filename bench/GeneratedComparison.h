// Two texts for the text compare benchmarks, 200 pages of ten lines unless told: words of a small
// vocabulary, the revision replacing one word in the given share of the lines.
#pragma once

#include <random>
#include <string>

namespace bench {

constexpr int kComparisonPages = 200;
constexpr int kComparisonLinesPerPage = 10;

// A thousand pages of 58 lines: two texts of about 2 MB each.
constexpr int kLargeComparisonLines = 1000 * 58;

inline void GenerateComparisonTexts(int changedPercent, std::u16string& text1, std::u16string& text2,
                                    int lines = kComparisonPages * kComparisonLinesPerPage) {
  static const char* const kWords[] = {"floor", "plan", "room", "wall", "door", "window", "kitchen", "garden",
                                       "north", "south", "stair", "roof", "light", "pool", "hall", "desk"};
  std::mt19937 random(84);
  text1.clear();
  text2.clear();
  for (int line = 0; line < lines; ++line) {
    const bool changed = static_cast<int>(random() % 100) < changedPercent;
    const int changedWord = static_cast<int>(random() % 6);
    for (int w = 0; w < 6; ++w) {
      const char* word = kWords[random() % 16];
      const char* other = w == changedWord && changed ? kWords[random() % 16] : word;
      for (const char* c = word; *c; ++c) text1 += static_cast<char16_t>(*c);
      for (const char* c = other; *c; ++c) text2 += static_cast<char16_t>(*c);
      text1 += u' ';
      text2 += u' ';
    }
    text1 += u'\n';
    text2 += u'\n';
  }
}

}  // namespace bench
