#include "pdfengine/ffs/ffsflate.h"

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"

namespace pdfengine {

GCO_DEFINE_CLASS(FFsFlate, FFswEOD);

namespace {

constexpr int kLevel = 6;
constexpr int kMemoryLevel = 8;

voidpf EngineAlloc(voidpf, uInt count, uInt size) {
  return rt_allocX(static_cast<int32_t>(count), static_cast<int32_t>(size));
}
void EngineFree(voidpf, voidpf memory) { rt_free(memory); }

}  // namespace

FFsFlate* FFsFlate::New(FFs* file, uint32_t mode) { return Make(file, mode, true); }
FFsFlate* FFsFlate::NewRaw(FFs* file, uint32_t mode) { return Make(file, mode, false); }

FFsFlate* FFsFlate::Make(FFs* file, uint32_t mode, bool framed) {
  rt_Check(mode == FFS_READ || mode == FFS_WRITE, "assert: mode == FFS_READ || mode == FFS_WRITE");
  auto* s = FFsFilter_Make<FFsFlate>(file, mode);
  s->FStr.zalloc = EngineAlloc;
  s->FStr.zfree = EngineFree;
  s->FStr.opaque = nullptr;
  // A reader's zlib always inflates raw data: the frame reads the zlib format around it.
  s->fFramed = framed;
  const int result = mode == FFS_READ ? inflateInit2(&s->FStr, -MAX_WBITS)
                                      : deflateInit2(&s->FStr, kLevel, Z_DEFLATED, framed ? MAX_WBITS : -MAX_WBITS,
                                                     kMemoryLevel, Z_DEFAULT_STRATEGY);
  if (result != Z_OK) {
    s->Release();
    return nullptr;
  }
  s->fStarted = true;
  return s;
}

FFsFlate::~FFsFlate() {
  if (!fStarted) return;
  if (FFS_IsRead(this)) inflateEnd(&FStr);
  else deflateEnd(&FStr);
}

void FFsFlate::Consumed(FFs* file, const Bytef* at, uint8_t* limit, uint8_t** pointer) {
  rt_Check(at >= file->Buffer && at <= limit, "assert: zlib stays inside the window");
  *pointer = const_cast<uint8_t*>(at);
}

uint8_t* FFsFlate::Inflate(uint8_t* out, uint8_t* end) {
  FStr.next_out = out;
  FStr.avail_out = static_cast<uInt>(end - out);
  int result = Z_OK;
  while (FStr.avail_out > 0 && result == Z_OK) {
    if (File->ReadPtr && File->ReadPtr >= File->ReadLimit) File->Fill();
    if (!File->ReadPtr) {
      // The source has ended, but zlib may still hold bytes decoded from its last input that an
      // earlier call had no room for: it is asked once more, with no input, as zlib's own
      // callers do. Nothing more to give is the end of what the data holds.
      FStr.next_in = nullptr;
      FStr.avail_in = 0;
      result = fFramed ? fFrame.Inflate(&FStr) : inflate(&FStr, Z_NO_FLUSH);
      if (result == Z_BUF_ERROR) result = Z_OK;
      break;
    }
    if (File->ReadPtr == File->ReadLimit) continue;
    FStr.next_in = File->ReadPtr;
    FStr.avail_in = static_cast<uInt>(File->ReadLimit - File->ReadPtr);
    result = fFramed ? fFrame.Inflate(&FStr) : inflate(&FStr, Z_NO_FLUSH);
    Consumed(File, FStr.next_in, File->ReadLimit, &File->ReadPtr);
    // Input used up with room left: the next window is fetched.
    if (result == Z_BUF_ERROR && FStr.avail_in == 0) result = Z_OK;
  }
  switch (result) {
    case Z_OK:
      break;
    case Z_STREAM_END:
    case Z_NEED_DICT:
      EndOfData = 1;
      break;
    case Z_DATA_ERROR:
      rt_Warn("Flate data damaged: %s", FStr.msg ? FStr.msg : "invalid data");
      EndOfData = 1;
      break;
    default:
      RaiseError<FFsError>(FFsError::DataError);
  }
  return FStr.next_out;
}

int FFsFlate::Fill() {
  if (EndReached()) return 0;
  return Deliver(Inflate(Buffer, Buffer + BufferSize));
}

int32_t FFsFlate::Read(void* destination, int32_t count) {
  return ReadInPlace(destination, count, BufferSize, [this](uint8_t* out, uint8_t* end) { return Inflate(out, end); });
}

int FFsFlate::FlushBuffer() {
  if (WritePtr == Buffer) return 0;
  FStr.next_in = Buffer;
  FStr.avail_in = static_cast<uInt>(WritePtr - Buffer);
  while (FStr.avail_in > 0) {
    if (File->WritePtr >= File->WriteLimit) File->FlushBuffer();
    FStr.next_out = File->WritePtr;
    FStr.avail_out = static_cast<uInt>(File->WriteLimit - File->WritePtr);
    // A deflate that cannot go on would leave the data in the buffer for ever.
    if (deflate(&FStr, Z_NO_FLUSH) != Z_OK) RaiseError<FFsError>(FFsError::IOError);
    Consumed(File, FStr.next_out, File->WriteLimit, &File->WritePtr);
  }
  WritePtr = Buffer;
  return 1;
}

void FFsFlate::EndEncoding() {
  if (fStarted) {
    FlushBuffer();
    FStr.avail_in = 0;
    for (int result = Z_OK; result != Z_STREAM_END;) {
      if (File->WritePtr >= File->WriteLimit) File->FlushBuffer();
      FStr.next_out = File->WritePtr;
      FStr.avail_out = static_cast<uInt>(File->WriteLimit - File->WritePtr);
      result = deflate(&FStr, Z_FINISH);
      Consumed(File, FStr.next_out, File->WriteLimit, &File->WritePtr);
      if (result != Z_OK && result != Z_STREAM_END) RaiseError<FFsError>(FFsError::IOError);
    }
    FFswEOD::Flush();
  }
}

Generic* FFsFlate::Clone() const {
  if (Flags != FFS_READ || !ReadLimit || Closed) return nullptr;
  auto* fileClone = static_cast<FFs*>(File->Clone());
  if (!fileClone) return nullptr;
  auto* copy = static_cast<uint8_t*>(rt_memdup(Buffer, BufferSize));
  auto* clone = static_cast<FFsFlate*>(FFsFilter::NewBuffered(ClassOf(), fileClone, FFS_READ, copy, BufferSize));
  fileClone->Release();
  clone->OwnsBuffer = 1;
  clone->EndOfData = EndOfData;
  if (ReadPtr) {
    clone->ReadPtr = copy + (ReadPtr - Buffer);
    clone->ReadLimit = copy + (ReadLimit - Buffer);
  } else {
    clone->ReadPtr = nullptr;
    clone->ReadLimit = copy + (ReadLimit - Buffer);
  }
  if (inflateCopy(&clone->FStr, const_cast<z_stream*>(&FStr)) != Z_OK) {
    clone->Release();
    return nullptr;
  }
  clone->fStarted = true;
  clone->fFramed = fFramed;
  clone->fFrame = fFrame;
  return clone;
}

}  // namespace pdfengine
