// The colours of the text compare panes and the solid brushes and pens made from them. Every
// colour is a GDI colour value (red in the low byte); the derived colours come from the three
// base colours of added, deleted and changed text by integer mixing per channel.
#pragma once

#include <array>
#include <map>

#include "compare/TextDifference.h"
#include "platform/gdi/Gdi.h"

namespace OXU {

// The colours one kind of difference (added, deleted, changed) is shown in.
struct TextCompareKindColors {
  COLORREF base = 0;
  COLORREF light = 0;         // background of its text
  COLORREF dark = 0;          // its text
  COLORREF dimmedLight = 0;   // background while another difference is hovered
  COLORREF anchor = 0;        // fill of its anchor marker
  COLORREF grey = 0;          // anchor outline while another difference is hovered
  COLORREF greyAnchor = 0;    // anchor fill while another difference is hovered
  COLORREF selection = 0;     // align-area ribbon of the selected difference
};

struct TextComparePalette {
  static constexpr COLORREF kDefaultAdded = RGB(0, 255, 128);
  static constexpr COLORREF kDefaultDeleted = RGB(255, 0, 0);
  static constexpr COLORREF kDefaultChanged = RGB(255, 224, 0);
  static constexpr COLORREF kWhite = RGB(255, 255, 255);
  static constexpr COLORREF kGrey = RGB(210, 210, 210);
  static constexpr COLORREF kHighlight = RGB(63, 127, 255);
  static constexpr COLORREF kSelectedText = RGB(255, 255, 255);
  static constexpr COLORREF kBorder = RGB(127, 127, 127);
  static constexpr COLORREF kBlack = RGB(0, 0, 0);

  // Indexed by DifferenceKind (added, deleted, changed).
  std::array<TextCompareKindColors, 3> kinds{};
  COLORREF dimmedText = 0;
  COLORREF ribbonGrey = 0;

  void Build(COLORREF added, COLORREF deleted, COLORREF changed);
  // The colours of a difference kind; changed for anything but added and deleted.
  const TextCompareKindColors& Of(DifferenceKind kind) const;
  const TextCompareKindColors& Of(int kind) const { return Of(static_cast<DifferenceKind>(kind)); }
};

// One solid brush and one pen of width 0 per colour asked for, made on first use and deleted
// together when the palette changes or the owner goes.
class TextCompareSolidObjects {
 public:
  TextCompareSolidObjects() = default;
  ~TextCompareSolidObjects() { Clear(); }
  TextCompareSolidObjects(const TextCompareSolidObjects&) = delete;
  TextCompareSolidObjects& operator=(const TextCompareSolidObjects&) = delete;

  HBRUSH Brush(COLORREF colour);
  HPEN Pen(COLORREF colour);
  void Clear();

 private:
  std::map<COLORREF, HBRUSH> brushes_;
  std::map<COLORREF, HPEN> pens_;
};

}  // namespace OXU
