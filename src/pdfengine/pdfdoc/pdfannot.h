// Annotations, links and actions. Reading: a page's list (PdfAnnots) hands out one wrapper per
// annotation dictionary: PdfAnnot, or PdfLink for one that leads somewhere (a destination, a
// URI, a file, an embedded go-to), with the destination resolved to a zero-based page, a view
// and its rectangle; PdfAction wraps /A. Every wrapper is the attached object of its dictionary,
// which owns it, so asking twice answers the same object. Launch and URI targets and file names
// are only reported: nothing here runs or opens them. Writing: the PdfAnnot_New... functions
// make annotation dictionaries, borders, destinations, URI links, named destinations, notes with
// pop-ups and push buttons in a document being written. Appearances are pdfappear.cpp.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class FFs;
class PdfArray;
class PdfDictionary;
class PdfDoc;
class PdfItem;
class PdfLink;
class PdfPage;
class PdfStream;
class PdfString;

// Annotation types: the /Subtype names, numbered from 1 (0: a name not in the table).
enum PdfAnnotType {
  kAnnotText = 1, kAnnotFreeText, kAnnotLink, kAnnotLine, kAnnotSquare, kAnnotCircle, kAnnotHighlight,
  kAnnotUnderline, kAnnotSquiggly, kAnnotStrikeOut, kAnnotStamp, kAnnotInk, kAnnotPopup,
  kAnnotFileAttachment, kAnnotSound, kAnnotMovie, kAnnotWidget, kAnnotPrinterMark, kAnnotTrapNet,
  kAnnotWatermark, kAnnot3D,
};
// Action types: the /S names, numbered from 1.
enum PdfActionType {
  kActionGoTo = 1, kActionGoToR, kActionGoToE, kActionLaunch, kActionThread, kActionURI, kActionSound,
  kActionMovie, kActionHide, kActionNamed, kActionSubmitForm, kActionResetForm, kActionImportData,
  kActionJavaScript, kActionSetOCGState, kActionRendition, kActionTrans,
};
// Destination views, numbered from 1.
enum PdfDestView { kDestXYZ = 1, kDestFit, kDestFitH, kDestFitV, kDestFitR, kDestFitB, kDestFitBH, kDestFitBV };
// Border styles of /BS /S.
enum PdfBorderStyle { kBorderSolid = 0, kBorderDashed, kBorderBeveled, kBorderInset, kBorderUnderline };
// Annotation flags.
enum : int32_t { kAnnotInvisible = 1, kAnnotHidden = 2, kAnnotPrint = 4, kAnnotNoRotate = 0x10, kAnnotNoView = 0x20 };

const char* PdfAnnot_TypeName(int type);   // null outside 1..21
// /Rect with its corners ordered (x0 <= x1, y0 <= y1); 0 when it is missing or unreadable.
int PdfAnnot_ReadRect(PdfDictionary* annot, double rect[4]);
const char* PdfAction_TypeName(int type);  // null outside 1..17
const char* PdfDest_ViewName(int view);    // null outside 1..8

class PdfAction : public Generic {
  GCO_CLASS(PdfAction)

 public:
  static PdfAction* FromDict(PdfDictionary* dict);  // 5: null for null; borrowed
  int GetType() const { return fType; }             // 4
  PdfDictionary* GetDict() const { return fDict; }  // 5

 private:
  PdfDictionary* fDict = nullptr;
  int fType = 0;
};

// Where a destination leads: a zero-based page (-1 unresolved), the view (0 none) and its
// rectangle left, bottom, right, top and zoom (-1 where the destination gives none).
struct PdfDestination {
  int32_t page = -1;
  int view = 0;
  double rect[4] = {-1, -1, -1, -1};
  double zoom = -1;
};

// Resolves a destination item (an explicit array, a name of /Dests, a string of the Dests name
// tree) against doc (null: only explicit page numbers resolve). Answers the view type when a
// page was found, else 0.
int PdfDest_Resolve(PdfItem* dest, PdfDoc* doc, PdfDestination* out);

class PdfAnnot : public Generic {
  GCO_CLASS(PdfAnnot)

 public:
  // Class operation 5: a wrapper of class c with those fields, attached to the dictionary.
  static PdfAnnot* Create(ClassRecord* c, int32_t page, PdfDictionary* dict, int type, PdfAction* action);
  // 6: the wrapper of an annotation dictionary (null without /Subtype, or for an action when
  // "PdfLinkAnnotations" is off): a PdfLink when it leads somewhere. Borrowed.
  static PdfAnnot* FromDict(int32_t page, PdfDictionary* dict);

