// One mesh shading's vertex data (types 4 to 7), decoded once from the stream's packed bits to
// doubles: coordinates and colour values through the Decode array, flags as they are. Records
// follow one another:
//   type 4: flag, x, y, colour values      type 5: x, y, colour values
//   type 6: flag, then 12 points and 4 colours (flag 0) or 8 points and 2 colours
//   type 7: flag, then 16 points and 4 colours (flag 0) or 12 points and 2 colours
// A record the data ends inside is left out.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class ShaderSpec;

// Colour values a vertex can carry: the Decode array has room for 30 (min, max) pairs.
constexpr int kMaxVertexValues = 30;
// The most doubles one shading decodes to (32 MB): beyond it the shading raises LimitCheck.
constexpr int32_t kMaxDecodedValues = 1 << 22;

class ShaderData : public Generic {
  GCO_CLASS(ShaderData)

 public:
  // Class operation 5: takes over data (rt_alloc'd, may be null) and decodes it at once.
  // BitsPerCoordinate or BitsPerComponent of 0 or above 32, and more than 30 colour values a
  // vertex, raise SyntaxError (ShaderError); more than kMaxDecodedValues doubles LimitCheck (GXE).
  static ShaderData* New(ClassRecord* c, ShaderSpec* spec, uint8_t* data, int32_t length);
  ~ShaderData() override;

  int32_t Count() const { return fCount; }                                // 4
  int32_t GetValues(int32_t index, int32_t count, double* out) const;     // 5: how many copied
  double GetValue(int32_t index) const;                                   // 6: RangeCheck (GXE) outside
  int32_t ValuesPerVertex() const { return fValuesPerVertex; }

 private:
  void Decode(ShaderSpec* spec);

  int32_t fLength = 0;
  uint8_t* fData = nullptr;
  int32_t fFunctionCount = 0;
  int32_t fCount = 0;
  double* fValues = nullptr;
  int32_t fBitsPerFlag = 0;
  int32_t fBitsPerCoordinate = 0;
  int32_t fBitsPerComponent = 0;
  double fDecode[64] = {};
  int32_t fValuesPerVertex = 0;
  int32_t fSpaceComponents = 0;
};

// The PDF side's data: the same, made with the PDF specification.
class PdfShaderData : public ShaderData {
  GCO_CLASS(PdfShaderData)
};

}  // namespace pdfengine
