// PdfDraw: the content-stream interpreter. It reads the content of a page or a form XObject token
// by token into 64 operand slots (shared by every nested stream) and turns each operator into
// calls of a drawing interface (PDi): graphics state, paths, clips, colours, text, images, forms,
// marked content. Bad operands and unknown operators are warned about and skipped; lexical
// errors, wrong operand kinds and missing patterns or shadings raise engine errors, which end
// the page after every save the drawing made has been restored. What the drawing interface
// leaves to it, the interpreter does itself: graphics-state dictionaries, soft masks, forms as
// transparency groups, optional content and artifacts, and the appearances of annotations.
#pragma once

#include <cstdint>
#include <functional>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class FFs;
class Fnt;
class PDi;
class PdfDictionary;
class PdfDoc;
class PdfItem;
class PdfLayerTracker;
class PdfPage;
class PdfRes;
class PdfStream;
class PdfXObject;

// The code of a blend mode's name (0 Normal ... 15 Luminosity; others 0), and of a rendering
// intent's (0 Perceptual ... 3 AbsoluteColorimetric; others 0); the leading "/" is optional.
int PdfDraw_BlendModeCode(const char* name);
int PdfDraw_RenderingIntentCode(const char* name);

class PdfDraw : public Generic {
  GCO_CLASS(PdfDraw)

 public:
  static constexpr int kOperandSlots = 64;
  static constexpr int kMaxTextItems = 512;
  static constexpr int kMaxDash = 32;
  // The engine option bounding how deep content may draw content (forms, groups, soft masks,
  // pattern cells, Type 3 glyphs); beyond it the nested content draws nothing, with a warning.
  static constexpr const char* kNestingOption = "PdfMaxNesting";
  static constexpr int32_t kDefaultNesting = 32;
  // The most nested drawings one page runs.
  static constexpr int32_t kMaxNestedRuns = 1 << 20;
  // Whether pages draw their annotations' appearances (default true).
  static constexpr const char* kAnnotationsOption = "PdfAnnotations";
  // The operators one pattern cell may perform; the rest of the cell is dropped, with one
  // warning a page.
  static constexpr int32_t kMaxPatternOperators = 768;

  // Class operation 5: the interpreter of the document's pages (the document is borrowed).
  static PdfDraw* New(PdfDoc* doc);

  // Draws the page from the contents (borrowed), or from the page's own contents when null.
  void DrawPage(int32_t index, PdfPage* page, FFs* contents);
  // Runs a form XObject's content inside a save and restore, with its matrix and box.
  void DrawForm(PdfStream* form);
  // Runs a tiling pattern's cell (no owner dictionary) under the operator limit of cells, or
  // any nested content without it; false when the nesting bound refused it.
  bool RunPatternCell(PdfDictionary* resources, FFs* content);
  bool RunNested(PdfDictionary* resources, FFs* content);
  // Draws the appearances of the page's visible annotations.
  void DrawAnnotations(PdfPage* page);
  // While set, marked content tagged /Artifact is not drawn; answers the previous flag.
  int32_t SetArtifactMode(int32_t flag);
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
  void SetSoftMask(PdfDictionary* mask);
  // Draws a form with a transparency group when it has one and the interface makes it; false
  // when the form is to be drawn plainly.
  bool DrawAsGroup(PdfStream* form);
  int GroupComponents(PdfDictionary* group, int absent);
  // The page's clip box in the current user space.
  void PageClipInUserSpace(double out[4]);
  // A form's /BBox through its /Matrix (two corners only); false without four numbers.
  static bool FormBounds(PdfStream* form, double bounds[4]);
  // One level of nested drawing (a form, a group, a soft mask, a cell, a glyph) for the guard's
  // life; a level beyond the bound is refused, with a warning.
  class NestingGuard {
   public:
    explicit NestingGuard(PdfDraw* draw);
    ~NestingGuard();
    bool Entered() const { return fEntered; }

   private:
    PdfDraw* fDraw;
    bool fEntered;
  };
  // A group's or a mask's form (its caller holds the nesting level): blend mode and alphas reset,
  // the soft mask cleared when asked.
  void DrawTransparentForm(PdfStream* form, bool clearSoftMask);
  // Runs a form's content with the current matrix and clip made from its own.
  void RunForm(PdfStream* form);
  // Runs the stream's content inside a save of the interface, after setUp.
  void RunSaved(PdfDictionary* owner, PdfDictionary* resources, PdfStream* content, const std::function<void()>& setUp);
  void BeginMarkedContent(PdfDictionary* owner, const char* tag, PdfItem* properties);
  void EndMarkedContent();
  void CloseOptionalLevels();
  // Optional content of a dictionary's /OC: answers whether it is drawn; `begun` tells whether
  // PDi_BeginOptional was called with the group name given back in `name`.
  bool BeginOptionalOf(PdfDictionary* dict, const char** name, bool* begun);
  void DrawAnnotationAppearance(PdfDictionary* annotation, PdfStream* appearance, const double rect[4],
                                const double* compensation);
  bool PerformHidden(int op, FFs* in);
  // A Type 3 font draws its glyphs through this interpreter.
  void BindFont(Fnt* font);
  // sh: the shading over the page's clip, when the interface does not paint it itself.
  void PaintShading(const char* name);
  void DoXObject(const char* name);
  void DrawXObject(const char* name, PdfXObject* xobject);
  void DrawImageXObject(const char* name, PdfStream* stream);
  void InlineImage(FFs* in);
  PdfItem* PropertiesOf(Operand& operand);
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
  int32_t fNesting = 0;
  bool fNestingRefused = false;
  int32_t fNestedRuns = 0;
  PdfLayerTracker* fTracker = nullptr;  // owned during a page drawing
  int32_t fVisible = 1;
  int32_t fArtifactMode = 0;
  int32_t fArtifactDepth = 0;
  int32_t fArtifactVisible = 1;  // the visibility in force where the outermost artifact began
  int32_t fGroupFolding = 0;
  int32_t fPatternLevel = 0;
  int32_t fPatternOperators = 0;
  bool fPatternWarned = false;
};

}  // namespace pdfengine
