// The Arial font the viewer writes its own labels and pictures with, by cell height in pixels.
#pragma once

#include <algorithm>
#include <iterator>

#include "platform/gdi/Gdi.h"

namespace OXU {

inline HFONT CreateArialFont(int height, bool italic = false, BYTE quality = DEFAULT_QUALITY,
                             BYTE precision = OUT_DEFAULT_PRECIS) {
  LOGFONTW logical{};
  logical.lfHeight = height;
  logical.lfWeight = FW_NORMAL;
  logical.lfItalic = italic ? 1 : 0;
  logical.lfCharSet = DEFAULT_CHARSET;
  logical.lfOutPrecision = precision;
  logical.lfQuality = quality;
  const char16_t arial[] = u"Arial";
  std::copy(std::begin(arial), std::end(arial), logical.lfFaceName);
  return CreateFontIndirectW(&logical);
}

}  // namespace OXU
