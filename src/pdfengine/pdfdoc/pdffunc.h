// The engine function of a PDF function object: sampled, exponential and stitching functions are
// read through the dictionary view, PostScript calculator functions (type 4) are compiled once
// and run on their own machine. Each function object makes one engine function, kept on it.
#pragma once

#include "pdfengine/gfx/function.h"

namespace pdfengine {

class PdfItem;
class T4Code;
class T4vm;

// The function of the object (new reference), or null for null. A dictionary or stream that is
// not a function raises invalidobject (a stitching function's parts: SyntaxError where they are
// not dictionaries).
Function* PdfFunc_Get(PdfItem* object);

// A type 4 function: its program and the machine every evaluation reuses (so evaluations of one
// function do not nest).
class PdfFunc4 : public UniFunc {
  GCO_CLASS(PdfFunc4)

 public:
  // Reads Domain and Range (both required) and compiles the stream's program; a program that
  // does not compile raises invalidobject.
  static PdfFunc4* New(UniDict* dict);
  ~PdfFunc4() override;

  // Inputs clamped to the domain, outputs to the range. A run that fails, leaves too few numbers
  // or follows one that left values behind raises RangeCheck.
  void Evaluate(const double* in, double* out) override;
  bool IsCalculator() const override { return true; }

 private:
  T4Code* fCode = nullptr;
  T4vm* fMachine = nullptr;
};

}  // namespace pdfengine
