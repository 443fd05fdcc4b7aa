// Gzip page streams through the virtual file layer, against zlib's own gzip file functions
// writing and reading the same bytes on disk.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <string>

#include "foundation/BinaryFile.h"
#include "foundation/VirtualFile.h"

namespace {

const std::string& PageRecords() {
  static const std::string records = [] {
    std::string text;
    // Stops after the line that reaches 8 MiB, so the size may run a few bytes over but still fits
    // the 32-bit lengths that both sides take.
    while (text.size() < (8u << 20)) {
      const size_t i = text.size();
      text += "line " + std::to_string(i % 9973) + " " + std::to_string(i * 31 % 65521) + " ;\n";
    }
    return text;
  }();
  return records;
}

// Only the leaf tells the paths apart, so each benchmark has a leaf of its own.
std::string DiskPath(const char* leaf) {
  return std::string(P_tmpdir) + "/oxu-bench-" + leaf;
}

// Widens char by char without decoding, which is right for ASCII paths only.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Also makes the input of both read benchmarks. Closing here keeps the end of the write inside the
// timed iteration, as gzclose does for zlib.
void WriteThroughLayer(const char16_t* name) {
  DLBinaryOutFile out(name, true);
  out.Write(PageRecords().data(), static_cast<uint32_t>(PageRecords().size()));
  out.Close();
}

void BM_LayerGzipWriteToMemory(benchmark::State& state) {
  for (auto _ : state) {
    WriteThroughLayer(u":TMPQIV:bench-write.zdl");
    // Removed in every iteration, so the next one writes the name anew; the removal is part of the
    // time.
    VFileRemove(u":TMPQIV:bench-write.zdl");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PageRecords().size()));
}

void BM_LayerGzipWriteToDisk(benchmark::State& state) {
  const std::u16string path = Wide(DiskPath("layer.zdl"));
  for (auto _ : state) WriteThroughLayer(path.c_str());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PageRecords().size()));
  std::remove(DiskPath("layer.zdl").c_str());
}

void BM_ZlibGzipWriteToDisk(benchmark::State& state) {
  const std::string path = DiskPath("zlib.gz");
  for (auto _ : state) {
    gzFile file = gzopen(path.c_str(), "wb");
    gzwrite(file, PageRecords().data(), static_cast<unsigned>(PageRecords().size()));
    gzclose(file);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PageRecords().size()));
  std::remove(path.c_str());
}

void BM_LayerGzipReadFromDisk(benchmark::State& state) {
  const std::u16string path = Wide(DiskPath("read.zdl"));
  WriteThroughLayer(path.c_str());
  // Sized to the uncompressed text and allocated once, so the loop times opening and reading, not
  // the allocation.
  std::string buffer(PageRecords().size(), '\0');
  for (auto _ : state) {
    DLBinaryInFile in(path.c_str(), true);
    in.Read(buffer.data(), static_cast<uint32_t>(buffer.size()));
    benchmark::DoNotOptimize(in.bytesRead);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PageRecords().size()));
  std::remove(DiskPath("read.zdl").c_str());
}

void BM_ZlibGzipReadFromDisk(benchmark::State& state) {
  const std::string path = DiskPath("zread.gz");
  // The layer writes this file too, so both readers work on the same stored bytes.
  WriteThroughLayer(Wide(path).c_str());
  std::string buffer(PageRecords().size(), '\0');
  for (auto _ : state) {
    gzFile file = gzopen(path.c_str(), "rb");
    benchmark::DoNotOptimize(gzread(file, buffer.data(), static_cast<unsigned>(buffer.size())));
    gzclose(file);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * PageRecords().size()));
  std::remove(path.c_str());
}

BENCHMARK(BM_LayerGzipWriteToMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerGzipWriteToDisk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibGzipWriteToDisk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerGzipReadFromDisk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibGzipReadFromDisk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
