// Pictures of the test's X display, taken with ImageMagick's import once the programs the test
// started have come to rest (ProgramsAtRest.h), so that what they draw is drawn whole however
// loaded the machine is; a picture is taken as settled when it is also the picture taken before
// it, after a rest of its own, to the pixel.
#pragma once

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>

#include "support/CommandOutput.h"
#include "support/ProgramsAtRest.h"
#include "support/WaitFor.h"

namespace testsupport {

// How many pixels of two pictures differ by more than `shadesPercent` of the colour range; -1
// when they cannot be compared, as pictures of two sizes cannot (compare prints the count, or
// why it could not count, on its error stream, and exits 1 when the pictures differ).
inline long DifferingPixels(const std::string& a, const std::string& b, int shadesPercent = 0) {
  const std::string count = SucceededCommandOutput("compare -metric AE -fuzz " + std::to_string(shadesPercent) + "% '" +
                                                   a + "' '" + b + "' null: 2>&1; true");
  if (count.empty() || !std::isdigit(static_cast<unsigned char>(count[0]))) return -1;
  return std::lround(std::atof(count.c_str()));
}

class SettledScreen {
 public:
  // The pictures are kept in `folder` as shot1.png, shot2.png...
  explicit SettledScreen(std::string folder) : folder_(std::move(folder)) {}

  // How many pictures were taken so far: the last is shot<that number>.png.
  const int& Taken() const { return taken_; }
  // The last picture taken, to tell what the screen showed when a wait failed.
  std::string Last() const { return folder_ + "/shot" + std::to_string(taken_) + ".png"; }

  // A picture of `window` (an X window's number, or "root": the whole screen) taken now; empty
  // when import failed.
  std::string Take(const std::string& window = "root") {
    const std::string shot = folder_ + "/shot" + std::to_string(++taken_) + ".png";
    return std::system(("import -window " + window + " '" + shot + "' 2>/dev/null").c_str()) == 0 ? shot
                                                                                                 : std::string();
  }

  // A picture of `window` taken once the programs rest, when it is the picture before it and
  // shows what `shows` asks (asked only of such a picture: the question may take long, a text
  // read by tesseract); empty when that did not come within `seconds`.
  std::string Settled(const std::function<bool(const std::string&)>& shows, const std::string& window = "root",
                      int seconds = kPatienceSeconds) {
    const auto deadline = PatienceEnds(seconds);
    std::string previous;
    bool rested = false;
    while (std::chrono::steady_clock::now() < deadline) {
      if (!WaitUntilProgramsRest(deadline)) break;
      rested = true;
      const std::string shot = Take(window);
      if (shot.empty()) continue;
      if (!previous.empty() && DifferingPixels(previous, shot) == 0 && shows(shot)) return shot;
      previous = shot;
    }
    if (!rested) std::cerr << "the programs did not come to rest within " << seconds << " s\n";
    return std::string();
  }

 private:
  std::string folder_;
  int taken_ = 0;
};

}  // namespace testsupport
