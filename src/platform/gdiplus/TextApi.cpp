// Text: font families and fonts found through fontconfig, string formats, and one-line layouts
// measured from the faces' advances and drawn as filled glyph outlines. Each line is laid out
// once from its advances (prefix sums), so that trimming a long text to a box needs no
// measuring per character.
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/FontFace.h"
#include "platform/gdi/FontResolver.h"
#include "platform/gdiplus/Drawing.h"
#include "platform/gdiplus/GdiPlus.h"
#include "platform/gdiplus/Paint.h"
#include "platform/gdiplus/Startup.h"

using namespace oxu::gdiplus;

// Resolves font names to faces, lays text out line by line and fills its glyph outlines. A family
// holds just a name; GdipCreateFont turns it, with a style and size, into an opened face and an em
// size. GdipMeasureString and GdipDrawString both go through Place, which splits, lays out, trims
// and positions the lines, so measured and drawn text agree.
struct GpFontFamily {
  std::string name;
};

// Holds its own copy of the family name and a share in the face, so the family can be deleted
// while the font is in use.
struct GpFont {
  std::string family;
  std::shared_ptr<oxu::gdi::FontFace> face;
  // In pixels whatever unit the font was created with; divided by the face's units per em it gives
  // the scale from font units to pixels.
  double emPixels = 0;
};

// Place falls back on a default-made format when the caller passes none, so these initial values
// also decide how text without a format looks.
struct GpStringFormat {
  GpStringAlignment align = StringAlignmentNear;
  GpStringAlignment lineAlign = StringAlignmentNear;
  GpStringTrimming trimming = StringTrimmingCharacter;
};

namespace {

constexpr char16_t kEllipsis = u'\u2026';
constexpr double kPointsPerInch = 72.0;
constexpr double kPixelsPerInch = 96.0;

std::string Utf8(const WCHAR* name) {
  std::string out;
  // A null name gives an empty string. U+00E9 takes the two-byte branch: 0xC0 | 3 = 0xC3, then
  // 0x80 | 0x29 = 0xA9.
  for (; name != nullptr && *name != 0; ++name) {
    char16_t c = *name;
    if (c < 0x80) out += static_cast<char>(c);
    else if (c < 0x800) out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
    else
      out += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
              static_cast<char>(0x80 | (c & 0x3F))};
  }
  return out;
}

// Names fontconfig answers with a metric-compatible face of another name.
bool IsStandIn(const std::string& asked, const std::string& found) {
  static const char* const kStandIns[] = {"Arial", "Times New Roman", "Courier New", "MS Shell Dlg",
                                          "MS Sans Serif", "Microsoft Sans Serif"};
  if (found.rfind("Liberation", 0) != 0) return false;
  return std::any_of(std::begin(kStandIns), std::end(kStandIns),
                     [&](const char* name) { return strcasecmp(asked.c_str(), name) == 0; });
}

// `glyphs` and `x` run in parallel, and `width` is where the next glyph would go. Trim has to keep
// all three in step.
struct Line {
  std::vector<unsigned> glyphs;
  std::vector<double> x;  // pen position before each glyph, pixels from the line's start
  double width = 0;
};

// Each 16-bit unit gives one glyph, placed at the sum of the advances before it. With 1000 units
// per em, a 20 pixel em and advances of 500 and 250, `x` is 0 and 10 and the width 15.
Line LayOut(const GpFont& font, const char16_t* text, size_t length) {
  Line line;
  const double scale = font.emPixels / font.face->Metrics().unitsPerEm;
  line.glyphs.reserve(length);
  line.x.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    unsigned glyph = font.face->GlyphIndex(text[i]);
    line.glyphs.push_back(glyph);
    line.x.push_back(line.width);
    line.width += font.face->Box(glyph).advance * scale;
  }
  return line;
}

