/*
 * Checks the digests and ciphers against published test vectors, then the PDF framing built on
 * them. The block and keystream functions are tested first, and the later tests use them to build
 * ciphertext by hand. AES data in a PDF starts with a 16-byte IV, is chained block to block (CBC)
 * and ends in padding that tells its own length. The stream filters are checked by round trips
 * over awkward sizes and, where Python's cryptography package is installed, against that second
 * implementation in both directions.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pdfengine/ffs/aes.h"
#include "pdfengine/ffs/ffscrypt.h"
#include "pdfengine/ffs/md5.h"
#include "pdfengine/ffs/rc4.h"
#include "pdfengine/ffs/sha256.h"
#include "support/ScratchFolder.h"
#include "support/pdfengine/EngineFixture.h"
#include "StreamHelpers.h"

namespace pdfengine {
namespace {

using CryptoTest = testsupport::EngineFixture;
using ffstest::DecodeWith;
using ffstest::EncodeWith;
using ffstest::FromHex;

// The high half of a byte comes first and leading zeros stay, so 0x0A gives "0a" and n bytes give
// 2n digits, in the lower case of the expected values.
std::string LowerHex(const uint8_t* bytes, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    out += "0123456789abcdef"[bytes[i] >> 4];
    out += "0123456789abcdef"[bytes[i] & 15];
  }
  return out;
}

// The pointer looks into the string without copying, so the string must outlive its use.
const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

TEST_F(CryptoTest, Md5OfTheRfcSuite) {
  struct Case {
    std::string text;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const Case& c : cases) {
    MD5_CTX context;
    MD5Init(&context);
    // In two parts, so that a block boundary falls inside an update.
    const uint32_t half = static_cast<uint32_t>(c.text.size() / 2);
    // The 80-byte text goes in as 40 and 40 bytes, and the second update crosses the block
    // boundary at byte 64. For the empty text both updates have length zero and must leave the
    // state as it is.
    MD5Update(&context, c.text.data(), half);
    MD5Update(&context, c.text.data() + half, static_cast<uint32_t>(c.text.size()) - half);
    uint8_t digest[16];
    MD5Final(digest, &context);
    EXPECT_EQ(LowerHex(digest, 16), c.digest) << c.text;
    const MD5_CTX zero{};
    EXPECT_EQ(std::memcmp(&context, &zero, sizeof zero), 0) << "the context is cleared";
  }
}

TEST_F(CryptoTest, Sha256OfTheFipsExamples) {
  struct Case {
    std::string text;
    int repeat;
    const char* digest;
  } cases[] = {
      {"abc", 1, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 1,
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"", 1, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"aaaaaaaaaa", 100000, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) {
    SHA256_CTX context;
    SHA256_Init(&context);
    // The last case feeds 10 bytes 100000 times, a million in all, so updates meet the 64-byte
    // block boundary at changing offsets. The 56-byte text needs a second block for its padding:
    // 56 + 1 + 8 bytes exceed 64.
    for (int i = 0; i < c.repeat; ++i) SHA256_Update(&context, c.text.data(), static_cast<uint32_t>(c.text.size()));
    uint8_t digest[32];
    SHA256_Final(digest, &context);
    EXPECT_EQ(LowerHex(digest, 32), c.digest) << c.text;
  }
}

TEST_F(CryptoTest, AesOfFips197AppendixC) {
  const std::string plain = FromHex("00112233445566778899aabbccddeeff");
  const std::string key = FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
  struct Case {
    int bits;
    const char* cipher;
  } cases[] = {{128, "69c4e0d86a7b0430d8cdb78070b4c55a"},
               {192, "dda97ca4864cdfe06eaf70a0ec0d7191"},
               {256, "8ea2b7ca516745bfeafc49904b496089"}};
  for (const Case& c : cases) {
    AES_KEYS keys;
    // The key has 32 bytes, and the shorter sizes use its first 16 or 24. The rounds are 128 / 32
    // + 6 = 10, then 12 and 14.
    const int rounds = AES_SetupEncrypt(&keys, Bytes(key), c.bits);
    EXPECT_EQ(rounds, c.bits / 32 + 6);
    uint8_t out[16], back[16];
    AES_EncryptBlock(&keys, rounds, Bytes(plain), out);
    EXPECT_EQ(LowerHex(out, 16), c.cipher) << c.bits;
    // This overwrites the encryption schedule in the same structure; encrypting again would need
    // AES_SetupEncrypt first.
    AES_SetupDecrypt(&keys, Bytes(key), c.bits);
    AES_DecryptBlock(&keys, rounds, out, back);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back), 16), plain) << c.bits;
  }
  AES_KEYS keys;
  // A key size that AES does not have gives 0 rounds, which is how the setup reports failure.
  EXPECT_EQ(AES_SetupEncrypt(&keys, Bytes(key), 160), 0);
}

TEST_F(CryptoTest, Rc4OfRfc6229) {
  struct Case {
    const char* key;
    const char* at0;
    const char* at16;
    const char* at240;
    const char* at4096;
  } cases[] = {
      {"0102030405", "b2396305f03dc027ccc3524a0a1118a8", "6982944f18fc82d589c403a47a0d0919",
       "28cb1132c96ce286421dcaadb8b69eae", "ff25b58995996707e51fbdf08b34d875"},
      {"01020304050607", "293f02d47f37c9b633f2af5285feb46b", "e620f1390d19bd84e2e0fd752031afc1",
       "914f02531c9218810df60f67e338154c", "e74b0b9731227fd37c0ec08a47ddd8b8"},
      {"0102030405060708090a0b0c0d0e0f10", "9ac7cc9a609d1ef7b2932899cde41b97", "5248c4959014126a6e8a84f11d1a9e1c",
       "065902e4b620f6cc36c8589f66432f2b", "a36a4c301ae8ac13610ccbc12256cacc"},
  };
  for (const Case& c : cases) {
    const std::string key = FromHex(c.key);
    RC4_STATE state;
    RC4_SetKey(Bytes(key), static_cast<int32_t>(key.size()), &state);
    // RC4 XORs its keystream into the buffer, so zeros turn into the keystream itself. 4112 bytes
    // just reach the end of the last sample, 4096 + 16.
    uint8_t stream[4112] = {};
    RC4_Crypt(stream, 100, &state);  // the keystream carries from call to call
    RC4_Crypt(stream + 100, 4012, &state);
    EXPECT_EQ(LowerHex(stream, 16), c.at0) << c.key;
    EXPECT_EQ(LowerHex(stream + 16, 16), c.at16) << c.key;
    EXPECT_EQ(LowerHex(stream + 240, 16), c.at240) << c.key;
    EXPECT_EQ(LowerHex(stream + 4096, 16), c.at4096) << c.key;
  }
}

TEST_F(CryptoTest, EncryptedStringsCarryARandomIvAndPadding) {
  const std::string key = FromHex("000102030405060708090a0b0c0d0e0f");
  const std::string text = "sixteen bytes!!!";
  uint8_t first[48], second[48];
  // The 48 bytes are the IV, the 16 bytes of text and a whole block of padding: text that fills
  // its last block still gets one, or its final byte could be taken for a padding length.
  EXPECT_EQ(AES_EncryptPdf(Bytes(key), Bytes(text), 16, first), 48);
  AES_EncryptPdf(Bytes(key), Bytes(text), 16, second);
  EXPECT_NE(std::memcmp(first, second, 16), 0) << "IVs do not repeat";
  uint8_t plain[48];
  EXPECT_EQ(AES_DecryptPdf(Bytes(key), 128, first, 48, plain), 16);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(plain), 16), text);
  // Output over input works only if each ciphertext block is kept until the next one has been
  // unchained. The call overwrites the ciphertext in first, so it comes after the other uses.
  EXPECT_EQ(AES_DecryptPdf(Bytes(key), 128, first, 48, first), 16) << "in place";
  // A last plaintext byte outside 1 to 16 drops nothing: 32 spaces under a zero IV.
  uint8_t block[48] = {};
  AES_KEYS keys;
  const int rounds = AES_SetupEncrypt(&keys, Bytes(key), 128);
  for (int b = 1; b <= 2; ++b) {
    uint8_t chained[16];
    // CBC by hand: a block of spaces is XORed with the block before it, which is the zero IV for b
    // = 1 and the first ciphertext block for b = 2. The last plaintext byte is then 0x20 = 32, no
    // possible padding length, and all 32 bytes come back.
    for (int i = 0; i < 16; ++i) chained[i] = static_cast<uint8_t>(0x20 ^ block[16 * (b - 1) + i]);
    AES_EncryptBlock(&keys, rounds, chained, block + 16 * b);
  }
  uint8_t out[48];
  EXPECT_EQ(AES_DecryptPdf(Bytes(key), 128, block, 48, out), 32);
  EXPECT_EQ(out[31], 0x20);
  EXPECT_EQ(AES_DecryptPdf(Bytes(key), 128, block, 16, out), 0) << "an IV alone";
  // AES-256 under a zero IV without padding: the blocks after the IV above, re-encrypted.
  const std::string key256(32, '\x07');
  const int rounds256 = AES_SetupEncrypt(&keys, Bytes(key256), 256);
  uint8_t chained[32] = {}, cipher[32];
  for (int b = 0; b < 2; ++b) {
    // The IV is not stored here: the first block is XORed with 0, the second with the first
    // block's ciphertext. AES_DecryptNoIV therefore returns as many bytes as it is given, 32, and
    // strips nothing.
    for (int i = 0; i < 16; ++i) chained[16 * b + i] = static_cast<uint8_t>(0x20 ^ (b ? cipher[i] : 0));
    AES_EncryptBlock(&keys, rounds256, chained + 16 * b, cipher + 16 * b);
  }
  uint8_t plain32[32];
  EXPECT_EQ(AES_DecryptNoIV(Bytes(key256), cipher, 32, plain32), 32);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(plain32), 32), std::string(32, ' '));
}

TEST_F(CryptoTest, DerivedIvsFollowTheirDataAndTakeNoData) {
  uint8_t empty[16], one[16], mask[16];
  AES_DeriveIV(empty, nullptr, 0);
  const uint8_t zero = 0;
  // A single zero byte XORed into the mask leaves it unchanged, which makes the mask itself
  // visible for the comparisons below.
  AES_DeriveIV(mask, &zero, 1);
  EXPECT_EQ(std::memcmp(empty, mask, 16), 0) << "no data gives the mask";
  const uint8_t data[3] = {1, 2, 3};
  AES_DeriveIV(one, data, 3);
  // The data is laid over the mask backwards and repeated: k = 0, 1, 2 take data[2], data[1],
  // data[0], that is 3, 2, 1, and k = 3 starts again with 3.
  for (int k = 0; k < 16; ++k) EXPECT_EQ(one[k] ^ mask[k], data[(2 - k % 3 + 3) % 3]) << k;
}

TEST_F(CryptoTest, CryptStreamsFrameTheirData) {
  const std::string key = FromHex("0f0e0d0c0b0a09080706050403020100");
  auto writer = [&](FFs* f) { return FFsAES::New(f, Bytes(key), 128, FFS_WRITE); };
  auto reader = [&](FFs* f) { return FFsAES::New(f, Bytes(key), 128, FFS_READ); };
  // Even no data gives an IV and a full padding block, 16 + 16 bytes.
  EXPECT_EQ(EncodeWith("", writer).size(), 32u);
  const std::string full(1024, 'f');
  EXPECT_EQ(EncodeWith(full, writer).size(), 16u + 1024 + 16) << "a full buffer still ends with a padding block";
  // The lengths lie on and around the 16-byte block and the 1024-byte buffer, where padding or a
  // flush could go wrong; 1040 is one buffer and one block more.
  for (size_t n : {0, 1, 15, 16, 17, 1023, 1024, 1040, 5000}) {
    const std::string text(n, static_cast<char>('a' + n % 26));
    EXPECT_EQ(DecodeWith(EncodeWith(text, writer), reader), text) << n;
  }
  EXPECT_EQ(DecodeWith(std::string(16, 'v'), reader), "") << "an IV alone yields nothing";
  RC4_STATE state;
  // Only the first 5 bytes of the key are used. The state is set up once for both directions, so
  // the round trip holds only if the writing filter leaves it unadvanced; otherwise the reader
  // would start further along the keystream.
  RC4_SetKey(Bytes(key), 5, &state);
  const std::string text(3000, 'r');
  const std::string coded = EncodeWith(text, [&](FFs* f) { return FFsRC4::New(f, state, FFS_WRITE); });
  EXPECT_NE(coded, text);
  EXPECT_EQ(DecodeWith(coded, [&](FFs* f) { return FFsRC4::New(f, state, FFS_READ); }), text);
}

TEST_F(CryptoTest, AesStreamsAgreeWithPythonCryptography) {
  if (!ffstest::Run("/usr/bin/python3 -c 'import cryptography'")) GTEST_SKIP() << "python3-cryptography is missing";
  testsupport::ScratchFolder folder;
  std::string text;
  // 31 is odd, so i * 31 runs through all 256 byte values. 3001 is 187 * 16 + 9, which leaves 7
  // bytes of padding.
  for (int i = 0; i < 3001; ++i) text += static_cast<char>(i * 31);
  testsupport::WriteBytes(folder.Native("plain"), text);
  for (int bits : {128, 256}) {
    // AES-128 takes the first 16 bytes of the key, AES-256 all 32.
    const std::string key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4").substr(0, bits / 8);
    testsupport::WriteBytes(folder.Native("key"), key);
    testsupport::WriteBytes(folder.Native("ours"),
                            EncodeWith(text, [&](FFs* f) { return FFsAES::New(f, Bytes(key), bits, FFS_WRITE); }));
    // The script decrypts our file with its first 16 bytes as the IV and asserts that the unpadded
    // result is the plain text; a failed assertion makes the command fail. It then writes its own
    // encryption under the IV 0 to 15. It stands inside double quotes for the shell, so its own
    // strings use single ones.
    const std::string script =
        "import sys; from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes;"
        "from cryptography.hazmat.primitives import padding; import os; d=sys.argv[1];"
        "r=lambda n: open(os.path.join(d,n),'rb').read(); k=r('key'); o=r('ours');"
        "x=Cipher(algorithms.AES(k), modes.CBC(o[:16])).decryptor(); p=x.update(o[16:])+x.finalize();"
        "u=padding.PKCS7(128).unpadder(); assert u.update(p)+u.finalize()==r('plain');"
        "iv=bytes(range(16)); q=padding.PKCS7(128).padder(); q=q.update(r('plain'))+q.finalize();"
        "e=Cipher(algorithms.AES(k), modes.CBC(iv)).encryptor();"
        "open(os.path.join(d,'theirs'),'wb').write(iv+e.update(q)+e.finalize())";
    ASSERT_TRUE(ffstest::Run("/usr/bin/python3 -c \"" + script + "\" " + folder.path().string()))
        << "Python does not read our " << bits << "-bit stream";
    // The other direction: the reader has to take the IV from the front of Python's data and drop
    // the padding Python added.
    EXPECT_EQ(DecodeWith(testsupport::ReadBytes(folder.Native("theirs")),
                         [&](FFs* f) { return FFsAES::New(f, Bytes(key), bits, FFS_READ); }),
              text);
  }
}

}  // namespace
}  // namespace pdfengine
