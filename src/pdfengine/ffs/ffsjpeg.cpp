#include "pdfengine/ffs/ffsjpeg.h"

// The JPEG library's headers need the standard C declarations first.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_options.h"

namespace pdfengine {

GCO_DEFINE_CLASS(FFsJpeg, FFswEOD);

namespace {

constexpr int kDefaultQuality = 75;
constexpr long kMaxMemory = 512L << 20;
std::atomic<int> gQuality{kDefaultQuality};
// Given to the library when File has no more: it then ends the image cleanly.
const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

// The library's errors leave by a jump to the call that started the work; engine errors met
// inside the library's calls back wait in `pending` and are raised after the jump.
struct JpegError {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  std::exception_ptr pending;
};

void ErrorExit(j_common_ptr info) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  if (!error->pending) {
    char message[JMSG_LENGTH_MAX];
    info->err->format_message(info, message);
    rt_Warn("%s", message);
  }
  std::longjmp(error->jump, 1);
}

void EmitMessage(j_common_ptr info, int level) {
  if (level >= 0) return;  // trace messages
  char message[JMSG_LENGTH_MAX];
  info->err->format_message(info, message);
  // Bytes between markers are skipped with nothing of the picture lost; other warnings of the
  // library (data cut short, a scan it must resynchronise) leave part of it grey.
  if (info->err->msg_code == JWRN_EXTRANEOUS_DATA) rt_Note("%s", message);
  else rt_Warn("%s", message);
}

void SetUpErrors(JpegError& error) {
  jpeg_std_error(&error.pub);
  error.pub.error_exit = ErrorExit;
  error.pub.emit_message = EmitMessage;
}

// Runs an engine call from inside the library; an engine error is kept for after the jump.
template <class Call>
bool EngineCall(j_common_ptr info, Call&& call) {
  auto* error = reinterpret_cast<JpegError*>(info->err);
  try {
    call();
    return true;
  } catch (...) {
    error->pending = std::current_exception();
  }
  return false;
}

}  // namespace

struct JpegReader {
  jpeg_decompress_struct info{};
  JpegError error;
  jpeg_source_mgr source{};
  FFsJpeg* filter = nullptr;
  bool created = false, headerRead = false;
  int32_t width = 0, height = 0, components = 0;
  std::vector<uint8_t> row;
  size_t rowDelivered = 0;  // bytes of `row` already delivered
  int32_t rowsRead = 0;
  size_t skip = 0;          // bytes the library asked to skip beyond what File held

  static JpegReader* Of(j_decompress_ptr info) { return reinterpret_cast<JpegReader*>(info->client_data); }

  // Where the library stands is where File stands.
  void Point(FFs* file) {
    source.next_input_byte = file->ReadPtr;
    source.bytes_in_buffer = file->ReadPtr ? static_cast<size_t>(file->ReadLimit - file->ReadPtr) : 0;
  }
  bool AtEndOfImageMarker() const {
    return source.next_input_byte >= kEndOfImage && source.next_input_byte <= kEndOfImage + 2;
  }

  static void InitSource(j_decompress_ptr) {}
  static void TermSource(j_decompress_ptr) {}

  static boolean FillInput(j_decompress_ptr info) {
    JpegReader* self = Of(info);
    FFs* file = self->filter->File;
    self->filter->fInputTaken = true;
    const bool filled = EngineCall(reinterpret_cast<j_common_ptr>(info), [&] {
      if (file->ReadPtr) {
        file->ReadPtr = file->ReadLimit;
        file->Fill();
      }
      // Skipping goes on across refills.
      while (self->skip > 0 && file->ReadPtr) {
        const size_t n = std::min<size_t>(self->skip, file->ReadLimit - file->ReadPtr);
        file->ReadPtr += n;
        self->skip -= n;
        if (file->ReadPtr >= file->ReadLimit) file->Fill();
      }
    });
    if (!filled) ERREXIT(info, JERR_FILE_READ);
    if (file->ReadPtr && file->ReadPtr < file->ReadLimit) {
      self->Point(file);
    } else {
      self->source.next_input_byte = kEndOfImage;
      self->source.bytes_in_buffer = sizeof kEndOfImage;
    }
    return TRUE;
  }

