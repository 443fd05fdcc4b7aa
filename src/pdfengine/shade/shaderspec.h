// What a shading is, as the rasterisers ask it: type, colour space, bounding box, the clip in
// shading space, named number arrays and integers of its dictionary, its functions, its decoded
// mesh data and the matrix to device space. The PDF side supplies the dictionary-backed answers
// by subclassing; the clip and the colour conversion live here.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class Clr;
class Function;
class PDi;
class ShaderData;
class UniDict;

// GetClip answers.
enum : int { kClipNotSet = 0, kClipEmpty = -1, kClipSet = 1 };

class ShaderSpec : public Generic {
  GCO_CLASS(ShaderSpec)

 public:
  ~ShaderSpec() override;  // releases the colour space

  int Type() const { return fType; }                       // 4
  int NComponents() const { return fNComponents; }         // 5
  const double* GetBBox() const;                           // 6: null when all four are zero
  Clr* GetColorSpace() const { return fColorSpace; }       // 7: borrowed
  void ResetClip() { SetClip(nullptr); }                   // 8
  // 9: null sets the clip to the bounding box; otherwise intersects. Answers 0 when the clip is
  // (or becomes) empty.
  int SetClip(const double* r);
  int SetDeviceClip(const double r[4]);                    // 10
  int GetClip(double out[4]) const;                        // 11: kClipNotSet, kClipEmpty or kClipSet
  int GetDeviceClipBox(double out[4]);                     // 12
  int GetDeviceClipQuad(double out[8]);                    // 13
  // 14: the numbers of the entry, or its default for the type; an entry without either raises
  // SyntaxError (ShaderError).
  void GetArray(const char* name, double* out, int count);
  // 15: 1 when the entry was read into out (exactly count numbers), 0 when it is absent.
  virtual int GetNumbers(const char* name, double* out, int count) = 0;
  virtual int GetInt(const char* name) = 0;                // 16: 0 when absent
  virtual int FunctionCount() = 0;                         // 17: 0 to 4
  // 18: every function at the inputs; several one-output functions give output i each.
  virtual void EvalFunctions(const double* inputs, double* outputs) = 0;
  int HasAlpha() {                                         // 19: no shading here carries alpha
    fHasAlpha = 0;
    return 0;
  }
  virtual ShaderData* GetData() = 0;                       // 20: borrowed; null without mesh data
  virtual void GetMatrix(double out[6]) = 0;               // 21: shading space to device space
  void GetInverseMatrix(double out[6]);                    // 22
  virtual int GetFunctions(Function** out, int max) = 0;   // 23: borrowed
  virtual UniDict* GetDict() = 0;                          // 24: borrowed
  void TransformPoints(double* points, int count);         // 25: count (x, y) pairs
  // 26: the first NComponents values as a colour of the family (1, 3, 4; any other gives the
  // space's base values), written over values; answers how many.
  int GetColor(double* values, int family);
  // 27, 28: the drawing interface that draws the shading (borrowed), through which the PDF side
  // answers the matrix and PdfGrad draws.
  void SetDrawingContext(PDi* context) { fContext = context; }
  PDi* GetDrawingContext() const { return fContext; }

 protected:
  int32_t fType = 0;
  int32_t fNComponents = 0;
  double fBBox[4] = {};
  Clr* fColorSpace = nullptr;  // owned
  double fClip[4] = {};
  int32_t fHasAlpha = 0;
  PDi* fContext = nullptr;
};

// The rectangle's four corners through the matrix: (x0, y0), (x1, y0), (x1, y1), (x0, y1).
void Shade_RectQuad(const double m[6], const double r[4], double quad[8]);
// The bounding box of count (x, y) points.
void Shade_Bounds(const double* points, int count, double box[4]);

}  // namespace pdfengine
