// The writer's annotations with appearances drawn through a form, links to pages, URIs and
// named destinations, and outline items.
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/pdfdoc/pdfannot.h"
#include "pdfengine/pdfdoc/pdfappear.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfoutline.h"
#include "pdfengine/pdfdoc/pdstream.h"
#include "pdfengine/pdfupd/pdfrw.h"

namespace pdfengine {

namespace {

// [page /XYZ null top null]: the left edge and the zoom kept.
PdfArray* TopOfPage(PdfDoc* doc, int32_t page, double top) {
  const double params[3] = {-1, top, -1};
  return PdfAnnot_NewDest(doc, page, kDestXYZ, params);
}

// The corners are copied as given, without sorting, so a rectangle with x0 above x1 reaches the
// annotation functions that way.
void Corners(const RectRecord& r, double out[4]) {
  out[0] = r.x0;
  out[1] = r.y0;
  out[2] = r.x1;
  out[3] = r.y1;
}

// A border other than solid and one unit wide.
void LinkBorder(PdfDictionary* link, double width, int style) {
  // A link without a border entry is shown with a solid border one unit wide, so that case writes
  // nothing. A width of 0 must still write its entry, else a border meant to be invisible would
  // appear.
  if (style != kBorderSolid || width != 1) PdfAnnot_SetBorder(link, style, width);
}

}  // namespace

// Page indexes count from 0: with no page open and five pages in the document the answer is 4.
// With no pages at all it is -1.
int32_t PdfRW::AnnotationPage() const { return fPage ? fPageIndex : fDoc->GetPageCount() - 1; }

PdfDictionary* PdfRW::AddAnnotation(int type, const RectRecord* rect, const char* title, const char* contents) {
  // Without a rectangle the annotation starts with a /Rect of four zeros. Once its appearance is
  // drawn, EndForm replaces that with the form's box.
  double corners[4] = {0, 0, 0, 0};
  if (rect) Corners(*rect, corners);
  else ResetBox();
  PdfDictionary* annotation = PdfAnnot_New(fDoc, AnnotationPage(), type, corners, title, contents);
  annotation->Release();  // the document holds the numbered dictionary
  return annotation;
}

PdfDictionary* PdfRW::AddFreeText(const PdfFreeTextSpec& spec) {
  PdfDictionary* annotation = PdfAnnot_AddFreeText(fDoc, AnnotationPage(), &spec);
  annotation->Release();  // the document holds the numbered dictionary
  return annotation;
}

// Opens a form the size of the annotation's /Rect; a /Rect of 100 100 300 150 gives a form 200 by
// 50. Drawing then goes into this form until EndAppearance, which also rewrites /Rect from the
// final box.
PdfStream* PdfRW::BeginAppearance(PdfDictionary* annotation) {
  double rect[4] = {0, 0, 0, 0};
  annotation->GetRealRange("/Rect", rect, 0, 4);
  PdfStream* form = BeginForm(rect[2] - rect[0], rect[3] - rect[1]);
  // EndForm looks at this field to know that the form is an appearance, and clears it after
  // writing /Rect. A plain form ended later therefore leaves the annotation alone.
  fAnnotation = annotation;
  PdfDictionary* appearance = PdfDictionary::New(fDoc);
  appearance->Put("/N", form);
  annotation->Put("/AP", appearance);
  return form;
}

void PdfRW::AddGoToLink(int32_t page, const RectRecord& rect, double borderWidth, int borderStyle, int32_t targetPage,
                        double top) {
  double corners[4];
  Corners(rect, corners);
  PdfDictionary* link = PdfAnnot_New(fDoc, page, kAnnotLink, corners, nullptr, nullptr);
  link->Put("/Dest", TopOfPage(fDoc, targetPage, top));
  LinkBorder(link, borderWidth, borderStyle);
  link->Release();
}

void PdfRW::AddURILink(int32_t page, const RectRecord& rect, double borderWidth, int borderStyle, const char* uri) {
  double corners[4];
  Corners(rect, corners);
  PdfDictionary* link = PdfAnnot_NewUriLink(fDoc, page, corners, uri);
  LinkBorder(link, borderWidth, borderStyle);
  link->Release();
}

void PdfRW::AddNamedLink(const char* name, int32_t page, const RectRecord& rect, double borderWidth,
                         int borderStyle) {
  double corners[4];
  Corners(rect, corners);
  PdfDictionary* link = PdfAnnot_New(fDoc, page, kAnnotLink, corners, nullptr, nullptr);
  // The destination is a name instead of a page array, so the link does not know its target page.
  // A viewer looks the name up when the link is followed; AddNamedDest has to file the same name,
  // before or after this call.
  link->PutName("/Dest", name);
  LinkBorder(link, borderWidth, borderStyle);
  link->Release();
}

void PdfRW::AddNamedDest(const char* name, int32_t page, double top) {
  // Uses the same form of destination as AddGoToLink, so a named link and a direct one to the same
  // page and top land alike.
  PdfAnnot_AddNamedDest(fDoc, name, TopOfPage(fDoc, page, top));
}

PdfDictionary* PdfRW::AddPushButton(int32_t page, const RectRecord& rect, const char* name, const char* text) {
  double corners[4];
  Corners(rect, corners);
  PdfDictionary* button = PdfAnnot_NewButtonField(fDoc, page, corners, name, text);
  button->Release();  // the document holds the numbered widget
  return button;
}

PdfDictionary* PdfRW::AddPopupAnnotation(int32_t page, const double* colour, const RectRecord& rect,
                                         const RectRecord& popupRect, const char* title, const char* subject,
                                         const char* contents, int open) {
  double corners[4], popupCorners[4];
  Corners(rect, corners);
  Corners(popupRect, popupCorners);
  PdfDictionary* note =
      PdfAnnot_NewTextNote(fDoc, page, colour, corners, popupCorners, title, subject, contents, open);
  note->Release();  // the document holds the numbered note
  return note;
}

PdfOutline* PdfRW::GetOutlines() { return PdfOutline::GetOrCreate(fDoc); }

PdfDictionary* PdfRW::AddOutline(const char* title, int open, int level, int32_t page, double top) {
  // The level is relative to the item added last, so items must be added in reading order. After
  // an item A, levels 1, 0 and -1 make B a child of A, C a sibling of B, and D a sibling of A.
  PdfDictionary* item = GetOutlines()->AddAtLevel(title, open, level, page, top);
  item->Release();  // the document holds the numbered item
  return item;
}

}  // namespace pdfengine
