/*
 * Turns headers, records and dictionaries into bytes and back through two helpers, a writer that
 * appends to a growing buffer and a cursor that walks a bounded one. The two sides agree only by
 * the order of their calls, so an Encode function and its Decode must change together. Decoders
 * may read on after a failure and settle the outcome at the end, so their outputs count only when
 * the result is good.
 */
#include "displaylist/document/SCFLayout.h"

#include <cstring>

namespace OXU::scf {

namespace {

constexpr uint8_t kMagic[8] = {'O', 'X', 'S', 'C', 'F', 0, '\r', '\n'};
constexpr uint32_t kMarking0 = 0x1;
constexpr uint32_t kMarking1 = 0x2;
constexpr uint32_t kHasOpenVerifier = 0x8;
constexpr uint32_t kHasNetworkVerifier = 0x10;
constexpr uint32_t kHasRedactionVerifier = 0x20;
constexpr size_t kWrappedKeySize = kKeySize + kTagSize;

// Bytes is a plain vector for the header and record and SecretBytes for the dictionary, so entry
// names are gathered in the secret buffer type.
template <typename Bytes>
class ByteWriter {
 public:
  explicit ByteWriter(Bytes& out) : out_(out) {}
  void U8(uint8_t value) { out_.push_back(value); }
  void U16(uint16_t value) { Little(value, 2); }
  void U32(uint32_t value) { Little(value, 4); }
  void U64(uint64_t value) { Little(value, 8); }
  void Raw(const uint8_t* data, size_t size) { out_.insert(out_.end(), data, data + size); }
  // The prefix counts bytes, not characters: u"ab" becomes 4, then 61 00 62 00.
  void Wide(const std::u16string& text) {
    U32(static_cast<uint32_t>(text.size() * 2));
    for (char16_t c : text) {
      U16(c);
    }
  }
  void String(const CSCFString& text) {
    U8(text.IsWide() ? 1 : 0);
    U32(text.GetByteSize());
    Raw(text.GetBytes(), text.GetByteSize());
  }

