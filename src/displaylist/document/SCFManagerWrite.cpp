#include <algorithm>

#include "displaylist/document/SCFKeySchedule.h"
#include "displaylist/document/SCFManager.h"
#include "foundation/PlainFileName.h"
#include "platform/crt16/wide_ctype.h"
#include "platform/kernel/atomic_file_writer.h"

namespace OXU {

namespace {

// Blobs are sealed with int-sized lengths.
constexpr size_t kMaxEntrySize = 0x7FFFFF00;

std::u16string FileNamePart(const std::u16string& path) {
  const size_t slash = path.find_last_of(u"/\\");
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

// The key under which names that differ only in case meet, as _wcsicmp compares them.
std::u16string FoldedName(std::u16string name) {
  for (char16_t& c : name) {
    c = towlower(c);
  }
  return name;
}

}  // namespace

std::shared_ptr<CSCFDataSecurity> COXUSCFManager::CreateSecurityRecord(int kind) {
  if (kind != static_cast<int>(scf::kSecurityRecordKind)) {
    return nullptr;
  }
  security_ = std::make_shared<CSCFDataSecurity>();
  return security_;
}

int COXUSCFManager::AddDocument(const char16_t* name) {
  // Only the file name: the full path would tell readers where the publisher kept the files.
  documents_.push_back(FileNamePart(name != nullptr ? name : u""));
  return static_cast<int>(documents_.size()) - 1;
}

int COXUSCFManager::AddPending(uint32_t kind, std::u16string name, std::vector<uint8_t> data, uint8_t keySlot) {
  if (!IsPlainFileName(name) || data.size() > kMaxEntrySize) {
    return -1;
  }
  if (!pendingNames_.insert(FoldedName(name)).second) {
    return -1;
  }
  pending_.push_back({kind, -1, std::move(name), std::move(data), keySlot});
  return static_cast<int>(pending_.size()) - 1;
}

int COXUSCFManager::CreateFileEntry(uint32_t kind, const char16_t* name,
                                    std::vector<uint8_t> data) {
  return AddPending(kind, name != nullptr ? name : u"", std::move(data), scf::kMainKeySlot);
}

int COXUSCFManager::CreateUnredactedEntry(uint32_t kind, const char16_t* name, std::vector<uint8_t> data) {
  if (name == nullptr || !IsPlainFileName(name)) {
    return -1;
  }
  return AddPending(kind, scf::kUnredactedPrefix + std::u16string(name), std::move(data), scf::kRedactionKeySlot);
}

int COXUSCFManager::AddThumbnailEntry(std::vector<uint8_t> data) {
  return CreateFileEntry(kSCFEntryThumbnail, u"thumbnail", std::move(data));
}

bool COXUSCFManager::AddEntryToDocument(int entry, int document) {
  if (document == -1) {
    document = static_cast<int>(documents_.size()) - 1;
  }
  if (entry < 0 || entry >= static_cast<int>(pending_.size()) || document < 0 ||
      document >= static_cast<int>(documents_.size())) {
    return false;
  }
  pending_[static_cast<size_t>(entry)].document = document;
  return true;
}

bool COXUSCFManager::Save(const CSCFString& path) {
  if (!security_) {
    security_ = std::make_shared<CSCFDataSecurity>();
  }
  const bool unredactedView = std::any_of(pending_.begin(), pending_.end(), [](const PendingEntry& entry) {
    return entry.keySlot == scf::kRedactionKeySlot;
  });
  if (unredactedView == security_->GetRedactionPassword().empty()) {
    return false;
  }
  scf::KeyMaterial keys;
  keys.iterations = std::clamp(iterations_, 1u, scf::kMaxIterations);
  scf::SecretBytes contentKey(scf::kKeySize);
  scf::SecretBytes redactionKey(unredactedView ? scf::kKeySize : 0);
  scf::Header header;
  header.flags = (threeDOnly_ ? scf::kHeader3DOnly : 0) | (unredactedView ? scf::kHeaderUnredactedView : 0);
  if (!scf::RandomBytes(keys.salt.data(), keys.salt.size()) ||
      !scf::RandomBytes(contentKey.data(), contentKey.size()) ||
      (unredactedView && !scf::RandomBytes(redactionKey.data(), redactionKey.size())) ||
      !scf::RandomBytes(keys.wrapNonce.data(), keys.wrapNonce.size()) ||
      !scf::RandomBytes(keys.redactionWrapNonce.data(), keys.redactionWrapNonce.size()) ||
      !scf::RandomBytes(header.dictionaryNonce.data(), header.dictionaryNonce.size())) {
    return false;
  }
  const scf::SecretBytes open =
      scf::StretchSecret(security_->GetPassword(), keys.salt.data(), keys.iterations);
  const scf::SecretBytes network =
      scf::StretchSecret(security_->GetNetworkPassword(), keys.salt.data(), keys.iterations);
  if (!open.empty()) {
    const scf::SecretBytes verifier = scf::Verifier(open, scf::kOpenVerifierLabel);
    keys.openVerifier.assign(verifier.begin(), verifier.end());
  }
  if (!network.empty()) {
    const scf::SecretBytes verifier = scf::Verifier(network, scf::kNetworkVerifierLabel);
    keys.networkVerifier.assign(verifier.begin(), verifier.end());
  }
  const scf::SecretBytes wrappingKey = scf::KeyWrappingKey(open, network, keys);
  keys.wrappedKey = scf::Seal(wrappingKey.data(), keys.wrapNonce.data(), contentKey.data(),
                              contentKey.size(), nullptr, 0);
  if (unredactedView) {
    const scf::SecretBytes redaction =
        scf::StretchSecret(security_->GetRedactionPassword(), keys.salt.data(), keys.iterations);
    const scf::SecretBytes verifier = scf::Verifier(redaction, scf::kRedactionVerifierLabel);
    keys.redactionVerifier.assign(verifier.begin(), verifier.end());
    const scf::SecretBytes redactionWrappingKey = scf::RedactionKeyWrappingKey(redaction, keys);
    keys.wrappedRedactionKey = scf::Seal(redactionWrappingKey.data(), keys.redactionWrapNonce.data(),
                                         redactionKey.data(), redactionKey.size(), nullptr, 0);
  }
  const std::vector<uint8_t> record = scf::EncodeRecord(*security_, keys);

  scf::Dictionary dictionary;
  dictionary.documents = documents_;
  std::vector<std::vector<uint8_t>> blobs;
  uint64_t offset = scf::kHeaderSize + record.size();
  for (const PendingEntry& entry : pending_) {
    scf::EntryRecord sealed{entry.kind, entry.document, entry.name, offset,
                            static_cast<uint32_t>(entry.data.size()), {}, entry.keySlot};
    if (!scf::RandomBytes(sealed.nonce.data(), sealed.nonce.size())) {
      return false;
    }
    const std::vector<uint8_t> aad = scf::EntryAad(entry.kind, entry.name);
    const scf::SecretBytes& key = entry.keySlot == scf::kRedactionKeySlot ? redactionKey : contentKey;
    blobs.push_back(scf::Seal(key.data(), sealed.nonce.data(), entry.data.data(), entry.data.size(), aad.data(),
                              aad.size()));
    offset += blobs.back().size();
    dictionary.entries.push_back(std::move(sealed));
  }
  const scf::SecretBytes plainDictionary = scf::EncodeDictionary(dictionary);

  header.recordOffset = scf::kHeaderSize;
  header.recordLength = static_cast<uint32_t>(record.size());
  header.dictionaryOffset = offset;
  header.dictionaryLength = static_cast<uint32_t>(plainDictionary.size() + scf::kTagSize);
  const std::vector<uint8_t> digest = scf::Digest(record.data(), record.size());
  std::copy(digest.begin(), digest.end(), header.recordDigest.begin());
  const std::vector<uint8_t> headerBytes = scf::EncodeHeader(header);
  std::vector<uint8_t> aad = headerBytes;
  aad.insert(aad.end(), record.begin(), record.end());
  const std::vector<uint8_t> sealedDictionary =
      scf::Seal(contentKey.data(), header.dictionaryNonce.data(), plainDictionary.data(),
                plainDictionary.size(), aad.data(), aad.size());

  const std::u16string target = path.ToWide();
  kernel::AtomicFileWriter writer(target.c_str());
  bool written = writer.IsOpen() && writer.Write(headerBytes.data(), headerBytes.size()) &&
                 writer.Write(record.data(), record.size());
  for (const std::vector<uint8_t>& blob : blobs) {
    written = written && writer.Write(blob.data(), blob.size());
  }
  written = written && writer.Write(sealedDictionary.data(), sealedDictionary.size()) &&
            writer.Commit();
  if (written) {
    security_->ForgetPasswords();
  }
  return written;
}

}  // namespace OXU
