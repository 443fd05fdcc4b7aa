// A signature or initials picture made from typed text: the text in black, anti-aliased, on a
// transparent PNG just large enough to hold it.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

// The text in the font family at 72 points, centred in a picture 32 pixels wider and 4 pixels
// higher than the text, written to `path`; false when the picture cannot be made or written.
bool RenderTextToPicture(const DLString& path, const DLString& text, const DLString& family);

}  // namespace OXU