  static void SkipInput(j_decompress_ptr info, long count) {
    if (count <= 0) return;
    JpegReader* self = Of(info);
    if (static_cast<size_t>(count) <= self->source.bytes_in_buffer) {
      self->source.next_input_byte += count;
      self->source.bytes_in_buffer -= static_cast<size_t>(count);
      return;
    }
    self->skip = static_cast<size_t>(count) - self->source.bytes_in_buffer;
    self->source.bytes_in_buffer = 0;
    FillInput(info);
  }

  void Create(FFsJpeg* owner) {
    filter = owner;
    SetUpErrors(error);
    info.err = &error.pub;
    info.client_data = this;
    jpeg_create_decompress(&info);
    created = true;
    // Whole-image buffers (progressive and multi-scan files) beyond this are refused rather
    // than allocated: a header alone can ask for gigabytes.
    info.mem->max_memory_to_use = kMaxMemory;
    source.init_source = InitSource;
    source.fill_input_buffer = FillInput;
    source.skip_input_data = SkipInput;
    source.resync_to_restart = jpeg_resync_to_restart;
    source.term_source = TermSource;
    info.src = &source;
  }

  void Destroy() {
    if (created) jpeg_destroy_decompress(&info);
    created = false;
  }
};

struct JpegWriter {
  jpeg_compress_struct info{};
  JpegError error;
  jpeg_destination_mgr destination{};
  FFsJpeg* filter = nullptr;
  bool created = false;
  std::vector<uint8_t> row;
  size_t rowFill = 0;

  static JpegWriter* Of(j_compress_ptr info) { return reinterpret_cast<JpegWriter*>(info->client_data); }

  // The library writes into File's free space.
  void Point(FFs* file) {
    destination.next_output_byte = file->WritePtr;
    destination.free_in_buffer = static_cast<size_t>(file->WriteLimit - file->WritePtr);
  }

  static void InitDestination(j_compress_ptr info) {
    JpegWriter* self = Of(info);
    FFs* file = self->filter->File;
    if (!EngineCall(reinterpret_cast<j_common_ptr>(info), [&] {
          if (file->WritePtr >= file->WriteLimit) file->FlushBuffer();
        })) {
      ERREXIT(info, JERR_FILE_WRITE);
    }
    self->Point(file);
  }

  static boolean EmptyOutput(j_compress_ptr info) {
    JpegWriter* self = Of(info);
    FFs* file = self->filter->File;
    if (!EngineCall(reinterpret_cast<j_common_ptr>(info), [&] {
          file->WritePtr = file->WriteLimit;
          file->FlushBuffer();
        })) {
      ERREXIT(info, JERR_FILE_WRITE);
    }
    if (file->WritePtr >= file->WriteLimit) ERREXIT(info, JERR_FILE_WRITE);
    self->Point(file);
    return TRUE;
  }

  static void TermDestination(j_compress_ptr info) {
    JpegWriter* self = Of(info);
    self->filter->File->WritePtr = self->destination.next_output_byte;
  }

  void Destroy() {
    if (created) jpeg_destroy_compress(&info);
    created = false;
  }
};

namespace {

// Runs the library call; false when it left by its error exit.
template <class Codec, class Call>
bool Guarded(Codec& codec, Call&& call) {
  if (setjmp(codec.error.jump)) return false;
  call();
  return true;
}

}  // namespace

FFsJpeg::FFsJpeg() = default;
FFsJpeg::~FFsJpeg() {
  if (fReader) fReader->Destroy();
  if (fWriter) fWriter->Destroy();
}

