// The blockout's model: peek-throughs, the text it covers, whether any of it is left visible,
// burning it in, copies and its XML element.
#include "markup/model/RedlineBlockoutElement.h"

#include <algorithm>
#include <cmath>

#include "displaylist/document/SubtractRangeSets.h"
#include "geometry/CLoopAnalyzer.h"
#include "markup/model/RedlineElementLogEvents.h"
#include "markup/model/ZODRedlineDocument.h"
#include "markup/model/ZODRedlinePage.h"
#include "platform/crt16/wide_numbers.h"
#include "raster/RasterImageDC.h"

namespace OXU {

namespace {

// One quadrilateral as a loop turning counter-clockwise, so that overlapping quadrilaterals
// add up under the nonzero rule whatever order their corners came in.
double TwiceArea(const PointLoop& loop) {
  double twiceArea = 0.0;
  for (size_t i = 0; i < loop.size(); ++i) {
    const DLDoublePoint& a = loop[i];
    const DLDoublePoint& b = loop[(i + 1) % loop.size()];
    twiceArea += a.x * b.y - b.x * a.y;
  }
  return twiceArea;
}

PointLoop QuadLoop(const DLPoint* quad) {
  PointLoop loop;
  for (int i = 0; i < 4; ++i) loop.push_back(DLDoublePoint(quad[i].x, quad[i].y));
  if (TwiceArea(loop) < 0.0) std::reverse(loop.begin(), loop.end());
  return loop;
}

PointLoopList QuadLoops(const DLPoint* points, int count) {
  PointLoopList loops;
  for (int q = 0; q + 4 <= count; q += 4) {
    PointLoop loop = QuadLoop(points + q);
    if (TwiceArea(loop) != 0.0) loops.push_back(std::move(loop));
  }
  return loops;
}

// Whether some of the outline lies outside every peek-through: decided exactly on the
// outlines, never on a sampling grid, so that a thin or slanted blockout is never dropped.
bool OutlineShowsPastPeekThroughs(const DLPoint* outline, int outlineCount, const DLPoint* peek, int peekCount) {
  // Beyond this many quadrilaterals (no tool makes such a blockout; a hostile file could) the
  // exact test would take too long: the blockout counts as showing, which keeps its redaction.
  constexpr int kMostExactPoints = 4 * 256;
  if (outlineCount > kMostExactPoints || peekCount > kMostExactPoints) return outlineCount >= 4;
  PointLoopList left = QuadLoops(outline, outlineCount);
  if (left.empty()) return false;
  double outlineArea = 0.0;
  for (const PointLoop& loop : left) outlineArea += std::abs(TwiceArea(loop));
  // One peek-through at a time: what several of them cover together only shows once each has
  // taken its part away.
  for (int q = 0; q + 4 <= peekCount; q += 4) {
    CLoopAnalyzer analyzer(left, PointLoopList{QuadLoop(peek + q)});
    if (!analyzer.Analyze(LoopOperation::Difference)) return false;
    left = analyzer.TakeResultLoops();
  }
  // Peek-throughs that meet along an edge can leave slivers without area where they meet.
  double leftArea = 0.0;
  for (const PointLoop& loop : left) leftArea += std::abs(TwiceArea(loop));
  return leftArea > outlineArea * 1e-9;
}

int32_t IntegerText(const DLString& text) {
  DLString value(text);
  value.Trim(true, true);
  if (value.StartsWith(u"0x") != nullptr || value.StartsWith(u"0X") != nullptr)
    return static_cast<int32_t>(wcstol(value.GetData() + 2, nullptr, 16));
  return value.ToInt();
}

}  // namespace

void CRedlineBlockoutElement::Reset() {
  applied_ = false;
  peekThroughPointCount_ = 0;
  visible_ = true;
  coveredTextKnown_ = false;
  coveredStarts_.clear();
  coveredEnds_.clear();
  CRedlineElement::Reset();
}

int32_t CRedlineBlockoutElement::GetOutlinePointCount() const {
  const int32_t outline = std::max(pointCount_ - peekThroughPointCount_, 0);
  return outline - outline % 4;
}

std::vector<DLPoint> CRedlineBlockoutElement::WorldPoints() const {
  std::vector<DLPoint> world(static_cast<size_t>(pointCount_));
  for (int i = 0; i < pointCount_; ++i) world[static_cast<size_t>(i)] = elementToWorld_.Get().TransformPoint(points_[i]);
  return world;
}

void CRedlineBlockoutElement::ComputeOrderBounds(DLRect& bounds) {
  const int outline = GetOutlinePointCount();
  if (outline == 0) return;
  bounds = DLRect(elementToWorld_.Get().TransformPoint(points_[0]));
  for (int i = 1; i < outline; ++i) bounds.AddPoint(elementToWorld_.Get().TransformPoint(points_[i]));
}

void CRedlineBlockoutElement::SetProperties(const CRedlineElementProperties& properties) {
  CRedlineElement::SetProperties(properties);
  properties_.Edit().LineWidth = 0.0f;
}

bool CRedlineBlockoutElement::CollectColors(RedlineColorSet& colors) const {
  colors.insert(*GetBlockoutColor());
  return false;
}

void CRedlineBlockoutElement::CollectReasons(std::map<DLString, int>& reasons) const { ++reasons[GetComment()]; }

void CRedlineBlockoutElement::CollectCoveredText(std::vector<int32_t>& starts, std::vector<int32_t>& ends) {
  // A blockout read from a file, pasted or made by a script has no record yet: what it covers
  // is found under its area now, or the burn would clean no name or bookmark of those words.
  if (!coveredTextKnown_ && !applied_) UpdatePeekThrough();
  starts.insert(starts.end(), coveredStarts_.begin(), coveredStarts_.end());
  ends.insert(ends.end(), coveredEnds_.begin(), coveredEnds_.end());
}

// --- Geometry ---

void CRedlineBlockoutElement::RemoveConsecutiveDuplicatePoints(bool doIt) {
  CRedlineElement::RemoveConsecutiveDuplicatePoints(doIt);
  peekThroughPointCount_ = std::clamp(peekThroughPointCount_ - peekThroughPointCount_ % 4, 0,
                                      pointCount_ - pointCount_ % 4);
  UpdateLabelArea();
}

void CRedlineBlockoutElement::Move(float dx, float dy) {
  CRedlineElement::Move(dx, dy);
  UpdatePeekThrough();
}

void CRedlineBlockoutElement::Resize(const DLPoint& anchor, DLVector& axis, DLVector& cross) {
  CRedlineElement::Resize(anchor, axis, cross);
  UpdatePeekThrough();
}

void CRedlineBlockoutElement::Rotate(const DLPoint& centre, float radians) {
  CRedlineElement::Rotate(centre, radians);
  UpdatePeekThrough();
}

void CRedlineBlockoutElement::SetElementToWorldMatrix(const DLMatrix& matrix) {
  CRedlineElement::SetElementToWorldMatrix(matrix);
  UpdatePeekThrough();
}

bool CRedlineBlockoutElement::IntersectsRect(const DLRect& world) const {
  if (pointCount_ < 4) return false;
  DLRect bounds;
  const_cast<CRedlineBlockoutElement*>(this)->ComputeWorldBounds(bounds);
  return bounds.minX < world.maxX && world.minX < bounds.maxX && bounds.minY < world.maxY && world.minY < bounds.maxY;
}

// --- Peek-throughs ---

void CRedlineBlockoutElement::AddPeekThrough(const DLPoint corners[4]) {
  DLMatrix toElement = elementToWorld_.Get();
  if (!toElement.Invert()) return;
  CRedlineElement_AddPeekThrough_LogEvent event(&guid_);
  for (int i = 0; i < 4; ++i) AddPoint(toElement.TransformPoint(corners[i]));
  peekThroughPointCount_ += 4;
  UpdatePeekThrough();
}

void CRedlineBlockoutElement::RemoveLastPeekThrough() {
  if (pointCount_ <= 4 || peekThroughPointCount_ < 4) return;
  CRedlineElement_RemovePeekThrough_LogEvent event(&guid_);
  for (int i = 0; i < 4; ++i) RemoveLastPoint();
  peekThroughPointCount_ -= 4;
  UpdatePeekThrough();
}

void CRedlineBlockoutElement::SetLogNote(const char16_t* note) {
  CRedlineElement_SetLogNote_LogEvent event(&guid_, DLString(note));
  logNote_ = note;
}

// --- Covered text and the visible area ---

bool CRedlineBlockoutElement::FindTextUnderArea(std::vector<int>& starts, std::vector<int>& ends) const {
  const ZODRedlineDocument* document = GetRedlineDocument();
  IRedlinePageTextSource* text = document != nullptr ? document->GetPageTextSource() : nullptr;
  if (pointCount_ < 4 || text == nullptr) return false;
  const std::vector<DLPoint> world = WorldPoints();
  const int page = page_->GetPageIndex();
  text->LoadPageText(page);
  const auto find = [&](int from, int to, std::vector<int>& found, std::vector<int>& foundEnds) {
    for (int q = from; q + 4 <= to; q += 4) {
      std::vector<RedlinePageTextItem> items;
      text->FindTextInPolygon(world.data() + q, 4, page, items);
      for (const RedlinePageTextItem& item : items) {
        found.push_back(item.first);
        foundEnds.push_back(item.last);
      }
    }
  };
  const int outline = GetOutlinePointCount();
  std::vector<int> coveredStarts, coveredEnds, keptStarts, keptEnds;
  find(0, outline, coveredStarts, coveredEnds);
  find(outline, pointCount_, keptStarts, keptEnds);
  SubtractRangeSets(coveredStarts, coveredEnds, keptStarts, keptEnds, starts, ends);
  return true;
}

void CRedlineBlockoutElement::UpdatePeekThrough() {
  coveredStarts_.clear();
  coveredEnds_.clear();
  std::vector<int> starts, ends;
  if (FindTextUnderArea(starts, ends)) {
    coveredTextKnown_ = true;
    coveredStarts_.assign(starts.begin(), starts.end());
    coveredEnds_.assign(ends.begin(), ends.end());
  }
  UpdateLabelArea();
}

bool CRedlineBlockoutElement::CoveredTextLiesUnderArea() const {
  std::vector<int> areaStarts, areaEnds;
  if (!FindTextUnderArea(areaStarts, areaEnds)) return false;
  const std::vector<int> starts(coveredStarts_.begin(), coveredStarts_.end());
  const std::vector<int> ends(coveredEnds_.begin(), coveredEnds_.end());
  std::vector<int> outsideStarts, outsideEnds;
  SubtractRangeSets(starts, ends, areaStarts, areaEnds, outsideStarts, outsideEnds);
  return outsideStarts.empty();
}

void CRedlineBlockoutElement::UpdateLabelArea() {
  if (pointCount_ < 4) return;
  const std::vector<DLPoint> world = WorldPoints();
  const int outline = GetOutlinePointCount();
  visible_ = OutlineShowsPastPeekThroughs(world.data(), outline, world.data() + outline, pointCount_ - outline);
  // The label's room is found when a label asks for it: a redaction makes a blockout for each
  // hit, and most are burnt without a label ever drawn.
  labelAreaKnown_ = false;
}

void CRedlineBlockoutElement::EnsureLabelArea() const {
  if (labelAreaKnown_ || pointCount_ < 4) return;
  labelAreaKnown_ = true;
  const std::vector<DLPoint> world = WorldPoints();
  const int outline = GetOutlinePointCount();
  // The label's room comes from a coarse grid. The grid is drawn by GDI, so its pixels live in a
  // DIB section with a memory DC.
  CColorRasterImageDC grid;
  bool found = false;
  grid.FindLargestInteriorRectangle(world.data(), outline, pointCount_ - outline, labelCenter_, found, labelWidth_,
                                    labelHeight_);
}

// --- Burning in ---

bool CRedlineBlockoutElement::ApplyRedaction(int pageIndex) {
  // Once burned in, the page holds the blockout: a page burned stays in memory until it is
  // written, and is read again only from what was written. Burning it again would fill its
  // area twice and pin the page in memory once more.
  if (applied_) return true;
  // What the area covers is found again when the recorded ranges no longer lie under it: an
  // earlier burn on the page took characters out and the page's text was made again, so the
  // ranges count another text.
  bool coveredUnderArea = coveredTextKnown_ && CoveredTextLiesUnderArea();
  if (!coveredUnderArea) {
    coveredTextKnown_ = false;
    UpdatePeekThrough();
    coveredUnderArea = coveredTextKnown_;
  }
  UpdateLabelArea();
  int charactersRemoved = 0;
  bool rasterRemoved = false, vectorRemoved = false;
  const ZODRedlineDocument* document = GetRedlineDocument();
  IRedlinePageTextSource* text = document != nullptr ? document->GetPageTextSource() : nullptr;
  // A blockout that cannot take out all it covers stays a proposal: claiming it applied would
  // promise a redaction that did not happen.
  // Nor may it take out a character its area does not cover: only ranges that lie under the
  // area are taken out.
  bool complete =
      text != nullptr && pointCount_ >= 4 && coveredStarts_.size() == coveredEnds_.size() && coveredUnderArea;
  if (complete) {
    // The last range first: taking a range out moves the indexes of the text after it.
    std::vector<std::pair<int32_t, int32_t>> ranges;
    for (size_t i = 0; i < coveredStarts_.size(); ++i)
      ranges.emplace_back(std::min(coveredStarts_[i], coveredEnds_[i]), std::max(coveredStarts_[i], coveredEnds_[i]));
    std::sort(ranges.rbegin(), ranges.rend());
    for (size_t i = 0; i < ranges.size() && complete; ++i) {
      DLString removed;
      text->GetTextOfRange(pageIndex, removed, ranges[i].first, ranges[i].second);
      complete = text->RemoveTextRange(pageIndex, ranges[i].first, ranges[i].second);
      if (complete) charactersRemoved += removed.GetLength();
    }
    if (complete) {
      const std::vector<DLPoint> world = WorldPoints();
      complete = text->BurnInBlockout(pageIndex, world.data(), GetOutlinePointCount(),
                                      pointCount_ - GetOutlinePointCount(), rasterRemoved, vectorRemoved,
                                      *GetBlockoutColor());
    }
  }
  if (complete) {
    applied_ = true;
    // What was taken out is never asked for again: its memory goes with it.
    coveredStarts_ = std::vector<int32_t>();
    coveredEnds_ = std::vector<int32_t>();
  }
  CRedlineElement_PerformRedaction_LogEvent event(&guid_, charactersRemoved, rasterRemoved, vectorRemoved);
  return complete;
}

// --- Copies and snapshots ---

std::unique_ptr<CRedlineElement> CRedlineBlockoutElement::Clone() const {
  auto copy = std::make_unique<CRedlineBlockoutElement>();
  CopyBaseTo(*copy);
  copy->coveredStarts_ = coveredStarts_;
  copy->coveredEnds_ = coveredEnds_;
  copy->applied_ = applied_;
  copy->peekThroughPointCount_ = peekThroughPointCount_;
  copy->labelCenter_ = labelCenter_;
  copy->labelWidth_ = labelWidth_;
  copy->labelHeight_ = labelHeight_;
  copy->labelAreaKnown_ = labelAreaKnown_;
  copy->visible_ = visible_;
  copy->coveredTextKnown_ = coveredTextKnown_;
  copy->logNote_ = logNote_;
  return copy;
}

CRedlineBlockoutElement::Snapshot CRedlineBlockoutElement::TakeSnapshot() const {
  Snapshot snapshot;
  snapshot.points.assign(points_.get(), points_.get() + pointCount_);
  snapshot.peekThroughPointCount = peekThroughPointCount_;
  snapshot.deleted = deleted_;
  snapshot.visible = visible_;
  return snapshot;
}

void CRedlineBlockoutElement::RestoreSnapshot(const Snapshot& snapshot) {
  FreePoints();
  InitPoints();
  for (const DLPoint& point : snapshot.points) AddPoint(point);
  visible_ = snapshot.visible;
  if (snapshot.deleted) {
    Deselect();
    if (!deleted_) Delete();
  } else if (deleted_) {
    UnDelete();
  }
  peekThroughPointCount_ = snapshot.peekThroughPointCount;
  UpdatePeekThrough();
}

// --- XML ---

void CRedlineBlockoutElement::XmlWrite(CXMLElement& parent) const {
  CXMLElement& element = *parent.NewChild(true);
  WriteXmlAttributes(element);
  if (peekThroughPointCount_ > 0)
    element.AddChild(u"NumPeekThroughPoints", DLString(static_cast<int>(peekThroughPointCount_)).GetData());
  WriteXmlPointList(element, true);
  if (logNote_.GetLength() > 0) element.AddChild(u"LogNote", logNote_.GetData());
}

bool CRedlineBlockoutElement::XmlRead(const CXMLElement& element) {
  SetColor(DLColor(64, 64, 64));
  ReadXmlAttributes(element);
  ReadXmlPointList(element);
  peekThroughPointCount_ = 0;
  for (int i = 0; i < element.GetChildCount(); ++i) {
    const CXMLElement& child = *element.GetChild(i);
    if (child.GetName().EqualsNoCase(u"NumPeekThroughPoints")) peekThroughPointCount_ = IntegerText(child.GetValue());
    if (child.GetName().EqualsNoCase(u"LogNote")) logNote_ = child.GetValue();
  }
  // A count from a file is kept to whole quadrilaterals within the points read, so that no
  // outline count can go negative.
  peekThroughPointCount_ = std::clamp(peekThroughPointCount_ - peekThroughPointCount_ % 4, 0,
                                      pointCount_ - pointCount_ % 4);
  UpdateLabelArea();
  return true;
}

}  // namespace OXU
