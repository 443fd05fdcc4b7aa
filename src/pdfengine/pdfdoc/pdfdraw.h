// What a page is drawn with until the content layer interprets pages: PDiGfx, the drawing
// interface over a graphics device, and PdfDraw, the interpreter of a page's contents. PdfDraw
// reads the contents through to their end, so drawing a page already reads every byte (with
// progress and abort), and PDiGfx keeps the device the content layer will draw on.
#pragma once

#include <cstdint>

#include "pdfengine/gco/pdiimpl.h"

namespace pdfengine {

class FFs;
class Gfx;
class PdfDoc;
class PdfPage;

class PDiGfx : public PDiImpl {
  GCO_CLASS(PDiGfx)

 public:
  static PDiGfx* New(Gfx* device);  // class operation 5: takes a reference to the device

  Gfx* GetDevice() const { return fDevice; }

  PDiGfx() = default;

 protected:
  ~PDiGfx() override;

 private:
  Gfx* fDevice = nullptr;
};

class PdfDraw : public Generic {
  GCO_CLASS(PdfDraw)

 public:
  static PdfDraw* New(PdfDoc* doc);  // class operation 5: the document is borrowed

  // 4: draws the page from its contents (borrowed); answers the bytes of content read.
  virtual int32_t Draw(int32_t index, PdfPage* page, FFs* contents);
  void SetTarget(PDi* target) { fTarget = target; }  // 13: borrowed for one drawing
  PDi* GetTarget() const { return fTarget; }

  PdfDraw() = default;

 private:
  PdfDoc* fDoc = nullptr;
  PDi* fTarget = nullptr;
};

}  // namespace pdfengine
