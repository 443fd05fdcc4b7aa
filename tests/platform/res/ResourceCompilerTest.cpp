// oxu-rc on folders of its input: what it refuses, and where it says the fault is.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "support/ScratchFolder.h"

namespace {

// The status is the compiler's exit code, or -1 if it did not exit by itself.
struct Outcome {
  int status;
  std::string messages;
};

// Runs the compiler through the shell with its error output joined to its standard output, so
// messages holds both. The result goes beside the module folder, not into it.
Outcome Compile(const testsupport::ScratchFolder& scratch) {
  const std::string command = std::string(OXU_RC) + " -o " + scratch.Native("out.cpp") + " " +
                              scratch.Native("module") + " 2>&1";
  std::string messages;
  FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[512];
  // Reads until the pipe ends before pclose waits; a child with much to say could otherwise block
  // on a full pipe.
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) messages.append(buffer, n);
  // pclose gives a wait status, not an exit code. A compiler killed by a signal becomes -1 and so
  // cannot pass for the expected refusal, 1.
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, messages};
}

TEST(ResourceCompiler, NamesTheFileAndLineOfWhatItRefuses) {
  // Each row supplies resources.txt, one further file and a part of the expected message. In the
  // first row the second line repeats id 1, so the message must point at s.txt:2.
  struct Case {
    const char* resources;
    const char* file;
    const char* content;
    const char* message;
  } cases[] = {
      {"STRINGS s.txt\n", "s.txt", "1\tone\n1\tagain\n", "s.txt:2: string 1 is given twice"},
      {"STRINGS s.txt\n", "s.txt", "x\tone\n", "s.txt:1: a line is ID<TAB>TEXT"},
      {"STRINGS s.txt\n", "s.txt", "1\tbad \\q\n", "s.txt:1: unknown escape \\q"},
      {"# files\nPNG 1 ../secret\n", "s.txt", "", "resources.txt:2: ../secret: files stay inside the folder"},
      {"PNG 1 /etc/passwd\n", "s.txt", "", "resources.txt:1: /etc/passwd: files are named relative"},
      {"DIALOG 5 d.dlg\n", "d.dlg", "dialog 0 0 10 10\nbutton 1 \"x\" 0 0 1 1\n", "d.dlg: line 2: unknown item kind button"},
      {"DIALOG 5 d.dlg\n", "d.dlg", "dialog 0 0 10 10\npush 1 \"a\\u0000b\" 0 0 1 1\n", "d.dlg: line 2: a word or text holds a NUL"},
      {"MENU 5 m.menu\n", "m.menu", "popup \"File\"\nitem 1 \"Open\"\n", "m.menu: line 2: a popup is not ended"},
      {"BITMAP 5 s.txt\n", "s.txt", "not a picture", "s.txt: not a BMP file"},
      {"PNG 0 s.txt\n", "s.txt", "", "resources.txt:1: a resource line is TYPE ID FILE"},
      {"THEME 1 s.txt\nTHEME 1 s.txt\n", "s.txt", "x", "the resource is given twice"},
  };
  for (const Case& c : cases) {
    // A new folder for each row keeps an earlier row's files from deciding the result.
    testsupport::ScratchFolder scratch;
    std::filesystem::create_directory(scratch.path() / "module");
    testsupport::WriteBytes(scratch.Native("module/resources.txt"), c.resources);
    testsupport::WriteBytes(scratch.Native("module/") + c.file, c.content);
    const Outcome outcome = Compile(scratch);
    EXPECT_EQ(outcome.status, 1) << c.resources;
    EXPECT_NE(outcome.messages.find(c.message), std::string::npos) << outcome.messages;
    // A refusal must leave no output behind that a build could take up.
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "out.cpp"));
  }
}

}  // namespace
