// Fonts, text measuring and text output.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/crt16/code_pages.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/TextRun.h"

using namespace oxu::gdi;

namespace {

// A font is set only when the context was found too, so callers test `font` alone before using
// `dc`.
struct Measure {
  std::shared_ptr<DeviceContext> dc;
  std::optional<FontInstance> font;
};

Measure MeasureOn(HDC hdc) {
  Measure m;
  m.dc = Find<DeviceContext>(hdc);
  if (m.dc) m.font = CurrentFont(*m.dc);
  return m;
}

// Rounds to whole pixels before layout: an extra of 1 at a scale of 1.5 adds 2 pixels to an
// advance.
int ExtraPixels(const DeviceContext& dc) {
  return static_cast<int>(std::lround(dc.state.charExtra * dc.DeviceScaleX()));
}

// Halves round away from zero, so 5 pixels at a scale of 2 become 3 logical units.
LONG ToLogicalX(const DeviceContext& dc, double pixels) { return static_cast<LONG>(std::lround(pixels / dc.DeviceScaleX())); }
LONG ToLogicalY(const DeviceContext& dc, double pixels) { return static_cast<LONG>(std::lround(pixels / dc.DeviceScaleY())); }

}  // namespace

HFONT CreateFontIndirectW(const LOGFONTW* logical) {
  return logical ? Register<HFONT>(Font::Create(*logical)) : nullptr;
}

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics) {
  Measure m = MeasureOn(hdc);
  if (!m.font || !metrics) return FALSE;
  *metrics = m.font->Metrics();
  const DeviceContext& dc = *m.dc;
  // The font measures in device pixels, so outside MM_TEXT heights are divided by the vertical
  // scale and widths by the horizontal one.
  if (dc.state.mapMode != MM_TEXT) {
    for (LONG* v : {&metrics->tmHeight, &metrics->tmAscent, &metrics->tmDescent, &metrics->tmInternalLeading,
                    &metrics->tmExternalLeading})
      *v = ToLogicalY(dc, *v);
    metrics->tmAveCharWidth = ToLogicalX(dc, metrics->tmAveCharWidth);
    metrics->tmMaxCharWidth = ToLogicalX(dc, metrics->tmMaxCharWidth);
  }
  return TRUE;
}

// The family of the face that answers the selected font. Without a buffer: its length with the
// terminating zero; with one: the units copied, terminating zero included.
int GetTextFaceW(HDC hdc, int count, LPWSTR name) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc || !dc->state.font || !dc->state.font->HasFace()) return 0;
  const std::string& family = dc->state.font->Resolved().family;
  // The length passed leaves out the terminating zero, so `size` does as well; hence the additions
  // of one below.
  int size = MultiByteToWideChar(CP_UTF8, 0, family.data(), static_cast<int>(family.size()), nullptr, 0);
  std::u16string wide(static_cast<size_t>(size), u'\0');
  MultiByteToWideChar(CP_UTF8, 0, family.data(), static_cast<int>(family.size()), wide.data(), size);
  if (!name) return size + 1;
  if (count <= 0) return 0;
  // Room is kept for the zero: a family of 5 units with a count of 4 copies 3 units and answers 4.
  int copied = std::min(size, count - 1);
  std::memcpy(name, wide.data(), static_cast<size_t>(copied) * sizeof(char16_t));
  name[copied] = u'\0';
  return copied + 1;
}

DWORD GetGlyphIndicesW(HDC hdc, LPCWSTR text, int count, WORD* glyphs, DWORD flags) {
  Measure m = MeasureOn(hdc);
  if (!m.font || !text || !glyphs || count < 0) return GDI_ERROR;
  for (int i = 0; i < count; ++i) {
    unsigned glyph = m.font->Glyph(text[i]);
    // Glyph 0 stands for a missing character. It is reported as 0xFFFF only when the caller asked
    // for the mark.
    glyphs[i] = glyph != 0 ? static_cast<WORD>(glyph) : (flags & GGI_MARK_NONEXISTING_GLYPHS) ? 0xFFFF : 0;
  }
  return static_cast<DWORD>(count);
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size) {
  return GetTextExtentExPointW(hdc, text, count, 0, nullptr, nullptr, size);
}

// Extents of the first 1, 2, ... units in `extents`, and in `fit` how many fit in `maxExtent`.
BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR text, int count, int maxExtent, LPINT fit, LPINT extents, SIZE* size) {
  Measure m = MeasureOn(hdc);
  if (!m.font || !size || count < 0 || (count > 0 && !text)) return FALSE;
  // The run has one advance per unit, which lets the loop below index it by `i`, surrogate pairs
  // included.
  TextRun run = LayOutText(*m.font, text, count, false, ExtraPixels(*m.dc));
  double total = 0;
  int fits = 0;
  for (int i = 0; i < count; ++i) {
    total += run.advances[static_cast<size_t>(i)];
    // The running total is converted, not each advance, so rounding errors do not add up. Three
    // advances of 3 pixels at a scale of 2 give 2, 3 and 5, where rounding them singly would end
    // at 6.
    LONG logical = ToLogicalX(*m.dc, total);
    if (extents) extents[i] = logical;
    if (logical <= maxExtent) fits = i + 1;
  }
  if (fit) *fit = fits;
  // With a count of zero the width is 0, but the height is still that of a line.
  size->cx = ToLogicalX(*m.dc, total);
  size->cy = ToLogicalY(*m.dc, m.font->Metrics().tmHeight);
  return TRUE;
}

