// The secure container: writes documents' files sealed under a content key with a security
// record, and reads them back. Once opened, the manager serves the container's entries to the
// virtual file layer as ":SCFQIV:" + container path + "|" + entry name on the opening thread.
//
// Without any password the content key is derivable by anyone holding the file: the container
// then gives integrity and keeps the content from casual reading, nothing more. Rights, dates
// and clock checks are honoured by the viewer, not by the cryptography.
//
// A container sealed with a redaction password holds two views of its document: the redacted
// files under the content key, and the unredacted ones under a key that only the redaction
// password unwraps. Opened with that password, the unredacted files stand in for the redacted
// ones of the same names; otherwise they cannot be reached at all.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "displaylist/document/SCFClock.h"
#include "displaylist/document/SCFDataSecurity.h"
#include "displaylist/document/SCFLastSeenStore.h"
#include "displaylist/document/SCFLayout.h"
#include "displaylist/document/SCFNetworkPasswordProvider.h"
#include "displaylist/document/SCFReadingCallback.h"
#include "displaylist/document/SCFRedactionChoice.h"
#include "displaylist/document/SCFString.h"
#include "foundation/SCFManagerInterface.h"

namespace OXU {

// Kinds of container entries.
enum SCFEntryKind : uint32_t {
  kSCFEntryReferencedFile = 0,  // raster and font files, "isobanners.xml"
  kSCFEntryPage = 1,
  kSCFEntryThumbnail = 6,
  kSCFEntryIndex = 7,
  kSCFEntryAdditionalFile = 9,
};

// Results of opening a container.
enum SCFOpenResult : int {
  kSCFOpened = 0,
  kSCFPasswordNeeded = 1,  // no open password, or a wrong one
  kSCFExpired = 2,
  kSCFDamaged = 3,          // unreadable, altered, or of a future format
  kSCF3DOnly = 4,           // the container holds 3D content only
  kSCFNotYetViewable = 5,   // the start date lies ahead
  kSCFUnredactedLocked = 6, // the unredacted view needs its redaction password
  kSCFClockAdjusted = 7,    // the clock was set back, or an online time check found no server
  kSCFNetworkPassword = 9,  // no network password, or a wrong one
};

class COXUSCFManager : public IOXUSCFManagerInterface {
 public:
  COXUSCFManager() = default;
  // Unregisters from the virtual file layer; must run on the opening thread.
  virtual ~COXUSCFManager();
  COXUSCFManager(const COXUSCFManager&) = delete;
  COXUSCFManager& operator=(const COXUSCFManager&) = delete;

  // --- Writing ---
  // A new security record (only kind 4 exists; other kinds give null). The record is shared:
  // it outlives the manager when the caller keeps it.
  std::shared_ptr<CSCFDataSecurity> CreateSecurityRecord(int kind);
  void SetSecurityRecord(std::shared_ptr<CSCFDataSecurity> security) { security_ = security; }
  // Adds a document named by the file name part of `name`; returns its index.
  int AddDocument(const char16_t* name);
  // Adds an entry of the given kind with its bytes; -1 when the name is not a plain file name,
  // is already taken (ignoring case), or the data are too large. Returns the entry's index.
  int CreateFileEntry(uint32_t kind, const char16_t* name, std::vector<uint8_t> data);
  // Adds a file of the unredacted view (entry "unredacted_" + name, under the redaction key);
  // -1 as CreateFileEntry. The record then needs a redaction password, and one needs these.
  int CreateUnredactedEntry(uint32_t kind, const char16_t* name, std::vector<uint8_t> data);
  // The container holds 3D content only: viewers that cannot show it answer kSCF3DOnly.
  void SetThreeDOnly(bool only) { threeDOnly_ = only; }
  // Adds the "thumbnail" entry.
  int AddThumbnailEntry(std::vector<uint8_t> data);
  // Attaches an entry to a document; -1 for the document means the last one added.
  bool AddEntryToDocument(int entry, int document);
  // Who answers a network password that was not handed over (not owned; may be none).
  void SetNetworkPasswordProvider(CSCFNetworkPasswordProvider* provider) { networkPasswordProvider_ = provider; }
  CSCFNetworkPasswordProvider* GetNetworkPasswordProvider() const { return networkPasswordProvider_; }
  // PBKDF2 iterations for the passwords of the next save.
  void SetPbkdf2Iterations(uint32_t iterations) { iterations_ = iterations; }
  // Seals everything into the file, replacing it only once complete. The record's passwords
  // are wiped once sealed. False on any failure (the old file then stays), also for a redaction
  // password without unredacted files or unredacted files without a redaction password: the
  // password would be dropped, or the unredacted view open to anyone.
  bool Save(const CSCFString& path);

