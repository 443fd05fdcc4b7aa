#include <openssl/crypto.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "displaylist/document/SCFKeySchedule.h"
#include "displaylist/document/SCFManager.h"
#include "foundation/PlainFileName.h"
#include "foundation/VirtualFile.h"
#include "foundation/WarningList.h"
#include "platform/crt16/wide_string.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {

namespace {

constexpr int kWarningFutureFormat = 13;

bool SameSecret(const std::vector<uint8_t>& stored, const scf::SecretBytes& computed) {
  return stored.size() == computed.size() &&
         CRYPTO_memcmp(stored.data(), computed.data(), stored.size()) == 0;
}

bool ReadWholeFile(const char16_t* path, std::vector<uint8_t>& bytes) {
  std::ifstream in(kernel::NativePath(path), std::ios::binary);
  if (!in) {
    return false;
  }
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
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
  dictionary_ = {};
  file_.clear();
}

SCFOpenResult COXUSCFManager::Open(const char16_t* path, const char16_t* password,
                                   const char16_t* networkPassword) {
  Close();
  std::vector<uint8_t> file;
  if (path == nullptr || !ReadWholeFile(path, file)) {
    return kSCFDamaged;
  }
  const SCFOpenResult result = Unlock(file, password, networkPassword);
  if (result != kSCFOpened) {
    Close();
    return result;
  }
  file_ = std::move(file);
  cache_.assign(dictionary_.entries.size(), {});
  VFileRegisterContainerManager(this, path);
  registered_ = true;
  return kSCFOpened;
}

SCFOpenResult COXUSCFManager::Unlock(const std::vector<uint8_t>& file, const char16_t* password,
                                     const char16_t* networkPassword) {
  scf::Header header;
  switch (scf::DecodeHeader(file.data(), file.size(), header)) {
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
  if (header.recordOffset != scf::kHeaderSize || header.dictionaryLength > file.size() ||
      header.dictionaryOffset != file.size() - header.dictionaryLength ||
      recordEnd > header.dictionaryOffset) {
    return kSCFDamaged;
  }
  const uint8_t* record = file.data() + header.recordOffset;
  const std::vector<uint8_t> digest = scf::Digest(record, header.recordLength);
  scf::KeyMaterial keys;
  if (std::memcmp(digest.data(), header.recordDigest.data(), digest.size()) != 0 ||
      !scf::DecodeRecord(record, header.recordLength, opened_, keys)) {
    return kSCFDamaged;
  }

  scf::SecretBytes open;
  if (!keys.openVerifier.empty()) {
    open = scf::StretchSecret(password != nullptr ? password : u"", keys.salt.data(),
                              keys.iterations);
    if (open.empty() || !SameSecret(keys.openVerifier, scf::Verifier(open, scf::kOpenVerifierLabel))) {
      return kSCFPasswordNeeded;
    }
  }
  scf::SecretBytes network;
  if (!keys.networkVerifier.empty()) {
    network = scf::StretchSecret(networkPassword != nullptr ? networkPassword : u"",
                                 keys.salt.data(), keys.iterations);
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

  std::vector<uint8_t> aad(file.begin(), file.begin() + static_cast<ptrdiff_t>(recordEnd));
  scf::SecretBytes plainDictionary;
  if (!scf::Open(contentKey_.data(), header.dictionaryNonce.data(),
                 file.data() + header.dictionaryOffset, header.dictionaryLength, aad.data(),
                 aad.size(), plainDictionary) ||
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
  if (expected != header.dictionaryOffset || !EntriesAreSound(file)) {
    return kSCFDamaged;
  }
  return kSCFOpened;
}

bool COXUSCFManager::EntriesAreSound(const std::vector<uint8_t>& file) const {
  const auto& entries = dictionary_.entries;
  const size_t documentCount = dictionary_.documents.size();
  for (size_t i = 0; i < entries.size(); ++i) {
    const scf::EntryRecord& entry = entries[i];
    if (!IsPlainFileName(entry.name) || entry.keySlot != 0 || entry.document < -1 ||
        entry.document >= static_cast<int64_t>(documentCount)) {
      return false;
    }
    for (size_t j = 0; j < i; ++j) {
      if (_wcsicmp(entries[j].name.c_str(), entry.name.c_str()) == 0) {
        return false;
      }
    }
    // Checks every tag now, so that damage shows at opening rather than at some later page.
    scf::SecretBytes plain;
    const std::vector<uint8_t> aad = scf::EntryAad(entry.kind, entry.name);
    if (!scf::Open(contentKey_.data(), entry.nonce.data(), file.data() + entry.offset,
                   entry.size + scf::kTagSize, aad.data(), aad.size(), plain)) {
      return false;
    }
  }
  return true;
}

bool COXUSCFManager::DecryptEntry(size_t index, scf::SecretBytes& plain) const {
  const scf::EntryRecord& entry = dictionary_.entries[index];
  const std::vector<uint8_t> aad = scf::EntryAad(entry.kind, entry.name);
  return scf::Open(contentKey_.data(), entry.nonce.data(), file_.data() + entry.offset,
                   entry.size + scf::kTagSize, aad.data(), aad.size(), plain);
}

int COXUSCFManager::FindEntry(const char16_t* fullName) const {
  const char16_t* bar = fullName != nullptr ? std::char_traits<char16_t>::find(
                                                  fullName, std::char_traits<char16_t>::length(fullName), u'|')
                                            : nullptr;
  if (bar == nullptr) {
    return -1;
  }
  for (size_t i = 0; i < dictionary_.entries.size(); ++i) {
    if (_wcsicmp(dictionary_.entries[i].name.c_str(), bar + 1) == 0) {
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
