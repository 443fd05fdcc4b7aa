#include "pdfengine/pdfdoc/pdfpage.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/pgarray.h"
#include "pdfengine/gco/rt_utils.h"
#include "pdfengine/gfx/matrix.h"
#include "pdfengine/pdfdoc/ffspdfpg.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfPage, Generic);

namespace {

constexpr int kMaxTreeDepth = 1024;
constexpr double kLetterWidth = 612, kLetterHeight = 792;

[[noreturn]] void Syntax() { RaiseError<PdfException>(PdfException::SyntaxError); }

bool HasInheritable(PdfDictionary* node) {
  return node->GetRaw("/Rotate") || node->GetRaw("/CropBox") || node->GetRaw("/MediaBox") || node->GetRaw("/Resources");
}

}  // namespace

// The page table. A page is found on first request by descending from the root through the
// /Count of the kids in front of it, so drawing page 900 of a long file reads the few nodes on
// its way instead of every page dictionary; the count is the root's /Count. The tree is walked
// whole, and the count taken from its leaves, where the counts cannot be trusted: in a repaired
// file, for a root count no file of this size can hold, and when a descent finds fewer pages
// than a /Count promised.
struct PdfPageTree {
  PdfDoc* doc;
  bool found = false;  // the target of a walk has its entry

  // Makes the table and takes the count; a repaired file or a root count that lies is walked whole.
  void Start() {
    if (doc->fPages || !doc->fPagesRoot) return;
    const int32_t count = doc->fPagesRoot->GetInt("/Count", 0);
    const bool plausible = count >= 0 && count <= doc->fLastObj;
    if (doc->fRepaired || !plausible) {
      Complete(plausible ? count : doc->fLastObj);
      return;
    }
    doc->fPages = PgArray::New(sizeof(PdfPageEntry), 32, 32);
    doc->fPageCount = count;
    doc->fPageTableState = -1;  // entries come as pages are asked for
  }

  // The whole walk up to `limit` pages; the count becomes the pages the tree has.
  void Complete(int32_t limit) {
    gco_Release(doc->fPages);
    doc->fPages = PgArray::New(sizeof(PdfPageEntry), 32, 32);
    std::set<int32_t> nodesSeen;
    doc->fPageCount = Walk(doc->fPagesRoot, 0, limit, 0, false, &nodesSeen, -1);
    doc->fPageTableState = 0;
  }

  bool IsComplete() const { return doc->fPageTableState == 0; }

  // The entry of a page inside the count, found when not yet known (null for a page the tree
  // does not have).
  const PdfPageEntry* Entry(int32_t index) {
    if (!IsComplete() && !Known(index)) {
      std::set<int32_t> path;
      Walk(doc->fPagesRoot, 0, doc->fPageCount, 0, false, &path, index);
      if (!found) Complete(doc->fPageCount);
    }
    if (index >= doc->fPageCount) return nullptr;
    return static_cast<const PdfPageEntry*>(doc->fPages->Peek(index));
  }

