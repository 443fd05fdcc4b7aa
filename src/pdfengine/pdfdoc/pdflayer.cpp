/*
 * Gives optional-content dictionaries layer objects and works out which of them are visible. A
 * layer is attached to its dictionary, so a later lookup finds the same object with its state.
 * PdfLayers::Init runs once, on first use: it makes the groups' layers, applies the default
 * configuration and then the view states. Membership layers read those states afterwards and keep
 * their answer. Without /OCProperties the properties of the first page are searched for
 * drawing-program layers instead, until EnsureOrder creates the missing structure for AddLayer or
 * AddLabel.
 */
#include "pdfengine/pdfdoc/pdflayer.h"

#include <cstring>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/pdi.h"
#include "pdfengine/gco/rt_utf.h"
#include "pdfengine/gco/rt_utils.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfpage.h"
#include "pdfengine/pdfdoc/pdftypes.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfLayer, Generic);
GCO_DEFINE_CLASS(PdfOCMD, PdfLayer);
GCO_DEFINE_CLASS(PdfAILayer, PdfLayer);
GCO_DEFINE_CLASS(PdfLayers, Generic);

namespace {

// The display order nests arrays; a file could make them refer to themselves.
constexpr int kMaxOrderDepth = 64;

// "/ON" or no state at all counts as on.
int32_t StateOn(PdfDictionary* dict, const char* path) {
  const char* state = dict->GetName(path);
  return !state || !std::strcmp(state, "/ON");
}

const char* StringText(PdfDictionary* dict, const char* key) {
  PdfItem* item = dict->Get(key);
  PdfString* text = item ? item->AsString() : nullptr;
  return text ? reinterpret_cast<const char*>(text->GetData(nullptr)) : nullptr;
}

// Walks the leaves of an order array depth first: every element that is not an array is one
// entry; nested arrays are walked in place. The visitor answers true to stop.
template <class Visit>
bool WalkLeaves(PdfArray* array, int32_t* position, Visit& visit, int depth = 0) {
  // An array nested too deep is passed over as if empty; the walk goes on with its siblings.
  if (depth > kMaxOrderDepth) return false;
  for (int32_t i = 0; i < array->Count(); ++i) {
    PdfItem* item = array->Get(i);
    if (PdfArray* nested = item ? item->AsArray() : nullptr) {
      // All levels share one counter and an array takes no number itself: [A [B C] D] gives A 0, B
      // 1, C 2 and D 3. A null element is counted too, which keeps the numbers in step with
      // CountLeaves.
      if (WalkLeaves(nested, position, visit, depth + 1)) return true;
    } else if (visit(item, (*position)++)) {
      return true;
    }
  }
  return false;
}

int32_t CountLeaves(PdfArray* array) {
  int32_t position = 0;
  auto none = [](PdfItem*, int32_t) { return false; };
  WalkLeaves(array, &position, none);
  return position;
}

PdfItem* NthLeaf(PdfArray* array, int32_t n) {
  PdfItem* found = nullptr;
  int32_t position = 0;
  // The comma expression runs only at the wanted position: it stores the item and yields true,
  // which ends the walk.
  auto at = [&](PdfItem* item, int32_t p) { return p == n && (found = item, true); };
  WalkLeaves(array, &position, at);
  return found;
}

// Compares by address and stops at the first match. The result is -1 for an object that is not in
// the order, and PdfLayer::Kind reads a negative index as not ordered.
int32_t LeafIndex(PdfArray* array, PdfItem* object) {
  int32_t index = -1, position = 0;
  auto same = [&](PdfItem* item, int32_t p) { return item == object && (index = p, true); };
  WalkLeaves(array, &position, same);
  return index;
}

// The layer of a group element, or null when it is no dictionary or makes none.
PdfLayer* LayerOfElement(PdfArray* array, int32_t i) {
  PdfDictionary* dict = array->GetDict(i);
  return dict ? PdfLayer::New(dict) : nullptr;
}

// Sets every group of the array that gives a layer visible or hidden.
void SetAll(PdfArray* array, int visible) {
  if (!array) return;
  for (int32_t i = 0; i < array->Count(); ++i) {
    if (PdfLayer* layer = LayerOfElement(array, i)) layer->SetVisible(visible);
  }
}

// An array entry of the dictionary, made when missing.
PdfArray* ArrayEntry(PdfDictionary* dict, const char* key) {
  if (PdfArray* array = dict->GetArray(key)) return array;
  dict->Put(key, PdfArray::New(dict->GetDoc()));
  return dict->GetArray(key);
}

// A direct dictionary passes to its container with the reference made here. An indirect one is
// only referred to by the container, so that reference is dropped, and the result is looked up
// again instead of using the released pointer.
PdfDictionary* DictEntry(PdfDictionary* dict, const char* key, bool indirect) {
  if (PdfDictionary* found = dict->GetDict(key)) return found;
  PdfDictionary* made = PdfDictionary::New(dict->GetDoc());
  if (indirect) made->MakeIndirect();
  dict->Put(key, made);
  if (indirect) made->Release();  // the document's object table holds it
  return dict->GetDict(key);
}

}  // namespace

