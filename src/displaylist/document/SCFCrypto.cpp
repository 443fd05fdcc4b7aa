#include "displaylist/document/SCFCrypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>

#include "platform/kernel/utf16_path.h"

namespace OXU::scf {

namespace {

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// A non-null pointer for empty inputs, which some OpenSSL calls refuse as null.
const uint8_t* NonNull(const uint8_t* data) {
  static const uint8_t zero = 0;
  return data != nullptr ? data : &zero;
}

}  // namespace

bool RandomBytes(uint8_t* buffer, size_t size) {
  return RAND_bytes(buffer, static_cast<int>(size)) == 1;
}

SecretBytes StretchSecret(std::u16string_view secret, const uint8_t* salt, uint32_t iterations) {
  if (secret.empty()) {
    return {};
  }
  std::string utf8 = kernel::ToUtf8(secret);
  SecretBytes stretched(kKeySize);
  const int ok = PKCS5_PBKDF2_HMAC(utf8.data(), static_cast<int>(utf8.size()), salt, kSaltSize,
                                   static_cast<int>(iterations), EVP_sha256(),
                                   static_cast<int>(kKeySize), stretched.data());
  OPENSSL_cleanse(utf8.data(), utf8.size());
  if (ok != 1) {
    stretched.clear();
  }
  return stretched;
}

SecretBytes Hmac(const uint8_t* key, size_t keySize, const uint8_t* data, size_t dataSize) {
  SecretBytes mac(kKeySize);
  unsigned int macSize = 0;
  HMAC(EVP_sha256(), NonNull(key), static_cast<int>(keySize), NonNull(data), dataSize,
       mac.data(), &macSize);
  mac.resize(macSize);
  return mac;
}

SecretBytes DeriveKey(const SecretBytes& material, const uint8_t* salt, std::string_view info) {
  // Extract, then the first (and only needed) block of expand.
  const SecretBytes pseudoRandomKey = Hmac(salt, kSaltSize, material.data(), material.size());
  SecretBytes block(info.begin(), info.end());
  block.push_back(1);
  return Hmac(pseudoRandomKey.data(), pseudoRandomKey.size(), block.data(), block.size());
}

std::vector<uint8_t> Digest(const uint8_t* data, size_t size) {
  std::vector<uint8_t> digest(EVP_MAX_MD_SIZE);
  unsigned int digestSize = 0;
  EVP_Digest(NonNull(data), size, digest.data(), &digestSize, EVP_sha256(), nullptr);
  digest.resize(digestSize);
  return digest;
}

std::vector<uint8_t> Seal(const uint8_t* key, const uint8_t* nonce, const uint8_t* plain,
                          size_t plainSize, const uint8_t* aad, size_t aadSize) {
  CipherContext context(EVP_CIPHER_CTX_new());
  std::vector<uint8_t> sealed(plainSize + kTagSize);
  int written = 0;
  int finalWritten = 0;
  if (!context ||
      EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key, nonce) != 1 ||
      EVP_EncryptUpdate(context.get(), nullptr, &written, NonNull(aad),
                        static_cast<int>(aadSize)) != 1 ||
      EVP_EncryptUpdate(context.get(), sealed.data(), &written, NonNull(plain),
                        static_cast<int>(plainSize)) != 1 ||
      EVP_EncryptFinal_ex(context.get(), sealed.data() + written, &finalWritten) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize,
                          sealed.data() + plainSize) != 1) {
    return {};
  }
  return sealed;
}

bool Open(const uint8_t* key, const uint8_t* nonce, const uint8_t* sealed, size_t sealedSize,
          const uint8_t* aad, size_t aadSize, SecretBytes& plain) {
  if (sealedSize < kTagSize) {
    return false;
  }
  const size_t plainSize = sealedSize - kTagSize;
  CipherContext context(EVP_CIPHER_CTX_new());
  plain.assign(plainSize, 0);
  std::vector<uint8_t> tag(sealed + plainSize, sealed + sealedSize);
  int written = 0;
  int finalWritten = 0;
  const bool ok =
      context && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key, nonce) == 1 &&
      EVP_DecryptUpdate(context.get(), nullptr, &written, NonNull(aad),
                        static_cast<int>(aadSize)) == 1 &&
      EVP_DecryptUpdate(context.get(), plain.data(), &written, NonNull(sealed),
                        static_cast<int>(plainSize)) == 1 &&
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1 &&
      EVP_DecryptFinal_ex(context.get(), plain.data() + written, &finalWritten) == 1;
  if (!ok) {
    plain.clear();
  }
  return ok;
}

}  // namespace OXU::scf
