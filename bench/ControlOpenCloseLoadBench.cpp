// A host that opens and closes a document in one control 100,000 times (OXU_OPEN_CLOSE_ROUNDS
// to change it), as a viewer that runs all day does: a one-page package, opened, its messages
// pumped, closed. The note gives the heap in use and the resident size after a warm-up of 1000
// rounds and at the end, and the time of a round; the heap must stay within 2 MB of where it was
// after the warm-up.
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "SitedViewer.h"
#include "platform/com/Bstr.h"

namespace {

constexpr int kWarmUp = 1000;
constexpr long kMostGrowth = 2 * 1024 * 1024;

long HeapInUse() {
  malloc_trim(0);
  return static_cast<long>(mallinfo2().uordblks);
}

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmRSS:")) return std::atol(line.c_str() + 6);
  return 0;
}

}  // namespace

int main() {
  const char* asked = std::getenv("OXU_OPEN_CLOSE_ROUNDS");
  const int rounds = asked != nullptr && std::atoi(asked) > 0 ? std::atoi(asked) : 100000;
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("oxu-open-close-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "tiny.oxt") << "oxt 1\npage \"Tiny\"\n"
                                        "0x8001 [f32 0 0 100 100] f32 0.01 text \"in\" u8 1 255 255 255 0 0 0 0 0 0 0 0 0 0 0\n"
                                        "0x1001 f32 10 10 90 90\n";
  const std::string generate = std::string("'") + OXU_GENERATE_PATH + "' '" + (folder / "tiny.oxt").string() + "' '" +
                               (folder / "tiny").string() + "' > /dev/null";
  int status = 0;
  if (std::system(generate.c_str()) != 0) {
    std::printf("open and close: FAILED: the package cannot be made\n");
    status = 1;
  } else {
    bench::SitedViewer sited;
    const std::string index = (folder / "tiny" / "Index.xdl").string();
    const com::Bstr name(std::u16string(index.begin(), index.end()));
    const auto round = [&] {
      sited.viewer->put_Filename(name.Get());
      sited.driver.PumpUntilIdle();
      const bool opened = sited.control->IsDocumentLoaded();
      sited.viewer->CloseFile();
      sited.driver.PumpUntilIdle();
      return opened;
    };
    bool allOpened = sited.control != nullptr;
    for (int i = 0; allOpened && i < kWarmUp; ++i) allOpened = round();
    const long heapBefore = HeapInUse(), residentBefore = ResidentKb();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; allOpened && i < rounds; ++i) allOpened = round();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long heapAfter = HeapInUse(), residentAfter = ResidentKb();
    if (!allOpened) {
      std::printf("open and close: FAILED: the package did not open every time\n");
      status = 1;
    } else {
      std::printf("%-28s %12s %12s %14s %14s %10s\n", "open and close", "heap before", "heap after", "resident before",
                  "resident after", "a round");
      std::printf("%-28s %10ldKB %10ldKB %12ldKB %12ldKB %8.2fms\n", (std::to_string(rounds) + " rounds").c_str(),
                  heapBefore / 1024, heapAfter / 1024, residentBefore, residentAfter, seconds * 1000 / rounds);
      if (heapAfter - heapBefore > kMostGrowth) {
        std::printf("open and close: FAILED: the heap grew by %ld KB\n", (heapAfter - heapBefore) / 1024);
        status = 1;
      }
    }
  }
  std::filesystem::remove_all(folder);
  CoUninitialize();
  return status;
}
