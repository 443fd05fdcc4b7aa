// The device base: turns the graphics state into calls on a device sink. Operation by operation
// it asks the sink what it can do and does the rest itself with paths: it pushes only the
// attributes that changed, keeps the clip stack, strokes through outlines where the sink cannot
// stroke as asked, dashes paths the sink cannot dash, and draws text as glyph outlines.
#pragma once

#include "pdfengine/gfx/gfx.h"
#include "pdfengine/gfx/gfxoutlines.h"

namespace pdfengine {

class CharMap;
class GfxSink;

class GfxDv : public GfxImpl {
  GCO_CLASS(GfxDv)

 public:
  static constexpr int kMaxClips = 16;
  // Masks of the changes each kind of drawing needs at the sink.
  static constexpr uint32_t kPushFill = 0xF800E0;
  static constexpr uint32_t kPushStroke = 0xF800DF;
  static constexpr uint32_t kPushText = 0xF8FFDF;
  static constexpr uint32_t kPushTextQuery = 0xFF00;
  static constexpr uint32_t kPushPaint = 0xF800C0;  // images, groups and restore

  // Class operation 5: a device base on the sink (a reference is taken; null draws nothing),
  // starting from the sink's initial CTM and clip box.
  static GfxDv* New(GfxSink* sink);

  GfxDv() = default;
  // Clone (and so Save): the state's copy, the same sink and soft mask, clones of the font matrix
  // and of every clip path.
  GfxDv(const GfxDv& source, int);
  ~GfxDv() override;

  void Restore() override;
  void RestoreWithPath() override;
  void SetOverprint(int strokeOverprint, int fillOverprint, int mode) override;
  int CanShowText() override;
  void BeginText() override;
  void EndText() override;
  int Stroke() override;
  int Fill() override { return FillWithRule(0); }
  int FillEvenOdd() override { return FillWithRule(1); }
  // Codes (at most 1024 bytes) drawn as native text, native glyphs or glyph outlines.
  int ShowText(const uint8_t* codes, int length, const char16_t* unicode, int unicodeLength) override;
  void Clip(int fillRule) override;
  void ResetClip() override;
  Matrix* GetTextRenderingMatrix() override;
  void DrawImage(ImageSource* image) override;
  int BeginGlyph(const char* name, int code, int unicode, double width, const double* metrics) override;
  int EndGlyph(const char* name, int code) override;
  int DeviceCall66() override;
  void DeviceCall67() override;
  int BeginOptionalContent(Generic* group, Generic* properties, int visible) override;
  void EndOptionalContent(Generic* group) override;
  int BeginTextArray(int a, int b) override;
  void EndTextArray() override;
  void ClearSoftMask() override;
  void SetSoftMask(Generic* mask) override;
  int BeginMaskGroup(const RectRecord* bounds, int a, int b, int c, int d) override;
  Generic* EndMaskGroup(int a) override;
  void SetMaskTransfer(const uint8_t* table) override;
  // The sink paints a shading's shapes without smoothing their edges, so that they meet without
  // seams.
  int ShadeRegion(const RectRecord* bounds) override;
  void EndShadeRegion() override;
  int BeginGroup(const RectRecord* bounds, int colorSpace, int flags) override;
  void EndGroup() override;
  int BeginAnnotation(Generic* annotation) override;
  void EndAnnotation() override;
  int GetClipBBox(RectRecord* out) override;
  int GetSoftMask(Generic** out) override;
  int BeginMarkedContent(GfxMarkedContent* record) override;
  void EndMarkedContent(GfxMarkedContent* record) override;

  GfxSink* Sink() const { return fSink; }
  int ClipCount() const { return fClipCount; }

 private:
  friend class GfxTextRun;

  // Sends the sink the changed attributes that the mask selects, clearing their bits.
  void Push(uint32_t mask);
  int Ask(int code, void* data = nullptr) const;
  // The sink's own clip box as the bottom clip entry, while no clip of the page is set.
  void InstallDeviceClip();
  void SendClips();
  void RestoreDevice(bool withPath);
  int FillWithRule(int rule);
  bool StrokesNatively();
  int StrokeNatively();
  int StrokeAsOutline();
  double DeviceLength(double length) const;
  // The converter of text Unicode for the font's kind, or null.
  CharMap* TextConverterFor(Fnt* font) const;

  GfxSink* fSink = nullptr;
  Matrix* fFontMatrix = nullptr;
  int32_t fNativeGlyphs = 0;  // sink flag A
  int32_t fTextByCodes = 0;   // sink flag B
  Pth* fClipPaths[kMaxClips] = {};
  int32_t fClipRules[kMaxClips] = {};
  int32_t fClipCount = 0;
  int32_t fDeviceClipInstalled = 0;
  Generic* fSoftMask = nullptr;
  int32_t fGroupDepth = 0;
  int32_t fMaskGroupDepth = 0;
  // Text Unicode converters: for fonts of no particular kind, of the Symbol kind, of the dingbat kind.
  enum { kConvertOther, kConvertSymbol, kConvertDingbats, kConverterCount };
  CharMap* fTextConverters[kConverterCount] = {};
  GfxGlyphOutlines fGlyphOutlines;
};

}  // namespace pdfengine
