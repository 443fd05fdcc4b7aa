// Where the control's child windows go: rows at the top and bottom, a column of tool bars at the
// left, the side panel and its toggle at the right, the scroll bars around the document area.
// Every child that exists is placed, hidden ones too (so that showing one needs only a new
// layout); only visible ones take room.
#pragma once

#include <array>

#include "platform/win/WinTypes.h"

namespace OXU {

enum class LayoutSlot : int {
  kToolBar,
  kInfoBar,
  kPanelContainer,
  kPanelToggle,
  kNavigationBar,
  kCompareBar,
  kMarkupBar,
  kRedactionBar,
  kMeasureBar,
  kTakeoffBar,
  kTextCompare,
  kTextCompareSplitter,
  kHorizontalScrollBar,
  kVerticalScrollBar,
  kBannerBar,
  kCount
};
constexpr int kLayoutSlotCount = static_cast<int>(LayoutSlot::kCount);

struct LayoutChild {
  bool exists = false;
  bool visible = false;
  // Pixels across the bar: its height for rows, its width for columns.
  int thickness = 0;
};

struct LayoutRequest {
  RECT client{};
  std::array<LayoutChild, kLayoutSlotCount> children{};
  bool panelShown = false;
  // The text compare panes' height as a fraction of the client height.
  double textCompareFraction = 0.0;
  bool textCompareShowing = false;

  LayoutChild& operator[](LayoutSlot slot) { return children[static_cast<int>(slot)]; }
  const LayoutChild& operator[](LayoutSlot slot) const { return children[static_cast<int>(slot)]; }
};

struct LayoutResult {
  // Left, top, width and height of each child that exists.
  std::array<RECT, kLayoutSlotCount> places{};
  RECT documentArea{};
  // The text compare panes' height in pixels, as the container is to keep it.
  int textCompareHeight = 0;
  // The panel toggle is repainted at once after the move.
  bool repaintToggle = false;

  const RECT& operator[](LayoutSlot slot) const { return places[static_cast<int>(slot)]; }
};

LayoutResult LayOutChildren(const LayoutRequest& request);

}  // namespace OXU
