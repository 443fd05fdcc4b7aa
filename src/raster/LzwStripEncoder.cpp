#include "raster/LzwStripEncoder.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace OXU {
namespace {

constexpr uint32_t kClear = 256;
constexpr uint32_t kEndOfInformation = 257;
constexpr int kFirstCode = 258;
constexpr int kMinBits = 9;
// The table counts as full one code short of 12 bits' last.
constexpr int kFullAt = (1 << 12) - 2;
constexpr int64_t kCheckGap = 10000;

constexpr int MaxCode(int bits) { return (1 << bits) - 1; }

// Bytes that the codes of `count` input bytes can take: a 12-bit code a byte at most, a CLEAR
// for each table filled or ratio checked, and the bits pending before them.
constexpr size_t CodeRoom(size_t count) { return count + count / 2 + count / 1024 + 32; }

}  // namespace

LzwStripEncoder::LzwStripEncoder(size_t bytesAhead)
    : table_(kernel::AllocateLarge(kTableBytes)),
      made_(new (std::nothrow) uint32_t[1 << 12]),
      ready_(table_ != nullptr && made_ != nullptr),
      nextCode_(kFirstCode),
      codeBits_(kMinBits),
      checkpoint_(kCheckGap) {
  Reserve(CodeRoom(bytesAhead));
}

uint16_t* LzwStripEncoder::Table() const { return reinterpret_cast<uint16_t*>(table_.get()); }

bool LzwStripEncoder::Reserve(size_t more) {
  if (!ready_) return false;
  if (size_ + more <= capacity_) return true;
  const size_t capacity = std::max(size_ + more, capacity_ * 2);
  kernel::LargeBlock grown = kernel::AllocateLarge(capacity);
  if (grown == nullptr) return ready_ = false;
  if (size_ > 0) std::memcpy(grown.get(), out_.get(), size_);
  out_ = std::move(grown);
  capacity_ = capacity;
  return true;
}

// The encoder's state in locals while a run of bytes is encoded: the output bytes could alias
// any member, and the compiler would reload them all after every byte written.
struct LzwStripEncoder::Pass {
  LzwStripEncoder& encoder;
  uint64_t pending = encoder.pending_;
  int pendingBits = encoder.pendingBits_;
  int codeBits = encoder.codeBits_;
  int nextCode = encoder.nextCode_;
  int64_t bytesIn = encoder.bytesIn_;
  int64_t bitsOut = encoder.bitsOut_;
  int madeCount = encoder.madeCount_;
  uint8_t* out = encoder.out_.get() + encoder.size_;

  ~Pass() {
    encoder.pending_ = pending;
    encoder.pendingBits_ = pendingBits;
    encoder.codeBits_ = codeBits;
    encoder.nextCode_ = nextCode;
    encoder.bytesIn_ = bytesIn;
    encoder.bitsOut_ = bitsOut;
    encoder.madeCount_ = madeCount;
    encoder.size_ = static_cast<size_t>(out - encoder.out_.get());
  }

  void Put(uint32_t code) {
    pending = (pending << codeBits) | code;
    pendingBits += codeBits;
    bitsOut += codeBits;
    if (pendingBits >= 32) {
      pendingBits -= 32;
      const uint32_t word = static_cast<uint32_t>(pending >> pendingBits);
      out[0] = static_cast<uint8_t>(word >> 24);
      out[1] = static_cast<uint8_t>(word >> 16);
      out[2] = static_cast<uint8_t>(word >> 8);
      out[3] = static_cast<uint8_t>(word);
      out += 4;
    }
  }

  // The CLEAR code goes out at the width in use; its bits are the first output of the new table.
  void Restart() {
    uint16_t* const table = encoder.Table();
    for (int i = 0; i < madeCount; ++i) table[encoder.made_[i]] = 0;
    madeCount = 0;
    encoder.ratio_ = 0;
    bytesIn = 0;
    bitsOut = 0;
    nextCode = kFirstCode;
    Put(kClear);
    codeBits = kMinBits;
  }

  // After a string's code went out and its one-byte-longer string took the next code.
  void CodeAdded() {
    if (nextCode == kFullAt) {
      Restart();
    } else if (nextCode > MaxCode(codeBits)) {
      ++codeBits;
    } else if (bytesIn >= encoder.checkpoint_) {
      encoder.checkpoint_ = bytesIn + kCheckGap;
      // Within one table the bytes in stay below 2^23 (its 3,836 codes stand for strings one
      // to 3,836 bytes long at most), so the shift cannot overflow.
      const int64_t ratio = (bytesIn << 8) / bitsOut;
      if (ratio <= encoder.ratio_) Restart();
      else encoder.ratio_ = ratio;
    }
  }
};

bool LzwStripEncoder::Add(const uint8_t* bytes, size_t count) {
  if (count == 0) return ready_;
  if (!Reserve(CodeRoom(count))) return false;
  const uint8_t* end = bytes + count;
  Pass pass{*this};
  if (string_ < 0) {
    pass.Put(kClear);
    string_ = *bytes++;
    ++pass.bytesIn;
  }
  uint16_t* const table = Table();
  uint32_t* const made = made_.get();
  uint32_t string = static_cast<uint32_t>(string_);
  while (bytes < end) {
    const uint32_t byte = *bytes++;
    ++pass.bytesIn;
    const uint32_t slot = (byte << 12) | string;
    const uint16_t entry = table[slot];
    if (entry != 0) {
      string = entry;
      continue;
    }
    pass.Put(string);
    string = byte;
    table[slot] = static_cast<uint16_t>(pass.nextCode++);
    made[pass.madeCount++] = slot;
    pass.CodeAdded();
  }
  string_ = static_cast<int>(string);
  return true;
}

bool LzwStripEncoder::Finish() {
  if (!Reserve(CodeRoom(0))) return false;
  {
    Pass pass{*this};
    if (string_ >= 0) {
      pass.Put(static_cast<uint32_t>(string_));
      string_ = -1;
      // The code the last string would have taken decides the width of the codes after it.
      const int next = pass.nextCode + 1;
      if (next == kFullAt) {
        pass.Put(kClear);
        pass.codeBits = kMinBits;
      } else if (next > MaxCode(pass.codeBits)) {
        ++pass.codeBits;
      }
    }
    pass.Put(kEndOfInformation);
  }
  uint8_t* at = out_.get() + size_;
  while (pendingBits_ >= 8) {
    pendingBits_ -= 8;
    *at++ = static_cast<uint8_t>(pending_ >> pendingBits_);
  }
  if (pendingBits_ > 0) *at++ = static_cast<uint8_t>(pending_ << (8 - pendingBits_));
  size_ = static_cast<size_t>(at - out_.get());
  pendingBits_ = 0;
  return true;
}

}  // namespace OXU
