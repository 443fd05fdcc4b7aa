// What every command-line program says about the files it is given: the reasons an input is
// refused, and the guard that keeps exceptions inside main.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/kernel/program_guard.h"
#include "platform/kernel/program_input.h"
#include "support/ScratchFolder.h"

namespace {

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// next line of a test runs.
void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// An empty answer means that the input can be used; otherwise the answer is the reason as text.
TEST(ProgramInput, EachProblemHasItsReason) {
  testsupport::ScratchFolder folder;
  Write(folder.Native("page.zdl"), "OXDL");
  Write(folder.Native("empty"), "");
  std::filesystem::create_directory(folder.Native("sub"));
  EXPECT_EQ(kernel::InputProblem(folder.Native("page.zdl")), "");
  EXPECT_EQ(kernel::InputProblem(folder.Native("none.zdl")), "no such file");
  // The path goes on below a regular file, which is told apart from a name that is simply missing.
  EXPECT_EQ(kernel::InputProblem(folder.Native("page.zdl/inside")),
            "no such file (a part of its path is a file, not a folder)");
  EXPECT_EQ(kernel::InputProblem(folder.Native("sub")), "is a folder, not a file");
  // Size alone must not decide: /dev/null also reports 0 bytes, yet it is accepted below.
  EXPECT_EQ(kernel::InputProblem(folder.Native("empty")), "is empty (0 bytes)");
  EXPECT_EQ(kernel::InputProblem(""), "no file named");
  // A device is read as it comes.
  EXPECT_EQ(kernel::InputProblem("/dev/null"), "");
  EXPECT_EQ(kernel::FolderProblem(folder.Native("sub")), "");
  EXPECT_EQ(kernel::FolderProblem(folder.Native("page.zdl")), "is a file, not a folder");
  EXPECT_EQ(kernel::FolderProblem(folder.Native("none")), "no such folder");
}

TEST(ProgramGuard, AnEscapingExceptionIsOneLineNamingTheFile) {
  // The name is kept outside RunGuarded and has to be set before it, since the message for an
  // escaped exception is built from it.
  kernel::SetFileAtWork("big.xml");
  const struct {
    std::function<int()> body;
    const char* line;
  } cases[] = {
      {[]() -> int { throw std::bad_alloc(); }, "prog: big.xml: not enough memory to read it\n"},
      {[]() -> int { throw std::runtime_error("odd"); }, "prog: big.xml: stopped: odd\n"},
      {[]() -> int { throw 7; }, "prog: big.xml: stopped by an error of the system's own kind that nothing caught\n"},
  };
  for (const auto& each : cases) {
    testing::internal::CaptureStderr();
    // The second argument is the exit code for an escaped exception. The thrown 7 is no
    // std::exception, so it has no text of its own to print.
    EXPECT_EQ(kernel::RunGuarded("prog", 5, each.body), 5);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), each.line);
  }
  testing::internal::CaptureStderr();
  // Without an exception the body's own 3 comes back instead of 5, and nothing is printed.
  EXPECT_EQ(kernel::RunGuarded("prog", 5, [] { return 3; }), 3);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // Cleared so that a later test in this process does not find big.xml in its messages.
  kernel::SetFileAtWork("");
}

}  // namespace
