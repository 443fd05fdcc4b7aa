#include "platform/kernel/debug_output.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "platform/kernel/utf16_path.h"

namespace {

// The program that shows the debug output; null while it goes to a debugger only.
std::atomic<const char*> shownBy{nullptr};

bool DebuggerAttached() {
  FILE* status = std::fopen("/proc/self/status", "re");
  if (status == nullptr) return false;
  char line[256];
  long tracer = 0;
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::sscanf(line, "TracerPid: %ld", &tracer) == 1) break;
  }
  std::fclose(status);
  return tracer != 0;
}

// Each line of the text with the program's name before it, in one write so that lines from
// several threads do not mix. A line shown before is not shown again: a warning the control
// meets each time it reads its settings is heard of once.
void Show(const char* program, std::string_view text) {
  static std::mutex lock;
  static std::set<std::string, std::less<>> shown;
  std::string lines;
  const std::lock_guard<std::mutex> hold(lock);
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    if (!line.empty() && shown.emplace(line).second) lines.append(program).append(": ").append(line).append("\n");
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  std::fputs(lines.c_str(), stderr);
}

}  // namespace

void OutputDebugStringW(LPCWSTR text) {
  if (text == nullptr) return;
  const char* program = shownBy.load();
  if (program == nullptr && !DebuggerAttached()) return;
  const std::string narrow = kernel::ToUtf8(text);
  if (program != nullptr) Show(program, narrow);
  else std::fputs(narrow.c_str(), stderr);
}

namespace kernel {

void ShowDebugOutput(const char* program) { shownBy.store(program); }

void TraceForDebugger(const char16_t* text) {
  if (text != nullptr && DebuggerAttached()) std::fputs(ToUtf8(text).c_str(), stderr);
}

}  // namespace kernel
