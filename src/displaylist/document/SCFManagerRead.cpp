#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "displaylist/document/DocumentWarnings.h"
#include "displaylist/document/SCFDateCheck.h"
#include "displaylist/document/SCFKeySchedule.h"
#include "displaylist/document/SCFManager.h"
#include "foundation/PlainFileName.h"
#include "foundation/VirtualFile.h"
#include "foundation/WarningList.h"
#include "platform/crt16/wide_string.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {

namespace {

// The record and the dictionary are small; a byte-range source claiming more is not believed.
constexpr uint64_t kMaxRangedPart = 64 * 1024 * 1024;

bool SameSecret(const std::vector<uint8_t>& stored, const scf::SecretBytes& computed) {
  return stored.size() == computed.size() &&
         scf::SameBytes(stored.data(), computed.data(), stored.size());
}

// Opens a container file for reading ranges of it; false when it is no readable regular file.
bool OpenContainerFile(const char16_t* path, int& fd, uint64_t& size) {
  fd = ::open(kernel::NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return false;
  size = static_cast<uint64_t>(status.st_size);
  return true;
}

}  // namespace

COXUSCFManager::~COXUSCFManager() { Close(); }

void COXUSCFManager::Close() {
  if (registered_) {
    VFileUnregisterContainerManager(this);
    registered_ = false;
  }
  cache_.clear();
  contentKey_.clear();
  redactionKey_.clear();
  hasUnredactedView_ = false;
  passwordGuarded_ = false;
  dictionary_ = {};
  if (file_ >= 0) ::close(file_);
  file_ = -1;
  fileSize_ = 0;
  source_ = nullptr;
}

SCFOpenResult COXUSCFManager::Open(const char16_t* path, const char16_t* password,
                                   const char16_t* networkPassword, const SCFRedactionChoice& redaction) {
  Close();
  if (path == nullptr || !OpenContainerFile(path, file_, fileSize_)) {
    Close();
    return kSCFDamaged;
  }
  return Register(path, Unlock(password, networkPassword, redaction));
}

SCFOpenResult COXUSCFManager::Open(CSCFReadingCallback* source, const char16_t* name,
                                   const char16_t* password, const char16_t* networkPassword,
                                   const SCFRedactionChoice& redaction) {
  Close();
  if (source == nullptr || name == nullptr) {
    return kSCFDamaged;
  }
  source_ = source;
  return Register(name, Unlock(password, networkPassword, redaction));
}

SCFOpenResult COXUSCFManager::Register(const char16_t* name, SCFOpenResult result) {
  if (result != kSCFOpened) {
    Close();
    return result;
  }
  cache_.assign(dictionary_.entries.size(), {});
  VFileRegisterContainerManager(this, name);
  registered_ = true;
  return kSCFOpened;
}

bool COXUSCFManager::ReadRange(uint64_t offset, uint64_t length, std::vector<uint8_t>& bytes) const {
  if (source_ == nullptr) {
    if (offset > fileSize_ || length > fileSize_ - offset) {
      return false;
    }
    bytes.assign(static_cast<size_t>(length), 0);
    for (size_t done = 0; done < bytes.size();) {
      const ssize_t got = ::pread(file_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;  // cut short meanwhile, or unreadable
      done += static_cast<size_t>(got);
    }
    return true;
  }
  // Byte ranges are asked for with 32-bit offsets and lengths.
  if (offset > UINT32_MAX || length > UINT32_MAX - offset) {
    return false;
  }
  bytes.assign(static_cast<size_t>(length), 0);
  return source_->GetByteRange(bytes.data(), static_cast<uint32_t>(offset), static_cast<uint32_t>(length));
}

SCFOpenResult COXUSCFManager::Unlock(const char16_t* password, const char16_t* networkPassword,
                                     const SCFRedactionChoice& redactionChoice) {
  std::vector<uint8_t> headerBytes;
  scf::Header header;
  switch (ReadRange(0, scf::kHeaderSize, headerBytes)
              ? scf::DecodeHeader(headerBytes.data(), headerBytes.size(), header)
              : scf::HeaderStatus::kDamaged) {
    case scf::HeaderStatus::kFutureVersion:
      GetWarningList().AddWarning(kWarningFutureFormat, u"Future file format");
      return kSCFDamaged;
    case scf::HeaderStatus::kDamaged:
      return kSCFDamaged;
    case scf::HeaderStatus::kOk:
      break;
  }
  // The parts lie back to back: header, record, entries, dictionary up to the end.
  const uint64_t recordEnd = header.recordOffset + header.recordLength;
  const bool endsWithDictionary =
      source_ != nullptr || header.dictionaryOffset + header.dictionaryLength == fileSize_;
  std::vector<uint8_t> record;
  std::vector<uint8_t> sealedDictionary;
  if (header.recordOffset != scf::kHeaderSize || recordEnd > header.dictionaryOffset || !endsWithDictionary ||
      header.recordLength > kMaxRangedPart || header.dictionaryLength > kMaxRangedPart ||
      !ReadRange(header.recordOffset, header.recordLength, record) ||
      !ReadRange(header.dictionaryOffset, header.dictionaryLength, sealedDictionary)) {
    return kSCFDamaged;
  }
  const std::vector<uint8_t> digest = scf::Digest(record.data(), record.size());
  scf::KeyMaterial keys;
  if (std::memcmp(digest.data(), header.recordDigest.data(), digest.size()) != 0 ||
      !scf::DecodeRecord(record.data(), record.size(), opened_, keys)) {
    return kSCFDamaged;
  }
  hasUnredactedView_ = !keys.redactionVerifier.empty();
  passwordGuarded_ = !keys.openVerifier.empty() || !keys.networkVerifier.empty();
  if (hasUnredactedView_ != ((header.flags & scf::kHeaderUnredactedView) != 0)) {
    return kSCFDamaged;
  }
  if (const SCFOpenResult dates = CheckDates(); dates != kSCFOpened) {
    return dates;
  }

  scf::SecretBytes open;
  if (!keys.openVerifier.empty()) {
    open = scf::StretchSecret(password != nullptr ? password : u"", keys.salt.data(),
                              keys.iterations);
    if (open.empty() || !SameSecret(keys.openVerifier, scf::Verifier(open, scf::kOpenVerifierLabel))) {
      return kSCFPasswordNeeded;
    }
  }
  // The unredacted view's password comes after the open password and before the network one: a
  // missing or wrong one opens the redacted view, unless the opener wants to ask for it first.
  scf::SecretBytes redaction;
  if (hasUnredactedView_) {
    const char16_t* handed = redactionChoice.password;
    if (handed != nullptr && handed[0] != u'\0') {
      redaction = scf::StretchSecret(handed, keys.salt.data(), keys.iterations);
      if (!SameSecret(keys.redactionVerifier, scf::Verifier(redaction, scf::kRedactionVerifierLabel))) {
        redaction.clear();
      }
    }
    if (redaction.empty() && redactionChoice.reportLocked) {
      return kSCFUnredactedLocked;
    }
  }
  scf::SecretBytes network;
  if (!keys.networkVerifier.empty()) {
    network = StretchNetworkPassword(networkPassword, keys);
    if (network.empty() ||
        !SameSecret(keys.networkVerifier, scf::Verifier(network, scf::kNetworkVerifierLabel))) {
      return kSCFNetworkPassword;
    }
  }
  const scf::SecretBytes wrappingKey = scf::KeyWrappingKey(open, network, keys);
  if (!scf::Open(wrappingKey.data(), keys.wrapNonce.data(), keys.wrappedKey.data(),
                 keys.wrappedKey.size(), nullptr, 0, contentKey_) ||
      contentKey_.size() != scf::kKeySize) {
    return kSCFDamaged;
  }
  if (!redaction.empty()) {
    const scf::SecretBytes redactionWrappingKey = scf::RedactionKeyWrappingKey(redaction, keys);
    if (!scf::Open(redactionWrappingKey.data(), keys.redactionWrapNonce.data(), keys.wrappedRedactionKey.data(),
                   keys.wrappedRedactionKey.size(), nullptr, 0, redactionKey_) ||
        redactionKey_.size() != scf::kKeySize) {
      return kSCFDamaged;
    }
  }

  std::vector<uint8_t> aad = std::move(headerBytes);
  aad.insert(aad.end(), record.begin(), record.end());
  scf::SecretBytes plainDictionary;
  if (!scf::Open(contentKey_.data(), header.dictionaryNonce.data(), sealedDictionary.data(),
                 sealedDictionary.size(), aad.data(), aad.size(), plainDictionary) ||
      !scf::DecodeDictionary(plainDictionary.data(), plainDictionary.size(), dictionary_)) {
    return kSCFDamaged;
  }
  // The entries fill the space between the record and the dictionary in order.
  uint64_t expected = recordEnd;
  for (const scf::EntryRecord& entry : dictionary_.entries) {
    if (entry.offset != expected) {
      return kSCFDamaged;
    }
    expected += uint64_t{entry.size} + scf::kTagSize;
  }
  if (expected != header.dictionaryOffset || !EntriesAreSound()) {
    return kSCFDamaged;
  }
  return (header.flags & scf::kHeader3DOnly) != 0 ? kSCF3DOnly : kSCFOpened;
}

int64_t COXUSCFManager::LocalTime() {
  return clock_ ? clock_->LocalTime() : CSCFSystemClock(timeSettings_).LocalTime();
}

SCFOpenResult COXUSCFManager::CheckDates() {
  CSCFSystemClock systemClock(timeSettings_);
  CSCFLastSeenFile userFile;
  CSCFClock& clock = clock_ ? *clock_ : systemClock;
  CSCFLastSeenStore& lastSeen = lastSeen_ ? *lastSeen_ : userFile;
  switch (CheckContainerDates(opened_, clock, lastSeen, timeSettings_.toleranceSeconds)) {
    case SCFDateCheck::kPassed:
      return kSCFOpened;
    case SCFDateCheck::kExpired:
      return kSCFExpired;
    case SCFDateCheck::kNotYetViewable:
      return kSCFNotYetViewable;
    case SCFDateCheck::kClockAdjusted:
      return kSCFClockAdjusted;
  }
  return kSCFDamaged;
}

scf::SecretBytes COXUSCFManager::StretchNetworkPassword(const char16_t* handed,
                                                         const scf::KeyMaterial& keys) const {
  if (handed != nullptr && handed[0] != u'\0') {
    return scf::StretchSecret(handed, keys.salt.data(), keys.iterations);
  }
  if (networkPasswordProvider_ == nullptr) {
    return {};
  }
  // The answer lives in a buffer that is wiped however it ends.
  std::vector<char16_t, scf::WipingAllocator<char16_t>> answer(CSCFNetworkPasswordProvider::kMaxLength + 1, u'\0');
  if (!networkPasswordProvider_->GetNetworkPassword(answer.data(), answer.size())) {
    return {};
  }
  answer.back() = u'\0';
  return scf::StretchSecret(answer.data(), keys.salt.data(), keys.iterations);
}

bool COXUSCFManager::EntriesAreSound() const {
  const auto& entries = dictionary_.entries;
  const size_t documentCount = dictionary_.documents.size();
  for (size_t i = 0; i < entries.size(); ++i) {
    const scf::EntryRecord& entry = entries[i];
    const bool unredacted = entry.keySlot == scf::kRedactionKeySlot;
    const bool slotSound = entry.keySlot == scf::kMainKeySlot ||
                           (unredacted && hasUnredactedView_ && entry.name.starts_with(scf::kUnredactedPrefix));
    if (!IsPlainFileName(entry.name) || !slotSound || entry.document < -1 ||
        entry.document >= static_cast<int64_t>(documentCount)) {
      return false;
    }
    for (size_t j = 0; j < i; ++j) {
      if (_wcsicmp(entries[j].name.c_str(), entry.name.c_str()) == 0) {
        return false;
      }
    }
    // A whole file has every seal checked now, so that damage shows at opening rather than at
    // some later page; byte ranges are checked as each entry is fetched.
    // The unredacted view's files can be checked only with its key.
    scf::SecretBytes plain;
    if (source_ == nullptr && (!unredacted || IsUnredactedView()) && !DecryptEntry(i, plain)) {
      return false;
    }
  }
  return true;
}

bool COXUSCFManager::DecryptEntry(size_t index, scf::SecretBytes& plain) const {
  const scf::EntryRecord& entry = dictionary_.entries[index];
  std::vector<uint8_t> sealed;
  if (!ReadRange(entry.offset, uint64_t{entry.size} + scf::kTagSize, sealed)) {
    return false;
  }
  const scf::SecretBytes& key = entry.keySlot == scf::kRedactionKeySlot ? redactionKey_ : contentKey_;
  if (key.size() != scf::kKeySize) {
    return false;
  }
  const std::vector<uint8_t> aad = scf::EntryAad(entry.kind, entry.name);
  return scf::Open(key.data(), entry.nonce.data(), sealed.data(), sealed.size(), aad.data(), aad.size(), plain);
}

bool COXUSCFManager::ReadEntry(size_t index, std::vector<uint8_t>& bytes) const {
  scf::SecretBytes plain;
  if (index >= dictionary_.entries.size() || !DecryptEntry(index, plain)) return false;
  bytes.assign(plain.begin(), plain.end());
  return true;
}

int COXUSCFManager::FindEntry(const char16_t* fullName) const {
  const char16_t* bar = fullName != nullptr ? std::char_traits<char16_t>::find(
                                                  fullName, std::char_traits<char16_t>::length(fullName), u'|')
                                            : nullptr;
  if (bar == nullptr) {
    return -1;
  }
  const std::u16string name(bar + 1);
  if (IsUnredactedView()) {
    const int unredacted = FindEntryNamed(scf::kUnredactedPrefix + name, scf::kRedactionKeySlot);
    if (unredacted >= 0) {
      return unredacted;
    }
  }
  return FindEntryNamed(name, scf::kMainKeySlot);
}

int COXUSCFManager::FindEntryNamed(const std::u16string& name, uint8_t keySlot) const {
  for (size_t i = 0; i < dictionary_.entries.size(); ++i) {
    const scf::EntryRecord& entry = dictionary_.entries[i];
    if (entry.keySlot == keySlot && _wcsicmp(entry.name.c_str(), name.c_str()) == 0) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void COXUSCFManager::GetEntryInfo(OXU_FILE* file) {
  const int index = FindEntry(file->name);
  if (index < 0) {
    return;
  }
  CachedEntry& cached = cache_[static_cast<size_t>(index)];
  if (cached.users == 0 && !DecryptEntry(static_cast<size_t>(index), cached.data)) {
    return;
  }
  ++cached.users;
  const uint32_t size = static_cast<uint32_t>(cached.data.size());
  file->start = cached.data.data();
  file->position = file->start;
  file->limit = file->start + size;
  file->dataEnd = file->limit;
  file->length = size;
  file->capacity = size;
}

void COXUSCFManager::ReleaseEntry(OXU_FILE* file) {
  const int index = FindEntry(file->name);
  if (index < 0) {
    return;
  }
  CachedEntry& cached = cache_[static_cast<size_t>(index)];
  if (cached.users > 0 && --cached.users == 0) {
    cached.data = {};
  }
  file->start = file->position = file->limit = file->dataEnd = nullptr;
  file->length = file->capacity = 0;
}

int COXUSCFManager::EntryExists(const char16_t* name) { return FindEntry(name) >= 0 ? 0 : -1; }

}  // namespace OXU
