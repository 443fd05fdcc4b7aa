/*
 * Places shared block definitions on a page: an insert keeps a handle and a matrix, and forwards
 * drawing, measuring and collecting to the display list the handle names. ResolveReferences has to
 * find that list first; until then the forwarding methods do nothing or return false. Render and
 * AccumulateExtents also record the enclosing block before going down, which builds the chain that
 * attribute keys are made from. The derived inserts reuse the plain insert's payload helpers and
 * append their own fields, so reading, writing and sizing must keep the same field order.
 */
#include "displaylist/elements/ZODBlocks.h"

#include <algorithm>
#include <cstring>

#include "displaylist/elements/ZODDisplayList.h"
#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODPageContext.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

constexpr int kPlacementValues = 6;
// Colour, two handles and a weight.
constexpr int kInsertDataBytes = 3 + 4 + 4 + 4;

// The six values are taken in the order WritePlacement puts them out: two for each of the matrix's
// three rows, the translation last.
void ReadPlacement(CDLIOIn& in, DLMatrix& placement) {
  float v[kPlacementValues];
  for (float& value : v) in.ReadValue(value);
  placement.SetAffine(v[0], v[1], v[2], v[3], v[4], v[5]);
}

// The matrix holds doubles but the record holds floats, so a placement read back can differ
// slightly from the one written.
void WritePlacement(CDLIOOut& out, const DLMatrix& m) {
  const double v[kPlacementValues] = {m.m00(), m.m01(), m.m10(), m.m11(), m.m20(), m.m21()};
  for (double value : v) out.WriteValue(static_cast<float>(value));
}

// Compares at the precision of the record. An entry of 0.1 as a double and the same entry after
// being written and read back as a float count as equal. The loops cover the six stored values,
// three rows by two columns.
bool SamePlacement(const DLMatrix& a, const DLMatrix& b) {
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 2; ++column)
      if (static_cast<float>(a.At(row, column)) != static_cast<float>(b.At(row, column)))
        return false;
  return true;
}

}  // namespace

ZODBlockHeader::ZODBlockHeader() : ZODPropSetByValue(TypeCode::kBlockHeader) {}

// The record is taken as bytes that start with the four-byte handle; copying them makes no demand
// on the record's alignment.
void ZODBlockHeader::Initialize(const void* record, const DLMatrix&, ZODPageContext*) {
  std::memcpy(&handle_, record, sizeof(handle_));
}

void ZODBlockHeader::Read(CDLIOIn& in, int32_t, ZODPageContext*) { in.ReadValue(handle_); }

void ZODBlockHeader::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  out.WriteValue(handle_);
}

void ZODBlockHeader::Dump(ZODDumpList& dump) const {
  dump.AddTitle(u"Block Header");
  dump.AddField(u"Block Handle", static_cast<int>(handle_));
}

// Goes straight to the comparison of ZODElement, passing over the direct base ZODPropSetByValue,
// and then compares the handles.
bool ZODBlockHeader::IsEqual(const ZODElement* other) const {
  return ZODElement::IsEqual(other) &&
         static_cast<const ZODBlockHeader*>(other)->handle_ == handle_;
}

int ZODBlockHeader::ComputeRecordSize(const CDLIOSizes& sizes) {
  return StoreRecordSize(RecordHeaderSize(sizes) + sizes.SizeOfValue(4));
}

ZODBlockEnd::ZODBlockEnd() : ZODElement(TypeCode::kBlockEnd) {}

void ZODBlockEnd::Dump(ZODDumpList& dump) const { dump.AddTitle(u"Block End"); }

ZODDrawBlock::ZODDrawBlock() : ZODDrawBlock(TypeCode::kBlock) {}

ZODDrawBlock::ZODDrawBlock(uint32_t typeCode) : ZODElement(typeCode) {}

// A new kind of insert must have its type code added here, or walks that rely on this test will
// pass it by.
bool ZODDrawBlock::HasBlockTypeCode(const ZODElement& element) {
  switch (element.GetTypeCode()) {
    case TypeCode::kBlock:
    case TypeCode::kAdvBlock:
    case TypeCode::kAdvBlockWithName:
    case TypeCode::kBlockArray: return true;
    default: return false;
  }
}

void ZODDrawBlock::Initialize(const void* record, const DLMatrix& matrix, ZODPageContext*) {
  const auto& insert = *static_cast<const DLInsertBlock*>(record);
  handle_ = insert.handle;
  DLMatrix placement;
  placement.SetAffine(insert.placement[0], insert.placement[1], insert.placement[2],
                      insert.placement[3], insert.placement[4], insert.placement[5]);
  // The placement acts first and the page transform second. With a placement that scales by 2 and
  // a transform that moves by (10, 0), the point (1, 0) goes to (2, 0) and then to (12, 0).
  DLMatrix::Multiply(placement_, placement, matrix);
}

