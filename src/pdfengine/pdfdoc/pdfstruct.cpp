/*
 * Reads and builds the tagged structure tree, wrapping dictionaries in elements on demand. A
 * reader goes from a page's /StructParents key through the parent tree to an array in which the
 * MCID is the element's position; a /StructParent key leads to a single element instead. A writer
 * calls Create, which makes the tree if needed and links the element with its parent both ways,
 * then McidForPage, which extends the page's array and the element's /K together. Those two must
 * stay in step, or a sequence on the page leads to the wrong element.
 */
#include "pdfengine/pdfdoc/pdfstruct.h"

#include <cstdio>
#include <cstring>

#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfnumtree.h"
#include "pdfengine/pdfdoc/pdftypes.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfStructElem, Generic);
GCO_DEFINE_CLASS(PdfStructMCR, PdfStructElem);
GCO_DEFINE_CLASS(PdfStructTree, PdfStructElem);

namespace {

// The order is the numbering: index i stands at kTypeNames[i - 1], so "Span" at position 31 is
// kStructSpan (32) and "Figure" at position 45 is kStructFigure (46). Inserting or moving a name
// breaks these constants and shifts the indexes callers pass in.
constexpr const char* kTypeNames[kStructTypeCount] = {
    "Document", "Part", "Art", "Sect", "Div", "BlockQuote", "Caption", "TOC", "TOCI", "Index", "NonStruct", "Private",
    "P", "H", "H1", "H2", "H3", "H4", "H5", "H6", "L", "LI", "Lbl", "LBody", "Table", "TR", "TH", "TD", "THead",
    "TBody", "TFoot", "Span", "Note", "Reference", "BibEntry", "Code", "Link", "Annot", "Ruby", "RB", "RT", "RP",
    "Warichu", "WT", "WP", "Figure", "Formula", "Form"};

// The result points into the argument, so it lives no longer than that does; null passes through.
const char* WithoutSlash(const char* name) { return name && name[0] == '/' ? name + 1 : name; }

bool IsMcr(PdfDictionary* kid) {
  const char* type = kid->GetName("/Type");
  return type && std::strcmp(type, "/MCR") == 0;
}

// The wrapper attached to the dictionary, if it is one of this family.
PdfStructElem* Attached(PdfDictionary* dict) {
  PdfSmart* smart = dict;
  return gco_Cast<PdfStructElem>(smart->GetAttached());
}

// A dictionary that carries another kind of object (a page named as a kid, say) is no element
// here: wrapping it would free what others hold.
bool TakenByOther(PdfDictionary* dict) {
  PdfSmart* smart = dict;
  return smart->GetAttached() && !Attached(dict);
}

}  // namespace

const char* PdfStruct_TypeName(int index) {
  return index >= 1 && index <= kStructTypeCount ? kTypeNames[index - 1] : nullptr;
}

// ---------------------------------------------------------------- PdfStructElem

void PdfStructElem::Attach(PdfItem* owner, PdfDictionary* dict, int typeIndex) {
  fOwner = owner;
  // Held without a count: the dictionary owns this wrapper, and a counted reference back would
  // keep both alive for ever.
  fDict = dict;
  fTypeIndex = typeIndex;
  dict->SetAttached(this);  // the dictionary takes the wrapper's reference
}

PdfStructElem* PdfStructElem::New(PdfItem* owner, PdfDictionary* dict) {
  // The test for a foreign object comes before the lookup, because Attached gives null both for an
  // unwrapped dictionary and for one that carries another kind of object.
  if (!dict || TakenByOther(dict)) return nullptr;
  // A wrapper that is already there keeps the owner recorded when it was made; the one passed now
  // is not stored.
  if (PdfStructElem* existing = Attached(dict)) return existing;
  auto* element = gco_New<PdfStructElem>();
  element->Attach(owner, dict, kStructUnknown);
  return element;
}

