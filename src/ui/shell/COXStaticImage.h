// A picture from a PNG resource, either at its own size (the window takes it) or scaled to fit
// the window, keeping its aspect ratio.
#pragma once

#include "foundation/DLString.h"
#include "ui/shell/COXControl.h"
#include "ui/shell/COXGdiPlusBitmap.h"

namespace OXU {

class COXStaticImage : public COXControl {
 public:
  COXStaticImage(COXControlContainer* container, HWND window, int32_t controlId, int32_t oxid, int32_t png,
                 bool sizeToImage);

  // False when the picture does not load (nothing is drawn then).
  bool LoadImage(int32_t png);
  // A picture file or address (through the extension's image paths); one that does not load
  // keeps the picture shown, and answers false.
  bool SetImageFile(const DLString& path);
  void Draw(HDC dc) override;

 private:
  COXGdiPlusBitmap picture_;
  bool sizeToImage_;
};

}  // namespace OXU
