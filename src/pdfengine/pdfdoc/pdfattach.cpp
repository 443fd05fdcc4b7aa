/*
 * Builds readers for embedded files and portfolio folders by walking the /EmbeddedFiles name tree
 * and the folder dictionaries. PdfAttachments and PdfCollection each walk the tree on their own,
 * but both go through PdfAttachment::New, which keeps one reader per file specification, so they
 * share the same attachment objects. The collection must first have its id map, then its folders,
 * and only then can files be placed by the number in their keys. Every factory looks for an
 * existing reader before building, so a repeated call answers the earlier result.
 */
#include "pdfengine/pdfdoc/pdfattach.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

#include "pdfengine/gco/oblist.h"
#include "pdfengine/gco/rt_utf.h"
#include "pdfengine/gco/rt_utils.h"
#include "pdfengine/gco/valmap.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdfnumtree.h"
#include "pdfengine/pdfdoc/pdftypes.h"
#include "pdfengine/pdfdoc/pdstream.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfAttachment, Generic);
GCO_DEFINE_CLASS(PdfAttachments, Generic);
GCO_DEFINE_CLASS(PdfFolder, Generic);
GCO_DEFINE_CLASS(PdfCollection, Generic);

namespace {

constexpr size_t kFolderTextLimit = 2047;
// Bounds the recursion through /Child, so that deeply nested folders cannot exhaust the stack.
constexpr int kMaxFolderDepth = 256;

// Null, an item that is not a string and a string without data all become empty text, so callers
// need no checks of their own.
std::string TextOf(PdfItem* item, size_t limit) {
  PdfString* s = item ? item->AsString() : nullptr;
  int32_t length = 0;
  const uint8_t* bytes = s ? s->GetData(&length) : nullptr;
  return bytes ? PdfText_ToUtf8(bytes, length, limit) : std::string();
}

// A key's leading "<digits>" (a portfolio's folder number) is not part of the name.
std::string WithoutFolderNumber(const std::string& key) {
  // "<12>a.txt" becomes "a.txt", while "<12a.txt" has no closing bracket after the digits and is
  // kept whole.
  if (key.empty() || key[0] != '<') return key;
  size_t i = 1;
  while (i < key.size() && key[i] >= '0' && key[i] <= '9') ++i;
  return i < key.size() && key[i] == '>' ? key.substr(i + 1) : key;
}

}  // namespace

std::string PdfText_ToUtf8(const uint8_t* bytes, int32_t length, size_t limit) {
  std::string out;
  if (length >= 2 && ((bytes[0] == 0xFE && bytes[1] == 0xFF) || (bytes[0] == 0xFF && bytes[1] == 0xFE))) {
    const bool big = bytes[0] == 0xFE;
    std::vector<char16_t> units;
    // A last odd byte has no partner and is dropped.
    for (int32_t i = 2; i + 1 < length; i += 2) {
      units.push_back(static_cast<char16_t>(big ? (bytes[i] << 8 | bytes[i + 1]) : (bytes[i + 1] << 8 | bytes[i])));
    }
    for (size_t i = 0; i < units.size(); ++i) {
      uint32_t c = units[i];
      if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
        // Joins a surrogate pair and steps over its second half: D83D DE00 gives 0x10000 + 0xF400
        // + 0x200 = 0x1F600. A surrogate without its partner becomes U+FFFD below.
        c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
      } else if (c >= 0xD800 && c < 0xE000) {
        c = 0xFFFD;
      }
      uint8_t encoded[4];
      uint8_t* end = rt_utf8_encode(encoded, encoded + 4, c);
      // The limit is checked per whole character, so converted text never ends inside a UTF-8
      // sequence.
      if (!end || out.size() + static_cast<size_t>(end - encoded) > limit) break;
      out.append(reinterpret_cast<char*>(encoded), static_cast<size_t>(end - encoded));
    }
    return out;
  }
  // Without a byte-order mark the cut is made at the byte count alone, whatever the encoding.
  out.assign(reinterpret_cast<const char*>(bytes), std::min(static_cast<size_t>(length), limit));
  return out;
}

// ---------------------------------------------------------------- PdfAttachment

