#include "pdfengine/ffs/ffslzw.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "pdfengine/gco/errmgr.h"
#include "pdfengine/gco/rt_alloc.h"

namespace pdfengine {

namespace {

// The decoder's buffer always has room for the longest string.
constexpr int32_t kLongestString = 4096;
constexpr FFsClassData kLzwData{2 * kLongestString + 2};
constexpr int kHashSize = 5021;  // a prime above the number of codes
// Strings of earlier windows copied from history rather than spelt out from the table.
constexpr int64_t kHistory = 1 << 15;
constexpr int kBlock = 16;

}  // namespace

GCO_DEFINE_CLASS(FFsLzw, FFswEOD, 0, 0, &kLzwData);

FFsLzw* FFsLzw::New(FFs* file, uint32_t mode, int earlyChange) {
  return NewCodec(file, mode, 9, 12, 256, 257, false, earlyChange);
}

FFsLzw* FFsLzw::NewCodec(FFs* file, uint32_t mode, int initialWidth, int maxWidth, int clearCode, int endCode,
                         bool leastSignificantFirst, int earlyChange) {
  rt_Check(!(leastSignificantFirst && (mode & FFS_WRITE)), "assert: !lsb");
  rt_Check(initialWidth >= 9 && initialWidth <= maxWidth && maxWidth <= 12 && clearCode >= 256 &&
               endCode >= 256 && std::max(clearCode, endCode) + 1 < (1 << maxWidth),
           "assert: a sound LZW codec");
  auto* s = FFsFilter_Make<FFsLzw>(file, mode);
  s->fInitialWidth = initialWidth;
  s->fMaxWidth = maxWidth;
  s->fClear = clearCode;
  s->fEnd = endCode;
  s->fFirstFree = std::max(clearCode, endCode) + 1;
  s->fLsb = leastSignificantFirst;
  s->fEarly = earlyChange ? 1 : 0;
  s->fTable = static_cast<Entry*>(rt_clallocX(1 << maxWidth, sizeof(Entry)));
  for (int i = 0; i < 256; ++i) s->fTable[i] = {0, 1, static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0};
  s->ResetTable();
  if (mode & FFS_READ) {
    s->fHistory = static_cast<uint8_t*>(rt_alloc(static_cast<int32_t>(kHistory + kBlock)));
  }
  if (mode & FFS_WRITE) {
    s->fHashKeys = static_cast<int32_t*>(rt_clallocX(kHashSize, sizeof(int32_t)));
    s->fHashCodes = static_cast<uint16_t*>(rt_allocX(kHashSize, sizeof(uint16_t)));
    s->PutCode(s->fClear);
  }
  return s;
}

FFsLzw::~FFsLzw() {
  rt_free(fTable);
  rt_free(fHistory);
  rt_free(fHashKeys);
  rt_free(fHashCodes);
}

void FFsLzw::ResetTable() {
  fNext = fFirstFree;
  fWidth = fInitialWidth;
  if (fHashKeys) std::memset(fHashKeys, 0, kHashSize * sizeof(int32_t));
}

bool FFsLzw::TakeBits() {
  const int byte = FFS_GetC(File);
  if (byte < 0) return false;
  if (fLsb) fBits |= static_cast<uint32_t>(byte) << fBitCount;
  else fBits = fBits << 8 | static_cast<uint32_t>(byte);
  fBitCount += 8;
  return true;
}

// The next code; without refill only from what File holds already, and then untaken.
int FFsLzw::NextCode(bool refill) {
  if (!refill) {
    const ptrdiff_t buffered = File->ReadPtr ? File->ReadLimit - File->ReadPtr : 0;
    if (fBitCount + 8 * buffered < fWidth) return -1;
  }
  while (fBitCount < fWidth) {
    if (!TakeBits()) return -1;
  }
  const uint32_t mask = (1u << fWidth) - 1;
  if (fLsb) return static_cast<int>(fBits & mask);
  return static_cast<int>(fBits >> (fBitCount - fWidth) & mask);
}

// Writes a string at out: copied from `source`, where it was last written, when that lies in
// the window being filled, else spelt out from the table. The copy goes in blocks of 16 bytes
// when the window has room for the last block's overshoot, which the following strings
// overwrite. The bytes it needs lie wholly before out, but a block's overshoot may reach into
// what it writes: each block is one load and one store (memmove), so the string's own bytes
// always arrive intact.
inline void FFsLzw::PutString(const Entry* table, int code, int length, const uint8_t* source, uint8_t* out,
                              uint8_t* end) {
  if (source) {
    if (end - out >= length + kBlock) {
      for (int i = 0; i < length; i += kBlock) std::memmove(out + i, source + i, kBlock);
    } else {
      std::memcpy(out, source, static_cast<size_t>(length));
    }
    return;
  }
  int walk = code;
  for (int i = length - 1; i > 0; --i) {
    out[i] = table[walk].last;
    walk = table[walk].prefix;
  }
  out[0] = static_cast<uint8_t>(walk);
}

inline const uint8_t* FFsLzw::StringSource(int64_t from, int length, const uint8_t* start, int64_t windowPos) const {
  if (from >= windowPos) return start + (from - windowPos);
  // A code defined by the last string of a window and the first byte of the next lies in both:
  // it is spelt out, as are strings older than the history and those its ring's end would cut.
  const int64_t ring = from & (kHistory - 1);
  if (from + length > windowPos || windowPos - from > kHistory || ring + length > kHistory) return nullptr;
  return fHistory + ring;
}

void FFsLzw::KeepHistory(const uint8_t* bytes, int64_t count, int64_t at) {
  if (count > kHistory) {
    bytes += count - kHistory;
    at += count - kHistory;
    count = kHistory;
  }
  const int64_t ring = at & (kHistory - 1);
  const int64_t first = std::min(count, kHistory - ring);
  std::memcpy(fHistory + ring, bytes, static_cast<size_t>(first));
  std::memcpy(fHistory, bytes + first, static_cast<size_t>(count - first));
}

uint8_t* FFsLzw::DecodeFirst(int code, uint8_t* out) {
  if (code == fClear) {
    ResetTable();
    fPrevious = -1;
    fStarted = true;
    return out;
  }
  if (code == fEnd) {
    EndOfData = 1;
    return out;
  }
  if (!fStarted || code > fNext || (fPrevious < 0 && code >= 256)) RaiseError<Error>(Error::DataError);
  *out++ = static_cast<uint8_t>(code);
  fPrevious = code;
  fPreviousAt = fWindowPos + (out - 1 - fWindowStart);
  return out;
}

// While a window is filled the decoder's state is held in locals: the bytes it writes could
// alias every member, and each code would otherwise reload them all. The members are brought up
// to date around the rare codes (clear, end, the first after a clear) and the slow refill.
uint8_t* FFsLzw::DecodeInto(uint8_t* out, uint8_t* const end) {
  return fLsb ? DecodeWindow<true>(out, end) : DecodeWindow<false>(out, end);
}

// The bit order is fixed for the whole loop, so that each code's bits are taken without a test.
// While eight bytes of File's window remain, the bits come from one unaligned load a code into a
// 64-bit accumulator (most significant bit first: its valid bits at the top; least: at the
// bottom). The load may take more bytes than the codes so far need; whenever the members are
// brought up to date, the whole bytes beyond what a byte-at-a-time reader would hold go back to
// File, so that its state and what it leaves in File stay exactly those.
template <bool kLsb>
uint8_t* FFsLzw::DecodeWindow(uint8_t* out, uint8_t* const end) {
  uint8_t* const start = out;
  fWindowStart = start;
  Entry* const table = fTable;
  const int64_t windowPos = fWindowPos;
  const int maxWidth = fMaxWidth, tableSize = 1 << maxWidth, clear = fClear, endCode = fEnd, early = fEarly;
  constexpr bool lsb = kLsb;
  FFs* const file = File;
  uint8_t* in = file->ReadPtr;
  const uint8_t* limit = file->ReadLimit;
  uint64_t bits = 0;
  int bitCount = 0, width = fWidth, next = fNext, previous = fPrevious;
  int64_t previousAt = fPreviousAt;
  // The last code's table entry, and the code whose addition widens the codes.
  int previousLength = 0, previousFirst = 0, widening = 0;
  // Stores the state, `held` bits at least (those of a code looked at but not taken) and fewer
  // than eight more, as the byte-at-a-time reader holds them.
  auto keep = [&](int held) {
    if (bitCount >= held + 8) {
      const int back = (bitCount - held) >> 3;
      in -= back;
      bitCount -= 8 * back;
    }
    file->ReadPtr = in;
    if constexpr (lsb) fBits = static_cast<uint32_t>(bits & ((uint64_t{1} << bitCount) - 1));
    else fBits = bitCount ? static_cast<uint32_t>(bits >> (64 - bitCount)) : 0;
    fBitCount = bitCount;
    fWidth = width;
    fNext = next;
    fPrevious = previous;
    fPreviousAt = previousAt;
  };
  auto take = [&] {
    in = file->ReadPtr;
    limit = file->ReadLimit;
    bitCount = fBitCount;
    const uint64_t held = bitCount ? fBits & ((uint64_t{1} << bitCount) - 1) : 0;
    if constexpr (lsb) bits = held;
    else bits = bitCount ? held << (64 - bitCount) : 0;
    width = fWidth;
    next = fNext;
    previous = fPrevious;
    previousAt = fPreviousAt;
    if (previous >= 0) {
      previousLength = table[previous].length;
      previousFirst = table[previous].first;
    }
    // The width grows when the code just added, plus the early change, plus one reaches the
    // next power of two.
    widening = width < maxWidth ? (1 << width) - early - 1 : -1;
  };
  take();
  bool ended = EndOfData;
  int held = 0;  // the bits of the code the loop stopped at, untaken
  while (out < end && !ended) {
    if (limit - in >= 8) {
      uint64_t word;
      std::memcpy(&word, in, sizeof word);
      if constexpr (lsb) {
        if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
        bits |= word << bitCount;
      } else {
        if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
        bits |= word >> bitCount;
      }
      in += (63 - bitCount) >> 3;
      bitCount |= 56;
    } else if (bitCount < width) {
      if (limit - in >= 2) {
        // Two bytes are more than a code needs.
        for (; bitCount < width; bitCount += 8) {
          if constexpr (lsb) bits |= static_cast<uint64_t>(*in++) << bitCount;
          else bits |= static_cast<uint64_t>(*in++) << (56 - bitCount);
        }
      } else {
        keep(0);
        const int taken = NextCode(true);
        take();
        if (taken < 0) {
          EndOfData = 1;
          held = 64;  // the input has ended: every byte stays taken
          break;
        }
      }
    }
    const int code = static_cast<int>(lsb ? bits & ((1u << width) - 1) : bits >> (64 - width));
    if (previous < 0 || code > next || code == clear || code == endCode) {
      bitCount -= width;
      if constexpr (lsb) bits >>= width;
      else bits <<= width;
      keep(0);
      out = DecodeFirst(code, out);
      take();
      ended = EndOfData;
      continue;
    }
    // A code after another of the same table: its string, then the table's new entry, the
    // previous string and the first byte of this one. The code being defined is the previous
    // string and its own first byte.
    const bool defining = code == next;
    const int known = defining ? previous : code;
    const Entry& entry = table[known];
    const int length = entry.length;
    // A string that does not fit waits, its code untaken, for the next window.
    if (end - out < std::max(length, 1) + (defining ? 1 : 0)) {
      held = width;
      break;
    }
    bitCount -= width;
    if constexpr (lsb) bits >>= width;
    else bits <<= width;
    const int64_t here = windowPos + (out - start);
    // Single bytes (and codes between the byte values and the first free code, which have no
    // string) are the code itself.
    const uint8_t first = length <= 1 ? static_cast<uint8_t>(known) : entry.first;
    if (length <= 1) {
      *out = first;
    } else {
      const int64_t from = defining ? previousAt : entry.writtenAt;
      PutString(table, known, length, StringSource(from, length, start, windowPos), out, end);
    }
    out += length;
    if (defining) *out++ = first;
    if (next < tableSize) {
      table[next] = {previousAt, static_cast<uint16_t>(previousLength + 1), static_cast<uint8_t>(previousFirst), first,
                     static_cast<uint16_t>(previous)};
      if (next == widening) {
        ++width;
        widening = width < maxWidth ? (1 << width) - early - 1 : -1;
      }
      ++next;
    }
    // The entry of the code defined is the one just made.
    if (defining) {
      ++previousLength;
    } else {
      previousLength = length;
      previousFirst = entry.first;
    }
    table[code].writtenAt = here;
    previous = code;
    previousAt = here;
  }
  keep(held);
  KeepHistory(start, out - start, fWindowPos);
  fWindowPos += out - start;
  // An end code already at hand ends the data now, without another fill.
  if (!EndOfData && NextCode(false) == fEnd) {
    fBitCount -= fWidth;
    if (fLsb) fBits >>= fWidth;
    EndOfData = 1;
  }
  return out;
}

int FFsLzw::Fill() {
  if (EndReached()) return 0;
  return Deliver(DecodeInto(Buffer, Buffer + BufferSize));
}

int32_t FFsLzw::Read(void* destination, int32_t count) {
  return ReadInPlace(destination, count, kLongestString, [this](uint8_t* out, uint8_t* end) { return DecodeInto(out, end); });
}

void FFsLzw::PutCode(int code) {
  fBits = fBits << fWidth | static_cast<uint32_t>(code);
  fBitCount += fWidth;
  while (fBitCount >= 8) {
    fBitCount -= 8;
    FFS_PutC(File, static_cast<uint8_t>(fBits >> fBitCount));
  }
  fBits &= (1u << fBitCount) - 1;
}

int FFsLzw::Find(int prefix, uint8_t byte) const {
  const int32_t key = (prefix << 8 | byte) + 1;
  for (int slot = key % kHashSize;; slot = (slot + 1) % kHashSize) {
    if (fHashKeys[slot] == 0) return -1;
    if (fHashKeys[slot] == key) return fHashCodes[slot];
  }
}

void FFsLzw::Add(int prefix, uint8_t byte) {
  const int32_t key = (prefix << 8 | byte) + 1;
  int slot = key % kHashSize;
  while (fHashKeys[slot] != 0) slot = (slot + 1) % kHashSize;
  fHashKeys[slot] = key;
  fHashCodes[slot] = static_cast<uint16_t>(fNext);
}

int FFsLzw::FlushBuffer() {
  const int tableSize = 1 << fMaxWidth;
  for (const uint8_t* p = Buffer; p < WritePtr; ++p) {
    if (fPrevious < 0) {
      fPrevious = *p;
      continue;
    }
    const int extended = Find(fPrevious, *p);
    if (extended >= 0) {
      fPrevious = extended;
      continue;
    }
    PutCode(fPrevious);
    Add(fPrevious, *p);
    if (fNext + fEarly == (1 << fWidth) && fWidth < fMaxWidth) ++fWidth;
    if (fNext == tableSize - 2) {
      PutCode(fClear);
      ResetTable();
    } else {
      ++fNext;
    }
    fPrevious = *p;
  }
  WritePtr = Buffer;
  return 1;
}

void FFsLzw::EndEncoding() {
  FlushBuffer();
  if (fPrevious >= 0) {
    PutCode(fPrevious);
    // The decoder adds an entry for this last code before it reads the end code.
    if (fNext + fEarly == (1 << fWidth) && fWidth < fMaxWidth) ++fWidth;
  }
  PutCode(fEnd);
  if (fBitCount > 0) FFS_PutC(File, static_cast<uint8_t>(fBits << (8 - fBitCount)));
  fBitCount = 0;
}

}  // namespace pdfengine
