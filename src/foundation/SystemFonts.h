// Facts about a system face measured on a font 2000 units high: its vertical metrics as
// fractions of the cell height, and how much wider its extra-bold face runs; and the metrics text
// measuring takes from a face, on a font of kTextMeasureHeight units.
#pragma once

#include <cstdint>

#include "platform/gdi/GdiTypes.h"

namespace OXU::System {

// Each out value is optional.
void GetFontVerticalMetrics(const char16_t* faceName, float* descent, float* ascent, float* internalLeading,
                            float* lineSpacing);
// Average character width at weight 800 divided by that at weight 400.
float GetBoldWidthRatio(const char16_t* faceName);

constexpr int32_t kTextMeasureHeight = 100;

// The font text measuring asks for: kTextMeasureHeight units high (the cell), the weight w as
// 300 w + 100, TrueType faces only, the face name cut to what a font description holds.
LOGFONTW DescribeMeasuredFace(const char16_t* faceName, float weight, bool italic, bool underline, bool strikeOut,
                              uint8_t windowsCharset, uint8_t pitchAndFamily);

// A face's vertical metrics as fractions of the font height, and the factors from a text height
// to the height of the face's em (the cell above the baseline without internal leading, which
// display-list glyphs are measured in): for a text height of the cell, and of the characters.
struct FaceMetrics {
  float descent = 0;
  float ascent = 0;
  float internalLeading = 0;
  float heightFactor = 1;
  float charHeightFactor = 1;
};
FaceMetrics MeasureFaceMetrics(const LOGFONTW& request);

}  // namespace OXU::System
