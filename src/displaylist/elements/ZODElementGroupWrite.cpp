// Filtered writing of a group: layer filtering, bookmark renumbering, header fitting and the
// deferral that writes, before each drawing record, only the property values that changed.
#include <cctype>
#include <cstdlib>
#include <set>

#include "displaylist/elements/ZODDrawHyperLink.h"
#include "displaylist/elements/ZODElementBases.h"
#include "displaylist/elements/ZODElementGroup.h"
#include "displaylist/elements/ZODElementRoles.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODPageContext.h"
#include "displaylist/elements/ZODPropTable.h"
#include "displaylist/elements/ZODRasterReference.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "render/ZODLayerVisibilityTable.h"

namespace OXU {

namespace {

using namespace TypeCode;

// Passes a group's elements in list order through one FilteredWriter, which decides for each
// record whether to write, rewrite, postpone or drop it. Property sets wait in a queue keyed by
// type code until a drawable is about to be written, and a layer change governs the records after
// it. Bookmarks and layer definitions that need other content are altered, written and restored in
// place, and their handlers then answer false so that no second copy follows. The link methods at
// the end work apart from the writer and change the elements for good.
bool IsAlwaysWritten(uint32_t code) {
  return code == kStartAttrib || code == kEndAttrib || code == kStartAttribEx ||
         code == kModifyClipRegion || code == kPushPopClipRegion || code == kGlobalClipRegion;
}

// The table outranks the flag stored in the definition, which counts only when no table is given.
bool LayerVisibility(const ZODLayerDefinitionRole& layer, const ZODLayerVisibilityTable* table) {
  return table ? table->IsLayerVisible(layer.GetLayerIndex()) : layer.IsOnByDefault();
}

// The page number a bookmark's link text names: hexadecimal after "0x", else decimal.
long BookmarkPageNumber(const DLString& text) {
  // Parsing ends at the first character that is not a digit of the base: "12abc" gives 12, "0x1F"
  // gives 31 and "0x" alone gives 0.
  const char16_t* data = text.GetData();
  const int length = text.GetLength();
  const bool hex = length >= 2 && data[0] == u'0' && (data[1] == u'x' || data[1] == u'X');
  long value = 0;
  for (int i = hex ? 2 : 0; i < length; ++i) {
    const char16_t c = data[i];
    int digit;
    if (c >= u'0' && c <= u'9') digit = c - u'0';
    else if (hex && c >= u'a' && c <= u'f') digit = c - u'a' + 10;
    else if (hex && c >= u'A' && c <= u'F') digit = c - u'A' + 10;
    else break;
    value = value * (hex ? 16 : 10) + digit;
    if (value > 0x7FFFFFFF) break;
  }
  return value;
}

// The element as a page link (a hyperlink of the bookmark type naming a page number) and that
// number; null for anything else.
ZODLinkRole* AsPageLink(ZODElement* element, long& number) {
  // The cast turns a null element into a null link, so callers may pass empty list positions.
  // `number` is set only when a link is returned.
  auto* link = dynamic_cast<ZODLinkRole*>(element);
  if (!link || link->GetLinkType() != kLinkTypeBookmark) return nullptr;
  const DLString text = link->GetLinkText();
  // A leading decimal digit admits "7" and "0x7" but turns away named targets, which must not be
  // read as page 0.
  if (text.GetLength() == 0 || text.GetAt(0) < u'0' || text.GetAt(0) > u'9') return nullptr;
  number = BookmarkPageNumber(text);
  return link;
}

// Holds the state of one pass over one group: the layer visibility in force, whether the layer
// reset went out, and the property values last queued. A nested block definition gets a writer of
// its own, so it starts visible with an empty queue. The options are kept by reference and must
// outlive the writer.
class FilteredWriter {
 public:
  FilteredWriter(CDLIOOut& out, ZODPageContext* page, const ZODWriteOptions& options)
      : out_(out), page_(page), options_(options) {}