// Sets the handle and placement but leaves the definition pointer alone; ResolveReferences
// connects it afterwards.
void ZODDrawBlock::ReadInsert(CDLIOIn& in) {
  in.ReadValue(handle_);
  ReadPlacement(in, placement_);
}

void ZODDrawBlock::WriteInsert(CDLIOOut& out) const {
  WriteRecordHeader(out);
  out.WriteValue(handle_);
  WritePlacement(out, placement_);
}

// At nominal widths this is the header plus 4 + 6 * 4 = 28 bytes. The derived inserts start their
// own sizes from it, so it must match what WriteInsert puts out.
int ZODDrawBlock::InsertSize(const CDLIOSizes& sizes) const {
  return RecordHeaderSize(sizes) + sizes.SizeOfValue(4) + kPlacementValues * sizes.SizeOfValue(4);
}

void ZODDrawBlock::DumpInsert(ZODDumpList& dump, const char16_t* title) const {
  dump.AddTitle(title);
  dump.AddField(u"Block Handle", static_cast<int>(handle_));
  DLString placement;
  const double v[kPlacementValues] = {placement_.m00(), placement_.m01(), placement_.m10(),
                                      placement_.m11(), placement_.m20(), placement_.m21()};
  for (int i = 0; i < kPlacementValues; ++i) {
    if (i) placement += u", ";
    placement.AppendReal(v[i]);
  }
  dump.AddField(u"Matrix", placement);
}

// The definition pointer and the enclosing block are left out: the first follows from the handle,
// and the second changes with each pass.
bool ZODDrawBlock::IsEqualInsert(const ZODDrawBlock& other) const {
  return handle_ == other.handle_ && SamePlacement(placement_, other.placement_);
}

void ZODDrawBlock::Read(CDLIOIn& in, int32_t, ZODPageContext*) { ReadInsert(in); }

void ZODDrawBlock::Write(CDLIOOut& out) { WriteInsert(out); }

void ZODDrawBlock::Dump(ZODDumpList& dump) const { DumpInsert(dump, u"Draw Block"); }

bool ZODDrawBlock::IsEqual(const ZODElement* other) const {
  return ZODElement::IsEqual(other) && IsEqualInsert(*static_cast<const ZODDrawBlock*>(other));
}

int ZODDrawBlock::ComputeRecordSize(const CDLIOSizes& sizes) {
  return StoreRecordSize(InsertSize(sizes));
}

// Without a caller's matrix the placement is the whole transform. For nested inserts each level
// puts its own placement in front, so a point passes through the innermost placement first.
DLMatrix ZODDrawBlock::Combined(const DLMatrix* matrix) const {
  if (!matrix) return placement_;
  DLMatrix combined;
  DLMatrix::Multiply(combined, placement_, *matrix);
  return combined;
}

void ZODDrawBlock::Render(ZODRenderer& renderer, const ZODElement* block) {
  // Set before the definition draws, because start attributes inside it follow this link to build
  // their keys. An insert whose own definition is drawn through several outer inserts gets a new
  // value each time, so the link describes the latest pass.
  enclosing_ = block;
  if (!definition_) return;
  // The bare placement is pushed, not a combined matrix as in the measuring methods, since outer
  // inserts have pushed theirs already. The return above comes before the push, so pushes and pops
  // stay balanced.
  renderer.PushMatrix(&placement_, 0, 0);
  definition_->Render(renderer, this);
  renderer.PopMatrix();
}

// An insert without a definition counts as having no transparency.
bool ZODDrawBlock::HasTransparency() { return definition_ && definition_->HasTransparency(); }

bool ZODDrawBlock::CollectColors(ZODColorSet& colors) {
  return definition_ && definition_->CollectColors(colors);
}

void ZODDrawBlock::CollectTextLines(ZODPageTextLines& lines, const DLMatrix* matrix) {
  if (!definition_) return;
  // The combined matrix is a local passed by address, so it is valid for the length of the
  // forwarded call.
  const DLMatrix combined = Combined(matrix);
  definition_->CollectTextLines(lines, &combined);
}

// A definition used by two inserts is visited once for each of them, with the same map.
void ZODDrawBlock::NumberTextElements(std::map<const ZODElement*, int>& numbers) {
  if (definition_) definition_->NumberTextElements(numbers);
}

