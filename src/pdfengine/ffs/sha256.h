// SHA-256 (FIPS 180-4), with which the security handler of revision 5 derives keys.
#pragma once

#include <cstdint>

namespace pdfengine {

struct SHA256_CTX {
  uint32_t state[8];
  uint32_t count[2];  // the message length in bits, low word first
  uint8_t buffer[64];
};

void SHA256_Init(SHA256_CTX* context);  // the initial hash value and a zero count
void SHA256_Update(SHA256_CTX* context, const void* data, uint32_t length);
// Pads, appends the big-endian length and writes the digest (may be null: then the context is
// only cleared); then zeroes the context.
void SHA256_Final(uint8_t digest[32], SHA256_CTX* context);
void SHA256_Transform(SHA256_CTX* context, const uint8_t block[64]);

}  // namespace pdfengine