  const char* GetName() const { return fName; }               // 4
  int GetType() const { return fType; }                       // 5
  int GetRect(double rect[4]);                                // 6
  int GetDisplayRect(double rect[4]);                         // 7
  int GetNoRotateMatrix(double matrix[6], double rect[4]);    // 8
  PdfString* GetContents();                                   // 9
  PdfString* GetTitle();                                      // 10
  PdfDictionary* GetDict() const { return fDict; }            // 11
  // 12: the appearance to draw: a generated one (a new reference) or the normal one
  // (borrowed); `generated` tells which.
  PdfStream* GetAppearance(bool* generated);
  PdfAction* GetAction() const { return fAction; }            // 13
  virtual PdfLink* AsLink() { return nullptr; }               // 14
  int32_t GetFlags();                                         // 15
  int IsViewable();                                           // 16
  int IsPrintable();                                          // 17
  int32_t GetPage() const { return fPage; }

 protected:
  PdfDictionary* fDict = nullptr;
  int32_t fPage = -1;
  int fType = 0;
  PdfAction* fAction = nullptr;
  const char* fName = nullptr;
};

class PdfLink : public PdfAnnot {
  GCO_CLASS(PdfLink)

 public:
  // Class operation 6: the link of an annotation that leads somewhere, else null.
  static PdfLink* FromDict(int32_t page, PdfDictionary* dict, int type, PdfAction* action);

  PdfLink* AsLink() override { return this; }                          // 14
  const char* GetTargetText(int32_t* length) const;                    // 18: URI or file name bytes
  int HasDest() const;                                                 // 19: 0 none, 1 resolved, -1 not
  int32_t GetDestPage() const { return fDest.page; }                   // 20
  int GetDestView(double rect[4], double* zoom) const;                 // 21
  int ResolveDest(PdfDoc* doc);                                        // 22
  int HasEmbeddedFile() const { return fEmbedded != nullptr; }         // 23
  FFs* OpenEmbeddedFile();                                             // 24: new reference or null
  int IsUri() const { return fIsUri; }                                 // 25
  int IsMap() const { return fIsMap; }                                 // 26
  const char* GetBaseUri() const { return fBaseUri; }                  // 27
  PdfItem* GetTargetItem() const { return fTarget; }
  PdfItem* GetDestItem() const { return fDestItem; }

 private:
  friend struct PdfLinkBuilder;
  const char* fTargetText = nullptr;  // points into a string object
  int32_t fTargetLength = 0;
  PdfItem* fTarget = nullptr;
  PdfStream* fEmbedded = nullptr;
  int fIsUri = 0;
  int fIsMap = 0;
  const char* fBaseUri = nullptr;
  PdfItem* fDestItem = nullptr;
  PdfDestination fDest;
};

class PdfAnnots : public Generic {
  GCO_CLASS(PdfAnnots)

 public:
  // Class operation 5: the list of the page's /Annots (attached to the array), or null.
  static PdfAnnots* New(PdfPage* page);

  int32_t Count() const;                     // 4
  PdfAnnot* Get(int32_t index);              // 5
  PdfAnnot* FindByName(const char* name);    // 6: /NM ignoring ASCII case
  void Purge();                              // 7
  // 1 when the item is one of the array's elements as Get resolves them (by identity), else 0.
  static int ArrayHolds(PdfArray* array, const PdfItem* item);

 private:
  PdfPage* fPage = nullptr;
  PdfArray* fAnnots = nullptr;
};

// The highlight options in force when the last list was made (read by the appearance code).
bool PdfAnnots_HighlightOver();
bool PdfAnnots_HighlightUnder();

// ---- Creation in a document being written. Texts are NUL-terminated bytes, or UTF-16BE that
// starts with FE FF and ends with a 16-bit zero. Each answers the object it made with the
// reference it was made with.

// A new string of such a text: up to its zero byte, or, after FE FF, up to its 16-bit zero.
PdfString* PdfAnnot_Text(PdfDoc* doc, const char* text);
PdfDictionary* PdfAnnot_New(PdfDoc* doc, int32_t page, int type, const double rect[4], const char* title,
                            const char* contents);
void PdfAnnot_SetBorder(PdfDictionary* annot, int style, double width);
// [page /View p1 ... pk], a parameter below 0 written as null; null for view 0.
PdfArray* PdfAnnot_NewDest(PdfDoc* doc, int32_t page, int view, const double* params);
PdfDictionary* PdfAnnot_NewUriLink(PdfDoc* doc, int32_t page, const double rect[4], const char* uri);
void PdfAnnot_AddNamedDest(PdfDoc* doc, const char* name, PdfItem* dest);
PdfDictionary* PdfAnnot_NewTextNote(PdfDoc* doc, int32_t page, const double* colour, const double rect[4],
                                    const double popupRect[4], const char* title, const char* subject,
                                    const char* contents, int open);
PdfDictionary* PdfAnnot_NewButtonField(PdfDoc* doc, int32_t page, const double rect[4], const char* name,
                                       const char* tooltip);

}  // namespace pdfengine
