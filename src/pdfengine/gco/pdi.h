// The engine's PDF drawing interface: one operation per content-stream operator or notification.
// The content interpreter drives it; the content writer, the adapter onto the graphics device and
// the colour capture implement it. Operations that answer an int answer 1 when the implementation
// did the whole step itself and 0 when the caller must do it through finer operations; the
// queries answer whether they filled their outputs. PDiImpl gives every slot a harmless default.
#pragma once

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class Clr;
class Fnt;
class Function;
class ImageSource;
class PdfDictionary;
class PdfItem;
class PdfLayer;
class Pth;
class ShaderData;
struct PDiTextItem;

class PDi : public Generic {
  GCO_CLASS(PDi)

 public:
  virtual void Begin(PdfDictionary* page, double x1, double y1) = 0;  // 4: x1, y1: the clip box's upper right
  virtual void End() = 0;                                               // 5
  virtual void Save() = 0;                                              // 6 q
  virtual void Restore() = 0;                                           // 7 Q
  virtual void SaveForImage() = 0;                                      // 8 q
  virtual void RestoreForImage() = 0;                                   // 9
  virtual void GetBaseMatrix(double out[6]) = 0;                        // 10: default user space
  virtual void GetMatrix(double out[6]) = 0;                            // 11: the current matrix
  virtual void SetMatrix(const double m[6]) = 0;                        // 12 cm
  virtual void Concat(const double m[6]) = 0;                           // 13 cm
  virtual void SetFlatness(double flatness) = 0;                        // 14 i
  virtual void SetLineCap(int cap) = 0;                                 // 15 J
  virtual void SetDash(int count, const double* array, double phase) = 0;  // 16 d
  virtual void SetLineJoin(int join) = 0;                               // 17 j
  virtual void SetLineWidth(double width) = 0;                          // 18 w
  virtual void SetMiterLimit(double limit) = 0;                         // 19 M
  virtual int SetExtGState(const char* resourceName, PdfDictionary* state) = 0;  // 20 gs
  // 21: -1 keeps a value.
  virtual void SetOverprint(int strokeOverprint, int fillOverprint, int mode) = 0;
  virtual void SetSmoothness(double smoothness) = 0;                    // 22
  virtual void SetStrokeAdjust(int adjust) = 0;                         // 23
  virtual void SetGray(double gray, int stroke) = 0;                    // 24 g G
  virtual void SetRGB(const double rgb[3], int stroke) = 0;             // 25 rg RG
  virtual void SetCMYK(const double cmyk[4], int stroke) = 0;           // 26 k K
  // 27 cs CS: consumes one reference to the colour space.
  virtual void SetColorSpace(const char* resourceName, Clr* space, int stroke) = 0;
  virtual void SetColor(int count, const double* components, int stroke) = 0;  // 28 sc SC
  virtual void SetColorN(int count, const double* components, const char* patternName, PdfItem* pattern,
                         int stroke) = 0;                               // 29 scn SCN
  virtual void SetRenderingIntent(int intent) = 0;                      // 30 ri
  virtual void SetAlpha(double alpha, int stroke, int alphaIsShape) = 0;  // 31
  virtual void SetBlendMode(int mode) = 0;                              // 32: 0 Normal
  virtual void MoveTo(const double p[2]) = 0;                           // 33 m
  virtual void LineTo(const double p[2]) = 0;                           // 34 l
  // 35: kind 0 "c" (six numbers), 1 "v" and 2 "y" (four).
  virtual void CurveTo(const double* points, int kind) = 0;
  virtual void Rectangle(const double r[4]) = 0;                        // 36 re: x, y, width, height
  virtual void ClosePath() = 0;                                         // 37 h
  virtual void EndPath() = 0;                                           // 38 n: applies a pending clip
  virtual void Stroke() = 0;                                            // 39 S
  virtual void CloseStroke() = 0;                                       // 40 s
  virtual void Fill(int evenOdd) = 0;                                   // 41 f f*
  virtual void FillStroke(int evenOdd) = 0;                             // 42 B B*
  virtual void CloseFillStroke(int evenOdd) = 0;                        // 43 b b*
  virtual void Clip(int evenOdd) = 0;                                   // 44 W W*: takes effect at n
  virtual void ClipToPath(int evenOdd, Pth* path) = 0;                  // 45
  virtual void SetCharSpacing(double spacing) = 0;                      // 46 Tc
  virtual void SetWordSpacing(double spacing) = 0;                      // 47 Tw
  virtual void SetHorizScaling(double scaling) = 0;                     // 48 Tz
  virtual void SetLeading(double leading) = 0;                          // 49 TL
  virtual void SetFont(const char* resourceName, Fnt* font, double size) = 0;  // 50 Tf
  virtual void SetTextRender(int mode) = 0;                             // 51 Tr
  virtual void SetTextRise(double rise) = 0;                            // 52 Ts
  virtual void SetTextMatrix(const double m[6]) = 0;                    // 53 Tm
  virtual int SetCharWidth(const double w[2]) = 0;                      // 54 d0
  virtual int SetCacheDevice(const double w[6]) = 0;                    // 55 d1
  virtual void TextObject(int end) = 0;                                 // 56 BT (0), ET (non-zero)
  virtual void TextMove(const double t[2]) = 0;                         // 57 Td
  virtual void TextMoveLeading(const double t[2]) = 0;                  // 58 TD
  virtual void NextLine() = 0;                                          // 59 T*
  virtual void ShowText(const unsigned char* bytes, int length) = 0;    // 60 Tj
  virtual void NextLineShowText(const unsigned char* bytes, int length) = 0;  // 61 '
  // 62 ": s holds the word spacing, then the character spacing.
  virtual void SpacingShowText(const unsigned char* bytes, int length, const double s[2]) = 0;
  virtual int ShowTextArray(const PDiTextItem* items, int count) = 0;   // 63 TJ
  virtual void Compatibility(int end) = 0;                              // 64 BX (0), EX (non-zero)
  // 65 BMC BDC: owner is the dictionary whose content runs (none in a pattern cell or glyph).
  virtual void BeginMarked(PdfDictionary* owner, const char* tag, PdfItem* properties) = 0;
  virtual void EndMarked() = 0;                                         // 66 EMC
  virtual void MarkPoint(PdfDictionary* owner, const char* tag, PdfItem* properties) = 0;  // 67 MP DP
  virtual void DrawImage(ImageSource* image) = 0;                       // 68: an image decoded by the caller
  virtual int DoImage(const char* resourceName, PdfItem* xobject) = 0;  // 69 Do
  virtual int DoForm(const char* resourceName, PdfItem* xobject) = 0;   // 70 Do
  virtual int DoShading(const char* resourceName, PdfItem* shading) = 0;  // 71 sh
  virtual int ShadeRegion(const double bounds[4], int reserved1, int reserved2, ShaderData* data) = 0;  // 72
  virtual void EndShadeRegion() = 0;                                    // 73
  // 74: answers whether the content is to be drawn.
  virtual int BeginOptional(const char* groupName, int visible, PdfLayer* group) = 0;
  virtual void EndOptional(const char* groupName) = 0;                  // 75
  virtual void ClearSoftMask() = 0;                                     // 76
  virtual void Spare() = 0;                                             // 77
  virtual int BeginSoftMask(const double bounds[4], int components, const double* backdrop, int luminosity,
                            Function* transfer) = 0;                    // 78
  virtual int EndSoftMask(int* scratch) = 0;                            // 79
  // 80: flags 1 isolated, 2 knockout; answers non-zero when a group began.
  virtual int BeginGroup(const double bounds[4], int components, int flags) = 0;
  virtual void EndGroup() = 0;                                          // 81
  virtual int BeginAnnotation(PdfDictionary* annotation) = 0;           // 82
  virtual void EndAnnotation() = 0;                                     // 83
  virtual int GetClipBounds(double out[4]) = 0;                         // 84: x0 y0 x1 y1
  virtual int GetTransparency(double* strokeAlpha, double* fillAlpha, int* softMaskActive) = 0;  // 85
  virtual int GetBlendFlag(int* out) = 0;                               // 86
};

}  // namespace pdfengine
