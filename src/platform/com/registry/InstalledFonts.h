// The installed-fonts list of the machine hive: on first use in a process, when the fonts key
// does not exist yet, it is made and filled from fontconfig, one value per face
// ("Family Style (TrueType)" = file; faces of a collection beyond the first are left out).
#pragma once

namespace registry {

void ListInstalledFonts();

}  // namespace registry
