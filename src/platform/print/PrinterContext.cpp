#include "platform/print/PrinterContext.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <signal.h>


#include "platform/gdi/StockObjects.h"
#include "platform/gdi/VectorSurface.h"
#include "platform/kernel/utf16_path.h"

namespace oxu::print {
namespace {

constexpr double kPointsPerInch = 72.0;
// The longest job name the spooler keeps (IPP's name values), in bytes of UTF-8.
constexpr size_t kJobNameBytes = 255;
constexpr size_t kSendChunk = 64 * 1024;

gdi::DeviceDescription Describe(const PageLayout& layout) {
  gdi::DeviceDescription device;
  device.technology = DT_RASPRINTER;
  device.dpiX = layout.dpi.x;
  device.dpiY = layout.dpi.y;
  device.width = layout.printableWidth;
  device.height = layout.printableHeight;
  device.bitsPerPixel = 24;
  device.physicalWidth = layout.width;
  device.physicalHeight = layout.height;
  device.offsetX = layout.offsetX;
  device.offsetY = layout.offsetY;
  return device;
}

// The job name as the spooler shows it: no control characters, at most its limit, whole
// characters only.
std::string JobName(LPCWSTR name) {
  std::u16string clean;
  for (const char16_t* c = name; c != nullptr && *c != u'\0'; ++c)
    if (*c >= 0x20 && *c != 0x7F && !(*c >= 0x80 && *c < 0xA0)) clean.push_back(*c);
  std::string utf8 = kernel::ToUtf8(clean);
  if (utf8.size() > kJobNameBytes) {
    size_t end = kJobNameBytes;
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
    utf8.resize(end);
  }
  return utf8;
}

cairo_status_t WriteSpool(void* file, const unsigned char* data, unsigned int length) {
  return std::fwrite(data, 1, length, static_cast<FILE*>(file)) == length ? CAIRO_STATUS_SUCCESS
                                                                           : CAIRO_STATUS_WRITE_ERROR;
}

// While it lives, a server that goes away mid-request breaks the connection with an error
// instead of ending the process with SIGPIPE; a signal raised meanwhile is taken back.
class BrokenPipeGuard {
 public:
  BrokenPipeGuard() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, &saved_);
  }
  ~BrokenPipeGuard() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    const timespec now{0, 0};
    while (sigtimedwait(&pipe, nullptr, &now) == SIGPIPE) {
    }
    pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
  }

 private:
  sigset_t saved_{};
};

}  // namespace

struct PrinterContext::Job {
  CupsSession session;
  cups_dest_t* dest = nullptr;
  cups_dinfo_t* info = nullptr;
  int id = 0;
  FILE* spool = nullptr;
  cairo_surface_t* pdf = nullptr;

  ~Job() {
    if (pdf != nullptr) cairo_surface_destroy(pdf);
    if (spool != nullptr) std::fclose(spool);
    if (info != nullptr) session.Calls().cupsFreeDestInfo(info);
  }
};

PrinterContext::PrinterContext(std::u16string printer, const PageLayout& layout)
    : gdi::DeviceContext(false, Describe(layout)), printer_(std::move(printer)), layout_(layout) {
  state = gdi::InitialState(false);
}

PrinterContext::~PrinterContext() {
  if (job_) Cancel();
}

std::shared_ptr<PrinterContext> PrinterContext::Find(HDC hdc) {
  return std::dynamic_pointer_cast<PrinterContext>(gdi::FindObject(hdc));
}

bool PrinterContext::Continue(HDC self) { return abortProc_ == nullptr || abortProc_(self, 0) != FALSE; }

