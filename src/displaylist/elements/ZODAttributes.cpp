/*
 * Ties each start attribute to its end attribute and carries a block's colour and extents between
 * them. AddToPage builds the pairs: a start pushes itself as the page's open attribute, and the
 * end that pops it links the two both ways. In a render or measuring pass the start must be
 * visited before its end, because it leaves state behind for the end: the colour mark, the extents
 * key and the stack depth. The page's attribute block entries, found by BlockKey, supply the
 * colour when drawing and receive the extents when measuring.
 */
#include "displaylist/elements/ZODAttributes.h"

#include "displaylist/elements/DLAttributeBlock.h"
#include "displaylist/elements/ZODBlocks.h"
#include "displaylist/elements/ZODCountedArrays.h"
#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODElementGroup.h"
#include "displaylist/elements/ZODPageContext.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "render/ZODRenderer.h"

namespace OXU {

namespace {

constexpr int kAttributeGroup = 3;
// The smallest stored string: its flag byte.
constexpr int kSmallestString = 1;

// The identity is split low byte first by shifts, so the text does not depend on the machine's
// byte order: 0x01020304 is encoded from the bytes 04 03 02 01.
DLString IdentityText(const ZODElement& element) {
  const uint32_t identity = element.GetIdentity();
  const unsigned char bytes[4] = {static_cast<unsigned char>(identity), static_cast<unsigned char>(identity >> 8),
                                  static_cast<unsigned char>(identity >> 16),
                                  static_cast<unsigned char>(identity >> 24)};
  DLString text;
  text.EncodeBase64(bytes, 4);
  return text;
}

}  // namespace

ZODDrawStartAttrib::ZODDrawStartAttrib() : ZODDrawStartAttrib(TypeCode::kStartAttrib) {}

ZODDrawStartAttrib::ZODDrawStartAttrib(uint32_t typeCode) : ZODElement(typeCode) {}

void ZODDrawStartAttrib::Initialize(const void* record, const DLMatrix&, ZODPageContext* page) {
  const char16_t* name = static_cast<const DLInsertStartAttrib*>(record)->name;
  name_ = DLString(name ? name : u"");
  if (page) page->SetHasAttributes();
}

void ZODDrawStartAttrib::Read(CDLIOIn& in, int32_t, ZODPageContext* page) {
  in.ReadString(name_);
  int32_t count = 0;
  in.ReadValue(count);
  // The record length is not consulted; the stored count decides how many texts are read.
  ReadCountedArray(in, count, kSmallestString, attributes_, [&](DLString& text) { in.ReadString(text); });
  if (page) page->SetHasAttributes();
}

void ZODDrawStartAttrib::Write(CDLIOOut& out) {
  WriteRecordHeader(out);
  out.WriteString(name_);
  out.WriteValue(static_cast<int32_t>(attributes_.size()));
  for (const DLString& text : attributes_) out.WriteString(text);
}

void ZODDrawStartAttrib::Dump(ZODDumpList& dump) const {
  dump.AddTitle(DumpTitle());
  dump.AddField(NameCaption(), name_);
  for (const DLString& text : attributes_) dump.AddField(u"Attrib", text);
}

int ZODDrawStartAttrib::GetObjectSize() const {
  int size = static_cast<int>(sizeof(*this)) + 2 * name_.GetLength();
  for (const DLString& text : attributes_) size += 2 * text.GetLength();
  return size;
}

// The base comparison comes first and short-circuits, so the cast is reached only once it has
// accepted the other element.
bool ZODDrawStartAttrib::IsEqual(const ZODElement* other) const {
  return ZODElement::IsEqual(other) && SameTextNoCase(static_cast<const ZODDrawStartAttrib*>(other)->name_, name_);
}

// Counts the same fields in the same order as Write: header, name, four-byte count, texts. A field
// added to one must be added to the other and to Read.
int ZODDrawStartAttrib::ComputeRecordSize(const CDLIOSizes& sizes) {
  int size = RecordHeaderSize(sizes) + sizes.SizeOfString(name_) + sizes.SizeOfValue(4);
  for (const DLString& text : attributes_) size += sizes.SizeOfString(text);
  return StoreRecordSize(size);
}

// The result is false with or without a page. Keeping the page here is what later lets Render and
// AccumulateExtents reach the block's entry.
bool ZODDrawStartAttrib::AddToPage(ZODPageContext* page) {
  if (!page) return false;
  page_ = page;
  page->GetCurrentGroup().Append(this);
  page->PushOpenAttribute(this);
  return false;
}

// Walks outward from the innermost insert. For a start S drawn through insert A, itself inside
// insert B, the key is the texts of S, A and B in that order; at top level it is S alone. The walk
// relies on each insert having recorded its enclosing block in the current pass, and it stops
// after an element that is not an insert.
DLString ZODDrawStartAttrib::BlockKey(const ZODElement* block) const {
  DLString key = IdentityText(*this);
  for (const ZODElement* insert = block; insert;) {
    key += IdentityText(*insert);
    const auto* drawn = dynamic_cast<const ZODDrawBlock*>(insert);
    insert = drawn ? drawn->GetEnclosingBlock() : nullptr;
  }
  return key;
}

// Every renderer sees the block's group, whether it draws or only follows the state.
void ZODDrawStartAttrib::Render(ZODRenderer& renderer, const ZODElement* block) {
  // Without a page there is no entry, and the block draws in its own colours.
  const DLAttributeBlock* entry = page_ ? &page_->LookupAttributeBlock(BlockKey(block), this) : nullptr;
  renderer.BeginElementGroup(kAttributeGroup, kind_, this);
  if (entry && entry->colorFlag) {
    renderer.SetFixedColor(true, &entry->color);
    // The end attribute releases the fixed colour only if it has been marked, so without this the
    // colour would carry on past the block.
    if (partner_) partner_->MarkColorOverride();
  }
  BeginAlternateText(renderer);
}

void ZODDrawStartAttrib::AccumulateExtents(std::vector<DLRect>& stack, const DLMatrix*, const ZODElement* block) {
  stack.emplace_back();
  // Taken after the push, so the depth is at least 1 and 0 can stand for a closed block. With one
  // rectangle already on the stack, the depth becomes 2.
  pendingDepth_ = stack.size();
  // The end attribute ignores the block it is passed, so the key has to be made here and handed
  // over.
  if (partner_) partner_->MarkStoreExtents(page_ ? BlockKey(block) : DLString(), page_);
}

// Rectangles of inner blocks that were never closed lie above this block's own; they are
// folded into it first, so the stack never keeps a rectangle whose block has let it go.
void ZODDrawStartAttrib::PopExtents(std::vector<DLRect>& stack) {
  if (pendingDepth_ == 0) return;
  const size_t depth = pendingDepth_;
  // Cleared before any early return below, so a second call for the same block changes nothing.
  pendingDepth_ = 0;
  if (stack.size() < depth) return;
  // With depth 2 and three rectangles on the stack, the third is folded into the second, the
  // second into the first, and the loop stops with one left.
  while (stack.size() >= depth) {
    const DLRect pending = stack.back();
    stack.pop_back();
    // A rectangle without positive width adds nothing, and the bottom one has nothing to be folded
    // into.
    if (stack.empty() || pending.GetWidth() <= 0.0f) continue;
    DLRect& enclosing = stack.back();
    // An enclosing rectangle of zero width counts as not yet filled and is replaced, so its
    // initial corners stay out of the union.
    if (enclosing.GetWidth() == 0.0f) enclosing = pending;
    else enclosing.Union(pending);
  }
}

DLString ZODDrawStartAttrib::GetAttributeText() const {
  DLString text;
  for (const DLString& attribute : attributes_) {
    text += attribute;
    text += u"\n";
  }
  if (!page_) return text;
  for (int32_t index : indices_) {
    // An index without an entry still yields an empty line, which keeps one line per index.
    if (const DLString* entry = page_->GetStringTableEntry(index)) text += *entry;
    text += u"\n";
  }
  return text;
}

ZODDrawStartAttribEx::ZODDrawStartAttribEx() : ZODDrawStartAttrib(TypeCode::kStartAttribEx) {}

void ZODDrawStartAttribEx::Initialize(const void* record, const DLMatrix& matrix, ZODPageContext* page) {
  // The base reads the same record through DLInsertStartAttrib, so both structures must begin with
  // the name pointer.
  ZODDrawStartAttrib::Initialize(record, matrix, page);
  kind_ = static_cast<const DLInsertStartAttribEx*>(record)->kind;
}

void ZODDrawStartAttribEx::Read(CDLIOIn& in, int32_t recordLength, ZODPageContext* page) {
  ZODDrawStartAttrib::Read(in, recordLength, page);
  // The kind takes one byte in the record although the member is wider, so the values 0 to 255 are
  // kept.
  uint8_t kind = 0;
  in.ReadValue(kind);
  kind_ = kind;
  int32_t count = 0;
  in.ReadValue(count);
  ReadCountedArray(in, count, 4, indices_, [&](int32_t& index) { in.ReadValue(index); });
}

void ZODDrawStartAttribEx::Write(CDLIOOut& out) {
  ZODDrawStartAttrib::Write(out);
  out.WriteValue(static_cast<uint8_t>(kind_));
  out.WriteValue(static_cast<int32_t>(indices_.size()));
  for (int32_t index : indices_) out.WriteValue(index);
}

void ZODDrawStartAttribEx::Dump(ZODDumpList& dump) const {
  ZODDrawStartAttrib::Dump(dump);
  dump.AddField(u"Kind", static_cast<int>(kind_));
  for (int32_t index : indices_) dump.AddField(u"Index", static_cast<int>(index));
}

bool ZODDrawStartAttribEx::IsEqual(const ZODElement* other) const {
  return ZODDrawStartAttrib::IsEqual(other) && static_cast<const ZODDrawStartAttribEx*>(other)->kind_ == kind_;
}

int ZODDrawStartAttribEx::ComputeRecordSize(const CDLIOSizes& sizes) {
  // The base call stores the plain size, which GetRecordSize then returns to be extended. At
  // nominal widths, three indices add 1 + 4 + 12 = 17 bytes.
  ZODDrawStartAttrib::ComputeRecordSize(sizes);
  return StoreRecordSize(GetRecordSize() + sizes.SizeOfValue(1) + sizes.SizeOfValue(4) +
                         static_cast<int>(indices_.size()) * sizes.SizeOfValue(4));
}

ZODDrawStartAttribAltText::ZODDrawStartAttribAltText() : ZODDrawStartAttrib(TypeCode::kStartAttribAltText) {}

// The texts "a" and "b" give "a : b". With no texts the renderer's context text is left as it was.
void ZODDrawStartAttribAltText::BeginAlternateText(ZODRenderer& renderer) const {
  if (attributes_.empty()) return;
  DLString text;
  for (size_t i = 0; i < attributes_.size(); ++i) {
    if (i) text += u" : ";
    text += attributes_[i];
  }
  renderer.SetContextText(&text);
}

ZODDrawEndAttrib::ZODDrawEndAttrib() : ZODElement(TypeCode::kEndAttrib) {}

void ZODDrawEndAttrib::Dump(ZODDumpList& dump) const { dump.AddTitle(u"End Attribute"); }

// When no start attribute is open the partner stays null, and Render and AccumulateExtents then do
// nothing for this element.
bool ZODDrawEndAttrib::AddToPage(ZODPageContext* page) {
  if (!page) return false;
  page->GetCurrentGroup().Append(this);
  partner_ = page->PopOpenAttribute();
  if (partner_) partner_->SetPartner(this);
  return false;
}

void ZODDrawEndAttrib::MarkStoreExtents(const DLString& key, ZODPageContext* page) {
  key_ = key;
  page_ = page;
  storeExtents_ = true;
}

void ZODDrawEndAttrib::Render(ZODRenderer& renderer, const ZODElement*) {
  if (!partner_) return;
  renderer.EndElementGroup();
  if (colorOverride_) {
    const DLColor black(0, 0, 0);
    renderer.SetFixedColor(false, &black);
    // Reset for the next rendering, in which the start marks it again if the entry still asks for
    // a colour.
    colorOverride_ = false;
  }
  renderer.ClearContextText();
}

void ZODDrawEndAttrib::AccumulateExtents(std::vector<DLRect>& stack, const DLMatrix*, const ZODElement*) {
  if (!partner_) return;
  if (storeExtents_ && page_ && !stack.empty()) {
    if (DLAttributeBlock* entry = page_->FindAttributeBlock(key_)) {
      // The extents must be copied before PopExtents below takes the rectangle off the stack. If
      // the page has no entry for the key, nothing is stored but the rectangle is still closed.
      entry->extents = stack.back();
      storeExtents_ = false;
    }
  }
  partner_->PopExtents(stack);
}

}  // namespace OXU
