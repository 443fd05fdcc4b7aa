// The markup controller driven through its input entry points, as the drawing window drives it:
// presses, moves, releases and double clicks in device units with the modifier keys of each
// event, and the activity log switched on to see what the tools record.
#pragma once

#include <vector>

#include "geometry/DLRect.h"
#include "platform/win/WinConstants.h"
#include "view/MarkupControllerFixture.h"

namespace OXU::testing {

class MarkupToolTest : public MarkupControllerTest {
 protected:
  static constexpr int kUndo = 3;

  void SetUp() override;
  void TearDown() override;

  // Press, moves in `steps` to the end point, release.
  void Drag(int x1, int y1, int x2, int y2, UINT keys = 0, int steps = 4);
  // Move to, press and release at the point.
  void Click(int x, int y, UINT keys = 0);
  void DoubleClick(int x, int y);
  void MoveTo(int x, int y, UINT keys = 0);
  // The markup that the last kept creation made; null when the last undo step is none.
  CRedlineElement* LastCreated() const;
  // The markup's page extents on the screen.
  DLRect OnScreen(CRedlineElement& markup);
  DLPoint PointOnScreen(const CRedlineElement& markup, int index);
  // The names of the logged top-level events.
  std::vector<DLString> LoggedEvents() const;
  int CountLogged(const char16_t* name) const;
};

}  // namespace OXU::testing
