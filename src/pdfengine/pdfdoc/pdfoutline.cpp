/*
 * Reads a document's outline and appends items to it. One reader is attached to the /Outlines
 * dictionary, and its fRoot stands in for a null item in First, Last and AddItem. First and Next
 * go through FirstLeading, which passes over items that lead nowhere; LeadsSomewhere calls it in
 * turn for an item's children and remembers the answers. AddAtLevel and AddXYZ end in AddItem,
 * which links the new item and corrects the /Count of its ancestors.
 */
#include "pdfengine/pdfdoc/pdfoutline.h"

#include "pdfengine/gco/rt_except.h"
#include "pdfengine/pdfdoc/pdfannot.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdftypes.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfOutline, Generic);

namespace {

// Deeper outlines than this count as leading nowhere below that depth.
constexpr int kMaxDepth = 256;
constexpr int kMaxSiblings = 1 << 20;

}  // namespace

PdfOutline* PdfOutline::FromDoc(PdfDoc* doc) {
  PdfDictionary* catalog = doc ? doc->GetRoot() : nullptr;
  PdfDictionary* root = catalog ? catalog->GetDict("/Outlines") : nullptr;
  if (!root) return nullptr;
  if (auto* existing = gco_Cast<PdfOutline>(root->GetAttached())) return existing;
  auto* outline = gco_New<PdfOutline>();
  outline->fDoc = doc;
  outline->fRoot = root;
  root->SetAttached(outline);
  return outline;
}

PdfOutline* PdfOutline::GetOrCreate(PdfDoc* doc) {
  if (PdfOutline* outline = FromDoc(doc)) return outline;
  PdfDictionary* catalog = doc->GetRoot();
  rt_Check(catalog != nullptr, "assert: root");
  PdfDictionary* root = PdfDictionary::New(doc);
  root->MakeIndirect();
  // With a count of 0 AddItem takes the root as open and counts up; without it the first item
  // would make the count -1.
  root->PutInt("/Count", 0);
  catalog->Put("/Outlines", root);
  root->Release();  // the document holds it
  return FromDoc(doc);
}

PdfOutline::~PdfOutline() {
  // Held in a set, so an item passed over on several walks counts once.
  if (!fSkipped.empty()) rt_Warn("outline skipped %d nodes", static_cast<int>(fSkipped.size()));
}

PdfDictionary* PdfOutline::Parent(PdfDictionary* item) { return item ? item->GetDict("/Parent") : nullptr; }

PdfDictionary* PdfOutline::Prev(PdfDictionary* item) { return item ? item->GetDict("/Prev") : nullptr; }

// Follows the plain link, so it can give an item that First and Next would pass over.
PdfDictionary* PdfOutline::Last(PdfDictionary* item) { return (item ? item : fRoot)->GetDict("/Last"); }

int PdfOutline::IsOpen(PdfDictionary* item) { return item && item->GetInt("/Count", 0) > 0; }

bool PdfOutline::LeadsSomewhere(PdfDictionary* item) {
  if (item->GetRaw("/Dest") || item->GetRaw("/A")) return true;
  const auto known = fLeads.find(item);
  if (known != fLeads.end()) return known->second;
  // Not remembered, since the same item may be reached again at a smaller depth and get a full
  // answer.
  if (fDepth >= kMaxDepth) return false;
  // Entered before the recursion, so a /First chain that comes back to this item finds false
  // instead of recursing without end.
  fLeads[item] = false;
  struct Deeper {
    int& depth;
    explicit Deeper(int& d) : depth(++d) {}
    // Runs on an exception too, so the depth cannot stay raised for later calls.
    ~Deeper() { --depth; }
  } deeper(fDepth);
  const bool leads = FirstLeading(item->GetDict("/First")) != nullptr;
  fLeads[item] = leads;
  return leads;
}

// The first item from `from` along /Next that leads somewhere; the ones passed over are
// counted, the file stays as it is.
PdfDictionary* PdfOutline::FirstLeading(PdfDictionary* from) {
  std::set<PdfDictionary*> seen;
  for (PdfDictionary* item = from; item && seen.size() < kMaxSiblings; item = item->GetDict("/Next")) {
    if (!seen.insert(item).second) return nullptr;  // a /Next loop
    if (LeadsSomewhere(item)) return item;
    fSkipped.insert(item);
  }
  return nullptr;
}

