#include "platform/shell/shell.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/ScratchFolder.h"

namespace {

TEST(ShellLinks, OnlyWebAndMailLinksAreAllowed) {
  struct Case {
    std::u16string link;
    bool allowed;
  };
  const Case cases[] = {
      {u"http://example.org/a?b=c", true},
      {u"HTTPS://example.org", true},
      {u"mailto:someone@example.org", true},
      {u"http://", false},  // a scheme with nothing after it
      {u"ftp://example.org/file", false},
      {u"file:///etc/passwd", false},
      {u"javascript:alert(1)", false},
      {u"/usr/bin/xterm", false},
      {u"C:/docs/a.pdf", false},
      {u"-h", false},
      {u"http://example.org/\nsecond line", false},
      {u"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(oxu::shell::IsAllowedLink(c.link), c.allowed) << std::string(c.link.begin(), c.link.end());
}

// A stand-in opener on PATH that writes its arguments, one per line, to a file.
class FakeOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string script = folder.Native("xdg-open");
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                 folder.Native("args.tmp") + "\"\nmv \"" + folder.Native("args.tmp") + "\" \"" +
                                 folder.Native("args") + "\"\n";
    ::chmod(script.c_str(), 0755);
    const char* path = std::getenv("PATH");
    savedPath_ = path != nullptr ? path : "";
    ::setenv("PATH", (folder.path().string() + ":" + savedPath_).c_str(), 1);
  }
  void TearDown() override { ::setenv("PATH", savedPath_.c_str(), 1); }

  // What the opener was given; empty when it has not run within a generous wait.
  std::string Arguments() {
    for (int i = 0; i < 500 && !std::filesystem::exists(folder.Native("args")); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(folder.Native("args"));
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  testsupport::ScratchFolder folder;
  std::string savedPath_;
};

TEST_F(FakeOpener, AnAllowedLinkReachesTheOpenerAsOneArgument) {
  const std::u16string link = u"https://example.org/a b;$(touch x)|c\u00e9";
  HINSTANCE answer = ShellExecuteW(nullptr, u"open", link.c_str(), nullptr, nullptr, 1);
  EXPECT_GT(reinterpret_cast<intptr_t>(answer), 32);
  EXPECT_EQ(Arguments(), "https://example.org/a b;$(touch x)|c\xc3\xa9\n");
  EXPECT_FALSE(std::filesystem::exists("x"));
}

TEST_F(FakeOpener, RefusedLinksAndVerbsStartNothing) {
  EXPECT_EQ(reinterpret_cast<intptr_t>(ShellExecuteW(nullptr, u"open", u"file:///bin/sh", nullptr, nullptr, 1)),
            SE_ERR_ACCESSDENIED);
  EXPECT_EQ(reinterpret_cast<intptr_t>(ShellExecuteW(nullptr, u"edit", u"http://example.org", nullptr, nullptr, 1)),
            SE_ERR_ACCESSDENIED);
  EXPECT_FALSE(oxu::shell::OpenLink(u"ftp://example.org"));
  EXPECT_FALSE(std::filesystem::exists(folder.Native("args")));
}

TEST(ShellLinks, AMissingOpenerIsReported) {
  const char* path = std::getenv("PATH");
  const std::string saved = path != nullptr ? path : "";
  testsupport::ScratchFolder empty;
  ::setenv("PATH", empty.path().c_str(), 1);
  EXPECT_EQ(reinterpret_cast<intptr_t>(ShellExecuteW(nullptr, nullptr, u"http://example.org", nullptr, nullptr, 1)),
            SE_ERR_NOASSOC);
  ::setenv("PATH", saved.c_str(), 1);
}

}  // namespace
