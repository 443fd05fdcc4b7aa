// A page of 100,000 records read through the test loader (each record made from its source line,
// sent through DLGEN_DLInsert and decoded by the generator) beside the same records inserted
// straight into a page; the difference is what the insert protocol costs a loader.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "displaylist/document/ZODElaborateDocument.h"
#include "displaylist/elements/ZODDrawLineSegment.h"
#include "displaylist/elements/ZODDrawPointArrays.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODTypeCodes.h"
#include "generator/CGeneratorDoNothingCallback.h"
#include "generator/ZODGenerator.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/utf16_path.h"

namespace {

// The page header counts as record 0, which is why both loops over the records start at 1.
constexpr int kRecords = 100000;
constexpr int kKinds = 4;  // pen colour, pen width, line, closed polyline of four points

// Keeps coordinates between 0 and 996, so that the squares, which add 3, end at 999 at most and
// stay inside the 1000 x 1000 page. Record 1000, for example, gets 3.
float At(int i) { return static_cast<float>(i % 997); }

// The process id keeps simultaneous runs from sharing a file. The path must come out the same at
// each call, since main uses it again to delete the file.
std::filesystem::path SourcePath() {
  return std::filesystem::temp_directory_path() / ("oxu-bench-" + std::to_string(getpid()) + ".oxt");
}

// The page as a test-loader source, written once per run.
const std::filesystem::path& Source() {
  // The file is written on the first call. The stream closes when the lambda returns, so the text
  // is complete on disk before a caller gets the path.
  static const std::filesystem::path path = [] {
    std::ofstream out(SourcePath());
    out << "oxt 1\npage\n0x8001 [f32 0 0 1000 1000] f32 0.01 text \"in\" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0\n";
    for (int i = 1; i < kRecords; ++i) {
      const float x = At(i);
      // These cases must stay in step with the switch in StraightIntoThePage, or the two
      // benchmarks no longer compare the same page. Records 5, 6 and 7 are a pen width of 0, a
      // line from (6, 0) to (6, 1000) and a square with corners (7, 7) and (10, 10).
      switch (i % kKinds) {
        case 0: out << "0x2002 u8 " << i % 256 << " 0 0\n"; break;
        case 1: out << "0x2003 f32 " << (i % 5) << "\n"; break;
        case 2: out << "0x1001 f32 " << x << " 0 " << x << " 1000\n"; break;
        default: out << "0x1003 u8 1 i32 4 [f32 " << x << " " << x << " " << x + 3 << " " << x << " " << x + 3 << " "
                     << x + 3 << " " << x << " " << x + 3 << "]\n";
      }
    }
    return SourcePath();
  }();
  return path;
}

HMODULE ThisProgram() {
  HMODULE self = nullptr;
  // Finds the module by an address inside it instead of by name. The reference count is left
  // alone, so the handle must not be freed.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&DLGEN_DLInsert), &self);
  return self;
}

void ThroughTheTestLoader(benchmark::State& state) {
  OXU::CGeneratorDoNothingCallback report(ThisProgram());
  OXU::ZODElaborateDocument document;
  document.SetReportCallback(&report);
  OXU::ZODGenerator generator;
  generator.SetDocument(&document);
  OXU::DLString key;
  int pages = 0;
  generator.OpenSourceFile(key, nullptr, kernel::FromUtf8(Source().string()).c_str(), u"oxt", &pages, nullptr);
  // An empty key is the sign that opening failed. Nothing is timed then, and the release further
  // down is skipped as well.
  if (key.GetLength() == 0) {
    state.SkipWithError("the test loader did not open the source (is build/bin/Oxu.Loaders there?)");
    return;
  }
  OXU::ZODPage page;
  // Source() was already called for the opening above, so writing the file is not part of the
  // timing.
  for (auto _ : state) benchmark::DoNotOptimize(generator.ReadPage(&page, key, 0, 0));
  // Comes after the loop because each read uses the key.
  generator.ReleaseLoaderForDocument(key);
  state.SetItemsProcessed(state.iterations() * kRecords);
}

// The same records as the loader's memory holds them, handed to the page one by one, and the
// same steps after the read.
void StraightIntoThePage(benchmark::State& state) {
  for (auto _ : state) {
    OXU::ZODPage page;
    // The loading context is made before the first insert and released after the last step, so the
    // inserts and the closing steps all run while it exists.
    page.CreateLoadingContext();
    const float corners[4] = {0, 0, 1000, 1000};
    // Holds the same values as the 0x8001 line that Source() writes; change both together.
    OXU::DLInsertHeader header{corners, 0.01f, u"in", 1, {255, 255, 255}, {0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}};
    page.InsertRecord(OXU::TypeCode::kHeader, &header);
    for (int i = 1; i < kRecords; ++i) {
      const float x = At(i);
      switch (i % kKinds) {
        case 0: {
          uint8_t colour[3] = {static_cast<uint8_t>(i % 256), 0, 0};
          page.InsertRecord(OXU::TypeCode::kPenColor, colour);
          break;
        }
        case 1: {
          float width = static_cast<float>(i % 5);
          page.InsertRecord(OXU::TypeCode::kPenWidth, &width);
          break;
        }
        case 2: {
          OXU::DLInsertLineSegment line{{x, 0}, {x, 1000}};
          page.InsertRecord(OXU::TypeCode::kLineSegment, &line);
          break;
        }
        default: {
          // The record holds a pointer to these points, so the array has to live until
          // InsertRecord returns, and the count of 4 must match its length. The leading 1 is the
          // same flag byte that the source text writes.
          const OXU::DLPoint points[4] = {{x, x}, {x + 3, x}, {x + 3, x + 3}, {x, x + 3}};
          OXU::DLInsertFlaggedPoints polyline{1, 4, points};
          page.InsertRecord(OXU::TypeCode::kPolyLine, &polyline);
        }
      }
    }
    // These steps are inside the timed loop, so the time covers finishing the page as well as the
    // inserts.
    page.InitBlocks();
    page.BuildTextLines(true);
    page.ResetTransform();
    page.FinishLoading();
    page.ReleaseLoadingContext();
    // Uses the end of the list so that the compiler cannot drop the work as unused.
    benchmark::DoNotOptimize(page.GetDisplayList().GetLast());
  }
  state.SetItemsProcessed(state.iterations() * kRecords);
}

// With five repetitions the library also reports mean, median and standard deviation, which shows
// whether a difference between the two is more than noise.
BENCHMARK(ThroughTheTestLoader)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(StraightIntoThePage)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

// Written out in place of BENCHMARK_MAIN so that the source file can be deleted after the runs.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // If a filter left out the loader benchmark, the file was never written; remove then just
  // returns false.
  std::filesystem::remove(SourcePath());
  return 0;
}