// ---- PdfLayer

PdfLayer* PdfLayer::New(PdfDictionary* dictionary) {
  if (!dictionary) return nullptr;
  // A membership or drawing-program layer attached earlier is returned here as well, since both
  // derive from PdfLayer. No reference is added for the caller: the dictionary keeps the layer.
  if (auto* attached = gco_Cast<PdfLayer>(dictionary->GetAttached())) return attached;
  const char* type = dictionary->GetName("/Type");
  if (!type) return nullptr;
  if (!std::strcmp(type, "/OCMD")) return PdfOCMD::New(dictionary);
  if (std::strcmp(type, "/OCG") != 0) return nullptr;
  auto* layer = gco_New<PdfLayer>();
  layer->fDict = dictionary;
  layer->fExport = StateOn(dictionary, "/Usage/Export/ExportState");
  layer->fPrint = StateOn(dictionary, "/Usage/Print/PrintState");
  dictionary->SetAttached(layer);
  layer->fName = StringText(dictionary, "/Name");
  return layer;
}

PdfLayer* PdfLayer::SetVisible(int flag) {
  fVisible = flag != 0;
  return this;
}

int32_t PdfLayer::Kind() {
  int32_t kind = 0;
  // The visible bit comes only together with the exported bit, so a visible layer whose
  // ExportState is /OFF reports neither.
  if (fExport) kind |= kLayerExported | (IsVisible() ? kLayerVisible : 0);
  if (fPrint) kind |= kLayerPrinted;
  if (fOrderIndex >= 0) kind |= kLayerOrdered;
  return kind;
}

void PdfLayer::BeginMarked(PdfPage* page, PDi* drawing) {
  char name[256] = {};
  // AddResource fills in the name under which the page's /Properties lists this dictionary; the
  // marked content then refers to the layer by that name. Each BeginMarked needs its EndMarked on
  // the same drawing.
  page->AddResource("/Properties", fDict, name, sizeof name);
  PdfName* tag = PdfName::New(fDict->GetDoc(), name);
  try {
    drawing->BeginMarked(page->GetDict(), "/OC", tag);
  } catch (...) {
    tag->Release();
    throw;
  }
  tag->Release();
}

void PdfLayer::EndMarked(PDi* drawing) { drawing->EndMarked(); }

// ---- PdfOCMD

PdfOCMD* PdfOCMD::New(PdfDictionary* dictionary) {
  // The type is tested again because GetLayer calls this directly with dictionaries of any type.
  // Both callers look for an attached layer first; this method does not, and would make a second
  // one.
  const char* type = dictionary->GetName("/Type");
  if (!type || std::strcmp(type, "/OCMD") != 0) return nullptr;
  PdfItem* groups = dictionary->Get("/OCGs");
  PdfArray* array = groups ? groups->AsArray() : nullptr;
  PdfDictionary* first = groups ? groups->AsDictionary() : nullptr;
  if (array) {
    // An empty array makes no membership. A single dictionary in place of an array leaves fGroups
    // null, and the membership then rests on fFirst alone.
    if (array->Count() < 1) return nullptr;
    first = array->GetDict(0);
  }
  if (!first) return nullptr;
  // Only groups make the first layer: a membership naming another (or itself) would loop.
  auto* firstLayer = gco_Cast<PdfLayer>(first->GetAttached());
  const char* firstType = firstLayer ? nullptr : first->GetName("/Type");
  if (firstType && !std::strcmp(firstType, "/OCG")) firstLayer = PdfLayer::New(first);
  auto* ocmd = gco_New<PdfOCMD>();
  ocmd->fDict = dictionary;
  ocmd->fFirst = firstLayer;
  ocmd->fGroups = array;
  ocmd->fOrderIndex = 0;
  // fOn is the state a group has to be in to match, fAny tells whether one match is enough. A
  // missing policy or one not named here leaves both at their initial values.
  const char* policy = dictionary->GetName("/P");
  if (policy && !std::strcmp(policy, "/AnyOff")) ocmd->fOn = 0;
  if (policy && !std::strcmp(policy, "/AllOn")) ocmd->fAny = 0;
  if (policy && !std::strcmp(policy, "/AllOff")) ocmd->fAny = 0, ocmd->fOn = 0;
  dictionary->SetAttached(ocmd);

  char* text = ocmd->fNameBuffer;
  if (!ocmd->fOn) rt_strcatz(text, kNameSize, "~(");
  if (array) {
    // The name spells the policy as a formula over groups A and B: AllOn gives "A&B", AllOff gives
    // "~(A|B)" and AnyOff, negating the other way round, gives "~(A&B)".
    const char* separator = ocmd->fAny == ocmd->fOn ? "|" : "&";
    for (int32_t i = 0; i < array->Count(); ++i) {
      PdfDictionary* group = array->GetDict(i);
      auto* layer = group ? gco_Cast<PdfLayer>(group->GetAttached()) : nullptr;
      // Only groups that already have a layer are named; none is made here, so the text depends on
      // which groups were met before.
      if (!layer) continue;
      if (i != 0) rt_strcatz(text, kNameSize, separator);
      if (layer->GetName()) rt_strcatz(text, kNameSize, layer->GetName());
    }
  } else {
    rt_strcatz(text, kNameSize, firstLayer && firstLayer->GetName() ? firstLayer->GetName() : "UNNAMED");
  }
  if (!ocmd->fOn) rt_strcatz(text, kNameSize, ")");
  ocmd->fName = text;
  return ocmd;
}

