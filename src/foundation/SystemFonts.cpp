#include "foundation/SystemFonts.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"

namespace OXU::System {

namespace {

constexpr int kMeasureHeight = 2000;

TEXTMETRICW MeasureFace(const char16_t* faceName, int32_t weight) {
  LOGFONTW font{};
  font.lfHeight = kMeasureHeight;
  font.lfWeight = weight;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  int length = 0;
  while (faceName && faceName[length] && length < LF_FACESIZE - 1) ++length;
  std::copy_n(faceName ? faceName : u"", length, font.lfFaceName);
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT created = CreateFontIndirectW(&font);
  HGDIOBJ previous = SelectObject(dc, created);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, previous);
  DeleteObject(created);
  DeleteDC(dc);
  return metrics;
}

}  // namespace

void GetFontVerticalMetrics(const char16_t* faceName, float* descent, float* ascent, float* internalLeading,
                            float* lineSpacing) {
  const TEXTMETRICW m = MeasureFace(faceName, FW_NORMAL);
  // A face that cannot be measured gives no fractions rather than a division by zero.
  const float cell = m.tmHeight > 0 ? static_cast<float>(m.tmHeight) : 1.0f;
  if (descent) *descent = static_cast<float>(m.tmDescent) / cell;
  if (ascent) *ascent = static_cast<float>(m.tmAscent) / cell;
  if (internalLeading) *internalLeading = static_cast<float>(m.tmInternalLeading) / cell;
  if (lineSpacing) *lineSpacing = static_cast<float>(m.tmHeight + m.tmExternalLeading) / cell;
}

float GetBoldWidthRatio(const char16_t* faceName) {
  const TEXTMETRICW normal = MeasureFace(faceName, FW_NORMAL);
  const TEXTMETRICW bold = MeasureFace(faceName, FW_EXTRABOLD);
  return normal.tmAveCharWidth > 0 ? static_cast<float>(bold.tmAveCharWidth) / normal.tmAveCharWidth : 1.0f;
}

}  // namespace OXU::System
