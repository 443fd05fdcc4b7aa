// One line of text scaled to fill the widget's height: the preview of a typed signature.
#pragma once

#include "foundation/DLString.h"
#include "ui/shell/COXControl.h"

namespace OXU {

class COXTextImage : public COXControl {
 public:
  static constexpr int32_t kControlId = 3734;

  COXTextImage(COXControlContainer* container, HWND window);

  // Stores the face and size, then steps the size until the text's height meets the client
  // height (between 2 and 300 points): down while it is taller, up while it is shorter, so the
  // line ends at most one step taller than the client area.
  void FitFont(const DLString& face, int32_t pointSize);
  void SetFont(const DLString& face, int32_t pointSize) override { FitFont(face, pointSize); }
  void Draw(HDC dc) override;

  DLString text;
  ARGB textColor;
  ARGB backgroundColor;

 protected:
  LRESULT ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

 private:
  // The height of the text (a "W" when there is none) at a size; 0 when it cannot be measured.
  double MeasureHeight(GpGraphics* graphics, int32_t pointSize) const;

  int32_t minimumSize_ = 2;
  int32_t maximumSize_ = 300;
  int32_t fittedHeight_ = 0;
};

}  // namespace OXU