int PdfOCMD::IsVisible() {
  // The first answer is kept: changing a group's visibility later does not change it. The group
  // states therefore have to be settled before the first call.
  if (fEvaluated) return fVisible;
  auto stateOf = [this](PdfDictionary* group) {
    auto* layer = group ? gco_Cast<PdfLayer>(group->GetAttached()) : nullptr;
    // A membership that names itself counts as on rather than asking itself again.
    if (!layer || layer == this) return 1;
    return layer->IsVisible() ? 1 : 0;
  };
  fEvaluated = 1;  // set first: an OCMD reached again while it is evaluated counts as visible
  fVisible = 1;
  const int32_t count = fGroups ? fGroups->Count() : 1;
  int32_t matching = 0;
  for (int32_t i = 0; i < count; ++i) {
    PdfDictionary* group = fGroups ? fGroups->GetDict(i) : (fFirst ? fFirst->GetDict() : nullptr);
    if (stateOf(group) == fOn) ++matching;
  }
  // With groups on, off, on: AnyOff finds one match and shows the content, while AllOn finds two
  // of three and hides it.
  fVisible = fAny ? matching > 0 : matching == count;
  return fVisible;
}

PdfLayer* PdfOCMD::Simplify() {
  // With one group and a policy asking for "on", any and all mean the same as the group's own
  // state, so the group can stand in for the membership. The "off" policies invert that state and
  // need the membership itself.
  if (fOn && (!fGroups || fGroups->Count() <= 1) && fFirst) return fFirst;
  return this;
}

// ---- PdfAILayer

PdfAILayer* PdfAILayer::New(PdfDictionary* dictionary) {
  if (!dictionary) return nullptr;
  if (auto* attached = gco_Cast<PdfAILayer>(dictionary->GetAttached())) return attached;
  PdfItem* titleItem = dictionary->Get("/Title");
  PdfString* title = titleItem ? titleItem->AsString() : nullptr;
  if (!title) return nullptr;
  // The fallback -1 tells a missing /Visible from false; both a title string and this flag are
  // required before the dictionary counts as a layer.
  const int32_t visible = dictionary->GetBool("/Visible", -1);
  if (visible < 0) return nullptr;
  auto* layer = gco_New<PdfAILayer>();
  layer->fDict = dictionary;
  layer->fOrderIndex = 0;
  layer->fEditable = dictionary->GetBool("/Editable", 1);
  layer->fVisible = visible;
  int32_t length = 0;
  const uint8_t* bytes = title->GetData(&length);
  layer->fName = reinterpret_cast<const char*>(bytes);
  bool wide = false;
  // A title of plain ASCII keeps the bytes of the string. Any byte from 0x80 up makes it be
  // converted from UTF-8 to UTF-16 behind a byte order mark; fName then points at 16-bit units and
  // cannot be handled as an ordinary C string. If the conversion fails, the original bytes stay
  // the name.
  for (int32_t i = 0; i < length && !wide; ++i) wide = bytes[i] >= 0x80;
  if (wide) {
    layer->fTitle[0] = 0xFEFF;
    int32_t count = 0;
    if (CharMap_Utf8ToUtf16(bytes, length, layer->fTitle + 1, kTitleUnits - 1, &count) == 0) {
      layer->fTitle[1 + count] = 0;
      layer->fName = reinterpret_cast<const char*>(layer->fTitle);
    }
  }
  dictionary->SetAttached(layer);
  return layer;
}