// The line cut to `room` pixels: the longest start that fits, with an ellipsis after it for the
// ellipsis trimmings.
void Trim(Line& line, const GpFont& font, double room, GpStringTrimming trimming) {
  if (line.width <= room || trimming == StringTrimmingNone) return;
  Line ellipsis;
  // Relies on the ellipsis modes coming last in the enumeration.
  const bool withEllipsis = trimming >= StringTrimmingEllipsisCharacter;
  if (withEllipsis) ellipsis = LayOut(font, &kEllipsis, 1);
  // Room narrower than the ellipsis makes this negative: no glyph is kept and the line becomes the
  // ellipsis alone.
  const double left = room - ellipsis.width;
  const size_t n = line.glyphs.size();
  // A glyph ends where the next one starts, and the last one at the line's width.
  auto endOf = [&](size_t count) { return count < n ? line.x[count] : line.width; };
  size_t keep = 0;
  while (keep < n && endOf(keep + 1) <= left) ++keep;
  // Has to come before the resizing, since `endOf` reads the start of the first dropped glyph.
  // With glyphs at 0, 10 and 20, width 30, room 25 and an ellipsis of 8, 17 pixels are left: one
  // glyph stays, the ellipsis goes at 10 and the width becomes 18.
  line.width = keep == 0 ? 0 : endOf(keep);
  line.glyphs.resize(keep);
  line.x.resize(keep);
  if (!withEllipsis) return;
  line.glyphs.push_back(ellipsis.glyphs[0]);
  line.x.push_back(line.width);
  line.width += ellipsis.width;
}

double LineSpacing(const GpFont& font) {
  const auto& m = font.face->Metrics();
  // The descender is negative below the baseline, so subtracting it adds its depth: 900 + 200 +
  // 100 units at 1000 per em and a 20 pixel em make 24 pixels.
  return (m.hheaAscender - m.hheaDescender + m.lineGap) * font.emPixels / m.unitsPerEm;
}

// Distance from a line's top to its baseline. It leaves the line gap out, so that gap falls below
// the glyphs.
double Ascent(const GpFont& font) {
  const auto& m = font.face->Metrics();
  return m.hheaAscender * font.emPixels / m.unitsPerEm;
}

struct Placed {
  Line line;
  double left = 0;  // where the line's first glyph starts
  // The top edge, not the baseline; GdipDrawString adds the ascent.
  double top = 0;
};

// The lines of a text placed in (or about) the layout box; `bounds` the padded box they fill.
std::vector<Placed> Place(const GpFont& font, const WCHAR* text, INT length, const GpRectF* layout,
                          const GpStringFormat* format, GpRectF& bounds) {
  static const GpStringFormat kDefault;
  const GpStringFormat& f = format != nullptr ? *format : kDefault;
  // Kept free at both ends of a line: a 24 pixel em in a box 100 wide pads by 4 and leaves 92 for
  // glyphs.
  const double pad = font.emPixels / 6;
  const double spacing = LineSpacing(font);
  // A negative length means the text runs to its terminating null.
  const size_t count = length < 0 ? std::char_traits<char16_t>::length(text) : static_cast<size_t>(length);
  // A layout with no positive size serves as an anchor point: its position counts, but nothing is
  // trimmed. With one positive size, the other direction stays unbounded.
  const bool boxed = layout != nullptr && (layout->Width > 0 || layout->Height > 0);
  const double x0 = layout != nullptr ? layout->X : 0, y0 = layout != nullptr ? layout->Y : 0;
  std::vector<Placed> lines;
  double widest = 0;
  // The `<=` gives an empty text one line, and a final line break an empty line after it: for
  // "a\n" `start` goes 0, 2, 3 and yields "a" and "".
  for (size_t start = 0; start <= count;) {
    size_t end = start;
    while (end < count && text[end] != u'\n') ++end;
    // A carriage return before the line break, or at the end of the text, is not laid out as a
    // glyph.
    size_t visible = end > start && text[end - 1] == u'\r' ? end - 1 : end;
    Placed placed;
    placed.line = LayOut(font, text + start, visible - start);
    if (boxed && layout->Width > 0) Trim(placed.line, font, std::max(0.0, layout->Width - 2 * pad), f.trimming);
    widest = std::max(widest, placed.line.width);
    lines.push_back(std::move(placed));
    start = end + 1;
  }
  const double textHeight = spacing * static_cast<double>(lines.size());
  const double boxWidth = boxed && layout->Width > 0 ? layout->Width : 0;
  const double boxHeight = boxed && layout->Height > 0 ? layout->Height : 0;
  // With no room the origin itself is the anchor: a size of 40 at origin 100 starts at 80 when
  // centred and at 60 when far.
  auto along = [](GpStringAlignment align, double origin, double room, double size) {
    if (align == StringAlignmentCenter) return origin + (room - size) / 2;
    if (align == StringAlignmentFar) return origin + room - size;
    return origin;
  };
  const double top = along(f.lineAlign, y0, boxHeight, textHeight);
  for (size_t i = 0; i < lines.size(); ++i) {
    // The padding takes part in the alignment and is then stepped over. A 32 pixel line with
    // padding 4, set far in a box from 0 to 100, starts at 100 - 40 + 4 = 64 and ends 4 short of
    // the edge.
    lines[i].left = along(f.align, x0, boxWidth, lines[i].line.width + 2 * pad) + pad;
    lines[i].top = top + spacing * static_cast<double>(i);
  }
  // An empty text measures zero by zero, although `lines` still holds one empty line.
  double width = count == 0 ? 0 : widest + 2 * pad;
  if (boxWidth > 0) width = std::min(width, boxWidth);
  bounds = {static_cast<REAL>(along(f.align, x0, boxWidth, width)), static_cast<REAL>(top),
            static_cast<REAL>(width), static_cast<REAL>(count == 0 ? 0 : textHeight)};
  return lines;
}

}  // namespace

