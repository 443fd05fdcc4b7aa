// What the side panels, their container and the toggle bar beside it ask of the control that
// owns them, without knowing the control.
#pragma once

#include <memory>

#include "ui/shell/COXDialogBar.h"

namespace OXU {

class IPanelOwner {
 public:
  virtual ~IPanelOwner() = default;
  // Whether the side panels are open.
  virtual bool ArePanelsShown() const = 0;
  // Opens or closes the side panels; the control shows and lays out its children again.
  virtual void ShowPanelContainer(bool shown) = 0;
  // Opens the panel of that index (0 to 5) or closes the panels, as the host's member does:
  // nothing for a panel whose command is unavailable or that the host hid.
  virtual void SetDisplayPanel(int panel, bool show) = 0;
  virtual int GetTabbedPanelWidth() = 0;
  // A width of 4 or less closes the panels.
  virtual void SetTabbedPanelWidth(int width) = 0;
  // The width that puts the panels' left edge under the cursor.
  virtual void SetTabbedPanelWidthFromCursor() = 0;
  // Thumbnails are not rendered while the panels' width is dragged.
  virtual void PauseThumbnailLoading() = 0;
  virtual void ResumeThumbnailLoading() = 0;
  // The checkview panel, which lives with the markups above the shell: made by the owner in the
  // container's window; null when the owner has none.
  virtual std::unique_ptr<COXDialogBar> CreateCheckviewPanel(HWND) { return nullptr; }
  // The changemark panel likewise.
  virtual std::unique_ptr<COXDialogBar> CreateChangemarkPanel(HWND) { return nullptr; }
  // The takeoff panel likewise.
  virtual std::unique_ptr<COXDialogBar> CreateTakeoffPanel(HWND) { return nullptr; }
};

}  // namespace OXU
