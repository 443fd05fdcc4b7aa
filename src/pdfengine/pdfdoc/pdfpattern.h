// The patterns the resources hand out until the content layer draws them: PdfPattern names a
// pattern dictionary or stream and its kind (tiling or shading), and PdfClrPat is the pattern
// colour space, with the underlying space of an uncoloured tiling pattern when it has one.
#pragma once

#include <cstdint>

#include "pdfengine/gfx/clr.h"

namespace pdfengine {

class PdfDictionary;

class PdfPattern : public Generic {
  GCO_CLASS(PdfPattern)

 public:
  enum Kind : int32_t { kTiling = 1, kShading = 2 };
  // Class operation 6: a new pattern of the dictionary (borrowed); a /PatternType other than 1
  // or 2 raises invalidobject (PDE).
  static PdfPattern* FromDict(PdfDictionary* dictionary);

  int32_t GetKind() const { return fKind; }
  PdfDictionary* GetDict() const { return fDict; }

  PdfPattern() = default;

 private:
  PdfDictionary* fDict = nullptr;
  int32_t fKind = 0;
};

class PdfClrPat : public ClrPat {
  GCO_CLASS(PdfClrPat)

 public:
  // Class operation 5: takes a reference to the underlying space (null for none); the component
  // count is the underlying space's, 0 without one.
  static PdfClrPat* New(Clr* underlying);

  PdfClrPat() = default;
  PdfClrPat(const PdfClrPat& source, int);
  ~PdfClrPat() override;

  Clr* GetUnderlying() const { return fUnderlying; }  // borrowed

 private:
  Clr* fUnderlying = nullptr;
};

}  // namespace pdfengine
