// private-spooler FOLDER COMMAND [ARGUMENT...]
// Starts a private print spooler for FOLDER, runs the command against it (CUPS_SERVER names it;
// no shell), waits until the spooler has written the command's job, copies the PDF its queue
// "Office" wrote to FOLDER/Office.pdf, and stops the spooler. For the demonstration, which prints there.
// Exit status: the command's; 1 when the spooler cannot start or writes no job; 2 usage.
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/PrivateSpooler.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: private-spooler FOLDER COMMAND [ARGUMENT...]\nexit status: the command's, 1 no spooler or job, 2 usage\n");
    return 2;
  }
  testsupport::PrivateSpooler spooler(argv[1]);
  if (!spooler.Running()) {
    std::fprintf(stderr, "private-spooler: %s: %s\n", argv[1], spooler.Problem().c_str());
    return 1;
  }
  testsupport::ChildProgram command(std::vector<std::string>(argv + 2, argv + argc));
  if (!command.WaitForExit(600000)) {
    std::fprintf(stderr, "private-spooler: %s did not end\n", argv[2]);
    return 1;
  }
  std::fputs(command.Output().c_str(), stdout);
  if (command.Status() != 0) return command.Status();
  std::error_code failed;
  if (!spooler.WaitForJob(1, 120000) ||
      !std::filesystem::copy_file(spooler.Output(), std::filesystem::path(argv[1]) / "Office.pdf",
                                  std::filesystem::copy_options::overwrite_existing, failed)) {
    std::fprintf(stderr, "private-spooler: the queue wrote no job\n");
    return 1;
  }
  return 0;
}
