/*
 * Builds three tables on StrMap, which stores key bytes in its own nodes, so the extra storage
 * here is for the texts that callers get back. StringSet stores the interned copy as the value of
 * its own key. StringMap copies values into its pool, except those read from lines, which stay in
 * the line array. StringIndex pairs a list of texts with a reverse map. The pools and arrays are
 * released with their table, and pointers into them end there.
 */
#include "pdfengine/gco/stringmap.h"

#include <cstring>

#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_utils.h"
#include "pdfengine/gco/stringpool.h"

namespace pdfengine {

GCO_DEFINE_CLASS(StringSet, Generic);
GCO_DEFINE_CLASS(StringMap, StrMap);
GCO_DEFINE_CLASS(StringIndex, Generic);

namespace {

constexpr int32_t kPoolBlock = 256;

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// Stores index + 1 so that index 0 differs from the null that StrMap answers for an absent key.
// Null decodes to -1, which equals no valid index.
void* IndexWord(int32_t index) { return reinterpret_cast<void*>(static_cast<intptr_t>(index) + 1); }
int32_t IndexOfWord(void* word) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(word)) - 1; }

}  // namespace

StringSet* StringSet::New() {
  StringSet* set = gco_New<StringSet>();
  set->fMap = StrMap::New();
  set->fPool = StringPool::New(kPoolBlock);
  return set;
}

StringSet::~StringSet() {
  gco_Release(fMap);
  gco_Release(fPool);
}

const char* StringSet::InternNWith(const char* bytes, int32_t length, void* second) {
  // The lookup ends the key at a zero byte and SetPair below measures it with strlen, so both
  // agree on bytes that contain a zero.
  if (void* stored = fMap->GetPairN(bytes, length, nullptr)) return static_cast<const char*>(stored);
  char* copy = static_cast<char*>(fPool->AllocBytes(length + 1));
  std::memcpy(copy, bytes, static_cast<size_t>(length));
  copy[length] = 0;
  fMap->SetPair(copy, copy, second);
  return copy;
}

const char* StringSet::Intern(const char* text) { return InternNWith(text, static_cast<int32_t>(std::strlen(text)), nullptr); }
const char* StringSet::InternN(const char* bytes, int32_t length) { return InternNWith(bytes, length, nullptr); }
const char* StringSet::InternWith(const char* text, void* second) {
  return InternNWith(text, static_cast<int32_t>(std::strlen(text)), second);
}
int StringSet::Contains(const char* text) const { return fMap->Get(text) != nullptr; }
// Searches by content, so an equal text at another address works too. Null means absent or stored
// without a second value.
void* StringSet::SecondValueOf(const char* interned) const {
  void* second = nullptr;
  fMap->GetPair(interned, &second);
  return second;
}

StringMap* StringMap::New() {
  StringMap* map = gco_New<StringMap>();
  map->Init();
  // This fPool holds value texts; the one that Init fills is StrMap's separate node pool.
  map->fPool = StringPool::New(kPoolBlock);
  return map;
}

StringMap::~StringMap() {
  gco_Release(fLines);
  gco_Release(fPool);
}

void* StringMap::SetPair(const char* key, void* valueText, void* second) {
  // A replaced text stays in the pool until the map dies, so pointers from an earlier Get remain
  // readable. StrMap::Set arrives here as well, through the virtual call.
  char* copy = valueText ? fPool->AddNarrow(static_cast<const char*>(valueText)) : nullptr;
  return StrMap::SetPair(key, copy, second);
}

StringMap* StringMap::NewFromLines(StringArray* lines, char separator, char comment) {
  StringMap* map = New();
  // The destructor releases lines and no reference is added here, so the caller hands its own
  // over.
  map->fLines = lines;
  for (int32_t i = 0, n = lines ? lines->Count() : 0; i < n; ++i) {
    char* line = lines->Get(i);
    if (!line) continue;
    while (*line && IsBlank(*line)) ++line;
    // A comment character of 0 matches no line, since empty lines already meet the first test.
    if (!*line || *line == comment) continue;
    // Only the first separator cuts: with '=', "a = b=c" gives "a" and "b=c". A repeated key keeps
    // its last value.
    char* cut = line;
    while (*cut && (separator ? *cut != separator : !IsBlank(*cut))) ++cut;
    if (!*cut) continue;
    *cut = 0;
    // The values point into the lines, which the map keeps.
    map->StrMap::SetPair(rt_strtrim(line), rt_strtrim(cut + 1), nullptr);
  }
  return map;
}

StringMap* StringMap::NewFromText(const char* text, char separator, char comment) {
  return NewFromLines(StringArray::SplitLinesCopy(text), separator, comment);
}

StringMap* StringMap::NewFromOwnText(char* text, char separator, char comment) {
  return NewFromLines(StringArray::SplitLines(text), separator, comment);
}

StringIndex::StringIndex() : fTexts(StringArray::New()), fIndexes(StrMap::New()) {}

StringIndex::~StringIndex() {
  gco_Release(fTexts);
  gco_Release(fIndexes);
}

StringIndex* StringIndex::New() { return gco_New<StringIndex>(); }

StringIndex* StringIndex::NewFrom(const char* const* texts, int32_t count) {
  StringIndex* index = New();
  for (int32_t i = 0; i < count; ++i) index->SetAt(i, texts[i]);
  return index;
}

void StringIndex::SetAt(int32_t index, const char* text) {
  rt_Check(index >= 0, "assert: n >= 0");
  fTexts->EnsureCount(index + 1);
  // The old text is unregistered only while the map still leads to this index. After SetAt(0, "x")
  // and SetAt(1, "x") the text belongs to 1, and changing entry 0 must not remove it.
  if (const char* old = fTexts->Get(index)) {
    if (IndexOfWord(fIndexes->Get(old)) == index) fIndexes->Remove(old);
  }
  fTexts->Set(index, text);
  if (text) fIndexes->Set(text, IndexWord(index));
}

const char* StringIndex::TextAt(int32_t index) const {
  return index >= 0 && index < fTexts->Count() ? fTexts->Get(index) : nullptr;
}

int32_t StringIndex::IndexOf(const char* text) const {
  void* word = fIndexes->Get(text);
  return word ? IndexOfWord(word) : -1;
}

int32_t StringIndex::Count() const { return fTexts->Count(); }

void StringIndex::SetCount(int32_t n) {
  // Must run before the list shrinks, because the dropped texts are needed as keys. A larger n
  // skips the loop and adds null entries.
  for (int32_t i = n < 0 ? 0 : n; i < fTexts->Count(); ++i) {
    if (const char* text = fTexts->Get(i)) {
      if (IndexOfWord(fIndexes->Get(text)) == i) fIndexes->Remove(text);
    }
  }
  fTexts->SetCount(n);
}

int32_t StringIndex::Add(const char* text) {
  int32_t index = fTexts->Count();
  SetAt(index, text);
  return index;
}

}  // namespace pdfengine
