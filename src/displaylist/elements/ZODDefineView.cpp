/*
 * Keeps a view's name and rectangle, filled either by Initialize from a loader's struct or by Read
 * from a stream. Read takes the fields in the order Write puts them, name and then rectangle, but
 * leaves out the header that Write puts first. ComputeRecordSize adds up the same three parts, so
 * a change to one of these methods has to reach the others.
 */
#include "displaylist/elements/ZODDefineView.h"

#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace OXU {

ZODDefineView::ZODDefineView() : ZODElement(TypeCode::kDefineView) {}

// The view is a page rectangle: the loader's matrix carries it into page units.
void ZODDefineView::Initialize(const void* record, const DLMatrix& matrix, ZODPageContext*) {
  const auto& insert = *static_cast<const DLInsertView*>(record);
  name_ = DLString(insert.name);
  // The struct lists both x bounds before the y bounds, while FromBounds takes the minimum corner
  // first.
  view_ = DLRect::FromBounds(insert.minX, insert.minY, insert.maxX, insert.maxY);
  view_.Transform(matrix);
}

void ZODDefineView::Read(CDLIOIn& in, int32_t, ZODPageContext*) {
  in.ReadString(name_);
  in.ReadRect(view_);
}

void ZODDefineView::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  out.WriteString(name_);
  out.WriteRect(view_);
}

void ZODDefineView::Dump(ZODDumpList& dump) const {
  dump.AddTitle(u"Define View");
  dump.AddField(u"View Name", name_);
  dump.AddField(u"View Extents", view_);
}

int ZODDefineView::GetObjectSize() const {
  // Each UTF-16 unit of the name counts two bytes, so a name of 5 adds 10.
  return static_cast<int>(sizeof(*this)) + 2 * name_.GetLength();
}

bool ZODDefineView::IsEqual(const ZODElement* other) const {
  if (!ZODElement::IsEqual(other)) return false;
  const auto& o = *static_cast<const ZODDefineView*>(other);
  return o.name_.Compare(name_.GetData()) == 0 && o.view_.IsEqual(view_);
}

int ZODDefineView::ComputeRecordSize(const CDLIOSizes& sizes) {
  return StoreRecordSize(RecordHeaderSize(sizes) + sizes.SizeOfString(name_) + sizes.SizeOfRect());
}

}  // namespace OXU
