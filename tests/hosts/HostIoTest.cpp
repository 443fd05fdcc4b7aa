// What every host shares about its files: outputs that appear whole or not at all.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <ios>

#include "hosts/io/HostOutput.h"
#include "support/ScratchFolder.h"

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Files the private folders of outputs left in a folder.
int Leftovers(const std::filesystem::path& folder) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(".oxu-output-")) ++count;
  return count;
}

TEST(HostOutput, OnlyACommittedOutputTakesTheTargetsPlace) {
  testsupport::ScratchFolder folder;
  const std::string target = folder.Native("out.png");
  Write(target, "old");
  {
    hostio::OutputFile out(target);
    ASSERT_TRUE(out.IsReady()) << out.Problem();
    EXPECT_NE(out.Path(), target);
    EXPECT_EQ(std::filesystem::path(out.Path()).filename(), "out.png");
    Write(out.Path(), "half");
  }
  EXPECT_EQ(ReadAll(target), "old");
  EXPECT_EQ(Leftovers(folder.path()), 0);
  {
    hostio::OutputFile out(target);
    Write(out.Path(), "new");
    EXPECT_TRUE(out.Commit()) << out.Problem();
  }
  EXPECT_EQ(ReadAll(target), "new");
  EXPECT_EQ(Leftovers(folder.path()), 0);
  // Nothing written is a failure that leaves the target alone.
  hostio::OutputFile unwritten(target);
  EXPECT_FALSE(unwritten.Commit());
  EXPECT_EQ(unwritten.Problem(), "was not written");
  EXPECT_EQ(ReadAll(target), "new");
}

TEST(HostOutput, TargetsThatCannotBeWrittenSaySo) {
  testsupport::ScratchFolder folder;
  std::filesystem::create_directory(folder.Native("sub"));
  EXPECT_EQ(hostio::OutputFile(folder.Native("sub")).Problem(), "is a folder, not a file");
  EXPECT_EQ(hostio::OutputFile(folder.Native("none/out.png")).Problem(), "no such folder to write it in");
  // A device is written in place.
  hostio::OutputFile device("/dev/null");
  EXPECT_EQ(device.Path(), "/dev/null");
  EXPECT_TRUE(device.Commit());
}

TEST(HostOutput, ATerminatedHostLeavesNoPartOfItsOutput) {
  testsupport::ScratchFolder folder;
  const std::string target = folder.Native("out.pdf");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    hostio::OutputFile out(target);
    Write(out.Path(), "part of a file");
    std::raise(SIGTERM);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_EQ(Leftovers(folder.path()), 0);
}

TEST(HostOutput, AFolderAppearsWholeOrNotAtAll) {
  testsupport::ScratchFolder folder;
  const std::string target = folder.Native("package/sub");
  {
    hostio::OutputFolder out(target);
    ASSERT_TRUE(out.IsReady()) << out.Problem();
    Write(out.Path() + "/Index.xdl", "half");
  }
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_EQ(Leftovers(folder.Native("package")), 0);
  {
    hostio::OutputFolder out(target);
    Write(out.Path() + "/Index.xdl", "first");
    Write(out.Path() + "/Page0.zdl", "page");
    EXPECT_TRUE(out.Commit()) << out.Problem();
  }
  EXPECT_EQ(ReadAll(target + "/Index.xdl"), "first");
  // Into a folder that exists, each file replaces its namesake and the others stay.
  Write(target + "/notes.txt", "kept");
  {
    hostio::OutputFolder out(target);
    Write(out.Path() + "/Index.xdl", "second");
    EXPECT_TRUE(out.Commit()) << out.Problem();
  }
  EXPECT_EQ(ReadAll(target + "/Index.xdl"), "second");
  EXPECT_EQ(ReadAll(target + "/Page0.zdl"), "page");
  EXPECT_EQ(ReadAll(target + "/notes.txt"), "kept");
  EXPECT_EQ(Leftovers(folder.Native("package")), 0);
  EXPECT_EQ(hostio::OutputFolder(target + "/notes.txt").Problem(), "is a file, not a folder");
}

}  // namespace