PdfStructElem* PdfStructElem::FromMarkedContent(PdfDictionary* owner, const char* tag, PdfItem* properties) {
  PdfDictionary* dict = properties ? properties->Resolve()->AsDictionary() : nullptr;
  if (!dict) return nullptr;
  const int32_t mcid = dict->GetInt("/MCID", -1);
  // Presence is tested apart from the value: an /MCID that reads as negative ends in null here
  // instead of falling through to the "Span" case.
  if (dict->GetRaw("/MCID")) {
    if (mcid < 0 || !owner) return nullptr;
    PdfStructTree* tree = PdfStructTree::Get(dict->GetDoc());
    return tree ? tree->ElementForMcid(owner, mcid) : nullptr;
  }
  if (!tag || std::strcmp(WithoutSlash(tag), "Span") != 0 || TakenByOther(dict)) return nullptr;
  if (PdfStructElem* existing = Attached(dict)) return existing;
  auto* span = gco_New<PdfStructElem>();
  // kStructTransient counts as a computed index, so TypeIndex answers 0 for this element without
  // looking for an /S, which a property list need not have.
  span->Attach(owner, dict, kStructTransient);
  return span;
}

PdfStructElem* PdfStructElem::FromStructParent(PdfDictionary* dict) {
  PdfStructTree* tree = dict ? PdfStructTree::Get(dict->GetDoc()) : nullptr;
  return tree ? tree->ElementForStructParent(dict) : nullptr;
}

PdfStructElem* PdfStructElem::Create(PdfDoc* doc, PdfStructElem* parent, PdfDictionary* page,
                                     const PdfStructElemSpec& spec) {
  PdfStructTree* tree = PdfStructTree::GetOrCreate(doc);
  if (!tree || (spec.dictionary && TakenByOther(spec.dictionary))) return nullptr;
  PdfDictionary* dict = spec.dictionary;
  // Either way the dictionary becomes a numbered object before it is linked, since AppendKid
  // stores it in the parent's /K as a reference.
  if (!dict) {
    dict = PdfDictionary::New(doc);
    dict->MakeIndirect();
    dict->Release();  // the document holds the numbered dictionary
  } else {
    dict->MakeIndirect();
  }
  dict->PutName("/Type", "/StructElem");
  dict->PutName("/S", spec.type);
  if (spec.alternateText) dict->Put("/Alt", PdfString::New(doc, spec.alternateText, 0));
  if (spec.actualText) dict->Put("/ActualText", PdfString::New(doc, spec.actualText, 0));
  if (page) dict->Put("/Pg", page);
  // The links up and down are written together: /P names the parent's dictionary and AppendKid
  // adds this one to the parent's /K. An element without a parent hangs directly under the tree
  // root.
  PdfStructElem* above = parent ? parent : tree;
  dict->Put("/P", above->GetDict());
  PdfStructElem* element = New(nullptr, dict);
  above->AppendKid(element);
  tree->AddRoleMapping(spec.typeIndex, spec.type);
  return element;
}

// Worked out at the first call and kept, so a /RoleMap or /S changed later does not alter the
// answer. With /S "/Heading" and a role map that sends it to "H1", the mapped name matches
// position 14 of the table and gives 15.
int PdfStructElem::TypeIndex() {
  if (fTypeIndex != kStructUnknown) return fTypeIndex;
  const char* type = GetType();
  PdfStructTree* tree = GetTree();
  const char* mapped = type && tree ? WithoutSlash(tree->MapRole(type)) : type;
  fTypeIndex = kStructNotStandard;
  for (int i = 1; mapped && i <= kStructTypeCount; ++i) {
    if (std::strcmp(mapped, kTypeNames[i - 1]) == 0) fTypeIndex = i;
  }
  return fTypeIndex;
}

const char* PdfStructElem::GetType() { return WithoutSlash(fDict->GetName("/S")); }

PdfStructElem* PdfStructElem::GetParent() { return New(nullptr, fDict->GetDict("/P")); }

PdfDictionary* PdfStructElem::GetPage() { return fDict->GetDict("/Pg"); }

int32_t PdfStructElem::GetPageIndex() {
  PdfDictionary* page = GetPage();
  // The lookup goes by object number, so a page dictionary without one cannot be found.
  if (!page || !page->GetObjNum()) return -1;
  return fDict->GetDoc()->FindPage(page->GetObjNum());
}

