/*
 * Checks what the shell layer hands to the desktop's opener program and what it refuses. The link
 * rules are tested directly through IsAllowedLink, then through ShellExecuteW and OpenLink, with a
 * fake opener recording its arguments. Local files go through OpenFile, which has rules of its
 * own.
 */
#include "platform/shell/shell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/FakeOpener.h"
#include "support/ScratchFolder.h"

namespace {

// The scheme is matched without regard to case, something must follow it, and a line break
// anywhere refuses the link.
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

// GoogleTest builds a new fixture for each test, so Ran() starts out false every time.
class ShellOpener : public ::testing::Test {
 protected:
  testsupport::FakeOpener opener;
};

TEST_F(ShellOpener, AnAllowedLinkReachesTheOpenerAsOneArgument) {
  // The space, semicolon, $( ) and bar would split or run the text if a shell ever read it; touch
  // x would then leave a file named x.
  const std::u16string link = u"https://example.org/a b;$(touch x)|c\u00e9";
  HINSTANCE answer = ShellExecuteW(nullptr, u"open", link.c_str(), nullptr, nullptr, 1);
  // ShellExecuteW reports success as a value above 32; errors are 32 or less.
  EXPECT_GT(reinterpret_cast<intptr_t>(answer), 32);
  EXPECT_EQ(opener.WaitForArguments(), "https://example.org/a b;$(touch x)|c\xc3\xa9\n");
  EXPECT_FALSE(std::filesystem::exists("x"));
}

TEST_F(ShellOpener, RefusedLinksAndVerbsStartNothing) {
  EXPECT_EQ(reinterpret_cast<intptr_t>(ShellExecuteW(nullptr, u"open", u"file:///bin/sh", nullptr, nullptr, 1)),
            SE_ERR_ACCESSDENIED);
  // The link is allowed here, so the refusal comes from the verb.
  EXPECT_EQ(reinterpret_cast<intptr_t>(ShellExecuteW(nullptr, u"edit", u"http://example.org", nullptr, nullptr, 1)),
            SE_ERR_ACCESSDENIED);
  EXPECT_FALSE(oxu::shell::OpenLink(u"ftp://example.org"));
  EXPECT_FALSE(opener.Ran());
}

// A local file is opened only when it is a readable regular file with an absolute path that no
// one may run: a program, a folder, a relative path or a missing file start nothing.
TEST_F(ShellOpener, OnlyAReadableFileThatIsNoProgramIsOpened) {
  testsupport::ScratchFolder folder;
  const std::string notices = folder.Native("notes.txt"), program = folder.Native("run.sh");
  std::ofstream(notices) << "notices";
  std::ofstream(program) << "#!/bin/sh\n";
  std::filesystem::permissions(program, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
  // Widens byte by byte, which is right only for ASCII paths.
  const auto wide = [](const std::string& path) { return std::u16string(path.begin(), path.end()); };
  for (const std::string& refused : {program, folder.path().string(), std::string("notes.txt"),
                                     folder.Native("missing.txt")}) {
    EXPECT_FALSE(oxu::shell::OpenFile(wide(refused))) << refused;
  }
  // Has to come before the accepted file, which does start the opener.
  EXPECT_FALSE(opener.Ran());
  EXPECT_TRUE(oxu::shell::OpenFile(wide(notices)));
  EXPECT_EQ(opener.WaitForArguments(), notices + "\n");
}

TEST(ShellLinks, AMissingOpenerIsReported) {
  const char* path = std::getenv("PATH");
  const std::string saved = path != nullptr ? path : "";
  // With PATH naming only an empty folder no opener can be found. The null verb is accepted, since
  // the answer is SE_ERR_NOASSOC and not SE_ERR_ACCESSDENIED.
  testsupport::ScratchFolder empty;
  ::setenv("PATH", empty.path().c_str(), 1);
  EXPECT_EQ(reinterpret_cast<intptr_t>(ShellExecuteW(nullptr, nullptr, u"http://example.org", nullptr, nullptr, 1)),
            SE_ERR_NOASSOC);
  ::setenv("PATH", saved.c_str(), 1);
}

}  // namespace
