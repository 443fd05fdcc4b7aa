// What the PDF document hosts share: the engine's hooks set up for a command-line program,
// opening a document (with a password when one is given) and naming what went wrong.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "hosts/io/FormatReasons.h"
#include "pdfengine/gco/gcobase.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/gfx/clrmgr.h"
#include "pdfengine/pdfdoc/pdfdoc.h"
#include "platform/kernel/program_guard.h"
#include "platform/kernel/program_input.h"

namespace pdfhost {

// Starts the engine with hooks that print on standard error under the program's name.
inline void StartEngine() {
  using namespace pdfengine;
  rt_FatalHook = [](const char* message, const char* file, int line) {
    std::fprintf(stderr, "internal error: %s (%s:%d)\n", message ? message : "", file ? file : "", line);
  };
  gco_Initialize(1);
}

// Ends the engine with the process's colour manager, so that the program ends holding nothing
// of it (the fonts' threads included).
inline void EndEngine() {
  pdfengine::ColorMgr_ReleaseCurrent();
  while (pdfengine::gco_EngineUseCount() > 0) pdfengine::gco_Initialize(0);
}

inline std::string ErrorText(const pdfengine::rt_ErrorValues& error) {
  if (!error.name) return "nothing of the PDF file could be read";
  return pdfengine::rt_ErrorText(error.name, error.Message());
}

// A PDF file has its header in its first kilobyte; without one it is another kind of file.
inline bool HasPdfHeader(const char* path) {
  char head[1024];
  FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  const size_t count = std::fread(head, 1, sizeof head, file);
  std::fclose(file);
  return std::string_view(head, count).find("%PDF-") != std::string_view::npos;
}

// Why the file cannot be opened as a PDF file before the engine tries (missing, a folder, not
// readable, empty, no header); empty when it may be.
inline std::string PdfInputProblem(const char* path) {
  kernel::SetFileAtWork(path);
  const std::string problem = kernel::InputProblem(path);
  if (!problem.empty()) return problem;
  return HasPdfHeader(path) ? std::string() : "is not a PDF file (no %PDF- header in its first 1024 bytes)";
}

enum OpenStatus { kOpened, kCannotOpen, kWrongPassword };

// Opens the file; a password, when given, is tried after the empty one. The reason of a
// failure goes to `why`.
inline OpenStatus OpenDocument(const char* path, const std::string* password, pdfengine::PdfDoc** out, std::string* why) {
  using namespace pdfengine;
  *why = PdfInputProblem(path);
  if (!why->empty()) return kCannotOpen;
  rt_ErrorValues failure;
  PdfDoc* doc = PdfDoc::Open(&PdfDoc::gClass, nullptr, path, &failure);
  if (!doc) {
    *why = ErrorText(failure);
    return kCannotOpen;
  }
  if (doc->IsEncrypted() && password && doc->SetPassword(password->c_str()) == 0) {
    doc->Release();
    *why = hostio::kWrongPassword;
    return kWrongPassword;
  }
  if (doc->IsEncrypted() && doc->GetPasswordStatus() == 0) {
    doc->Release();
    *why = "the document needs a password (--password-file)";
    return kWrongPassword;
  }
  *out = doc;
  return kOpened;
}

}  // namespace pdfhost
