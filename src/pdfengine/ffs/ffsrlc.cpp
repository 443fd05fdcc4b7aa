#include "pdfengine/ffs/ffsrlc.h"

#include <algorithm>
#include <cstring>

namespace pdfengine {

GCO_DEFINE_CLASS(FFsRlc, FFswEOD);

namespace {
constexpr int kEndOfData = 128;
constexpr int32_t kLongestRun = 128;
}  // namespace

FFsRlc* FFsRlc::New(FFs* file, int32_t recordLength, uint32_t mode) {
  const bool records = (mode & FFS_WRITE) && recordLength > 0;
  // A record fills the whole window, so that each flush is one record.
  auto* s = FFsFilter_Make<FFsRlc>(file, mode, nullptr, records ? recordLength : 0);
  if (records) s->fRecordLength = recordLength;
  return s;
}

int FFsRlc::Fill() {
  if (EndReached()) return 0;
  uint8_t* out = Buffer;
  uint8_t* const end = Buffer + BufferSize;
  while (end - out >= kLongestRun) {
    const int length = FFS_GetC(File);
    if (length < 0 || length == kEndOfData) {
      EndOfData = 1;
      break;
    }
    if (length < kEndOfData) {
      const int32_t n = File->Read(out, length + 1);
      out += n;
      if (n < length + 1) {
        EndOfData = 1;
        break;
      }
    } else {
      const int byte = FFS_GetC(File);
      if (byte < 0) {
        EndOfData = 1;
        break;
      }
      std::memset(out, byte, 257 - length);
      out += 257 - length;
    }
  }
  // The end marker is taken now, so that the data ends without another fill.
  if (!EndOfData && FFS_PeekC(File) == kEndOfData) {
    ++File->ReadPtr;
    EndOfData = 1;
  }
  return Deliver(out);
}

void FFsRlc::WriteLiterals(const uint8_t* bytes, int32_t count) {
  while (count > 0) {
    const int32_t n = std::min(count, kLongestRun);
    FFS_PutC(File, static_cast<uint8_t>(n - 1));
    File->Write(bytes, n);
    bytes += n;
    count -= n;
  }
}

// Repeats of two or more equal bytes become runs, everything between them literals. Unless
// everything must go out, the last 128 bytes wait for more data, and so do literals short of
// a whole run of 128: a run that crosses the end of the buffer then stays whole.
int FFsRlc::FlushBuffer() {
  const int32_t pending = static_cast<int32_t>(WritePtr - Buffer);
  const bool all = fFinal || fRecordLength > 0;
  const int32_t scanEnd = all ? pending : std::max(pending - kLongestRun, 0);
  int32_t literals = 0, i = 0;
  while (i < scanEnd) {
    int32_t j = i + 1;
    while (j < pending && Buffer[j] == Buffer[i] && j - i < kLongestRun) ++j;
    if (j - i < 2) {
      ++i;
      continue;
    }
    WriteLiterals(Buffer + literals, i - literals);
    FFS_PutC(File, static_cast<uint8_t>(257 - (j - i)));
    FFS_PutC(File, Buffer[i]);
    literals = i = j;
  }
  int32_t literalEnd = all ? pending : literals + (i - literals) / kLongestRun * kLongestRun;
  WriteLiterals(Buffer + literals, literalEnd - literals);
  const int32_t kept = pending - literalEnd;
  std::memmove(Buffer, Buffer + literalEnd, kept);
  WritePtr = Buffer + kept;
  WriteLimit = Buffer + BufferSize;
  return 1;
}

void FFsRlc::Flush() {
  fFinal = true;
  try {
    FFswEOD::Flush();
  } catch (...) {
    fFinal = false;
    throw;
  }
  fFinal = false;
}

void FFsRlc::EndEncoding() {
  Flush();
  FFS_PutC(File, kEndOfData);
}

}  // namespace pdfengine
