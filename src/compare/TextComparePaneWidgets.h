// The windows of the text compare panes. None paints text or reads a pointer position itself:
// each routes its window's messages to the compare panes' model (CTCUserInterface) of its
// owner's compare manager with its side, and does nothing while there is none. The owner (the
// text compare container) answers for the side that is active, the refresh after a release,
// the cursor and the keystrokes the panes do not take.
#pragma once

#include <cstdint>

#include "ui/shell/COXControl.h"

namespace OXU {

class CTCUserInterface;
class ZODTextCompareManager;

class ITextComparePaneOwner {
 public:
  virtual ~ITextComparePaneOwner() = default;
  // The manager of the comparison shown; null for none.
  virtual ZODTextCompareManager* GetCompareManager() = 0;
  virtual void SetActiveSide(int side) = 0;
  virtual void RefreshPanes() = 0;
  // Keys with Ctrl, Shift or Alt down, and every key while no comparison is shown.
  virtual void HandleKeystroke(UINT message, WPARAM key) = 0;
  // The cursor of the control's active mouse tool, shown while drag scrolling.
  virtual HCURSOR GetToolCursor() = 0;
};

// The cursor for what the pointer is over (a CTCUserInterface hover kind): the I-beam over
// text, the hand over a difference or a fold marker, the arrow over the margin and nothing,
// the tool cursor while drag scrolling; null for kinds that leave the cursor as it is.
HCURSOR TextCompareCursorFor(int hoverKind, HCURSOR toolCursor);

// Registers a window class of the text compare windows (again is harmless).
void RegisterTextCompareWindowClass(const char16_t* name, WNDPROC procedure, UINT style, HBRUSH background);

// The plain child window the pane widgets subclass (it handles no message itself).
HWND CreateTextCompareDrawArea(HWND parent, const char16_t* name, int controlId);

// What the three kinds of pane window share: the owner, the side (1 first document, 2 second)
// and the capture, given back when the window goes.
class TextComparePaneWidget : public COXControl {
 public:
  TextComparePaneWidget(ITextComparePaneOwner* owner, HWND window, int32_t controlId, int side);
  ~TextComparePaneWidget() override;

 protected:
  CTCUserInterface* Panes() const;
  void UpdateCursor() const;
  void TrackLeave() const;
  void TakeCapture() const;
  void ReleaseOwnCapture() const;
  // A mouse message's position (the signed halves of its second parameter) and whether the
  // panes take it: only while they exist and at non-negative coordinates.
  struct Pointer {
    CTCUserInterface* panes;
    int32_t x, y;
    bool act;
  };
  Pointer PointerOf(LPARAM lParam) const;
  // The window's own picture, painted by the panes into its client rectangle.
  virtual void PaintArea(CTCUserInterface& panes, HDC dc, const RECT& client) = 0;
  // WM_PAINT, WM_MOUSELEAVE and WM_DESTROY (capture released); every other message goes on.
  LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

  ITextComparePaneOwner* owner_;
  int side_;
};

// A document pane: control ids 908 (first document) and 910 (second).
class COXTextCompareDocArea : public TextComparePaneWidget {
 public:
  COXTextCompareDocArea(ITextComparePaneOwner* owner, HWND window, int side)
      : TextComparePaneWidget(owner, window, side == 1 ? 908 : 910, side) {}

 protected:
  LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  void PaintArea(CTCUserInterface& panes, HDC dc, const RECT& client) override;

 private:
  void OnKey(UINT message, WPARAM key);
};

// The align strip between the panes: control id 909.
class COXTextCompareAlignArea : public TextComparePaneWidget {
 public:
  COXTextCompareAlignArea(ITextComparePaneOwner* owner, HWND window)
      : TextComparePaneWidget(owner, window, 909, 0) {}

 protected:
  LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  void PaintArea(CTCUserInterface& panes, HDC dc, const RECT& client) override;
};

// The legend strip of one pane.
class COXTextCompareLegendArea : public TextComparePaneWidget {
 public:
  // The legend's top and bottom margin: the height of its scroll bar's arrow buttons.
  static constexpr int32_t kPadding = 18;

  COXTextCompareLegendArea(ITextComparePaneOwner* owner, HWND window, int32_t controlId, int side)
      : TextComparePaneWidget(owner, window, controlId, side) {}

 protected:
  LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
  void PaintArea(CTCUserInterface& panes, HDC dc, const RECT& client) override;
};

}  // namespace OXU