  // Walks a node's kids from page `pageIndex` while below `limit`, filling the table, and
  // answers the next page index. With a target (>= 0) only the kids on the way to that page are
  // entered, the others passed by their /Count, and `found` tells whether its entry is filled.
  // The node that holds the target as a kid fills the entries of all its page kids, which it
  // reads anyway, so that the pages after it come without reading the node again.
  // `seen` holds the nodes entered, a loop when one comes back.
  int32_t Walk(PdfDictionary* node, int32_t pageIndex, int32_t limit, int depth, bool ancestorBit,
               std::set<int32_t>* seen, int32_t target) {
    if (depth >= kMaxTreeDepth) Syntax();
    const int32_t id = node->GetObjNum();
    if (id <= 0 || id > doc->fLastObj) Syntax();
    if (!seen->insert(id).second) Syntax();
    PdfXRefEntry* entry = doc->Entry(id);
    const bool own = HasInheritable(node);
    if (own) entry->flags |= kXRefInherits;
    if (ancestorBit) entry->flags |= kXRefAncestorInherits;
    PdfArray* kids = node->GetArray("/Kids");
    if (!kids) Syntax();
    const bool passOn = own || ancestorBit;
    if (target >= pageIndex && target < limit && FindAmongAsManyKidsAsPages(node, kids, pageIndex, target, id, passOn)) {
      return limit;
    }
    for (int32_t k = 0; k < kids->Count() && pageIndex < limit; ++k) {
      PdfItem* raw = kids->GetRaw(k);
      const bool kidWasLoaded = raw && Loaded(raw->GetObjNum());
      PdfItem* resolved = raw ? raw->Resolve() : nullptr;
      PdfDictionary* kid = resolved ? resolved->AsDictionary() : nullptr;
      if (!kid) {
        // Counted, with no dictionary behind it.
        if (!Known(pageIndex)) {
          rt_Warn("missing page %d", pageIndex);
          Fill(pageIndex, 0, id, k);
        }
        found = found || pageIndex == target;
        ++pageIndex;
        continue;
      }
      const int32_t kidNumber = kid->GetObjNum();
      if (kidNumber == id) Syntax();
      if (kid->GetRaw("/Kids")) {
        int32_t count = kid->GetInt("/Count", 0);
        if (count < 0) count = 0;
        const int64_t kidEnd = static_cast<int64_t>(pageIndex) + count;
        const int32_t kidLimit = kidEnd < limit ? static_cast<int32_t>(kidEnd) : limit;
        const bool enter = target < 0 || (!found && target >= pageIndex && target < kidLimit);
        PdfItem* kidKids = kid->GetRaw("/Kids");
        const int32_t kidKidsNumber = kidKids->AsIndirect() ? kidKids->GetObjNum() : 0;
        const bool kidKidsWereLoaded = Loaded(kidKidsNumber);
        const int32_t next = enter ? Walk(kid, pageIndex, kidLimit, depth + 1, passOn, seen, target) : kidLimit;
        if (enter && !kidKidsWereLoaded) doc->Unload(kidKidsNumber);
        if (target >= 0 && enter) {
          // The target lies inside this kid: found there, or the kid holds fewer pages than it counts.
          if (!kidWasLoaded) doc->Unload(kidNumber);
          return next;
        }
        pageIndex = next;
      } else {
        const char* type = kid->GetName("/Type");
        if (!type || rt_stricmp(type + 1, "Page") != 0) Syntax();
        if (passOn && kidNumber > 0) doc->Entry(kidNumber)->flags |= kXRefAncestorInherits;
        Fill(pageIndex, kidNumber, id, k);
        found = found || pageIndex == target;
        ++pageIndex;
      }
      if (!kidWasLoaded) doc->Unload(kidNumber);
    }
    return pageIndex;
  }

  // A node that counts as many pages as it has kids holds one page a kid, as writers lay out a
  // flat list of pages: the target is the kid at its place when that kid is a page, found without
  // reading the kids in front of it.
  bool FindAmongAsManyKidsAsPages(PdfDictionary* node, PdfArray* kids, int32_t pageIndex, int32_t target, int32_t id,
                                  bool passOn) {
    if (node->GetInt("/Count", -1) != kids->Count()) return false;
    const int32_t k = target - pageIndex;
    PdfItem* raw = kids->GetRaw(k);
    const bool kidWasLoaded = raw && Loaded(raw->GetObjNum());
    PdfItem* resolved = raw ? raw->Resolve() : nullptr;
    PdfDictionary* kid = resolved ? resolved->AsDictionary() : nullptr;
    if (!kid || kid->GetRaw("/Kids")) return false;
    const int32_t kidNumber = kid->GetObjNum();
    if (kidNumber == id) Syntax();
    const char* type = kid->GetName("/Type");
    if (!type || rt_stricmp(type + 1, "Page") != 0) Syntax();
    if (passOn && kidNumber > 0) doc->Entry(kidNumber)->flags |= kXRefAncestorInherits;
    Fill(target, kidNumber, id, k);
    found = true;
    if (!kidWasLoaded) doc->Unload(kidNumber);
    return true;
  }

  // Whether the object is in memory already. A walk unloads only what it loaded itself, never
  // what a reader holds: a kid may be any dictionary of the file, an outline's root, say, whose
  // reader hangs on it.
  bool Loaded(int32_t number) const {
    const PdfXRefEntry* e = number > 0 ? doc->PeekEntry(number) : nullptr;
    return e && e->object;
  }

