// The handles the resource layer hands out for XObject streams: PdfXObject and its image and
// form kinds. A handle is attached to its stream, which owns it: it lives as long as the stream
// keeps it, and it borrows the stream.
#pragma once

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class PdfStream;
class PdfFormXObject;
class PdfImageXObject;

class PdfXObject : public Generic {
  GCO_CLASS(PdfXObject)

 public:
  // Class operation 5: a handle of class c for stream, attached to it (releasing any object
  // attached before); borrowed from the stream.
  static PdfXObject* New(ClassRecord* c, PdfStream* stream);

  PdfStream* GetStream() const { return fStream; }         // 4
  virtual PdfFormXObject* AsForm() { return nullptr; }     // 5
  virtual PdfImageXObject* AsImage() { return nullptr; }   // 6

 private:
  PdfStream* fStream = nullptr;
};

class PdfImageXObject : public PdfXObject {
  GCO_CLASS(PdfImageXObject)

 public:
  PdfImageXObject* AsImage() override { return this; }
};

class PdfFormXObject : public PdfXObject {
  GCO_CLASS(PdfFormXObject)

 public:
  PdfFormXObject* AsForm() override { return this; }
};

}  // namespace pdfengine
