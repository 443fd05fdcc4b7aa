// oxu-uidoc as a person runs it: documents read, printed and written back (checked with
// xmllint), and files it cannot read named with their reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/wait.h>

#include <cstdio>

#include "support/ScratchFolder.h"

namespace {

struct HostRun {
  int exit;
  std::string output;
};

// Both output streams of the host and its exit code.
HostRun RunHost(const std::string& arguments) {
  // -1 cannot be mistaken for an exit code, since those run from 0 to 255. It stays when the pipe
  // does not open and is set again below when the host did not exit normally.
  HostRun run{-1, {}};
  // The shell splits the arguments, so one string can carry several, and a path in it must hold no
  // spaces. Joining stderr to stdout lets the tests find error messages in the same text.
  FILE* pipe = popen((std::string(OXU_UIDOC) + " " + arguments + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  // The output is read to its end before pclose, because a host blocked on a full pipe would not
  // finish and pclose would wait for it.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
  const int status = pclose(pipe);
  run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool HaveXmllint() { return std::system("command -v xmllint >/dev/null 2>&1") == 0; }

TEST(UiDocHost, ReadsPrintsAndWritesEachKind) {
  testsupport::ScratchFolder folder;
  struct Case {
    const char* file;
    const char* text;
    const char* printed;
  } cases[] = {
      {"adjustment.xml",
       "<ApplyUIAdjustment><Hidden><ControlID>7</ControlID><ControlID>3</ControlID></Hidden></ApplyUIAdjustment>",
       "kind: UI adjustment"},
      {"sequence.xml",
       "<cmd-sequence schema-version=\"7.0.0\" locale=\"en-US\"><cmd-block>"
       "<cmd-set-check target=\"406\" checked=\"TRUE\"/></cmd-block></cmd-sequence>",
       "cmd-set-check target=\"406\" checked=\"true\""},
      {"query.xml",
       "<qbe-query schema-version=\"7.1.0\" locale=\"en-US\"><qbe-exp>"
       "<type-equal-to name=\"Type\" value=\"stamp\"/></qbe-exp></qbe-query>",
       "type-equal-to name=\"Type\" value=\"Stamp\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string in = folder.Native(c.file), out = folder.Native(std::string("out-") + c.file);
    std::ofstream(in) << c.text;
    const HostRun first = RunHost(in + " --write " + out);
    EXPECT_EQ(first.exit, 0) << first.output;
    // The expected texts show values in their own spelling, not the input's: "TRUE" is printed as
    // "true" and "stamp" as "Stamp".
    EXPECT_NE(first.output.find(c.printed), std::string::npos) << first.output;
    // What was written reads again to the same document.
    const HostRun again = RunHost(out);
    EXPECT_EQ(again.exit, 0) << again.output;
    // The first line of each output is left out of the comparison. The first run's text is then
    // cut to the length of the second's: if the second has 80 characters from its first newline
    // on, 80 are compared, and anything the first run printed after them does not count.
    EXPECT_EQ(again.output.substr(again.output.find('\n')), first.output.substr(first.output.find('\n'),
              again.output.size() - again.output.find('\n')));
    if (HaveXmllint()) {
      EXPECT_EQ(std::system(("xmllint --noout " + out).c_str()), 0);
    }
  }
}

TEST(UiDocHost, FilesItCannotReadAreNamedWithTheirReason) {
  testsupport::ScratchFolder folder;
  const std::string empty = folder.Native("empty.xml"), huge = folder.Native("huge.xml"),
                    theme = folder.Native("theme.xml"), bad = folder.Native("bad.xml");
  std::ofstream(empty).close();
  std::ofstream(huge).close();
  // 200u << 20 is 209715200 bytes, well above the limit of 67108864. Resizing sets the length
  // without the test writing that much data.
  std::filesystem::resize_file(huge, 200u << 20);
  std::ofstream(theme) << "<theme name=\"x\"/>";
  // With no schema-version attribute the version counts as 0.0.0, which is the number the message
  // names.
  std::ofstream(bad) << "<cmd-sequence locale=\"en-US\"/>";
  // Code 1 stands for an input that could not be read and 2 for wrong usage. "--write" without a
  // path gives 2 although the theme file would give 1, so the arguments are checked before the
  // file is.
  struct Case {
    std::string arguments;
    int exit;
    std::string says;
  } cases[] = {
      {folder.Native("missing.xml"), 1, "missing.xml: no such file"},
      {empty, 1, "empty.xml: is empty (0 bytes)"},
      {huge, 1, "huge.xml': larger than 67108864 bytes"},
      {folder.path().string(), 1, "is a folder, not a file"},
      {theme, 1, "the root element is 'theme'"},
      {bad, 1, "Schema version '0.0.0' not supported"},
      {"", 2, "usage: oxu-uidoc"},
      {"--help", 0, "exit codes: 0 read"},
      {theme + " --write", 2, "usage: oxu-uidoc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const HostRun run = RunHost(c.arguments);
    EXPECT_EQ(run.exit, c.exit) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  }
  const std::string adjustment = folder.Native("a.xml");
  std::ofstream(adjustment) << "<ApplyUIAdjustment/>";
  // The document itself reads, since an empty ApplyUIAdjustment is valid; only the output folder
  // is missing. The code is therefore 2, not the 1 of an unreadable input.
  const HostRun unwritable = RunHost(adjustment + " --write " + folder.Native("no/such/folder/out.xml"));
  EXPECT_EQ(unwritable.exit, 2) << unwritable.output;
  EXPECT_NE(unwritable.output.find("could not be written"), std::string::npos) << unwritable.output;
}

}  // namespace
