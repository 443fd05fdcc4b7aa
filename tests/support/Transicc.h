// Little CMS's transicc as the reference for colour transforms: its answer for one colour in its
// float form, and the full scale of those numbers.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "support/CommandOutput.h"

namespace testsupport {

inline bool HaveTransicc() { return !CommandOutput("command -v transicc").empty(); }

// transicc's answer for one colour: gray and RGB on 0-255, CMYK in percent.
inline std::vector<double> Transicc(const std::string& options, const std::vector<double>& input) {
  std::string line;
  for (double v : input) line += std::to_string(v) + " ";
  std::istringstream out(CommandOutput("printf '" + line + "\\n' | transicc -n " + options + " 2>/dev/null"));
  std::vector<double> values;
  for (double v; out >> v;) values.push_back(v);
  return values;
}

// The full scale of transicc's float numbers for a profile of count components.
inline double TransiccScale(int count) { return count == 4 ? 100.0 : 255.0; }

}  // namespace testsupport
