// Finding font files with fontconfig: the face that answers a logical font's name, weight and
// slant (the metric-compatible faces stand in for "Arial", "Times New Roman" and "Courier New"),
// and a face that has a given character.
#pragma once

#include <string>

namespace oxu::gdi {

struct ResolvedFace {
  std::string path;
  int index = 0;
  std::string family;
  bool syntheticBold = false;    // bold was asked for and the face is not bold
  bool syntheticItalic = false;  // italic was asked for and the face is upright
};

// Weight as in logical fonts (400 normal, 700 bold); an empty family asks for the default face.
bool ResolveFace(const std::string& family, int weight, bool italic, ResolvedFace& out);

// The face fontconfig prefers for a character, near the given family; false when none has it.
bool ResolveFaceForCharacter(char32_t c, const std::string& family, ResolvedFace& out);

}  // namespace oxu::gdi
