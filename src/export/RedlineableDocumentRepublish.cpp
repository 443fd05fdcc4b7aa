// Re-sealing a container: its entries read through a reader of each view and sealed again
// under a new security record. This operation of ZODRedlineableDocument lives with the
// container writer, as the document's other container operations do.
#include <memory>
#include <string>
#include <vector>

#include "displaylist/document/SCFLayout.h"
#include "displaylist/document/SCFManager.h"
#include "displaylist/document/ZODRedlineableDocument.h"
#include "export/OpenContainerRepublish.h"
#include "foundation/SecretWipe.h"
#include "foundation/VirtualFile.h"
#include "foundation/VirtualFileNames.h"
#include "foundation/VirtualFileRegistries.h"

namespace OXU {

namespace {

struct ReadEntry {
  uint32_t kind;
  int32_t document;
  std::u16string name;
  std::vector<uint8_t> data;
};

struct OpenedContainer {
  std::vector<std::u16string> documents;
  std::vector<ReadEntry> entries;
  std::shared_ptr<CSCFDataSecurity> security;
  bool hasUnredactedView = false;
};

// The entries of one view of an open container: the redacted view's own entries, or the
// unredacted view's, named as the files they stand in for. Each is read by its place in the
// container, never by its name: a reader open in the unredacted view answers names with the
// unredacted files, which must not reach the redacted view of what is sealed. False when an
// entry of the view cannot be read (the unredacted view of a reader open in the redacted one).
bool ReadEntries(const COXUSCFManager& reader, bool unredacted, OpenedContainer& out) {
  out.documents = reader.GetDocuments();
  out.hasUnredactedView = reader.HasUnredactedView();
  const CSCFDataSecurity& opened = reader.GetSecurity();
  out.security = std::make_shared<CSCFDataSecurity>();
  out.security->SetRightFlags(opened.GetRightFlags());
  out.security->SetStartTime(opened.GetStartTime());
  out.security->SetExpirationTime(opened.GetExpirationTime());
  const std::u16string prefix = scf::kUnredactedPrefix;
  const std::vector<scf::EntryRecord>& entries = reader.GetEntries();
  for (size_t index = 0; index < entries.size(); ++index) {
    const scf::EntryRecord& entry = entries[index];
    const bool ofUnredactedView = entry.keySlot == scf::kRedactionKeySlot;
    if (ofUnredactedView != unredacted) continue;
    const std::u16string name = unredacted ? entry.name.substr(prefix.size()) : entry.name;
    out.entries.push_back(ReadEntry{entry.kind, entry.document, name, {}});
    if (!reader.ReadEntry(index, out.entries.back().data)) return false;
  }
  return true;
}

// One view of the container at `path`, opened with `password` (and, for the unredacted view,
// `redactionPassword`). False when the container does not open, or not in the view asked for.
bool ReadView(const std::u16string& path, const DLString& password, const DLString* redactionPassword,
              OpenedContainer& out) {
  COXUSCFManager reader;
  SCFRedactionChoice choice;
  if (redactionPassword != nullptr) choice.password = redactionPassword->GetData();
  if (reader.Open(path.c_str(), password.GetData(), nullptr, choice) != kSCFOpened) return false;
  const bool unredacted = redactionPassword != nullptr;
  if (unredacted && !reader.IsUnredactedView()) return false;
  return ReadEntries(reader, unredacted, out);
}

void Wipe(std::vector<ReadEntry>& entries) {
  for (ReadEntry& entry : entries) std::fill(entry.data.begin(), entry.data.end(), uint8_t{0});
}

// The entries of both views sealed into `target` under `record`.
bool Seal(OpenedContainer& redacted, OpenedContainer& unredacted, const std::shared_ptr<CSCFDataSecurity>& record,
          const DLString& target) {
  COXUSCFManager writer;
  writer.SetSecurityRecord(record);
  for (const std::u16string& document : redacted.documents) writer.AddDocument(document.c_str());
  bool added = true;
  for (ReadEntry& entry : redacted.entries) {
    const int index = entry.kind == kSCFEntryThumbnail ? writer.AddThumbnailEntry(std::move(entry.data))
                                                        : writer.CreateFileEntry(entry.kind, entry.name.c_str(),
                                                                                 std::move(entry.data));
    added = added && index >= 0 && writer.AddEntryToDocument(index, entry.document);
  }
  for (ReadEntry& entry : unredacted.entries) {
    const int index = writer.CreateUnredactedEntry(entry.kind, entry.name.c_str(), std::move(entry.data));
    added = added && index >= 0 && writer.AddEntryToDocument(index, entry.document);
  }
  return added && writer.Save(CSCFString(target.GetData()));
}

}  // namespace

bool ZODRedlineableDocument::Republish(const DLString& source, const DLString& target,
                                       std::shared_ptr<CSCFDataSecurity> record, DLString& password,
                                       DLString& sourceRedactionPassword) {
  const std::u16string path(source.GetData(), static_cast<size_t>(source.GetLength()));
  OpenedContainer redacted;
  OpenedContainer unredacted;
  bool read = ReadView(path, password, nullptr, redacted);
  if (!record) record = redacted.security;
  const bool carryUnredacted = read && record && !record->GetRedactionPassword().empty();
  // The readers are gone before the next opens: each is registered for the path while it lives.
  if (carryUnredacted) read = ReadView(path, password, &sourceRedactionPassword, unredacted);
  WipeSecret(password);
  WipeSecret(sourceRedactionPassword);
  const bool written = read && record && Seal(redacted, unredacted, record, target);
  Wipe(redacted.entries);
  Wipe(unredacted.entries);
  if (record) record->ForgetPasswords();
  return written;
}

bool RepublishOpenContainer(const DLString& containerName, const DLString& target, DLString& redactionPassword) {
  std::u16string password(redactionPassword.GetData(), static_cast<size_t>(redactionPassword.GetLength()));
  WipeSecret(redactionPassword);
  const std::u16string name(containerName.GetData(), static_cast<size_t>(containerName.GetLength()));
  const auto* container = dynamic_cast<const COXUSCFManager*>(VFileFindContainerManager(name));
  if (container == nullptr || container->IsPasswordGuarded()) {
    WipeSecret(password);
    return false;
  }
  OpenedContainer redacted;
  OpenedContainer unredacted;
  bool read = ReadEntries(*container, false, redacted);
  std::shared_ptr<CSCFDataSecurity> record = redacted.security;
  if (!password.empty()) {
    record->SetRedactionPassword(password.c_str());
    read = read && container->IsUnredactedView() && ReadEntries(*container, true, unredacted);
  }
  WipeSecret(password);
  const bool written = read && Seal(redacted, unredacted, record, target);
  Wipe(redacted.entries);
  Wipe(unredacted.entries);
  record->ForgetPasswords();
  return written;
}

}  // namespace OXU
