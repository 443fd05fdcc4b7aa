// PdfDraw: the content-stream interpreter. It reads the content of a page or a form XObject token
// by token into 64 operand slots (shared by every nested stream) and turns each operator into
// calls of a drawing interface (PDi): graphics state, paths, clips, colours, text, images, forms,
// marked content. Bad operands and unknown operators are warned about and skipped; lexical
// errors, wrong operand kinds and missing patterns or shadings raise engine errors, which end
// the page after every save the drawing made has been restored.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class FFs;
class PDi;
class PdfDictionary;
class PdfDoc;
class PdfItem;
class PdfPage;
class PdfRes;
class PdfStream;

class PdfDraw : public Generic {
  GCO_CLASS(PdfDraw)

 public:
  static constexpr int kOperandSlots = 64;
  static constexpr int kMaxTextItems = 512;
  static constexpr int kMaxDash = 32;
  // The engine option bounding how deep forms may draw forms; beyond it a form draws nothing.
  static constexpr const char* kFormNestingOption = "PdfMaxFormNesting";
  static constexpr int32_t kDefaultFormNesting = 32;

  // Class operation 5: the interpreter of the document's pages (the document is borrowed).
  static PdfDraw* New(PdfDoc* doc);

  // Draws the page from the contents (borrowed), or from the page's own contents when null.
  void DrawPage(int32_t index, PdfPage* page, FFs* contents);
  // Runs a form XObject's content inside a save and restore, with its matrix and box.
  void DrawForm(PdfStream* form);
  // Runs one content stream with the resources dictionary (null: the inherited resources).
  void Run(PdfDictionary* owner, PdfDictionary* resources, FFs* content);

  PDi* GetPDi() const { return fPDi; }
  void SetPDi(PDi* target) { fPDi = target; }  // borrowed
  void GetBaseMatrix(double out[6]) const;
  void SetBaseMatrix(const double m[6]);

  PdfDraw() = default;

 protected:
  ~PdfDraw() override;

 private:
  struct Operand {
    int32_t kind;  // 0 unknown operator, 1 operator, 2 null, 3 boolean, 4 integer, 5 real, 6 name,
                   // 7 string, 8 dictionary, 9 array
    int32_t op;
    int32_t integer;
    double real;
    char text[128];
    PdfItem* object;  // owned
  };
  enum Kind : int32_t {
    kUnknown = 0, kOperator = 1, kNull = 2, kBoolean = 3, kInteger = 4, kReal = 5, kName = 6, kString = 7,
    kDictionary = 8, kArray = 9,
  };

  bool ReadToken(FFs* in);
  void ClearOperands();
  bool CheckOperands(const char* signature);
  bool Perform(int op, FFs* in, PdfDictionary* owner);
  Operand& Arg(int i) { return fOperands[fCount - fTaken + i]; }
  const uint8_t* StringOf(Operand& operand, int32_t* length);
  void ShowTextArray(Operand& array);
  void SetDash(Operand& array, double phase);
  void SetColorComponents(bool pattern, int stroke);
  void ApplyExtGState(PdfDictionary* state);
  void DoXObject(const char* name);
  void DrawImageXObject(const char* name, PdfStream* stream);
  void InlineImage(FFs* in);
  PdfItem* PropertiesOf(Operand& operand);
  void DrawFormStream(PdfStream* form);
  void ClipToBox(const double box[4]);  // x0 y0 x1 y1, the nonzero rule

  int32_t fCompatibility = 0;
  int32_t fBase = 0;
  int32_t fCount = 0;
  int32_t fTaken = 0;  // the operands the operator being performed uses
  Operand fOperands[kOperandSlots] = {};
  PDi* fPDi = nullptr;
  PdfPage* fPage = nullptr;
  PdfDoc* fDoc = nullptr;
  PdfRes* fInherited = nullptr;
  PdfRes* fCurrent = nullptr;
  double fUserUnit[6] = {1, 0, 0, 1, 0, 0};
  double fClipBox[4] = {};
  double fBaseMatrix[6] = {1, 0, 0, 1, 0, 0};
  int32_t fRunNesting = -1;
  int32_t fDepth = 0;
  int32_t fFormNesting = 0;
  bool fFormNestingWarned = false;
};

}  // namespace pdfengine