GpStatus GdipCreateFontFamilyFromName(const WCHAR* name, void*, GpFontFamily** family) {
  GpStatus status = Admit(name && family);
  if (status != Ok) return status;
  const std::string asked = Utf8(name);
  oxu::gdi::ResolvedFace face;
  if (asked.empty() || !oxu::gdi::ResolveFace(asked, 400, false, face)) return FontFamilyNotFound;
  if (strcasecmp(face.family.c_str(), asked.c_str()) != 0 && !IsStandIn(asked, face.family)) return FontFamilyNotFound;
  *family = new GpFontFamily{asked};
  return Ok;
}

GpStatus GdipGetGenericFontFamilySansSerif(GpFontFamily** family) {
  GpStatus status = Admit(family != nullptr);
  // No lookup happens here; the name is first resolved in GdipCreateFont.
  if (status == Ok) *family = new GpFontFamily{"Liberation Sans"};
  return status;
}

GpStatus GdipDeleteFontFamily(GpFontFamily* family) {
  GpStatus status = Admit(family != nullptr);
  if (status == Ok) delete family;
  return status;
}

GpStatus GdipCreateFont(const GpFontFamily* family, REAL size, INT style, GpUnit unit, GpFont** font) {
  // NaN fails `size > 0` and infinity fails `isfinite`. World units count as pixels, while points
  // are converted: 12 points become 12 * 96 / 72 = 16 pixels.
  GpStatus status = Admit(family && font && size > 0 && std::isfinite(size) &&
                          (unit == UnitPoint || unit == UnitPixel || unit == UnitWorld));
  if (status != Ok) return status;
  oxu::gdi::ResolvedFace resolved;
  if (!oxu::gdi::ResolveFace(family->name, (style & FontStyleBold) ? 700 : 400, (style & FontStyleItalic) != 0,
                             resolved))
    return FontFamilyNotFound;
  // A name can resolve and its file still fail to open; both cases report the same status.
  auto face = oxu::gdi::FontFace::Open(resolved.path, resolved.index);
  if (!face) return FontFamilyNotFound;
  *font = new GpFont{family->name, face, unit == UnitPoint ? size * kPixelsPerInch / kPointsPerInch : size};
  return Ok;
}

GpStatus GdipDeleteFont(GpFont* font) {
  GpStatus status = Admit(font != nullptr);
  if (status == Ok) delete font;
  return status;
}

// Both unnamed arguments are ignored, so a new format starts with the struct's defaults.
GpStatus GdipCreateStringFormat(INT, WORD, GpStringFormat** format) {
  GpStatus status = Admit(format != nullptr);
  if (status == Ok) *format = new GpStringFormat;
  return status;
}

