/*
 * Keeps a link area as a list of points with a label, a target text and a type. Initialize fills
 * these from a loader record and Read from the stream, and both set the extents that Render and
 * ClipOutRectangles test. Write, Read and ComputeRecordSize have to agree on one field order and
 * width: label, link, one byte of type, four bytes of count, points. CollectHyperLinks turns the
 * same state into an entry for the page's list.
 */
#include "displaylist/elements/ZODDrawHyperLink.h"

#include "displaylist/elements/ZODCountedArrays.h"
#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODLineDrawing.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

constexpr int kHyperLinkGroup = 2;
constexpr int kCornersPerArea = 4;

// Serves the dump only. Type 0 and values above 4 share the default name.
const char16_t* LinkTypeName(int32_t type) {
  switch (type) {
    case 1: return u"Hyperlink";
    case 2: return u"Bookmark";
    case 3: return u"File";
    case 4: return u"Embedded 3D PDF File";
    default: return u"Unknown";
  }
}

}  // namespace

ZODDrawHyperLink::ZODDrawHyperLink() : ZODElementDrawable(TypeCode::kHyperLink) {}

void ZODDrawHyperLink::Initialize(const void* record, const DLMatrix& matrix, ZODPageContext*) {
  const auto& insert = *static_cast<const DLInsertHyperLink*>(record);
  label_ = DLString(insert.label ? insert.label : u"");
  link_ = DLString(insert.link ? insert.link : u"");
  linkType_ = insert.linkType;
  points_ = TransformedPoints(insert.points, insert.count, matrix);
  // Without points the extents keep the value they had.
  if (!points_.empty()) extents_ = BoundsOf(points_);
}

void ZODDrawHyperLink::Read(CDLIOIn& in, int32_t, ZODPageContext*) {
  in.ReadString(label_);
  in.ReadString(link_);
  // The type takes one byte in the stream, matching the cast in Write, so it is read into a byte
  // and then widened into the member.
  uint8_t type = 0;
  in.ReadValue(type);
  linkType_ = type;
  int32_t count = 0;
  in.ReadValue(count);
  ReadPointArray(in, count, points_, &extents_);
}

void ZODDrawHyperLink::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  out.WriteString(label_);
  out.WriteString(link_);
  out.WriteValue(static_cast<uint8_t>(linkType_));
  out.WriteValue(static_cast<int32_t>(points_.size()));
  WritePointArray(out, points_);
}

void ZODDrawHyperLink::Dump(ZODDumpList& dump) const {
  dump.AddTitle(u"Draw Hyperlink");
  dump.AddField(u"Label", label_);
  dump.AddField(u"Link", link_);
  dump.AddField(u"Link Type", DLString(LinkTypeName(linkType_)));
  dump.AddField(u"Count", static_cast<int>(points_.size()));
  for (const DLPoint& p : points_) dump.AddField(u"Point", p);
}

int ZODDrawHyperLink::GetObjectSize() const {
  return static_cast<int>(sizeof(*this)) + 8 * static_cast<int>(points_.size());
}

bool ZODDrawHyperLink::IsEqual(const ZODElement* other) const {
  if (!ZODElement::IsEqual(other)) return false;
  const auto& link = *static_cast<const ZODDrawHyperLink*>(other);
  return SameTextNoCase(link.label_, label_) && SameTextNoCase(link.link_, link_) &&
         link.linkType_ == linkType_ && SamePoints(link.points_, points_);
}

int ZODDrawHyperLink::ComputeRecordSize(const CDLIOSizes& sizes) {
  return StoreRecordSize(RecordHeaderSize(sizes) + sizes.SizeOfString(label_) + sizes.SizeOfString(link_) +
                         sizes.SizeOfValue(1) + sizes.SizeOfValue(4) +
                         static_cast<int>(points_.size()) * sizes.SizeOfPoint());
}

void ZODDrawHyperLink::Render(ZODRenderer& renderer, const ZODElement*) {
  if (!ShouldDraw(renderer, &extents_)) return;
  // The polygon belongs to this element only between the begin and end calls, which must stay
  // paired.
  renderer.BeginElementGroup(kHyperLinkGroup, kHyperLinkGroup, this);
  renderer.DrawGroupPolygon(points_.data(), static_cast<int>(points_.size()), false, false);
  renderer.EndElementGroup();
}

void ZODDrawHyperLink::CollectHyperLinks(std::vector<DLHyperLinkEntry>& links, const DLMatrix* matrix) {
  DLHyperLinkEntry entry;
  // The matrix is applied to a copy, so collecting links repeatedly never moves the stored points.
  std::vector<DLPoint> placed = points_;
  if (matrix)
    for (DLPoint& p : placed) p = matrix->TransformPoint(p);
  entry.extents = BoundsOf(placed);
  // The label stands in only when the link is empty and the label is not.
  entry.text = link_.GetLength() == 0 && label_.GetLength() != 0 ? label_ : link_;
  // Types outside 0 to 4 are listed as 0: 4 stays 4, while 7 becomes 0.
  entry.linkType = linkType_ >= 0 && linkType_ <= 4 ? linkType_ : 0;
  links.push_back(entry);
}

int ZODDrawHyperLink::ClipOutRectangles(const DLPoint* corners, int primaryCount, int secondaryCount,
                                        const DLRect& bounds, ZODPageContext*, bool&, int, int) {
  StoreRecordSize(0);
  if (!extents_.Overlaps(bounds)) return kClipOutUnchanged;
  // The counts are in corners, not areas, and the secondary corners follow the primary ones. With
  // secondaryCount 10 the loop tests the groups at 0 and 4, then stops because 8 + 4 exceeds 10.
  for (int area = 0; area + kCornersPerArea <= secondaryCount; area += kCornersPerArea) {
    const DLPoint* quad = corners + primaryCount + area;
    const DLRect box = BoundsOf({quad[0], quad[1], quad[2], quad[3]});
    // Lying inside the box around the four corners is enough, even if the quad itself is turned.
    if (box.ContainsRect(extents_, 0.0f)) return kClipOutUnchanged;
  }
  return kClipOutRemove;
}

}  // namespace OXU
