// What GNU diff --minimal is given to count the edits of an exact difference: one UTF-16 code
// unit a line, written as four hex digits (so line feeds and lone surrogates survive), and the
// count it is checked against: the code units a script deletes and inserts.
#pragma once

#include <cstdio>
#include <fstream>
#include <string>

#include "compare/TextDiff.h"

namespace testsupport {

inline void WriteUnitsPerLine(const std::string& path, const std::u16string& text) {
  std::ofstream out(path);
  char line[8];
  for (char16_t c : text) {
    std::snprintf(line, sizeof line, "%04x\n", static_cast<unsigned>(c));
    out << line;
  }
}

inline size_t EditCount(const OXU::TextDiffScript& script) {
  size_t count = 0;
  for (const OXU::TextDiff& d : script)
    if (d.op != OXU::TextDiffOp::kEqual) count += d.text.size();
  return count;
}

// The command that prints diff's edit count of two such files.
inline std::string MinimalDiffCountCommand(const std::string& a, const std::string& b) {
  return "diff --minimal '" + a + "' '" + b + "' | grep -c '^[<>]'";
}

}  // namespace testsupport
