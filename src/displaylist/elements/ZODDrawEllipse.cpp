/*
 * Keeps an arc with its fill and stroke flags, and draws, stores, compares and snaps to it.
 * Initialize and a completed Read both end by taking extents_ from arc_; Render and HitTest rely
 * on that box, so code that changes the arc must refresh it. The arc goes straight to and from the
 * underlying file, past the stream wrappers, and the NoteDirect calls report the bytes moved.
 */
#include "displaylist/elements/ZODDrawEllipse.h"

#include <cmath>
#include <vector>

#include "displaylist/elements/ZODCountedArrays.h"
#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODLineDrawing.h"
#include "displaylist/elements/ZODSnapSearch.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "geometry/CPointCollector.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

constexpr int kArcBytes = 32;
constexpr double kFullTurn = 6.283185307179586;

class PointGatherer : public CPointCollector {
 public:
  void AddPoint(const DLPoint& p) override { points.push_back(p); }
  std::vector<DLPoint> points;
};

}  // namespace

ZODDrawEllipse::ZODDrawEllipse() : ZODElementDrawable(TypeCode::kEllipse) {}

void ZODDrawEllipse::Initialize(const void* record, const DLMatrix& matrix, ZODPageContext*) {
  const auto& insert = *static_cast<const DLInsertEllipse*>(record);
  // Three points fix the arc by themselves, so radii, rotation and angles matter only in the other
  // case, where first is the centre.
  if (insert.threePoints) {
    arc_.SetThreePointArc(insert.first, insert.second, insert.third);
  } else {
    arc_.SetArc(insert.radiusX, insert.radiusY, insert.rotation, insert.startAngle, insert.endAngle, false,
                insert.first.x, insert.first.y);
  }
  arc_.Transform(matrix);
  filled_ = insert.filled != 0;
  stroked_ = insert.stroked != 0;
  arc_.GetExtents(extents_);
}

void ZODDrawEllipse::Read(CDLIOIn& in, int32_t, ZODPageContext*) {
  in.ReadBool(filled_);
  in.ReadBool(stroked_);
  if (in.IsBad()) return;
  // A format-1 record too short for the arc is refused before its neighbour's bytes are taken.
  if (in.IsFormat1() && in.GetRecordBudget() < kArcBytes) {
    in.NoteDirectRead(kArcBytes);
    return;
  }
  DLBinaryInFile& file = in.GetFile();
  // The bytes are measured rather than assumed to be 32, so a read that ends early is noted at its
  // real length.
  const int64_t before = file.bytesRead;
  arc_.Read(file);
  in.NoteDirectRead(static_cast<int>(file.bytesRead - before));
  arc_.GetExtents(extents_);
}

void ZODDrawEllipse::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  out.WriteBool(filled_);
  out.WriteBool(stroked_);
  arc_.Write(out.GetFile());
  out.NoteDirectWrite(kArcBytes);
}

void ZODDrawEllipse::Dump(ZODDumpList& dump) const {
  dump.AddTitle(u"Draw Ellipse");
  dump.AddField(u"Filled", filled_);
  dump.AddField(u"Stroked", stroked_);
  dump.AddField(u"Center", Centre());
  dump.AddField(u"Start Angle", arc_.GetStartAngle());
  dump.AddField(u"End Angle", arc_.GetEndAngle());
}

DLPoint ZODDrawEllipse::Centre() const {
  const DLMatrix& m = arc_.GetArcMatrix();
  return DLPoint(static_cast<float>(m.m20()), static_cast<float>(m.m21()));
}

bool ZODDrawEllipse::IsEqual(const ZODElement* other) const {
  if (!ZODElement::IsEqual(other)) return false;
  const auto& ellipse = *static_cast<const ZODDrawEllipse*>(other);
  const DLMatrix& a = arc_.GetArcMatrix();
  const DLMatrix& b = ellipse.arc_.GetArcMatrix();
  // Angles are compared as stored, so a full turn from 0 and one from 1 radian are unequal though
  // both close the ellipse.
  return ellipse.filled_ == filled_ && ellipse.stroked_ == stroked_ &&
         SamePoints({Centre()}, {ellipse.Centre()}) &&
         ellipse.arc_.GetStartAngle() == arc_.GetStartAngle() &&
         ellipse.arc_.GetEndAngle() == arc_.GetEndAngle() && a.m00() == b.m00() && a.m01() == b.m01() &&
         a.m10() == b.m10() && a.m11() == b.m11() && a.m20() == b.m20() && a.m21() == b.m21();
}

int ZODDrawEllipse::ComputeRecordSize(const CDLIOSizes& sizes) {
  return StoreRecordSize(RecordHeaderSize(sizes) + 2 * sizes.SizeOfBool() + kArcBytes);
}

void ZODDrawEllipse::Render(ZODRenderer& renderer, const ZODElement*) {
  if (!ShouldDraw(renderer, &extents_)) return;
  if (renderer.DrawEllipse(&arc_, filled_, stroked_)) return;
  PointGatherer path;
  arc_.Emit(path, renderer.GetCurveTolerance(&extents_));
  const int count = static_cast<int>(path.points.size());
  // The polygon call also takes the stroke flag, so a filled and stroked ellipse needs no second
  // call for its outline.
  if (filled_) renderer.DrawPolygon(path.points.data(), count, stroked_, nullptr);
  else if (stroked_) renderer.DrawPolyLine(path.points.data(), count, IsFullTurn(), nullptr);
}

// Equal angles count as a full turn, as do angles one turn apart. The 1e-6 margin absorbs float
// rounding: 2 pi stored as a float is about 1.7e-7 off. Angles 0 and 3 give a sweep of 3, an open
// arc.
bool ZODDrawEllipse::IsFullTurn() const {
  const double sweep = std::fabs(static_cast<double>(arc_.GetEndAngle()) - arc_.GetStartAngle());
  return std::fabs(sweep - kFullTurn) < 1e-6 || sweep < 1e-6;
}

bool ZODDrawEllipse::HitTest(const DLPoint& query, DLVector& tolerance, const DLRect& search, int& snapKind) {
  ZODSnapSearch snap(query, tolerance, snapKind);
  // Offered before the box test, so the centre is a candidate even when the search rectangle
  // misses the ellipse.
  snap.Offer(Centre(), kSnapCentre);
  if (extents_.Overlaps(search)) {
    // A closed ellipse has no ends to snap to; on an open arc, parameters 0 and 1 give them.
    if (!IsFullTurn()) {
      DLPoint start;
      DLPoint end;
      arc_.Evaluate(start, 0.0f);
      arc_.Evaluate(end, 1.0f);
      snap.Offer(start);
      snap.Offer(end);
    }
    DLPoint nearest;
    if (arc_.ProjectPoint(query, nearest)) snap.Offer(nearest);
  }
  return snap.Found();
}

}  // namespace OXU
