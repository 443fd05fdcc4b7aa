// What the PDF engine's fuzz targets share: the engine started once for the process with hooks
// that make a fatal stop a crash (so the fuzzer reports it) and drop warnings, and the fuzzer's
// bytes opened as a PDF document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pdfengine/ffs/ffsbuf.h"
#include "pdfengine/gco/gcobase.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/pdfdoc/pdfdoc.h"

inline void StartEngineForFuzzing() {
  static const bool started = [] {
    pdfengine::rt_FatalHook = [](const char*, const char*, int) { std::abort(); };
    pdfengine::rt_WarnHook = [](const char*, const char*, int) {};
    pdfengine::gco_Initialize(1);
    return true;
  }();
  (void)started;
}

// The bytes as a document (a new reference), or null when no document can be read from them.
inline pdfengine::PdfDoc* OpenFuzzDocument(const uint8_t* data, size_t size) {
  using namespace pdfengine;
  void* copy = size ? rt_memdup(data, static_cast<int32_t>(size)) : nullptr;
  FFsBuf* file = copy ? FFsBuf::NewOwned(copy, static_cast<int32_t>(size)) : FFsBuf::New("", 0);
  return PdfDoc::Open(&PdfDoc::gClass, file, nullptr);
}

// A file of the process's own in the temporary folder, removed when the process ends.
inline std::string ProcessScratchFile(const char* prefix) {
  static std::vector<std::string> made;
  std::string path = std::string("/tmp/") + prefix + "-XXXXXX";
  const int fd = mkstemp(path.data());
  if (fd < 0) std::abort();
  close(fd);
  if (made.empty()) std::atexit([] {
      for (const std::string& file : made) std::remove(file.c_str());
    });
  made.push_back(path);
  return path;
}
