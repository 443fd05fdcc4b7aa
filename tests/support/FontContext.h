// A memory device context with a font of a face selected, for tests that measure or shape text.
#pragma once

#include "platform/gdi/Gdi.h"

namespace testsupport {

class FontContext {
 public:
  // `height` as in a logical font: negative for an em of that many pixels, positive for a cell.
  FontContext(const char16_t* face, int height) : dc_(CreateCompatibleDC(nullptr)) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
    font_ = CreateFontIndirectW(&lf);
    previous_ = SelectObject(dc_, font_);
  }
  ~FontContext() {
    SelectObject(dc_, previous_);
    DeleteObject(font_);
    DeleteDC(dc_);
  }
  FontContext(const FontContext&) = delete;
  FontContext& operator=(const FontContext&) = delete;
  HDC dc() const { return dc_; }

 private:
  HDC dc_;
  HFONT font_;
  HGDIOBJ previous_;
};

}  // namespace testsupport
