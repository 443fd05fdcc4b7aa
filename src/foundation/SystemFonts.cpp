/*
 * Measures fonts by selecting them into a memory device context and reading their text metrics.
 * MetricsOf does that for all callers: GetFontVerticalMetrics and GetBoldWidthRatio reach it
 * through MeasureFace at a large height, while MeasureFaceMetrics passes on the request it is
 * given. DescribeMeasuredFace builds the font request, which MeasureFace then changes in height
 * and weight.
 */
#include "foundation/SystemFonts.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/Gdi.h"

namespace OXU::System {

namespace {

// Text metrics are whole numbers, so a tall font gives finer fractions: one unit is 0.0005 of a
// cell of 2000, but 0.01 of a cell of 100.
constexpr int kMeasureHeight = 2000;

TEXTMETRICW MetricsOf(const LOGFONTW& request) {
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT created = CreateFontIndirectW(&request);
  HGDIOBJ previous = SelectObject(dc, created);
  // Starts as zeros, the values the callers' checks for a zero height or width are there to catch.
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // A font must not be deleted while it is selected, so the previous one goes back in first.
  SelectObject(dc, previous);
  DeleteObject(created);
  DeleteDC(dc);
  return metrics;
}

TEXTMETRICW MeasureFace(const char16_t* faceName, int32_t weight) {
  LOGFONTW font = DescribeMeasuredFace(faceName, 1.0f, false, false, false, DEFAULT_CHARSET, 0);
  // A positive height asks for the cell height, internal leading included; a negative one would
  // ask for the character height.
  font.lfHeight = kMeasureHeight;
  font.lfWeight = weight;
  return MetricsOf(font);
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
  // External leading lies outside the cell, so this can exceed 1: a height of 2000 with 100 of
  // external leading gives 1.05.
  if (lineSpacing) *lineSpacing = static_cast<float>(m.tmHeight + m.tmExternalLeading) / cell;
}

float GetBoldWidthRatio(const char16_t* faceName) {
  const TEXTMETRICW normal = MeasureFace(faceName, FW_NORMAL);
  const TEXTMETRICW bold = MeasureFace(faceName, FW_EXTRABOLD);
  return normal.tmAveCharWidth > 0 ? static_cast<float>(bold.tmAveCharWidth) / normal.tmAveCharWidth : 1.0f;
}

LOGFONTW DescribeMeasuredFace(const char16_t* faceName, float weight, bool italic, bool underline, bool strikeOut,
                              uint8_t windowsCharset, uint8_t pitchAndFamily) {
  LOGFONTW font{};
  font.lfHeight = kTextMeasureHeight;
  // A weight of 1 gives 400 and 2 gives 700. The value stays a double until it is clamped, because
  // casting one that int32_t cannot hold is undefined.
  const double lfWeight = std::trunc(300.0 * weight + 100.0);
  // A weight that is no number (from a damaged file) leaves the weight to the font.
  font.lfWeight = std::isnan(lfWeight) ? 0 : static_cast<int32_t>(std::clamp(lfWeight, 0.0, 1000.0));
  font.lfItalic = italic;
  font.lfUnderline = underline;
  font.lfStrikeOut = strikeOut;
  font.lfCharSet = windowsCharset;
  font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
  font.lfPitchAndFamily = pitchAndFamily;
  // Stops one short of the array, so the zeroed structure still supplies the terminator.
  int length = 0;
  while (faceName && faceName[length] && length < LF_FACESIZE - 1) ++length;
  std::copy_n(faceName ? faceName : u"", length, font.lfFaceName);
  return font;
}

FaceMetrics MeasureFaceMetrics(const LOGFONTW& request) {
  const TEXTMETRICW m = MetricsOf(request);
  FaceMetrics out;
  const float cell = static_cast<float>(m.tmHeight);
  // With a height of 100, internal leading of 15 and descent of 20, x is 65; heightFactor becomes
  // 65 / 100 = 0.65 and charHeightFactor 65 / 85, about 0.76.
  float x = static_cast<float>(m.tmHeight - m.tmInternalLeading - m.tmDescent);
  // An em height below half the cell is not used; 50 takes its place.
  if (x < cell / 2) x = kTextMeasureHeight / 2.0f;
  // These divide by the fixed height, not by the measured cell, so they are true fractions only
  // for a request of kTextMeasureHeight units.
  out.descent = static_cast<float>(m.tmDescent) / kTextMeasureHeight;
  out.ascent = static_cast<float>(m.tmAscent) / kTextMeasureHeight;
  out.internalLeading = static_cast<float>(m.tmInternalLeading) / kTextMeasureHeight;
  // A font without a cell keeps factors of 1 rather than dividing by zero.
  if (cell > 0) out.heightFactor = x / cell;
  if (m.tmHeight - m.tmInternalLeading > 0) out.charHeightFactor = x / static_cast<float>(m.tmHeight - m.tmInternalLeading);
  return out;
}

}  // namespace OXU::System
