#include "pdfengine/gco/valmap.h"

#include <utility>

#include "pdfengine/gco/pgarray.h"
#include "pdfengine/gco/rt_except.h"

namespace pdfengine {

GCO_DEFINE_CLASS(ValMap, Generic);
GCO_DEFINE_CLASS(ValMapIter, Generic);

namespace {

constexpr int32_t kNodesPerPage = 64;
constexpr int32_t kNodeTable = 32;

bool BitSet(int32_t key, int depth) { return (static_cast<uint32_t>(key) >> depth) & 1u; }

}  // namespace

ValMap::ValMap() : fPool(FxAlloc::New(sizeof(ValMapNode), kNodesPerPage, kNodeTable)) {}

ValMap::~ValMap() {
  Clear();
  gco_Release(fPool);
}

ValMap* ValMap::New() { return gco_New<ValMap>(); }

ValMap* ValMap::NewOwning() {
  ValMap* map = New();
  map->fOwning = true;
  return map;
}

Generic* ValMap::Clone() const { rt_Fatal("unimplemented"); }

void ValMap::ReleaseValue(void* value) const {
  if (fOwning) gco_Release(static_cast<Generic*>(value));
}

void ValMap::Clear() {
  // Depth-first with an explicit stack: a trie of 32-bit keys is at most 33 levels deep.
  ValMapNode* stack[64];
  int depth = 0;
  if (fRoot) stack[depth++] = fRoot;
  while (depth > 0) {
    ValMapNode* node = stack[--depth];
    if (node->left) stack[depth++] = node->left;
    if (node->right) stack[depth++] = node->right;
    ReleaseValue(node->value);
    fPool->FreeElement(node);
  }
  fRoot = nullptr;
  fCount = 0;
}

void ValMap::Set(int32_t key, void* value) {
  ValMapNode** place = &fRoot;
  for (int depth = 0; *place; ++depth) {
    ValMapNode* node = *place;
    if (node->key == key) {
      if (node->value != value) ReleaseValue(node->value);
      node->value = value;
      return;
    }
    if (key < node->key) {
      // The smaller key takes the node; the node's entry is carried on down.
      std::swap(node->key, key);
      std::swap(node->value, value);
    }
    place = BitSet(key, depth) ? &node->right : &node->left;
  }
  *place = ::new (fPool->Alloc()) ValMapNode{key, value, nullptr, nullptr};
  ++fCount;
}

void* ValMap::Get(int32_t key) const {
  const ValMapNode* node = fRoot;
  for (int depth = 0; node; ++depth) {
    if (node->key == key) return node->value;
    if (key < node->key) return nullptr;
    node = BitSet(key, depth) ? node->right : node->left;
  }
  return nullptr;
}

void ValMap::Remove(int32_t key) {
  ValMapNode** place = &fRoot;
  for (int depth = 0; *place; ++depth) {
    ValMapNode* node = *place;
    if (node->key == key) break;
    if (key < node->key) return;
    place = BitSet(key, depth) ? &node->right : &node->left;
  }
  ValMapNode* hole = *place;
  if (!hole) return;
  ReleaseValue(hole->value);
  // The smaller-keyed child moves up into the hole until the hole is a leaf.
  for (;;) {
    ValMapNode** child = nullptr;
    if (hole->left && hole->right) {
      child = hole->left->key < hole->right->key ? &hole->left : &hole->right;
    } else if (hole->left) {
      child = &hole->left;
    } else if (hole->right) {
      child = &hole->right;
    }
    if (!child) break;
    hole->key = (*child)->key;
    hole->value = (*child)->value;
    place = child;
    hole = *child;
  }
  *place = nullptr;
  fPool->FreeElement(hole);
  --fCount;
}

ValMapIter* ValMapIter::New(ValMap* map) {
  ValMapIter* walk = gco_New<ValMapIter>();
  walk->fMap = map;
  walk->First();
  return walk;
}

ValMapIter* ValMapIter::NewIn(void* memory, ValMap* map) {
  auto* walk = static_cast<ValMapIter*>(Generic::New(&gClass, memory, sizeof(ValMapIter)));
  walk->fMap = map;
  walk->First();
  return walk;
}

int ValMapIter::Descend(ValMapNode* node) {
  while (node) {
    fStack[fDepth++] = node;
    node = node->left;
  }
  if (fDepth == 0) {
    fNode = nullptr;
    return 0;
  }
  fNode = fStack[--fDepth];
  return 1;
}

int ValMapIter::First() {
  fDepth = 0;
  return Descend(const_cast<ValMapNode*>(fMap->Root()));
}

int ValMapIter::Next() {
  if (!fNode) return 0;
  return Descend(fNode->right);
}

void ValMapIter::SetValue(void* value) {
  if (!fNode) return;
  if (fMap->OwnsValues() && fNode->value != value) gco_Release(static_cast<Generic*>(fNode->value));
  fNode->value = value;
}

}  // namespace pdfengine
