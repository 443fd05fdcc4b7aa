// Pens and brushes as they were created; realising them into pixels happens at drawing time.
#pragma once

#include <memory>
#include <vector>

#include "platform/gdi/Bitmap.h"

namespace oxu::gdi {

class Brush : public GdiObject {
 public:
  static constexpr ObjectKind kKind = ObjectKind::Brush;
  Brush(UINT style, COLORREF colour, int hatch, std::shared_ptr<Bitmap> pattern)
      : GdiObject(kKind), style(style), colour(colour), hatch(hatch), pattern(std::move(pattern)) {}

  UINT style;
  COLORREF colour;
  int hatch;
  std::shared_ptr<Bitmap> pattern;  // BS_PATTERN: a private copy of the pattern bitmap
};

class Pen : public GdiObject {
 public:
  static constexpr ObjectKind kKind = ObjectKind::Pen;
  Pen() : GdiObject(kKind) {}

  UINT style = PS_SOLID;       // style, end cap, join and type bits
  int width = 0;
  COLORREF colour = 0;
  bool extended = false;       // made by ExtCreatePen
  std::shared_ptr<Brush> fill;  // geometric pens paint with a brush
  std::vector<DWORD> userStyle;

  UINT LineStyle() const { return style & PS_STYLE_MASK; }
  bool IsNull() const { return LineStyle() == PS_NULL; }
  // One-pixel pens are drawn pixel by pixel; wider ones are outlined shapes.
  bool IsGeometric() const {
    return extended ? (style & PS_TYPE_MASK) == PS_GEOMETRIC : width > 1;
  }
};

}  // namespace oxu::gdi
