/*
 * Counts scopes twice: process-wide, to install the assertion hook with the first and restore the
 * old one with the last, and per thread, so the hook can tell an exporting thread from others.
 */
#include "export/PdfExportEngineScope.h"

#include <mutex>
#include <stdexcept>
#include <string>

#include "pdfengine/gco/gcobase.h"
#include "pdfengine/gco/rt_except.h"

namespace OXU {
namespace {

std::mutex hookLock;
int scopes = 0;
pdfengine::rt_FatalHookFn previousHook = nullptr;
thread_local int exportsOnThread = 0;

void ThrowOnExportThread(const char* message, const char* file, int line) {
  if (exportsOnThread > 0) throw std::runtime_error(std::string("engine assertion: ") + (message ? message : ""));
  if (previousHook != nullptr) previousHook(message, file, line);
}

}  // namespace

PdfExportEngineScope::PdfExportEngineScope() {
  {
    const std::lock_guard<std::mutex> guard(hookLock);
    if (scopes++ == 0) {
      // Only the first scope saves the hook; a later one would save ThrowOnExportThread itself,
      // which would then call itself without end.
      previousHook = pdfengine::rt_FatalHook;
      pdfengine::rt_FatalHook = ThrowOnExportThread;
    }
  }
  ++exportsOnThread;
  pdfengine::gco_Initialize(1);
}

PdfExportEngineScope::~PdfExportEngineScope() {
  pdfengine::gco_Initialize(0);
  --exportsOnThread;
  const std::lock_guard<std::mutex> guard(hookLock);
  if (--scopes == 0) pdfengine::rt_FatalHook = previousHook;
}

}  // namespace OXU
