/*
 * Computes the child windows' positions by shrinking one rectangle: a step places a child against
 * a free edge, then moves that edge inward if the child is visible. LayOutChildren builds a Layout
 * for a single Run, and the four edges are the state its steps share. The order of the steps
 * therefore decides who gets the corners: a child placed earlier spans room that later ones must
 * fit beside.
 */
#include "control/ControlLayout.h"

namespace OXU {

namespace {

// The width of the left column's bars.
constexpr int kLeftBarWidth = 41;

class Layout {
 public:
  // The edges start one pixel inside the client: 0 to 1000 across becomes 1 to 999.
  explicit Layout(const LayoutRequest& request)
      : request_(request),
        left_(request.client.left + 1),
        top_(request.client.top + 1),
        right_(request.client.right - 1),
        bottom_(request.client.bottom - 1) {}

  LayoutResult Run();

 private:
  const LayoutChild& Child(LayoutSlot slot) const { return request_[slot]; }
  bool Visible(LayoutSlot slot) const { return Child(slot).exists && Child(slot).visible; }
  int Thickness(LayoutSlot slot) const { return Child(slot).thickness; }
  int ThicknessWhenVisible(LayoutSlot slot) const { return Visible(slot) ? Thickness(slot) : 0; }
  int ThicknessWhenExists(LayoutSlot slot) const { return Child(slot).exists ? Thickness(slot) : 0; }
  // The last two RECT fields carry width and height here, not the right and bottom edges;
  // documentArea in Run carries real edges.
  void Place(LayoutSlot slot, int x, int y, int width, int height) {
    if (Child(slot).exists) result_.places[static_cast<int>(slot)] = RECT{x, y, width, height};
  }
  bool AnyLeftBarVisible() const {
    return Visible(LayoutSlot::kMarkupBar) || Visible(LayoutSlot::kRedactionBar) || Visible(LayoutSlot::kMeasureBar) ||
           Visible(LayoutSlot::kTakeoffBar);
  }
  void TopRow(LayoutSlot slot);
  void BottomRow(LayoutSlot slot);
  void SidePanel();
  void LeftColumn();
  void TextCompare();

  const LayoutRequest& request_;
  LayoutResult result_;
  int left_, top_, right_, bottom_;
};

void Layout::TopRow(LayoutSlot slot) {
  Place(slot, left_, top_, right_ - left_, Thickness(slot));
  top_ += ThicknessWhenVisible(slot);
}

void Layout::BottomRow(LayoutSlot slot) {
  Place(slot, left_, bottom_ - Thickness(slot), right_ - left_, Thickness(slot));
  bottom_ -= ThicknessWhenVisible(slot);
}

void Layout::SidePanel() {
  // A window too narrow for the open panel gives it all the width right of the left column,
  // the toggle and the scroll bar.
  const int reserved = ThicknessWhenExists(LayoutSlot::kMarkupBar) + ThicknessWhenExists(LayoutSlot::kVerticalScrollBar) +
                       ThicknessWhenExists(LayoutSlot::kPanelToggle);
  int width = Thickness(LayoutSlot::kPanelContainer);
  // With right_ at 299, a panel of 250 and 41 + 17 + 8 reserved, 316 exceeds 299; if all of them
  // are visible the width becomes 299 - 41 - 8 - 17 = 233.
  if (request_.panelShown && width + reserved > right_) {
    width = right_ - (AnyLeftBarVisible() ? kLeftBarWidth : 0) - ThicknessWhenVisible(LayoutSlot::kPanelToggle) -
            ThicknessWhenVisible(LayoutSlot::kVerticalScrollBar);
  }
  // A hidden container gets no place and its entry stays zero, whereas the toggle below is placed
  // even when hidden.
  if (Visible(LayoutSlot::kPanelContainer)) {
    Place(LayoutSlot::kPanelContainer, right_ - width, top_, width, bottom_ - top_);
    right_ -= width;
  }
  const int toggle = Thickness(LayoutSlot::kPanelToggle);
  Place(LayoutSlot::kPanelToggle, right_ - toggle, top_, toggle, bottom_ - top_);
  if (Visible(LayoutSlot::kPanelToggle)) {
    right_ -= toggle;
    result_.repaintToggle = true;
  }
}

void Layout::LeftColumn() {
  // The four bars share one column; the first visible one reserves it.
  int reserved = 0;
  for (LayoutSlot slot :
       {LayoutSlot::kMarkupBar, LayoutSlot::kRedactionBar, LayoutSlot::kMeasureBar, LayoutSlot::kTakeoffBar}) {
    Place(slot, left_, top_, Thickness(slot), bottom_ - top_);
    // The bars lie at the same x, so two visible ones of 41 pixels move left_ by 41, not 82.
    if (reserved == 0 && Visible(slot)) reserved = Thickness(slot);
  }
  left_ += reserved;
}

void Layout::TextCompare() {
  const int splitter = Thickness(LayoutSlot::kTextCompareSplitter);
  if (Child(LayoutSlot::kTextCompare).exists) {
    const int available = bottom_ - top_ - splitter;
    int height = available;
    if (available > 0) {
      // A fraction of 0.3 in a client 800 high gives 0.3 * 798 = 239, less a splitter of 4 = 235;
      // a result outside the free room falls back to half of that room.
      const int clientHeight = request_.client.bottom - request_.client.top - 2;
      height = static_cast<int>(request_.textCompareFraction * clientHeight) - splitter;
      if (height < 0 || height > available) height = available / 2;
    }
    result_.textCompareHeight = height;
    Place(LayoutSlot::kTextCompare, left_, top_, right_ - left_, height);
    if (request_.textCompareShowing && Visible(LayoutSlot::kTextCompare)) top_ += height;
  }
  Place(LayoutSlot::kTextCompareSplitter, left_, top_, right_ - left_, splitter);
  if (request_.textCompareShowing && Visible(LayoutSlot::kTextCompareSplitter)) {
    top_ += splitter;
    result_.repaintToggle = true;
  }
}

LayoutResult Layout::Run() {
  TopRow(LayoutSlot::kToolBar);
  TopRow(LayoutSlot::kInfoBar);
  // Placed before the bottom rows, the panel runs down beside the navigation and compare bars,
  // which end where it and its toggle begin.
  SidePanel();
  BottomRow(LayoutSlot::kNavigationBar);
  BottomRow(LayoutSlot::kCompareBar);
  LeftColumn();
  TextCompare();
  // This bar still spans the bottom right corner, because the vertical one has not taken its width
  // yet; the banner comes after both and ends left of the vertical bar.
  BottomRow(LayoutSlot::kHorizontalScrollBar);
  const int vertical = Thickness(LayoutSlot::kVerticalScrollBar);
  Place(LayoutSlot::kVerticalScrollBar, right_ - vertical, top_, vertical, bottom_ - top_);
  right_ -= ThicknessWhenVisible(LayoutSlot::kVerticalScrollBar);
  BottomRow(LayoutSlot::kBannerBar);
  result_.documentArea = RECT{left_, top_, right_, bottom_};
  return result_;
}

}  // namespace

LayoutResult LayOutChildren(const LayoutRequest& request) { return Layout(request).Run(); }

}  // namespace OXU
