// The installed face that stands for a PDF font in a metafile's text: what fontconfig gives for
// the font's family name, weight and slant, with the standard face of its kind (Times, Helvetica
// or Courier) behind it when it knows no face of that name.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace pdfengine {

class Fnt;

struct InstalledFace {
  std::u16string family;  // empty: no face; the font's glyphs are drawn as outlines
  int32_t weight = 400;
  bool italic = false;
  std::shared_ptr<void> charset;  // the face's characters (an FcCharSet)
  bool Has(char32_t character) const;
};

class EmfFaces {
 public:
  EmfFaces();
  ~EmfFaces();
  EmfFaces(const EmfFaces&) = delete;
  EmfFaces& operator=(const EmfFaces&) = delete;

  // The face for the font, looked up once a name.
  const InstalledFace& For(Fnt* font);

 private:
  std::map<std::string, InstalledFace> known_;
};

// The parts of a PDF font's name: "ABCDEF+Times-BoldItalic" is the family "Times", bold and
// italic; a name with none of those words is of regular weight and upright.
struct FontNameParts {
  std::string family;
  bool bold = false;
  bool italic = false;
};
FontNameParts SplitFontName(const std::string& name);

}  // namespace pdfengine
