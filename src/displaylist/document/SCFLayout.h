// The byte layout of a secure container file, little-endian throughout:
//   header (128 bytes)  "OXSCF\0\r\n", u16 major 1, u16 minor 0, u32 flags, u64/u32 security
//                       record offset/length, u64/u32 dictionary offset/length, 12-byte
//                       dictionary nonce, SHA-256 of the security record, zeros to 128;
//   security record     in clear, authenticated with the dictionary;
//   entry blobs         AES-256-GCM ciphertext + tag each, back to back;
//   dictionary          AES-256-GCM under the content key, the header and record as AAD; last.
// Each part is encoded and decoded here; decoding checks every count and size against the bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "displaylist/document/SCFCrypto.h"
#include "displaylist/document/SCFDataSecurity.h"

namespace OXU::scf {

constexpr size_t kHeaderSize = 128;
constexpr uint16_t kMajorVersion = 1;
constexpr uint16_t kMinorVersion = 0;
constexpr uint32_t kSecurityRecordKind = 4;
constexpr uint32_t kDefaultIterations = 600000;
constexpr uint32_t kMaxIterations = 2000000;

struct Header {
  uint16_t major = kMajorVersion;
  uint16_t minor = kMinorVersion;
  uint32_t flags = 0;
  uint64_t recordOffset = 0;
  uint32_t recordLength = 0;
  uint64_t dictionaryOffset = 0;
  uint32_t dictionaryLength = 0;
  std::array<uint8_t, kNonceSize> dictionaryNonce{};
  std::array<uint8_t, 32> recordDigest{};
};

enum class HeaderStatus { kOk, kDamaged, kFutureVersion };

std::vector<uint8_t> EncodeHeader(const Header& header);
HeaderStatus DecodeHeader(const uint8_t* bytes, size_t size, Header& header);

// What the record keeps of the secrets: the stretching parameters, a verifier per present
// password and the content key wrapped under the key derived from the passwords.
struct KeyMaterial {
  uint32_t iterations = kDefaultIterations;
  std::array<uint8_t, kSaltSize> salt{};
  std::vector<uint8_t> openVerifier;     // empty without an open password
  std::vector<uint8_t> networkVerifier;  // empty without a network password
  std::array<uint8_t, kNonceSize> wrapNonce{};
  std::vector<uint8_t> wrappedKey;  // 32-byte key + 16-byte tag
};

std::vector<uint8_t> EncodeRecord(const CSCFDataSecurity& security, const KeyMaterial& keys);
// False for a record of another kind, bad sizes, or iterations outside 1..kMaxIterations.
bool DecodeRecord(const uint8_t* bytes, size_t size, CSCFDataSecurity& security,
                  KeyMaterial& keys);

struct EntryRecord {
  uint32_t kind = 0;
  int32_t document = -1;
  std::u16string name;
  uint64_t offset = 0;
  uint32_t size = 0;  // plain size; the blob is 16 bytes longer
  std::array<uint8_t, kNonceSize> nonce{};
  uint8_t keySlot = 0;
};

struct Dictionary {
  std::vector<std::u16string> documents;
  std::vector<EntryRecord> entries;
};

SecretBytes EncodeDictionary(const Dictionary& dictionary);
bool DecodeDictionary(const uint8_t* bytes, size_t size, Dictionary& dictionary);

// The additional authenticated data of an entry: its kind and its name.
std::vector<uint8_t> EntryAad(uint32_t kind, const std::u16string& name);

}  // namespace OXU::scf
