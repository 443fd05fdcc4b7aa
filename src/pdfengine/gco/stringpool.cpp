/*
 * Stores texts in two layers. StringPool advances one offset through equal blocks and chains
 * requests that fit badly as separate allocations; single texts are not given back. StringArray
 * keeps a paged list of pointers, which lead into its own pool or into one adopted buffer, and
 * frees both in its destructor. Replacing or removing an entry therefore changes pointers only,
 * and the old bytes stay until the array dies.
 */
#include "pdfengine/gco/stringpool.h"

#include <cstring>

#include "pdfengine/gco/pgarray.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_utils.h"

namespace pdfengine {

GCO_DEFINE_CLASS(StringPool, Generic);
GCO_DEFINE_CLASS(StringArray, Generic);

namespace {

constexpr int32_t kPoolTable = 32;
constexpr int32_t kArrayPerPage = 32;
constexpr int32_t kArrayTable = 32;
constexpr int32_t kArrayBlock = 512;

}  // namespace

// blockSize must be a power of two, because AllocBytes finds the used part of a block by masking
// with block - 1.
StringPool* StringPool::New(int32_t blockSize) {
  StringPool* pool = gco_New<StringPool>();
  pool->fBytes = PgArray::New(1, blockSize, kPoolTable);
  return pool;
}

StringPool::~StringPool() {
  gco_Release(fBytes);
  while (fLarge) {
    // The link lies inside the block, so it is read before the block is freed.
    LargeBlock* next = fLarge->next;
    rt_free(fLarge);
    fLarge = next;
  }
}

int32_t StringPool::BlockSize() const { return fBytes->PageSize(); }

void* StringPool::AllocBytes(int32_t n) {
  rt_Check(n >= 0, "size < 0");
  int32_t block = BlockSize();
  int32_t used = fOffset & (block - 1);
  bool separate = n > block;
  if (!separate && block - used < n) {
    // With blocks of 256, a request for 200 at 100 used gets its own allocation and the current
    // block stays in use. A request for 100 at 200 used skips the last 56 bytes and starts the
    // next block, so a skip wastes at most half a block.
    if (used < block / 2) {
      separate = true;
    } else {
      fOffset += block - used;
    }
  }
  if (separate) {
    int64_t size = static_cast<int64_t>(n) + static_cast<int64_t>(sizeof(LargeBlock));
    rt_Check(size <= INT32_MAX, "rt_allocX: count overflow");
    auto* large = static_cast<LargeBlock*>(rt_clalloc(static_cast<int32_t>(size)));
    large->next = fLarge;
    fLarge = large;
    // The caller's bytes start right behind the link.
    return large + 1;
  }
  void* bytes = fBytes->Get(fOffset);
  fOffset += n;
  return bytes;
}

char* StringPool::AddString(const char* text) {
  if (rt_bomtype(text) == 0) return AddNarrow(text);
  return CopyWithTerminator(text, static_cast<int64_t>(rt_wstrlen_bytes(text)) * 2);
}

char* StringPool::AddNarrow(const char* text) { return CopyWithTerminator(text, static_cast<int64_t>(std::strlen(text))); }

char* StringPool::CopyWithTerminator(const char* text, int64_t length) {
  // A length of 3 or 4 gives 6 in both cases, with three or two zero bytes at the end. Even sizes
  // keep later offsets even as long as the pool serves texts alone.
  int64_t size = (length + 2 + 1) & ~int64_t{1};
  rt_Check(size <= INT32_MAX, "rt_allocX: count overflow");
  char* copy = static_cast<char*>(AllocBytes(static_cast<int32_t>(size)));
  std::memcpy(copy, text, static_cast<size_t>(length));
  std::memset(copy + length, 0, static_cast<size_t>(size - length));
  return copy;
}

StringArray::StringArray()
    : fTexts(PgArray::New(sizeof(char*), kArrayPerPage, kArrayTable)), fPool(StringPool::New(kArrayBlock)) {}

StringArray::~StringArray() {
  gco_Release(fTexts);
  gco_Release(fPool);
  rt_free(fAdopted);
}

StringArray* StringArray::New() { return gco_New<StringArray>(); }

// The pointers are stored without copying and may lead into buffer, which is freed with the array.
// Texts set later go to the pool instead.
StringArray* StringArray::NewAdopt(char* buffer, char* const* texts, int32_t count) {
  StringArray* array = New();
  array->fAdopted = buffer;
  if (count > 0) array->fTexts->Write(0, texts, count);
  array->fCount = count;
  return array;
}

StringArray* StringArray::NewFrom(const char* const* texts, int32_t count) {
  StringArray* array = New();
  // The count comes first because Set refuses an index outside it. Null texts leave their slots
  // unwritten, and Get answers null for them.
  array->EnsureCount(count);
  for (int32_t i = 0; i < count; ++i) {
    if (texts[i]) array->Set(i, texts[i]);
  }
  return array;
}

StringArray* StringArray::SplitLines(char* text) {
  StringArray* array = New();
  array->fAdopted = text;
  char* line = text;
  while (*line) {
    char* end = line;
    while (*end && *end != '\r' && *end != '\n') ++end;
    if (end == line) break;  // an empty line ends the list
    // The start of the next line is found before the line end is overwritten with zero. "a", CR
    // LF, "b", LF, LF, "c" gives "a" and "b"; the empty line stops the loop before "c".
    char* next = end;
    if (*next == '\r') {
      ++next;
      if (*next == '\n') ++next;
    } else if (*next == '\n') {
      ++next;
    }
    *end = 0;
    array->fTexts->Write(array->fCount++, &line, 1);
    line = next;
  }
  return array;
}

StringArray* StringArray::SplitLinesCopy(const char* text) {
  // The extra byte carries the terminator, and the duplicate then belongs to the array.
  return SplitLines(static_cast<char*>(rt_memdup(text, static_cast<int32_t>(std::strlen(text)) + 1)));
}

char** StringArray::Slot(int32_t i) const { return static_cast<char**>(fTexts->Peek(i)); }

// The copies go into the new array's own pool, so the clone does not depend on this array or its
// adopted buffer.
Generic* StringArray::Clone() const {
  StringArray* copy = New();
  copy->EnsureCount(fCount);
  for (int32_t i = 0; i < fCount; ++i) {
    if (char* text = Get(i)) copy->Set(i, text);
  }
  return copy;
}

int32_t StringArray::SetCount(int32_t n) {
  if (n < 0) n = 0;
  int32_t dropped = 0;
  if (n < fCount) {
    dropped = fCount - n;
    char* none = nullptr;
    for (int32_t i = n; i < fCount; ++i) {
      // Dropped slots are cleared so that growing again shows null instead of the old pointers,
      // since EnsureCount just raises the number. Slots never written need no write.
      if (Slot(i)) fTexts->Write(i, &none, 1);
    }
  }
  fCount = n;
  return dropped;
}

void StringArray::EnsureCount(int32_t n) {
  if (n > fCount) fCount = n;
}

int32_t StringArray::Append(const char* text) {
  // The count is raised first, or the range check in Set would refuse the new index.
  int32_t index = fCount++;
  Set(index, text);
  return index;
}

char* StringArray::Get(int32_t i) const {
  rt_Check(i >= 0 && i < fCount, "assert: n >= 0 && n < self->fNStrs");
  char** slot = Slot(i);
  // A missing slot means that nothing was written there, and it reads as null.
  return slot ? *slot : nullptr;
}

void StringArray::Set(int32_t i, const char* text) {
  rt_Check(i >= 0 && i < fCount, "assert: n >= 0 && n < self->fNStrs");
  char* copy = text ? fPool->AddNarrow(text) : nullptr;
  rt_Check(!text || copy, "assert: s");
  fTexts->Write(i, &copy, 1);
}

void StringArray::Remove(int32_t first, int32_t n) {
  rt_Check(n > 0, "assert: n > 0");
  rt_Check(first >= 0 && first + n <= fCount, "assert: at >= 0 && at+n <= self->fNStrs");
  // Closes the gap in the pointer list; SetCount then clears the n slots left over at the end.
  fTexts->ShiftDown(first, n, fCount);
  SetCount(fCount - n);
}

}  // namespace pdfengine
