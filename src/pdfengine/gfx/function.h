// PDF functions: m inputs to n outputs. The dictionary-driven kinds (sampled, exponential,
// stitching) read their dictionary only through UniDict, so the same code serves any dictionary
// source. The digitiser turns a one-input function into linear segments for shading.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class FFs;
class FuncDig;
class RecordArray;

constexpr int MAX_SAMPLE_DIMENSIONS = 32;
// The most outputs a function may have: one more than the components of any colour.
constexpr int kMaxFunctionOutputs = 33;
// The deepest nesting of stitching functions read from a dictionary.
constexpr int kMaxFunctionDepth = 8;

class Function : public Generic {
  GCO_CLASS(Function)

 public:
  virtual int NInput() const = 0;                                  // 4
  virtual int NOutput() const = 0;                                 // 5
  virtual void Evaluate(const double* in, double* out) = 0;        // 6
  // The digitiser's view: a function whose inside is not linear between segment ends (the
  // PostScript calculator) is digitised as one segment that refers to it.
  virtual bool IsCalculator() const { return false; }
};

// A dictionary seen by the function readers; keys have no leading "/". Array readers with a null
// output answer the element count only.
class UniDict : public Generic {
  GCO_CLASS(UniDict)

 public:
  virtual int32_t GetInt(const char* key, int32_t fallback) = 0;                   // 4
  virtual int32_t GetIntArray(const char* key, int32_t* out, int32_t max) = 0;     // 5
  virtual double GetReal(const char* key, double fallback) = 0;                    // 6
  virtual int32_t GetRealArray(const char* key, double* out, int32_t max) = 0;     // 7
  virtual int32_t GetDictArray(const char* key, UniDict** out, int32_t max) = 0;   // 8: new references
  // 9: the decoded bytes of a stream dictionary (rt_alloc; the caller frees them), or null.
  virtual uint8_t* ReadStream(int32_t* length, int32_t ceiling) = 0;
  virtual int32_t ArrayLength(const char* key) = 0;                                // 10
  virtual UniDict* ArrayItem(const char* key, int32_t i) = 0;                      // 11: new reference
  // Whether the key is present at all (absent and null entries are the same).
  virtual bool Has(const char* key) = 0;
};

class UniFunc : public Function {
  GCO_CLASS(UniFunc)

 public:
  // Class operation 5: by FunctionType 0, 2 or 3; any other type raises invalidobject. depth
  // counts the stitching functions above this one.
  static Function* FromDict(UniDict* dict, int depth = 0);

  ~UniFunc() override;

  int NInput() const override { return fNIn; }
  int NOutput() const override { return fNOut; }
  int GetType() const { return fType; }                   // 7
  UniDict* GetDict() const { return fDict; }              // 8: borrowed
  const double* GetDomain() const { return fDomain; }     // 9
  const double* GetRange() const { return fRange; }       // 10: null when absent
  const double* GetEncode() const { return fEncode; }     // 11
  const double* GetDecode() const { return fDecode; }     // 12
  void SetDigitizer(FuncDig* digitizer) { fDigitizer = digitizer; }  // 13
  FuncDig* GetDigitizer() const { return fDigitizer; }    // 14

 protected:
  // Reads Domain and Range: a required Range for type 0.
  void Init(UniDict* dict, int type);
  // Limits each output to Range when there is one.
  void ClipToRange(double* out) const;
  // A real array of exactly count elements (invalidobject otherwise), or null when absent.
  double* ReadArray(const char* key, int32_t count, bool required);

  UniDict* fDict = nullptr;
  int32_t fType = 0;
  int32_t fNIn = 0;
  int32_t fNOut = 0;
  double* fDomain = nullptr;
  double* fRange = nullptr;
  double* fEncode = nullptr;
  double* fDecode = nullptr;
  FuncDig* fDigitizer = nullptr;
};

// Sampled (type 0): multilinear interpolation over a grid of samples.
class UniFunc0 : public UniFunc {
  GCO_CLASS(UniFunc0)

