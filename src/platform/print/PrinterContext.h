// A printer's device context: each page keeps what is drawn on it as vector drawing, pictures
// and text (its user space the printer's pixels over the printable area), and the pages of a
// document become one PDF that goes to the spooler as one job when the document ends. The job is made at the spooler when the document starts, so
// that aborting it leaves a cancelled job and nothing printed.
#pragma once

#include <cstdio>
#include <memory>

#include "platform/gdi/DeviceContext.h"
#include "platform/print/PrinterSettings.h"

typedef struct _cairo_surface cairo_surface_t;

namespace oxu::gdi {
class VectorSurface;
}

namespace oxu::print {

class PrinterContext : public gdi::DeviceContext {
 public:
  PrinterContext(std::u16string printer, const PageLayout& layout);
  ~PrinterContext() override;

  // The context behind a handle, or null when it is not a printer's.
  static std::shared_ptr<PrinterContext> Find(HDC hdc);

  void SetAbortProc(ABORTPROC proc) { abortProc_ = proc; }
  int StartDoc(HDC self, const DOCINFOW& info);
  int StartPage();
  int EndPage(HDC self);
  int EndDoc(HDC self);
  int AbortDoc();

 private:
  struct Job;
  // Whether the caller's abort procedure lets the job go on.
  bool Continue(HDC self);
  void Cancel();

  std::u16string printer_;
  PageLayout layout_;
  ABORTPROC abortProc_ = nullptr;
  std::unique_ptr<Job> job_;
  std::shared_ptr<gdi::VectorSurface> page_;
};

}  // namespace oxu::print
