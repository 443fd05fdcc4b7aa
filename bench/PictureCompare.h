// Two picture files compared by ImageMagick's compare, the independent judge of whether a
// benchmark's two sides drew the same thing.
#pragma once

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

// The number of pixels that differ between two pictures; -1 when they cannot be compared.
inline long DifferingPixels(const std::string& a, const std::string& b) {
  const std::string command = "compare -metric AE '" + a + "' '" + b + "' null: 2>&1";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[64];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
  }
  // compare prints the count alone; anything else (no compare, an unreadable picture) is no count.
  return out.empty() || !std::isdigit(static_cast<unsigned char>(out[0])) ? -1 : std::atol(out.c_str());
}

}  // namespace bench