 private:
  // Shifting makes the result independent of the machine's byte order: 0x0102 in two bytes becomes
  // 02 01.
  void Little(uint64_t value, int size) {
    for (int i = 0; i < size; ++i) {
      out_.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
  }
  Bytes& out_;
};

// Reads fields in order; any read past the end fails the cursor and yields zeros after that.
class ByteCursor {
 public:
  ByteCursor(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool Ok() const { return ok_; }
  bool AtEnd() const { return ok_ && position_ == size_; }
  uint8_t U8() { return static_cast<uint8_t>(Little(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Little(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Little(4)); }
  uint64_t U64() { return Little(8); }
  const uint8_t* Take(size_t size) {
    // position_ never passes size_, so the subtraction cannot wrap, whereas position_ + size could
    // for a huge length. Once ok_ is false, later reads fail too, even those that would fit.
    if (!ok_ || size > size_ - position_) {
      ok_ = false;
      return nullptr;
    }
    const uint8_t* at = data_ + position_;
    position_ += size;
    return at;
  }
  // Array and Bytes leave out untouched when the bytes run short, so callers must look at Ok or
  // AtEnd before relying on it.
  template <size_t N>
  void Array(std::array<uint8_t, N>& out) {
    if (const uint8_t* at = Take(N)) {
      std::memcpy(out.data(), at, N);
    }
  }
  void Bytes(std::vector<uint8_t>& out, size_t size) {
    if (const uint8_t* at = Take(size)) {
      out.assign(at, at + size);
    }
  }
  std::u16string Wide() {
    const uint32_t byteSize = U32();
    // An odd byte size cannot hold 16-bit units and fails the cursor. Taking the bytes before
    // building the string keeps a forged size near 4 GB from allocating anything.
    const uint8_t* at = byteSize % 2 == 0 ? Take(byteSize) : nullptr;
    if (at == nullptr) {
      ok_ = false;
      return {};
    }
    std::u16string text(byteSize / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i) {
      text[i] = static_cast<char16_t>(at[2 * i] | (at[2 * i + 1] << 8));
    }
    return text;
  }
  CSCFString String() {
    CSCFString text;
    const uint8_t wide = U8();
    const uint32_t byteSize = U32();
    // A flag other than 0 or 1 fails the cursor, so the Take below fails as well and the text
    // stays as constructed.
    if (wide > 1) {
      ok_ = false;
    }
    if (const uint8_t* at = Take(byteSize)) {
      text.SetBytes(at, byteSize, wide == 1);
    }
    return text;
  }

 private:
  uint64_t Little(size_t size) {
    const uint8_t* at = Take(size);
    uint64_t value = 0;
    for (size_t i = 0; at != nullptr && i < size; ++i) {
      value |= static_cast<uint64_t>(at[i]) << (8 * i);
    }
    return value;
  }
  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
  bool ok_ = true;
};

}  // namespace

std::vector<uint8_t> EncodeHeader(const Header& header) {
  std::vector<uint8_t> bytes;
  ByteWriter writer(bytes);
  writer.Raw(kMagic, sizeof kMagic);
  writer.U16(header.major);
  writer.U16(header.minor);
  writer.U32(header.flags);
  writer.U64(header.recordOffset);
  writer.U32(header.recordLength);
  writer.U64(header.dictionaryOffset);
  writer.U32(header.dictionaryLength);
  writer.Raw(header.dictionaryNonce.data(), header.dictionaryNonce.size());
  writer.Raw(header.recordDigest.data(), header.recordDigest.size());
  // With a 12-byte nonce the fields fill 84 bytes; the other 44 become zeros, which DecodeHeader
  // insists on.
  bytes.resize(kHeaderSize, 0);
  return bytes;
}

HeaderStatus DecodeHeader(const uint8_t* bytes, size_t size, Header& header) {
  if (size < kHeaderSize || std::memcmp(bytes, kMagic, sizeof kMagic) != 0) {
    return HeaderStatus::kDamaged;
  }
  ByteCursor cursor(bytes + sizeof kMagic, kHeaderSize - sizeof kMagic);
  header.major = cursor.U16();
  header.minor = cursor.U16();
  // The version is judged before the rest, so a later major version is reported as such even if
  // its other fields are laid out differently; only major and minor are then filled in. Major 0
  // reads on and ends as kDamaged.
  if (header.major > kMajorVersion) {
    return HeaderStatus::kFutureVersion;
  }
  header.flags = cursor.U32();
  header.recordOffset = cursor.U64();
  header.recordLength = cursor.U32();
  header.dictionaryOffset = cursor.U64();
  header.dictionaryLength = cursor.U32();
  cursor.Array(header.dictionaryNonce);
  cursor.Array(header.recordDigest);
  while (cursor.Ok() && !cursor.AtEnd()) {
    if (cursor.U8() != 0) {
      return HeaderStatus::kDamaged;
    }
  }
  return cursor.Ok() && header.major == kMajorVersion ? HeaderStatus::kOk
                                                       : HeaderStatus::kDamaged;
}

std::vector<uint8_t> EncodeRecord(const CSCFDataSecurity& security, const KeyMaterial& keys) {
  std::vector<uint8_t> bytes;
  ByteWriter writer(bytes);
  writer.U32(kSecurityRecordKind);
  writer.U32(security.GetRightFlags());
  writer.U64(static_cast<uint64_t>(security.GetStartTime()));
  writer.U64(static_cast<uint64_t>(security.GetExpirationTime()));
  uint32_t flags = 0;
  flags |= security.GetSecurityMarking(0) ? kMarking0 : 0;
  flags |= security.GetSecurityMarking(1) ? kMarking1 : 0;
  // Verifiers go out without a length, so these bits tell DecodeRecord which ones follow; a
  // present one must be kKeySize bytes long.
  flags |= keys.openVerifier.empty() ? 0 : kHasOpenVerifier;
  flags |= keys.networkVerifier.empty() ? 0 : kHasNetworkVerifier;
  flags |= keys.redactionVerifier.empty() ? 0 : kHasRedactionVerifier;
  writer.U32(flags);
  writer.String(security.GetName());
  for (int i = 0; i < kSCFBannerCount; ++i) {
    writer.String(security.GetBannerText(i));
  }
  writer.String(security.GetWatermark());
  writer.String(security.GetScreenWatermark());
  writer.String(security.GetScreenBanner());
  writer.U32(keys.iterations);
  writer.Raw(keys.salt.data(), keys.salt.size());
  writer.Raw(keys.openVerifier.data(), keys.openVerifier.size());
  writer.Raw(keys.networkVerifier.data(), keys.networkVerifier.size());
  writer.Raw(keys.redactionVerifier.data(), keys.redactionVerifier.size());
  // The slot count follows the wrapped key while the flag above follows the verifier: both must be
  // set or both empty, or DecodeRecord rejects the record.
  const bool redaction = !keys.wrappedRedactionKey.empty();
  writer.U32(redaction ? 2 : 1);
  writer.U8(kMainKeySlot);
  writer.Raw(keys.wrapNonce.data(), keys.wrapNonce.size());
  writer.Raw(keys.wrappedKey.data(), keys.wrappedKey.size());
  if (redaction) {
    writer.U8(kRedactionKeySlot);
    writer.Raw(keys.redactionWrapNonce.data(), keys.redactionWrapNonce.size());
    writer.Raw(keys.wrappedRedactionKey.data(), keys.wrappedRedactionKey.size());
  }
  return bytes;
}

// Fills security and keys as it reads, so a false result may leave them half changed.
bool DecodeRecord(const uint8_t* bytes, size_t size, CSCFDataSecurity& security,
                  KeyMaterial& keys) {
  ByteCursor cursor(bytes, size);
  if (cursor.U32() != kSecurityRecordKind) {
    return false;
  }
  security.SetRightFlags(cursor.U32());
  security.SetStartTime(static_cast<int64_t>(cursor.U64()));
  security.SetExpirationTime(static_cast<int64_t>(cursor.U64()));
  const uint32_t flags = cursor.U32();
  security.SetSecurityMarking(0, (flags & kMarking0) != 0);
  security.SetSecurityMarking(1, (flags & kMarking1) != 0);
  security.SetName(cursor.String());
  for (int i = 0; i < kSCFBannerCount; ++i) {
    security.SetBannerText(i, cursor.String());
  }
  security.SetWatermark(cursor.String());
  security.SetScreenWatermark(cursor.String());
  security.SetScreenBanner(cursor.String());
  keys.iterations = cursor.U32();
  cursor.Array(keys.salt);
  // Cleared first, since the field of an absent password is not read and a reused KeyMaterial
  // would keep its old value.
  keys.openVerifier.clear();
  keys.networkVerifier.clear();
  keys.redactionVerifier.clear();
  keys.wrappedRedactionKey.clear();
  if (flags & kHasOpenVerifier) {
    cursor.Bytes(keys.openVerifier, kKeySize);
  }
  if (flags & kHasNetworkVerifier) {
    cursor.Bytes(keys.networkVerifier, kKeySize);
  }
  const bool redaction = (flags & kHasRedactionVerifier) != 0;
  if (redaction) {
    cursor.Bytes(keys.redactionVerifier, kKeySize);
  }
  // The main slot, and the redaction slot exactly when there is a redaction password.
  const uint32_t slots = cursor.U32();
  // A wrong count skips the slot number and shifts the reads after it, which does no harm because
  // slotsSound is already false. On a truncated record U8 gives 0, equal to kMainKeySlot, and it
  // is AtEnd that rejects it.
  bool slotsSound = slots == (redaction ? 2u : 1u) && cursor.U8() == kMainKeySlot;
  cursor.Array(keys.wrapNonce);
  cursor.Bytes(keys.wrappedKey, kWrappedKeySize);
  if (redaction) {
    slotsSound = slotsSound && cursor.U8() == kRedactionKeySlot;
    cursor.Array(keys.redactionWrapNonce);
    cursor.Bytes(keys.wrappedRedactionKey, kWrappedKeySize);
  }
  // The upper bound keeps a record from demanding as many as 4294967295 rounds of stretching.
  return slotsSound && cursor.AtEnd() && keys.iterations >= 1 && keys.iterations <= kMaxIterations;
}

SecretBytes EncodeDictionary(const Dictionary& dictionary) {
  SecretBytes bytes;
  ByteWriter writer(bytes);
  writer.U32(static_cast<uint32_t>(dictionary.documents.size()));
  for (const std::u16string& name : dictionary.documents) {
    writer.Wide(name);
  }
  writer.U32(static_cast<uint32_t>(dictionary.entries.size()));
  for (const EntryRecord& entry : dictionary.entries) {
    writer.U32(entry.kind);
    // Document -1 is stored as FFFFFFFF and cast back to -1 on decoding.
    writer.U32(static_cast<uint32_t>(entry.document));
    writer.Wide(entry.name);
    writer.U64(entry.offset);
    writer.U32(entry.size);
    writer.Raw(entry.nonce.data(), entry.nonce.size());
    writer.U8(entry.keySlot);
  }
  return bytes;
}

bool DecodeDictionary(const uint8_t* bytes, size_t size, Dictionary& dictionary) {
  // The smallest encodings bound the counts before anything is reserved.
  constexpr size_t kMinDocumentSize = 4;
  // With a 12-byte nonce this is 37, so a 370-byte dictionary may claim at most 10 entries. The
  // bound is loose, being taken over the whole size; Ok ends the loop once the bytes run out.
  constexpr size_t kMinEntrySize = 4 + 4 + 4 + 8 + 4 + kNonceSize + 1;
  ByteCursor cursor(bytes, size);
  const uint32_t documentCount = cursor.U32();
  if (documentCount > size / kMinDocumentSize) {
    return false;
  }
  dictionary.documents.clear();
  for (uint32_t i = 0; i < documentCount && cursor.Ok(); ++i) {
    dictionary.documents.push_back(cursor.Wide());
  }
  const uint32_t entryCount = cursor.U32();
  if (entryCount > size / kMinEntrySize) {
    return false;
  }
  dictionary.entries.clear();
  for (uint32_t i = 0; i < entryCount && cursor.Ok(); ++i) {
    EntryRecord entry;
    entry.kind = cursor.U32();
    entry.document = static_cast<int32_t>(cursor.U32());
    entry.name = cursor.Wide();
    entry.offset = cursor.U64();
    entry.size = cursor.U32();
    cursor.Array(entry.nonce);
    entry.keySlot = cursor.U8();
    dictionary.entries.push_back(std::move(entry));
  }
  // Truncated and overlong input both fail here. Document indexes, offsets and key slots are
  // handed on as read.
  return cursor.AtEnd();
}

std::vector<uint8_t> EntryAad(uint32_t kind, const std::u16string& name) {
  std::vector<uint8_t> aad;
  ByteWriter writer(aad);
  // The kind's fixed four bytes come first, so the name needs no length: kind 1 with u"a" gives 01
  // 00 00 00 61 00. Other bytes here would make the seals of existing entries fail.
  writer.U32(kind);
  for (char16_t c : name) {
    writer.U16(c);
  }
  return aad;
}

}  // namespace OXU::scf