  bool Known(int32_t pageIndex) const {
    const auto* e = static_cast<const PdfPageEntry*>(doc->fPages->Peek(pageIndex));
    return e && e->parent != 0;
  }

  void Fill(int32_t pageIndex, int32_t object, int32_t parent, int32_t indexInParent) {
    auto* e = static_cast<PdfPageEntry*>(doc->fPages->Get(pageIndex));
    e->object = object;
    e->parent = parent;
    e->indexInParent = indexInParent;
  }

  // The index the counts give a page: its place among its parent's kids, plus the pages counted
  // in front of each node on the way up to the root. -1 when the climb does not reach the root.
  int32_t IndexByCounts(int32_t objectNumber) {
    const bool wasLoaded = Loaded(objectNumber);
    PdfItem* pageObject = doc->Get(objectNumber);
    PdfDictionary* child = pageObject ? pageObject->AsDictionary() : nullptr;
    bool childLoadedHere = false;  // the page itself goes last
    int64_t index = -1;
    int64_t before = 0;
    std::set<int32_t> climbed;
    for (int depth = 0; child && depth < kMaxTreeDepth; ++depth) {
      if (child == doc->fPagesRoot) {
        index = before;
        break;
      }
      PdfItem* parentRef = child->GetRaw("/Parent");
      const int32_t parentNumber = parentRef ? parentRef->GetObjNum() : 0;
      if (parentNumber <= 0 || !climbed.insert(parentNumber).second) break;
      const bool parentWasLoaded = Loaded(parentNumber);
      PdfItem* resolved = parentRef->Resolve();
      PdfDictionary* parent = resolved ? resolved->AsDictionary() : nullptr;
      PdfArray* kids = parent ? parent->GetArray("/Kids") : nullptr;
      if (!kids) break;
      const int32_t childNumber = child->GetObjNum();
      int32_t k = 0;
      for (; k < kids->Count(); ++k) {
        PdfItem* raw = kids->GetRaw(k);
        if (raw && raw->GetObjNum() == childNumber) break;
        const bool kidWasLoaded = raw && Loaded(raw->GetObjNum());
        PdfItem* kidItem = raw ? raw->Resolve() : nullptr;
        PdfDictionary* kid = kidItem ? kidItem->AsDictionary() : nullptr;
        before += kid && kid->GetRaw("/Kids") ? std::max<int32_t>(kid->GetInt("/Count", 0), 0) : 1;
        if (kid && !kidWasLoaded) doc->Unload(kid->GetObjNum());
      }
      if (k == kids->Count()) break;
      if (childLoadedHere) doc->Unload(childNumber);
      child = parent;
      childLoadedHere = !parentWasLoaded;
    }
    if (child && childLoadedHere) doc->Unload(child->GetObjNum());
    if (!wasLoaded) doc->Unload(objectNumber);
    return index >= 0 && index <= INT32_MAX ? static_cast<int32_t>(index) : -1;
  }
};

int32_t PdfDoc::GetPageCount() {
  if (fLastObj == 0 || !fPagesRoot) return 0;
  if (!fPages) PdfPageTree{this}.Start();
  return fPageCount;
}

PdfPage* PdfDoc::GetPage(int32_t index) {
  if (!fPagesRoot) return nullptr;
  const int32_t count = GetPageCount();
  if (index < 0 || index >= count) RaiseError<PdfException>(PdfException::RangeCheck);
  const PdfPageEntry* e = PdfPageTree{this}.Entry(index);
  if (!e || e->object == 0) return nullptr;
  return PdfPage::New(Get(e->object));
}

PdfDictionary* PdfDoc::PageDict(int32_t index) {
  if (index < 0 || index >= GetPageCount()) return nullptr;
  PdfPage* page = GetPage(index);
  return page ? page->GetDict() : nullptr;
}