// A single kid may stand in /K without an array and counts as one. Integer MCIDs count too, so a
// caller walks the indexes up to this number and passes over nulls from GetKid: for /K [0 element]
// the count is 2, GetKid(0) is null and GetKid(1) is the element.
int32_t PdfStructElem::KidCount() {
  PdfItem* kids = fDict->Get("/K");
  if (!kids || kids == fDict) return 0;
  PdfArray* array = kids->AsArray();
  return array ? array->Count() : 1;
}

PdfStructElem* PdfStructElem::GetKid(int32_t index) {
  PdfItem* kids = fDict->Get("/K");
  if (!kids || index < 0) return nullptr;
  PdfItem* kid = nullptr;
  if (PdfArray* array = kids->AsArray()) kid = index < array->Count() ? array->Get(index) : nullptr;
  else kid = index == 0 ? kids : nullptr;
  PdfDictionary* dict = kid ? kid->AsDictionary() : nullptr;
  // An element that lists itself as its kid would send a recursive walk round without end.
  if (!dict || dict == fDict) return nullptr;
  // A reference gets its own wrapper class, because its parent is the element asked here and is
  // not read from a /P entry.
  if (IsMcr(dict)) return PdfStructMCR::New(this, dict);
  return New(nullptr, dict);
}

const uint8_t* PdfStructElem::GetText(const char* key, int32_t* length) { return fDict->GetString(key, length); }

int32_t PdfStructElem::GetMcid() {
  PdfItem* kids = fDict->Get("/K");
  if (!kids) return -1;
  PdfArray* array = kids->AsArray();
  const int32_t count = array ? array->Count() : 1;
  for (int32_t i = 0; i < count; ++i) {
    PdfItem* kid = array ? array->Get(i) : kids;
    if (PdfInteger* number = kid ? kid->AsInteger() : nullptr) return number->Get();
    PdfDictionary* dict = kid ? kid->AsDictionary() : nullptr;
    // The first integer or MCR decides, even when that MCR yields -1; kids of other kinds are
    // passed over.
    if (dict && IsMcr(dict)) return dict->GetInt("/MCID", -1);
  }
  return -1;
}

// Makes sure /K is an array that can be appended to, rewriting the dictionary when it holds a
// single kid or nothing: /K 4 becomes /K [4].
PdfArray* PdfStructElem::KidsArray() {
  PdfItem* raw = fDict->GetRaw("/K");
  PdfItem* kids = raw ? raw->Resolve() : nullptr;
  if (PdfArray* array = kids ? kids->AsArray() : nullptr) return array;
  PdfArray* array = PdfArray::New(fDict->GetDoc());
  if (raw) array->Append(raw->AsReference());  // a single kid comes first
  fDict->Put("/K", array);
  // Read back from the dictionary, so the caller appends to the array that /K now holds.
  return fDict->GetArray("/K");
}

void PdfStructElem::AppendKid(PdfStructElem* kid) {
  PdfDictionary* dict = kid->GetDict();
  KidsArray()->Append(dict->AsReference());
}

// Gives back an MCID it finds, so asking again for the same page does not allocate another.
// Otherwise the new MCID is the length of the page's array: with three entries there, the element
// gets 3 and is appended at position 3, where ElementForMcid(page, 3) finds it.
int32_t PdfStructElem::McidForPage(PdfDictionary* page) {
  const bool ownPage = GetPage() == page;
  if (ownPage) {
    const int32_t mcid = GetMcid();
    if (mcid >= 0) return mcid;
  }
  // An element whose /Pg is another page can still have content on this one, through an MCR that
  // names it.
  if (PdfArray* kids = fDict->GetArray("/K")) {
    for (int32_t i = 0; i < kids->Count(); ++i) {
      PdfDictionary* kid = kids->GetDict(i);
      if (kid && IsMcr(kid) && kid->GetDict("/Pg") == page) return kid->GetInt("/MCID", -1);
    }
  }
  PdfStructTree* tree = GetTree();
  if (!tree) return -1;
  PdfArray* kids = KidsArray();
  PdfArray* elements = tree->PageElements(page);
  if (!elements) elements = tree->NewPageElements(page);
  fDict->MakeIndirect();
  // Read before the append, so that the number and the position agree.
  const int32_t mcid = elements->Count();
  elements->Append(fDict->AsReference());
  // An element without a page adopts this one, which lets its MCID be stored as a bare integer.
  if (!GetPage()) fDict->Put("/Pg", page);
  PdfDoc* doc = fDict->GetDoc();
  // A bare integer belongs to the page in the element's /Pg; for any other page, an MCR carries
  // its own /Pg beside the number.
  if (GetPage() == page) {
    kids->Append(PdfInteger::New(doc, mcid));
  } else {
    PdfDictionary* mcr = PdfDictionary::New(doc);
    mcr->PutName("/Type", "/MCR");
    mcr->Put("/Pg", page);
    mcr->PutInt("/MCID", mcid);
    kids->Append(mcr);
  }
  return mcid;
}