PdfDictionary* PdfOutline::First(PdfDictionary* item) { return FirstLeading((item ? item : fRoot)->GetDict("/First")); }

PdfDictionary* PdfOutline::Next(PdfDictionary* item) {
  PdfDictionary* next = item ? item->GetDict("/Next") : nullptr;
  // An item whose /Next is itself ends the list.
  return next && next != item ? FirstLeading(next) : nullptr;
}

// /Dest goes before the /D of the action. With neither, the result is 0 and the outputs get the
// initial values of PdfDestination. Each output pointer may be null.
int PdfOutline::GetDest(PdfDictionary* item, int32_t* page, double rect[4], double* zoom) {
  PdfItem* dest = item ? item->Get("/Dest") : nullptr;
  if (!dest) {
    PdfDictionary* action = item ? item->GetDict("/A") : nullptr;
    dest = action ? action->Get("/D") : nullptr;
  }
  PdfDestination d;
  const int view = dest ? PdfDest_Resolve(dest, fDoc, &d) : 0;
  if (page) *page = d.page;
  if (rect) {
    for (int i = 0; i < 4; ++i) rect[i] = d.rect[i];
  }
  if (zoom) *zoom = d.zoom;
  return view;
}

// Starts from the end of the /Last chain and climbs 1 - level parents. If the chain is root, A, B,
// then level 1 adds below B, level 0 climbs once and adds below A, beside B, and level -1 adds
// below the root. In an empty outline the item goes below the root whatever the level.
PdfDictionary* PdfOutline::AddAtLevel(const char* title, int open, int level, int32_t page, double top) {
  PdfDictionary* node = fRoot;
  std::set<PdfDictionary*> seen{node};
  for (PdfDictionary* last = node->GetDict("/Last"); last && seen.insert(last).second; last = last->GetDict("/Last")) {
    node = last;
  }
  for (int climb = 1 - level; climb > 0 && node; --climb) {
    PdfDictionary* up = node->GetDict("/Parent");
    if (!up) break;  // the top: stop there
    node = up;
  }
  return AddXYZ(title, open, node ? node : fRoot, page, top);
}

PdfDictionary* PdfOutline::AddXYZ(const char* title, int open, PdfDictionary* parent, int32_t page, double top) {
  const double params[3] = {-1, top, -1};
  return AddItem(title, open, parent, page, kDestXYZ, params);
}

PdfDictionary* PdfOutline::AddItem(const char* title, int open, PdfDictionary* parent, int32_t page, int view,
                                   const double* params) {
  if (!parent) parent = fRoot;
  PdfDictionary* item = PdfDictionary::New(fDoc);
  item->MakeIndirect();
  PdfArray* dest = PdfAnnot_NewDest(fDoc, page, view, params);
  item->Put("/Title", PdfString::New(fDoc, title, 0));
  item->PutRef("/Parent", parent);
  if (dest) item->Put("/Dest", dest);
  // A count of 0 marks the item as open with no children yet; a closed item gets no /Count, and
  // its first child makes it -1.
  if (open) item->PutInt("/Count", 0);
  // The old last item is read and linked before /Last is replaced, or the sibling chain would lose
  // its end.
  if (PdfDictionary* last = parent->GetDict("/Last")) {
    item->PutRef("/Prev", last);
    last->PutRef("/Next", item);
  } else {
    parent->PutRef("/First", item);
  }
  parent->PutRef("/Last", item);

  // Open ancestors count the new item as visible, up to and including the first closed one.
  std::set<PdfDictionary*> seen;
  // With the root at 1 and an open item A at 0, a child of A makes A 1 and the root 2. If A is
  // closed, it goes to -1, a further child makes it -2, and the root stays at 1 because the child
  // is hidden.
  for (PdfDictionary* node = parent; node && seen.insert(node).second; node = node->GetDict("/Parent")) {
    PdfItem* count = node->Get("/Count");
    double value = 0;
    const bool known = count && count->NumberValue(&value);
    if (known && value >= 0) {
      node->PutInt("/Count", static_cast<int32_t>(value) + 1);
      continue;
    }
    node->PutInt("/Count", (known ? static_cast<int32_t>(value) : 0) - 1);
    break;
  }
  return item;
}

}  // namespace pdfengine
