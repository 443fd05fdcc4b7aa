// AES (FIPS 197) in the table-driven form, and the CBC framing of encrypted PDF strings and
// streams: a 16-byte IV in front, PKCS#7 padding at the end.
#pragma once

#include <cstdint>

namespace pdfengine {

constexpr int kAesBlock = 16;

// Round keys for 10, 12 or 14 rounds.
struct AES_KEYS {
  uint32_t words[64];
};

// The key expansion for 128, 192 or 256 bits; answers the rounds (10, 12, 14), or 0 for any
// other key size.
int AES_SetupEncrypt(AES_KEYS* keys, const uint8_t* key, int keyBits);
// The expansion for the equivalent inverse cipher.
int AES_SetupDecrypt(AES_KEYS* keys, const uint8_t* key, int keyBits);
void AES_EncryptBlock(const AES_KEYS* keys, int rounds, const uint8_t in[16], uint8_t out[16]);
void AES_DecryptBlock(const AES_KEYS* keys, int rounds, const uint8_t in[16], uint8_t out[16]);

// 16 unpredictable bytes from the kernel.
void AES_RandomIV(uint8_t iv[16]);
// A reproducible IV made from data: byte k is the data byte at (length - 1 - k) modulo length
// XORed with byte k of a fixed mask; an empty input gives the mask. Encryption here takes
// random IVs: a derived one repeats for equal data and can be predicted.
void AES_DeriveIV(uint8_t iv[16], const uint8_t* data, int32_t length);

// Decrypts an encrypted string (IV, blocks) into output (which may be data); answers the
// plaintext length after the padding (a last byte from 1 to 16) is dropped, 0 without a whole
// block after the IV.
int32_t AES_DecryptPdf(const uint8_t* key, int keyBits, const uint8_t* data, int32_t length, uint8_t* output);
// AES-256 CBC with a zero IV and no padding over the whole blocks; answers length.
int32_t AES_DecryptNoIV(const uint8_t key[32], const uint8_t* data, int32_t length, uint8_t* output);
// Encrypts a string with AES-128 in CBC under a random IV: output holds the IV, the blocks and
// a padding block; answers 16 × (length / 16 + 2).
int32_t AES_EncryptPdf(const uint8_t key[16], const uint8_t* data, int32_t length, uint8_t* output);

}  // namespace pdfengine
