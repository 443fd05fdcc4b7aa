#include "pdfengine/ffs/ffscrypt.h"

#include <cstring>

#include "pdfengine/gco/rt_except.h"

namespace pdfengine {

GCO_DEFINE_CLASS(FFsRC4, FFswEOD);
GCO_DEFINE_CLASS(FFsAES, FFswEOD);

FFsRC4* FFsRC4::New(FFs* file, const RC4_STATE& state, uint32_t mode) {
  auto* s = FFsFilter_Make<FFsRC4>(file, mode);
  s->fState = state;
  return s;
}

int FFsRC4::Fill() {
  if (EndReached()) return 0;
  const int32_t n = File->Read(Buffer, BufferSize);
  RC4_Crypt(Buffer, n, &fState);
  return Deliver(Buffer + n);
}

int FFsRC4::FlushBuffer() {
  const int32_t n = static_cast<int32_t>(WritePtr - Buffer);
  RC4_Crypt(Buffer, n, &fState);
  File->Write(Buffer, n);
  WritePtr -= n;
  return 1;
}

FFsAES* FFsAES::New(FFs* file, const uint8_t* key, int keyBits, uint32_t mode) {
  rt_Check(mode == FFS_READ || mode == FFS_WRITE, "assert: mode == FFS_READ || mode == FFS_WRITE");
  rt_Check(keyBits == 128 || keyBits == 192 || keyBits == 256, "assert: i <= sizeof(self->key)");
  auto* s = FFsFilter_Make<FFsAES>(file, mode);
  rt_Check(s->BufferSize % kAesBlock == 0, "assert: 0==(self->BufferSize % AES_BLOCK_SIZE)");
  if (mode == FFS_READ) {
    if (file->Read(s->fChain, kAesBlock) < kAesBlock) s->EndOfData = 1;
    s->fRounds = AES_SetupDecrypt(&s->fKeys, key, keyBits);
  } else {
    std::memcpy(s->fKey, key, keyBits / 8);
    s->fKeyBits = keyBits;
  }
  return s;
}

void FFsAES::Decrypt(uint8_t* data, int32_t length) {
  uint8_t cipher[kAesBlock];
  for (int32_t at = 0; at + kAesBlock <= length; at += kAesBlock) {
    std::memcpy(cipher, data + at, kAesBlock);
    AES_DecryptBlock(&fKeys, fRounds, cipher, data + at);
    for (int i = 0; i < kAesBlock; ++i) data[at + i] ^= fChain[i];
    std::memcpy(fChain, cipher, kAesBlock);
  }
}

void FFsAES::Encrypt(uint8_t* data, int32_t length) {
  for (int32_t at = 0; at + kAesBlock <= length; at += kAesBlock) {
    for (int i = 0; i < kAesBlock; ++i) data[at + i] ^= fChain[i];
    AES_EncryptBlock(&fKeys, fRounds, data + at, data + at);
    std::memcpy(fChain, data + at, kAesBlock);
  }
}

// Whole blocks only: bytes short of a block at the end cannot be decrypted. When the file has
// nothing after this chunk, its last block's padding is dropped.
int FFsAES::Fill() {
  if (EndReached()) return 0;
  const int32_t n = File->Read(Buffer, BufferSize) / kAesBlock * kAesBlock;
  Decrypt(Buffer, n);
  int32_t length = n;
  if (n > 0 && FFS_PeekC(File) < 0) {
    const int pad = Buffer[n - 1];
    if (pad >= 1 && pad <= kAesBlock) length -= pad;
    EndOfData = 1;
  }
  return Deliver(Buffer + length);
}

int FFsAES::FlushBuffer() {
  if (!fIvWritten) {
    AES_RandomIV(fChain);
    File->Write(fChain, kAesBlock);
    fRounds = AES_SetupEncrypt(&fKeys, fKey, fKeyBits);
    fIvWritten = true;
  }
  const int32_t pending = static_cast<int32_t>(WritePtr - Buffer);
  const int32_t whole = pending / kAesBlock * kAesBlock;
  Encrypt(Buffer, whole);
  File->Write(Buffer, whole);
  const int32_t rest = pending - whole;
  std::memmove(Buffer, Buffer + whole, rest);
  WritePtr = Buffer + rest;
  if (fFinal) {
    std::memset(WritePtr, kAesBlock - rest, kAesBlock - rest);
    Encrypt(Buffer, kAesBlock);
    File->Write(Buffer, kAesBlock);
    WritePtr = Buffer;
  }
  return 1;
}

void FFsAES::EndEncoding() {
  fFinal = true;
  FlushBuffer();
  fFinal = false;
}

}  // namespace pdfengine
