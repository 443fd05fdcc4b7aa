/*
 * Carries fatal conditions, raised errors, warnings and traces from where they arise to the host's
 * hooks. Formatted texts pass through FormatAndDeliver, which owns the buffer while the hook runs.
 * Raised errors meet in one rt_Raise, which tells the hook and then throws; rt_ExceptionFilter
 * later turns the exception in flight into plain values. rt_Fatal keeps a per-thread record of
 * what its hook threw, which the filter compares with the exception before it.
 */
#include "pdfengine/gco/rt_except.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_printf.h"

namespace pdfengine {

rt_FatalHookFn rt_FatalHook = nullptr;
rt_WarnHookFn rt_WarnHook = nullptr;
rt_RaiseHookFn rt_RaiseHook = nullptr;
rt_PrintHookFn rt_PrintHook = nullptr;
rt_MemoryHookFn rt_MemoryHook = nullptr;
uint32_t rt_TraceMask = 0;

namespace {

constexpr const char* kHardware = "HARDWARE";
constexpr int kStackText = 2048;  // texts up to this size (terminator included) stay on the stack

// What the fatal hook of this thread threw last: regions let it pass.
thread_local std::exception_ptr tFatalException;

// Formats into a buffer on the stack or, for a long text, from the allocator, and hands it on.
template <class Deliver>
void FormatAndDeliver(const char* format, va_list args, Deliver&& deliver) {
  // The arguments are walked twice, once to measure and once to write. A va_list cannot be reused
  // after a walk, so measuring gets its own copy.
  va_list counting;
  va_copy(counting, args);
  int length = rt_vsnprintf(nullptr, 0, format, counting);
  va_end(counting);
  rt_Check(length >= 0, "size < 0");
  // A length of 2047 still fits with its terminator; 2048 goes to the allocator.
  if (length < kStackText) {
    char text[kStackText];
    rt_vsnprintf(text, kStackText, format, args);
    deliver(text);
    return;
  }
  char* text = static_cast<char*>(rt_alloc(length + 1));
  rt_vsnprintf(text, length + 1, format, args);
  // The hook may throw, and the block must be freed on that way out too.
  try {
    deliver(text);
  } catch (...) {
    rt_free(text);
    throw;
  }
  rt_free(text);
}

void DeliverToWarnHook(const char* file, int line, const char* format, va_list args) {
  FormatAndDeliver(format, args, [&](const char* text) {
    if (rt_WarnHook) rt_WarnHook(text, file, line);
  });
}

// Counted on every thread: the fonts' threads warn too.
std::atomic<uint32_t> gWarnings{0};

}  // namespace

EngineException::EngineException(const char* name, const char* message, const char* file, int line)
    : fName(name),
      fNameText(name ? name : "engine error"),
      fMessage(message ? message : ""),
      fHasMessage(message != nullptr),
      fFile(file ? file : ""),
      fLine(line) {}

const char* EngineException::what() const noexcept { return fNameText.c_str(); }

std::string rt_ErrorText(const char* name, const char* message) {
  std::string text = name ? name : "engine error";
  if (!message || !*message || text == message) return text;
  // Equal leading characters prove that message is at least as long as the name, so the character
  // read after them is at worst the terminator.
  if (std::strncmp(message, text.c_str(), text.size()) == 0 && message[text.size()] == ':') return message;
  return text + ": " + message;
}

const char* rt_SourceName(const char* path) {
  if (!path) return "";
  constexpr const char* kRoot = "pdfengine/";
  const char* found = nullptr;
  // The last match counts: "pdfengine/src/pdfengine/gco/a.cpp" gives "gco/a.cpp". A path without
  // the root comes back whole.
  for (const char* at = std::strstr(path, kRoot); at; at = std::strstr(at + 1, kRoot)) found = at;
  return found ? found + std::strlen(kRoot) : path;
}

void rt_Fatal(const char* message, rt_Where where) {
  const char* file = rt_SourceName(where.file_name());
  int line = static_cast<int>(where.line());
  if (rt_FatalHook) {
    try {
      rt_FatalHook(message, file, line);
    } catch (...) {
      tFatalException = std::current_exception();
      throw;
    }
  } else {
    std::fprintf(stderr, "fatal: %s (%s:%d)\n", message ? message : "", file, line);
  }
  // Reached when no hook is set or the hook returned normally, so control never goes back to the
  // caller.
  std::exit(1);
}

void rt_WarnAt(const char* file, int line, const char* format, ...) {
  // Counted before delivery, so a warning counts even when no hook is set or the hook throws.
  ++gWarnings;
  va_list args;
  va_start(args, format);
  try {
    DeliverToWarnHook(file, line, format, args);
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
}

void rt_NoteAt(const char* file, int line, const char* format, ...) {
  va_list args;
  va_start(args, format);
  try {
    DeliverToWarnHook(file, line, format, args);
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
}

uint32_t rt_WarningCount() { return gWarnings.load(); }

void rt_Trace(uint32_t mask, const char* format, ...) {
  if (!rt_PrintHook || !(mask & rt_TraceMask)) return;
  va_list args;
  va_start(args, format);
  try {
    FormatAndDeliver(format, args, [&](const char* text) { rt_PrintHook(mask, text); });
  } catch (...) {
    va_end(args);
    throw;
  }
  va_end(args);
}

void rt_Raise(const char* errorName, const char* message, const char* file, int line) {
  if (rt_RaiseHook) rt_RaiseHook(message, errorName, file, line);
  throw EngineException(errorName, message, file, line);
}

void rt_Raise(const char* errorName, const char* message, rt_Where where) {
  rt_Raise(errorName, message, rt_SourceName(where.file_name()), static_cast<int>(where.line()));
}

void rt_RaiseError(const char* code, rt_Where where) { rt_Raise(code, ErrorMgr::Lookup(code), where); }

void rt_RaiseErrorMsg(const char* code, const char* message, rt_Where where) {
  rt_Raise(code, message ? message : ErrorMgr::Lookup(code), where);
}

int rt_ExceptionFilter(rt_ErrorValues* out) {
  *out = rt_ErrorValues();
  try {
    // Rethrows the exception being handled to sort it by type; with none in flight this would end
    // in std::terminate.
    throw;
  } catch (const EngineException& error) {
    out->name = error.Name();
    out->hasMessage = error.Message() != nullptr;
    if (out->hasMessage) out->message = error.Message();
    out->file = error.File();
    out->line = error.Line();
    return 1;
  } catch (...) {
    // Equal pointers mean the same exception object. The record keeps its object alive, so an
    // older fatal exception cannot be mistaken for a new one.
    if (tFatalException && std::current_exception() == tFatalException) return 0;
    out->name = kHardware;
    return 1;
  }
}

}  // namespace pdfengine