PdfStructTree* PdfStructElem::GetTree() { return PdfStructTree::Get(fDict->GetDoc()); }

// ---------------------------------------------------------------- PdfStructMCR

PdfStructMCR* PdfStructMCR::New(PdfStructElem* parent, PdfDictionary* mcr) {
  // A dictionary already wrapped as a plain element is refused as well, since its wrapper cannot
  // become a PdfStructMCR.
  if (!mcr || (mcr->GetAttached() && !gco_Cast<PdfStructMCR>(mcr->GetAttached()))) return nullptr;
  if (auto* existing = gco_Cast<PdfStructMCR>(Attached(mcr))) return existing;
  auto* reference = gco_New<PdfStructMCR>();
  // The owner is taken from /StmOwn before /Pg, and stays null when neither is there.
  PdfItem* owner = mcr->Get("/StmOwn");
  if (!owner) owner = mcr->Get("/Pg");
  reference->Attach(owner, mcr, kStructUnknown);
  reference->fParent = parent;
  return reference;
}

// ---------------------------------------------------------------- PdfStructTree

PdfStructTree* PdfStructTree::Get(PdfDoc* doc) {
  PdfDictionary* catalog = doc ? doc->GetRoot() : nullptr;
  PdfDictionary* root = catalog ? catalog->GetDict("/StructTreeRoot") : nullptr;
  if (!root || (root->GetAttached() && !gco_Cast<PdfStructTree>(root->GetAttached()))) return nullptr;
  if (auto* existing = gco_Cast<PdfStructTree>(Attached(root))) return existing;
  auto* tree = gco_New<PdfStructTree>();
  tree->Attach(nullptr, root, kStructRoot);
  return tree;
}

PdfStructTree* PdfStructTree::GetOrCreate(PdfDoc* doc) {
  // Get is also null when the /StructTreeRoot dictionary carries another kind of object; the new
  // root then takes its place in the catalog.
  if (PdfStructTree* tree = Get(doc)) return tree;
  PdfDictionary* catalog = doc ? doc->GetRoot() : nullptr;
  if (!catalog) return nullptr;
  PdfDictionary* root = PdfDictionary::New(doc);
  root->PutName("/Type", "/StructTreeRoot");
  root->MakeIndirect();
  catalog->Put("/StructTreeRoot", root);
  root->Release();  // the document holds it
  PdfDictionary* marks = PdfDictionary::New(doc);
  marks->PutBool("/Marked", 1);
  catalog->Put("/MarkInfo", marks);
  PdfNumberTree* parents = PdfNumberTree::Create(doc);
  root->Put("/ParentTree", parents->GetRoot());
  root->PutInt("/ParentTreeNextKey", 0);
  // Get attaches the PdfStructTree wrapper to the new root, so both ways out give the same kind of
  // borrowed result.
  return Get(doc);
}

PdfNumberTree* PdfStructTree::ParentTree() {
  // A parent tree that is another object of the file (the root itself, say) is replaced.
  if (PdfDictionary* existing = fDict->GetDict("/ParentTree")) {
    if (PdfNumberTree* parents = PdfNumberTree::New(existing)) return parents;
  }
  PdfNumberTree* parents = PdfNumberTree::Create(fDict->GetDoc());
  fDict->Put("/ParentTree", parents->GetRoot());
  return parents;
}