PdfAttachment* PdfAttachment::New(PdfString* key, PdfDictionary* fileSpec) {
  if (!fileSpec) return nullptr;
  // The first call fixes the name: a later one with another key for the same specification gets
  // this reader with its name unchanged.
  if (PdfAttachment* existing = gco_Cast<PdfAttachment>(fileSpec->GetAttached())) return existing;
  const char* type = fileSpec->GetName("/Type");
  if (!type || (std::strcmp(type, "/F") != 0 && std::strcmp(type, "/Filespec") != 0)) return nullptr;
  PdfDictionary* ef = fileSpec->GetDict("/EF");
  PdfStream* stream = ef ? ef->GetStream("/F") : nullptr;
  if (!stream) return nullptr;
  auto* a = gco_New<PdfAttachment>();
  a->fFileSpec = fileSpec;
  a->fStream = stream;
  a->fName = WithoutFolderNumber(TextOf(key, 1023));
  a->fDescription = TextOf(fileSpec->Get("/Desc"), 1023);
  // The order is the preference: the first of these keys that holds a string gives the file name,
  // and the name stays empty if none does.
  for (const char* k : {"/UF", "/F", "/DOS", "/Mac", "/Unix"}) {
    if (PdfItem* name = fileSpec->Get(k); name && name->AsString()) {
      a->fFileName = TextOf(name, 1023);
      break;
    }
  }
  fileSpec->SetAttached(a);
  return a;
}

FFs* PdfAttachment::OpenData() { return fStream ? fStream->OpenRead() : nullptr; }

// ---------------------------------------------------------------- PdfAttachments

namespace {

struct Collector {
  PdfArray* specs;
};

// Appends only specifications that yield a reader, so the list's count leaves out tree entries
// without an embedded stream.
int CollectAttachment(void* data, PdfString* key, PdfItem* value, PdfArray*, int32_t) {
  auto* collector = static_cast<Collector*>(data);
  PdfDictionary* spec = value ? value->AsDictionary() : nullptr;
  if (spec && PdfAttachment::New(key, spec)) {
    // A direct dictionary lives in the tree: the list keeps it alive with a reference of its own.
    collector->specs->Append(spec->AsReference());
  }
  return 0;
}

}  // namespace

PdfAttachments* PdfAttachments::New(PdfDoc* doc) {
  PdfNameTree* tree = PdfNameTree::New(doc, "/EmbeddedFiles");
  if (!tree) return nullptr;
  // A list already attached to the tree is answered as it is, without walking the tree again.
  if (auto* existing = static_cast<PdfAttachments*>(Props::Find(tree, &gClass))) return existing;
  auto* list = gco_New<PdfAttachments>();
  list->fSpecs = PdfArray::New(doc);
  Collector collector{list->fSpecs};
  tree->ForEach(CollectAttachment, &collector);
  Props::Attach(tree, list);
  return list;
}

// Only the array is released; the attachments belong to their file specification dictionaries.
PdfAttachments::~PdfAttachments() { gco_Release(fSpecs); }

int32_t PdfAttachments::Count() const { return fSpecs->Count(); }

PdfAttachment* PdfAttachments::Get(int32_t index) const {
  if (index < 0 || index >= fSpecs->Count()) return nullptr;
  // The array holds references, so the element is resolved first; the reader is then found on the
  // dictionary instead of being stored in the list.
  PdfItem* raw = fSpecs->GetRaw(index);
  PdfItem* spec = raw ? raw->Resolve() : nullptr;
  return spec && spec->AsDictionary() ? gco_Cast<PdfAttachment>(spec->AsDictionary()->GetAttached()) : nullptr;
}

// Compares names without their folder number, so "<1>a.txt" and "<2>a.txt" both match "a.txt" and
// the one earlier in tree order is answered.
PdfAttachment* PdfAttachments::Find(const char* name) const {
  for (int32_t i = 0; i < Count(); ++i) {
    PdfAttachment* a = Get(i);
    if (a && rt_stricmp(a->GetName(), name) == 0) return a;
  }
  return nullptr;
}

// ---------------------------------------------------------------- PdfFolder

namespace {

// Collects names from the folder upwards and joins them in reverse: folder B inside A, below the
// top folder, gives "/A/B". The visited set stops a loop of /Parent links.
std::string FolderPath(PdfDictionary* folder) {
  std::vector<std::string> names;
  std::set<PdfDictionary*> seen;
  for (PdfDictionary* f = folder; f && seen.insert(f).second; f = f->GetDict("/Parent")) {
    if (!f->GetDict("/Parent")) break;  // the top folder stands for "/" itself
    names.push_back(TextOf(f->Get("/Name"), kFolderTextLimit));
  }
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) path += "/" + *it;
  return path.empty() ? "/" : path;
}

}  // namespace

