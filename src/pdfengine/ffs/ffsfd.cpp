#include "pdfengine/ffs/ffsfd.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "pdfengine/gco/errmgr.h"

namespace pdfengine {

namespace {

constexpr FFsClassData kFFsDescriptorWriterData{64 << 10};

}  // namespace

GCO_DEFINE_CLASS(FFsDescriptorWriter, FFs, 0, 0, &kFFsDescriptorWriterData);

FFsDescriptorWriter* FFsDescriptorWriter::New(int descriptor) {
  const int own = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
  if (own < 0) return nullptr;
  auto* s = static_cast<FFsDescriptorWriter*>(FFs::New(gco_InitClass(&gClass), nullptr, 0));
  s->fDescriptor = own;
  s->Flags = FFS_WRITE | FFS_RANDOM;
  return s;
}

int FFsDescriptorWriter::FlushBuffer() {
  const uint8_t* data = Buffer;
  size_t left = static_cast<size_t>(WritePtr - Buffer);
  if (left == 0) return 0;
  while (left > 0 && !fFailed) {
    const ssize_t put = ::pwrite(fDescriptor, data, left, static_cast<off_t>(fAt));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      fFailed = true;
      break;
    }
    data += put;
    left -= static_cast<size_t>(put);
    fAt += put;
  }
  fAt += static_cast<int64_t>(left);  // what the file did not take still counts where it went
  fLength = std::max(fLength, fAt);
  WritePtr = Buffer;
  return 1;
}

void FFsDescriptorWriter::Flush() { FlushBuffer(); }

int32_t FFsDescriptorWriter::Tell() {
  const int64_t at = fAt + (WritePtr - Buffer);
  if (at > std::numeric_limits<int32_t>::max()) RaiseError<FFsError>(FFsError::LimitCheck);
  return static_cast<int32_t>(at);
}

int32_t FFsDescriptorWriter::Length() {
  const int64_t length = std::max<int64_t>(fLength, fAt + (WritePtr - Buffer));
  if (length > std::numeric_limits<int32_t>::max()) RaiseError<FFsError>(FFsError::LimitCheck);
  return static_cast<int32_t>(length);
}

int FFsDescriptorWriter::Seek(int32_t offset, int origin) {
  const int64_t here = fAt + (WritePtr - Buffer);
  int64_t target = offset;
  if (origin == FFS_CURRENT) target += here;
  else if (origin == FFS_END) target += std::max(fLength, here);
  if (target == here) return 1;
  FlushBuffer();
  int result = 1;
  if (target < 0 || target > fLength) {
    target = std::clamp<int64_t>(target, 0, fLength);
    result = 0;
  }
  fAt = target;
  return result;
}

int FFsDescriptorWriter::Fill() {
  ReadPtr = nullptr;
  return 0;
}

void FFsDescriptorWriter::Close() {
  if (Closed) return;
  FlushBuffer();
  if (fDescriptor >= 0) ::close(fDescriptor);
  fDescriptor = -1;
  FFs::Close();
}

}  // namespace pdfengine
