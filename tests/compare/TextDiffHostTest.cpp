// oxu-textdiff on the fixture texts, on the demonstration package against its revision, and on
// input it must refuse.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "compare/GeneratedPackage.h"
#include "support/CommandOutput.h"
#include "support/ScratchFolder.h"

namespace {

// The lines of the output from "records N" up to (not including) "bands".
std::string RecordsSection(const std::string& output) {
  // With either marker absent the result is empty, so the caller's comparison fails with a
  // readable message instead of substr throwing on npos.
  const size_t from = output.find("records ");
  const size_t to = output.find("bands ");
  return from == std::string::npos || to == std::string::npos ? std::string() : output.substr(from, to - from);
}

// std::system returns a wait status, not the exit code. A program ended by a signal gives -1,
// which matches none of the expected codes.
int ExitStatus(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TextDiffHost, FixtureTexts) {
  // Four changed units become six, so the next unchanged run starts at 21 and 23. The deleted
  // units 40 to 64 have no range in the second text, just the anchor 42, where the following run
  // begins. That run has 31 units against 30, because blanks differing in number count as
  // unchanged.
  const std::string output = testsupport::CommandOutput("'" OXU_TEXTDIFF "' '" OXU_FIXTURES "/compare/a.txt' '" OXU_FIXTURES
                                                        "/compare/b.txt'");
  // A changed word, a deleted line, blanks that differ only in number, an added line.
  EXPECT_EQ(RecordsSection(output),
            "records 6\n"
            "unchanged 0-16 0-16\n"
            "changed 17-20 17-22\n"
            "unchanged 21-39 23-41\n"
            "deleted 40-64 anchor 42\n"
            "unchanged 65-95 42-71\n"
            "added anchor 96 72-89\n");
  EXPECT_NE(output.find("script\nequal \"The ground floor \"\n"), std::string::npos);
  EXPECT_NE(output.find("bands 1\ndifference 1 lines 0-3 0-3 kinds 4\n"), std::string::npos);
}

TEST(TextDiffHost, DemoPackageAgainstItsRevision) {
  testsupport::ScratchFolder scratch;
  const std::string demo = scratch.Native("demo"), revised = scratch.Native("revised");
  ASSERT_EQ(ExitStatus("'" OXU_GENERATE "' '" OXU_DEMO_SOURCE "' '" + demo + "' >/dev/null"), 0);
  ASSERT_EQ(ExitStatus("'" OXU_GENERATE "' '" OXU_DEMO_REVISED_SOURCE "' '" + revised + "' >/dev/null"), 0);
  const std::string output =
      testsupport::CommandOutput("'" OXU_TEXTDIFF "' '" + demo + "/Index.xdl' '" + revised + "/Index.xdl'");
  // "plan" became "layout": one changed record between two unchanged ones.
  EXPECT_EQ(RecordsSection(output), "records 3\nunchanged 0-12 0-12\nchanged 13-16 13-18\nunchanged 17-493 19-495\n");
  EXPECT_NE(output.find("unchanged lines 1-17 1-17 foldable hides 13 13\n"), std::string::npos);
}

TEST(TextDiffHost, RefusesWhatItCannotRead) {
  testsupport::ScratchFolder scratch;
  const std::string damaged = scratch.Native("Index.xdl");
  // The temporary stream is destroyed at the end of the statement, which writes and closes the
  // file before the program opens it. The XML breaks off inside a tag.
  std::ofstream(damaged) << "<?xml version=\"1.0\"?>\n<XDL";
  const std::string text = OXU_FIXTURES "/compare/a.txt";
  const std::string err = scratch.Native("err");
  EXPECT_EQ(ExitStatus("'" OXU_TEXTDIFF "' '" + damaged + "' '" + text + "' >/dev/null 2>'" + err + "'"), 1);
  std::ifstream in(err);
  const std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(message.find("oxu-textdiff: " + damaged + ": "), std::string::npos) << message;
  EXPECT_EQ(ExitStatus("'" OXU_TEXTDIFF "' '" + scratch.Native("missing.txt") + "' '" + text + "' 2>/dev/null"), 1);
  // Status 2 stands for a wrong command line, here a lone file name and then a width that is no
  // number; unreadable input gives 1.
  EXPECT_EQ(ExitStatus("'" OXU_TEXTDIFF "' '" + text + "' 2>/dev/null"), 2);
  EXPECT_EQ(ExitStatus("'" OXU_TEXTDIFF "' '" + text + "' '" + text + "' --width x 2>/dev/null"), 2);
}

}  // namespace
