// FntPT3: a Type 3 font. Its glyphs are content procedures of /CharProcs, named through its
// /Encoding, run by the interpreter the font is bound to (its draw target) with the font's
// /Resources; widths come from /Widths through the font matrix.
#pragma once

#include <string>
#include <vector>

#include "pdfengine/gfx/fnt.h"

namespace pdfengine {

class PdfDictionary;
class PdfDraw;

class FntPT3 : public Fnt {
  GCO_CLASS(FntPT3)

 public:
  // The font of the dictionary (kept for the font's life): /FontMatrix of other than six numbers
  // raises invalidobject, a missing or negative /FirstChar or /LastChar invalidresource (PDE);
  // /Encoding is read on the first glyph drawn.
  static FntPT3* New(PdfDictionary* font);

  int HasWidths() const override { return 1; }
  double GetWidth(int code) override;  // 0 outside FirstChar..LastChar
  void* GetObjectId() override;

  void SetDrawTarget(PdfDraw* draw) { fTarget = draw; }  // borrowed
  // Runs the procedure of the code (its name through the encoding when name is null or empty;
  // a code above 255 then raises LimitCheck). A code without name or procedure draws nothing.
  void DrawGlyph(int code, const char* name = nullptr);

  FntPT3() = default;

 private:
  void ReadEncoding();

  PdfDictionary* fResources = nullptr;  // borrowed from the font dictionary
  int32_t fFirstChar = 0;
  std::vector<double> fWidths;
  bool fEncodingRead = false;
  std::string fNames[256];
  PdfDraw* fTarget = nullptr;
};

}  // namespace pdfengine
