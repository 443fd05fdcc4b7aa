// The engine's drawing device. Gfx is the abstract interface a content interpreter drives: the
// PDF graphics state, path building, painting, text, images, groups and marked content. GfxImpl
// keeps the whole graphics state with its save stack and records what changed since a device last
// looked, but paints nothing; concrete devices derive from it (GfxDv paints through a sink).
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"
#include "pdfengine/gfx/gxattr.h"
#include "pdfengine/gfx/matrix.h"

namespace pdfengine {

class Clr;
class Fnt;
class ImageSource;
class Pth;
struct GfxMarkedContent;  // the content layer's record of a marked-content sequence

class Gfx : public Generic {
  GCO_CLASS(Gfx)

 public:
  Gfx() = default;
  Gfx(const Gfx& source, int) : Generic(source, 0) {}

  // Instance operations in slot order; "consumes" takes over the caller's reference, "borrowed"
  // answers one that stays the state's.
  virtual void Save() = 0;                                     // 4
  virtual void Restore() = 0;                                  // 5: keeps the current path
  virtual void RestoreWithPath() = 0;                          // 6
  virtual void SetCTM(Matrix* ctm) = 0;                        // 7: consumes
  virtual Matrix* GetCTM() = 0;                                // 8: borrowed
  virtual void SetFillColor(Clr* color) = 0;                   // 9: consumes
  virtual void SetStrokeColor(Clr* color) = 0;                 // 10: consumes
  virtual void SetFillAlpha(double alpha, int alphaIsShape) = 0;    // 11
  virtual void SetStrokeAlpha(double alpha, int alphaIsShape) = 0;  // 12
  virtual void SetExtraFlag(int flag) = 0;                     // 13
  virtual int SetBlendMode(int mode) = 0;                      // 14
  virtual Clr* GetFillColor() = 0;                             // 15: borrowed
  virtual Clr* GetStrokeColor() = 0;                           // 16: borrowed
  virtual void SetFlatness(double flatness) = 0;               // 17
  virtual void SetSmoothness(double smoothness) = 0;           // 18
  virtual void SetStrokeAdjust(int adjust) = 0;                // 19
  virtual void SetRenderingIntent(int intent) = 0;             // 20
  virtual void SetOverprint(int strokeOverprint, int fillOverprint, int mode) = 0;  // 21: −1 keeps
  virtual void SetLineCap(int cap) = 0;                        // 22
  virtual void SetLineJoin(int join) = 0;                      // 23
  virtual void SetMiterLimit(double limit) = 0;                // 24
  virtual void SetLineWidth(double width) = 0;                 // 25
  virtual void SetDash(int count, const double* array, double phase) = 0;  // 26
  virtual void SetFont(Fnt* font) = 0;                         // 27: takes its own reference
  virtual Fnt* GetFont() = 0;                                  // 28: borrowed
  virtual int CanShowText() = 0;                               // 29
  virtual void SetFontSize(double size) = 0;                   // 30
  virtual void SetCharSpacing(double spacing) = 0;             // 31
  virtual void SetWordSpacing(double spacing) = 0;             // 32
  virtual void SetHorizScaling(double scaling) = 0;            // 33
  virtual void SetLeading(double leading) = 0;                 // 34
  virtual double GetLeading() = 0;                             // 35
  virtual void SetRenderMode(int mode) = 0;                    // 36
  virtual void SetRise(double rise) = 0;                       // 37
  virtual void BeginText() = 0;                                // 38
  virtual void EndText() = 0;                                  // 39
  virtual void MoveText(double tx, double ty) = 0;             // 40
  virtual void ShiftText(double w) = 0;                        // 41
  virtual void SetTextMatrix(const double m[6]) = 0;           // 42
  virtual void NewPath() = 0;                                  // 43
  virtual void MoveTo(double x, double y) = 0;                 // 44
  virtual void LineTo(double x, double y) = 0;                 // 45
  virtual void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) = 0;  // 46
  virtual void ClosePath() = 0;                                // 47
  virtual void FlattenPath() = 0;                              // 50
  virtual void ReversePath() = 0;                              // 51
  virtual Pth* GetPath() = 0;                                  // 53: borrowed, device space
  virtual int Stroke() = 0;                                    // 54
  virtual void StrokeToPath() = 0;                             // 55
  virtual int Fill() = 0;                                      // 56: nonzero winding
  virtual int FillEvenOdd() = 0;                               // 57
  virtual int ShowText(const uint8_t* codes, int length, const char16_t* unicode, int unicodeLength) = 0;  // 58
  virtual void Clip(int fillRule) = 0;                         // 59
  virtual void ResetClip() = 0;                                // 60
  virtual Matrix* GetTextRenderingMatrix() = 0;                // 61: new reference
  virtual void AdvanceText(double w, int useCharSpacing, int useWordSpacing) = 0;  // 62
  virtual void DrawImage(ImageSource* image) = 0;              // 63
  // 64: a Type 3 glyph's d0 or d1, its metrics (wx wy llx lly urx ury) in text space; 0 ends its
  // procedure. 65: its end; 0 asks for it to be drawn once more.
  virtual int BeginGlyph(const char* name, int code, int unicode, double width, const double* metrics) = 0;
  virtual int EndGlyph(const char* name, int code) = 0;
  virtual int DeviceCall66() = 0;                              // 66: a device's own use
  virtual void DeviceCall67() = 0;                             // 67: a device's own use
  virtual int BeginOptionalContent(Generic* group, Generic* properties, int visible) = 0;  // 68
  virtual void EndOptionalContent(Generic* group) = 0;         // 69
  virtual int BeginTextArray(int a, int b) = 0;                // 70
  virtual void EndTextArray() = 0;                             // 71
  virtual const MatrixRecord* GetTextMatrix() = 0;             // 72: borrowed
  virtual void TextPosition(double w, double* x, double* y) = 0;  // 73
  virtual void ClearSoftMask() = 0;                            // 74
  virtual void SetSoftMask(Generic* mask) = 0;                 // 75: consumes
  virtual int BeginMaskGroup(const RectRecord* bounds, int a, int b, int c, int d) = 0;  // 76
  virtual Generic* EndMaskGroup(int a) = 0;                    // 77
  // A shading's shapes follow until EndShadeRegion; 1 when the device painted the region itself.
  virtual int ShadeRegion(const RectRecord* /*bounds*/) { return 0; }
  virtual void EndShadeRegion() {}
  // Before a mask group: 256 steps of the mask's transfer function, or null for none.
  virtual void SetMaskTransfer(const uint8_t* /*table*/) {}
  // 78: flags 1 isolated, 2 knockout.
  virtual int BeginGroup(const RectRecord* bounds, int colorSpace, int flags) = 0;
  virtual void EndGroup() = 0;                                 // 79
  virtual int BeginAnnotation(Generic* annotation) = 0;        // 80: nonzero when drawn here
  virtual void EndAnnotation() = 0;                            // 81
  virtual int GetClipBBox(RectRecord* out) = 0;                // 82
  virtual int GetTransparency(double* strokeAlpha, double* fillAlpha, int* blendMode) = 0;  // 83
  virtual int GetSoftMask(Generic** out) = 0;                  // 84
  virtual int BeginMarkedContent(GfxMarkedContent* record) = 0;  // 85
  virtual void EndMarkedContent(GfxMarkedContent* record) = 0;   // 86
};

