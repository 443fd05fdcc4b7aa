// Annotation appearances: which form XObject draws an annotation (its normal appearance, or one
// generated here for highlights, link borders, form fields when the interactive form asks for
// new appearances, and free text without one), and the free-text annotations the PDF exporter
// writes. Generated content is plain content-stream text in an in-memory form stream.
#pragma once

#include <cstdint>
#include <string>

namespace pdfengine {

class PdfAnnot;
class PdfDictionary;
class PdfDoc;
class PdfItem;
class PdfStream;
class PdfString;

// What the exporter fills for a free-text annotation.
struct PdfFreeTextSpec {
  double rect[4] = {};
  const char* contents = nullptr;      // bytes, or UTF-16BE from FE FF with a 16-bit zero
  const char* richContents = nullptr;  // XHTML body for /RC
  const char* name = nullptr;          // /NM
  double borderWidth = 0;
  int32_t borderOff = 0;
  double colour[3] = {-1, 0, 0};  // a first component below 0: no colour
  const char* title = nullptr;
  double opacity = 1;
  const char* subject = nullptr;
  PdfItem* font = nullptr;             // a font object of the document, or null
  const char* fontName = nullptr;      // null: "Helvetica"
  double fontSize = 0;                 // 0: fitted to the box
  double textColour[3] = {};
  int32_t justification = 0;           // 0 left, 1 centred, 2 right
  int32_t borderOff2 = 0;
};

// The /AP /N stream, or the state of a state dictionary (/AS, else the inherited /V, else
// /Off); borrowed, or null.
PdfStream* PdfAnnot_GetNormalAppearance(PdfAnnot* annot);
// A generated appearance (a reference of the caller's own) or null.
PdfStream* PdfAnnot_GenerateAppearance(PdfAnnot* annot);
// Draws background, border and text of a form field or free text into stream (null: a new
// in-memory stream); answers the stream with a reference of the caller's own, or null when
// nothing is drawn.
PdfStream* PdfAnnot_BuildFieldAppearance(PdfDictionary* acroForm, PdfAnnot* annot, PdfString* text, int isValue,
                                         PdfStream* stream);
PdfDictionary* PdfAnnot_AddFreeText(PdfDoc* doc, int32_t page, const PdfFreeTextSpec* spec);

// The value of the first dictionary up a form field's /Parent chain that has the key.
PdfItem* PdfField_Inherited(PdfDictionary* field, const char* key);
// The field's appearance characteristics (/MK, inherited), else the interactive form's; or null.
PdfDictionary* PdfField_MK(PdfDictionary* field, PdfDictionary* acroForm);

// A number as appearance content writes it: at most three decimals, trailing zeros dropped,
// followed by one space.
std::string PdfAppear_ShortReal(double value);

}  // namespace pdfengine
