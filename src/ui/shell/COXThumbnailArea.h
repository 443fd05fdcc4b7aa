// The grid of page thumbnails inside the thumbnail panel: it draws the active grid over the
// panel's background, marks the thumbnail under the pointer, names the selected page for
// assistive tools, and hands presses, releases and keys to the panel.
#pragma once

#include "ui/shell/COXControl.h"

namespace OXU {

class CThumbnailManager;
class CThumbnailPanel;

class COXThumbnailArea : public COXControl {
 public:
  static constexpr int32_t kControlId = 307;

  COXThumbnailArea(CThumbnailPanel* panel, HWND window);

  // Renders one more thumbnail when the last drawing left some unrendered.
  void ContinueLoading();
  void SetMoreToLoad(bool more) { moreToLoad_ = more; }
  bool HasMoreToLoad() const { return moreToLoad_; }
  void UpdateAccName();
  // Stores the text and updates the container's tooltip, without naming the widget.
  void SetTooltip(const DLString& text, bool asWindowText, int maxWidth) override;
  void Draw(HDC dc) override;

 protected:
  LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  // The grid to draw and hit, when the panel may use one now.
  CThumbnailManager* ActiveGrid() const;
  void OnPointerMove(int x, int y);
  void OnPointerLeave();

  CThumbnailPanel* panel_;
  bool moreToLoad_ = false;
  bool tracking_ = false;
};

}  // namespace OXU