void PdfAILayer::BeginMarked(PdfPage*, PDi*) { RaiseErrorMsg<Error>(Error::Unimplemented, "drawing-program layer"); }
void PdfAILayer::EndMarked(PDi*) { RaiseErrorMsg<Error>(Error::Unimplemented, "drawing-program layer"); }

// ---- PdfLayers

PdfLayers* PdfLayers::New(PdfDoc* doc) {
  auto* layers = gco_New<PdfLayers>();
  // No reference is taken, so the document has to outlive this object.
  layers->fDoc = doc;
  return layers;
}

PdfLayers::~PdfLayers() {
  for (PdfDictionary* dict : fDrawingLayers) dict->Release();
}

void PdfLayers::Init() {
  if (fInitialised) return;
  fCount = -1;
  // Set before the work, so a nested call returns at once and a run that raises is not repeated.
  // The count of -1 means "not counted yet" and is filled in by Count.
  fInitialised = 1;
  PdfDictionary* root = fDoc->GetRoot();
  fProperties = root ? root->GetDict("/OCProperties") : nullptr;
  if (!fProperties) {
    fCount = 0;
    CollectDrawingProgramLayers();
    return;
  }
  PdfDictionary* config = fProperties->GetDict("/D");
  PdfArray* order = config ? config->GetArray("/Order") : nullptr;
  fGroups = fProperties->GetArray("/OCGs");
  if (!fGroups) return;
  for (int32_t i = 0; i < fGroups->Count(); ++i) {
    PdfDictionary* group = fGroups->GetDict(i);
    if (PdfLayer* layer = group ? PdfLayer::New(group) : nullptr) {
      layer->SetOrderIndex(order ? LeafIndex(order, group) : -1);
    }
  }
  if (!config) {
    fCount = 0;
    return;
  }
  ApplyDefaultConfig(config);
  // Runs after the configuration so that a group's own view state wins: one listed under /OFF with
  // ViewState /ON ends up visible. Any other state name hides it.
  for (int32_t i = 0; i < fGroups->Count(); ++i) {
    PdfDictionary* group = fGroups->GetDict(i);
    PdfLayer* layer = group ? PdfLayer::New(group) : nullptr;
    const char* view = layer ? group->GetName("/Usage/View/ViewState") : nullptr;
    if (view) layer->SetVisible(!std::strcmp(view, "/ON"));
  }
}

void PdfLayers::ApplyDefaultConfig(PdfDictionary* config) {
  const char* base = config->GetName("/BaseState");
  // A base state other than these two leaves the layers as they are. The /OFF list is applied
  // after /ON, so a group named in both ends up hidden.
  if (!base || !std::strcmp(base, "/ON")) SetAll(fGroups, 1);
  else if (!std::strcmp(base, "/OFF")) SetAll(fGroups, 0);
  SetAll(config->GetArray("/ON"), 1);
  SetAll(config->GetArray("/OFF"), 0);
}

void PdfLayers::CollectDrawingProgramLayers() {
  // Init has already set the count to 0, which stands when this returns early.
  if (fDoc->GetPageCount() < 1) return;
  PdfPage* page = fDoc->GetPage(0);
  PdfDictionary* resources = page ? page->GetResources() : nullptr;
  PdfDictionary* properties = resources ? resources->GetDict("/Properties") : nullptr;
  if (!properties) return;
  PdfDiterator* it = properties->NewIterator();
  try {
    for (; it->Key(); it->Next()) {
      PdfItem* value = it->Value();
      PdfDictionary* dict = value ? value->AsDictionary() : nullptr;
      // New doubles as the test: it gives null for a dictionary that is no drawing-program layer,
      // and otherwise leaves the layer attached for GetOrderEntry to find.
      if (dict && PdfAILayer::New(dict)) {
        dict->AddRef();  // kept even when the page's objects are unloaded
        fDrawingLayers.push_back(dict);
      }
    }
  } catch (...) {
    it->Release();
    throw;
  }
  it->Release();
  fCount = static_cast<int32_t>(fDrawingLayers.size());
}

