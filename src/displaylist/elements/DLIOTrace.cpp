/*
 * Writes a trace on a best-effort basis: if no temporary file can be created or opened, file_
 * stays null and printing does nothing.
 */
#include "displaylist/elements/DLIOTrace.h"

#include "foundation/SystemFiles.h"

namespace OXU {

DLIOTrace::~DLIOTrace() {
  if (file_) std::fclose(file_);
}

void DLIOTrace::Open(const char* heading) {
  // A second call keeps the log already open.
  if (file_) return;
  char16_t path[1024];
  if (!System::CreateTempFile(u"log", path, sizeof(path) / sizeof(path[0]))) return;
  file_ = System::OpenFileBuffered(path, u"wb");
  if (file_) std::fputs(heading, file_);
}

void DLIOTrace::Print(const char* format, int a) {
  if (file_) std::fprintf(file_, format, a);
}

void DLIOTrace::Print(const char* format, int a, int b) {
  if (file_) std::fprintf(file_, format, a, b);
}

}  // namespace OXU
