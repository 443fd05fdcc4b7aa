// Freed memory kept for the next requests: a block asked for again after it was freed is served
// from pages already mapped, a later smaller request leaves the settings as they were, and what
// is kept stays within its bound after a burst far above it.
#include <gtest/gtest.h>
#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/KeptHeap.h"

namespace OXU {
namespace {

constexpr size_t kBlock = size_t{1} << 20;
constexpr size_t kMappedFrom = size_t{4} << 20;
constexpr size_t kKeptTop = size_t{8} << 20;

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// Written through so that the compiler keeps each request and its pages.
char* volatile lastBlock = nullptr;

char* TouchedBlock(size_t size) {
  lastBlock = static_cast<char*>(std::malloc(size));
  std::memset(lastBlock, 1, size);
  return lastBlock;
}

// Asks for `count` blocks, writes them all, and frees them.
void Burst(size_t count) {
  std::vector<char*> blocks;
  for (size_t i = 0; i < count; ++i) blocks.push_back(TouchedBlock(kBlock));
  for (char* block : blocks) std::free(block);
}

// The faults of a burst of blocks that together stay below what is kept.
long FaultsOfKeptBurst() {
  const long before = MinorFaults();
  Burst(kKeptTop / kBlock - 2);
  return MinorFaults() - before;
}

// The heap's settings and layout belong to the process, and a test run before this one may have
// shaped them: the heap is measured in a process of its own, started afresh.
TEST(KeptHeapDeathTest, ReusesFreedBlocksAndBoundsWhatItKeeps) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer keeps freed blocks of its own";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        KeepFreedHeap(kMappedFrom, kKeptTop);
        KeepFreedHeap(kMappedFrom / 16, kKeptTop / 16);  // lower: changes nothing
        FaultsOfKeptBurst();
        // Six megabytes are 1,536 pages; a few may fault where the heap's bookkeeping moves.
        const long faults = FaultsOfKeptBurst();
        Burst(5 * kKeptTop / kBlock);
        const size_t kept = mallinfo2().keepcost;
        std::fprintf(stderr, "faults %ld, kept %zu\n", faults, kept);
        std::exit(faults < 32 && kept <= kKeptTop ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "faults [0-9]+, kept [0-9]+");
}

}  // namespace
}  // namespace OXU
