// Spot colours. DeviceN (ClrDev) maps several named colorants through a tint transform into an
// alternate space; a Separation (ClrSep) samples its tint transform once into a 256-entry palette
// over the alternate. ClrSepTint is a Separation linear in its tint; ClrDevSeps mixes the inks of
// one Separation per colorant instead of running a tint transform; ClrDevJoin appends process
// components to such a space so that two indexed spaces over the same index become one.
#pragma once

#include "pdfengine/gfx/clr.h"
#include "pdfengine/gfx/function.h"

namespace pdfengine {

class FFs;
class MBuf;
class StringArray;

class ClrDev : public ClrIndirect {
  GCO_CLASS(ClrDev)

 public:
  // Class operation 5: count colorants (1-32) named by names, over alternate through tint (a
  // reference is taken; may be null).
  static ClrDev* New(ClassRecord* c, const char* const* names, int count, Clr* alternate, Function* tint);

  ClrDev() = default;
  ClrDev(const ClrDev& source, int);  // shares the tint transform, the table and the names
  ~ClrDev() override;

  int SetValues(int n, const double* values) override;
  int GetColorantNames(const char** names, int max) const override;
  void ConvertRow8(const uint8_t* source, uint8_t* destination, int32_t count) override;
  void ConvertRow16(const uint8_t* source, uint8_t* destination, int32_t count) override;

 protected:
  // Writes alternate component j of x normalised by the alternate's ranges and limited to [0, 1].
  double Normalised(int j, double x) const;
  void TintToBase(const double* tints, double* base);

  Function* fTint = nullptr;
  int32_t fHasRanges = 0;
  double fMinimum[MAX_COLOR_COMPONENTS] = {};
  double fExtent[MAX_COLOR_COMPONENTS] = {};
  MBuf* fTable = nullptr;  // one-colorant lookup of 256 entries
  StringArray* fNames = nullptr;
};

class ClrSep : public ClrIndex {
  GCO_CLASS(ClrSep)

 public:
  static constexpr int kNameSize = 64;

  // Class operation 5: "None" (any case) gives a ClrNone.
  static Clr* New(ClassRecord* c, const char* name, Clr* alternate, Function* tint);

  ClrSep() = default;
  ClrSep(const ClrSep& source, int);

  int SetValues(int n, const double* values) override;
  int GetColorantNames(const char** names, int max) const override;
  void ConvertRow16(const uint8_t* source, uint8_t* destination, int32_t count) override;

 private:
  char fName[kNameSize] = {};
};

class ClrSepTint : public ClrIndirect {
  GCO_CLASS(ClrSepTint)

 public:
  static constexpr int kNameSize = 128;

  // Class operation 5: values is the alternate colour at full tint.
  static Clr* New(ClassRecord* c, Clr* alternate, const char* name, const double* values, int count);

  ClrSepTint() = default;
  ClrSepTint(const ClrSepTint& source, int);

  int SetValues(int n, const double* values) override;
  int GetColorantNames(const char** names, int max) const override;
  void ConvertRow8(const uint8_t* source, uint8_t* destination, int32_t count) override;
  void ConvertRow16(const uint8_t* source, uint8_t* destination, int32_t count) override;

 private:
  int32_t fCount = 0;
  char fName[kNameSize] = {};
  double fFullInk[MAX_COLOR_COMPONENTS] = {};
  uint8_t fFullInk8[MAX_COLOR_COMPONENTS] = {};
  uint16_t fFullInk16[MAX_COLOR_COMPONENTS] = {};
};

class ClrDevSeps : public ClrDev {
  GCO_CLASS(ClrDevSeps)

 public:
  // Class operation 5: each colorant given as a Separation (or ClrNone) over alternate's family.
  static ClrDevSeps* New(ClassRecord* c, const char* const* names, Clr* const* separations, int count, Clr* alternate);

  ClrDevSeps() = default;
  ClrDevSeps(const ClrDevSeps& source, int);
  ~ClrDevSeps() override;

  int SetValues(int n, const double* values) override;
  void ConvertRow8(const uint8_t* source, uint8_t* destination, int32_t count) override;
  void ConvertRow16(const uint8_t* source, uint8_t* destination, int32_t count) override;
  Clr* GetSeparation(int i) const { return i >= 0 && i < fNVals ? fSeparations[i] : nullptr; }  // 33: borrowed
  // 34: a PostScript procedure from the tints to CMYK; the alternate must be CMYK.
  virtual void WritePostScript(FFs* stream);

 protected:
  // Ink mixing: the alternate colour of the tints.
  void Mix(const double* tints, double* alternate);

  int32_t fLinear = 1;
  Clr* fSeparations[MAX_COLOR_COMPONENTS] = {};
  int32_t fNone[MAX_COLOR_COMPONENTS] = {};
};

class ClrDevJoin : public ClrDevSeps {
  GCO_CLASS(ClrDevJoin)

 public:
  static ClrDevJoin* New(ClassRecord* c, const char* const* names, Clr* const* separations, int total, Clr* alternate,
                         int spots);
  // Merges an indexed space of 256 entries over a ClrDevSeps with a one-component space (other)
  // that maps the same index to process colours; alternate null is "IEC_RGB". Consumes every
  // argument's reference. Null when the two cannot be joined.
  static Clr* Join(ClrIndex* indexed, Clr* other, Clr* alternate);

  ClrDevJoin() = default;
  ClrDevJoin(const ClrDevJoin& source, int) : ClrDevSeps(source, 0), fSpots(source.fSpots) {}

  int SetValues(int n, const double* values) override { return ClrDev::SetValues(n, values); }
  void ConvertRow8(const uint8_t* s, uint8_t* d, int32_t n) override { ClrDev::ConvertRow8(s, d, n); }
  void ConvertRow16(const uint8_t* s, uint8_t* d, int32_t n) override { ClrDev::ConvertRow16(s, d, n); }
  void WritePostScript(FFs* stream) override;

 private:
  int32_t fSpots = 0;
};

// Drops the first inputs and passes the rest through.
class DropperFunc : public Function {
  GCO_CLASS(DropperFunc)

 public:
  static DropperFunc* New(int first, int total);
  int NInput() const override { return fTotal; }
  int NOutput() const override { return fTotal - fFirst; }
  void Evaluate(const double* in, double* out) override;

 private:
  int32_t fFirst = 0;
  int32_t fTotal = 0;
};

}  // namespace pdfengine