PdfDictionary* PdfDoc::GetPageRef(int32_t index, PdfDictionary** parent, PdfItem** kids, int32_t* indexInParent) {
  rt_Check(parent != nullptr, "assert: oParent");
  const int32_t count = GetPageCount();
  if (index < 0 || index >= count) RaiseError<PdfException>(PdfException::RangeCheck);
  const PdfPageEntry* e = PdfPageTree{this}.Entry(index);
  *parent = nullptr;
  if (!e) return nullptr;
  PdfItem* parentObject = Get(e->parent);
  *parent = parentObject ? parentObject->AsDictionary() : nullptr;
  if (kids) *kids = *parent ? (*parent)->GetArray("/Kids") : nullptr;
  if (indexInParent) *indexInParent = e->indexInParent;
  PdfItem* page = e->object ? Get(e->object) : nullptr;
  return page ? page->AsDictionary() : nullptr;
}

int32_t PdfDoc::FindPage(int32_t objectNumber) {
  if (objectNumber == 0) return -1;
  int32_t count = 0;
  int32_t found = -1;
  rt_ErrorValues error;
  const bool read = rt_Protect(error, [&] {
    count = GetPageCount();
    PdfPageTree tree{this};
    if (!tree.IsComplete()) {
      // The counts name the page's place; the table confirms it or the tree is walked whole.
      const int32_t guess = tree.IndexByCounts(objectNumber);
      const PdfPageEntry* e = guess >= 0 && guess < count ? tree.Entry(guess) : nullptr;
      if (e && e->object == objectNumber) {
        found = guess;
        return;
      }
      if (!tree.IsComplete()) tree.Complete(fPageCount);
      count = fPageCount;
    }
    for (int32_t i = 0; i < count; ++i) {
      const auto* e = static_cast<const PdfPageEntry*>(fPages->Peek(i));
      if (e && e->object == objectNumber) {
        found = i;
        return;
      }
    }
  });
  return read ? found : -1;
}

// ---------------------------------------------------------------- PdfPage

int32_t PdfPage_NormaliseRotation(int32_t r) {
  if (r >= 360) return r % 360;
  if (r < 0) {
    const int32_t n = 360 - static_cast<int32_t>((-static_cast<int64_t>(r)) % 360);
    return n == 360 ? 0 : n;
  }
  return r;
}

PdfPage* PdfPage::New(PdfItem* object) {
  PdfDictionary* dict = object ? object->AsDictionary() : nullptr;
  if (!dict) return nullptr;
  if (auto* existing = gco_Cast<PdfPage>(dict->GetAttached())) return existing;
  // A dictionary already read as something else (a damaged file's structure root that is its
  // page) keeps that reader, which its holders still use: it is no page.
  if (dict->GetAttached()) return nullptr;
  auto* page = gco_New<PdfPage>();
  page->fDict = dict;
  dict->SetFlags(kPdfPinned, true);
  dict->SetAttached(page);
  PdfItem* rotate = page->GetInherited("/Rotate");
  double r = 0;
  if (rotate && rotate->NumberValue(&r)) {
    const int32_t degrees = r > INT32_MAX ? INT32_MAX : r < INT32_MIN ? INT32_MIN : static_cast<int32_t>(r);
    page->fRotate = PdfPage_NormaliseRotation(degrees);
  }
  return page;
}

PdfPage* PdfPage::NewBlank(PdfDoc* doc, const double* box) {
  static const double kLetter[4] = {0, 0, kLetterWidth, kLetterHeight};
  PdfDictionary* dict = PdfDictionary::New(doc);
  dict->MakeIndirect();
  dict->PutName("/Type", "/Page");
  dict->PutReals("/MediaBox", box ? box : kLetter, 4);
  PdfDictionary* resources = PdfDictionary::New(doc);
  resources->MakeIndirect();
  PdfArray* procSet = PdfArray::New(doc);
  for (const char* name : {"/PDF", "/Text", "/ImageA", "/ImageB", "/ImageI"}) procSet->Append(PdfName::New(doc, name));
  resources->Put("/ProcSet", procSet);
  dict->Put("/Resources", resources);
  resources->Release();
  PdfPage* page = New(dict);
  page->AddRef();
  dict->Release();  // the document holds the numbered dictionary
  return page;
}

PdfDoc* PdfPage::GetDoc() const { return fDict->GetDoc(); }

