// Making pens and brushes, and the drawing state that decides how they paint.
#include "platform/gdi/Gdi.h"
#include "platform/gdi/DeviceContext.h"

using namespace oxu::gdi;

namespace {

// The colour setters mask to 24 bits, so this failure value cannot be mistaken for a colour they
// stored.
constexpr COLORREF CLR_INVALID_VALUE = 0xFFFFFFFF;
constexpr DWORD kMaxStyleEntries = 16;

// Shared by the brush creators and ExtCreatePen; null means an unsupported style, a bad hatch or a
// pattern bitmap that could not be found or cloned.
std::shared_ptr<Brush> MakeBrush(const LOGBRUSH& lb) {
  switch (lb.lbStyle) {
    case BS_SOLID:
    case BS_NULL:
      return std::make_shared<Brush>(lb.lbStyle, lb.lbColor & 0xFFFFFF, 0, nullptr);
    case BS_HATCHED:
      // The hatch is unsigned here, so one upper bound is enough: a negative value cast into it
      // becomes huge and fails.
      if (lb.lbHatch > HS_DIAGCROSS) return nullptr;
      return std::make_shared<Brush>(BS_HATCHED, lb.lbColor & 0xFFFFFF, static_cast<int>(lb.lbHatch), nullptr);
    case BS_PATTERN: {
      // For patterns lbHatch carries the bitmap handle. The brush holds a clone, so it does not
      // depend on the caller's bitmap afterwards.
      auto bitmap = Find<Bitmap>(reinterpret_cast<const void*>(lb.lbHatch));
      auto copy = bitmap ? bitmap->Clone() : nullptr;
      return copy ? std::make_shared<Brush>(BS_PATTERN, 0, 0, copy) : nullptr;
    }
    default:
      return nullptr;
  }
}

// Swaps one state field, picked by member pointer, and returns the old value in the API's type.
// Nothing is range-checked here, so callers must validate the value first.
template <class Field, class Value>
Value Exchange(HDC hdc, Field DcState::*field, Value value, Value failure) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc) return failure;
  Value previous = static_cast<Value>(dc->state.*field);
  dc->state.*field = static_cast<Field>(value);
  return previous;
}

template <class Field>
Field Read(HDC hdc, Field DcState::*field, Field failure) {
  auto dc = Find<DeviceContext>(hdc);
  return dc ? dc->state.*field : failure;
}

}  // namespace

HPEN CreatePen(int style, int width, COLORREF colour) {
  if (style < static_cast<int>(PS_SOLID) || style > static_cast<int>(PS_INSIDEFRAME)) return nullptr;
  auto pen = std::make_shared<Pen>();
  pen->style = static_cast<UINT>(style);
  // Negative widths become 0, which IsGeometric treats like width 1: a pen drawn pixel by pixel.
  pen->width = width < 0 ? 0 : width;
  pen->colour = colour & 0xFFFFFF;
  // Wide pens of CreatePen are round-capped geometric pens; their dashes become solid.
  if (pen->width > 1 && style >= static_cast<int>(PS_DASH) && style <= static_cast<int>(PS_DASHDOTDOT))
    pen->style = PS_SOLID;
  return Register<HPEN>(pen);
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount, const DWORD* styleEntries) {
  if (!brush) return nullptr;
  bool geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
  UINT line = style & PS_STYLE_MASK;
  // Pens that are not geometric must be exactly one pixel wide and have a solid brush.
  if (!geometric && (width != 1 || brush->lbStyle != BS_SOLID)) return nullptr;
  if (geometric && line == PS_ALTERNATE) return nullptr;
  // A user style needs 1 to 16 entries and a non-null array; with any other line style a non-zero
  // count is refused.
  if (line == PS_USERSTYLE ? (styleCount == 0 || styleCount > kMaxStyleEntries || !styleEntries) : styleCount != 0)
    return nullptr;
  auto fill = MakeBrush(*brush);
  if (!fill) return nullptr;
  auto pen = std::make_shared<Pen>();
  // The whole style word is kept because IsGeometric reads the type bits from it once extended is
  // set.
  pen->style = style;
  // Clamped before the cast, so a width of 0x80000000 becomes 0x7FFFFFFF rather than a negative
  // int.
  pen->width = static_cast<int>(width > 0x7FFFFFFF ? 0x7FFFFFFF : width);
  // For a pattern brush this is 0, since MakeBrush gives those no colour; the pattern is reached
  // through fill.
  pen->colour = fill->colour;
  pen->extended = true;
  pen->fill = fill;
  // The entries are copied, so the caller's array need not outlive the call.
  if (line == PS_USERSTYLE) pen->userStyle.assign(styleEntries, styleEntries + styleCount);
  return Register<HPEN>(pen);
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  auto made = brush ? MakeBrush(*brush) : nullptr;
  return made ? Register<HBRUSH>(made) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  LOGBRUSH lb{BS_SOLID, colour, 0};
  return CreateBrushIndirect(&lb);
}

