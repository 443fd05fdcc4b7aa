// Filling and stroking outlines (device coordinates) on a graphics object: far geometry is cut
// to the pixels the call can reach, then cairo draws it on the call's canvas.
#pragma once

#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/Pen.h"

namespace oxu::gdiplus {

void FillOutline(const GpGraphics& graphics, const Paint& paint, const Outline& outline, GpFillMode mode);
void StrokeOutline(const GpGraphics& graphics, const GpPen& pen, const Outline& outline);

}  // namespace oxu::gdiplus
