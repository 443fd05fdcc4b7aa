// Sample helpers of the image pipeline: unpacking rows from one sample depth to another
// through an optional decode mapping, and the per-component scale and offset of that mapping.
#pragma once

#include <cstdint>

namespace pdfengine {

// Converts one row of components × pixels samples from sourceBits to targetBits (packed most
// significant bit first; 16-bit samples most significant byte first). With scale and offset
// the samples are mapped v × scale[c] + offset[c]; codeRange keeps small depths' values as
// codes instead of stretching them. A pair of depths the pipeline does not convert is fatal.
void Image_ConvertSamples(int32_t components, int32_t pixels, int32_t sourceBits, const uint8_t* source,
                          int32_t targetBits, uint8_t* target, bool codeRange, const double* scale,
                          const double* offset);

// The scale and offset per component that map source samples through the source decode array
// (pairs per component, or null for the default) to the target decode array's range; 1 when a
// mapping is needed, 0 when the two ranges agree.
int Image_DecodeFactors(int32_t components, int32_t sourceBits, int32_t targetBits, bool codeRange,
                        const double* sourceDecode, const double* targetDecode, double* scale, double* offset);

}  // namespace pdfengine