PdfItem* PdfPage::GetInherited(const char* key) {
  PdfItem* raw = fDict->GetRaw(key);
  PdfItem* value = raw ? raw->Resolve() : nullptr;
  PdfDoc* doc = fDict->GetDoc();
  PdfDictionary* node = fDict;
  PdfDictionary* climbed = nullptr;
  std::set<int32_t> visited{fDict->GetObjNum()};
  while (!value && doc) {
    PdfItem* parentRef = node->GetRaw("/Parent");
    const int32_t id = parentRef ? parentRef->GetObjNum() : 0;
    if (id == 0) return nullptr;
    if (id > doc->GetLastObjNum()) Syntax();
    if (!visited.insert(id).second) return nullptr;  // a /Parent loop
    const PdfXRefEntry* e = doc->PeekEntry(id);
    if (e && !(e->flags & (kXRefInherits | kXRefAncestorInherits)) && doc->GetPageTableState() == 0) return nullptr;
    PdfItem* parent = parentRef->Resolve();
    if (climbed) doc->Unload(climbed->GetObjNum());
    node = parent ? parent->AsDictionary() : nullptr;
    if (!node) return nullptr;
    climbed = node;
    raw = node->GetRaw(key);
    value = raw ? raw->Resolve() : nullptr;
  }
  return value;
}

int PdfPage::GetRawBox(int type, double box[4]) {
  static const char* const kKeys[] = {"/MediaBox", "/CropBox", "/BleedBox", "/ArtBox", "/TrimBox"};
  const double unit = fDict->GetReal("/UserUnit", 1.0);
  PdfItem* item = type <= kCropBox ? GetInherited(kKeys[type]) : fDict->Get(kKeys[type]);
  PdfArray* array = item ? item->AsArray() : nullptr;
  if (!array || array->Count() < 4) return 0;
  for (int i = 0; i < 4; ++i) box[i] = array->GetRealOr(i, 0) * unit;
  if (box[0] > box[2]) std::swap(box[0], box[2]);
  if (box[1] > box[3]) std::swap(box[1], box[3]);
  if (box[2] - box[0] < 1 && box[3] - box[1] < 1) {
    box[2] = box[0] + kLetterWidth * unit;
    box[3] = box[1] + kLetterHeight * unit;
  }
  return 1;
}

int PdfPage::GetBox(int type, double box[4]) {
  rt_Check(type >= 0 && type <= kTrimBox, "invalid PgExtType");
  if (type >= kBleedBox && GetRawBox(type, box)) return 1;
  double media[4] = {}, crop[4];
  const int hasMedia = GetRawBox(kMediaBox, media);
  std::memcpy(box, media, sizeof media);
  if (!GetRawBox(kCropBox, crop)) return type == kMediaBox ? 0 : hasMedia;
  const bool inside = media[0] >= crop[0] && media[1] >= crop[1] && media[2] <= crop[2] && media[3] <= crop[3];
  if (type == kMediaBox) {
    if (inside) std::memcpy(box, crop, sizeof crop);
    return 1;
  }
  if (!inside) std::memcpy(box, crop, sizeof crop);
  return 1;
}

PdfDictionary* PdfPage::GetResources() {
  if (fResources) return fResources;
  PdfItem* value = nullptr;
  rt_ErrorValues error;
  if (!rt_Protect(error, [&] { value = GetInherited("/Resources"); })) {
    rt_Warn("Error loading resource dictionary");
    return nullptr;
  }
  if (!value) return nullptr;
  fResources = value->AsDictionary();
  if (!fResources) Syntax();
  fResources->SetFlags(kPdfPinned, true);
  return fResources;
}

FFs* PdfPage::OpenContents() { return FFsPdfPage::OpenPage(this); }

