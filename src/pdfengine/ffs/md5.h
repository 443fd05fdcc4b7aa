// MD5 (RFC 1321), with which the security handler derives keys and the writer makes file
// identifiers.
#pragma once

#include <cstdint>

namespace pdfengine {

struct MD5_CTX {
  uint32_t state[4];
  uint32_t count[2];  // the message length in bits, low word first
  uint8_t buffer[64];
};

// The initial state and a zero count.
void MD5Init(MD5_CTX* context);
void MD5Update(MD5_CTX* context, const void* data, uint32_t length);
// Pads, appends the length and writes the digest (state words least significant byte first);
// then zeroes the whole context.
void MD5Final(uint8_t digest[16], MD5_CTX* context);
void MD5Transform(uint32_t state[4], const uint8_t block[64]);

}  // namespace pdfengine