int32_t PdfLayers::Count() {
  Init();
  if (fCount >= 0) return fCount;
  PdfDictionary* config = fProperties ? fProperties->GetDict("/D") : nullptr;
  PdfArray* order = config ? config->GetArray("/Order") : nullptr;
  fCount = order ? CountLeaves(order) : 0;
  return fCount;
}

const char* PdfLayers::GetOrderEntry(int32_t index, PdfLayer** layer) {
  *layer = nullptr;
  Init();
  // Where Init leaves the count at -1, each index is refused until Count has run, so callers ask
  // for the count first.
  if (index < 0 || index >= fCount) return nullptr;
  if (!fProperties) {
    *layer = PdfAILayer::New(fDrawingLayers[static_cast<size_t>(index)]);
    return *layer ? (*layer)->GetName() : nullptr;
  }
  PdfDictionary* config = fProperties->GetDict("/D");
  PdfArray* order = config ? config->GetArray("/Order") : nullptr;
  PdfItem* entry = order ? NthLeaf(order, index) : nullptr;
  if (!entry) return nullptr;
  // A text label in the order gives its text but leaves the layer null, which is how callers tell
  // it from a group.
  if (PdfString* label = entry->AsString()) return reinterpret_cast<const char*>(label->GetData(nullptr));
  if (PdfDictionary* dict = entry->AsDictionary()) {
    *layer = PdfLayer::New(dict);
    return *layer ? (*layer)->GetName() : nullptr;
  }
  return nullptr;
}

PdfLayer* PdfLayers::GetLayer(PdfDictionary* properties) {
  // Group states have to be in place before a membership is asked for its visibility, because it
  // keeps its first answer.
  Init();
  auto* layer = gco_Cast<PdfLayer>(properties->GetAttached());
  // Makes memberships only: a plain group that has no layer attached yet gives null here.
  if (!layer) layer = PdfOCMD::New(properties);
  if (auto* ocmd = gco_Cast<PdfOCMD>(layer)) return ocmd->Simplify();
  return layer;
}

PdfArray* PdfLayers::EnsureOrder() {
  Init();
  PdfDictionary* root = fDoc->GetRoot();
  if (!fProperties) {
    fProperties = DictEntry(root, "/OCProperties", true);
    fCount = -1;  // the drawing-program layers no longer stand for the order
  }
  PdfDictionary* config = fProperties->GetDict("/D");
  if (!config) {
    config = DictEntry(fProperties, "/D", false);
    config->PutName("/Intent", "/View");
  }
  PdfArray* order = ArrayEntry(config, "/Order");
  // Brings fCount up to date before the callers append and add one to it. Counting after the
  // append would count the new entry twice.
  Count();
  return order;
}

PdfLayer* PdfLayers::AddLayer(const char* name, int on) {
  PdfArray* order = EnsureOrder();
  PdfDictionary* group = PdfDictionary::New(fDoc);
  group->MakeIndirect();
  group->PutName("/Type", "/OCG");
  group->PutString("/Name", name, static_cast<int32_t>(std::strlen(name)));
  PdfArray* intent = PdfArray::New(fDoc);
  intent->PutName(0, "/View");
  intent->PutName(1, "/Design");
  group->Put("/Intent", intent);
  fGroups = ArrayEntry(fProperties, "/OCGs");
  // Containers refer to an indirect object; the document's object table holds it.
  fGroups->Append(group);
  // If the order ends in an array, the layer joins it. After AddLabel("Plans"), adding "Walls"
  // turns [[Plans]] into [[Plans Walls]], and later layers follow there until the next label.
  PdfItem* last = order->Count() > 0 ? order->Get(order->Count() - 1) : nullptr;
  PdfArray* under = last && last->AsArray() ? last->AsArray() : order;
  under->Append(group);
  ArrayEntry(fProperties->GetDict("/D"), on ? "/ON" : "/OFF")->Append(group);
  ++fCount;
  // Comes after /Type and /Name are written, since PdfLayer::New reads both.
  PdfLayer* layer = PdfLayer::New(group);
  group->Release();
  return layer;
}

int32_t PdfLayers::AddLabel(const char* text) {
  PdfArray* order = EnsureOrder();
  PdfArray* group = PdfArray::New(fDoc);
  group->PutString(0, text, static_cast<int32_t>(std::strlen(text)));
  order->Append(group);
  // The label is the last leaf, so its index is one less than the result: added to an order of 3
  // entries it returns 4 and stands at index 3.
  return ++fCount;
}

}  // namespace pdfengine
