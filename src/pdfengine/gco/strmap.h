// Every table the engine keys by text: a ternary search tree over the key's bytes. A terminal
// node ends a key and holds its value and second value (both words: object references or texts);
// it may hold the last one to three key bytes inline. Keys end at their first zero byte and
// iterate in ascending byte order, a key before every longer key it begins.
#pragma once

#include <cstdint>
#include <string>

#include "pdfengine/gco/gcobase.h"

namespace pdfengine {

class FxAlloc;
struct StrMapNode;

class StrMap : public Generic {
  GCO_CLASS(StrMap)

 public:
  // What the map releases (as engine objects) when an entry is replaced or removed or the map dies.
  enum Mode { kOwnsNothing = 0, kOwnsValues = 1, kOwnsBoth = 2 };

  static StrMap* New();            // class operation 5
  static StrMap* NewOwning();      // 6
  static StrMap* NewOwningBoth();  // 7

  void Init();                                       // slot 4
  void Set(const char* key, void* value);            // 5
  void* Get(const char* key) const;                  // 6
  virtual void* SetPair(const char* key, void* value, void* second);  // 7: answers the second value
  void* GetPair(const char* key, void** second) const;                // 8
  void* GetPairN(const char* key, int32_t length, void** second) const;  // 9
  void Remove(const char* key);                      // 10
  int32_t Count() const { return fCount; }           // 11
  // 12: a 256-way first level for maps with many keys; only while the map is empty.
  void UseFirstByteTable();

  ~StrMap() override;

 protected:
  void SetMode(Mode mode) { fMode = mode; }

 private:
  friend struct StrMapWalk;
  friend class StrMapIterator;

  StrMapNode* Lookup(const uint8_t* key, int32_t length) const;
  StrMapNode** TopSlot(const uint8_t* key, int32_t length, const uint8_t** rest, int32_t* restLength) const;
  StrMapNode** LinkOf(StrMapNode* node, uint8_t firstByte) const;
  StrMapNode* NewNode(StrMapNode* parent);
  void ReleaseValues(StrMapNode* terminal, void* keepValue, void* keepSecond);
  void Unlink(StrMapNode* terminal, uint8_t firstByte);

  int32_t fCount = 0;
  StrMapNode* fRoot = nullptr;
  StrMapNode** fFirstByte = nullptr;
  FxAlloc* fPool = nullptr;
  Mode fMode = kOwnsNothing;
};

// The position of an in-order walk: the current terminal node, the first-byte table entry and
// the key bytes above the node.
struct StrMapWalk {
  StrMapNode* node = nullptr;
  int table = 0;
  std::string prefix;

  void First(const StrMap& map);
  void Next(const StrMap& map);

 private:
  StrMapNode* FirstIn(StrMapNode* subtree);
  void Settle(const StrMap& map, StrMapNode* found);
};

// Walks a map's keys in order. The map is borrowed and must not change during the walk.
class StrMapIterator : public Generic {
  GCO_CLASS(StrMapIterator)

 public:
  static StrMapIterator* New(StrMap* map);  // class operation 5: standing on the first key

  void First();                 // slot 4
  void Next();                  // 5
  const char* Key() const;      // 6: the current key, or null when the walk is over
  void* Value() const;          // 7
  void* SecondValue() const;    // 8
  void SetValue(void* value);   // 9: stores without releasing anything
  void SetSecondValue(void* value);  // 10

 private:
  void UpdateKey();

  StrMap* fMap = nullptr;
  StrMapWalk fWalk;
  std::string fKey;
};

}  // namespace pdfengine
