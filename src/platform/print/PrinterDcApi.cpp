// Printer device contexts and the document calls on them.
#include "platform/gdi/GdiObject.h"
#include "platform/print/PrinterContext.h"

using oxu::print::PrinterContext;

// The first and third arguments are ignored: the device name alone picks the printer. A null
// devMode gives the printer's defaults, and requested values it does not offer fall back to them
// in LayOutPage.
HDC CreateDCW(LPCWSTR, LPCWSTR device, LPCWSTR, const DEVMODEW* devMode) {
  if (device == nullptr) return nullptr;
  std::optional<oxu::print::PrinterModel> printer = oxu::print::DescribePrinter(device);
  if (!printer) return nullptr;
  const oxu::print::PageLayout layout = oxu::print::LayOutPage(*printer, devMode);
  // PrinterContext::StartDoc reads the paper's keyword without checking for one, so a context must
  // never be registered for a layout that has no paper.
  if (!layout.paper) return nullptr;
  return oxu::gdi::Register<HDC>(std::make_shared<PrinterContext>(printer->summary.name, layout));
}

int SetAbortProc(HDC hdc, ABORTPROC proc) {
  std::shared_ptr<PrinterContext> printer = PrinterContext::Find(hdc);
  if (!printer) return SP_ERROR;
  printer->SetAbortProc(proc);
  return 1;
}

// Returns the spooler's job id, which is positive, on success. The handle goes along because the
// abort procedure is called with it.
int StartDocW(HDC hdc, const DOCINFOW* info) {
  std::shared_ptr<PrinterContext> printer = PrinterContext::Find(hdc);
  return printer && info ? printer->StartDoc(hdc, *info) : SP_ERROR;
}

int StartPage(HDC hdc) {
  std::shared_ptr<PrinterContext> printer = PrinterContext::Find(hdc);
  return printer ? printer->StartPage() : SP_ERROR;
}

int EndPage(HDC hdc) {
  std::shared_ptr<PrinterContext> printer = PrinterContext::Find(hdc);
  return printer ? printer->EndPage(hdc) : SP_ERROR;
}

int EndDoc(HDC hdc) {
  std::shared_ptr<PrinterContext> printer = PrinterContext::Find(hdc);
  return printer ? printer->EndDoc(hdc) : SP_ERROR;
}

int AbortDoc(HDC hdc) {
  std::shared_ptr<PrinterContext> printer = PrinterContext::Find(hdc);
  return printer ? printer->AbortDoc() : SP_ERROR;
}