int PrinterContext::StartDoc(HDC self, const DOCINFOW& info) {
  if (job_) return SP_ERROR;
  BrokenPipeGuard guard;
  auto job = std::make_unique<Job>();
  job->dest = job->session.Find(printer_);
  if (job->dest == nullptr) return SP_ERROR;
  const Libcups& cups = job->session.Calls();
  job->info = cups.cupsCopyDestInfo(job->session.Http(), job->dest);
  if (job->info == nullptr) return SP_ERROR;
  int count = 0;
  cups_option_t* options = nullptr;
  count = cups.cupsAddOption("media", layout_.paper->keyword.c_str(), count, &options);
  count = cups.cupsAddOption("print-color-mode", layout_.colour ? "color" : "monochrome", count, &options);
  const std::string name = JobName(info.lpszDocName);
  const ipp_status_t created =
      cups.cupsCreateDestJob(job->session.Http(), job->dest, job->info, &job->id, name.c_str(), count, options);
  cups.cupsFreeOptions(count, options);
  if (created > IPP_STATUS_OK_EVENTS_COMPLETE || job->id <= 0) return SP_ERROR;
  job->spool = std::tmpfile();
  const double width = layout_.width * kPointsPerInch / layout_.dpi.x;
  const double height = layout_.height * kPointsPerInch / layout_.dpi.y;
  if (job->spool != nullptr) job->pdf = cairo_pdf_surface_create_for_stream(WriteSpool, job->spool, width, height);
  job_ = std::move(job);
  if (job_->pdf == nullptr || cairo_surface_status(job_->pdf) != CAIRO_STATUS_SUCCESS || !Continue(self)) {
    Cancel();
    return SP_ERROR;
  }
  return job_->id;
}

int PrinterContext::StartPage() {
  if (!job_ || page_) return SP_ERROR;
  // The page's user space is the device's pixels, from the corner of the printable area.
  cairo_t* cr = cairo_create(job_->pdf);
  cairo_scale(cr, kPointsPerInch / layout_.dpi.x, kPointsPerInch / layout_.dpi.y);
  cairo_translate(cr, layout_.offsetX, layout_.offsetY);
  // The sheet starts as white paper. The PDF page is an isolated group whose backdrop is
  // transparent: without the paper under them, the blends that stand in for raster operations
  // (a one-bit picture merged onto the page, then masked) combine with nothing and print black.
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_restore(cr);
  page_ = std::make_shared<gdi::VectorSurface>(cr);
  cairo_destroy(cr);
  SetVector(page_);
  return 1;
}

int PrinterContext::EndPage(HDC self) {
  if (!job_ || !page_) return SP_ERROR;
  SetVector(nullptr);
  std::shared_ptr<gdi::VectorSurface> page = std::move(page_);
  cairo_t* cr = page->Context();
  cairo_show_page(cr);
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  page.reset();
  if (!drawn || !Continue(self)) {
    Cancel();
    return SP_ERROR;
  }
  return 1;
}

int PrinterContext::EndDoc(HDC self) {
  if (!job_ || page_) return SP_ERROR;
  BrokenPipeGuard guard;
  Job& job = *job_;
  const Libcups& cups = job.session.Calls();
  cairo_surface_finish(job.pdf);
  bool sent = cairo_surface_status(job.pdf) == CAIRO_STATUS_SUCCESS && std::fflush(job.spool) == 0 &&
              std::fseek(job.spool, 0, SEEK_SET) == 0 &&
              cups.cupsStartDestDocument(job.session.Http(), job.dest, job.info, job.id, "document.pdf",
                                         CUPS_FORMAT_PDF, 0, nullptr, 1) == HTTP_STATUS_CONTINUE;
  std::vector<char> chunk(kSendChunk);
  while (sent) {
    const size_t length = std::fread(chunk.data(), 1, chunk.size(), job.spool);
    if (length == 0) break;
    sent = cups.cupsWriteRequestData(job.session.Http(), chunk.data(), length) == HTTP_STATUS_CONTINUE &&
           Continue(self);
  }
  sent = sent && std::ferror(job.spool) == 0;
  // A document that was begun is finished either way, so the connection is left in order.
  const ipp_status_t finished = cups.cupsFinishDestDocument(job.session.Http(), job.dest, job.info);
  if (!sent || finished > IPP_STATUS_OK_EVENTS_COMPLETE) {
    Cancel();
    return SP_ERROR;
  }
  job_.reset();
  return 1;
}

int PrinterContext::AbortDoc() {
  if (!job_) return SP_ERROR;
  Cancel();
  return 1;
}

void PrinterContext::Cancel() {
  if (page_) {
    SetVector(nullptr);
    page_.reset();
  }
  BrokenPipeGuard guard;
  Job& job = *job_;
  if (job.id > 0) job.session.Calls().cupsCancelDestJob(job.session.Http(), job.dest, job.id);
  job_.reset();
}

}  // namespace oxu::print
