// What the clean-up tests stop: a run with a private folder of its own (one file in it) and a
// child program, a shell, whose own child would sleep for ten minutes. It prints the folder, the
// shell's process id and the sleeper's on three lines once all are there, then, by its argument,
// waits for a signal ("wait") or exits at once with both still running ("exit").
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/kernel/run_folder.h"
#include "platform/print/ChildProgram.h"

int main(int argc, char** argv) {
  if (argc != 2 || (std::strcmp(argv[1], "wait") != 0 && std::strcmp(argv[1], "exit") != 0)) {
    std::fprintf(stderr, "usage: %s wait|exit\n", argv[0]);
    return 2;
  }
  kernel::RunFolder folder("oxu-test-run-");
  if (!folder.IsMade()) return 1;
  std::ofstream(folder.Path() + "/held") << "held";
  const std::string pidFile = folder.Path() + "/child";
  std::thread([pidFile] {
    oxu::print::RunChild(
        {"/bin/sh", "-c", "sleep 600 & echo $$ $! > \"$0.part\" && mv \"$0.part\" \"$0\" && wait", pidFile}, 600,
        false);
  }).detach();
  std::string shell, sleeper;
  // The shell writes the numbers as it starts; nothing else is waited for.
  while (!(std::ifstream(pidFile) >> shell >> sleeper)) std::this_thread::yield();
  std::printf("%s\n%s\n%s\n", folder.Path().c_str(), shell.c_str(), sleeper.c_str());
  std::fflush(stdout);
  if (std::strcmp(argv[1], "exit") == 0) std::exit(0);
  for (;;) ::pause();
}
