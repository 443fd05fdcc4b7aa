// Pages: the page table a document fills from its page tree as pages are asked for, and PdfPage, the
// object attached to one page dictionary (boxes, rotation, user unit, resources, contents,
// inherited attributes, the page matrix). A /Parent climb that comes back to a node already
// visited ends there.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class FFs;
class PdfDictionary;
class PdfDoc;
class PdfItem;

// The box types.
enum PgExtType { kMediaBox = 0, kCropBox = 1, kBleedBox = 2, kArtBox = 3, kTrimBox = 4 };

// One page table entry.
struct PdfPageEntry {
  int32_t object;
  int32_t parent;
  int32_t indexInParent;
};

class PdfPage : public Generic {
  GCO_CLASS(PdfPage)

 public:
  // Class operation 5: the page attached to the dictionary, or a new one (null for a null
  // object or one that is no dictionary). Borrowed: the dictionary owns it.
  static PdfPage* New(PdfItem* object);
  // 6: a new page dictionary of the document, in no page tree (new reference to the page).
  static PdfPage* NewBlank(PdfDoc* doc, const double* box);

  PdfItem* GetInherited(const char* key);         // 4
  int GetBox(int type, double box[4]);            // 5
  int32_t GetRotate() const { return fRotate; }  // 6
  PdfDictionary* GetResources();                  // 7
  PdfDictionary* GetDict() const { return fDict; }  // 8
  PdfDoc* GetDoc() const;                         // 9
  FFs* OpenContents();                            // 10: new reference, or null
  // 11-14, 20, 21: a new content stream of the document, opened for writing (new reference),
  // in place of the page's contents, after them or before them; Flate-compressed or not.
  FFs* ReplaceContents();                         // 11
  FFs* AppendContents();                          // 12
  FFs* ReplaceContentsFlate();                    // 13
  FFs* AppendContentsFlate();                     // 14
  // 15: files the item in the resources' category sub-dictionary (resources made when the page
  // has none); the name goes to the caller's buffer.
  void AddResource(const char* category, PdfItem* item, char* name, int32_t nameSize);
  void SetMediaBox(double x0, double y0, double x1, double y1);  // 16
  void Unload();                                  // 17
  int32_t GetIndex();                             // 18
  void GetPageMatrix(double box[4], double matrix[6]);  // 19
  FFs* PrependContents();                         // 20
  FFs* PrependContentsFlate();                    // 21

  // The raw box of a type: the page's own or inherited array times /UserUnit, normalised.
  int GetRawBox(int type, double box[4]);

  PdfPage() = default;

 private:
  PdfDictionary* fDict = nullptr;
  PdfDictionary* fResources = nullptr;
  int32_t fRotate = 0;
};

// The rotation in 0..359 of any /Rotate value.
int32_t PdfPage_NormaliseRotation(int32_t r);

}  // namespace pdfengine