  // --- Reading ---
  // Opens and checks the whole container; a password that the container does not ask for is
  // ignored. The dates are checked before any password. Without a network password handed
  // here, the network-password provider is asked for one. On success the manager is
  // registered for `path` on the calling thread.
  SCFOpenResult Open(const char16_t* path, const char16_t* password,
                     const char16_t* networkPassword, const SCFRedactionChoice& redaction = {});
  // The same for a container read by byte ranges through `source` (not owned; it must outlive
  // the manager's registration): the header, record and dictionary at opening, each entry
  // when it is first read, which is also when its seal is checked. Entries resolve under
  // `name` as under a path.
  SCFOpenResult Open(CSCFReadingCallback* source, const char16_t* name, const char16_t* password,
                     const char16_t* networkPassword, const SCFRedactionChoice& redaction = {});
  // The time server and clock tolerance of the date checks (the system clock uses them).
  void SetTimeSettings(const SCFTimeSettings& settings) { timeSettings_ = settings; }
  // A clock and a last-seen store in place of the system clock and the user's file.
  void SetClock(std::shared_ptr<CSCFClock> clock) { clock_ = std::move(clock); }
  void SetLastSeenStore(std::shared_ptr<CSCFLastSeenStore> store) { lastSeen_ = std::move(store); }
  const CSCFDataSecurity& GetSecurity() const { return opened_; }
  const std::vector<std::u16string>& GetDocuments() const { return dictionary_.documents; }
  const std::vector<scf::EntryRecord>& GetEntries() const { return dictionary_.entries; }
  // Whether the container holds an unredacted view, and whether it is the one open.
  bool HasUnredactedView() const { return hasUnredactedView_; }
  bool IsUnredactedView() const { return !redactionKey_.empty(); }
  // Whether an open or a network password guards the container.
  bool IsPasswordGuarded() const { return passwordGuarded_; }
  // The bytes of the dictionary's entry `index` (of GetEntries) as they were sealed, by the key
  // of the view it belongs to: false for an unredacted entry while the redacted view is open, and
  // for an entry whose seal does not hold. Names play no part, so neither view stands in for
  // the other.
  bool ReadEntry(size_t index, std::vector<uint8_t>& bytes) const;

  // --- IOXUSCFManagerInterface ---
  void GetEntryInfo(OXU_FILE* file) override;
  void ReleaseEntry(OXU_FILE* file) override;
  int EntryExists(const char16_t* name) override;

 protected:
  // Seconds since 1970 (UTC) by the clock given for the date checks, else the system's.
  int64_t LocalTime();

 private:
  struct PendingEntry {
    uint32_t kind;
    int32_t document;
    std::u16string name;
    std::vector<uint8_t> data;
    uint8_t keySlot;
  };
  struct CachedEntry {
    scf::SecretBytes data;
    int users = 0;
  };

  int AddPending(uint32_t kind, std::u16string name, std::vector<uint8_t> data, uint8_t keySlot);
  // The dictionary index of the entry named after the first "|", or -1: in the unredacted view
  // the unredacted file of that name when there is one, else the entry itself. Unredacted
  // entries are never found by their own names.
  int FindEntry(const char16_t* fullName) const;
  int FindEntryNamed(const std::u16string& name, uint8_t keySlot) const;
  // `length` bytes of the container from `offset`, from the file read at opening or from the
  // byte-range source; false when they lie outside it or cannot be had.
  bool ReadRange(uint64_t offset, uint64_t length, std::vector<uint8_t>& bytes) const;
  SCFOpenResult Unlock(const char16_t* password, const char16_t* networkPassword,
                       const SCFRedactionChoice& redaction);
  SCFOpenResult CheckDates();
  // The stretched network password: the one handed over, else the provider's.
  scf::SecretBytes StretchNetworkPassword(const char16_t* handed, const scf::KeyMaterial& keys) const;
  bool EntriesAreSound() const;
  bool DecryptEntry(size_t index, scf::SecretBytes& plain) const;
  SCFOpenResult Register(const char16_t* name, SCFOpenResult result);
  void Close();

  // Writing
  std::shared_ptr<CSCFDataSecurity> security_;
  std::vector<std::u16string> documents_;
  std::vector<PendingEntry> pending_;
  // pending_'s names case-folded: no two entries may share a name whatever its case, and
  // checking a new one must not walk every entry before it.
  std::unordered_set<std::u16string> pendingNames_;
  uint32_t iterations_ = scf::kDefaultIterations;
  bool threeDOnly_ = false;

  // Reading
  CSCFNetworkPasswordProvider* networkPasswordProvider_ = nullptr;
  SCFTimeSettings timeSettings_;
  std::shared_ptr<CSCFClock> clock_;
  std::shared_ptr<CSCFLastSeenStore> lastSeen_;
  bool registered_ = false;
  int file_ = -1;                        // the file, when opened from a path: read a range at a time
  uint64_t fileSize_ = 0;
  CSCFReadingCallback* source_ = nullptr;  // else the byte ranges
  CSCFDataSecurity opened_;
  scf::SecretBytes contentKey_;
  scf::SecretBytes redactionKey_;  // empty unless the unredacted view is open
  bool hasUnredactedView_ = false;
  bool passwordGuarded_ = false;
  scf::Dictionary dictionary_;
  std::vector<CachedEntry> cache_;
};

}  // namespace OXU
