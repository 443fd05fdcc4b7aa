/*
 * Exercises the engine's memory layer, from the raw allocator to the containers above it: paged
 * arrays, element pools, string storage, growing buffers and bit sets. The container tests build
 * their own objects through static factories and share none of them. Calls meant to end in a fatal
 * error run inside FatalOf, and the message it returns is compared with the expected text. Many
 * expected values are exact addresses, sizes or bytes, so a change to a growth rule or a memory
 * layout shows up here even when the stored contents stay right.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "pdfengine/gco/intset.h"
#include "pdfengine/gco/mbuf.h"
#include "pdfengine/gco/pgarray.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/stringpool.h"
#include "support/pdfengine/EngineFixture.h"

namespace pdfengine {
namespace {

// The hook is a plain function with no captures, so what it records has to live at namespace scope
// and outlasts a single test.
std::vector<std::string> gWarnings;
void RecordingWarnHook(const char* text, const char*, int) { gWarnings.push_back(text); }

using MemoryTest = testsupport::EngineFixture;

TEST_F(MemoryTest, AllocatorLimitsAndWarnings) {
  rt_WarnHook = RecordingWarnHook;
  gWarnings.clear();
  EXPECT_EQ(rt_alloc(0), nullptr);
  void* memory = rt_alloc(16);
  EXPECT_EQ(rt_realloc(memory, 0), nullptr);
  EXPECT_EQ(gWarnings, (std::vector<std::string>{"rt_alloc(0)", "rt_realloc(0)"}));

  // Lambdas without captures convert to the plain function pointer held here. 65536 times 65536 is
  // 2 to the 32nd, which wraps to 0 in 32 bits, so the overflow has to be noticed by a check and
  // not from the product.
  struct Case {
    const char* message;
    void (*call)();
  } cases[] = {
      {"rt_allocX: count overflow", [] { rt_allocX(65536, 65536); }},
      {"rt_clallocX: count overflow", [] { rt_clallocX(65536, 65536); }},
      {"size < 0", [] { rt_alloc(-1); }},
      {"size < 0", [] { rt_allocX(-2, 4); }},
      {"rt_realloc(NULL)", [] { rt_realloc(nullptr, 8); }},
      {"assert: p", [] { rt_memdup(nullptr, 4); }},
  };
  for (const Case& c : cases) EXPECT_EQ(FatalOf(c.call), c.message);
}

TEST_F(MemoryTest, PagedArrayGrowsItsTableByDoubling) {
  PgArray* array = PgArray::New(4, 16, 16);
  // Peek makes no page and leaves the table at 16 entries, while Get below creates the page,
  // filled with zeros.
  EXPECT_EQ(array->Peek(1000), nullptr);
  EXPECT_EQ(array->TableSize(), 16);
  auto* element = static_cast<int32_t*>(array->Get(1000));
  EXPECT_EQ(*element, 0);
  // With 16 elements to a page, index 1000 lies on page 62, so the table goes from 16 to 32 to 64
  // entries. Index 1024 would be on page 64, the first one past that table.
  EXPECT_EQ(array->TableSize(), 64);
  EXPECT_EQ(array->Peek(1000), element);
  EXPECT_EQ(array->Peek(999), element - 1);  // the same page
  EXPECT_EQ(array->Peek(1024), nullptr);
  EXPECT_EQ(array->Get(-1), nullptr);
  // Page 62 starts at index 992, so 1000 is its ninth element and 8 are left, counting itself.
  EXPECT_EQ(array->RoomInPage(1000), 8);
  array->Release();
  PgArray* rounded = PgArray::New(1, 5, 0);
  EXPECT_EQ(rounded->PageSize(), 8);
  rounded->Release();
}

TEST_F(MemoryTest, PagedArrayMovesRunsAcrossPages) {
  PgArray* array = PgArray::New(sizeof(int32_t), 4, 0);
  std::vector<int32_t> values{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  array->Write(0, values.data(), 10);
  // Reads through Get one element at a time, because a run that crosses a page boundary is not
  // contiguous in memory.
  auto read = [array](int32_t n) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < n; ++i) out.push_back(*static_cast<int32_t*>(array->Get(i)));
    return out;
  };
  int32_t inserted[3] = {70, 71, 72};
  // The last argument is the number of elements in use. The eight from index 2 on move up by 3,
  // across the four-element pages, and the array ends at 13.
  array->InsertRun(2, inserted, 3, 10);
  EXPECT_EQ(read(13), (std::vector<int32_t>{0, 1, 70, 71, 72, 2, 3, 4, 5, 6, 7, 8, 9}));
  // Takes out the 5 elements from index 1 (1, 70, 71, 72, 2). Those behind them move down, which
  // leaves 13 - 5 = 8.
  array->ShiftDown(1, 5, 13);
  EXPECT_EQ(read(8), (std::vector<int32_t>{0, 3, 4, 5, 6, 7, 8, 9}));
  array->Release();
}

TEST_F(MemoryTest, PoolHandsOutAPageThenItsFreeList) {
  FxAlloc* pool = FxAlloc::New(16, 64, 0);
  auto* first = static_cast<uint8_t*>(pool->Alloc());
  EXPECT_EQ(pool->PagesUsed(), 1);
  // The first page serves its 64 elements of 16 bytes in address order, and the 65th request opens
  // the second page.
  for (int i = 1; i < 64; ++i) EXPECT_EQ(pool->Alloc(), first + 16 * i);
  EXPECT_EQ(pool->PagesUsed(), 1);
  EXPECT_EQ(pool->InUse(), 64);
  void* next = pool->Alloc();
  EXPECT_EQ(pool->PagesUsed(), 2);
  pool->FreeElement(next);
  EXPECT_EQ(pool->Alloc(), next);
  pool->Release();
}

TEST_F(MemoryTest, StringPoolOpensNewBlocksOrSeparateOnes) {
  // 400 of 512 bytes leave 112, too few for 300. The pool then goes on filling the new block, as
  // the 10 bytes placed directly behind the 300 show.
  StringPool* pool = StringPool::New(512);
  auto* start = static_cast<uint8_t*>(pool->AllocBytes(400));
  auto* next = static_cast<uint8_t*>(pool->AllocBytes(300));  // 400 used: the next block
  EXPECT_NE(next, start + 400);
  auto* after = static_cast<uint8_t*>(pool->AllocBytes(10));
  EXPECT_EQ(after, next + 300);  // the same block

  StringPool* fresh = StringPool::New(512);
  auto* small = static_cast<uint8_t*>(fresh->AllocBytes(100));
  auto* separate = static_cast<uint8_t*>(fresh->AllocBytes(450));  // 100 used: a block of its own
  EXPECT_EQ(fresh->AllocBytes(10), small + 100);                   // the block stays open
  // No assertion follows. Filling the whole length makes a block that is too short show up as
  // damaged memory, above all under a memory checker.
  std::memset(separate, 1, 450);
  auto* large = static_cast<uint8_t*>(fresh->AllocBytes(600));  // larger than a block
  std::memset(large, 1, 600);

  // The text has zero bytes inside it, so a length taken up to the first zero would be 2.
  // Comparing 8 bytes shows that the copy runs through the two-byte terminator.
  const char wide[] = "\xFE\xFF\0A\0B\0\0";
  char* copy = fresh->AddString(wide);
  EXPECT_EQ(std::memcmp(copy, wide, 8), 0);
  EXPECT_STREQ(fresh->AddString("text"), "text");
  pool->Release();
  fresh->Release();
}

TEST_F(MemoryTest, StringArraySplitsLinesAndKeepsCopies) {
  // An empty line ends the splitting, so the "b" after it is dropped, and "\r\n" counts as one
  // line end.
  struct Case {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\n\nb", {"a"}},
      {"a\r\nb\rc\n", {"a", "b", "c"}},
      {"one", {"one"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    StringArray* array = StringArray::SplitLinesCopy(c.text);
    std::vector<std::string> lines;
    for (int32_t i = 0; i < array->Count(); ++i) lines.push_back(array->Get(i));
    EXPECT_EQ(lines, c.lines) << c.text;
    array->Release();
  }

  const char* texts[] = {"x", nullptr, "z"};
  StringArray* array = StringArray::NewFrom(texts, 3);
  EXPECT_EQ(array->Get(1), nullptr);
  // Append returns the index of the new entry. The array is now x, null, z, w, and removing two
  // entries from index 0 leaves z and w.
  EXPECT_EQ(array->Append("w"), 3);
  array->Remove(0, 2);
  EXPECT_STREQ(array->Get(0), "z");
  EXPECT_STREQ(array->Get(1), "w");
  EXPECT_EQ(array->SetCount(1), 1);
  auto* clone = static_cast<StringArray*>(array->Clone());
  EXPECT_STREQ(clone->Get(0), "z");
  EXPECT_NE(clone->Get(0), array->Get(0));
  // SetCount(1) dropped "w", so index 1 is now out of range. The expected message quotes the
  // checked condition word for word.
  EXPECT_EQ(FatalOf([array] { array->Get(1); }), "assert: n >= 0 && n < self->fNStrs");
  clone->Release();
  array->Release();
}

TEST_F(MemoryTest, BufferGrowsGeometricallyAndCopiesCallerData) {
  char data[4] = {'a', 'b', 'c', 'd'};
  alignas(MBuf) unsigned char memory[sizeof(MBuf)];
  MBuf* inPlace = MBuf::NewInPlace(memory, data, 4);
  auto* grown = static_cast<char*>(inPlace->Reserve(5));  // the caller's data moves into owned memory
  EXPECT_NE(grown, data);
  // Twice the old 4 bytes is 8, which covers the 5 asked for.
  EXPECT_EQ(inPlace->Size(), 8);
  EXPECT_EQ(std::string(grown, 4), "abcd");
  inPlace->Reserve(17);  // twice 8 is 16, still short: the next multiple of 8 above 17
  EXPECT_EQ(inPlace->Size(), 24);
  inPlace->Release();

  MVec* vector = MVec::New(sizeof(double), 3);
  EXPECT_EQ(vector->Count(), 3);
  vector->Reserve(7);  // 24 bytes, twice is 48, short of 56: the next multiple of 24 above 56
  EXPECT_EQ(vector->Count(), 9);
  // After Detach the storage is the caller's to free, and the vector is not touched again.
  void* detached = vector->Detach();
  rt_free(detached);
}

TEST_F(MemoryTest, BitSetIsMostSignificantBitFirst) {
  IntSet* set = IntSet::New(10);
  set->SetBit(9, true);
  // Bit 9 is the second bit of byte 1: 0x80 shifted right by 1 is 0x40. In the same way bit 2
  // gives 0x20 in byte 0.
  EXPECT_EQ(set->Bytes()[1], 0x40);
  EXPECT_EQ(set->Test(9), 1);
  // Next looks strictly after its argument and answers -1 when no member follows.
  EXPECT_EQ(set->Next(9), -1);
  EXPECT_EQ(set->First(), 9);
  set->SetBit(2, true);
  EXPECT_EQ(set->Bytes()[0], 0x20);
  EXPECT_EQ(set->First(), 2);
  EXPECT_EQ(set->Next(2), 9);
  set->SetBit(9, false);
  EXPECT_EQ(set->Next(2), -1);
  EXPECT_EQ(set->Clone(), nullptr);
  // A set made for 10 holds 0 to 9, so 10 is the first value outside it.
  EXPECT_NE(FatalOf([set] { set->SetBit(10, true); }), "");
  set->Release();
}

}  // namespace
}  // namespace pdfengine
