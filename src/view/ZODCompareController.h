// The controller of the control's main triad: a markup controller that knows the compare modes.
// It carries the mode and alignment commands to the compare view, lets a pointer in the right
// half of a side-by-side picture act on the same page point as in the left half, and refuses
// the tools and commands that make no sense while two documents are shown together.
#pragma once

#include "view/ZODRedlineableController.h"

namespace OXU {

class ZODCompareController : public ZODRedlineableController {
 public:
  void OnMouseMove(int x, int y) override { ZODRedlineableController::OnMouseMove(MapSideBySidePointer(x), y); }
  void OnLButtonDown(int x, int y) override;
  void OnLButtonUp(int x, int y) override;
  void OnRButtonDown(int x, int y) override { ZODRedlineableController::OnRButtonDown(MapSideBySidePointer(x), y); }
  void OnRButtonUp(int x, int y) override { ZODRedlineableController::OnRButtonUp(MapSideBySidePointer(x), y); }
  void OnMButtonDown(int x, int y) override { ZODRedlineableController::OnMButtonDown(MapSideBySidePointer(x), y); }
  void OnMButtonUp(int x, int y) override { ZODRedlineableController::OnMButtonUp(MapSideBySidePointer(x), y); }
  void OnLButtonDblClk(int x, int y) override {
    ZODRedlineableController::OnLButtonDblClk(MapSideBySidePointer(x), y);
  }
  // While two documents are shown only the viewing tools (and a few of the markup layer's)
  // are taken; the select tool becomes the pan tool.
  void SetMouseTool(int id) override;
  // The command states of the markup and measuring commands are the caller's own while two
  // documents are shown.
  void GetCommandState(int code, int& enabled, int& active) const override;
  void SetCompareMode(int mode) override;
  int GetCompareMode() const override;
  void AlignByPoints(const DLPoint* points, int count) override;
  void NudgeUp() override;
  void NudgeDown() override;
  void NudgeLeft() override;
  void NudgeRight() override;
  void NudgeShrink() override;
  void NudgeGrow() override;

  // While two documents are shown nothing is searched or redacted: the answer is "nothing
  // anywhere" (1).
  int FindInForm(const char16_t* prefix, const DLString& text, const SearchOptions& options,
                 std::vector<HitRecord>& results) override;

  // The x a tool sees: in a side-by-side picture a gesture begun in the right half is moved by
  // the split position until the button is released.
  int MapSideBySidePointer(int x);

 private:
  bool IsTwoDocumentMode() const;
  // After a change into a two-document mode: a tool other than the viewing ones gives way to
  // the pan tool.
  void RestrictToolForCompare();

  bool leftButtonHeld_ = false;
  bool pointerInRightHalf_ = false;
};

}  // namespace OXU
