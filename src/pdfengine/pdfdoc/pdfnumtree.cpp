/*
 * Looks keys up in a document's sorted name and number trees, walks them in order, and inserts
 * into number trees. A reader hangs on the root dictionary it reads, so repeated requests share
 * one reader and its root. Name lookups go down directly by /Limits, while number lookups and
 * insertions both go through Search, which records the route as a Path. Insert uses that Path to
 * split a full leaf and any full ancestors, then to refresh /Limits from the leaf upwards.
 * Descents and walks remember the nodes they have met, so a tree that loops back on itself still
 * ends.
 */
#include "pdfengine/pdfdoc/pdfnumtree.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "pdfengine/pdfdoc/pdftypes.h"

namespace pdfengine {

GCO_DEFINE_CLASS(PdfNameTree, Generic);
GCO_DEFINE_CLASS(PdfNumberTree, Generic);

namespace {

constexpr int32_t kMaxPath = 128;
constexpr int32_t kMaxKids = 1023;   // a node with more kids is full
constexpr int32_t kMaxNums = 2048;   // a leaf with this many elements (1024 pairs) is full

PdfDictionary* DictOf(PdfItem* item) { return item ? item->AsDictionary() : nullptr; }

// The reader of class T attached to the dictionary, made and attached when there is none; null
// when the dictionary carries an object of another kind (a structure tree root named as its
// own parent tree, say): attaching a reader would free what others hold.
template <class T>
T* AttachedReader(PdfDictionary* dict) {
  if (T* existing = gco_Cast<T>(dict->GetAttached())) return existing;
  if (dict->GetAttached()) return nullptr;
  T* reader = gco_New<T>();
  // The dictionary takes over the reference made by gco_New, so callers get a borrowed reader and
  // must not release it.
  dict->SetAttached(reader);
  return reader;
}

// False for a null item, an item that is not a string, or a string without data, so callers can
// pass over a damaged key with one test.
bool StringBytes(PdfItem* item, const uint8_t** bytes, int32_t* length) {
  PdfString* s = item ? item->AsString() : nullptr;
  if (!s) return false;
  *bytes = s->GetData(length);
  return *bytes != nullptr;
}

}  // namespace

// memcmp settles the order on the common length: "b" against "abc" gives 1 at the first byte. On
// equal beginnings the lengths decide, so "ab" against "abc" compares two bytes, finds no
// difference and gives -1.
int PdfNameTree_Compare(const uint8_t* a, int32_t aLength, const uint8_t* b, int32_t bLength) {
  const int c = std::memcmp(a, b, static_cast<size_t>(std::min(aLength, bLength)));
  if (c) return c < 0 ? -1 : 1;
  return aLength == bLength ? 0 : (aLength < bLength ? -1 : 1);
}

// ---------------------------------------------------------------- PdfNameTree

PdfNameTree* PdfNameTree::New(PdfDoc* doc, const char* treeName) {
  PdfDictionary* catalog = doc ? doc->GetRoot() : nullptr;
  PdfDictionary* names = catalog ? catalog->GetDict("/Names") : nullptr;
  PdfDictionary* root = names ? names->GetDict(treeName) : nullptr;
  if (!root) return nullptr;
  PdfNameTree* tree = AttachedReader<PdfNameTree>(root);
  if (tree) tree->fRoot = root;
  return tree;
}

PdfItem* PdfNameTree::Lookup(PdfString* key) {
  const uint8_t* bytes = nullptr;
  int32_t length = 0;
  return StringBytes(key, &bytes, &length) ? Lookup(bytes, length) : nullptr;
}

// Goes down one kid per level and relies on keys and /Limits being in ascending order. With kids
// covering a to c and f to h, the key d passes the first kid because c is below it and stops at
// the second because f is above it: the key lies in a gap, so no kid is opened.
PdfItem* PdfNameTree::Lookup(const uint8_t* key, int32_t length) {
  std::set<PdfDictionary*> seen;
  PdfDictionary* node = fRoot;
  // A node met a second time fails the insert and ends the descent with null.
  while (node && seen.insert(node).second) {
    if (PdfArray* kids = node->GetArray("/Kids")) {
      PdfDictionary* next = nullptr;
      for (int32_t i = 0; i < kids->Count() && !next; ++i) {
        PdfDictionary* kid = DictOf(kids->Get(i));
        PdfArray* limits = kid ? kid->GetArray("/Limits") : nullptr;
        const uint8_t *low = nullptr, *high = nullptr;
        int32_t lowLength = 0, highLength = 0;
        // A kid without two string limits cannot be compared with the key and is passed over.
        if (!limits || limits->Count() < 2 || !StringBytes(limits->Get(0), &low, &lowLength) ||
            !StringBytes(limits->Get(1), &high, &highLength)) {
          continue;
        }
        if (PdfNameTree_Compare(low, lowLength, key, length) > 0) return nullptr;
        if (PdfNameTree_Compare(high, highLength, key, length) >= 0) next = kid;
      }
      node = next;
      continue;
    }
    PdfArray* names = node->GetArray("/Names");
    if (!names) return nullptr;
    // Rounds down to whole pairs: five elements count as four, so index i + 1 below stays in
    // range.
    const int32_t n = names->Count() & ~1;
    for (int32_t i = 0; i < n; i += 2) {
      const uint8_t* k = nullptr;
      int32_t kLength = 0;
      if (!StringBytes(names->Get(i), &k, &kLength)) continue;
      const int c = PdfNameTree_Compare(k, kLength, key, length);
      // Keys ascend, so the first larger one proves the key absent.
      if (c > 0) return nullptr;
      if (c == 0) return names->Get(i + 1);
    }
    return nullptr;
  }
  return nullptr;
}

namespace {

// Goes depth first from left to right, which is key order in a sorted tree. A nonzero result
// passes straight up through the recursion and ends the whole walk. The set is shared by all
// levels, so a node reachable twice is visited once.
int WalkNames(PdfDictionary* node, PdfNameTreeVisitor visitor, void* data, std::set<PdfDictionary*>& seen) {
  if (!seen.insert(node).second) return 0;
  if (PdfArray* kids = node->GetArray("/Kids")) {
    for (int32_t i = 0; i < kids->Count(); ++i) {
      PdfDictionary* kid = DictOf(kids->Get(i));
      if (!kid) continue;
      if (const int r = WalkNames(kid, visitor, data, seen)) return r;
    }
    return 0;
  }
  PdfArray* names = node->GetArray("/Names");
  // A node with neither /Kids nor /Names ends the walk with -1, just as a visitor's nonzero answer
  // would.
  if (!names) return -1;
  const int32_t n = names->Count() & ~1;
  for (int32_t i = 0; i < n; i += 2) {
    PdfString* key = names->Get(i)->AsString();
    if (!key) continue;
    // The array and index let a visitor replace the value in place, but n was fixed before the
    // loop, so it must not shorten the array.
    if (const int r = visitor(data, key, names->Get(i + 1), names, i + 1)) return r;
  }
  return 0;
}

}  // namespace

PdfItem* PdfDoc::LookupName(const char* treeName, PdfString* key) {
  PdfNameTree* tree = PdfNameTree::New(this, treeName);
  return tree ? tree->Lookup(key) : nullptr;
}

int PdfNameTree::ForEach(PdfNameTreeVisitor visitor, void* data) {
  if (!fRoot) return -1;
  std::set<PdfDictionary*> seen;
  return WalkNames(fRoot, visitor, data, seen);
}

// ---------------------------------------------------------------- PdfNumberTree

// Leaf first, root last: where the number stands in each node on the way down.
struct PdfNumberTree::Path {
  struct Step {
    int comparison;  // 0 found at index, -1 insert before index, 1 after everything
    int32_t index;
    PdfDictionary* node;
  };
  // A fixed array, so a reference to a step stays valid while Split recurses and appends a step
  // for a new root.
  Step steps[kMaxPath];
  int32_t count = 0;
};

PdfNumberTree* PdfNumberTree::New(PdfDictionary* root) {
  if (!root) return nullptr;
  PdfNumberTree* tree = AttachedReader<PdfNumberTree>(root);
  // Asked for a dictionary that was the root before a split, AttachedReader finds the same reader,
  // whose fRoot has moved on to the new root. Overwriting fRoot here would hide the keys that lie
  // outside the old root.
  if (tree && !tree->fRoot) tree->fRoot = root;
  return tree;
}

PdfNumberTree* PdfNumberTree::Create(PdfDoc* doc) {
  PdfDictionary* root = PdfDictionary::New(doc);
  // The empty /Nums makes the root a leaf: Search ends there with index 0, where the first key
  // goes.
  root->Put("/Nums", PdfArray::New(doc));
  root->MakeIndirect();
  PdfNumberTree* tree = New(root);
  root->Release();  // the document holds the indirect object
  return tree;
}

namespace {

// Where the number stands against a kid's /Limits.
int CompareKid(PdfDictionary* kid, int32_t number) {
  PdfArray* limits = kid ? kid->GetArray("/Limits") : nullptr;
  // Without limits the kid is compared as if it covered just the number 0.
  if (!limits || limits->Count() < 2) return number < 0 ? -1 : (number > 0 ? 1 : 0);
  if (number < limits->GetIntOr(0, 0)) return -1;
  if (number > limits->GetIntOr(1, 0)) return 1;
  return 0;
}

}  // namespace

// A number not in the tree is still given a place: the descent takes the first kid whose range is
// not wholly below the number, or the last kid when all are. With kids covering 0 to 9 and 20 to
// 29, the number 15 goes to the second kid, where it stands before 20, at index 0 with comparison
// -1.
void PdfNumberTree::Search(int32_t number, Path& path) {
  // Built root first, then turned around so the leaf comes first.
  PdfDictionary* node = fRoot;
  path.count = 0;
  while (node) {
    if (path.count >= kMaxPath) RaiseError<Error>(Error::RangeCheck);
    for (int32_t i = 0; i < path.count; ++i) {
      // A loop raises an error here instead of ending quietly, since it leaves no leaf to look in
      // or insert into.
      if (path.steps[i].node == node) RaiseError<Error>(Error::RangeCheck);
    }
    Path::Step& step = path.steps[path.count++];
    step.node = node;
    // An empty /Kids counts as none, and the node is then read as a leaf.
    if (PdfArray* kids = node->GetArray("/Kids"); kids && kids->Count() > 0) {
      int32_t chosen = kids->Count() - 1;
      int comparison = 1;
      for (int32_t i = 0; i < kids->Count(); ++i) {
        comparison = CompareKid(DictOf(kids->Get(i)), number);
        if (comparison != 1) {
          chosen = i;
          break;
        }
      }
      step.comparison = comparison;
      step.index = chosen;
      node = DictOf(kids->Get(chosen));
      continue;
    }
    PdfArray* nums = node->GetArray("/Nums");
    const int32_t n = nums ? nums->Count() & ~1 : 0;
    // Holds when the loop finds no equal or larger key: the place is after the last whole pair.
    step.comparison = 1;
    step.index = n;
    for (int32_t i = 0; i < n; i += 2) {
      const int32_t key = nums->GetIntOr(i, 0);
      if (key == number) {
        step.comparison = 0;
        step.index = i;
        break;
      }
      if (key > number) {
        step.comparison = -1;
        step.index = i;
        break;
      }
    }
    break;
  }
  std::reverse(path.steps, path.steps + path.count);
}

PdfItem* PdfNumberTree::Lookup(int32_t number) {
  Path path;
  Search(number, path);
  if (path.count == 0 || path.steps[0].comparison != 0) return nullptr;
  PdfArray* nums = path.steps[0].node->GetArray("/Nums");
  // If the chosen kid is not a dictionary, step 0 is an inner node, which can have comparison 0
  // and no /Nums.
  return nums && path.steps[0].index + 1 < nums->Count() ? nums->Get(path.steps[0].index + 1) : nullptr;
}

namespace {

// Unlike WalkNames, this reads a node's /Nums even after its /Kids, and passes over a node with
// neither.
int WalkNumbers(PdfDictionary* node, PdfNumberTreeVisitor visitor, void* data, std::set<PdfDictionary*>& seen) {
  if (!seen.insert(node).second) return 0;
  if (PdfArray* kids = node->GetArray("/Kids")) {
    for (int32_t i = 0; i < kids->Count(); ++i) {
      PdfDictionary* kid = DictOf(kids->Get(i));
      if (!kid) continue;
      if (const int r = WalkNumbers(kid, visitor, data, seen)) return r;
    }
  }
  if (PdfArray* nums = node->GetArray("/Nums")) {
    const int32_t n = nums->Count() & ~1;
    for (int32_t i = 0; i < n; i += 2) {
      if (const int r = visitor(data, nums->GetIntOr(i, 0), nums->Get(i + 1))) return r;
    }
  }
  return 0;
}

// The first and last keys below a node, false when it has none.
bool NodeRange(PdfDictionary* node, int32_t* low, int32_t* high) {
  // An inner node takes its range from the limits of its outermost kids, so those must be up to
  // date first.
  if (PdfArray* kids = node->GetArray("/Kids"); kids && kids->Count() > 0) {
    PdfDictionary* first = DictOf(kids->Get(0));
    PdfDictionary* last = DictOf(kids->Get(kids->Count() - 1));
    PdfArray* firstLimits = first ? first->GetArray("/Limits") : nullptr;
    PdfArray* lastLimits = last ? last->GetArray("/Limits") : nullptr;
    if (!firstLimits || !lastLimits) return false;
    *low = firstLimits->GetIntOr(0, 0);
    *high = lastLimits->GetIntOr(1, 0);
    return true;
  }
  PdfArray* nums = node->GetArray("/Nums");
  // Fewer than two elements hold no pair. Otherwise the last key sits two before the even count:
  // with seven elements, 7 & ~1 is 6 and the key is at index 4.
  if (!nums || nums->Count() < 2) return false;
  *low = nums->GetIntOr(0, 0);
  *high = nums->GetIntOr((nums->Count() & ~1) - 2, 0);
  return true;
}

void SetLimits(PdfDictionary* node) {
  int32_t low = 0, high = 0;
  // A node without a range keeps the /Limits it had.
  if (!NodeRange(node, &low, &high)) return;
  PdfArray* limits = node->GetArray("/Limits");
  if (!limits) {
    limits = PdfArray::New(node->GetDoc());
    node->Put("/Limits", limits);
  }
  limits->PutInt(0, low);
  limits->PutInt(1, high);
}

// Asked before an element goes in: a node with 1023 kids still has room and one with 1024 has
// none, while a leaf is full at 2048 elements.
bool HasRoom(PdfDictionary* node) {
  if (PdfArray* kids = node->GetArray("/Kids"); kids && kids->Count() > 0) return kids->Count() <= kMaxKids;
  PdfArray* nums = node->GetArray("/Nums");
  return !nums || nums->Count() < kMaxNums;
}

}  // namespace

int PdfNumberTree::ForEach(PdfNumberTreeVisitor visitor, void* data) {
  if (!fRoot) return -1;
  std::set<PdfDictionary*> seen;
  return WalkNumbers(fRoot, visitor, data, seen);
}

// An empty tree and a tree whose last key is 0 both give 0.
int32_t PdfNumberTree::GetLastKey() {
  int32_t low = 0, high = 0;
  std::set<PdfDictionary*> seen;
  PdfDictionary* node = fRoot;
  // The root keeps no /Limits: descend through the last kids to the last leaf.
  while (node && seen.insert(node).second) {
    PdfArray* kids = node->GetArray("/Kids");
    if (!kids || kids->Count() == 0) break;
    node = DictOf(kids->Get(kids->Count() - 1));
  }
  return node && NodeRange(node, &low, &high) ? high : 0;
}

// Splits the node at path level `level` (a new node of the document takes its first half) and
// answers the new node; the path's index at that level is moved into whichever half covers it.
PdfDictionary* PdfNumberTree::Split(Path& path, int32_t level) {
  Path::Step& step = path.steps[level];
  PdfDictionary* node = step.node;
  PdfDoc* doc = node->GetDoc();
  const bool isRoot = level == path.count - 1;
  // The parent must have room for one more kid before this node is divided. Splitting it can
  // change its node and index in the path, so the code below reads the parent's step after this
  // call.
  if (!isRoot && !HasRoom(path.steps[level + 1].node)) Split(path, level + 1);

  const char* key = node->GetArray("/Kids") && node->GetArray("/Kids")->Count() > 0 ? "/Kids" : "/Nums";
  PdfArray* items = node->GetArray(key);
  const int32_t length = items->Count();
  // The leaf formula gives an even number, so no pair is torn apart: 2048 elements give 2050 / 4 *
  // 2 = 1024, and 6 give 4. A node with 1024 kids gives up 512.
  const int32_t at = key[1] == 'K' ? (length + 1) / 2 : ((length + 2) / 4) * 2;
  PdfDictionary* first = PdfDictionary::New(doc);
  first->MakeIndirect();
  PdfArray* firstItems = PdfArray::New(doc);
  for (int32_t i = 0; i < at; ++i) firstItems->Append(items->GetRaw(i)->AsReference());
  first->Put(key, firstItems);
  for (int32_t i = 0; i < at; ++i) items->Remove(0);
  SetLimits(first);
  SetLimits(node);

  if (isRoot) {
    PdfDictionary* root = PdfDictionary::New(doc);
    root->MakeIndirect();
    PdfArray* kids = PdfArray::New(doc);
    kids->Append(first);
    kids->Append(node);
    root->Put("/Kids", kids);
    fRoot = root;
    root->SetAttached(this);
    AddRef();  // the new root holds this reader as well
    // The old root becomes a kid: it now needs limits of its own.
    SetLimits(node);
    // Uses step.index before it is rebased below: the new first half is kid 0 of the root and the
    // old root is kid 1.
    Path::Step rootStep{0, step.index < at ? 0 : 1, root};
    path.steps[path.count++] = rootStep;
    root->Release();
  } else {
    Path::Step& parent = path.steps[level + 1];
    // The first half goes in before the node, which thereby moves to parent.index + 1. The
    // parent's step follows it there when the wanted place is in the second half.
    parent.node->GetArray("/Kids")->Insert(parent.index, first);
    if (step.index >= at) ++parent.index;
  }
  // With at 1024, index 1500 becomes 476 in the same node, while index 1000 stays as it is and the
  // step moves to the new node.
  if (step.index >= at) {
    step.index -= at;
  } else {
    step.node = first;
  }
  first->Release();  // the document holds it
  return first;
}

// Works from the leaf up because SetLimits reads an inner node's range from the limits of its
// kids.
void PdfNumberTree::UpdateLimits(const Path& path, int32_t from) {
  // Every node on the way up, the root excepted, gets its limits again.
  for (int32_t i = from; i < path.count - 1; ++i) SetLimits(path.steps[i].node);
}

int PdfNumberTree::Insert(int32_t number, PdfItem* value) {
  Path path;
  Search(number, path);
  rt_Check(path.count > 0, "assert: path");
  Path::Step& leaf = path.steps[0];
  PdfArray* nums = leaf.node->GetArray("/Nums");
  // Replacing a value changes no key, so neither room nor limits need attention.
  if (leaf.comparison == 0 && nums) {
    nums->Put(leaf.index + 1, value);
    return 1;
  }
  // Split can change the leaf's node and index through the path, so /Nums is fetched again
  // afterwards.
  if (!HasRoom(leaf.node)) Split(path, 0);
  nums = leaf.node->GetArray("/Nums");
  if (!nums) {
    nums = PdfArray::New(leaf.node->GetDoc());
    leaf.node->Put("/Nums", nums);
  }
  // Taken while Count is still the old one. A new first or last key can widen the range of the
  // leaf and its ancestors; a key in the middle cannot. Placing 15 before 20 at index 0 lowers the
  // leaf's limit from 20 to 15.
  const bool atEnd = leaf.index == 0 || leaf.index >= nums->Count();
  nums->Insert(leaf.index, PdfInteger::New(leaf.node->GetDoc(), number));
  nums->Insert(leaf.index + 1, value);
  if (atEnd) UpdateLimits(path, 0);
  return 1;
}

}  // namespace pdfengine
