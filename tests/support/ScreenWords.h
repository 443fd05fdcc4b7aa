// The words tesseract reads in a part of a screenshot, each with the centre of its box in the
// screenshot: what a display test clicks on by its text, as a person finds an item by reading
// it. The part is enlarged three times first, so that the small letters of bars, lists and
// menus read well.
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/CommandOutput.h"

namespace testsupport {

struct ScreenWord {
  std::string text;
  int x, y;
};

inline std::vector<ScreenWord> WordsOnScreen(const std::string& picture, int width, int height, int left, int top) {
  const std::string part = std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(left) + "+" +
                           std::to_string(top);
  const std::string table = SucceededCommandOutput("convert '" + picture + "' -crop " + part +
                                                   " +repage -resize 300% png:- | tesseract - - --psm 11 tsv 2>/dev/null");
  std::vector<ScreenWord> words;
  std::istringstream lines(table);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    for (std::string cell; std::getline(cells, cell, '\t');) fields.push_back(cell);
    if (fields.size() < 12 || fields[0] != "5" || fields[11].empty()) continue;
    const int x = std::atoi(fields[6].c_str()), y = std::atoi(fields[7].c_str());
    const int w = std::atoi(fields[8].c_str()), h = std::atoi(fields[9].c_str());
    words.push_back(ScreenWord{fields[11], left + (x + w / 2) / 3, top + (y + h / 2) / 3});
  }
  return words;
}

}  // namespace testsupport
