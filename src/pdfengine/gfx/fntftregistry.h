// The fonts the system lists as installed, entered into a font map: each value of the fonts key
// names one or more faces ("Cambria & Cambria Math (TrueType)") of one file, the later ones of a
// collection reached by their index.
#pragma once

namespace pdfengine {

class StringMap;

void FntFTRegistry_EnterInstalledFonts(StringMap* map);

}  // namespace pdfengine
