// What the PDF document hosts share: the engine's hooks set up for a command-line program,
// opening a document (with a password when one is given) and naming what went wrong.
#pragma once

#include <cstdio>
#include <string>

#include "pdfengine/gco/gcobase.h"
#include "pdfengine/gco/rt_except.h"
#include "pdfengine/pdfdoc/pdfdoc.h"

namespace pdfhost {

// Starts the engine with hooks that print on standard error under the program's name.
inline void StartEngine() {
  using namespace pdfengine;
  rt_FatalHook = [](const char* message, const char* file, int line) {
    std::fprintf(stderr, "internal error: %s (%s:%d)\n", message ? message : "", file ? file : "", line);
  };
  gco_Initialize(1);
}

inline std::string ErrorText(const pdfengine::rt_ErrorValues& error) {
  if (!error.name) return "no PDF header, or nothing of the file could be read";
  return std::string(error.name) + (error.Message() ? std::string(": ") + error.Message() : "");
}

enum OpenStatus { kOpened, kCannotOpen, kWrongPassword };

// Opens the file; a password, when given, is tried after the empty one. The reason of a
// failure goes to `why`.
inline OpenStatus OpenDocument(const char* path, const std::string* password, pdfengine::PdfDoc** out, std::string* why) {
  using namespace pdfengine;
  rt_ErrorValues failure;
  PdfDoc* doc = PdfDoc::Open(&PdfDoc::gClass, nullptr, path, &failure);
  if (!doc) {
    *why = ErrorText(failure);
    return kCannotOpen;
  }
  if (doc->IsEncrypted() && password && doc->SetPassword(password->c_str()) == 0) {
    doc->Release();
    *why = "the password is not the document's";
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
