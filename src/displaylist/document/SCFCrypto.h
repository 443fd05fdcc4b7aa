// The cryptography of the secure container, on OpenSSL: password stretching (PBKDF2-HMAC-SHA256),
// key derivation (HKDF-SHA256), authenticated encryption (AES-256-GCM) and random bytes. Every
// buffer that holds a key or a password is wiped when released. libcrypto is bound on the first
// call that needs it, so that the many programs that can open a sealed container but seldom meet
// one do not bind its thousands of symbols at start; every call fails when it cannot be loaded.
#pragma once

#include <string.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace OXU::scf {

// Clears memory that held a secret; the compiler may not leave the clearing out.
inline void WipeMemory(void* pointer, size_t size) { ::explicit_bzero(pointer, size); }

// An allocator that wipes memory before giving it back, for buffers that hold secrets.
template <typename T>
struct WipingAllocator {
  using value_type = T;
  WipingAllocator() = default;
  template <typename U>
  WipingAllocator(const WipingAllocator<U>&) {}
  T* allocate(size_t count) { return std::allocator<T>().allocate(count); }
  void deallocate(T* pointer, size_t count) {
    WipeMemory(pointer, count * sizeof(T));
    std::allocator<T>().deallocate(pointer, count);
  }
  template <typename U>
  bool operator==(const WipingAllocator<U>&) const { return true; }
};

using SecretBytes = std::vector<uint8_t, WipingAllocator<uint8_t>>;

constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
constexpr size_t kSaltSize = 16;

// Equal bytes, compared in a time that depends on the size alone.
bool SameBytes(const uint8_t* a, const uint8_t* b, size_t size);

// Bytes from the system's cryptographic generator; false when it failed.
bool RandomBytes(uint8_t* buffer, size_t size);
// PBKDF2-HMAC-SHA256 of the secret as UTF-8, 32 bytes; an empty secret stretches to nothing.
SecretBytes StretchSecret(std::u16string_view secret, const uint8_t* salt, uint32_t iterations);
// HMAC-SHA256.
SecretBytes Hmac(const uint8_t* key, size_t keySize, const uint8_t* data, size_t dataSize);
// HKDF-SHA256 with a 32-byte output.
SecretBytes DeriveKey(const SecretBytes& material, const uint8_t* salt, std::string_view info);
// SHA-256.
std::vector<uint8_t> Digest(const uint8_t* data, size_t size);

// AES-256-GCM: the ciphertext followed by the 16-byte tag.
std::vector<uint8_t> Seal(const uint8_t* key, const uint8_t* nonce, const uint8_t* plain,
                          size_t plainSize, const uint8_t* aad, size_t aadSize);
// The plain text, or false when the key is wrong or any byte of the input or AAD changed.
bool Open(const uint8_t* key, const uint8_t* nonce, const uint8_t* sealed, size_t sealedSize,
          const uint8_t* aad, size_t aadSize, SecretBytes& plain);

}  // namespace OXU::scf
