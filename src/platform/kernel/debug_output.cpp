#include "platform/kernel/debug_output.h"

#include <cstdio>
#include <cstring>

#include "platform/kernel/utf16_path.h"

namespace {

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

}  // namespace

void OutputDebugStringW(LPCWSTR text) {
  if (text == nullptr || !DebuggerAttached()) return;
  const std::string narrow = kernel::ToUtf8(text);
  std::fputs(narrow.c_str(), stderr);
}