// When the definition is missing the result is false and the caller's rectangle is left untouched.
bool ZODDrawBlock::GetExtents(DLRect& extents, const DLMatrix* matrix) {
  if (!definition_) return false;
  const DLMatrix combined = Combined(matrix);
  return definition_->GetExtents(extents, &combined);
}

void ZODDrawBlock::AccumulateExtents(std::vector<DLRect>& stack, const DLMatrix* matrix,
                                     const ZODElement* block) {
  // Recorded as in Render, so that a key made while measuring matches the one made while drawing
  // through the same inserts.
  enclosing_ = block;
  if (!definition_) return;
  const DLMatrix combined = Combined(matrix);
  definition_->AccumulateExtents(stack, &combined, this);
}

// Looks the handle up afresh at each call. A null page or an unknown handle clears any earlier
// pointer and returns false. Since the page owns the definition, this must run again after the
// handle or the page's definitions change.
bool ZODDrawBlock::ResolveReferences(ZODPageContext* page) {
  definition_ = page ? page->FindBlockDefinition(handle_) : nullptr;
  return definition_ != nullptr;
}

void ZODDrawBlock::AdjustTextExtents() {
  if (definition_) definition_->AdjustTextExtents();
}

void ZODDrawBlock::CollectHyperLinks(std::vector<DLHyperLinkEntry>& links,
                                     const DLMatrix* matrix) {
  if (!definition_) return;
  const DLMatrix combined = Combined(matrix);
  definition_->CollectHyperLinks(links, &combined);
}

ZODDrawAdvBlock::ZODDrawAdvBlock() : ZODDrawAdvBlock(TypeCode::kAdvBlock) {}

ZODDrawAdvBlock::ZODDrawAdvBlock(uint32_t typeCode) : ZODDrawBlock(typeCode) {}

void ZODDrawAdvBlock::ReadAdvanced(CDLIOIn& in) {
  ReadInsert(in);
  int32_t count = 0;
  in.ReadValue(count);
  // Emptied before the count is checked, so a rejected count leaves no entries from an earlier
  // read.
  data_.clear();
  // The count is checked at 15 bytes an entry, so a count of 4 stands for 60 bytes. The loop below
  // also stops once the stream has gone bad.
  if (!in.CheckCount(count, kInsertDataBytes)) return;
  for (int32_t i = 0; i < count && !in.IsBad(); ++i) {
    ZODBlockInsertData entry;
    in.ReadColor(entry.color);
    in.ReadValue(entry.linestyleHandle);
    in.ReadValue(entry.layerHandle);
    in.ReadValue(entry.weight);
    data_.push_back(entry);
  }
}

void ZODDrawAdvBlock::WriteAdvanced(CDLIOOut& out) const {
  WriteInsert(out);
  out.WriteValue(static_cast<int32_t>(data_.size()));
  for (const ZODBlockInsertData& entry : data_) {
    out.WriteColor(entry.color);
    out.WriteValue(entry.linestyleHandle);
    out.WriteValue(entry.layerHandle);
    out.WriteValue(entry.weight);
  }
}

// Each entry is a colour and three four-byte values. With three-byte colours, two entries make 28
// + 4 + 2 * 15 = 62 bytes after the header.
int ZODDrawAdvBlock::AdvancedSize(const CDLIOSizes& sizes) const {
  const int entry = sizes.SizeOfColor() + 3 * sizes.SizeOfValue(4);
  return InsertSize(sizes) + sizes.SizeOfValue(4) + static_cast<int>(data_.size()) * entry;
}

void ZODDrawAdvBlock::Read(CDLIOIn& in, int32_t, ZODPageContext*) { ReadAdvanced(in); }

void ZODDrawAdvBlock::Write(CDLIOOut& out) { WriteAdvanced(out); }

void ZODDrawAdvBlock::Dump(ZODDumpList& dump) const {
  DumpInsert(dump, u"Draw Advanced Block");
  dump.AddField(u"Insert Data Count", static_cast<int>(data_.size()));
}

int ZODDrawAdvBlock::GetObjectSize() const {
  return static_cast<int>(sizeof(*this) + data_.size() * sizeof(ZODBlockInsertData));
}

bool ZODDrawAdvBlock::IsEqual(const ZODElement* other) const {
  // The entries must agree in number, order and value, with the weights compared exactly.
  return ZODDrawBlock::IsEqual(other) && static_cast<const ZODDrawAdvBlock*>(other)->data_ == data_;
}

int ZODDrawAdvBlock::ComputeRecordSize(const CDLIOSizes& sizes) {
  return StoreRecordSize(AdvancedSize(sizes));
}