 public:
  static UniFunc0* New(UniDict* dict);
  ~UniFunc0() override;

  void Evaluate(const double* in, double* out) override;
  int64_t SampleCount() const;                                   // 15
  void GetSamples(int64_t from, int64_t count, double* out) const; // 16: decoded, not limited
  int GetOrder() const { return fOrder; }                        // 17
  const int32_t* GetSize() const { return fSize; }

 private:
  uint32_t Sample(int64_t index) const;

  int32_t* fSize = nullptr;
  int32_t fBitsPerSample = 0;
  int32_t fOrder = 1;
  uint8_t* fSamples = nullptr;
  int32_t fSampleBytes = 0;
};

// Exponential (type 2): y = C0 + x^N (C1 − C0).
class UniFunc2 : public UniFunc {
  GCO_CLASS(UniFunc2)

 public:
  static UniFunc2* New(UniDict* dict);
  ~UniFunc2() override;

  void Evaluate(const double* in, double* out) override;
  const double* GetC0() const { return fC0; }  // 15
  const double* GetC1() const { return fC1; }  // 16
  double GetN() const { return fN; }           // 17

 private:
  double* fC0 = nullptr;
  double* fC1 = nullptr;
  double fN = 1.0;
};

// Stitching (type 3): sub-functions over the sub-domains cut at Bounds.
class UniFunc3 : public UniFunc {
  GCO_CLASS(UniFunc3)

 public:
  static UniFunc3* New(UniDict* dict, int depth = 0);
  ~UniFunc3() override;

  void Evaluate(const double* in, double* out) override;
  int GetNFuncs() const { return fNFuncs; }              // 15
  Function* GetFunction(int i) const;                    // 16: borrowed
  void GetSubdomain(int i, double* lo, double* hi) const;  // 17
  void GetEncodePair(int i, double* e0, double* e1) const; // 18

 private:
  Function** fFunctions = nullptr;
  int32_t fNFuncs = 0;
  double* fBounds = nullptr;
};

// Exposes one input of a many-input function; the others are 0. The wrapped function is borrowed.
class FunctionAdapterNiM : public Function {
  GCO_CLASS(FunctionAdapterNiM)

 public:
  static FunctionAdapterNiM* New(Function* toWrap);
  int NInput() const override { return 1; }
  int NOutput() const override { return fToWrap->NOutput(); }
  void Evaluate(const double* in, double* out) override;
  void SetInput(int n);

 private:
  Function* fToWrap = nullptr;
  int32_t fInput = 0;
};

// One segment of a digitised function: values at both ends, and the function to evaluate inside
// it when it is not linear (−1 in a combined list where a cut went through such a segment).
struct FuncSegment {
  double t0 = 0;
  double t1 = 0;
  double v0[kMaxFunctionOutputs] = {};
  double v1[kMaxFunctionOutputs] = {};
  intptr_t function = 0;
};

class FuncDig : public Generic {
  GCO_CLASS(FuncDig)

 public:
  // The most segments one digitisation makes: beyond it a function is refused.
  static constexpr int32_t kMaxSegments = 65536;

  // Class operation 5: the function's cached digitiser, or a new one cached in it (new reference).
  static FuncDig* Get(Function* function, int refinement);
  ~FuncDig() override;

  int32_t GetCount() const { return fCount; }                       // 4
  void GetSegment(int32_t i, FuncSegment* out) const { *out = fSegments[i]; }  // 5
  const FuncSegment* GetSegments() const { return fSegments; }      // 6
  int32_t GetNOutput() const { return fNOut; }

 protected:
  friend class ComboFuncDig;
  void Allocate(int32_t count, int32_t outputs);

  int32_t fCount = 0;
  int32_t fNOut = 0;
  FuncSegment* fSegments = nullptr;
};

class ComboFuncDig : public FuncDig {
  GCO_CLASS(ComboFuncDig)

 public:
  // The merged digitisation of count one-output functions (at most 32).
  static ComboFuncDig* New(Function* const* functions, int count, int refinement);
};

}  // namespace pdfengine
