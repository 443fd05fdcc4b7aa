/*
 * Wraps libcrypto calls that are looked up at run time in a single table, which Crypto() fills on
 * first use. The functions reach the library through that table, and when it is null they report
 * failure as false or an empty vector. Keys and plain text travel in SecretBytes, whose allocator
 * wipes them on release, while digests and sealed data use ordinary vectors. DeriveKey is built
 * from two Hmac calls, and Seal and Open are a pair that must agree on the layout of ciphertext
 * and tag.
 */
#include "displaylist/document/SCFCrypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/opensslv.h>
#include <openssl/rand.h>

#include <memory>
#include <string>

#include "platform/kernel/modules.h"
#include "platform/kernel/utf16_path.h"

namespace OXU::scf {

namespace {

// The libcrypto calls of the container, bound by name in the library of the major version the
// headers describe.
struct Libcrypto {
  // The members carry the exact names of the library's functions, because OXU_BIND makes both the
  // symbol to look up and the member to fill from one word. A new call needs a member here and a
  // line in Crypto().
  decltype(&::RAND_bytes) RAND_bytes;
  decltype(&::PKCS5_PBKDF2_HMAC) PKCS5_PBKDF2_HMAC;
  decltype(&::EVP_sha256) EVP_sha256;
  decltype(&::HMAC) HMAC;
  decltype(&::EVP_Digest) EVP_Digest;
  decltype(&::CRYPTO_memcmp) CRYPTO_memcmp;
  decltype(&::EVP_aes_256_gcm) EVP_aes_256_gcm;
  decltype(&::EVP_CIPHER_CTX_new) EVP_CIPHER_CTX_new;
  decltype(&::EVP_CIPHER_CTX_free) EVP_CIPHER_CTX_free;
  decltype(&::EVP_CIPHER_CTX_ctrl) EVP_CIPHER_CTX_ctrl;
  decltype(&::EVP_EncryptInit_ex) EVP_EncryptInit_ex;
  decltype(&::EVP_EncryptUpdate) EVP_EncryptUpdate;
  decltype(&::EVP_EncryptFinal_ex) EVP_EncryptFinal_ex;
  decltype(&::EVP_DecryptInit_ex) EVP_DecryptInit_ex;
  decltype(&::EVP_DecryptUpdate) EVP_DecryptUpdate;
  decltype(&::EVP_DecryptFinal_ex) EVP_DecryptFinal_ex;
};

template <typename Function>
bool Bind(HMODULE library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(GetProcAddress(library, name));
  return function != nullptr;
}

// Null when the library or one of its calls is missing. Loaded once and kept for the process.
const Libcrypto* Crypto() {
  // The initializer runs once even when several threads arrive together. A null result is kept
  // too, so a failed load is not tried again in this process.
  static const Libcrypto* const bound = []() -> const Libcrypto* {
    // With headers of major version 3 the name is libcrypto.so.3; the function types above come
    // from those headers, so the library must match them.
    const std::u16string name = u"libcrypto.so." + kernel::FromUtf8(std::to_string(OPENSSL_VERSION_MAJOR));
    HMODULE library = LoadLibraryW(name.c_str());
    if (library == nullptr) return nullptr;
    static Libcrypto calls;
#define OXU_BIND(call) Bind(library, #call, calls.call)
    const bool all = OXU_BIND(RAND_bytes) && OXU_BIND(PKCS5_PBKDF2_HMAC) && OXU_BIND(EVP_sha256) &&
                     OXU_BIND(HMAC) && OXU_BIND(EVP_Digest) && OXU_BIND(CRYPTO_memcmp) &&
                     OXU_BIND(EVP_aes_256_gcm) && OXU_BIND(EVP_CIPHER_CTX_new) &&
                     OXU_BIND(EVP_CIPHER_CTX_free) && OXU_BIND(EVP_CIPHER_CTX_ctrl) &&
                     OXU_BIND(EVP_EncryptInit_ex) && OXU_BIND(EVP_EncryptUpdate) &&
                     OXU_BIND(EVP_EncryptFinal_ex) && OXU_BIND(EVP_DecryptInit_ex) &&
                     OXU_BIND(EVP_DecryptUpdate) && OXU_BIND(EVP_DecryptFinal_ex);
#undef OXU_BIND
    return all ? &calls : nullptr;
  }();
  return bound;
}

struct CipherContextFree {
  // Crypto() cannot be null here: a context exists only if the table was there to create it, and
  // unique_ptr does not call this for a null pointer.
  void operator()(EVP_CIPHER_CTX* context) const { Crypto()->EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// A non-null pointer for empty inputs, which some OpenSSL calls refuse as null.
const uint8_t* NonNull(const uint8_t* data) {
  static const uint8_t zero = 0;
  return data != nullptr ? data : &zero;
}

}  // namespace

// False also when the library is missing, so a comparison that could not be made counts as a
// mismatch.
bool SameBytes(const uint8_t* a, const uint8_t* b, size_t size) {
  const Libcrypto* c = Crypto();
  return c != nullptr && c->CRYPTO_memcmp(a, b, size) == 0;
}

bool RandomBytes(uint8_t* buffer, size_t size) {
  const Libcrypto* c = Crypto();
  return c != nullptr && c->RAND_bytes(buffer, static_cast<int>(size)) == 1;
}

// The salt must hold kSaltSize bytes. An empty result means an empty secret or a failure, never a
// usable key.
SecretBytes StretchSecret(std::u16string_view secret, const uint8_t* salt, uint32_t iterations) {
  const Libcrypto* c = Crypto();
  if (secret.empty() || c == nullptr) {
    return {};
  }
  std::string utf8 = kernel::ToUtf8(secret);
  SecretBytes stretched(kKeySize);
  const int ok = c->PKCS5_PBKDF2_HMAC(utf8.data(), static_cast<int>(utf8.size()), salt, kSaltSize,
                                      static_cast<int>(iterations), c->EVP_sha256(),
                                      static_cast<int>(kKeySize), stretched.data());
  // The UTF-8 copy sits in a plain std::string, which does not wipe itself, so it is cleared here
  // on success and failure alike.
  WipeMemory(utf8.data(), utf8.size());
  if (ok != 1) {
    stretched.clear();
  }
  return stretched;
}

SecretBytes Hmac(const uint8_t* key, size_t keySize, const uint8_t* data, size_t dataSize) {
  const Libcrypto* c = Crypto();
  if (c == nullptr) {
    return {};
  }
  SecretBytes mac(kKeySize);
  // Starts at 0 so that a call which fails without setting it leaves an empty result rather than
  // 32 zero bytes.
  unsigned int macSize = 0;
  c->HMAC(c->EVP_sha256(), NonNull(key), static_cast<int>(keySize), NonNull(data), dataSize,
          mac.data(), &macSize);
  mac.resize(macSize);
  return mac;
}

// The salt is the HMAC key of the first step and must hold kSaltSize bytes. One block is enough
// because an HMAC-SHA256 is 32 bytes, just the key size. Different info strings give independent
// keys from the same material.
SecretBytes DeriveKey(const SecretBytes& material, const uint8_t* salt, std::string_view info) {
  // Extract, then the first (and only needed) block of expand.
  const SecretBytes pseudoRandomKey = Hmac(salt, kSaltSize, material.data(), material.size());
  SecretBytes block(info.begin(), info.end());
  // The block counter that HKDF appends to info, counted from 1; without it the keys would differ
  // from standard HKDF.
  block.push_back(1);
  return Hmac(pseudoRandomKey.data(), pseudoRandomKey.size(), block.data(), block.size());
}

std::vector<uint8_t> Digest(const uint8_t* data, size_t size) {
  const Libcrypto* c = Crypto();
  if (c == nullptr) {
    return {};
  }
  // Sized for the largest digest OpenSSL knows, then cut to the 32 bytes SHA-256 writes.
  std::vector<uint8_t> digest(EVP_MAX_MD_SIZE);
  unsigned int digestSize = 0;
  c->EVP_Digest(NonNull(data), size, digest.data(), &digestSize, c->EVP_sha256(), nullptr);
  digest.resize(digestSize);
  return digest;
}

// Takes a key of kKeySize and a nonce of kNonceSize bytes; a nonce must not be used twice with the
// same key, or GCM loses its protection. Ten plain bytes give 26 sealed ones, with the tag at
// offset 10. Even empty plain text gives 16 bytes, so an empty result always means failure.
std::vector<uint8_t> Seal(const uint8_t* key, const uint8_t* nonce, const uint8_t* plain,
                          size_t plainSize, const uint8_t* aad, size_t aadSize) {
  const Libcrypto* c = Crypto();
  if (c == nullptr) {
    return {};
  }
  CipherContext context(c->EVP_CIPHER_CTX_new());
  std::vector<uint8_t> sealed(plainSize + kTagSize);
  int written = 0;
  int finalWritten = 0;
  // The order is fixed by GCM: the AAD goes in first, marked by a null output, then the text, and
  // the tag can be read only after the final call.
  if (!context ||
      c->EVP_EncryptInit_ex(context.get(), c->EVP_aes_256_gcm(), nullptr, key, nonce) != 1 ||
      c->EVP_EncryptUpdate(context.get(), nullptr, &written, NonNull(aad),
                           static_cast<int>(aadSize)) != 1 ||
      c->EVP_EncryptUpdate(context.get(), sealed.data(), &written, NonNull(plain),
                           static_cast<int>(plainSize)) != 1 ||
      c->EVP_EncryptFinal_ex(context.get(), sealed.data() + written, &finalWritten) != 1 ||
      c->EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize,
                             sealed.data() + plainSize) != 1) {
    return {};
  }
  return sealed;
}

bool Open(const uint8_t* key, const uint8_t* nonce, const uint8_t* sealed, size_t sealedSize,
          const uint8_t* aad, size_t aadSize, SecretBytes& plain) {
  const Libcrypto* c = Crypto();
  if (sealedSize < kTagSize || c == nullptr) {
    return false;
  }
  const size_t plainSize = sealedSize - kTagSize;
  CipherContext context(c->EVP_CIPHER_CTX_new());
  plain.assign(plainSize, 0);
  // A copy, because the control call takes a pointer to non-const data.
  std::vector<uint8_t> tag(sealed + plainSize, sealed + sealedSize);
  int written = 0;
  int finalWritten = 0;
  // Decryption fills plain before anything is verified; only the final call checks the tag, which
  // must be set before it.
  const bool ok =
      context && c->EVP_DecryptInit_ex(context.get(), c->EVP_aes_256_gcm(), nullptr, key, nonce) == 1 &&
      c->EVP_DecryptUpdate(context.get(), nullptr, &written, NonNull(aad),
                           static_cast<int>(aadSize)) == 1 &&
      c->EVP_DecryptUpdate(context.get(), plain.data(), &written, NonNull(sealed),
                           static_cast<int>(plainSize)) == 1 &&
      c->EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1 &&
      c->EVP_DecryptFinal_ex(context.get(), plain.data() + written, &finalWritten) == 1;
  // Drops text that failed the check, so that unverified bytes never reach the caller.
  if (!ok) {
    plain.clear();
  }
  return ok;
}

}  // namespace OXU::scf