ZODDrawAdvBlockWithName::ZODDrawAdvBlockWithName() : ZODDrawAdvBlock(TypeCode::kAdvBlockWithName) {}

void ZODDrawAdvBlockWithName::Read(CDLIOIn& in, int32_t, ZODPageContext*) {
  // The name comes after the insert data, so that data has to be read to its end before the string
  // can be found.
  ReadAdvanced(in);
  in.ReadString(name_);
}

void ZODDrawAdvBlockWithName::Write(CDLIOOut& out) {
  WriteAdvanced(out);
  out.WriteString(name_);
}

void ZODDrawAdvBlockWithName::Dump(ZODDumpList& dump) const {
  ZODDrawAdvBlock::Dump(dump);
  dump.AddField(u"Block Name", name_);
}

// The base measures its own class, which has no name member, so the string object is added here
// along with two bytes per character: a name of five characters adds 10 bytes for its text.
int ZODDrawAdvBlockWithName::GetObjectSize() const {
  return ZODDrawAdvBlock::GetObjectSize() + static_cast<int>(sizeof(name_)) +
         2 * name_.GetLength();
}

bool ZODDrawAdvBlockWithName::IsEqual(const ZODElement* other) const {
  return ZODDrawAdvBlock::IsEqual(other) &&
         static_cast<const ZODDrawAdvBlockWithName*>(other)->name_.Compare(name_.GetData()) == 0;
}

int ZODDrawAdvBlockWithName::ComputeRecordSize(const CDLIOSizes& sizes) {
  // Starts from AdvancedSize and not from the base's ComputeRecordSize, so the record size is
  // stored once, already complete.
  return StoreRecordSize(AdvancedSize(sizes) + sizes.SizeOfString(name_));
}

ZODDrawBlockArray::ZODDrawBlockArray() : ZODDrawBlock(TypeCode::kBlockArray) {}

// Taking the corners as a reference to an array of four makes the compiler refuse an array of
// another length.
void ZODDrawBlockArray::SetArea(float arrayScale, const DLPoint (&corners)[4]) {
  arrayScale_ = arrayScale;
  std::copy(std::begin(corners), std::end(corners), std::begin(corners_));
}

void ZODDrawBlockArray::Read(CDLIOIn& in, int32_t, ZODPageContext*) {
  ReadInsert(in);
  // The scale precedes the corners in the record, as in Write and in the sum of ComputeRecordSize.
  in.ReadValue(arrayScale_);
  for (DLPoint& corner : corners_) in.ReadPoint(corner);
}

void ZODDrawBlockArray::Write(CDLIOOut& out) {
  WriteInsert(out);
  out.WriteValue(arrayScale_);
  for (const DLPoint& corner : corners_) out.WritePoint(corner);
}

void ZODDrawBlockArray::Dump(ZODDumpList& dump) const {
  DumpInsert(dump, u"Draw Block Array");
  dump.AddField(u"Array Scale", arrayScale_);
  for (const DLPoint& corner : corners_) dump.AddField(u"Corner", corner);
}

// Corners are compared position by position, so the same quadrilateral listed from a different
// first corner is not equal.
bool ZODDrawBlockArray::IsEqual(const ZODElement* other) const {
  if (!ZODDrawBlock::IsEqual(other)) return false;
  const auto& o = *static_cast<const ZODDrawBlockArray*>(other);
  if (o.arrayScale_ != arrayScale_) return false;
  for (int i = 0; i < 4; ++i)
    if (!corners_[i].IsEqual(o.corners_[i])) return false;
  return true;
}

int ZODDrawBlockArray::ComputeRecordSize(const CDLIOSizes& sizes) {
  return StoreRecordSize(InsertSize(sizes) + sizes.SizeOfValue(4) + 4 * sizes.SizeOfPoint());
}

bool ZODDrawBlockArray::GetCachedExtents(DLRect& extents, const DLMatrix* matrix) {
  // The corners go through the caller's matrix but not the placement, so they are held in the
  // space the insert is placed into. Starting from the first corner keeps the origin out of the
  // bounds.
  DLRect bounds(matrix ? matrix->TransformPoint(corners_[0]) : corners_[0]);
  for (int i = 1; i < 4; ++i)
    bounds.AddPoint(matrix ? matrix->TransformPoint(corners_[i]) : corners_[i]);
  // Corners (0, 0), (2, 0), (2, 1) and (0, 1) under a move by (10, 5) give bounds from (10, 5) to
  // (12, 6). No definition is needed, so this succeeds for an unresolved insert too.
  extents = bounds;
  return true;
}

}  // namespace OXU
