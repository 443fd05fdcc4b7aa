// The engine's three grades of trouble. Fatal conditions end the process after the fatal hook has
// seen them (a hook that throws leaves by its exception instead); engine errors unwind the stack as
// an EngineException carrying the code 0xEC0DE000 and four values (error name, message, source
// file, line) that protected regions catch; warnings and traces go to hooks and are otherwise
// dropped. Source files reach the hooks as the engine-relative path ("gfx/matrix.cpp").
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace pdfengine {

// The caller's place in the source, taken where a function with a defaulted `rt_Where` argument
// is called (std::source_location's job, which not every compiler of the tree offers yet).
class rt_Where {
 public:
  static constexpr rt_Where current(const char* file = __builtin_FILE(), int line = __builtin_LINE()) noexcept {
    return rt_Where(file, line);
  }
  constexpr const char* file_name() const noexcept { return fFile; }
  constexpr int line() const noexcept { return fLine; }

 private:
  constexpr rt_Where(const char* file, int line) : fFile(file), fLine(line) {}
  const char* fFile;
  int fLine;
};

using rt_FatalHookFn = void (*)(const char* message, const char* file, int line);
using rt_WarnHookFn = void (*)(const char* text, const char* file, int line);
using rt_RaiseHookFn = void (*)(const char* message, const char* errorName, const char* file, int line);
using rt_PrintHookFn = void (*)(uint32_t mask, const char* text);
using rt_MemoryHookFn = int (*)(int32_t size);  // non-zero asks the allocator to try again

// Process-wide hooks, null until a host sets them before it uses the engine.
extern rt_FatalHookFn rt_FatalHook;
extern rt_WarnHookFn rt_WarnHook;
extern rt_RaiseHookFn rt_RaiseHook;
extern rt_PrintHookFn rt_PrintHook;
extern rt_MemoryHookFn rt_MemoryHook;
extern uint32_t rt_TraceMask;

constexpr uint32_t kEngineExceptionCode = 0xEC0DE000u;
constexpr uint32_t kTraceOptions = 0x20000000u;  // the mask of option reads

// The engine error as it unwinds. The name is the interned code of the error kind, so it compares
// by identity with the codes of the error classes; message and file are copies, so they outlive
// the raising frame.
class EngineException : public std::exception {
 public:
  EngineException(const char* name, const char* message, const char* file, int line);
  uint32_t Code() const { return kEngineExceptionCode; }
  const char* Name() const { return fName; }
  const char* Message() const { return fHasMessage ? fMessage.c_str() : nullptr; }
  const char* File() const { return fFile.c_str(); }
  int Line() const { return fLine; }
  const char* what() const noexcept override;

 private:
  const char* fName;
  std::string fNameText;  // what() outlives the engine run that interned the name
  std::string fMessage;
  bool fHasMessage;
  std::string fFile;
  int fLine;
};

// The four values a protected region receives. A caught exception that is not an engine error
// is error "HARDWARE" with no message, file or line.
struct rt_ErrorValues {
  const char* name = nullptr;
  std::string message;
  bool hasMessage = false;
  std::string file;
  int line = 0;

  const char* Message() const { return hasMessage ? message.c_str() : nullptr; }
};

// An engine error as its reader sees it, "name: message", with the name once: the texts the
// error classes register ("invalidobject: Invalid PDF Object") begin with it already, and some
// ("RangeCheck") are nothing but it.
std::string rt_ErrorText(const char* name, const char* message);

// The engine-relative form of a source path ("gco/rt_alloc.cpp").
const char* rt_SourceName(const char* path);

// Calls the fatal hook, then ends the process with status 1.
[[noreturn]] void rt_Fatal(const char* message, rt_Where where = rt_Where::current());
// rt_Fatal with the given message unless the condition holds.
inline void rt_Check(bool condition, const char* message, rt_Where where = rt_Where::current()) {
  if (!condition) rt_Fatal(message, where);
}

// Formats and passes (text, file, line) to the warning hook. The format is the engine's own
// (rt_vsnprintf); use rt_Warn with a literal format, which records the caller's place.
// A warning says that part of what the file asks is left out or shown otherwise than it asks
// (an image dropped, a font drawn by a substitute, data cut short at damage): the engine counts
// them, so that a program can tell a whole result from a partial one. A note says the engine met
// a fault that costs nothing of the result (a restore without its save, junk between markers):
// it reaches the same hook and is not counted.
void rt_WarnAt(const char* file, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
void rt_NoteAt(const char* file, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
struct rt_FormatAt {
  rt_FormatAt(const char* text, rt_Where at = rt_Where::current()) : format(text), where(at) {}
  const char* format;
  rt_Where where;
};
template <class... Args>
void rt_Warn(rt_FormatAt format, Args... args) {
  rt_WarnAt(rt_SourceName(format.where.file_name()), static_cast<int>(format.where.line()), format.format,
            args...);
}
template <class... Args>
void rt_Note(rt_FormatAt format, Args... args) {
  rt_NoteAt(rt_SourceName(format.where.file_name()), static_cast<int>(format.where.line()), format.format,
            args...);
}
// The warnings (not the notes) given in this process so far, on every thread.
uint32_t rt_WarningCount();

// Formats and passes (mask, text) to the print hook when the mask shares a bit with rt_TraceMask.
void rt_Trace(uint32_t mask, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Calls the raise hook with (message, name, file, line) when set, then throws the engine error.
[[noreturn]] void rt_Raise(const char* errorName, const char* message, rt_Where where = rt_Where::current());
[[noreturn]] void rt_Raise(const char* errorName, const char* message, const char* file, int line);
// Raises the code with the text registered for it.
[[noreturn]] void rt_RaiseError(const char* code, rt_Where where = rt_Where::current());
// Raises the code with the given message; a null message is looked up as rt_RaiseError does.
[[noreturn]] void rt_RaiseErrorMsg(const char* code, const char* message, rt_Where where = rt_Where::current());

// The filter of every protected region; call it inside `catch (...)`. It fills the four values
// and answers 1 (handle here) for an engine error and, as "HARDWARE", for any other exception;
// it answers 0 (search on: rethrow) for what a fatal hook threw, so a fatal condition stays
// fatal through every region.
int rt_ExceptionFilter(rt_ErrorValues* out);

// A protected region: runs the body; answers true when it completed, false with the error's
// values when it raised.
template <class Body>
bool rt_Protect(rt_ErrorValues& error, Body&& body) {
  try {
    body();
    return true;
  } catch (...) {
    if (!rt_ExceptionFilter(&error)) throw;
    return false;
  }
}

}  // namespace pdfengine
