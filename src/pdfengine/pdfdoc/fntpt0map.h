// The font mapping file for Type 0 fonts without a program of their own: an option file
// ("FontMappingFile", else "font.map") whose keys are PDF font names and whose values are font
// file names in the "FontDir" folder; the key "Default" serves every font it does not name.
#pragma once

#include <string>

namespace pdfengine {

class FntFT;
class rt_OptDB;

// The file the mapping gives the font (its name without "/"): the font's entry, else Default's,
// put directly after the folder (no separator is added, so the folder's own ends the path). An
// entry that is absolute or climbs with ".." is not used, so that the file stays in the folder.
// Empty when there is none.
std::string FontMap_Path(const rt_OptDB* mapping, const std::string& folder, const char* fontName);

// The program of the mapped file (or, when that cannot be opened, of the font's own name in the
// folder), from the process's mapping (read once from the options); null when there is none.
FntFT* FntPT0_MappedProgram(const char* fontName);

}  // namespace pdfengine
