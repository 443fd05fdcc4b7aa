// Finding font files with fontconfig: the face that answers a logical font's name, weight and
// slant (the metric-compatible faces stand in for "Arial", "Times New Roman" and "Courier New"),
// and a face that has a given character.
#pragma once

#include <string>
#include <vector>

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

// One installed outline face as a program's font lists show it: the family and style names
// programs know it by (the legacy ones, where a face also has typographic names), its full name,
// its weight (400 normal, 700 bold), slant and pitch, and a character of each script it covers.
struct InstalledFace {
  std::string family;
  std::string style;
  std::string fullName;
  int weight = 400;
  bool italic = false;
  bool fixedPitch = false;
  std::vector<char32_t> covered;  // those of the asked characters the face has
};

// The installed outline faces, ordered by family and then weight and slant; `probes` are the
// characters whose coverage each face reports.
std::vector<InstalledFace> ListInstalledFaces(const std::vector<char32_t>& probes);

}  // namespace oxu::gdi