class GfxImpl : public Gfx {
  GCO_CLASS(GfxImpl)

 public:
  // The save stack is bounded: a deeper save raises LimitCheck (GXE).
  static constexpr int32_t kMaxSaveDepth = 1024;

  // Class operation 5: a new state of class c (GfxImpl or a device deriving from it), set up
  // through the method table so that the device's own setters run. Every change bit is set.
  static GfxImpl* New(ClassRecord* c);

  GfxImpl() = default;
  // Clone: clones of CTM, path, text matrices and attributes, the same changes, nothing saved.
  GfxImpl(const GfxImpl& source, int);
  ~GfxImpl() override;

  void Save() override;
  // With nothing saved both warn "invalid restore" and change nothing.
  void Restore() override;
  void RestoreWithPath() override;
  void SetCTM(Matrix* ctm) override;
  Matrix* GetCTM() override { return fCTM; }
  void SetFillColor(Clr* color) override;
  void SetStrokeColor(Clr* color) override;
  void SetFillAlpha(double alpha, int alphaIsShape) override;
  void SetStrokeAlpha(double alpha, int alphaIsShape) override;
  void SetExtraFlag(int flag) override { fAttrs->ExtraFlag = flag; }
  int SetBlendMode(int mode) override;
  Clr* GetFillColor() override { return fAttrs->FillColor; }
  Clr* GetStrokeColor() override { return fAttrs->StrokeColor; }
  void SetFlatness(double flatness) override { GxAttr_SetFlatness(fAttrs, flatness); }
  void SetSmoothness(double smoothness) override { fAttrs->Smoothness = smoothness; }
  void SetStrokeAdjust(int adjust) override { fAttrs->StrokeAdjust = adjust; }
  void SetRenderingIntent(int intent) override { fAttrs->RenderingIntent = intent; }
  void SetOverprint(int strokeOverprint, int fillOverprint, int mode) override;
  void SetLineCap(int cap) override;
  void SetLineJoin(int join) override;
  void SetMiterLimit(double limit) override;
  void SetLineWidth(double width) override;
  void SetDash(int count, const double* array, double phase) override;
  void SetFont(Fnt* font) override;
  Fnt* GetFont() override { return fAttrs->Font; }
  int CanShowText() override { return 1; }
  void SetFontSize(double size) override;
  void SetCharSpacing(double spacing) override;
  void SetWordSpacing(double spacing) override;
  void SetHorizScaling(double scaling) override;
  void SetLeading(double leading) override;
  double GetLeading() override { return fAttrs->Leading; }
  void SetRenderMode(int mode) override;
  void SetRise(double rise) override;
  void BeginText() override;
  void EndText() override {}
  void MoveText(double tx, double ty) override;
  void ShiftText(double w) override { AdvanceText(w, 0, 0); }
  void SetTextMatrix(const double m[6]) override;
  void NewPath() override;
  void MoveTo(double x, double y) override;
  void LineTo(double x, double y) override;
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3) override;
  void ClosePath() override;
  void FlattenPath() override;
  void ReversePath() override;
  Pth* GetPath() override { return fPath; }
  int Stroke() override { return 0; }
  void StrokeToPath() override;
  int Fill() override { return 0; }
  int FillEvenOdd() override { return 0; }
  int ShowText(const uint8_t*, int, const char16_t*, int) override { return 0; }
  void Clip(int) override {}
  void ResetClip() override {}
  Matrix* GetTextRenderingMatrix() override;
  void AdvanceText(double w, int useCharSpacing, int useWordSpacing) override;
  void DrawImage(ImageSource*) override {}
  int BeginGlyph(const char*, int, int, double, const double*) override { return 1; }
  int EndGlyph(const char*, int) override { return 1; }
  int DeviceCall66() override { return 0; }
  void DeviceCall67() override {}
  int BeginOptionalContent(Generic*, Generic*, int visible) override { return visible & 1; }
  void EndOptionalContent(Generic*) override {}
  int BeginTextArray(int, int) override { return 1; }
  void EndTextArray() override {}
  const MatrixRecord* GetTextMatrix() override { return &fTextMatrix->m; }
  void TextPosition(double w, double* x, double* y) override;
  void ClearSoftMask() override {}
  void SetSoftMask(Generic* mask) override { gco_Release(mask); }
  int BeginMaskGroup(const RectRecord*, int, int, int, int) override { return 0; }
  Generic* EndMaskGroup(int) override { return nullptr; }
  int BeginGroup(const RectRecord*, int, int) override { return 0; }
  void EndGroup() override {}
  int BeginAnnotation(Generic*) override { return 0; }
  void EndAnnotation() override {}
  int GetClipBBox(RectRecord*) override { return 0; }
  int GetTransparency(double* strokeAlpha, double* fillAlpha, int* blendMode) override;
  int GetSoftMask(Generic**) override { return 0; }
  int BeginMarkedContent(GfxMarkedContent*) override { return 0; }
  void EndMarkedContent(GfxMarkedContent*) override {}

  uint32_t Changes() const { return fChanges; }
  // A device has taken these attributes over.
  void ClearChanges(uint32_t bits) { fChanges &= ~bits; }
  GxAttr* Attributes() { return fAttrs; }
  const MatrixRecord* GetTextLineMatrix() const { return &fTextLineMatrix->m; }
  int32_t SaveDepth() const { return fSaveDepth; }

 protected:
  // Stores a new reference in place of the one the slot held.
  template <class T>
  static void Replace(T*& slot, T* value) {
    T* old = slot;
    slot = value;
    gco_Release(old);
  }
  // Runs the setters that give a new state its defaults.
  void InitState();
  // Pops the save stack, exchanging the restored values in; the path too when asked.
  void PopState(bool withPath);
  GfxImpl* Saved() const { return fSaved; }

  GfxImpl* fSaved = nullptr;
  Matrix* fCTM = nullptr;
  Pth* fPath = nullptr;
  GxAttr* fAttrs = nullptr;
  Matrix* fTextMatrix = nullptr;
  Matrix* fTextLineMatrix = nullptr;
  uint32_t fChanges = 0;
  int32_t fSaveDepth = 0;
};

}  // namespace pdfengine
