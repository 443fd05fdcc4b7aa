// Measuring text in the system's fonts: a font 100 units high made from a text description,
// per-character advances at a requested height, a borrowed face for characters the requested
// one lacks, a face's vertical metrics, and fitting a run's advances to the baseline length the
// source document gave.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "foundation/SystemFonts.h"
#include "platform/gdi/GdiTypes.h"

class IMLangFontLink2;

namespace OXU {

// Keeps the font-link service of the calling thread: made on first need, tried again after a
// failure, held until the thread ends.
class OXUCFontMappingManager {
 public:
  OXUCFontMappingManager() = default;
  OXUCFontMappingManager(const OXUCFontMappingManager&) = delete;
  OXUCFontMappingManager& operator=(const OXUCFontMappingManager&) = delete;
  virtual ~OXUCFontMappingManager();

  static OXUCFontMappingManager& Instance();
  bool EnsureFontLink();
  IMLangFontLink2* GetService() const { return service_; }

 private:
  IMLangFontLink2* service_ = nullptr;
};

// Selects a font that has the character; previous receives the font that was selected. The
// substitute belongs to the font-link service: hand it back with ReleaseLinkedFont.
bool GetFontLinkedFont(HDC dc, char16_t character, HFONT* substitute, HFONT* previous);
// Selects previous again and hands the substitute back to the service.
void ReleaseLinkedFont(HDC dc, HFONT substitute, HFONT previous);

// Whether the font selected in dc has a glyph for the character.
bool FontHasGlyph(HDC dc, char16_t character);

// The description of a font 100 units high for a text request (lfWidth 0).
LOGFONTW DescribeTextFont(bool italic, float weight, bool underline, bool strikeOut, int32_t charsetIndex,
                          uint8_t pitchAndFamily, const DLString& faceName);

// Makes the font of a request, with an explicit width of the face's average width times the
// width factor, and leaves it selected; answers the font selected before.
HFONT CreateTextFont(HDC dc, bool italic, float widthFactor, float weight, bool underline, bool strikeOut,
                     int32_t charsetIndex, uint8_t pitchAndFamily, const DLString& faceName,
                     bool heightByCharHeight, LOGFONTW* description);

// One advance per character at the text height; with dc, the font selected there is used.
void MeasureTextWithFontLink(const char16_t* text, float* advances, float height, int count, float widthFactor,
                             float weight, bool italic, bool underline, bool strikeOut, int32_t charsetIndex,
                             uint8_t pitchAndFamily, const DLString& faceName, bool glyphText,
                             bool heightByCharHeight, HDC dc);

struct ZODTextMeasureRequest;
// MeasureTextWithFontLink for a renderer's request; installed as the renderer's system measurer.
void MeasureRequestInSystemFace(const char16_t* text, float* advances, int count,
                                const ZODTextMeasureRequest& request);

using TextFontMetrics = System::FaceMetrics;

// A face's vertical metrics as fractions of the font height.
TextFontMetrics GetTextFontMetrics(const DLString& faceName, int32_t charsetIndex, float weight,
                                   uint8_t pitchAndFamily, bool italic, bool underline, bool strikeOut);

// Makes the advances end exactly at length; a length of 0 becomes their sum.
void FitAdvancesToLength(int count, float* advances, float& length);
// The same for a caller that wants the width back: the sum of the advances for a width of 0.
float FitAdvancesToWidth(float* advances, int count, float width);

}  // namespace OXU