void FFsJpeg::FactoryInit(ClassRecord*) { gQuality = rt_Options::GetInt("JpegOutputQuality", kDefaultQuality); }

int FFsJpeg::SetQuality(int quality) {
  Class();
  return gQuality.exchange(quality);
}

FFsJpeg* FFsJpeg::New(FFs* file, int32_t width, int32_t height, int32_t components, uint32_t mode) {
  auto* s = FFsFilter_Make<FFsJpeg>(file, mode);
  if (mode & FFS_READ) {
    s->fReader = std::make_unique<JpegReader>();
    s->fReader->Create(s);
    return s;
  }
  s->fWriter = std::make_unique<JpegWriter>();
  JpegWriter& w = *s->fWriter;
  w.filter = s;
  SetUpErrors(w.error);
  w.info.err = &w.error.pub;
  w.info.client_data = &w;
  jpeg_create_compress(&w.info);
  w.created = true;
  w.destination.init_destination = JpegWriter::InitDestination;
  w.destination.empty_output_buffer = JpegWriter::EmptyOutput;
  w.destination.term_destination = JpegWriter::TermDestination;
  w.info.dest = &w.destination;
  static constexpr J_COLOR_SPACE kSpaces[] = {JCS_UNKNOWN, JCS_GRAYSCALE, JCS_UNKNOWN, JCS_RGB, JCS_CMYK};
  const bool started = Guarded(w, [&] {
    w.info.image_width = static_cast<JDIMENSION>(std::max(width, 0));
    w.info.image_height = static_cast<JDIMENSION>(std::max(height, 0));
    w.info.input_components = components;
    w.info.in_color_space = components >= 1 && components <= 4 ? kSpaces[components] : JCS_UNKNOWN;
    jpeg_set_defaults(&w.info);
    if (const int quality = gQuality.load()) jpeg_set_quality(&w.info, quality, TRUE);
    jpeg_start_compress(&w.info, TRUE);
  });
  if (!started) {
    const std::exception_ptr pending = w.error.pending;
    s->Release();
    if (pending) std::rethrow_exception(pending);
    RaiseError<FFsError>(FFsError::Failure);
  }
  w.row.resize(static_cast<size_t>(width) * components);
  return s;
}

// Skips bytes before the first FF (the start of the SOI marker), then reads the header and
// starts decompressing.
bool FFsJpeg::ReadHeader() {
  JpegReader& r = *fReader;
  int c;
  while ((c = FFS_PeekC(File)) >= 0 && c != 0xFF) ++File->ReadPtr;
  r.Point(File);
  const bool read = Guarded(r, [&] {
    jpeg_read_header(&r.info, TRUE);
    jpeg_start_decompress(&r.info);
  });
  if (!read) return false;
  r.headerRead = true;
  r.width = static_cast<int32_t>(r.info.output_width);
  r.height = static_cast<int32_t>(r.info.output_height);
  r.components = r.info.output_components;
  r.row.resize(static_cast<size_t>(r.width) * r.components);
  r.rowDelivered = r.row.size();
  return true;
}

// The library is done (or given up); File goes on after what it used.
void FFsJpeg::EndDecoding() {
  JpegReader& r = *fReader;
  if (!r.created) return;
  const bool all = r.headerRead && r.rowsRead == r.height;
  if (all) Guarded(r, [&] { jpeg_finish_decompress(&r.info); });
  if (File->ReadPtr && !r.AtEndOfImageMarker() && r.source.next_input_byte >= File->Buffer &&
      r.source.next_input_byte <= File->ReadLimit) {
    File->ReadPtr = const_cast<uint8_t*>(r.source.next_input_byte);
  }
  r.Destroy();
}

