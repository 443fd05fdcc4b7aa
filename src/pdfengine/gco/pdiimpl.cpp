#include "pdfengine/gco/pdiimpl.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PDi, Generic);
GCO_DEFINE_CLASS(PDiImpl, PDi);

void PDiImpl::SetColor(int count, const double* components, int stroke) {
  SetColorN(count, components, nullptr, nullptr, stroke);
}

// The space comes with a reference for the interface to keep; doing nothing with it, the default
// gives it back. Colour spaces are engine objects (Clr derives from Generic alone).
void PDiImpl::SetColorSpace(const char*, Clr* space, int) { gco_Release(reinterpret_cast<Generic*>(space)); }

void PDiImpl::Rectangle(const double r[4]) {
  const double x = r[0], y = r[1], width = r[2], height = r[3];
  const double start[2] = {x, y};
  const double corners[3][2] = {{x + width, y}, {x + width, y + height}, {x, y + height}};
  MoveTo(start);
  for (const double* corner : corners) LineTo(corner);
  ClosePath();
}

void PDiImpl::CloseStroke() {
  ClosePath();
  Stroke();
}

void PDiImpl::FillStroke(int evenOdd) {
  Fill(evenOdd);
  Stroke();
}

void PDiImpl::CloseFillStroke(int evenOdd) {
  ClosePath();
  FillStroke(evenOdd);
}

void PDiImpl::TextMoveLeading(const double t[2]) {
  SetLeading(-t[1]);
  TextMove(t);
}

void PDiImpl::NextLineShowText(const unsigned char* bytes, int length) {
  NextLine();
  ShowText(bytes, length);
}

void PDiImpl::SpacingShowText(const unsigned char* bytes, int length, const double s[2]) {
  SetWordSpacing(s[0]);
  SetCharSpacing(s[1]);
  NextLineShowText(bytes, length);
}

}  // namespace pdfengine
