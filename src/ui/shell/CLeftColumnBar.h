// A bar of the control's left column: the markup, redaction, measure and takeoff tool bars share
// the column and show one at a time, the one the host's choice of left bar names. Each bar says
// when it is the chosen one; the control hands every bar the host's hide and disable sets through
// FollowHost, so that all four come and go by one rule.
#pragma once

#include <cstdint>

#include "ui/shell/COXDialogBar.h"

namespace OXU {

class COXTBButton;

class CLeftColumnBar : public COXDialogBar {
 public:
  // The column's width, the room each of its bars reports for the layout.
  static constexpr int32_t kThickness = 41;

  int32_t GetThickness() const override { return kThickness; }

  // Whether the bar belongs in the column now: the host chose it and what it works on is open.
  virtual bool IsChosen() const = 0;
  bool IsShown() const;
  // Shown while chosen and not hidden by the host, enabled unless the host disabled it, then
  // refreshed either way: a bar's refresh hides it again when it is not chosen, and a bar that
  // comes back needs the refresh to show its buttons.
  void FollowHost(bool hiddenByHost, bool disabledByHost);

 protected:
  CLeftColumnBar(HWND parent, IContainerOwner* owner, int templateId) : COXDialogBar(parent, owner, templateId) {
    vertical = true;
  }

  // The dialog item as a picture-only tool button that selects `tool`, greyed by `command`; null
  // when the template lacks the item.
  COXTBButton* AddToolButton(int32_t item, int32_t oxid, int tool, int32_t command, int32_t lightPicture,
                             int32_t darkPicture);
  // The column's buttons stacked and centred top to bottom.
  void LayoutBar() override;
  // The current tool's button checked, command states applied, laid out and painted again.
  void RepaintColumn();
};

}  // namespace OXU
