/*
 * Maps byte strings to a value and a second value with a ternary search tree whose last key bytes
 * are packed into the terminal node. SetPair and Lookup descend alike: smaller bytes go low,
 * larger go high, and a match goes equal and uses up one key byte. An optional table of 256 roots
 * takes over the first byte. Removal prunes upward through parent links, and StrMapWalk uses the
 * same links to visit keys in unsigned byte order without a stack. Owned values are released on
 * replacement, on removal and in the destructor.
 */
#include "pdfengine/gco/strmap.h"

#include <cstring>

#include "pdfengine/gco/pgarray.h"
#include "pdfengine/gco/rt_alloc.h"

namespace pdfengine {

GCO_DEFINE_CLASS(StrMap, Generic);
GCO_DEFINE_CLASS(StrMapIterator, Generic);

// A node stands for one key byte (split). A terminal node (split 0) ends a key: its low and
// equal words hold the second value and the value, and its tail the last one to three key bytes
// (a terminal with a tail has no subtrees). An ordinary node whose equal subtree has gone keeps
// routing only while it has both a low and a high subtree.
struct StrMapNode {
  uint8_t split = 0;
  uint8_t tail[3] = {0, 0, 0};
  // Which member is live depends on split. Code that may meet either kind of node uses Low and
  // Equal, which answer null for a terminal, so a stored value is not followed as a link.
  union {
    StrMapNode* low = nullptr;
    void* second;
  };
  union {
    StrMapNode* equal = nullptr;
    void* value;
  };
  StrMapNode* high = nullptr;
  StrMapNode* parent = nullptr;