PdfFolder* PdfFolder::New(PdfCollection* collection, PdfDictionary* folder) {
  std::set<PdfDictionary*> seen;
  struct Builder {
    PdfCollection* collection;
    std::set<PdfDictionary*>& seen;
    // Siblings are handled by the loop and children by recursion, so depth grows only with /Child
    // and a long /Next chain costs no stack. All levels share one visited set.
    PdfFolder* Chain(PdfDictionary* dict, int depth) {
      PdfFolder* first = nullptr;
      PdfFolder* last = nullptr;
      for (; dict && depth < kMaxFolderDepth; dict = dict->GetDict("/Next")) {
        // A folder that already has a reader was built before: the chain or a loop ends here.
        if (gco_Cast<PdfFolder>(dict->GetAttached()) || !seen.insert(dict).second) break;
        auto* f = gco_New<PdfFolder>();
        // Attached before the children are read, so a /Child or /Next link leading back to this
        // folder finds a reader and stops there.
        dict->SetAttached(f);
        f->fDict = dict;
        f->fCollection = collection;
        if (PdfItem* id = dict->Get("/ID"); id && id->AsInteger()) {
          f->fId = id->AsInteger()->Get();
          // Only folders with an integer /ID enter the map; the others keep -1, and the tree walk
          // cannot place files in them.
          collection->RegisterFolder(f->fId, f);
        }
        f->fName = TextOf(dict->Get("/Name"), kFolderTextLimit);
        f->fDescription = TextOf(dict->Get("/Desc"), kFolderTextLimit);
        f->fPath = FolderPath(dict);
        if (PdfDictionary* child = dict->GetDict("/Child")) f->fFirstChild = Chain(child, depth + 1);
        if (last) last->fNext = f;
        else first = f;
        last = f;
      }
      return first;
    }
  };
  Builder builder{collection, seen};
  PdfFolder* first = builder.Chain(folder, 0);
  // The chain is empty when the first folder was read earlier; its existing reader is answered
  // then.
  return first ? first : gco_Cast<PdfFolder>(folder ? folder->GetAttached() : nullptr);
}

PdfStream* PdfFolder::GetThumb() const { return fDict ? fDict->GetStream("/Thumb") : nullptr; }

// Appends at the tail, which keeps the files of a folder in tree order. An attachment has a single
// next link, so it can stand in one folder's list at a time.
void PdfFolder::AddAttachment(PdfAttachment* attachment) {
  attachment->SetNext(nullptr);
  if (fLast) fLast->SetNext(attachment);
  else fFirst = attachment;
  fLast = attachment;
}

// ---------------------------------------------------------------- PdfCollection

namespace {

struct Placer {
  PdfCollection* collection;
};

// Files the attachment under the folder number in its key: "<3>a.txt" goes to folder 3. A key
// without a number, or with one no folder has, leaves the file out of the folders, though
// PdfAttachments still lists it.
int PlaceAttachment(void* data, PdfString* key, PdfItem* value, PdfArray*, int32_t) {
  auto* placer = static_cast<Placer*>(data);
  PdfDictionary* spec = value ? value->AsDictionary() : nullptr;
  PdfAttachment* attachment = spec ? PdfAttachment::New(key, spec) : nullptr;
  if (!attachment) return 0;
  const std::string text = TextOf(key, kFolderTextLimit);
  const size_t open = text.find('<');
  int id = 0;
  if (open == std::string::npos || std::sscanf(text.c_str() + open + 1, "%d", &id) != 1) return 0;
  if (PdfFolder* folder = placer->collection->FindFolder(id)) folder->AddAttachment(attachment);
  return 0;
}

}  // namespace

PdfCollection* PdfCollection::New(PdfDoc* doc) {
  PdfDictionary* catalog = doc ? doc->GetRoot() : nullptr;
  PdfDictionary* collection = catalog ? catalog->GetDict("/Collection") : nullptr;
  PdfDictionary* folders = collection ? collection->GetDict("/Folders") : nullptr;
  if (!folders) return nullptr;
  if (auto* existing = gco_Cast<PdfCollection>(collection->GetAttached())) return existing;
  auto* c = gco_New<PdfCollection>();
  // The map must exist before the folders are read, because each one registers itself while it is
  // built.
  c->fById = ValMap::New();
  collection->SetAttached(c);
  c->fFolders = PdfFolder::New(c, folders);
  // Runs after the folders are complete, since placing a file looks its folder up by id. Without
  // the tree the folders simply stay empty.
  if (PdfNameTree* tree = PdfNameTree::New(doc, "/EmbeddedFiles")) {
    Placer placer{c};
    tree->ForEach(PlaceAttachment, &placer);
  }
  return c;
}

// Releases the id map alone; the folders are owned by the dictionaries they are attached to.
PdfCollection::~PdfCollection() { gco_Release(fById); }

// The cast holds because RegisterFolder is the only place that fills the map, and it stores
// folders.
PdfFolder* PdfCollection::FindFolder(int32_t id) const { return static_cast<PdfFolder*>(fById->Get(id)); }

void PdfCollection::RegisterFolder(int32_t id, PdfFolder* folder) { fById->Set(id, folder); }

}  // namespace pdfengine
