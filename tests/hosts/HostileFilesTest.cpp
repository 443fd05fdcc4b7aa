// The table of hostile files: each is handed to a host (or the burn pass) in a child process
// with 1 GB of address space, and must be refused (or read) as the table says, with a message
// naming the file and the warning, never by an abort, a crash or the memory limit. Under
// `./oxu sanitize` the same children run with AddressSanitizer and LeakSanitizer, which fail
// them on any leak.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "hosts/HostileFiles.h"
#include "support/ScratchFolder.h"

namespace {

using OXU::Hostile::ChildResult;
using OXU::Hostile::HostileCase;

void Check(const HostileCase& hostile, const ChildResult& result) {
  SCOPED_TRACE(hostile.name);
  ASSERT_TRUE(result.exited) << "ended by signal " << result.status << "\n" << result.standardError;
  EXPECT_EQ(result.status, hostile.expected.exitStatus) << result.standardError;
  for (const std::string& text : hostile.expected.stderrHolds)
    EXPECT_NE(result.standardError.find(text), std::string::npos) << "missing: " << text << "\n" << result.standardError;
}

TEST(HostileFilesTest, EachIsMetAsTheTableSays) {
  testsupport::ScratchFolder folder;
  const std::vector<HostileCase> cases = OXU::Hostile::MakeHostileCases(folder.path().string(), OXU_FIXTURES);
  std::vector<ChildResult> results(cases.size());
  const auto run = [&](size_t i) {
    results[i] = OXU::Hostile::RunCase(cases[i], OXU_HOST_FOLDER, folder.Native("stderr" + std::to_string(i)));
  };
  // The burn pass runs in a copy of this process, before any thread; the hosts four at a time.
  for (size_t i = 0; i < cases.size(); ++i)
    if (cases[i].host.empty()) run(i);
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < 4; ++w)
    workers.emplace_back([&] {
      for (size_t i; (i = next++) < cases.size();)
        if (!cases[i].host.empty()) run(i);
    });
  for (std::thread& worker : workers) worker.join();
  for (size_t i = 0; i < cases.size(); ++i) Check(cases[i], results[i]);
}

}  // namespace
