// Selecting the page's text: a press on text sets a caret, further clicks within the double-click
// time select the word, the line and the word again, a drag widens the selection word by word
// until it comes back into the first word, and a press off the text drags a rectangle whose text
// becomes the selection. ZODSourceDocSelectTextTool is also the base of the markup tools, which
// inherit the selection; ZODSourceDocSelectTool, the controller's default tool, adds links.
#pragma once

#include <cstdint>

#include "geometry/DLRect.h"
#include "view/ZODMouseTool.h"

namespace OXU {

class ZODSourceDocSelectTextTool : public ZODMouseWheelZoomTool {
 public:
  ZODSourceDocSelectTextTool(int toolId, int cursorId);

  void Draw(HDC dc, ZODRenderer* renderer, const RECT* rect) override;
  int GetCursorId() const override;
  void OnLButtonDown() override;
  void OnLButtonDrag() override;
  void OnLButtonUp() override;
  void OnLButtonDblClk() override;

  void SetTextSelectionEnabled(bool on) { textSelectionEnabled_ = on; }
  void SetLineSelectionEnabled(bool on) { lineSelectionEnabled_ = on; }
  bool IsAreaSelecting() const { return areaSelecting_; }
  bool IsTextSelecting() const { return textSelecting_; }
  int GetGranularity() const { return granularity_; }
  // The page rectangle of the last area selection: from the press to the pointer of the drag.
  const DLRect& GetSelectedArea() const { return area_; }

 private:
  // The character under the pointer on the current page; -1 off the text.
  int CharacterUnderPointer() const;
  void PressOnText(int character);
  void DragOverText(int character);
  void SelectArea();
  // The view's highlights become first..last on the current page.
  void Select(int first, int last);

  DLRect area_;
  bool areaSelecting_ = false;
  bool textSelecting_ = false;
  bool textSelectionEnabled_ = true;
  int anchor_ = 0;
  int start_ = 0;
  int end_ = 0;
  int movingEnd_ = 0;
  int anchorWord_[2] = {0, 0};
  int extent_[2] = {0, 0};
  int granularity_ = 0;
  uint32_t lastPressTime_ = 0;
  bool pressedBefore_ = false;
  bool lineSelectionEnabled_ = true;
};

class ZODSourceDocSelectTool : public ZODSourceDocSelectTextTool {
 public:
  ZODSourceDocSelectTool();

  // The link cursor over links, notes and unsigned signatures.
  int GetCursorId() const override;
  // A click on a link hands it to the host, in every compare mode.
  void OnLClick() override;
};

}  // namespace OXU