namespace {

// A new content stream of the page's document filed into /Contents, opened for writing.
enum class ContentsEdit { kReplace, kAppend, kPrepend };

FFs* EditContents(PdfPage* page, ContentsEdit edit, bool flate) {
  PdfDictionary* dict = page->GetDict();
  PdfDoc* doc = dict->GetDoc();
  PdfStream* stream = PdfStream::New(doc);
  if (flate) stream->PutName("/Filter", "/FlateDecode");
  PdfItem* contents = dict->Get("/Contents");
  if (edit == ContentsEdit::kReplace) {
    if (PdfArray* old = contents ? contents->AsArray() : nullptr) {
      for (int32_t i = 0; i < old->Count(); ++i) old->Get(i)->Delete();
      old->Delete();
    }
    dict->Put("/Contents", stream);
  } else {
    PdfArray* array = contents ? contents->AsArray() : nullptr;
    if (!array) {
      array = PdfArray::New(doc);
      if (contents) {
        contents->AddRef();
        array->Put(0, contents);
        if (contents->IsIndirectObject()) contents->Release();
      }
      dict->Put("/Contents", array);
      array = dict->GetArray("/Contents");
    }
    if (edit == ContentsEdit::kAppend) array->Append(stream);
    else array->Insert(0, stream);
  }
  FFs* out = nullptr;
  try {
    out = stream->Open(FFS_WRITE, 0, kPdfStreamPurgeOnFree);
  } catch (...) {
    stream->Release();
    throw;
  }
  stream->Release();  // the document holds the numbered stream
  return out;
}

}  // namespace

FFs* PdfPage::ReplaceContents() { return EditContents(this, ContentsEdit::kReplace, false); }
FFs* PdfPage::AppendContents() { return EditContents(this, ContentsEdit::kAppend, false); }
FFs* PdfPage::ReplaceContentsFlate() { return EditContents(this, ContentsEdit::kReplace, true); }
FFs* PdfPage::AppendContentsFlate() { return EditContents(this, ContentsEdit::kAppend, true); }
FFs* PdfPage::PrependContents() { return EditContents(this, ContentsEdit::kPrepend, false); }
FFs* PdfPage::PrependContentsFlate() { return EditContents(this, ContentsEdit::kPrepend, true); }

void PdfPage::AddResource(const char* category, PdfItem* item, char* name, int32_t nameSize) {
  PdfDictionary* resources = GetResources();
  if (!resources) {
    PdfDictionary* made = PdfDictionary::New(fDict->GetDoc());
    fDict->Put("/Resources", made);
    resources = fDict->GetDict("/Resources");
    resources->SetFlags(kPdfPinned, true);
    fResources = resources;
  }
  resources->AddResource(category, item, name, nameSize);
}


void PdfPage::SetMediaBox(double x0, double y0, double x1, double y1) {
  const double box[4] = {x0, y0, x1, y1};
  fDict->PutReals("/MediaBox", box, 4);
}

void PdfPage::Unload() {
  PdfDoc* doc = GetDoc();
  if (!doc || doc->GetEditContext()) return;
  int32_t count = 0;
  rt_ErrorValues error;
  rt_Protect(error, [&] { count = doc->GetPageCount(); });
  if (count <= 5) return;
  if (fResources) {
    fResources->SetFlags(kPdfPinned, false);
    PdfDictionary* resources = fResources;
    fResources = nullptr;
    resources->Purge();
  }
  doc->DisposeObjStms();
  PdfDictionary* dict = fDict;
  dict->SetFlags(kPdfPinned, false);
  doc->Unload(dict->GetObjNum());  // may free this page with its dictionary
}

int32_t PdfPage::GetIndex() {
  PdfDoc* doc = GetDoc();
  return doc ? doc->FindPage(fDict->GetObjNum()) : -1;
}

void PdfPage::GetPageMatrix(double box[4], double matrix[6]) {
  double crop[4] = {};
  GetBox(kCropBox, crop);
  const double u = fDict->GetReal("/UserUnit", 1.0);
  const int32_t r = PdfPage_NormaliseRotation(-fRotate);
  double tx = -crop[0], ty = -crop[1];
  if (r == 90) tx = crop[3], ty = -crop[0];
  else if (r == 180) tx = crop[2], ty = crop[3];
  else if (r == 270) tx = -crop[1], ty = crop[2];
  MatrixRecord m{u, 0, 0, u, tx, ty};
  if (fRotate) Matrix_Rotate(&m, -fRotate);
  const double values[6] = {m.a, m.b, m.c, m.d, m.e, m.f};
  std::memcpy(matrix, values, sizeof values);
  box[0] = 0;
  box[1] = 0;
  box[2] = crop[2] - crop[0];
  box[3] = crop[3] - crop[1];
}

}  // namespace pdfengine