BOOL GetCharABCWidthsW(HDC hdc, UINT first, UINT last, ABC* widths) {
  Measure m = MeasureOn(hdc);
  // Both ends are included, so `widths` needs last - first + 1 entries. The upper bound also keeps
  // `c` from wrapping round, which would make the loop endless for the largest UINT.
  if (!m.font || !widths || last < first || last > 0x10FFFF) return FALSE;
  for (UINT c = first; c <= last; ++c) {
    ABC abc = m.font->Abc(m.font->Glyph(c));
    if (m.dc->state.mapMode != MM_TEXT) {
      abc.abcA = ToLogicalX(*m.dc, abc.abcA);
      abc.abcB = static_cast<UINT>(ToLogicalX(*m.dc, abc.abcB));
      abc.abcC = ToLogicalX(*m.dc, abc.abcC);
    }
    widths[c - first] = abc;
  }
  return TRUE;
}

BOOL GetCharABCWidthsI(HDC hdc, UINT first, UINT count, const WORD* glyphs, ABC* widths) {
  Measure m = MeasureOn(hdc);
  if (!m.font || !widths) return FALSE;
  for (UINT i = 0; i < count; ++i) {
    // Without an array the glyphs are the `count` consecutive indexes from `first`; with one,
    // `first` is ignored.
    ABC abc = m.font->Abc(glyphs ? glyphs[i] : first + i);
    if (m.dc->state.mapMode != MM_TEXT) {
      abc.abcA = ToLogicalX(*m.dc, abc.abcA);
      abc.abcB = static_cast<UINT>(ToLogicalX(*m.dc, abc.abcB));
      abc.abcC = ToLogicalX(*m.dc, abc.abcC);
    }
    widths[i] = abc;
  }
  return TRUE;
}

UINT SetTextAlign(HDC hdc, UINT align) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc) return GDI_ERROR;
  UINT previous = dc->state.textAlign;
  // Stored unchecked and read when text is drawn. With TA_UPDATECP set, ExtTextOutW starts from
  // the context's position and moves it.
  dc->state.textAlign = align;
  return previous;
}

UINT GetTextAlign(HDC hdc) {
  auto dc = Find<DeviceContext>(hdc);
  return dc ? dc->state.textAlign : GDI_ERROR;
}

int SetTextCharacterExtra(HDC hdc, int extra) {
  auto dc = Find<DeviceContext>(hdc);
  // Zero and negative extras are possible settings, so failure is told by the lowest int instead.
  if (!dc) return static_cast<int>(0x80000000);
  int previous = dc->state.charExtra;
  dc->state.charExtra = extra;
  return previous;
}

int GetTextCharacterExtra(HDC hdc) {
  auto dc = Find<DeviceContext>(hdc);
  return dc ? dc->state.charExtra : static_cast<int>(0x80000000);
}

// Advances given in `dx` (logical units, one per unit) replace the font's. Where a logical unit
// is a fraction of a pixel (MM_HIMETRIC), the glyphs keep the fractions of their places.
BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const INT* dx) {
  Measure m = MeasureOn(hdc);
  // The upper bound keeps the cast to int for LayOutText from turning negative.
  if (!m.font || (count > 0 && !text) || count > 0x7FFFFFFF) return FALSE;
  DeviceContext& dc = *m.dc;
  TextRun run = LayOutText(*m.font, text, static_cast<int>(count), (options & ETO_GLYPH_INDEX) != 0, ExtraPixels(dc));
  // Replaces the whole advance, the character extra included, and does not round: 5 units at a
  // scale of 0.5 advance 2.5 pixels.
  if (dx)
    for (UINT i = 0; i < count; ++i) run.advances[i] = dx[i] * dc.DeviceScaleX();
  bool updates = (dc.state.textAlign & TA_UPDATECP) != 0;
  // Under TA_UPDATECP the `x` and `y` arguments are ignored.
  POINT reference = updates ? dc.state.position : POINT{x, y};
  DPoint origin;
  dc.ToDevice(reference.x, reference.y, origin.x, origin.y);
  std::optional<RECT> box;
  if (rect) {
    POINT a = dc.ToDevicePoint({rect->left, rect->top}), b = dc.ToDevicePoint({rect->right, rect->bottom});
    // A mapping may flip an axis, as MM_HIMETRIC does with y, so the corners are sorted again in
    // device space.
    box = RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }
  const char16_t* characters = (options & ETO_GLYPH_INDEX) != 0 ? nullptr : text;
  DPoint end = DrawTextRun(dc, *m.font, run, characters, origin, dc.state.textAlign, options, box ? &*box : nullptr);
  if (updates) {
    // The end point comes back in device space and is rounded to whole logical units, from which
    // the next call continues.
    double lx, ly;
    dc.ToLogical(end.x, end.y, lx, ly);
    dc.state.position = {static_cast<LONG>(std::lround(lx)), static_cast<LONG>(std::lround(ly))};
  }
  return TRUE;
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count) {
  // Must come before the cast, which would turn a negative count into a huge one.
  if (count < 0) return FALSE;
  return ExtTextOutW(hdc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}
