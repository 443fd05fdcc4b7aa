#include "foundation/FormatAlloc.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/crt16/wide_printf.h"
#include "platform/kernel/debug_output.h"

namespace OXU::System {
namespace {

template <class Char>
Char* CopyToHeap(const std::basic_string<Char>& text) {
  auto* buffer = static_cast<Char*>(std::malloc((text.size() + 1) * sizeof(Char)));
  if (buffer == nullptr) return nullptr;
  std::memcpy(buffer, text.c_str(), (text.size() + 1) * sizeof(Char));
  return buffer;
}

}  // namespace

char16_t* FormatAlloc(const char16_t* format, va_list args) {
  return CopyToHeap(crt16::VFormat(format, args));
}

char* FormatAllocA(const char* format, va_list args) {
  return CopyToHeap(crt16::VFormat(format, args));
}

}  // namespace OXU::System

namespace OXU {

void DebugTrace(const char16_t* format, ...) {
  constexpr size_t kTraceLimit = 511;
  va_list args;
  va_start(args, format);
  std::u16string text = crt16::VFormat(format, args);
  va_end(args);
  if (text.size() > kTraceLimit) text.resize(kTraceLimit);
  kernel::TraceForDebugger(text.c_str());
}

}  // namespace OXU
