// Re-sealing a container: its entries read through a reader of each view and sealed again
// under a new security record. This operation of ZODRedlineableDocument lives with the
// container writer, as the document's other container operations do.
#include <memory>
#include <string>
#include <vector>

#include "displaylist/document/SCFLayout.h"
#include "displaylist/document/SCFManager.h"
#include "displaylist/document/ZODRedlineableDocument.h"
#include "foundation/SecretWipe.h"
#include "foundation/VirtualFile.h"
#include "foundation/VirtualFileNames.h"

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

// The entries of one view of the container: the redacted view's own entries, or (with the
// redaction password) the unredacted view's, named as the files they stand in for. False when
// the container does not open, or not in the view asked for.
bool ReadView(const std::u16string& path, const DLString& password, const DLString* redactionPassword,
              OpenedContainer& out) {
  COXUSCFManager reader;
  SCFRedactionChoice choice;
  if (redactionPassword != nullptr) choice.password = redactionPassword->GetData();
  if (reader.Open(path.c_str(), password.GetData(), nullptr, choice) != kSCFOpened) return false;
  const bool unredacted = redactionPassword != nullptr;
  if (unredacted && !reader.IsUnredactedView()) return false;
  out.documents = reader.GetDocuments();
  out.hasUnredactedView = reader.HasUnredactedView();
  const CSCFDataSecurity& opened = reader.GetSecurity();
  out.security = std::make_shared<CSCFDataSecurity>();
  out.security->SetRightFlags(opened.GetRightFlags());
  out.security->SetStartTime(opened.GetStartTime());
  out.security->SetExpirationTime(opened.GetExpirationTime());
  const std::u16string prefix = scf::kUnredactedPrefix;
  for (const scf::EntryRecord& entry : reader.GetEntries()) {
    const bool ofUnredactedView = entry.keySlot == scf::kRedactionKeySlot;
    if (ofUnredactedView != unredacted) continue;
    const std::u16string name = unredacted ? entry.name.substr(prefix.size()) : entry.name;
    const std::u16string virtualName = std::u16string(vfile::kContainerPrefix) + path + u"|" + name;
    OXU_FILE* file = VFileOpen(virtualName.c_str(), u"rb");
    if (file == nullptr) return false;
    uint32_t length = 0;
    const uint8_t* bytes = VFileGetBuffer(file, &length);
    out.entries.push_back(ReadEntry{entry.kind, entry.document, name, std::vector<uint8_t>(bytes, bytes + length)});
    VFileClose(file);
  }
  return true;
}

void Wipe(std::vector<ReadEntry>& entries) {
  for (ReadEntry& entry : entries) std::fill(entry.data.begin(), entry.data.end(), uint8_t{0});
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
  bool written = false;
  if (read && record) {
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
    written = added && writer.Save(CSCFString(target.GetData()));
  }
  Wipe(redacted.entries);
  Wipe(unredacted.entries);
  if (record) record->ForgetPasswords();
  return written;
}

}  // namespace OXU
