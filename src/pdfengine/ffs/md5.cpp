/*
 * Hashes a message fed in pieces. MD5Init comes first; MD5Update counts the bits and passes each
 * complete 64-byte block to MD5Transform, keeping the remainder in the buffer for the next call.
 * MD5Final sends the padding and length through MD5Update too, which completes the last block. The
 * context is then zero and needs MD5Init before another message.
 */
#include "pdfengine/ffs/md5.h"

#include <cstring>

namespace pdfengine {

namespace {

uint32_t Rotate(uint32_t x, int n) { return x << n | x >> (32 - n); }

uint32_t LittleEndian(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// Per step: the shift and the additive constant (the integer part of 2^32 |sin(i + 1)|).
constexpr int kShifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};
constexpr uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

}  // namespace

void MD5Init(MD5_CTX* context) {
  *context = {{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476}, {0, 0}, {}};
}

void MD5Transform(uint32_t state[4], const uint8_t block[64]) {
  uint32_t x[16];
  for (int i = 0; i < 16; ++i) x[i] = LittleEndian(block + 4 * i);
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (int i = 0; i < 64; ++i) {
    const int round = i / 16;
    uint32_t f;
    int k;
    // Each round reads the sixteen words in its own order: step 16 takes word 1, step 17 word 6.
    switch (round) {
      case 0: f = (b & c) | (~b & d); k = i; break;
      case 1: f = (d & b) | (~d & c); k = (5 * i + 1) % 16; break;
      case 2: f = b ^ c ^ d; k = (3 * i + 5) % 16; break;
      default: f = c ^ (b | ~d); k = 7 * i % 16; break;
    }
    const uint32_t rotated = b + Rotate(a + f + x[k] + kSines[i], kShifts[round][i % 4]);
    a = d;
    d = c;
    c = b;
    b = rotated;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

void MD5Update(MD5_CTX* context, const void* data, uint32_t length) {
  const auto* input = static_cast<const uint8_t*>(data);
  // The bytes already waiting, 0 to 63. They are worked out before the count grows, or the new
  // data would be included.
  uint32_t index = context->count[0] >> 3 & 0x3F;
  const uint32_t bits = length << 3;
  // A sum smaller than what was added has wrapped, so one is carried. The next line adds the three
  // bits that length << 3 pushed out.
  if ((context->count[0] += bits) < bits) ++context->count[1];
  context->count[1] += length >> 29;
  uint32_t i = 0;
  const uint32_t room = 64 - index;
  // With 10 bytes waiting and 150 given, 54 complete the first block, the next 64 are hashed
  // straight from the input, and 32 stay in the buffer.
  if (length >= room) {
    std::memcpy(context->buffer + index, input, room);
    MD5Transform(context->state, context->buffer);
    for (i = room; i + 63 < length; i += 64) MD5Transform(context->state, input + i);
    index = 0;
  }
  std::memcpy(context->buffer + index, input + i, length - i);
}

void MD5Final(uint8_t digest[16], MD5_CTX* context) {
  uint8_t bits[8];
  // Saved before padding, because MD5Update counts the padding as well.
  for (int i = 0; i < 8; ++i) bits[i] = static_cast<uint8_t>(context->count[i / 4] >> (8 * (i % 4)));
  const uint32_t index = context->count[0] >> 3 & 0x3F;
  static const uint8_t kPadding[64] = {0x80};
  // Fills up to byte 56 of a block, leaving 8 for the length: 3 waiting bytes get 53 of padding,
  // while 60 get 60 and run into another block.
  MD5Update(context, kPadding, index < 56 ? 56 - index : 120 - index);
  MD5Update(context, bits, 8);
  for (int i = 0; i < 16; ++i) digest[i] = static_cast<uint8_t>(context->state[i / 4] >> (8 * (i % 4)));
  std::memset(context, 0, sizeof *context);
}

}  // namespace pdfengine
