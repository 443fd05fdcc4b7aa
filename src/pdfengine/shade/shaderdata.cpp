/*
 * Turns the packed bits of a mesh stream into one flat array of doubles that readers address by
 * index. New stores the buffer and the spec's counts, then Decode checks the bit widths, loads the
 * Decode ranges, sizes the array and fills it through BitReader and Scaled. The array is allocated
 * once at its exact size, so counting and filling have to agree on where the records end.
 */
#include "pdfengine/shade/shaderdata.h"

#include <algorithm>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/shade/shaderspec.h"

namespace pdfengine {

GCO_DEFINE_CLASS(ShaderData, Generic);
GCO_DEFINE_CLASS(PdfShaderData, ShaderData);

namespace {

// Reads big-endian bit fields one after another, with no alignment between them.
class BitReader {
 public:
  BitReader(const uint8_t* data, int32_t length) : fData(data), fBits(int64_t{8} * length) {}
  int64_t Position() const { return fPosition; }
  int64_t Left() const { return fBits - fPosition; }
  // The next count bits (at most 32); the caller has made sure they are there.
  uint32_t Read(int count) {
    uint64_t value = 0;
    for (int i = 0; i < count; ++i, ++fPosition) {
      // The highest bit of a byte comes first: position 10 is byte 1, shifted right by 5.
      const int bit = (fData[fPosition >> 3] >> (7 - (fPosition & 7))) & 1;
      value = (value << 1) | static_cast<uint64_t>(bit);
    }
    return static_cast<uint32_t>(value);
  }

