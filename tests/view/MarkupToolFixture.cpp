/*
 * Drives the markup controller with synthetic mouse input and reads back what a gesture left: the
 * created markup, its place on the screen and the entries in the activity log. Gestures that take
 * keys set them before the first event and put them back to 0 after the last, so none leaks into
 * the next gesture. The log is emptied and switched on before each test and switched off and
 * emptied again after it.
 */
#include "view/MarkupToolFixture.h"

#include "foundation/LogManager.h"
#include "markup/model/ZODRedlineEvent.h"
#include "render/ZODViewState.h"

namespace OXU::testing {

void MarkupToolTest::SetUp() {
  MarkupControllerTest::SetUp();
  CLogManagerAccessor log;
  log->Reset();
  log->SetEnabled(true);
}

// The inner block ends the accessor's life before the base fixture is torn down.
void MarkupToolTest::TearDown() {
  {
    CLogManagerAccessor log;
    log->SetEnabled(false);
    log->Reset();
  }
  MarkupControllerTest::TearDown();
}

void MarkupToolTest::MoveTo(int x, int y, UINT keys) {
  controller.SetInputKeys(keys);
  controller.OnMouseMove(x, y);
  controller.SetInputKeys(0);
}

void MarkupToolTest::Drag(int x1, int y1, int x2, int y2, UINT keys, int steps) {
  controller.SetInputKeys(keys);
  controller.OnMouseMove(x1, y1);
  controller.OnLButtonDown(x1, y1);
  // Multiplying before dividing keeps the integer steps even and makes the last one land exactly
  // on the end: x from 100 to 200 in 4 steps gives 125, 150, 175, 200. With `steps` at 0 no move
  // is sent between press and release.
  for (int i = 1; i <= steps; ++i)
    controller.OnMouseMove(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
  controller.OnLButtonUp(x2, y2);
  controller.SetInputKeys(0);
}

void MarkupToolTest::Click(int x, int y, UINT keys) {
  controller.SetInputKeys(keys);
  controller.OnMouseMove(x, y);
  controller.OnLButtonDown(x, y);
  controller.OnLButtonUp(x, y);
  controller.SetInputKeys(0);
}

void MarkupToolTest::DoubleClick(int x, int y) {
  // As the window system reports it: a click, then the second press as a double click.
  Click(x, y);
  controller.OnLButtonDblClk(x, y);
  controller.OnLButtonUp(x, y);
}

// Looks at the newest undo step alone, so a later edit, or a creation of several elements at once,
// gives null even though a markup was made earlier.
CRedlineElement* MarkupToolTest::LastCreated() const {
  ZODRedlineEvent* last = markups.GetUndoEventCount() > 0 ? markups.GetLastUndoEvent() : nullptr;
  if (last == nullptr || last->GetKind() != kRedlineEventCreate || last->GetElementCount() != 1) return nullptr;
  return markups.FindElementByGuid(last->GetElementGuids()[0]);
}

DLRect MarkupToolTest::OnScreen(CRedlineElement& markup) {
  DLRect world;
  markup.ComputeWorldBounds(world);
  const DLMatrix& toDevice = markupView.GetViewState().GetPageToDevice();
  // Growing the rectangle from one mapped corner to the opposite one keeps its minimum and maximum
  // in order even when the page transform flips an axis.
  DLRect device(toDevice.TransformPoint(DLPoint(world.minX, world.minY)));
  device.AddPoint(toDevice.TransformPoint(DLPoint(world.maxX, world.maxY)));
  return device;
}

DLPoint MarkupToolTest::PointOnScreen(const CRedlineElement& markup, int index) {
  DLPoint world;
  markup.GetPoint(world, index);
  return markupView.GetViewState().GetPageToDevice().TransformPoint(world);
}

std::vector<DLString> MarkupToolTest::LoggedEvents() const {
  std::vector<DLString> names;
  CLogManagerAccessor log;
  CXMLElement& root = log->GetDocument();
  for (int i = 0; i < root.GetChildCount(); ++i) names.push_back(root.GetChild(i)->GetName());
  return names;
}

// Reads the whole log again on each call, so a test can take the count before and after a gesture
// and compare.
int MarkupToolTest::CountLogged(const char16_t* name) const {
  int count = 0;
  for (const DLString& logged : LoggedEvents())
    if (logged.Compare(name) == 0) ++count;
  return count;
}

}  // namespace OXU::testing