  bool Terminal() const { return split == 0; }
  // Key bytes are never 0, so a zero first tail byte means that there is no tail.
  bool HasTail() const { return split == 0 && tail[0] != 0; }
  int TailLength() const { return tail[0] ? (tail[1] ? (tail[2] ? 3 : 2) : 1) : 0; }
  StrMapNode* Low() const { return Terminal() ? nullptr : low; }
  StrMapNode* Equal() const { return Terminal() ? nullptr : equal; }
  bool TailIs(const uint8_t* key, int32_t length) const {
    return length == TailLength() && std::memcmp(tail, key, static_cast<size_t>(length)) == 0;
  }
};

namespace {

constexpr int32_t kNodesPerPage = 16;
constexpr int32_t kNodeTable = 4;
constexpr int kFirstByteEntries = 256;

// Cuts the key at its first zero byte, because 0 marks the end of a key in the tree and SetPair
// measures keys with strlen.
int32_t KeyLength(const char* key, int32_t length) {
  const void* zero = std::memchr(key, 0, static_cast<size_t>(length));
  return zero ? static_cast<int32_t>(static_cast<const char*>(zero) - key) : length;
}

void ReleaseObject(void* value) { gco_Release(static_cast<Generic*>(value)); }

}  // namespace

StrMap* StrMap::New() {
  StrMap* map = gco_New<StrMap>();
  map->Init();
  return map;
}

StrMap* StrMap::NewOwning() {
  StrMap* map = New();
  map->fMode = kOwnsValues;
  return map;
}

StrMap* StrMap::NewOwningBoth() {
  StrMap* map = New();
  map->fMode = kOwnsBoth;
  return map;
}

void StrMap::Init() {
  if (!fPool) fPool = FxAlloc::New(sizeof(StrMapNode), kNodesPerPage, kNodeTable);
  fCount = 0;
}

StrMap::~StrMap() {
  if (fMode != kOwnsNothing && fCount > 0) {
    StrMapWalk walk;
    // Only the values are released here; the nodes stay valid for the walk and go with the pool
    // afterwards.
    for (walk.First(*this); walk.node; walk.Next(*this)) ReleaseValues(walk.node, nullptr, nullptr);
  }
  gco_Release(fPool);
  rt_free(fFirstByte);
}

void StrMap::UseFirstByteTable() {
  // The table can be added only while the map is empty: keys already under fRoot would no longer
  // be found, since TopSlot stops looking there.
  if (fCount > 0 || fFirstByte || fRoot) return;
  fFirstByte = static_cast<StrMapNode**>(rt_clallocX(kFirstByteEntries, sizeof(StrMapNode*)));
}

StrMapNode** StrMap::TopSlot(const uint8_t* key, int32_t length, const uint8_t** rest, int32_t* restLength) const {
  *rest = key;
  *restLength = length;
  if (!fFirstByte) return const_cast<StrMapNode**>(&fRoot);
  // The empty key takes entry 0, which no other key can reach because key bytes are not 0.
  if (length == 0) return &fFirstByte[0];
  *rest = key + 1;
  *restLength = length - 1;
  return &fFirstByte[key[0]];
}

StrMapNode* StrMap::Lookup(const uint8_t* key, int32_t length) const {
  const uint8_t* k;
  int32_t n;
  StrMapNode* node = *TopSlot(key, length, &k, &n);
  while (node) {
    // A terminal with a tail has no subtrees, so a mismatch here ends the search.
    if (node->HasTail()) return node->TailIs(k, n) ? node : nullptr;
    // A used-up key counts as byte 0 and so matches a terminal without a tail. Longer keys go on
    // through that terminal's high link.
    uint8_t current = n > 0 ? k[0] : 0;
    if (current == node->split) {
      if (current == 0) return node;
      ++k;
      --n;
      node = node->equal;
    } else {
      node = current < node->split ? node->Low() : node->high;
    }
  }
  return nullptr;
}

StrMapNode* StrMap::NewNode(StrMapNode* parent) {
  StrMapNode* node = ::new (fPool->Alloc()) StrMapNode();
  node->parent = parent;
  return node;
}

// The keep arguments spare an object that is being stored again over itself. With null for both,
// as in Remove and the destructor, stored nulls are passed over.
void StrMap::ReleaseValues(StrMapNode* terminal, void* keepValue, void* keepSecond) {
  if (fMode >= kOwnsValues && terminal->value != keepValue) ReleaseObject(terminal->value);
  if (fMode == kOwnsBoth && terminal->second != keepSecond) ReleaseObject(terminal->second);
}

void* StrMap::SetPair(const char* keyText, void* value, void* second) {
  auto* key = reinterpret_cast<const uint8_t*>(keyText);
  const uint8_t* k;
  int32_t n;
  StrMapNode** slot = TopSlot(key, static_cast<int32_t>(std::strlen(keyText)), &k, &n);
  StrMapNode* parent = nullptr;
  while (StrMapNode* node = *slot) {
    if (node->HasTail()) {
      if (node->TailIs(k, n)) {
        ReleaseValues(node, value, second);
        node->value = value;
        node->second = second;
        return second;
      }
      // The tail's first byte becomes an ordinary node above a terminal holding the rest.
      StrMapNode* rest = NewNode(node);
      // Adding "car" to a map holding only "cat" splits the tail step by step into nodes c, a and
      // t, with an empty terminal below t. The r then hangs low of t as a terminal with tail "r".
      rest->tail[0] = node->tail[1];
      rest->tail[1] = node->tail[2];
      // Both words must move before low and equal are set below, because they share storage with
      // second and value.
      rest->value = node->value;
      rest->second = node->second;
      node->split = node->tail[0];
      node->tail[0] = node->tail[1] = node->tail[2] = 0;
      node->low = nullptr;
      node->equal = rest;
      node->high = nullptr;
      // The node was changed in place, so the link leading to it still holds; the same slot is
      // examined again as an ordinary node.
      continue;
    }
    uint8_t current = n > 0 ? k[0] : 0;
    if (current == node->split) {
      if (current == 0) {
        ReleaseValues(node, value, second);
        node->value = value;
        node->second = second;
        return second;
      }
      ++k;
      --n;
      parent = node;
      slot = &node->equal;
    } else {
      parent = node;
      slot = current < node->split && !node->Terminal() ? &node->low : &node->high;
    }
  }
  // Bytes before the last three get a node each: "abcde" becomes nodes a and b and a terminal with
  // tail "cde". A key with nothing left gets a terminal without a tail.
  while (n > 3) {
    StrMapNode* node = NewNode(parent);
    node->split = *k++;
    --n;
    *slot = node;
    parent = node;
    slot = &node->equal;
  }
  StrMapNode* terminal = NewNode(parent);
  std::memcpy(terminal->tail, k, static_cast<size_t>(n));
  terminal->value = value;
  terminal->second = second;
  *slot = terminal;
  // Reached only for a new key, since replacing a value returns earlier.
  ++fCount;
  return second;
}

void StrMap::Set(const char* key, void* value) { SetPair(key, value, nullptr); }

void* StrMap::Get(const char* key) const { return GetPairN(key, static_cast<int32_t>(std::strlen(key)), nullptr); }

void* StrMap::GetPair(const char* key, void** second) const {
  return GetPairN(key, static_cast<int32_t>(std::strlen(key)), second);
}

void* StrMap::GetPairN(const char* key, int32_t length, void** second) const {
  StrMapNode* terminal = Lookup(reinterpret_cast<const uint8_t*>(key), KeyLength(key, length));
  if (second) *second = terminal ? terminal->second : nullptr;
  // Null stands both for an absent key and for a stored null value.
  return terminal ? terminal->value : nullptr;
}

// Finds the pointer that leads to the node, so that it can be redirected. firstByte matters only
// for a top node in the table; for an empty key it is 0, the entry TopSlot uses.
StrMapNode** StrMap::LinkOf(StrMapNode* node, uint8_t firstByte) const {
  StrMapNode* parent = node->parent;
  if (!parent) return fFirstByte ? &fFirstByte[firstByte] : const_cast<StrMapNode**>(&fRoot);
  // A terminal's other two words hold values, so its only link is high.
  if (parent->Terminal()) return &parent->high;
  if (parent->low == node) return &parent->low;
  if (parent->equal == node) return &parent->equal;
  return &parent->high;
}

void StrMap::Unlink(StrMapNode* node, uint8_t firstByte) {
  for (;;) {
    // The node has at most one subtree left: it takes the node's place.
    StrMapNode* child = node->Low() ? node->Low() : node->high;
    StrMapNode* parent = node->parent;
    *LinkOf(node, firstByte) = child;
    if (child) child->parent = parent;
    fPool->FreeElement(node);
    // An ordinary parent that still has its equal subtree stays. With "cat" and "car" stored,
    // removing "cat" empties the equal link of t, so t goes too and the "r" terminal takes its
    // place below a.
    if (!parent || parent->Terminal() || parent->equal) return;
    if (parent->low && parent->high) return;  // it still routes between its siblings
    node = parent;
  }
}

void StrMap::Remove(const char* keyText) {
  auto* key = reinterpret_cast<const uint8_t*>(keyText);
  StrMapNode* terminal = Lookup(key, static_cast<int32_t>(std::strlen(keyText)));
  if (!terminal) return;
  ReleaseValues(terminal, nullptr, nullptr);
  --fCount;
  terminal->value = nullptr;
  terminal->second = nullptr;
  // key[0] names the table entry in case the pruning reaches the top.
  Unlink(terminal, key[0]);
}

StrMapNode* StrMapWalk::FirstIn(StrMapNode* subtree) {
  while (subtree && !subtree->Terminal()) {
    // An ordinary node without an equal subtree has both a low and a high one, so following equal
    // when low is null does not meet a gap.
    if (subtree->low) {
      subtree = subtree->low;
    } else {
      // prefix holds the bytes of the nodes left through their equal link; Next takes them off
      // again while climbing.
      prefix.push_back(static_cast<char>(subtree->split));
      subtree = subtree->equal;
    }
  }
  return subtree;
}

void StrMapWalk::Settle(const StrMap& map, StrMapNode* found) {
  // Past the end of a first-byte subtree, the walk goes on with the next entry of the table.
  while (!found && map.fFirstByte && table + 1 < kFirstByteEntries) {
    ++table;
    // The table has consumed the first key byte, so no node supplies it and it is put in front
    // here.
    prefix.assign(1, static_cast<char>(table));
    found = FirstIn(map.fFirstByte[table]);
  }
  node = found;
}

void StrMapWalk::First(const StrMap& map) {
  prefix.clear();
  table = 0;
  Settle(map, FirstIn(map.fFirstByte ? map.fFirstByte[0] : map.fRoot));
}

void StrMapWalk::Next(const StrMap& map) {
  StrMapNode* at = node;
  if (!at) return;
  // Only a terminal without a tail has a high subtree. Its key is a prefix of those keys and comes
  // before them.
  if (at->high) return Settle(map, FirstIn(at->high));
  for (;;) {
    StrMapNode* parent = at->parent;
    if (!parent) return Settle(map, nullptr);
    if (!parent->Terminal() && parent->low == at) {
      // This parent has lost its own key byte and only routes, so the walk crosses to the high
      // side.
      if (!parent->equal) return Settle(map, FirstIn(parent->high));
      prefix.push_back(static_cast<char>(parent->split));
      return Settle(map, FirstIn(parent->equal));
    }
    if (!parent->Terminal() && parent->equal == at) {
      // The parent's byte does not belong to keys in its high subtree, so it is dropped before
      // going there or further up.
      prefix.pop_back();
      if (parent->high) return Settle(map, FirstIn(parent->high));
    }
    // Arriving from a high link means that the parent's subtree is finished, so the climb goes on.
    at = parent;
  }
}

StrMapIterator* StrMapIterator::New(StrMap* map) {
  StrMapIterator* walk = gco_New<StrMapIterator>();
  walk->fMap = map;
  walk->First();
  return walk;
}

void StrMapIterator::UpdateKey() {
  // The tail is added to a copy, because the walk needs prefix without it. Key() points into this
  // copy, so its answer holds until the next First or Next.
  fKey = fWalk.prefix;
  if (StrMapNode* node = fWalk.node) {
    fKey.append(reinterpret_cast<const char*>(node->tail), static_cast<size_t>(node->TailLength()));
  }
}

void StrMapIterator::First() {
  fWalk.First(*fMap);
  UpdateKey();
}

void StrMapIterator::Next() {
  fWalk.Next(*fMap);
  UpdateKey();
}

const char* StrMapIterator::Key() const { return fWalk.node ? fKey.c_str() : nullptr; }
void* StrMapIterator::Value() const { return fWalk.node ? fWalk.node->value : nullptr; }
void* StrMapIterator::SecondValue() const { return fWalk.node ? fWalk.node->second : nullptr; }
// Writes the word directly, without ReleaseValues, so the map does not release the replaced object
// even when it owns its values.
void StrMapIterator::SetValue(void* value) {
  if (fWalk.node) fWalk.node->value = value;
}
void StrMapIterator::SetSecondValue(void* value) {
  if (fWalk.node) fWalk.node->second = value;
}

}  // namespace pdfengine
