/*
 * Hashes a message fed in pieces: SHA256_Init, then SHA256_Update as often as needed, then
 * SHA256_Final. SHA256_Update moves all data through the context's buffer and transforms it
 * whenever 64 bytes are there. SHA256_Final pads by calling SHA256_Update, so the closing blocks
 * take the same path. Words are read and written most significant byte first, whatever the
 * machine's own order.
 */
#include "pdfengine/ffs/sha256.h"

#include <cstring>

namespace pdfengine {

namespace {

// The first 32 bits of the fractional parts of the cube roots of the first 64 primes.
constexpr uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must be 1 to 31: a shift by 32 bits is undefined.
uint32_t Rotate(uint32_t x, int n) { return x >> n | x << (32 - n); }

}  // namespace

void SHA256_Init(SHA256_CTX* context) {
  *context = {{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19},
              {0, 0},
              {}};
}

void SHA256_Transform(SHA256_CTX* context, const uint8_t block[64]) {
  uint32_t w[64];
  for (int i = 0; i < 16; ++i) {
    w[i] = static_cast<uint32_t>(block[4 * i]) << 24 | static_cast<uint32_t>(block[4 * i + 1]) << 16 |
           static_cast<uint32_t>(block[4 * i + 2]) << 8 | block[4 * i + 3];
  }
  // Stretches the 16 message words to 64, each from four earlier ones: word 16 comes from words 0,
  // 1, 9 and 14.
  for (int i = 16; i < 64; ++i) {
    const uint32_t s0 = Rotate(w[i - 15], 7) ^ Rotate(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const uint32_t s1 = Rotate(w[i - 2], 17) ^ Rotate(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  uint32_t v[8];
  std::memcpy(v, context->state, sizeof v);
  for (int i = 0; i < 64; ++i) {
    // v holds the eight working variables in order, v[0] to v[7]. Both sums must be complete
    // before the move below overwrites the old values.
    const uint32_t e = v[4], a = v[0];
    const uint32_t t1 = v[7] + (Rotate(e, 6) ^ Rotate(e, 11) ^ Rotate(e, 25)) + ((e & v[5]) ^ (~e & v[6])) +
                        kRoundConstants[i] + w[i];
    const uint32_t t2 = (Rotate(a, 2) ^ Rotate(a, 13) ^ Rotate(a, 22)) + ((a & v[1]) ^ (a & v[2]) ^ (v[1] & v[2]));
    std::memmove(v + 1, v, 7 * sizeof v[0]);
    // After the move v[4] holds the old v[3], so adding t1 here gives the new fifth variable.
    v[4] += t1;
    v[0] = t1 + t2;
  }
  for (int i = 0; i < 8; ++i) context->state[i] += v[i];
}

void SHA256_Update(SHA256_CTX* context, const void* data, uint32_t length) {
  const auto* input = static_cast<const uint8_t*>(data);
  uint32_t index = context->count[0] >> 3 & 0x3F;
  const uint32_t bits = length << 3;
  // The bit count is 64 bits in two words: a wrapped low word carries one, and length >> 29
  // supplies the bits lost in the shift.
  if ((context->count[0] += bits) < bits) ++context->count[1];
  context->count[1] += length >> 29;
  while (length > 0) {
    // With 20 bytes waiting and 100 given, the first pass copies 44 and transforms, and the second
    // leaves 56 in the buffer.
    const uint32_t n = length < 64 - index ? length : 64 - index;
    std::memcpy(context->buffer + index, input, n);
    index += n;
    input += n;
    length -= n;
    if (index == 64) {
      SHA256_Transform(context, context->buffer);
      index = 0;
    }
  }
}

void SHA256_Final(uint8_t digest[32], SHA256_CTX* context) {
  if (digest) {
    uint8_t bits[8];
    // The count is stored low word first but hashed high word first, so bytes 0 to 3 come from
    // count[1]. They are taken before the padding changes the count.
    for (int i = 0; i < 8; ++i) bits[i] = static_cast<uint8_t>(context->count[1 - i / 4] >> (24 - 8 * (i % 4)));
    const uint32_t index = context->count[0] >> 3 & 0x3F;
    static const uint8_t kPadding[64] = {0x80};
    // Padding is 1 to 64 bytes: 55 waiting bytes need just the 0x80, while 56 leave no room for
    // the length and take the whole table.
    SHA256_Update(context, kPadding, index < 56 ? 56 - index : 120 - index);
    SHA256_Update(context, bits, 8);
    for (int i = 0; i < 32; ++i) digest[i] = static_cast<uint8_t>(context->state[i / 4] >> (24 - 8 * (i % 4)));
  }
  std::memset(context, 0, sizeof *context);
}

}  // namespace pdfengine
