// The PostScript calculator function: a program of arithmetic, comparison, stack and conditional
// operators over m inputs, compiled once into a flat list of instructions (conditionals become
// jumps) and run on a bounded stack. A program that fails at run time yields outputs limited to
// the range from zeros; a program that cannot be compiled is refused.
#pragma once

#include <cstdint>

#include "pdfengine/gfx/function.h"

namespace pdfengine {

struct CalcInstruction;

class CalcFunc : public Function {
  GCO_CLASS(CalcFunc)

 public:
  static constexpr int kStackSize = 100;
  static constexpr int kMaxNesting = 64;
  static constexpr int32_t kMaxInstructions = 65536;

  // Class operation 5: domain (2m numbers) and range (2n numbers) with the program text; m up
  // to 32 and n up to 33. Raises invalidobject (FunctionError) for a program that is not one
  // well-formed procedure of known operators.
  static CalcFunc* New(const double* domain, int m, const double* range, int n, const char* program, int32_t length);
  ~CalcFunc() override;

  int NInput() const override { return fNIn; }
  int NOutput() const override { return fNOut; }
  void Evaluate(const double* in, double* out) override;
  bool IsCalculator() const override { return true; }

 private:
  int32_t fNIn = 0;
  int32_t fNOut = 0;
  double* fDomain = nullptr;
  double* fRange = nullptr;
  CalcInstruction* fCode = nullptr;
  int32_t fCodeLength = 0;
};

}  // namespace pdfengine
