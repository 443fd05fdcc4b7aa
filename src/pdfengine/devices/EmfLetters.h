// The letters a PDF font's code stands for in a metafile's text.
#pragma once

#include <string>

namespace pdfengine {

class Fnt;

// The letters the font's own maps give the code (its ToUnicode map, its code-to-Unicode map or
// its one-byte encoding), a ligature spelled out as its letters; empty when they give none.
std::u16string MappedLetters(Fnt* font, int code);
// A ligature's presentation form as its letters, any other unit as itself.
std::u16string Spelled(char16_t unit);
// Whether every unit is a letter a face could show: no control, private-use unit, surrogate
// or mark of an unknown character.
bool AreLetters(const std::u16string& text);

}  // namespace pdfengine
