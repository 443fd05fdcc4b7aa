// Every table the engine keys by a 32-bit integer: a bitwise trie whose every subtree has its
// smallest key at the top. At depth d a key goes right when its bit d is set.
#pragma once

#include <cstdint>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class FxAlloc;

struct ValMapNode {
  int32_t key = 0;
  void* value = nullptr;
  ValMapNode* left = nullptr;
  ValMapNode* right = nullptr;
};

class ValMap : public Generic {
  GCO_CLASS(ValMap)

 public:
  static ValMap* New();        // class operation 5
  static ValMap* NewOwning();  // 6: values are engine objects released on replace, remove and free

  Generic* Clone() const override;  // slot 3: fatal
  void Clear();                     // 4
  void Set(int32_t key, void* value);  // 5
  void* Get(int32_t key) const;        // 6: null when absent
  void Remove(int32_t key);            // 7
  int32_t Count() const { return fCount; }  // 8
  const ValMapNode* Root() const { return fRoot; }
  bool OwnsValues() const { return fOwning; }

  ValMap();
  ~ValMap() override;

 private:
  void ReleaseValue(void* value) const;

  ValMapNode* fRoot = nullptr;
  int32_t fCount = 0;
  FxAlloc* fPool = nullptr;
  bool fOwning = false;
};

// Walks a map in the trie's in-order (left subtree, node, right subtree): the order of the
// tree's shape, not of the keys.
class ValMapIter : public Generic {
  GCO_CLASS(ValMapIter)

 public:
  static ValMapIter* New(ValMap* map);                  // class operation 5
  static ValMapIter* NewIn(void* memory, ValMap* map);  // 6: in the caller's memory

  int First();                 // slot 4: 1 when there is an entry
  int Next();                  // 5: 1 when there is one more
  void SetValue(void* value);  // 6: the old value is released when the map owns values
  int32_t Key() const { return fNode->key; }
  void* Value() const { return fNode->value; }

 private:
  static constexpr int kStackDepth = 64;
  int Descend(ValMapNode* node);

  ValMap* fMap = nullptr;
  ValMapNode* fNode = nullptr;
  ValMapNode* fStack[kStackDepth] = {};
  int fDepth = 0;
};

}  // namespace pdfengine