GpStatus GdipDeleteStringFormat(GpStringFormat* format) {
  GpStatus status = Admit(format != nullptr);
  if (status == Ok) delete format;
  return status;
}

GpStatus GdipSetStringFormatAlign(GpStringFormat* format, GpStringAlignment align) {
  GpStatus status = Admit(format && align >= StringAlignmentNear && align <= StringAlignmentFar);
  if (status == Ok) format->align = align;
  return status;
}

GpStatus GdipSetStringFormatLineAlign(GpStringFormat* format, GpStringAlignment align) {
  GpStatus status = Admit(format && align >= StringAlignmentNear && align <= StringAlignmentFar);
  if (status == Ok) format->lineAlign = align;
  return status;
}

GpStatus GdipSetStringFormatTrimming(GpStringFormat* format, GpStringTrimming trimming) {
  GpStatus status = Admit(format && trimming >= StringTrimmingNone && trimming <= StringTrimmingEllipsisPath);
  if (status == Ok) format->trimming = trimming;
  return status;
}

GpStatus GdipMeasureString(GpGraphics* graphics, const WCHAR* text, INT length, const GpFont* font,
                           const GpRectF* layout, const GpStringFormat* format, GpRectF* bounds,
                           INT* codepointsFitted, INT* linesFilled) {
  GpStatus status = Admit(graphics && text && font && bounds);
  if (status != Ok) return status;
  // Place writes the caller's bounds directly; `layout` and `format` may both be null.
  std::vector<Placed> lines = Place(*font, text, length, layout, format, *bounds);
  if (codepointsFitted != nullptr) {
    size_t fitted = 0;
    for (const Placed& placed : lines) fitted += placed.line.glyphs.size();
    *codepointsFitted = static_cast<INT>(fitted);
  }
  if (linesFilled != nullptr) *linesFilled = static_cast<INT>(lines.size());
  return Ok;
}

GpStatus GdipDrawString(GpGraphics* graphics, const WCHAR* text, INT length, const GpFont* font, const GpRectF* layout,
                        const GpStringFormat* format, const GpBrush* brush) {
  Paint* paint = brush != nullptr ? PaintOf(const_cast<GpBrush*>(brush)) : nullptr;
  GpStatus status = AdmitDrawing(graphics, text && font && layout && paint);
  if (status != Ok) return status;
  GpRectF bounds{};
  std::vector<Placed> lines = Place(*font, text, length, layout, format, bounds);
  const double scale = font->emPixels / font->face->Metrics().unitsPerEm;
  const double ascent = Ascent(*font);
  Outline outline;
  for (const Placed& placed : lines) {
    const double baseline = placed.top + ascent;
    for (size_t i = 0; i < placed.line.glyphs.size(); ++i) {
      const double origin = placed.left + placed.line.x[i];
      // Font outlines have y growing upwards and pixels downwards, hence the subtraction from the
      // baseline. The glyphs of all lines gather in one outline and are filled by a single call.
      for (const auto& point : font->face->GlyphOutline(placed.line.glyphs[i]))
        outline.push_back({origin + point.x * scale, baseline - point.y * scale, point.type});
    }
  }
  // Text follows its own rendering hint instead of the smoothing set for shapes. The setting is
  // saved here and put back after the fill; otherwise later shapes would be drawn with the text's
  // choice.
  const GpSmoothingMode smoothing = graphics->settings.smoothing;
  const GpTextRenderingHint hint = graphics->settings.textHint;
  graphics->settings.smoothing = hint == TextRenderingHintAntiAlias || hint == TextRenderingHintAntiAliasGridFit ||
                                         hint == TextRenderingHintClearTypeGridFit || hint == TextRenderingHintSystemDefault
                                     ? SmoothingModeAntiAlias
                                     : SmoothingModeNone;
  // The winding rule keeps overlapping contours that turn the same way solid, where the alternate
  // rule would leave holes.
  FillOutline(*graphics, *paint, outline, FillModeWinding);
  graphics->settings.smoothing = smoothing;
  return Ok;
}
