// The picture a signature markup is signed with when the signer also types a text: the
// signer's picture (or a narrow transparent strip without one) with the text's lines written
// to its right, black on white, as high as the picture.
#pragma once

#include "foundation/DLString.h"
#include "raster/ColorRasterImage.h"

namespace OXU {

// The text's lines (LF or CR LF) in Arial, each line h = height / lines high, on white, the
// widest line plus h wide; false when the lines do not fit the height or the picture cannot be
// made.
bool MakeSignatureTextPicture(const DLString& text, int height, CColorRasterImage& out);

// The picture of the file (or a 3 x 100 transparent strip when there is none) with the text
// picture beside it; 32-bit when the picture is. False when the file does not load.
bool MakeSignaturePicture(const DLString& pictureFile, const DLString& text, CColorRasterImage& out);

}  // namespace OXU