int FFsJpeg::Fill() {
  if (EndReached()) return 0;
  JpegReader& r = *fReader;
  if (!r.created) return Deliver(Buffer);
  auto refuse = [this, &r](FFsError::Kind kind) {
    const std::exception_ptr pending = r.error.pending;
    r.Destroy();
    if (pending) std::rethrow_exception(pending);
    RaiseError<FFsError>(kind);
  };
  if (!r.headerRead && !ReadHeader()) refuse(FFsError::DataError);
  if (r.width == 0) RaiseError<FFsError>(FFsError::Failure);
  uint8_t* out = Buffer;
  uint8_t* const end = Buffer + BufferSize;
  while (out < end) {
    if (r.rowDelivered == r.row.size()) {
      if (r.rowsRead == r.height) break;
      JSAMPROW rows[1] = {r.row.data()};
      if (!Guarded(r, [&] { jpeg_read_scanlines(&r.info, rows, 1); })) refuse(FFsError::DataError);
      ++r.rowsRead;
      r.rowDelivered = 0;
    }
    const size_t n = std::min<size_t>(r.row.size() - r.rowDelivered, end - out);
    std::memcpy(out, r.row.data() + r.rowDelivered, n);
    r.rowDelivered += n;
    out += n;
  }
  if (r.rowsRead == r.height && r.rowDelivered == r.row.size()) EndDecoding();
  return Deliver(out);
}

int FFsJpeg::GetImageInfo(int32_t* width, int32_t* height, int32_t* components) {
  if (!fReader || !fReader->created) return 0;
  if (!fReader->headerRead && !ReadHeader()) {
    fReader->error.pending = nullptr;
    return 0;
  }
  *width = fReader->width;
  *height = fReader->height;
  *components = fReader->components;
  return fInputTaken ? -1 : 1;
}

FFs* FFsJpeg::Base() {
  if (fReader && fReader->created && !fInputTaken && fReader->headerRead) {
    jpeg_abort_decompress(&fReader->info);
    fReader->headerRead = false;
    fReader->rowsRead = 0;
  }
  return File;
}

void FFsJpeg::CheckedWrite() {
  JpegWriter& w = *fWriter;
  JSAMPROW rows[1] = {w.row.data()};
  if (!Guarded(w, [&] { jpeg_write_scanlines(&w.info, rows, 1); })) {
    const std::exception_ptr pending = w.error.pending;
    w.Destroy();
    if (pending) std::rethrow_exception(pending);
    RaiseError<FFsError>(FFsError::Failure);
  }
}

int FFsJpeg::FlushBuffer() {
  JpegWriter& w = *fWriter;
  for (const uint8_t* p = Buffer; p < WritePtr;) {
    if (!w.created || w.row.empty()) RaiseError<FFsError>(FFsError::Failure);
    const size_t n = std::min<size_t>(w.row.size() - w.rowFill, WritePtr - p);
    std::memcpy(w.row.data() + w.rowFill, p, n);
    w.rowFill += n;
    p += n;
    if (w.rowFill == w.row.size()) {
      CheckedWrite();
      w.rowFill = 0;
    }
  }
  WritePtr = Buffer;
  return 1;
}

void FFsJpeg::EndEncoding() {
  FlushBuffer();
  JpegWriter& w = *fWriter;
  if (w.created && !Guarded(w, [&] { jpeg_finish_compress(&w.info); })) {
    const std::exception_ptr pending = w.error.pending;
    w.Destroy();
    if (pending) std::rethrow_exception(pending);
    RaiseError<FFsError>(FFsError::Failure);
  }
  w.Destroy();
}

void FFsJpeg::Close() {
  if (Closed) return;
  if (fWriter) {
    FFswEOD::Close();
    return;
  }
  if (fReader) EndDecoding();
  rt_ErrorValues error;
  if (!rt_Protect(error, [this] { FFsFilter::Close(); })) {
    rt_Note("ignored exception %s:%s", error.name ? error.name : "", error.Message() ? error.Message() : "");
  }
  Closed = 1;
}

}  // namespace pdfengine
