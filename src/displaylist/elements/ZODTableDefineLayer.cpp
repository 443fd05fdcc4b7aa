/*
 * Defines the layers of a page, plain ones and advanced ones that add a colour, a linestyle and a
 * weight. The plain class supplies the shared steps for stream, dump and size, and the advanced
 * class appends its own fields to them. Joining a page replaces a negative layer index with a real
 * one and enters the layer in the page's map and property table; rendering then selects the layer
 * by that index.
 */
#include "displaylist/elements/ZODTableDefineLayer.h"

#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODPageContext.h"
#include "displaylist/elements/ZODPropTable.h"
#include "displaylist/elements/ZODTableDefineLinestyle.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "render/ZODRenderer.h"

namespace OXU {

ZODTableDefineLayer::ZODTableDefineLayer() : ZODTableDefineLayer(TypeCode::kDefineLayer) {}

ZODTableDefineLayer::ZODTableDefineLayer(uint32_t typeCode) : ZODElementTableEntry(typeCode) {}

void ZODTableDefineLayer::Initialize(const void* record, const DLMatrix&, ZODPageContext*) {
  const auto& insert = *static_cast<const DLInsertLayer*>(record);
  name_ = DLString(insert.name ? insert.name : u"");
  handle_ = insert.handle;
  onByDefault_ = insert.onByDefault != 0;
}

void ZODTableDefineLayer::ReadLayer(CDLIOIn& in) {
  in.ReadString(name_);
  in.ReadValue(handle_);
  in.ReadBool(onByDefault_);
  // Older streams carry no index; the member then keeps its value, and EnterLayerMap assigns one
  // if it is negative.
  if (in.GetMajorVersion() >= 2) in.ReadValue(layerIndex_);
}

void ZODTableDefineLayer::WriteLayer(CDLIOOut& out) const {
  WriteRecordHeader(out);
  out.WriteString(name_);
  out.WriteValue(handle_);
  out.WriteBool(onByDefault_);
  out.WriteValue(layerIndex_);
}

void ZODTableDefineLayer::DumpLayer(ZODDumpList& dump) const {
  dump.AddField(u"Table Handle", static_cast<int>(handle_));
  dump.AddField(u"Layer Name", name_);
  dump.AddField(u"On by default", onByDefault_);
}

// The two four-byte values are the handle and the layer index; the sum has to follow WriteLayer
// field by field.
int ZODTableDefineLayer::LayerPayloadSize(const CDLIOSizes& sizes) const {
  return sizes.SizeOfString(name_) + sizes.SizeOfValue(4) + sizes.SizeOfBool() +
         sizes.SizeOfValue(4);
}

void ZODTableDefineLayer::Read(CDLIOIn& in, int32_t, ZODPageContext*) { ReadLayer(in); }

void ZODTableDefineLayer::Write(CDLIOOut& out) { WriteLayer(out); }

void ZODTableDefineLayer::Dump(ZODDumpList& dump) const {
  dump.AddTitle(u"Define Layer");
  DumpLayer(dump);
}

int ZODTableDefineLayer::GetObjectSize() const {
  // A name takes 2 bytes per UTF-16 unit, so "Wall" adds 8.
  return static_cast<int>(sizeof(*this)) + 2 * name_.GetLength();
}

void ZODTableDefineLayer::ReportTableHandle(void* record, int32_t handle) const {
  static_cast<DLInsertLayer*>(record)->handle = handle;
}

// Handle and layer index are not compared here, and names match regardless of case.
bool ZODTableDefineLayer::IsEqual(const ZODElement* other) const {
  if (!ZODElement::IsEqual(other)) return false;
  const auto* layer = static_cast<const ZODTableDefineLayer*>(other);
  return SameTextNoCase(layer->name_, name_) && layer->onByDefault_ == onByDefault_;
}

bool ZODTableDefineLayer::IsLessThan(const ZODElement* other) const {
  if (!other || other == this) return false;
  if (GetTypeCode() != other->GetTypeCode()) return GetTypeCode() < other->GetTypeCode();
  const auto* layer = static_cast<const ZODTableDefineLayer*>(other);
  if (name_ < layer->name_) return true;
  // When the names match, a layer that is off by default sorts before one that is on.
  return SameTextNoCase(name_, layer->name_) && !onByDefault_ && layer->onByDefault_;
}

bool ZODTableDefineLayer::IsGreaterThan(const ZODElement* other) const {
  return other && other != this && other->IsLessThan(this);
}

void ZODTableDefineLayer::EnterLayerMap(ZODPageContext& page) {
  // A page whose layer count is 3 gives a layer without an index the index 3; an index of 0 or
  // more, as read from a stream, is kept.
  if (layerIndex_ < 0) layerIndex_ = page.GetLayerCount();
  page.SetLayerDefinition(layerIndex_, this);
}

bool ZODTableDefineLayer::AddToPage(ZODPageContext* page) {
  if (!page) return false;
  EnterLayerMap(*page);
  page->GetPropTable().AddEntry(this);
  return false;
}

int ZODTableDefineLayer::ComputeRecordSize(const CDLIOSizes& sizes) {
  return StoreRecordSize(RecordHeaderSize(sizes) + LayerPayloadSize(sizes));
}

void ZODTableDefineLayer::Render(ZODRenderer& renderer, const ZODElement*) {
  renderer.SetLayer(layerIndex_);
}

ZODTableDefineAdvLayer::ZODTableDefineAdvLayer() : ZODTableDefineLayer(TypeCode::kDefineAdvLayer) {}

// The shared fields are filled here and not through the base method, because that one casts the
// record to DLInsertLayer, a different struct.
void ZODTableDefineAdvLayer::Initialize(const void* record, const DLMatrix&, ZODPageContext*) {
  const auto& insert = *static_cast<const DLInsertAdvLayer*>(record);
  name_ = DLString(insert.name ? insert.name : u"");
  handle_ = insert.handle;
  onByDefault_ = insert.onByDefault != 0;
  color_ = DLColor(insert.color[0], insert.color[1], insert.color[2]);
  linestyleHandle_ = insert.linestyleHandle;
  weight_ = insert.weight;
}

void ZODTableDefineAdvLayer::Read(CDLIOIn& in, int32_t, ZODPageContext*) {
  ReadLayer(in);
  in.ReadValue(linestyleHandle_);
  in.ReadColor(color_);
  in.ReadValue(weight_);
}

void ZODTableDefineAdvLayer::Write(CDLIOOut& out) {
  // WriteLayer also writes the record header, so none is written here.
  WriteLayer(out);
  out.WriteValue(linestyleHandle_);
  out.WriteColor(color_);
  out.WriteValue(weight_);
}

void ZODTableDefineAdvLayer::Dump(ZODDumpList& dump) const {
  dump.AddTitle(u"Define Advanced Layer");
  DumpLayer(dump);
  dump.AddField(u"Color", color_);
  dump.AddField(u"Linestyle Handle", static_cast<int>(linestyleHandle_));
  dump.AddField(u"Line Weight", weight_);
}

int ZODTableDefineAdvLayer::GetObjectSize() const {
  return static_cast<int>(sizeof(*this)) + 2 * name_.GetLength();
}

bool ZODTableDefineAdvLayer::IsEqual(const ZODElement* other) const {
  if (!ZODTableDefineLayer::IsEqual(other)) return false;
  const auto* layer = static_cast<const ZODTableDefineAdvLayer*>(other);
  return layer->color_ == color_ && layer->weight_ == weight_;
}

bool ZODTableDefineAdvLayer::AddToPage(ZODPageContext* page) {
  if (!page) return false;
  EnterLayerMap(*page);
  // The handle is resolved once, when the layer joins the page, so its linestyle must already be
  // in the table. The type code is tested because GetLinestylePattern later casts the element; if
  // nothing suitable is found, linestyle_ stays unchanged.
  ZODElement* found = page->GetPropTable().FindByHandle(linestyleHandle_);
  if (found && found->GetTypeCode() == TypeCode::kDefineLinestyle) linestyle_ = found;
  page->GetPropTable().AddEntry(this);
  return false;
}

int ZODTableDefineAdvLayer::ComputeRecordSize(const CDLIOSizes& sizes) {
  // The values added to the shared part are the linestyle handle, the colour and the weight.
  return StoreRecordSize(RecordHeaderSize(sizes) + LayerPayloadSize(sizes) + sizes.SizeOfValue(4) +
                         sizes.SizeOfColor() + sizes.SizeOfValue(4));
}

void ZODTableDefineAdvLayer::Render(ZODRenderer& renderer, const ZODElement*) {
  renderer.SetLayer(layerIndex_);
  renderer.SetCurrentLayer(this);
}

// Null means that no linestyle was resolved, in which case GetLinestyleIndex gives the style.
const DLLinestyle* ZODTableDefineAdvLayer::GetLinestylePattern() {
  return linestyle_ ? &static_cast<ZODTableDefineLinestyle*>(linestyle_)->GetPattern() : nullptr;
}

int ZODTableDefineAdvLayer::GetLinestyleIndex() {
  if (linestyle_) return 0;
  // A negative handle is itself the index: -3 returns -3. A handle of 12 that was not resolved
  // returns -1.
  return linestyleHandle_ < 0 ? linestyleHandle_ : -1;
}

}  // namespace OXU
