#include "compare/TextComparePalette.h"

namespace OXU {

namespace {

template <class Mix>
COLORREF PerChannel(COLORREF x, COLORREF y, Mix mix) {
  return RGB(static_cast<BYTE>(mix(GetRValue(x), GetRValue(y))), static_cast<BYTE>(mix(GetGValue(x), GetGValue(y))),
             static_cast<BYTE>(mix(GetBValue(x), GetBValue(y))));
}

COLORREF Mean(COLORREF x, COLORREF y) {
  return PerChannel(x, y, [](int a, int b) { return (a + b) / 2; });
}

COLORREF Third(COLORREF x, COLORREF y) {
  return PerChannel(x, y, [](int a, int b) { return (a + 2 * b) / 3; });
}

COLORREF Scaled(COLORREF x, double factor) {
  return PerChannel(x, x, [factor](int a, int) { return static_cast<int>(a / 255.0 * factor * 255.0); });
}

}  // namespace

void TextComparePalette::Build(COLORREF added, COLORREF deleted, COLORREF changed) {
  const COLORREF bases[3] = {added, deleted, changed};
  for (size_t i = 0; i < kinds.size(); ++i) {
    TextCompareKindColors& k = kinds[i];
    k.base = bases[i];
    k.light = Mean(k.base, kWhite);
    k.dark = Mean(k.base, kBlack);
    k.dimmedLight = Third(k.light, kGrey);
    k.anchor = Third(kBlack, k.base);
    k.grey = Third(k.base, kGrey);
    k.greyAnchor = Third(k.anchor, kGrey);
    k.selection = Scaled(k.base, 0.7490196);
  }
  dimmedText = Third(kinds[0].dark, kBlack);
  ribbonGrey = Scaled(kGrey, 210.0 / 255.0);
}

const TextCompareKindColors& TextComparePalette::Of(DifferenceKind kind) const {
  switch (kind) {
    case DifferenceKind::kAdded: return kinds[0];
    case DifferenceKind::kDeleted: return kinds[1];
    default: return kinds[2];
  }
}

HBRUSH TextCompareSolidObjects::Brush(COLORREF colour) {
  auto found = brushes_.find(colour);
  if (found == brushes_.end()) found = brushes_.emplace(colour, CreateSolidBrush(colour)).first;
  return found->second;
}

HPEN TextCompareSolidObjects::Pen(COLORREF colour) {
  auto found = pens_.find(colour);
  if (found == pens_.end()) found = pens_.emplace(colour, CreatePen(PS_SOLID, 0, colour)).first;
  return found->second;
}

void TextCompareSolidObjects::Clear() {
  for (auto& [colour, brush] : brushes_) DeleteObject(brush);
  for (auto& [colour, pen] : pens_) DeleteObject(pen);
  brushes_.clear();
  pens_.clear();
}

}  // namespace OXU
