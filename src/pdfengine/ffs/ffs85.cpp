#include "pdfengine/ffs/ffs85.h"

#include <cstring>

#include "pdfengine/gco/errmgr.h"

namespace pdfengine {

GCO_DEFINE_CLASS(FFs85, FFswEOD);

namespace {
constexpr int32_t kLineLength = 70;
constexpr uint32_t kPowers[5] = {85u * 85 * 85 * 85, 85u * 85 * 85, 85u * 85, 85u, 1u};
}  // namespace

FFs85* FFs85::New(FFs* file, uint32_t mode) { return FFsFilter_Make<FFs85>(file, mode); }

// The first `bytes` bytes of the group, most significant first.
uint8_t* FFs85::PutGroup(uint8_t* out, int bytes) {
  for (int i = 0; i < bytes; ++i) *out++ = static_cast<uint8_t>(fGroup >> (24 - 8 * i));
  fGroup = 0;
  fCount = 0;
  return out;
}

int FFs85::Fill() {
  if (EndReached()) return 0;
  uint8_t* out = Buffer;
  uint8_t* const end = Buffer + BufferSize;
  while (end - out >= 4 && !EndOfData) {
    const int c = FFS_GetC(File);
    if (c >= 0 && c < '!') continue;
    if (c >= '!' && c <= 'u') {
      fGroup = fGroup * 85 + static_cast<uint64_t>(c - '!');
      if (++fCount == 5) {
        if (fGroup > 0xFFFFFFFFu) EndOfData = 1;  // beyond four bytes: damaged
        else out = PutGroup(out, 4);
      }
    } else if (c == 'z' && fCount == 0) {
      std::memset(out, 0, 4);
      out += 4;
    } else if (c == '~' && FFS_GetC(File) == '>' && fCount != 1) {
      // The last group, completed with 'u' characters as it was cut from one.
      const int bytes = fCount ? fCount - 1 : 0;
      for (int i = fCount; i < 5; ++i) fGroup = fGroup * 85 + ('u' - '!');
      if (fCount && fGroup <= 0xFFFFFFFFu) out = PutGroup(out, bytes);
      EndOfData = 1;
    } else {
      EndOfData = 1;  // damaged, or the data ended without "~>"
    }
  }
  if (!EndOfData) {
    int c;
    while ((c = FFS_PeekC(File)) >= 0 && c < '!') ++File->ReadPtr;
    if (c == '~') {
      ++File->ReadPtr;
      if (FFS_GetC(File) != '>') RaiseError<FFsError>(FFsError::DataError);
      EndOfData = 1;
    }
  }
  return Deliver(out);
}

void FFs85::WriteGroup(int characters) {
  char text[5];
  uint64_t value = fGroup;
  for (int i = 0; i < 5; ++i) {
    text[i] = static_cast<char>('!' + value / kPowers[i]);
    value %= kPowers[i];
  }
  File->Write(text, characters);
  fLine += characters;
}

int FFs85::FlushBuffer() {
  for (const uint8_t* p = Buffer; p < WritePtr; ++p) {
    fGroup = fGroup << 8 | *p;
    if (++fCount < 4) continue;
    if (fGroup == 0) {
      FFS_PutC(File, 'z');
      ++fLine;
    } else {
      WriteGroup(5);
    }
    fGroup = 0;
    fCount = 0;
    if (fLine >= kLineLength) {
      FFS_PutC(File, '\n');
      fLine = 0;
    }
  }
  WritePtr = Buffer;
  return 1;
}

void FFs85::EndEncoding() {
  FlushBuffer();
  if (fCount > 0) {
    const int characters = fCount + 1;
    fGroup <<= 8 * (4 - fCount);
    WriteGroup(characters);
    fGroup = 0;
    fCount = 0;
  }
  File->Write("~>", 2);
}

}  // namespace pdfengine
