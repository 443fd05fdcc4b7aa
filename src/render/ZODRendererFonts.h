// Display-list fonts as the renderer sees them. The document's fonts (outlines in em units,
// embedded ones travelling with the pages) live with the display-list elements; the renderer
// realises, measures and draws with them only through these two interfaces, so that rendering
// never depends on the element code.
//
// Fonts are shared by reference count: the font manager, the renderer's current font, the page's
// set of used fonts and every text element laid out with a font hold a ZODFontRef. All of them use
// this one pointer type so that they share one count.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "foundation/OXUSmartPtr.h"
#include "geometry/DLColor.h"
#include "geometry/DLMatrix.h"
#include "geometry/DLPoint.h"
#include "geometry/DLRect.h"

namespace OXU {

class CRasterImage;
class ZODRenderer;

// Names of embedded fonts begin with this; their glyphs come with the pages, not the system.
inline constexpr char16_t kEmbeddedFontPrefix[] = u"DLFONT:";
bool IsEmbeddedFontName(const DLString& name);

// What identifies a font: two fonts of equal descriptions are the same font.
struct ZODFontDescription {
  DLString name;  // face name, "DLFONT:" prefix included
  int32_t charsetIndex = 3;
  uint8_t pitchAndFamily = 0;
  float weight = 1.0f;  // 1.0 normal, 2.0 bold
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  bool glyphIndexFont = false;  // the characters are glyph indices

  // Names compare without regard to case; weights must be exactly equal.
  bool Matches(const ZODFontDescription& other) const;
};

// Everything of the text state that a measured advance depends on.
struct ZODTextMeasureRequest {
  ZODFontDescription font;
  float height = 0.0f;
  float widthFactor = 1.0f;
  bool heightByCharHeight = false;  // the height measures the characters, not the cell
};

// A font's vertical extents per unit of text height, below and above the baseline.
struct ZODFontExtents {
  float largestDescent = 0.0f;  // the deepest glyph seen so far
  float largestAscent = 0.0f;   // the tallest glyph seen so far
  float nominalDescent = 0.0f;  // from the face's metrics
  float nominalAscent = 0.0f;

  // The extents text is laid out with: observed extents get a margin, except where they are the
  // face's own or already generous.
  float LayoutAscent() const {
    return !(largestAscent > 1.5f) && largestAscent != nominalAscent ? largestAscent * 1.05f : largestAscent;
  }
  float LayoutDescent() const { return largestDescent > nominalDescent ? largestDescent * 1.05f : largestDescent; }
};

// One run of characters for a display-list font to draw.
struct ZODGlyphRun {
  // Glyph bitmaps are blended into it; none: outlines only, each glyph handed to the renderer's
  // DrawGlyphPath in page units.
  CRasterImage* target = nullptr;
  DLMatrix view;                   // page to device
  DLRect clip;                     // device rectangle outside which characters are skipped
  DLColor color;
  DLPoint origin;                  // start of the baseline, page units
  float widthFactor = 1.0f;
  float height = 0.0f;             // page units
  float orientation = 0.0f;        // radians, counter-clockwise
  float italicAngle = 0.0f;        // radians
  const char16_t* text = nullptr;
  int count = 0;
  // Cumulative: element i is the distance from the origin to the end of character i.
  const float* advances = nullptr;
  bool heightByCharHeight = false;
  bool blend = true;        // bitmaps are blended with the renderer's opacity
  bool stroke = false;      // outlines are stroked, not filled
  bool asOutlines = false;  // outlines even where bitmaps would do
  bool debug = false;       // marks at the given and at the glyphs' own advances
};

class ZODRendererFont {
 public:
  virtual ~ZODRendererFont() = default;

  virtual const ZODFontDescription& GetDescription() const = 0;
  bool IsEmbedded() const { return IsEmbeddedFontName(GetDescription().name); }

  // One advance per character at the height, width factor and height mode.
  virtual void MeasureGlyphs(const char16_t* text, float* advances, int count, float height, float widthFactor,
                             bool heightByCharHeight) = 0;
  // The ascent and descent of the characters per unit height, and the factor from the text
  // height to the line height.
  virtual void GetVerticalMetrics(const char16_t* text, int count, bool heightByCharHeight, float* ascent,
                                  float* descent, float* heightFactor) = 0;
  virtual ZODFontExtents GetExtents() const = 0;
  virtual void DrawText(ZODRenderer* renderer, const ZODGlyphRun& run) = 0;
  // Written text keeps the glyphs it uses: they go with the font into the next fonts block.
  virtual void MarkGlyphsUsed(const char16_t* text, int count) = 0;
};

using ZODFontRef = OXUSmartPtr<ZODRendererFont>;

class ZODRendererFontManager {
 public:
  virtual ~ZODRendererFontManager() = default;

  // The font of the description, made when there is none yet; it becomes the current font.
  virtual ZODFontRef SetCurrentFont(const ZODFontDescription& description) = 0;
  // Advances in the display-list font of the request; left as they are when there is none.
  virtual void MeasureText(const char16_t* text, float* advances, int count,
                           const ZODTextMeasureRequest& request) = 0;
};

// Text in the system's TrueType faces (with borrowed faces for characters a face lacks) is
// measured by the font code, which installs itself here when it is linked in. Until then every
// character measures half the height times the width factor.
using ZODSystemTextMeasurer = void (*)(const char16_t* text, float* advances, int count,
                                       const ZODTextMeasureRequest& request);
void SetSystemTextMeasurer(ZODSystemTextMeasurer measurer);
void MeasureSystemText(const char16_t* text, float* advances, int count, const ZODTextMeasureRequest& request);

}  // namespace OXU