HBRUSH CreateHatchBrush(int hatch, COLORREF colour) {
  if (hatch < HS_HORIZONTAL || hatch > HS_DIAGCROSS) return nullptr;
  LOGBRUSH lb{BS_HATCHED, colour, static_cast<ULONG_PTR>(hatch)};
  return CreateBrushIndirect(&lb);
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
  // The handle travels in lbHatch, where MakeBrush looks for it.
  LOGBRUSH lb{BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(bitmap)};
  return CreateBrushIndirect(&lb);
}

int SetROP2(HDC hdc, int rop) {
  // Valid operations start at 1, so 0 is free to signal both a bad code and an unknown context.
  if (rop < R2_BLACK || rop > R2_WHITE) return 0;
  return Exchange(hdc, &DcState::rop2, rop, 0);
}
int GetROP2(HDC hdc) { return Read(hdc, &DcState::rop2, 0); }

int SetBkMode(HDC hdc, int mode) {
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  return Exchange(hdc, &DcState::backMode, mode, 0);
}
int GetBkMode(HDC hdc) { return Read(hdc, &DcState::backMode, 0); }

COLORREF SetBkColor(HDC hdc, COLORREF colour) {
  // The top byte is dropped, so a later read may differ from the value passed in: 0x02112233 is
  // stored as 0x112233.
  return Exchange(hdc, &DcState::backColour, colour & 0xFFFFFF, CLR_INVALID_VALUE);
}
COLORREF GetBkColor(HDC hdc) { return Read(hdc, &DcState::backColour, CLR_INVALID_VALUE); }

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
  return Exchange(hdc, &DcState::textColour, colour & 0xFFFFFF, CLR_INVALID_VALUE);
}
COLORREF GetTextColor(HDC hdc) { return Read(hdc, &DcState::textColour, CLR_INVALID_VALUE); }

int SetPolyFillMode(HDC hdc, int mode) {
  if (mode != ALTERNATE && mode != WINDING) return 0;
  return Exchange(hdc, &DcState::polyFillMode, mode, 0);
}
int GetPolyFillMode(HDC hdc) { return Read(hdc, &DcState::polyFillMode, 0); }

int SetStretchBltMode(HDC hdc, int mode) {
  if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return Exchange(hdc, &DcState::stretchMode, mode, 0);
}
int GetStretchBltMode(HDC hdc) { return Read(hdc, &DcState::stretchMode, 0); }

BOOL SetMiterLimit(HDC hdc, FLOAT limit, FLOAT* previous) {
  auto dc = Find<DeviceContext>(hdc);
  // Written as a negated comparison so that NaN is refused too; limit < 1.0f would let it through.
  if (!dc || !(limit >= 1.0f)) return FALSE;
  // The old limit is handed back only once the checks have passed, so a failed call leaves the
  // caller's variable alone.
  if (previous) *previous = dc->state.miterLimit;
  dc->state.miterLimit = limit;
  return TRUE;
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* previous) {
  auto dc = Find<DeviceContext>(hdc);
  if (!dc) return FALSE;
  if (previous) *previous = dc->state.brushOrigin;
  dc->state.brushOrigin = {x, y};
  return TRUE;
}