  // Answers false once writing has to stop.
  bool Visit(ZODElement* element) {
    const uint32_t code = element->GetTypeCode();
    bool write = true;
    const bool always = IsAlwaysWritten(code);
    // In mode kLayerWriteAll SetLayer is not called, so visible_ stays true and no record is
    // dropped for its layer.
    if (code == kHyperLink) write = RenumberBookmark(element);
    else if (code == kSetLayer && options_.mode != kLayerWriteAll) write = SetLayer(element);
    else if (IsLayerDefinition(code)) write = LayerDefinition(element);
    else if (code == kHeader && options_.fit) write = FitHeader(element);

    // Always-written kinds bypass the queue and keep their place in the stream. For the others,
    // clearing `write` holds the record back unless it answers as a clip path.
    if (IsPropertySet(code) && !always) {
      Defer(element);
      write = false;
    }
    if (ShouldWrite(element, write, always)) {
      // Queued values must precede the drawable they apply to. A dropped drawable does not flush,
      // so its values stay queued and may still be replaced before the next one that is written.
      if (IsDrawable(code) && !always) FlushPending();
      if (code == kRasterReference && options_.rasterNames)
        WriteRasterReference(static_cast<ZODDrawRasterReference*>(element));
      else
        element->Write(out_);
    }
    // A page file carries its table definitions right after its header.
    if (code == kHeader && options_.definitions)
      options_.definitions->WriteEntries(out_, page_, options_);
    if (code == kHeader && options_.blockDefinitions) WriteBlockDefinitions();
    // The walk stops once the end record is handled, so elements behind it are not written.
    return code != kEnd && !out_.IsBad();
  }

 private:
  void WriteBlockDefinitions() {
    // Both definition lists are cleared in the copy; otherwise a block with a header of its own
    // would write them again and recurse into itself.
    ZODWriteOptions blockOptions = options_;
    blockOptions.keepDefaults = true;
    blockOptions.definitions = nullptr;
    blockOptions.blockDefinitions = nullptr;
    for (ZODElementGroup* definition : *options_.blockDefinitions)
      definition->WriteFiltered(out_, page_, blockOptions);
  }

  // A page missing from a non-empty map drops its link, and one mapped to itself is written
  // unchanged. If 5 maps to 2, a link to "5" goes out as "2".
  bool RenumberBookmark(ZODElement* element) {
    const std::map<int, int>* map = options_.pageNumberMap;
    long page = 0;
    ZODLinkRole* link = map && !map->empty() ? AsPageLink(element, page) : nullptr;
    if (!link) return true;
    const int number = static_cast<int>(page);
    const DLString text = link->GetLinkText();
    auto it = map->find(number);
    if (it == map->end()) return false;
    if (it->second == number) return true;
    // The new text lasts only for this write, because the element stays in memory under its old
    // numbering.
    link->SetLinkText(DLString(it->second));
    element->Write(out_);
    link->SetLinkText(text);
    return false;
  }

  // Under the name the package gives the file, when it gives one.
  void WriteRasterReference(ZODDrawRasterReference* reference) {
    DLString key = reference->GetFileName();
    key.MakeLower();
    const auto renamed = options_.rasterNames->find(key);
    if (renamed == options_.rasterNames->end())
      reference->Write(out_);
    else
      reference->WriteNamed(out_, renamed->second);
  }

  bool SetLayer(ZODElement* element) {
    // Each layer change starts from visible, so a reference that finds no layer definition, or a
    // write without a page, does not hide the content after it.
    visible_ = true;
    if (page_) {
      auto* byRef = dynamic_cast<ZODPropSetByRef*>(element);
      ZODElement* definition = byRef ? byRef->GetDefinition() : nullptr;
      if (!definition && byRef) definition = page_->GetPropTable().FindByHandle(byRef->GetHandle());
      if (definition && IsLayerDefinition(definition->GetTypeCode()))
        if (auto* layer = dynamic_cast<ZODLayerDefinitionRole*>(definition))
          visible_ = LayerVisibility(*layer, options_.layerTable);
    }
    // One reset with handle -1 stands in for the layer changes. visible_ is already updated by
    // now, so this mode still filters the content of hidden layers.
    if (options_.mode == kLayerWriteNone) {
      if (!resetWritten_) {
        ZODPropSetByRef reset(kSetLayer);
        reset.SetHandle(-1);
        reset.Write(out_);
        resetWritten_ = true;
      }
      return false;
    }
    if (options_.mode == kLayerWriteOnlyVisible) return visible_;
    return true;
  }

  bool LayerDefinition(ZODElement* element) {
    if (options_.mode == kLayerWriteNone) return false;
    auto* layer = dynamic_cast<ZODLayerDefinitionRole*>(element);
    if (!layer) return true;
    bool write = true;
    if (options_.mode == kLayerWriteOnlyVisible)
      write = LayerVisibility(*layer, options_.layerTable);
    if (!options_.layerTable) return write;
    // The flag is swapped only where the table disagrees: a definition that is on but hidden by
    // the table is written as off, then set back to on.
    const bool flag = layer->IsOnByDefault();
    const bool tableAnswer = options_.layerTable->IsLayerVisible(layer->GetLayerIndex());
    if (tableAnswer == flag || !write) return write;
    layer->SetOnByDefault(tableAnswer);
    element->Write(out_);
    layer->SetOnByDefault(flag);
    return false;
  }

