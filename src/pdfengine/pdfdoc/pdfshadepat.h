// A shading pattern: the shading of its /Shading painted into a path in the pattern's space.
#pragma once

#include "pdfengine/pdfdoc/pdfpattern.h"

namespace pdfengine {

class PdfShade;
class PdfShaderSpec;

class PdfShadePat : public PdfPattern {
  GCO_CLASS(PdfShadePat)

 public:
  // Null (after the shading's warning) when /Shading is not a shading the engine can draw.
  static PdfShadePat* New(PdfDictionary* dictionary);

  int Paint(PdfDraw* draw, Clr* underlying, Pth* path, int evenOdd) override;
  PdfShaderSpec* GetSpec() const;  // borrowed

  PdfShadePat() = default;

 protected:
  ~PdfShadePat() override;

 private:
  PdfShade* fShade = nullptr;  // owned
};

}  // namespace pdfengine
