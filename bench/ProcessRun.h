// One run of a host program as a user runs it: its wall and processor time, exit and peak memory.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace benchsupport {

struct ProcessRun {
  bool ok = false;  // exited with 0
  double seconds = 0;
  double cpuSeconds = 0;  // user and system, of the program and what it waited for
  long peakKilobytes = 0;
};

// Runs the program (args[0]) with its standard output discarded. Its peak memory is at least
// this process's: the kernel keeps the high-water mark across the exec of a spawned program.
inline ProcessRun RunProcess(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ProcessRun run;
  if (spawned != 0) return run;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  run.peakKilobytes = usage.ru_maxrss;
  return run;
}

// Runs the program under GNU time, whose report gives the peak memory of the program alone, for
// benchmarks whose own process is large.
inline ProcessRun MeasureProcess(const std::vector<std::string>& args) {
  std::string report = (std::filesystem::temp_directory_path() / "oxu-bench-peak-XXXXXX").string();
  const int descriptor = mkstemp(report.data());
  if (descriptor < 0) return ProcessRun{};
  close(descriptor);
  std::vector<std::string> timed = {"/usr/bin/time", "-f", "%M", "-o", report};
  timed.insert(timed.end(), args.begin(), args.end());
  ProcessRun run = RunProcess(timed);
  std::ifstream in(report);
  if (!(in >> run.peakKilobytes)) run.ok = false;  // time writes a status line first when the program failed
  std::filesystem::remove(report);
  return run;
}

}  // namespace benchsupport
