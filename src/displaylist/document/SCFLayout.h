// The byte layout of a secure container file, little-endian throughout:
//   header (128 bytes)  "OXSCF\0\r\n", u16 major 1, u16 minor 0, u32 flags (bit 0: 3D content
//                       only, bit 1: holds an unredacted view), u64/u32 security record
//                       offset/length, u64/u32 dictionary offset/length, 12-byte dictionary
//                       nonce, SHA-256 of the security record, zeros to 128;
//   security record     in clear, authenticated with the dictionary:
//                       u32 kind 4, u32 rights, i64 start, i64 expiry, u32 flags (bits 0-1 the
//                       marking flags, 0x8 open, 0x10 network, 0x20 redaction password), strings
//                       (u8 wide, u32 size, bytes): name, 12 banners, watermark, screen
//                       watermark, screen banner; u32 PBKDF2 iterations, 16-byte salt; a 32-byte
//                       verifier per password flagged, in that order (HMAC-SHA256 of
//                       "verify-open", "verify-net", "verify-red" under the stretched password);
//                       u32 key slot count (1, or 2 with a redaction password), then per slot
//                       u8 slot number, 12-byte nonce, the wrapped 32-byte key with its 16-byte
//                       tag. Slot 0 holds the content key, wrapped under HKDF-SHA256(stretched
//                       open password || stretched network password, salt, "oxscf main"); slot 1
//                       the key of the unredacted view, under HKDF-SHA256(stretched redaction
//                       password, salt, "oxscf redaction"). A password stretches to
//                       PBKDF2-HMAC-SHA256(UTF-8, salt, iterations, 32 bytes); none to nothing.
//   entry blobs         AES-256-GCM ciphertext + tag each, back to back, AAD u32 kind + the name
//                       in UTF-16LE, under the key of the entry's slot;
//   dictionary          AES-256-GCM under the content key, the header and record as AAD; last:
//                       u32 document count, names (u32 byte size, UTF-16LE); u32 entry count,
//                       per entry u32 kind, i32 document, name, u64 offset, u32 plain size,
//                       12-byte nonce, u8 key slot.
// Entries of slot 1 are the unredacted view's files, named "unredacted_" + the file's name.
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

// Header flags.
constexpr uint32_t kHeader3DOnly = 0x1;
constexpr uint32_t kHeaderUnredactedView = 0x2;

// Key slots of entries.
constexpr uint8_t kMainKeySlot = 0;
constexpr uint8_t kRedactionKeySlot = 1;
// The names of the unredacted view's entries start with this.
inline constexpr char16_t kUnredactedPrefix[] = u"unredacted_";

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
  std::vector<uint8_t> openVerifier;       // empty without an open password
  std::vector<uint8_t> networkVerifier;    // empty without a network password
  std::vector<uint8_t> redactionVerifier;  // empty without a redaction password
  std::array<uint8_t, kNonceSize> wrapNonce{};
  std::vector<uint8_t> wrappedKey;  // 32-byte key + 16-byte tag
  // The unredacted view's key, with a redaction password.
  std::array<uint8_t, kNonceSize> redactionWrapNonce{};
  std::vector<uint8_t> wrappedRedactionKey;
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
