// What every host shares about its files: the end of the options at "--", and outputs that
// appear whole or not at all.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ios>
#include <utility>
#include <vector>

#include "hosts/io/HostArguments.h"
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

// After "--" every argument is an operand: one that begins with "-" becomes the same path as
// "./ARGUMENT", "-" alone stays standard input, and a second "--" is a file of that name.
TEST(HostArguments, DoubleDashEndsTheOptions) {
  const struct {
    std::vector<std::string> given;
    std::vector<std::string> read;
  } cases[] = {
      {{"host", "-o", "out.png", "--", "--version.pdf"}, {"host", "-o", "out.png", "./--version.pdf"}},
      {{"host", "--", "-", "-x", "plain", "--"}, {"host", "-", "./-x", "plain", "./--"}},
      {{"host", "--version.pdf"}, {"host", "--version.pdf"}},
      {{"host", "--"}, {"host"}},
  };
  for (const auto& each : cases) {
    std::vector<char*> argv;
    for (const std::string& argument : each.given) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    int argc = static_cast<int>(each.given.size());
    hostio::EndOptionsAtDoubleDash(argc, argv.data());
    EXPECT_EQ(std::vector<std::string>(argv.begin(), argv.begin() + argc), each.read);
    EXPECT_EQ(argv[static_cast<size_t>(argc)], nullptr);
  }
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
  // So is a link to a file a process holds open, as /dev/stdout sent to a file is: renaming over
  // it would put the output in the link's place.
  std::ofstream(folder.Native("sent.txt")) << "";
  const int sent = ::open(folder.Native("sent.txt").c_str(), O_WRONLY);
  ASSERT_GE(sent, 0);
  std::filesystem::create_symlink("/proc/self/fd/" + std::to_string(sent), folder.Native("stdout"));
  hostio::OutputFile standardOutput(folder.Native("stdout"));
  EXPECT_EQ(standardOutput.Path(), folder.Native("stdout"));
  EXPECT_TRUE(standardOutput.Commit());
  EXPECT_TRUE(std::filesystem::is_symlink(folder.Native("stdout")));
  ::close(sent);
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

// A run killed outright leaves its private folder; the next run for the same output removes it,
// and nothing else: not a live run's folder, not another output's, not a name that only looks
// alike, not a link.
TEST(HostOutput, AKilledRunsPrivateFolderGoesWithTheNextRunForTheSameOutput) {
  const struct {
    const char* kind;
    std::function<void(const std::string&)> startAndWrite;  // leaves the output pending
  } kinds[] = {
      {"file", [](const std::string& target) { Write((new hostio::OutputFile(target))->Path(), "part"); }},
      {"folder", [](const std::string& target) { Write((new hostio::OutputFolder(target))->Path() + "/Page0.zdl", "part"); }},
  };
  for (const auto& each : kinds) {
    SCOPED_TRACE(each.kind);
    testsupport::ScratchFolder folder;
    const std::string target = folder.Native("out");
    const pid_t killed = ::fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
      each.startAndWrite(target);
      std::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    ASSERT_EQ(Leftovers(folder.path()), 1);
    const std::filesystem::path killedFolder = std::filesystem::directory_iterator(folder.path())->path();
    // The next run removes it as it starts, and holds its own folder until told to end.
    int ready[2], end[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(end), 0);
    const pid_t live = ::fork();
    ASSERT_GE(live, 0);
    if (live == 0) {
      ::close(ready[0]);
      ::close(end[1]);
      each.startAndWrite(target);
      char byte = 0;
      (void)!::write(ready[1], "x", 1);
      (void)!::read(end[0], &byte, 1);
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(end[0]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_FALSE(std::filesystem::exists(killedFolder));
    ASSERT_EQ(Leftovers(folder.path()), 1);
    const std::vector<std::string> others = {".oxu-output-other-abcdef", ".oxu-output-out-abcdefg", ".oxu-output-outer-abcdef"};
    for (const std::string& name : others) std::filesystem::create_directory(folder.Native(name));
    std::filesystem::create_directory(folder.Native("kept"));
    Write(folder.Native("kept/file"), "kept");
    std::filesystem::create_directory_symlink(folder.Native("kept"), folder.Native(".oxu-output-out-linked"));
    Write(folder.Native(".oxu-output-out-plainf"), "a file");
    {
      hostio::OutputFile next(target);
      ASSERT_TRUE(next.IsReady()) << next.Problem();
      // The live run's folder, the new one's and the others stay.
      EXPECT_EQ(Leftovers(folder.path()), 2 + static_cast<int>(others.size()) + 2);
    }
    for (const std::string& name : others) EXPECT_TRUE(std::filesystem::is_directory(folder.Native(name))) << name;
    EXPECT_EQ(ReadAll(folder.Native("kept/file")), "kept");
    EXPECT_EQ(ReadAll(folder.Native(".oxu-output-out-plainf")), "a file");
    ::close(end[1]);
    ASSERT_EQ(::waitpid(live, &status, 0), live);
    ::close(ready[0]);
  }
}

TEST(HostOutput, APublishedFolderTakesTheModeTheUmaskGives) {
  testsupport::ScratchFolder folder;
  const mode_t saved = ::umask(022);
  for (const auto& [mask, mode] : {std::pair<mode_t, unsigned>{022, 0755}, {027, 0750}, {077, 0700}}) {
    ::umask(mask);
    const std::string target = folder.Native("package-" + std::to_string(mask));
    hostio::OutputFolder out(target);
    Write(out.Path() + "/Index.xdl", "index");
    ASSERT_TRUE(out.Commit()) << out.Problem();
    struct stat published {};
    ASSERT_EQ(::stat(target.c_str(), &published), 0);
    EXPECT_EQ(published.st_mode & 07777, mode) << std::oct << mask;
  }
  ::umask(saved);
}

}  // namespace
