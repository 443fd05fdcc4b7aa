// Facts about a system face measured on a font 2000 units high: its vertical metrics as
// fractions of the cell height, and how much wider its extra-bold face runs.
#pragma once

namespace OXU::System {

// Each out value is optional.
void GetFontVerticalMetrics(const char16_t* faceName, float* descent, float* ascent, float* internalLeading,
                            float* lineSpacing);
// Average character width at weight 800 divided by that at weight 400.
float GetBoldWidthRatio(const char16_t* faceName);

}  // namespace OXU::System