 private:
  const uint8_t* fData;
  int64_t fBits;
  int64_t fPosition = 0;
};

double Scaled(uint32_t raw, int bits, double min, double max) {
  // The 64-bit shift keeps a width of 32 defined. With 8 bits and a range of 0 to 1, raw 51 gives
  // 51 / 255 = 0.2 and raw 255 the maximum.
  const double top = static_cast<double>((uint64_t{1} << bits) - 1);
  return min + raw * (max - min) / top;
}

// Points and colours of a patch record after its flag.
struct PatchShape {
  int points;
  int colours;
};

PatchShape ShapeOf(int type, uint32_t flag) {
  const int extra = type == 7 ? 4 : 0;
  // A nonzero flag, whatever its value, means 4 points and 2 colours fewer in the record.
  return flag == 0 ? PatchShape{12 + extra, 4} : PatchShape{8 + extra, 2};
}

}  // namespace

ShaderData* ShaderData::New(ClassRecord* c, ShaderSpec* spec, uint8_t* data, int32_t length) {
  auto* self = static_cast<ShaderData*>(Generic::New(c));
  self->fData = data;
  self->fLength = data ? length : 0;
  self->fFunctionCount = spec->FunctionCount();
  self->fSpaceComponents = spec->NComponents();
  self->fValuesPerVertex = self->fFunctionCount ? 1 : self->fSpaceComponents;
  if (data) {
    try {
      self->Decode(spec);
    } catch (...) {
      // The buffer already belongs to the object, whose destructor frees it when decoding fails
      // too; the caller must not free it again.
      self->Release();
      throw;
    }
  }
  return self;
}

ShaderData::~ShaderData() {
  rt_free(fData);
  rt_free(fValues);
}

void ShaderData::Decode(ShaderSpec* spec) {
  const int type = spec->Type();
  fBitsPerFlag = type == 5 ? 0 : spec->GetInt("BitsPerFlag");
  fBitsPerCoordinate = spec->GetInt("BitsPerCoordinate");
  fBitsPerComponent = spec->GetInt("BitsPerComponent");
  auto badBits = [](int32_t bits, int32_t least) { return bits < least || bits > 32; };
  if (badBits(fBitsPerCoordinate, 1) || badBits(fBitsPerComponent, 1) || badBits(fBitsPerFlag, 0)) {
    RaiseErrorMsg<ShaderError>(ShaderError::SyntaxError, "bits per flag, coordinate or component");
  }
  const int values = fValuesPerVertex;
  if (values < 1 || values > kMaxVertexValues) {
    RaiseErrorMsg<ShaderError>(ShaderError::SyntaxError, "colour values per vertex");
  }
  // The limit on values has to be checked before this: 30 values need 64 numbers, which is all
  // fDecode holds.
  spec->GetNumbers("Decode", fDecode, 2 * values + 4);

  const int flagBits = fBitsPerFlag, coordBits = fBitsPerCoordinate, compBits = fBitsPerComponent;
  auto readPoint = [&](BitReader& bits, double* out) {
    out[0] = Scaled(bits.Read(coordBits), coordBits, fDecode[0], fDecode[1]);
    out[1] = Scaled(bits.Read(coordBits), coordBits, fDecode[2], fDecode[3]);
  };
  auto readColour = [&](BitReader& bits, double* out) {
    for (int k = 0; k < values; ++k) out[k] = Scaled(bits.Read(compBits), compBits, fDecode[4 + 2 * k], fDecode[5 + 2 * k]);
  };
  auto allocate = [&](int64_t count) {
    // The check runs on the 64-bit count, before it is narrowed to fCount.
    if (count > kMaxDecodedValues) RaiseErrorMsg<GXE>(GXE::LimitCheck, "mesh data too large");
    fCount = static_cast<int32_t>(count);
    fValues = count ? static_cast<double*>(rt_allocX(fCount, sizeof(double))) : nullptr;
  };

  if (type == 4 || type == 5) {
    const int64_t vertexBits = flagBits + int64_t{values} * compBits + 2 * int64_t{coordBits};
    // The division drops a partial vertex: 8 flag bits, 16-bit coordinates and three 8-bit values
    // make 64 bits, so 20 bytes hold 2 vertices and the last 4 bytes are ignored. The width checks
    // keep the divisor at 3 or more.
    const int64_t vertices = int64_t{8} * fLength / vertexBits;
    const int recordSize = values + (type == 4 ? 3 : 2);
    allocate(vertices * recordSize);
    BitReader bits(fData, fLength);
    double* out = fValues;
    for (int64_t v = 0; v < vertices; ++v) {
      if (type == 4) *out++ = bits.Read(flagBits);
      readPoint(bits, out);
      readColour(bits, out + 2);
      out += 2 + values;
    }
    return;
  }
  if (type != 6 && type != 7) return;
  // Two passes over the patches: the first counts the doubles, the second fills them.
  for (int pass = 0; pass < 2; ++pass) {
    BitReader bits(fData, fLength);
    int64_t count = 0;
    double* out = fValues;
    while (bits.Left() >= flagBits) {
      const uint32_t flag = bits.Read(flagBits);
      const PatchShape shape = ShapeOf(type, flag);
      const int64_t need = 2 * int64_t{coordBits} * shape.points + int64_t{compBits} * values * shape.colours;
      // Type 6 with flag 0, 16-bit coordinates and three 8-bit values needs 384 + 96 = 480 bits.
      // The need is never zero, so this test also ends the loop when flags take no bits.
      if (bits.Left() < need) break;
      const int64_t record = 1 + 2 * shape.points + int64_t{values} * shape.colours;
      if (pass == 0) {
        // Skips the record in steps of 32 bits, the most Read takes, so the next flag is found
        // where the second pass will read it.
        for (int64_t i = 0; i < need; i += 32) bits.Read(static_cast<int>(std::min<int64_t>(32, need - i)));
        count += record;
        if (count > kMaxDecodedValues) RaiseErrorMsg<GXE>(GXE::LimitCheck, "mesh data too large");
        continue;
      }
      *out++ = flag;
      for (int p = 0; p < shape.points; ++p, out += 2) readPoint(bits, out);
      for (int k = 0; k < shape.colours; ++k, out += values) readColour(bits, out);
    }
    if (pass == 0) allocate(count);
  }
}

int32_t ShaderData::GetValues(int32_t index, int32_t count, double* out) const {
  if (index < 0 || count <= 0 || index >= fCount) return 0;
  // Subtracting avoids the overflow index + count could have; with fCount 10, index 8 and count 5,
  // n is 2.
  const int32_t n = std::min(count, fCount - index);
  std::copy(fValues + index, fValues + index + n, out);
  return n;
}

double ShaderData::GetValue(int32_t index) const {
  if (index < 0 || index >= fCount) RaiseErrorMsg<GXE>(GXE::RangeCheck, "mesh data index out of range");
  return fValues[index];
}

}  // namespace pdfengine