  bool FitHeader(ZODElement* element) {
    // Without a positive width and height the header is written unfitted. A true answer from
    // WriteFitted means the record is out, hence the negation.
    if (options_.width <= 0.0f || options_.height <= 0.0f) return true;
    return !static_cast<ZODHeader*>(element)->WriteFitted(out_, options_.width, options_.height);
  }

  // Compares with the last value queued for this type, even one already flushed, so red, line,
  // red, line writes red once. The first value of a type is dropped when it is the default, unless
  // keepDefaults is set.
  void Defer(ZODElement* element) {
    const uint32_t code = element->GetTypeCode();
    auto it = lastQueued_.find(code);
    if (it != lastQueued_.end()) {
      if (element->IsEqual(it->second)) return;
    } else if (!options_.keepDefaults && element->IsDefaultValue()) {
      return;
    }
    lastQueued_[code] = element;
    pending_.insert(code);
  }

  // A hidden layer drops drawables and property sets only; other records pass unless their handler
  // refused them. Clip paths pass in either case.
  bool ShouldWrite(ZODElement* element, bool write, bool always) const {
    if (always || (visible_ && write)) return true;
    if (element->IsClipPath()) return true;
    if (!write) return false;
    const uint32_t code = element->GetTypeCode();
    return !(IsDrawable(code) || IsPropertySet(code));
  }

  // Values go out in ascending type code, not list order. lastQueued_ is kept so that Defer still
  // recognises repeats after a flush.
  void FlushPending() {
    for (uint32_t code : pending_) lastQueued_[code]->Write(out_);
    pending_.clear();
  }

  CDLIOOut& out_;
  ZODPageContext* page_;
  const ZODWriteOptions& options_;
  bool visible_ = true;
  bool resetWritten_ = false;
  std::map<uint32_t, ZODElement*> lastQueued_;
  std::set<uint32_t> pending_;
};

}  // namespace

// Iterates the list directly, so the group's cursor does not move. Properties still queued when
// the walk ends have no drawable after them and are not written.
void ZODElementGroup::WriteFiltered(CDLIOOut& out, ZODPageContext* page,
                                    const ZODWriteOptions& options) {
  if (out.IsBad()) return;
  FilteredWriter writer(out, page, options);
  for (ZODElement* element : elements_)
    if (element && !writer.Visit(element)) return;
}

void ZODElementGroup::ShiftPageLinks(int from, int by) {
  for (ZODElement* element : elements_) {
    if (auto* group = dynamic_cast<ZODElementGroup*>(element)) {
      group->ShiftPageLinks(from, by);
      continue;
    }
    long number = 0;
    ZODLinkRole* link = AsPageLink(element, number);
    // With `from` 3 and `by` 2, a link to page 3 becomes 5 and a link to page 2 stays.
    if (link && number >= from) link->SetLinkText(DLString(static_cast<int>(number + by)));
  }
}

bool ZODElementGroup::RewriteLinkTexts(const std::function<bool(DLString&)>& rewrite) {
  bool changed = false;
  // Groups and links are told by their type codes: a page is asked once for every burn of a
  // redaction, and casting each of its elements would cost more than the rewrite.
  for (ZODElement* element : elements_) {
    if (element == nullptr) continue;
    const uint32_t code = element->GetTypeCode();
    if (code == kElementGroup || code == kDisplayList) {
      // The call stands left of the || so that a nested group is rewritten even after an earlier
      // change.
      changed = static_cast<ZODElementGroup*>(element)->RewriteLinkTexts(rewrite) || changed;
      continue;
    }
    if (code != kHyperLink) continue;
    ZODLinkRole* link = static_cast<ZODDrawHyperLink*>(element);
    // `rewrite` works on copies, so the element is touched only when it answers true. The label is
    // tried whatever happened to the target.
    DLString target = link->GetLinkText(), label = link->GetLinkLabel();
    if (rewrite(target)) {
      link->SetLinkText(target);
      changed = true;
    }
    if (rewrite(label)) {
      link->SetLinkLabel(label);
      changed = true;
    }
  }
  return changed;
}

}  // namespace OXU
