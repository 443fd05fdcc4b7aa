// Waits for the programs a test started to come to rest: the X server, the window manager, the
// program driven and whatever that started in turn, all of them descendants of the test's own
// process. A program at rest has no thread that could run (a thread a loaded machine keeps from
// the processor is one that could) and takes next to no processor time; what it draws is then
// drawn whole. Two equal screenshots do not tell that on a loaded machine: the program may not
// have run at all between them.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

// What the descendants of this process are doing, read from /proc.
struct ProgramsActivity {
  // Every thread, as process and thread number, in order.
  std::vector<std::pair<pid_t, pid_t>> threads;
  // Whether a thread was runnable (running, or waiting for a processor) or in a sleep it cannot
  // leave until a device answers.
  bool busy = false;
  // The processor time all the threads have had, in nanoseconds.
  unsigned long long processorNanoseconds = 0;
};

namespace programs_detail {

inline std::vector<pid_t> NumbersIn(const std::string& path) {
  std::ifstream in(path);
  std::vector<pid_t> numbers;
  for (pid_t n = 0; in >> n;) numbers.push_back(n);
  return numbers;
}

inline std::vector<pid_t> TasksOf(pid_t process) {
  std::vector<pid_t> tasks;
  std::error_code failed;
  for (const auto& entry :
       std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/task", failed)) {
    tasks.push_back(static_cast<pid_t>(std::atol(entry.path().filename().c_str())));
  }
  std::sort(tasks.begin(), tasks.end());
  return tasks;
}

// The children of each of a process's threads, and theirs, depth first.
inline void AddDescendants(pid_t process, std::vector<pid_t>& found) {
  for (pid_t task : TasksOf(process)) {
    for (pid_t child : NumbersIn("/proc/" + std::to_string(process) + "/task/" + std::to_string(task) + "/children")) {
      if (std::find(found.begin(), found.end(), child) != found.end()) continue;
      found.push_back(child);
      AddDescendants(child, found);
    }
  }
}

}  // namespace programs_detail

inline ProgramsActivity ActivityOfPrograms() {
  std::vector<pid_t> processes;
  programs_detail::AddDescendants(::getpid(), processes);
  ProgramsActivity activity;
  for (pid_t process : processes) {
    const std::string base = "/proc/" + std::to_string(process) + "/task/";
    for (pid_t task : programs_detail::TasksOf(process)) {
      std::ifstream statFile(base + std::to_string(task) + "/stat");
      const std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
      // The state follows the program's name, which ends with the last ')'.
      const size_t name = stat.rfind(')');
      if (name == std::string::npos || name + 2 >= stat.size()) continue;  // gone meanwhile
      const char state = stat[name + 2];
      activity.busy = activity.busy || state == 'R' || state == 'D';
      std::ifstream schedule(base + std::to_string(task) + "/schedstat");
      unsigned long long ran = 0;
      schedule >> ran;
      activity.processorNanoseconds += ran;
      activity.threads.emplace_back(process, task);
    }
  }
  return activity;
}

// True once the programs have rested for `stretch` together: no thread came or went, none was
// seen able to run, and all of them took less than a twentieth of the stretch's processor time
// (a timer's tick: a hover check, a spooler's housekeeping); false when that did not come
// before the deadline.
inline bool WaitUntilProgramsRest(std::chrono::steady_clock::time_point deadline,
                                  std::chrono::milliseconds stretch = std::chrono::milliseconds(250)) {
  using Clock = std::chrono::steady_clock;
  ProgramsActivity since = ActivityOfPrograms();
  Clock::time_point began = Clock::now();
  while (Clock::now() < deadline) {
    std::this_thread::sleep_for(stretch / 5);
    ProgramsActivity now = ActivityOfPrograms();
    const Clock::time_point at = Clock::now();
    const auto allowed = std::chrono::duration_cast<std::chrono::nanoseconds>(at - began).count() / 20;
    const bool resting = !since.busy && !now.busy && now.threads == since.threads &&
                         now.processorNanoseconds - since.processorNanoseconds <=
                             static_cast<unsigned long long>(allowed);
    if (!resting) {
      since = std::move(now);
      began = at;
    } else if (at - began >= stretch) {
      return true;
    }
  }
  return false;
}

}  // namespace testsupport
