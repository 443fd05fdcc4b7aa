// The log file: UTF-16LE with one byte order mark, writers of several processes taking turns,
// the restart at the size limit, the three launch parameters and the places a log may go.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "foundation/WarningList.h"
#include "http/Logger.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// python3 decodes the file strictly as UTF-16 after checking its single byte order mark and
// prints the number of entries and whether each is whole.
std::string CheckWithPython(const std::string& path) {
  const std::string script =
      "import sys\n"
      "b = open(sys.argv[1], 'rb').read()\n"
      "assert b[:2] == b'\\xff\\xfe', 'no BOM'\n"
      "t = b[2:].decode('utf-16-le')\n"
      "assert '\\ufeff' not in t, 'second BOM'\n"
      "lines = t.split('\\r\\n')[:-1]\n"
      "bad = [l for l in lines if not (l.startswith('\\t') and l.endswith('end'))]\n"
      "print(len(lines), len(bad))\n";
  testsupport::WriteBytes(path + ".py", script);
  return testsupport::CommandOutput("python3 " + path + ".py " + path + " 2>&1");
}

TEST(LoggerTest, ForkedWritersLeaveOneFileOfWholeLines) {
  testsupport::ScratchFolder scratch;
  const std::string path = scratch.Native("logs/client.log");
  std::vector<pid_t> children;
  for (int child = 0; child < 2; ++child) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      http::Logger logger;
      logger.SetLogFilePath(Wide(path));
      for (int i = 0; i < 500; ++i) {
        logger.Log(http::kError, u"writer " + Wide(std::to_string(child)) + u" entry " + Wide(std::to_string(i)) + u" end");
      }
      ::_exit(0);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(CheckWithPython(path), "1000 0\n");
}

TEST(LoggerTest, LevelDecidesAndTheFileRestartsAtItsLimit) {
  testsupport::ScratchFolder scratch;
  const std::string path = scratch.Native("client.log");
  http::Logger logger;
  logger.SetLogFilePath(Wide(path));
  logger.Log(http::kTrace, u"trace end");
  EXPECT_FALSE(fs::exists(path));
  logger.Log(http::kError, u"error end");
  EXPECT_EQ(CheckWithPython(path), "1 0\n");

  testsupport::WriteBytes(path, std::string(2000000, 'x'));
  logger.Log(http::kError, u"fresh end");
  EXPECT_EQ(CheckWithPython(path), "1 0\n");
  EXPECT_LT(fs::file_size(path), 200u);
}

TEST(LoggerTest, SamePathInAnotherCaseChangesNothing) {
  testsupport::ScratchFolder scratch;
  const std::string path = scratch.Native("client.log");
  http::Logger logger;
  logger.SetLevel(0);
  logger.SetLogFilePath(Wide(path));
  std::u16string upper = Wide(path);
  upper.back() = u'G';
  logger.SetLogFilePath(upper);
  EXPECT_EQ(logger.GetLogFilePath(), Wide(path));
  EXPECT_FALSE(fs::exists(path));  // the first change had no old file to go to
}

TEST(LoggerTest, LogsGoOnlyToPrivateFoldersOfTheUser) {
  testsupport::ScratchFolder scratch;
  http::Logger logger;
  const std::string good = scratch.Native("a/b/client.log");
  logger.SetLogFilePath(Wide(good));
  EXPECT_EQ(logger.GetLogFilePath(), Wide(good));
  EXPECT_EQ(fs::status(scratch.Native("a/b")).permissions() & fs::perms::all, fs::perms::owner_all);

  fs::create_directory_symlink("/etc", scratch.Native("link"));
  for (const std::string& bad : {std::string("/etc/oxu.log"), std::string("relative/x.log"),
                                scratch.Native("a/../../../etc/x.log"), scratch.Native("link/x.log")}) {
    logger.SetLogFilePath(Wide(bad));
    EXPECT_EQ(logger.GetLogFilePath(), Wide(good)) << bad;
  }
  // A link in the log's own place is not followed.
  fs::create_symlink(scratch.Native("elsewhere"), scratch.Native("a/b/linked.log"));
  logger.SetLogFilePath(Wide(scratch.Native("a/b/linked.log")));
  logger.Log(http::kError, u"x");
  EXPECT_FALSE(fs::exists(scratch.Native("elsewhere")));
}

