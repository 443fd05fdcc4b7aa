#include "pdfengine/ffs/aes.h"

#include <cstring>
#include <utility>

#include "platform/kernel/random_bytes.h"

namespace pdfengine {

namespace {

uint8_t Times2(uint8_t x) { return static_cast<uint8_t>(x << 1 ^ (x & 0x80 ? 0x1B : 0)); }

uint8_t Multiply(uint8_t a, uint8_t b) {
  uint8_t product = 0;
  for (; b; b >>= 1, a = Times2(a)) {
    if (b & 1) product ^= a;
  }
  return product;
}

uint32_t RotateRight(uint32_t x, int n) { return x >> n | x << (32 - n); }

uint32_t Word(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(b) << 16 | static_cast<uint32_t>(c) << 8 | d;
}

// The S-box, its inverse, and both directions' round tables (each byte's S-box value with the
// column mixing applied, in the four rotations).
struct Tables {
  uint8_t s[256], inverse[256];
  uint32_t te[4][256], td[4][256];

  Tables() {
    // p runs through the multiplicative group by powers of 3, q through the inverses.
    uint8_t p = 1, q = 1;
    do {
      p = static_cast<uint8_t>(p ^ Times2(p));
      q ^= static_cast<uint8_t>(q << 1);
      q ^= static_cast<uint8_t>(q << 2);
      q ^= static_cast<uint8_t>(q << 4);
      if (q & 0x80) q ^= 0x09;
      auto rotate = [q](int n) { return static_cast<uint8_t>(q << n | q >> (8 - n)); };
      s[p] = static_cast<uint8_t>(q ^ rotate(1) ^ rotate(2) ^ rotate(3) ^ rotate(4) ^ 0x63);
    } while (p != 1);
    s[0] = 0x63;
    for (int x = 0; x < 256; ++x) inverse[s[x]] = static_cast<uint8_t>(x);
    for (int x = 0; x < 256; ++x) {
      const uint8_t e = s[x], d = inverse[x];
      te[0][x] = Word(Times2(e), e, e, Multiply(e, 3));
      td[0][x] = Word(Multiply(d, 14), Multiply(d, 9), Multiply(d, 13), Multiply(d, 11));
      for (int r = 1; r < 4; ++r) {
        te[r][x] = RotateRight(te[0][x], 8 * r);
        td[r][x] = RotateRight(td[0][x], 8 * r);
      }
    }
  }
};

const Tables& T() {
  static const Tables tables;
  return tables;
}

uint32_t SubWord(uint32_t w) {
  const uint8_t* s = T().s;
  return Word(s[w >> 24], s[w >> 16 & 0xFF], s[w >> 8 & 0xFF], s[w & 0xFF]);
}

uint32_t Load(const uint8_t* p) { return Word(p[0], p[1], p[2], p[3]); }

void Store(uint32_t w, uint8_t* p) {
  p[0] = static_cast<uint8_t>(w >> 24);
  p[1] = static_cast<uint8_t>(w >> 16);
  p[2] = static_cast<uint8_t>(w >> 8);
  p[3] = static_cast<uint8_t>(w);
}

void Xor(uint8_t* target, const uint8_t* with) {
  for (int i = 0; i < kAesBlock; ++i) target[i] ^= with[i];
}

constexpr uint8_t kDeriveMask[16] = {0x5C, 0x17, 0xA9, 0x3E, 0xD2, 0x64, 0x0B, 0xF1,
                                     0x88, 0x2D, 0x73, 0xC6, 0x1A, 0x9F, 0x45, 0xE0};

}  // namespace

int AES_SetupEncrypt(AES_KEYS* keys, const uint8_t* key, int keyBits) {
  if (keyBits != 128 && keyBits != 192 && keyBits != 256) return 0;
  const int nk = keyBits / 32, rounds = nk + 6;
  uint32_t* w = keys->words;
  for (int i = 0; i < nk; ++i) w[i] = Load(key + 4 * i);
  uint8_t rcon = 1;
  for (int i = nk; i < 4 * (rounds + 1); ++i) {
    uint32_t t = w[i - 1];
    if (i % nk == 0) {
      t = SubWord(t << 8 | t >> 24) ^ static_cast<uint32_t>(rcon) << 24;
      rcon = Times2(rcon);
    } else if (nk > 6 && i % nk == 4) {
      t = SubWord(t);
    }
    w[i] = w[i - nk] ^ t;
  }
  return rounds;
}

int AES_SetupDecrypt(AES_KEYS* keys, const uint8_t* key, int keyBits) {
  const int rounds = AES_SetupEncrypt(keys, key, keyBits);
  uint32_t* w = keys->words;
  for (int i = 0, j = 4 * rounds; i < j; i += 4, j -= 4) {
    for (int k = 0; k < 4; ++k) std::swap(w[i + k], w[j + k]);
  }
  const Tables& t = T();
  for (int i = 4; i < 4 * rounds; ++i) {
    const uint32_t x = w[i];
    w[i] = t.td[0][t.s[x >> 24]] ^ t.td[1][t.s[x >> 16 & 0xFF]] ^ t.td[2][t.s[x >> 8 & 0xFF]] ^ t.td[3][t.s[x & 0xFF]];
  }
  return rounds;
}

namespace {

// The rounds of either direction: the round tables, the S-box of the last round, and how far
// the rows shift (1 encrypting, 3 decrypting: the inverse shift).
void Rounds(const uint32_t (&tables)[4][256], const uint8_t* sbox, int shift, const AES_KEYS* keys, int rounds,
            const uint8_t in[16], uint8_t out[16]) {
  const uint32_t* rk = keys->words;
  uint32_t s[4], n[4];
  for (int c = 0; c < 4; ++c) s[c] = Load(in + 4 * c) ^ rk[c];
  auto column = [&](int c, int k) { return s[(c + k * shift) % 4]; };
  for (int r = 1; r < rounds; ++r) {
    rk += 4;
    for (int c = 0; c < 4; ++c) {
      n[c] = tables[0][column(c, 0) >> 24] ^ tables[1][column(c, 1) >> 16 & 0xFF] ^
             tables[2][column(c, 2) >> 8 & 0xFF] ^ tables[3][column(c, 3) & 0xFF] ^ rk[c];
    }
    std::memcpy(s, n, sizeof s);
  }
  rk += 4;
  for (int c = 0; c < 4; ++c) {
    Store(Word(sbox[column(c, 0) >> 24], sbox[column(c, 1) >> 16 & 0xFF], sbox[column(c, 2) >> 8 & 0xFF],
               sbox[column(c, 3) & 0xFF]) ^ rk[c],
          out + 4 * c);
  }
}

}  // namespace

void AES_EncryptBlock(const AES_KEYS* keys, int rounds, const uint8_t in[16], uint8_t out[16]) {
  Rounds(T().te, T().s, 1, keys, rounds, in, out);
}

void AES_DecryptBlock(const AES_KEYS* keys, int rounds, const uint8_t in[16], uint8_t out[16]) {
  Rounds(T().td, T().inverse, 3, keys, rounds, in, out);
}

void AES_RandomIV(uint8_t iv[16]) { kernel::FillRandom(iv, kAesBlock); }

void AES_DeriveIV(uint8_t iv[16], const uint8_t* data, int32_t length) {
  for (int k = 0; k < kAesBlock; ++k) {
    const uint8_t byte = length > 0 ? data[((length - 1 - k) % length + length) % length] : 0;
    iv[k] = byte ^ kDeriveMask[k];
  }
}

int32_t AES_DecryptPdf(const uint8_t* key, int keyBits, const uint8_t* data, int32_t length, uint8_t* output) {
  if (length < 2 * kAesBlock) return 0;
  AES_KEYS keys;
  const int rounds = AES_SetupDecrypt(&keys, key, keyBits);
  uint8_t chain[kAesBlock], cipher[kAesBlock];
  std::memcpy(chain, data, kAesBlock);
  const int32_t blocks = length / kAesBlock - 1;
  for (int32_t b = 0; b < blocks; ++b) {
    std::memcpy(cipher, data + kAesBlock * (b + 1), kAesBlock);
    AES_DecryptBlock(&keys, rounds, cipher, output + kAesBlock * b);
    Xor(output + kAesBlock * b, chain);
    std::memcpy(chain, cipher, kAesBlock);
  }
  const int32_t plain = kAesBlock * blocks;
  const auto pad = static_cast<int8_t>(output[plain - 1]);
  return pad >= 1 && pad <= kAesBlock ? plain - pad : plain;
}

int32_t AES_DecryptNoIV(const uint8_t key[32], const uint8_t* data, int32_t length, uint8_t* output) {
  AES_KEYS keys;
  const int rounds = AES_SetupDecrypt(&keys, key, 256);
  uint8_t chain[kAesBlock] = {}, cipher[kAesBlock];
  for (int32_t at = 0; at + kAesBlock <= length; at += kAesBlock) {
    std::memcpy(cipher, data + at, kAesBlock);
    AES_DecryptBlock(&keys, rounds, cipher, output + at);
    Xor(output + at, chain);
    std::memcpy(chain, cipher, kAesBlock);
  }
  return length;
}

int32_t AES_EncryptPdf(const uint8_t key[16], const uint8_t* data, int32_t length, uint8_t* output) {
  AES_RandomIV(output);
  AES_KEYS keys;
  const int rounds = AES_SetupEncrypt(&keys, key, 128);
  const int32_t whole = length / kAesBlock * kAesBlock;
  uint8_t block[kAesBlock];
  const uint8_t* chain = output;
  uint8_t* out = output + kAesBlock;
  for (int32_t at = 0; at <= whole; at += kAesBlock, out += kAesBlock) {
    if (at < whole) {
      std::memcpy(block, data + at, kAesBlock);
    } else {
      // The rest, completed with bytes of its shortfall (a whole block of 16s when none).
      const int32_t rest = length - whole;
      std::memcpy(block, data + at, rest);
      std::memset(block + rest, kAesBlock - rest, kAesBlock - rest);
    }
    Xor(block, chain);
    AES_EncryptBlock(&keys, rounds, block, out);
    chain = out;
  }
  return kAesBlock * (length / kAesBlock + 2);
}

}  // namespace pdfengine
