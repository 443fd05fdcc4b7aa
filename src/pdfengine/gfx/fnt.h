// The base of every font the engine draws, measures or writes. It fixes the operations all fonts
// answer and gives the defaults: no widths, no glyph bitmaps or outlines, a standard substitute
// chosen from the style flags and the name.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class CharEnc;
class CharMap;
class PdfDictionary;

// Style flags of a font descriptor, and the engine's own narrow bit.
enum FntFlag : uint32_t {
  kFntFixedPitch = 0x1,
  kFntSerif = 0x2,
  kFntSymbolic = 0x4,
  kFntScript = 0x8,
  kFntItalic = 0x40,
  kFntNarrow = 0x80,
  kFntAllCap = 0x10000,
  kFntBold = 0x40000,
};

// A glyph bitmap: the size, the offsets of its top left corner from the glyph origin (top is the
// top row's height above the baseline, y upwards), its rows (depth 1 or 8 bits per pixel, top row
// first) in one buffer from rt_alloc, and the pen advance in 1/64 pixel.
struct FntGlyphBitmap {
  int32_t width = 0;
  int32_t height = 0;
  int32_t left = 0;
  int32_t top = 0;
  int32_t depth = 1;
  int32_t rowBytes = 0;
  uint8_t* buffer = nullptr;
  int32_t advanceX = 0;
  int32_t advanceY = 0;
};

// A glyph outline in 1/64 units of the font's rendering matrix (y upwards): per contour its point count, the points as (x, y)
// pairs, a flag per point (non-zero starts a cubic curve of three points) and the fill rule.
struct FntOutline {
  int32_t contourCount = 0;
  int32_t* pointCounts = nullptr;
  int32_t* points = nullptr;
  uint8_t* flags = nullptr;
  int32_t evenOdd = 0;
};

class Fnt : public Generic {
  GCO_CLASS(Fnt)

 public:
  static constexpr int kNameSize = 128;

  // Class operation 5: an instance of the class with encoding 1 and the font matrix
  // [0.001 0 0 0.001 0 0].
  static Fnt* New(ClassRecord* c);
  // 6: style flags from a name: "Serif" without "Sans", and after the first "-" the words Bold or
  // Medium, Italic or Oblique, Narrow or Condensed.
  static uint32_t StyleFromName(const char* name);

  Generic* Clone() const override;                  // 3: raises AbstractMethod
  virtual int IsSame(const Fnt* other) const;       // 4
  virtual int GetKind() const;                      // 5
  virtual int HasFlags(uint32_t mask) const;        // 6
  virtual char* GetName();                          // 7: the name after its leading "/"
  virtual void SetMatrix(const double m[6]);        // 8: the rendering matrix
  virtual const double* GetMatrix() const;          // 9
  virtual const double* GetFontMatrix() const;      // 10
  virtual const double* GetBBox() const;            // 11: text-space units
  virtual int HasWidths() const;                    // 12
  virtual double GetWidth(int code);                // 13: advance at size 1
  virtual double GetAvgWidth();                     // 14
  virtual void* GetObjectId();                      // 15
  virtual int GetTextQuality() const;               // 16
  virtual const char* GetStdFontName();             // 17
  virtual int IsEmbedded() const;                   // 18
  virtual FntGlyphBitmap* RenderGlyph(int code, int depth);       // 19
  virtual FntGlyphBitmap* RenderGlyphBold(int code, int depth);   // 20
  virtual FntGlyphBitmap* RenderGlyphPlain(int code, int depth);  // 21
  virtual void FreeGlyphRecord(FntGlyphBitmap* record);           // 22
  virtual int HasProgram() const;                   // 23
  virtual FntOutline* GetGlyphOutline(int code);    // 24
  virtual void FreeOutline(FntOutline* outline);    // 25
  virtual int GetEncodingId() const;                // 26
  virtual CharEnc* GetEncoding();                   // 27: made from the id on first use
  virtual CharMap* GetDingbatsMap();                // 28
  virtual int GetToUnicodeKind() const;             // 29
  // Code width: 0 for one-byte codes, nonzero for two-byte codes, negative for vertical writing.
  // The ToUnicode kind, unless the font knows its codes are single bytes.
  virtual int GetCodeMode() const { return GetToUnicodeKind(); }
  virtual CharMap* GetWidenMap();                   // 30
  virtual CharMap* GetToUnicode();                  // 31
  virtual CharMap* GetFromUnicode();                // 32
  virtual CharMap* GetCodeToUnicode();              // 33
  virtual double GetCIDWidth(int code);             // 34: slot 13
  virtual void ReplaceProgram(Generic* program);    // 35
  virtual void GetVerticalMetrics(int code, double* w1y, double* vx, double* vy);  // 36
  virtual uint32_t SetFlags(uint32_t mask, int on); // 37
  virtual void* GetProgram();                       // 38
  virtual void* GetProgramData();                   // 39

  Fnt() = default;
  ~Fnt() override;

 protected:
  // The copy of a font shares its encoding and maps (each holds a reference more).
  Fnt(const Fnt& source, int);
  void SetName(const char* name);

  int32_t fKind = 0;
  char fName[kNameSize] = {};
  uint32_t fFlags = 0;
  double fFontMatrix[6] = {0.001, 0, 0, 0.001, 0, 0};
  double fRenderMatrix[6] = {1, 0, 0, 1, 0, 0};
  double fBBox[4] = {};
  int32_t fEmbedded = 0;
  int32_t fHasProgram = 0;
  int32_t fEncodingId = 1;
  CharEnc* fEncoding = nullptr;
  int32_t fToUnicodeKind = 0;
  CharMap* fWidenMap = nullptr;
  CharMap* fToUnicode = nullptr;
  CharMap* fFromUnicode = nullptr;
  CharMap* fCodeToUnicode = nullptr;
  PdfDictionary* fSource = nullptr;  // not counted here
};

// A font of fixed metrics: every code advances by the same width. It stands for the fonts of the
// content layer where only names and widths matter.
class FntFixed : public Fnt {
  GCO_CLASS(FntFixed)

 public:
  // name with or without "/"; width in text-space units at size 1.
  static FntFixed* New(const char* name, double width, uint32_t flags = 0, int encodingId = 1);

  int HasWidths() const override { return 1; }
  double GetWidth(int) override { return fWidth; }
  double GetAvgWidth() override { return fWidth; }

 private:
  double fWidth = 0;
};

}  // namespace pdfengine
