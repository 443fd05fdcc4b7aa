/*
 * Works out where a changemark note goes for a markup and creates the note there with its own undo
 * event. ChangemarkNoteRect goes from the markup's geometry to a device rectangle, and
 * AddChangemarkForMarkup cuts that to the note size and maps the outline back to the page.
 * CPlusChangemark calls them in this order from AfterCreate, when the markup already exists.
 */
#include "view/ZODRedlinePlusChangemarkTools.h"

#include <algorithm>
#include <cmath>

#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementLogEvents.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlineEvent.h"
#include "markup/tools/MarkupShapeGeometry.h"
#include "render/ZODViewState.h"
#include "view/ZODController.h"

namespace OXU {
namespace {

// The note keeps this far from the markup's corner.
constexpr int kNoteGap = 3;
// Beyond an arrow's end the note's centre lies this many half notes further on the longer axis.
constexpr float kBeyondEnd = 1.25f;

// Drops the fraction towards zero: 12.9 becomes 12 and -3.7 becomes -3.
LONG Truncated(float value) { return static_cast<LONG>(value); }

}  // namespace

bool ChangemarkNoteRect(const CRedlineElement& markup, const ZODViewState& view, ChangemarkPlacement placement,
                        int size, RECT& out) {
  const DLMatrix& toDevice = view.GetPageToDevice();
  if (placement == ChangemarkPlacement::kBeyondEnd) {
    DLPoint first, second;
    if (markup.GetPointCount() < 2 || !markup.GetPoint(first, 0) || !markup.GetPoint(second, 1)) return false;
    const DLMatrix& toWorld = *markup.GetElementToWorldMatrix();
    // The points are in the element's own coordinates, so they pass through its matrix to the page
    // and only then to the device.
    const DLPoint p0 = toDevice.TransformPoint(toWorld.TransformPoint(first));
    const DLPoint p1 = toDevice.TransformPoint(toWorld.TransformPoint(second));
    const float half = static_cast<float>(size) / 2;
    float vx = p1.x - p0.x, vy = p1.y - p0.y;
    const float length = std::hypot(vx, vy);
    // When both points coincide there is no direction to follow, and the square is centred on the
    // end itself.
    if (length > 0.0f) {
      vx *= half / length;
      vy *= half / length;
      // An arrow from (0, 0) to (60, 80) with size 20 has half = 10 and the vector (6, 8),
      // stretched to (9.375, 12.5). The centre is (69.375, 92.5) and the square 59, 82, 79, 102,
      // which starts just past the end on the longer axis.
      const float longer = std::max(std::fabs(vx), std::fabs(vy));
      vx *= kBeyondEnd * half / longer;
      vy *= kBeyondEnd * half / longer;
    }
    const float cx = p1.x + vx, cy = p1.y + vy;
    out = RECT{Truncated(cx - half), Truncated(cy - half), Truncated(cx + half), Truncated(cy + half)};
    return true;
  }
  DLRect world;
  const_cast<CRedlineElement&>(markup).ComputeWorldBounds(world);
  // Page y grows upwards and device y downwards, so the top left corner on the screen pairs minX
  // with maxY.
  const DLPoint a = toDevice.TransformPoint(DLPoint(world.minX, world.maxY));
  const DLPoint z = toDevice.TransformPoint(DLPoint(world.maxX, world.minY));
  const LONG ax = Truncated(a.x), ay = Truncated(a.y), zx = Truncated(z.x), zy = Truncated(z.y);
  if (placement == ChangemarkPlacement::kInsideTopLeft) {
    // This spans the whole markup less the gap; the note size is applied later, in
    // AddChangemarkForMarkup.
    out = RECT{ax + kNoteGap, ay + kNoteGap, zx - kNoteGap, zy - kNoteGap};
  } else {
    // With the corner at (100, 50) and size 20, the note covers x from 77 to 97 and y from 50 to
    // 70.
    out = RECT{ax - size - kNoteGap, ay, ax - kNoteGap, ay + size};
  }
  return true;
}

void CRedlineCreateTool::AddChangemarkForMarkup(const RECT& rect, CRedlineElement& markup) {
  ZODController* controller = GetController();
  ZODRedlineDocument* document = ActiveDocument();
  if (controller == nullptr || controller->GetView() == nullptr || GetViewState() == nullptr || document == nullptr)
    return;
  const int page = controller->GetCurrentPage();
  ZODRedlineEvent* creation =
      document->AddUndoEvent(kRedlineEventCreate, page, dynamic_cast<IRedlineEventView*>(controller), true);
  CRedlineElement_Create_LogEvent logged;
  CRedlineElement* note = document->CreateElement(page, kRedlineChangemark);
  if (note == nullptr) return;
  const int size = DefaultChangemarkSize();
  const float left = static_cast<float>(rect.left), top = static_cast<float>(rect.top);
  // The note takes at most its default size from the rectangle's top left corner, and less where
  // the rectangle is smaller: a width of 200 is cut to 20 for size 20, a width of 12 stays.
  const float right = static_cast<float>(std::min(rect.left + size, rect.right));
  const float bottom = static_cast<float>(std::min(rect.top + size, rect.bottom));
  const auto outline = ChangemarkNoteOutline(DLRect::FromBounds(left, top, right, bottom));
  note->InitPoints();
  // The outline is built in device units and mapped corner by corner, which keeps the note upright
  // on the screen in a turned view.
  for (const DLPoint& corner : outline) note->AddPoint(ToPage(corner));
  note->RemoveConsecutiveDuplicatePoints(false);
  if (creation != nullptr) {
    // The event needs the note's GUID before Redo runs.
    creation->AddElement(note->GetGuid());
    creation->Redo(true);
  }
  LogCreatedElement(note);
  // The selection passes from the markup to the note before the note's entry opens.
  markup.Deselect();
  note->Select();
  StoreCurrentView(*note);
  OpenChangemark(*note, true);
}

}  // namespace OXU
