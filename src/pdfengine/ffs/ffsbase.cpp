#include "pdfengine/ffs/ffsbase.h"

#include <exception>
#include <limits>
#include <vector>

#include "pdfengine/ffs/ffspath.h"
#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/mthread.h"
#include "pdfengine/gco/rt_alloc.h"
#include "pdfengine/gco/rt_utils.h"
#include "platform/kernel/crt_files.h"

namespace pdfengine {

namespace {

// A path found on the search path: the longest file-system path as marked UTF-16.
constexpr int32_t kFoundPathSize = 2 * 4096 + 4;

constexpr FFsOSClassData kFFsOSData{{1024}, nullptr, nullptr};
constexpr FFsOSClassData kFFsBaseData{{1024}, &FFsBase::OpenFile, &FFsBase::OpenFileW};

ThreadVar* gStreamClass = nullptr;

ClassRecord* ThreadStreamClass() {
  auto* c = static_cast<ClassRecord*>(ThreadVar_Access(&gStreamClass, nullptr));
  return gco_InitClass(c ? c : &FFsBase::gClass);
}

const FFsOSClassData& OpenersOf(const ClassRecord* c) {
  while (!c->data) c = c->parent;
  return *static_cast<const FFsOSClassData*>(c->data);
}

int32_t Position(long position) {
  if (position < 0) RaiseError<FFsError>(FFsError::IOError);
  if (position > std::numeric_limits<int32_t>::max()) RaiseError<FFsError>(FFsError::LimitCheck);
  return static_cast<int32_t>(position);
}

}  // namespace

GCO_DEFINE_CLASS(FFsOS, FFs, 0, 0, &kFFsOSData);
GCO_DEFINE_CLASS(FFsBase, FFsOS, 0, 0, &kFFsBaseData);

FFs* FFsOS::Open(const char* path, uint32_t mode) {
  ClassRecord* c = ThreadStreamClass();
  return OpenersOf(c).Open(c, path, mode);
}

FFs* FFsOS::OpenW(const char16_t* path, uint32_t mode) {
  ClassRecord* c = ThreadStreamClass();
  return OpenersOf(c).OpenW(c, path, mode);
}

void FFsOS::SetStreamClass(ClassRecord* streamClass) {
  ThreadVar_Access(&gStreamClass, nullptr);
  gStreamClass->Set(streamClass);
}

FFsOS* FFsOS::NewFrame(ClassRecord* c, uint8_t* buffer, int32_t size) {
  return static_cast<FFsOS*>(FFs::New(c, buffer, size));
}

FFsOS::~FFsOS() { rt_free(fFileName); }

void FFsOS::SetFileName(const char* path) {
  rt_free(fFileName);
  fFileName = rt_strdup16(path);
}

int32_t FFsOS::SetProgress(FFsProgressFn callback, void* data) {
  fProgress = callback;
  fProgressData = data;
  fLastPercent = -1;
  fTotal = static_cast<uint32_t>(Length());
  return static_cast<int32_t>(fTotal);
}

void FFsOS::Progress() {
  // An empty file has no percentage to report.
  if (!fProgress || fTotal == 0) return;
  const int percent = static_cast<int>(static_cast<double>(fPosition) * 100.0 / static_cast<double>(fTotal));
  if (percent == fLastPercent) return;
  fLastPercent = percent;
  if (fProgress(percent, fProgressData)) RaiseError<FFsError>(FFsError::Abort);
}

const char* FFsBase::ModeString(uint32_t mode) {
  switch (mode) {
    case FFS_READ: return "rb";
    case FFS_WRITE: return "wb";
    case FFS_READ | FFS_WRITE: return "r+b";
    case FFS_WRITE | FFS_APPEND: return "ab";
    case FFS_READ | FFS_WRITE | FFS_APPEND: return "a+b";
    case FFS_WRITE | FFS_TRUNCATE: return "wb";
    case FFS_READ | FFS_WRITE | FFS_TRUNCATE: return "w+b";
    default: return nullptr;
  }
}

FFs* FFsBase::Adopt(ClassRecord* c, FILE* file, uint32_t mode, const char* path) {
  auto* s = static_cast<FFsBase*>(NewFrame(c, nullptr, 1024));
  s->fFile = file;
  s->Flags = mode | FFS_RANDOM;
  const long position = std::ftell(file);
  s->fPosition = position > 0 ? static_cast<uint32_t>(position) : 0;
  if (path) s->SetFileName(path);
  return s;
}

FFs* FFsBase::OpenFile(ClassRecord* c, const char* path, uint32_t mode) {
  const char* text = ModeString(mode);
  if (!text) RaiseError<FFsError>(FFsError::Failure);
  if (FILE* file = rt_fopen(path, text)) return Adopt(c, file, mode, path);
  if (mode != FFS_READ) return nullptr;
  std::vector<char> found(kFoundPathSize);
  if (!rt_FindFile(found.data(), kFoundPathSize, path)) return nullptr;
  FILE* file = rt_fopen(found.data(), text);
  return file ? Adopt(c, file, mode, found.data()) : nullptr;
}

FFs* FFsBase::OpenFileW(ClassRecord* c, const char16_t* path, uint32_t mode) {
  const char* text = ModeString(mode);
  if (!text) RaiseError<FFsError>(FFsError::Failure);
  const std::u16string wideMode(text, text + std::char_traits<char>::length(text));
  FILE* file = nullptr;
  if (_wfopen_s(&file, path, wideMode.c_str()) != 0 || !file) return nullptr;
  return Adopt(c, file, mode, nullptr);
}

int FFsBase::Fill() {
  if (!fFile) {
    ReadPtr = nullptr;
    return 0;
  }
  if (!ReadPtr) return 0;
  Progress();
  const size_t n = std::fread(Buffer, 1, static_cast<size_t>(BufferSize), fFile);
  if (n == 0) {
    if (std::feof(fFile)) {
      ReadPtr = ReadLimit = nullptr;
      return 0;
    }
    if (std::ferror(fFile)) RaiseError<FFsError>(FFsError::IOError);
    EmptyReadWindow();
    return 1;
  }
  ReadPtr = Buffer;
  ReadLimit = Buffer + n;
  fPosition += static_cast<uint32_t>(n);
  return 1;
}

int FFsBase::FlushBuffer() {
  const size_t n = static_cast<size_t>(WritePtr - Buffer);
  if (n == 0) return 0;
  if (fFile && std::fwrite(Buffer, 1, n, fFile) != n) RaiseError<FFsError>(FFsError::DiskFull);
  fPosition += static_cast<uint32_t>(n);
  WritePtr = Buffer;
  return 1;
}

void FFsBase::Flush() {
  if (!fFile) return;
  if (!FFS_IsWrite(this)) {
    Seek(0, FFS_END);
    return;
  }
  if (WritePtr == Buffer) return;
  FlushBuffer();
  if (std::fflush(fFile) != 0) RaiseError<FFsError>(FFsError::DiskFull);
}

int FFsBase::Seek(int32_t offset, int origin) {
  if (!fFile) return 1;
  if (FFS_IsWrite(this)) Flush();
  if (origin == FFS_CURRENT) offset -= Unread();
  EmptyReadWindow();
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (origin < FFS_BEGIN || origin > FFS_END || std::fseek(fFile, offset, kWhence[origin]) != 0) {
    RaiseError<FFsError>(FFsError::IOError);
  }
  fPosition = static_cast<uint32_t>(Position(std::ftell(fFile)));
  return 1;
}

int32_t FFsBase::Tell() {
  if (!fFile) RaiseError<FFsError>(FFsError::IOError);
  if (FFS_IsWrite(this)) Flush();
  return static_cast<int32_t>(fPosition) - Unread();
}

int32_t FFsBase::Length() {
  if (!fFile) return 0;
  const long saved = std::ftell(fFile);
  std::fseek(fFile, 0, SEEK_END);
  const long length = std::ftell(fFile);
  std::fseek(fFile, saved, SEEK_SET);
  return Position(length);
}

// The FILE is closed whatever the flush met; a written file that could not be completed (its
// flush or the close itself failed) is reported after that.
void FFsBase::Close() {
  if (Closed) return;
  std::exception_ptr error;
  if (fFile && FFS_IsWrite(this)) {
    try {
      Flush();
    } catch (...) {
      error = std::current_exception();
    }
  }
  bool closeFailed = false;
  if (fFile) {
    closeFailed = std::fclose(fFile) != 0 && FFS_IsWrite(this);
    fFile = nullptr;
  }
  FFs::Close();
  if (error) std::rethrow_exception(error);
  if (closeFailed) RaiseError<FFsError>(FFsError::DiskFull);
}

}  // namespace pdfengine
