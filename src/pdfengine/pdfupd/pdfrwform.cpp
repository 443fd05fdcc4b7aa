// The writer's forms, drawn through their own content writer and mapped onto a parallelogram
// when used, and marked content tied to the structure tree.
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdfstruct.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdiout.h"
#include "pdfengine/pdfdoc/pdmemstream.h"
#include "pdfengine/pdfupd/pdfrw.h"

namespace pdfengine {

PdfStream* PdfRW::BeginForm(double width, double height) {
  EndText();
  PdfDeferredStream* form = PdfDeferredStream::New(fDoc);
  form->PutName("/Type", "/XObject");
  form->PutName("/Subtype", "/Form");
  PushOwnContent(form, width, height);
  fForm = form;
  fBox = {0, 0, width, height};
  return form;
}

void PdfRW::EndForm(const RectRecord* box) {
  EndText();
  rt_Check(fForm != nullptr, "assert: self->form");
  const RectRecord r = box ? *box : fBox;
  // The box is where the content lies; the matrix moves its corner to the origin, so that the
  // form occupies [0 0 width height] wherever it is used.
  const double bbox[4] = {r.x0, r.y0, r.x1, r.y1};
  const double matrix[6] = {1, 0, 0, 1, -r.x0, -r.y0};
  fForm->PutReals("/BBox", bbox, 4);
  fForm->PutReals("/Matrix", matrix, 6);
  if (fAnnotation) {
    fAnnotation->PutReals("/Rect", bbox, 4);
    fAnnotation = nullptr;
  }
  Pop();  // the form drawn before it, if any, is current again
}

void PdfRW::DrawForm(PdfStream* form, const PdfRWQuad& where) {
  EndText();
  rt_Check(fForm != form, "assert: self->form != (PdfStreamPtr)dict");
  char name[64];
  AddResource("/XObject", form, name, sizeof name);
  double box[4] = {0, 0, 1, 1};
  form->GetRealRange("/BBox", box, 0, 4);
  double shift[6] = {1, 0, 0, 1, 0, 0};
  form->GetRealRange("/Matrix", shift, 0, 6);
  // The box as the form's matrix places it (a translation, as EndForm writes it).
  const double bx0 = box[0] + shift[4], by0 = box[1] + shift[5];
  const double w = box[2] - box[0], h = box[3] - box[1];
  const PointRecord& p0 = where.p0;
  const PointRecord& p1 = where.p1;
  const PointRecord& p2 = where.p2;
  const double a = (p1.x - p0.x) / w, b = (p1.y - p0.y) / w, c = (p2.x - p0.x) / h, d = (p2.y - p0.y) / h;
  const double m[6] = {a, b, c, d, p0.x - a * bx0 - c * by0, p0.y - b * bx0 - d * by0};
  PDiOut* out = Out();
  out->Save();
  out->Concat(m);
  out->DoForm(name, form);
  out->Restore();
}

PdfStructElem* PdfRW::NewStructElem(PdfStructElem* parent, const PdfStructElemSpec& spec) {
  return PdfStructElem::Create(fDoc, parent, fPage, spec);
}

void PdfRW::BeginMarkedContent(PdfStructElem* element) {
  if (!element || !fPage || !fWriter) return;
  EndText();
  const int32_t mcid = element->McidForPage(fPage);
  PdfDictionary* properties = PdfDictionary::New(fDoc);
  properties->PutInt("/MCID", mcid);
  fWriter->BeginMarked(fPage, element->GetType(), properties);
  properties->Release();
}

void PdfRW::EndMarkedContent() {
  EndText();
  Out()->EndMarked();
}

}  // namespace pdfengine