TEST(LoggerTest, LaunchParameters) {
  http::Logger& logger = http::Logger::GetInstance();
  const struct {
    const char16_t* value;
    int level;
  } levels[] = {{u"7", 4}, {u"-1", 4}, {u"abc", 0}, {u"2", 2}, {u"", 2}};
  for (const auto& c : levels) {
    http::ApplyLoggingParameters({{u"clientlogging", c.value}});
    EXPECT_EQ(logger.GetLevel(), c.level);
  }
  const struct {
    const char16_t* value;
    int limit;
  } limits[] = {{u"10", 1000}, {u"999999999", 50000000}, {u"123456", 123456}, {u"", 123456}};
  for (const auto& c : limits) {
    http::ApplyLoggingParameters({{u"clientlogfilelength", c.value}});
    EXPECT_EQ(logger.GetSizeLimit(), c.limit);
  }
  logger.SetLevel(http::Logger::kDefaultLevel);
  logger.SetSizeLimit(http::Logger::kDefaultSizeLimit);
}

TEST(LoggerTest, ExpandsTheFirstVariableOfThePath) {
  testsupport::ScratchFolder scratch;
  ::setenv("OXU_TEST_LOGS", scratch.path().c_str(), 1);
  http::Logger logger;
  logger.SetLogFilePath(u"%OXU_TEST_LOGS%/x/client.log");
  EXPECT_EQ(logger.GetLogFilePath(), Wide(scratch.Native("x/client.log")));
  ::unsetenv("OXU_TEST_LOGS");
}

// Sets an environment variable for the scope and gives the old value back.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    if (old != nullptr) old_ = old;
    had_ = old != nullptr;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (had_) ::setenv(name_, old_.c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

// The lock lives in the runtime folder of the moment: one that went away while the process
// lived (a session, a test's home) does not take every later entry with it.
TEST(LoggerTest, TheLockFollowsTheRuntimeFolderOfTheMoment) {
  testsupport::ScratchFolder scratch;
  const std::string path = scratch.Native("client.log");
  http::Logger logger;
  logger.SetLogFilePath(Wide(path));
  for (const std::string runtime : {"first", "second"}) {
    fs::create_directory(scratch.Native(runtime));
    fs::permissions(scratch.Native(runtime), fs::perms::owner_all);
    const ScopedVariable folder("XDG_RUNTIME_DIR", scratch.Native(runtime));
    logger.Log(http::kError, Wide(runtime) + u" end");
    fs::remove_all(scratch.Native(runtime));
  }
  EXPECT_EQ(CheckWithPython(path), "2 0\n");
}

// An entry that cannot be written leaves a warning that names the log and why, and not the
// entry's text.
TEST(LoggerTest, AnEntryNotWrittenIsOnTheWarningList) {
  testsupport::ScratchFolder scratch;
  const std::string path = scratch.Native("client.log");
  testsupport::WriteBytes(scratch.Native("a-file"), "x");
  GetWarningList().Clear();
  const struct {
    const char* name;
    std::string runtime;  // XDG_RUNTIME_DIR and TMPDIR, where the lock would go
    bool logIsFolder;
    const char16_t* reason;
  } cases[] = {
      {"no lock can be had", scratch.Native("a-file"), false, u"lock"},
      {"the file cannot be opened", scratch.path().string(), true, u"could not be written"},
  };
  for (const auto& c : cases) {
    http::Logger logger;
    logger.SetLogFilePath(Wide(path));
    if (c.logIsFolder) fs::create_directory(path);
    const ScopedVariable runtime("XDG_RUNTIME_DIR", c.runtime);
    const ScopedVariable temp("TMPDIR", c.runtime);
    logger.Log(http::kError, u"secret entry");
    const std::vector<DLWarning> warnings = GetWarningList().TakeEntries();
    ASSERT_EQ(warnings.size(), 1u) << c.name;
    const std::u16string message(warnings[0].message.GetData());
    EXPECT_NE(message.find(Wide(path)), std::u16string::npos) << c.name;
    EXPECT_NE(message.find(c.reason), std::u16string::npos) << c.name;
    EXPECT_EQ(message.find(u"secret"), std::u16string::npos) << c.name;
  }
}

}  // namespace
