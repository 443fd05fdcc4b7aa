/*
 * Builds markups from the characters selected in the document. The view holds the selection as
 * highlights, which are narrowed to one page, put in order and turned into character quads by the
 * markup document. A press goes either to the edit tool or to the text selection, and the creating
 * flag carries that choice to the drag and the release. The marking tools create their group at
 * the release, while the blockout exists from the press and is rebuilt on each move. In both cases
 * the highlights are cleared after the quads have been read from them.
 */
#include "view/ZODRedlineSourceTextTools.h"

#include <algorithm>
#include <cmath>

#include "geometry/CPointList.h"
#include "markup/model/RedlineBlockoutElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "markup/model/RedlineGeometryGroupElement.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/tools/MarkupShapeGeometry.h"
#include "displaylist/elements/CDLUICallback.h"
#include "generator/CDisplayListApp.h"
#include "view/ZODController.h"
#include "view/ZODView.h"

namespace OXU {
namespace {

constexpr int kQuadCorners = 4;
// Line widths, in text heights relative to the page's height.
constexpr float kStrikeWidth = 8.0f;
// Half the strikethrough's width for text of the same height.
constexpr float kUnderlineWidth = 4.0f;
// A blockout must span this many device units in x or in y.
constexpr float kLeastBlockoutDrag = 5.0f;
// The host hears that a blockout was drawn.
constexpr int kEventBlockoutDrawn = 35;

DLPoint Middle(const DLPoint& a, const DLPoint& b) { return DLPoint((a.x + b.x) / 2, (a.y + b.y) / 2); }

// The length of the left edge, so turned text is measured properly too: an edge from (0, 0) to (3,
// 4) has height 5.
float QuadHeight(const DLPoint quad[4]) { return std::hypot(quad[1].x - quad[0].x, quad[1].y - quad[0].y); }

void AddPoints(CRedlineElement& element, std::initializer_list<DLPoint> points) {
  for (const DLPoint& point : points) element.AddPoint(point);
}

// Calls `visit` with the corners of every quad of the selection's characters on the page.
template <class Visit>
void ForEachSelectedQuad(const ZODView& view, const ZODRedlineDocument& document, int page, Visit visit) {
  for (const SelectedTextRange& range : SelectedTextOnPage(view, page)) {
    // The list lives for one range, and `visit` gets pointers into it, so a visitor must copy the
    // corners it wants to keep.
    CPointList quads;
    const int count = document.ForwardToBaseDocument(quads, page, range.first, range.last);
    // The count and the list are both checked, so that a quad is visited only when all its corners
    // are there. With a count of 3 but 10 points, the third quad would need 12 and is left out.
    for (int q = 0; q < count && (q + 1) * kQuadCorners <= quads.GetCount(); ++q)
      visit(quads.GetPoints() + q * kQuadCorners);
  }
}

}  // namespace

// Gives one range per highlight on the page, in the view's order and without merging ranges that
// overlap. The result is empty when nothing is highlighted there.
std::vector<SelectedTextRange> SelectedTextOnPage(const ZODView& view, int page) {
  std::vector<SelectedTextRange> ranges;
  if (!view.HasHighlights()) return ranges;
  for (const ZODTextHighlight& highlight : view.GetHighlights()) {
    if (highlight.page != page) continue;
    // A selection dragged backwards has its ends reversed: 12 to 5 becomes 5 to 12.
    ranges.push_back({std::min(highlight.first, highlight.last), std::max(highlight.first, highlight.last)});
  }
  return ranges;
}

// --- Document text ---

float CRedlineCreate_SourceTextTool::RelativeWidth(const CRedlineElement& element, float factor, float height) {
  const ZODRedlinePage* page = element.GetPage();
  // A missing page or one without height counts as 1, which keeps the division below valid. For
  // text 12 high on a page 792 high, a factor of 8 gives 96 / 792, about 0.12.
  const float pageHeight = page != nullptr && page->GetExtents().height > 0.0f ? page->GetExtents().height : 1.0f;
  return factor * height / pageHeight;
}

bool CRedlineCreate_SourceTextTool::Cancel() {
  const bool cancelled = CRedlineCreateTool::Cancel();
  // The selection goes even when the base had nothing to cancel; the caller still gets the base's
  // answer.
  DropTextSelection();
  return cancelled;
}

void CRedlineCreate_SourceTextTool::OnLButtonDown() {
  if (PressGoesToEditing()) {
    // With the flag off, the drag and the release that follow go to the edit tool as well.
    SetCreating(false);
    ZODRedlineEditTool::OnLButtonDown();
    return;
  }
  // Only the text selection starts here. The element itself is begun at the release, when the
  // characters are known.
  ZODSourceDocSelectTextTool::OnLButtonDown();
  SetCreating(true);
  if (ZODController* controller = GetController()) {
    controller->ClearHover();
    controller->ClearMarkupSelection();
  }
  RequestRedraw();
}

void CRedlineCreate_SourceTextTool::OnLButtonDrag() {
  if (IsCreating()) {
    ZODSourceDocSelectTextTool::OnLButtonDrag();
  } else {
    ZODRedlineEditTool::OnLButtonDrag();
  }
}

void CRedlineCreate_SourceTextTool::OnLButtonUp() {
  if (!IsCreating()) {
    ZODRedlineEditTool::OnLButtonUp();
    return;
  }
  // The selection must take in the release before the quads are read from it.
  ZODSourceDocSelectTextTool::OnLButtonUp();
  CreateFromTextSelection();
  RequestViewRefresh();
  SetCreating(false);
}

void CRedlineCreate_SourceTextTool::CreateFromTextSelection() {
  ZODController* controller = GetController();
  ZODView* view = GetView();
  // BeginCreate stands last so that no element is begun when the controller, the view or its state
  // is missing. Once it has succeeded, FinishCreate is reached on every path, even when the group
  // could not be filled.
  if (controller == nullptr || view == nullptr || GetViewState() == nullptr || !BeginCreate()) return;
  auto* group = dynamic_cast<CRedlineGeometryGroupElement*>(GetCreatedElement());
  const ZODRedlineDocument* document = ActiveDocument();
  if (group != nullptr && document != nullptr && GetElementType() == kRedlineGeometryGroup) {
    group->InitPoints();
    // Characters selected on pages other than the current one get no mark.
    ForEachSelectedQuad(*view, *document, controller->GetCurrentPage(),
                        [&](const DLPoint* quad) { AddQuad(*group, quad); });
    group->RemoveConsecutiveDuplicatePoints(false);
    // The marks belong to the text under them: they take no handles and keep their shape.
    group->Fix();
    group->MergeAdjacentHighlightQuads();
  }
  FinishCreate(false);
  view->ClearHighlights();
}

void CRedline_HighlightTextTool::AddQuad(CRedlineGeometryGroupElement& group, const DLPoint quad[4]) {
  // A sub-path is described by its kind and its number of points, so the count passed to
  // AddGeometry must match the points added just before it.
  AddPoints(group, {quad[0], quad[1], quad[2], quad[3]});
  group.AddGeometry(kGeometryHighlightPolygon, 4);
}

void CRedline_StrikethroughTextTool::AddQuad(CRedlineGeometryGroupElement& group, const DLPoint quad[4]) {
  // The line joins the middles of the left and right edges: the quad (0, 0), (0, 10), (30, 10),
  // (30, 0) gives (0, 5) to (30, 5). With the box that follows, a character takes six points in
  // two sub-paths.
  AddPoints(group, {Middle(quad[0], quad[1]), Middle(quad[2], quad[3])});
  group.AddGeometry(kGeometryPolyline, 2);
  AddPoints(group, {quad[0], quad[1], quad[2], quad[3]});
  group.AddGeometry(kGeometryInvisiblePolygon, 4);
  // The width is set on the group once per quad, so with mixed text heights the last quad's height
  // stands.
  group.SetLineWidth(RelativeWidth(group, kStrikeWidth, QuadHeight(quad)));
}

void CRedline_UnderlineTextTool::AddQuad(CRedlineGeometryGroupElement& group, const DLPoint quad[4]) {
  // Corners 0 and 3 are the two ends of the bottom edge.
  AddPoints(group, {quad[0], quad[3]});
  group.AddGeometry(kGeometryPolyline, 2);
  AddPoints(group, {quad[0], quad[1], quad[2], quad[3]});
  group.AddGeometry(kGeometryInvisiblePolygon, 4);
  group.SetLineWidth(RelativeWidth(group, kUnderlineWidth, QuadHeight(quad)));
}

void CRedline_StrikeoutTextTool::AddQuad(CRedlineGeometryGroupElement& group, const DLPoint quad[4]) {
  const std::vector<DLPoint> scribble = StrikeoutScribble(quad);
  for (const DLPoint& point : scribble) group.AddPoint(point);
  // The scribble's number of points is not fixed here, so the sub-path takes its count from the
  // points themselves.
  group.AddGeometry(kGeometryPolyline, static_cast<int32_t>(scribble.size()));
  group.SetLineWidth(RelativeWidth(group, kStrikeWidth, QuadHeight(quad)));
}

// --- Blockout ---

void CRedlineCreate_BlockoutTool::Attach(ZODViewState* state) {
  CRedlineCreateTool::Attach(state);
  // Text selected earlier with another tool must not show up as the start of a blockout.
  if (ZODView* view = GetView()) view->ClearHighlights();
}

void CRedlineCreate_BlockoutTool::Detach() {
  // The highlights are cleared while the tool is still attached; the base detaches it afterwards.
  if (ZODView* view = GetViewState() != nullptr ? GetView() : nullptr) view->ClearHighlights();
  CRedlineCreateTool::Detach();
}

bool CRedlineCreate_BlockoutTool::Cancel() {
  const bool cancelled = CRedlineCreateTool::Cancel();
  DropTextSelection();
  return cancelled;
}

void CRedlineCreate_BlockoutTool::OnLButtonDown() {
  if (PressGoesToEditing()) {
    SetCreating(false);
    ZODRedlineEditTool::OnLButtonDown();
    return;
  }
  ZODSourceDocSelectTextTool::OnLButtonDown();
  // The selection base decides at the press whether it selects text or an area, so it has to run
  // before it is asked.
  textMode_ = !IsAreaSelecting();
  StartCreating();
  UpdateBlockout();
}

void CRedlineCreate_BlockoutTool::OnLButtonDrag() {
  if (!IsCreating()) {
    ZODRedlineEditTool::OnLButtonDrag();
    return;
  }
  ZODSourceDocSelectTextTool::OnLButtonDrag();
  // The mode is read again after every move, and the outline is then built from whichever source
  // applies.
  textMode_ = !IsAreaSelecting();
  UpdateBlockout();
}

void CRedlineCreate_BlockoutTool::OnLButtonUp() {
  textMode_ = !IsAreaSelecting();
  if (!IsCreating()) {
    ZODRedlineEditTool::OnLButtonUp();
    return;
  }
  // The area rectangle is read before the selection base forgets that it was dragging one.
  UpdateBlockout();
  ZODSourceDocSelectTextTool::OnLButtonUp();
  ZODView* view = GetView();
  if (view != nullptr && GetViewState() != nullptr) {
    // CompleteGeometry decides within this step whether the outline is kept.
    FinishCreate(false);
    view->ClearHighlights();
    RequestViewRefresh();
    const CDisplayListApp* app = GetController() != nullptr ? GetController()->GetOwner() : nullptr;
    if (CDLUICallback* callback = app != nullptr ? app->GetUICallback() : nullptr)
      callback->NotifyEvent(kEventBlockoutDrawn, 0);
  }
  SetCreating(false);
}

void CRedlineCreate_BlockoutTool::UpdateBlockout() {
  ZODView* view = GetView();
  ZODRedlineDocument* document = ActiveDocument();
  auto* blockout = dynamic_cast<CRedlineBlockoutElement*>(GetCreatedElement());
  const int page = CurrentPage();
  if (view == nullptr || GetViewState() == nullptr || document == nullptr || page == -1 || blockout == nullptr ||
      blockout->GetTypeId() != GetElementType())
    return;
  // The outline is built from nothing each time; without this the quads of every move would pile
  // up.
  blockout->FreePoints();
  blockout->InitPoints();
  if (textMode_) {
    // All characters go into the one element, four points after another, with no sub-paths.
    ForEachSelectedQuad(*view, *document, page, [&](const DLPoint* quad) {
      for (int i = 0; i < kQuadCorners; ++i) blockout->AddPoint(quad[i]);
    });
  } else {
    const DLRect& area = GetSelectedArea();
    // The corners go round the box from (minX, maxY): an area of 10 to 50 by 20 to 80 gives (10,
    // 80), (50, 80), (50, 20), (10, 20).
    AddPoints(*blockout, {DLPoint(area.minX, area.maxY), DLPoint(area.maxX, area.maxY), DLPoint(area.maxX, area.minY),
                          DLPoint(area.minX, area.minY)});
  }
  blockout->RemoveConsecutiveDuplicatePoints(false);
  blockout->UpdatePeekThrough();
}

bool CRedlineCreate_BlockoutTool::CompleteGeometry(CRedlineElement& element) {
  // One axis is enough, because a drag along a line of text may have no height at all. A drag in
  // text mode that caught no characters leaves no points and is dropped too.
  const DLPoint span = DragSpan();
  return element.GetTypeId() == GetElementType() && element.GetPointCount() > 0 &&
         (span.x >= kLeastBlockoutDrag || span.y >= kLeastBlockoutDrag);
}

}  // namespace OXU
