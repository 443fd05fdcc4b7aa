// The crypt streams of the security handler: FFsRC4 runs RC4 over a stream in either
// direction; FFsAES decrypts or encrypts AES in CBC with the PDF framing (a 16-byte IV in
// front, PKCS#7 padding in the last block).
#pragma once

#include "pdfengine/ffs/aes.h"
#include "pdfengine/ffs/ffsfilter.h"
#include "pdfengine/ffs/rc4.h"

namespace pdfengine {

class FFsRC4 : public FFswEOD {
  GCO_CLASS(FFsRC4)

 public:
  // Class operation 5: the state is copied.
  static FFsRC4* New(FFs* file, const RC4_STATE& state, uint32_t mode);

  int Fill() override;          // 19
  int FlushBuffer() override;   // 20

 private:
  RC4_STATE fState{};
};

class FFsAES : public FFswEOD {
  GCO_CLASS(FFsAES)

 public:
  // Class operation 5: a reader takes the IV from the first 16 bytes of file; a writer writes
  // a random IV before the first block. Key bits 128, 192 or 256.
  static FFsAES* New(FFs* file, const uint8_t* key, int keyBits, uint32_t mode);

  int Fill() override;          // 19: the padding of the last block is dropped
  int FlushBuffer() override;   // 20: whole blocks; the rest waits

 protected:
  void EndEncoding() override;  // the last block, padded

 private:
  void Decrypt(uint8_t* data, int32_t length);
  void Encrypt(uint8_t* data, int32_t length);

  uint8_t fChain[kAesBlock] = {};  // the IV, then always the last ciphertext block
  AES_KEYS fKeys{};
  int fRounds = 0;
  bool fIvWritten = false;
  uint8_t fKey[32] = {};
  int fKeyBits = 0;
  bool fFinal = false;  // set while Close flushes the last block
};

}  // namespace pdfengine