// Unlike ParentTree, this does not create a missing number tree, so a plain lookup adds nothing to
// the document.
PdfItem* PdfStructTree::ParentTreeGet(int32_t key) {
  PdfDictionary* root = fDict->GetDict("/ParentTree");
  PdfNumberTree* parents = root ? PdfNumberTree::New(root) : nullptr;
  return parents ? parents->Lookup(key) : nullptr;
}

// Uses the stored next key and advances it. Without one, numbering continues after the last key of
// the tree, so a new entry does not land on an old one: last key 6 gives 7 and stores 8.
int32_t PdfStructTree::NewParentKey() {
  PdfNumberTree* parents = ParentTree();
  int32_t key = fDict->GetInt("/ParentTreeNextKey", -1);
  if (key < 0) key = parents->GetLastKey() + 1;
  fDict->PutInt("/ParentTreeNextKey", key + 1);
  return key;
}

PdfArray* PdfStructTree::PageElements(PdfDictionary* page) {
  const int32_t key = page->GetInt("/StructParents", -1);
  if (key < 0 || !page->GetRaw("/StructParents")) return nullptr;
  PdfItem* value = ParentTreeGet(key);
  return value ? value->Resolve()->AsArray() : nullptr;
}

// Meant for a page for which PageElements found nothing: /StructParents is overwritten here, and
// an earlier array could no longer be reached from the page.
PdfArray* PdfStructTree::NewPageElements(PdfDictionary* page) {
  const int32_t key = NewParentKey();
  PdfArray* elements = PdfArray::New(fDict->GetDoc());
  elements->MakeIndirect();
  ParentTree()->Insert(key, elements);
  elements->Release();  // the document holds it
  page->PutInt("/StructParents", key);
  return elements;
}

// The MCID is checked against both ends of the page's array. A position that holds no dictionary
// ends in null through New.
PdfStructElem* PdfStructTree::ElementForMcid(PdfDictionary* page, int32_t mcid) {
  PdfArray* elements = page ? PageElements(page) : nullptr;
  if (!elements || mcid < 0 || mcid >= elements->Count()) return nullptr;
  PdfStructElem* element = New(page, elements->GetDict(mcid));
  return element;
}

PdfStructElem* PdfStructTree::ElementForStructParent(PdfDictionary* dict) {
  const int32_t key = dict->GetInt("/StructParent", -1);
  if (key < 0) return nullptr;
  PdfItem* value = ParentTreeGet(key);
  // The key must lead to a single element; an array, as pages have under their keys, is no
  // dictionary and gives null.
  PdfDictionary* element = value ? value->Resolve()->AsDictionary() : nullptr;
  return element ? New(dict, element) : nullptr;
}

const char* PdfStructTree::MapRole(const char* type) {
  PdfDictionary* roles = fDict->GetDict("/RoleMap");
  if (!roles || !type) return type;
  // Room for the slash, 128 characters and the terminator; snprintf cuts a longer name.
  // AddRoleMapping builds its key the same way, and the two must agree for a mapping to be found
  // again.
  char key[130];
  std::snprintf(key, sizeof key, "/%s", WithoutSlash(type));
  const char* mapped = roles->GetName(key);
  return mapped ? mapped : type;
}

void PdfStructTree::AddRoleMapping(int typeIndex, const char* type) {
  const char* standard = PdfStruct_TypeName(typeIndex);
  // An index outside 1 to 48 has no standard name to map onto, and a type that already bears the
  // standard name needs no entry.
  if (!standard || !type || std::strcmp(WithoutSlash(type), standard) == 0) return;
  PdfDictionary* roles = fDict->GetDict("/RoleMap");
  if (!roles) {
    roles = PdfDictionary::New(fDict->GetDoc());
    roles->MakeIndirect();
    fDict->Put("/RoleMap", roles);
    roles->Release();  // the document holds it
  }
  char key[130];
  std::snprintf(key, sizeof key, "/%s", WithoutSlash(type));
  roles->PutName(key, standard);
}

}  // namespace pdfengine
