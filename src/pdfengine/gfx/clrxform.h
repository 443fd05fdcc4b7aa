// The colour manager's own profile and transforms: StdProfile stands for the plain device space of
// a model; StdXform converts between device models with the engine's formulas; ChainXform runs two
// transforms one after the other; SmartXform wraps a transform and keeps neutral colours exact.
#pragma once

#include "pdfengine/gfx/clrcmmi.h"

namespace pdfengine {

class StdProfile : public ColorProfile {
  GCO_CLASS(StdProfile)

 public:
  // Model 1, 3 or 4.
  static StdProfile* New(int model);

  int GetModel() const override { return fModel; }
  bool IsSubtractive() const override { return fModel == kModelCmyk; }
  int GetNComponents() const override { return fCount; }
  bool Save(const char*) override { return false; }  // a placeholder has no bytes
  uint32_t SaveSize() override { return 0; }
  bool SaveToMemory(void*, uint32_t) override { return false; }
  bool Equal(ColorProfile* other) override;

 private:
  int32_t fModel = 0;
  int32_t fCount = 0;
};

class StdXform : public ColorXformPartial {
  GCO_CLASS(StdXform)

 public:
  // Reads the option FastCMYK.
  static StdXform* Create(ColorProfile* src, ColorProfile* dst, int intent, uint32_t flags);

  void TransformBytes(const uint8_t* source, uint8_t* destination, int32_t count) override;
  // Order 1 is big-endian, any other value little-endian.
  void Transform16(const uint8_t* source, int sourceOrder, uint8_t* destination, int destinationOrder,
                   int32_t count) override;

 private:
  void Convert16(const uint8_t* source, uint8_t* destination, int32_t count);

  int32_t fFastCmyk = 0;
};

class ChainXform : public ColorXformPartial {
  GCO_CLASS(ChainXform)

 public:
  static constexpr int kBufferBytes = 4096;

  // Takes over both references; the first's output must be the second's input.
  static ChainXform* New(ColorXform* first, ColorXform* second, int intent, uint32_t flags);
  ~ChainXform() override;

  void TransformBytes(const uint8_t* source, uint8_t* destination, int32_t count) override;
  void Transform16(const uint8_t* source, int sourceOrder, uint8_t* destination, int destinationOrder,
                   int32_t count) override;

 private:
  ColorXform* fFirst = nullptr;
  ColorXform* fSecond = nullptr;
  int32_t fMiddleCount = 0;
};

class SmartXform : public ColorXformPartial {
  GCO_CLASS(SmartXform)

 public:
  // Takes over the reference to inner.
  static SmartXform* New(ColorXform* inner);
  static SmartXform* Create(ColorXform* inner) { return New(inner); }
  ~SmartXform() override;

  void TransformBytes(const uint8_t* source, uint8_t* destination, int32_t count) override;
  void Transform16(const uint8_t* source, int sourceOrder, uint8_t* destination, int destinationOrder,
                   int32_t count) override;
  void TransformDoubles(const double* source, double* destination, int32_t count) override;

 private:
  ColorXform* fInner = nullptr;
};

}  // namespace pdfengine
