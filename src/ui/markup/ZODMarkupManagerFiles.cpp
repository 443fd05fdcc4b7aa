// The markup manager's files: opening the edit markup, the stamp template and the review
// markups, and saving the first two.
#include "markup/model/IRedlineableDocument.h"
#include "markup/model/ZODRedlineDocument.h"
#include "ui/markup/ZODMarkupManager.h"

namespace OXU {

namespace {

// The version test's answers that let a file be opened: current, and extents that differ
// from the document's (opened once the user agreed).
constexpr int kVersionUsable = 1;
constexpr int kVersionExtentsDiffer = 36;

// The "*"-separated fields of a list of names, empty ones skipped.
std::vector<DLString> NameFields(const DLString& names) {
  std::vector<DLString> fields;
  SplitString(names, DLString(u"*"), false, fields);
  return fields;
}

}  // namespace

// Opens a file as the edit markup in place of whatever edit markup or stamp template was open.
// Those are closed before the new file is tried, so a failed open does not bring them back.
bool ZODMarkupManager::OpenEditMarkup(const DLString& fileName) {
  const int review = FindReviewMarkup(fileName);
  // A file under review is closed there first, so that the same file is not held both as a review
  // and as the edit markup.
  if (review >= 0) CloseReviewMarkup(review);
  CloseEditMarkup();
  CloseStampTemplate();
  if (!NewEditMarkup()) return false;
  DLString name(fileName);
  if (!editMarkup_->Open(name, 0)) {
    CloseEditMarkup();
    return false;
  }
  // The name is taken over after Open has succeeded and before the event and the listener, which
  // are both given the stored name.
  editFileName_ = fileName;
  owner_->FireMarkupFileEvent(MarkupFileEvent::kEditLoaded, editFileName_);
  owner_->NotifyListener(kListenerMarkupOpened, editFileName_);
  editStored_ = true;
  return true;
}

// Follows the same steps as OpenEditMarkup, closing both kinds first, but reports a failed load
// with an event of its own.
bool ZODMarkupManager::OpenStampTemplate(const DLString& fileName) {
  CloseEditMarkup();
  CloseStampTemplate();
  if (!NewStampTemplate()) return false;
  DLString name(fileName);
  if (!stampTemplate_->Open(name, 0)) {
    owner_->FireMarkupFileEvent(MarkupFileEvent::kStampTemplateLoadFailure, fileName);
    CloseStampTemplate();
    return false;
  }
  stampFileName_ = fileName;
  owner_->FireMarkupFileEvent(MarkupFileEvent::kStampTemplateLoaded, stampFileName_);
  owner_->NotifyListener(kListenerStampTemplateOpened, stampFileName_);
  stampStored_ = true;
  return true;
}

// Takes the names one by one, and a name that is passed over does not stop the rest. It opens
// files with differing extents without asking; CheckReviewMarkupVersions is what tells a caller
// that the user's agreement is needed.
bool ZODMarkupManager::OpenReviewMarkups(const DLString& fileNames) {
  bool result = false;
  for (const DLString& name : NameFields(fileNames)) {
    // The file being edited is not opened a second time as a review.
    if (SameFileName(name, editFileName_)) continue;
    const int open = FindReviewMarkup(name);
    // A review already open is closed and read again, so naming it reloads it. In the list "a*a"
    // the second "a" closes what the first one opened.
    if (open >= 0) CloseReviewMarkup(open);
    const int version = ZODRedlineDocument::ReadVersionFromFile(name, owner_->GetBaseDocument());
    if (version != kVersionUsable && version != kVersionExtentsDiffer) continue;
    // Tested for each file because the events fired while opening the previous one can run other
    // code. OpenReviewMarkupFile uses the host without a null test and depends on this check.
    if (owner_->GetMarkupHost() == nullptr || FindReviewMarkup(name) >= 0) continue;
    result = OpenReviewMarkupFile(name);
  }
  return result;
}

bool ZODMarkupManager::OpenReviewMarkupFile(const DLString& fileName) {
  IRedlineableDocument* host = owner_->GetMarkupHost();
  // Counted before attaching, for the test after Open: with 2 documents attached before, the open
  // counts as a success if there are exactly 3 afterwards.
  const size_t attachedBefore = host->GetRedlineDocuments().size();
  auto document = std::make_unique<ZODRedlineDocument>();
  document->SetOwner(owner_->GetMarkupApplication());
  bool opened = false;
  if (owner_->IsRightGranted(kRightViewMarkups)) {
    // The document is attached before it is opened, and the host gets a raw pointer while the
    // unique_ptr here keeps ownership.
    host->AttachReviewDocument(document.get());
    DLString name(fileName);
    opened = document->Open(name, 0) && host->GetRedlineDocuments().size() == attachedBefore + 1;
  }
  if (!opened) {
    // Detaching has to come before the reset, or the host could be left with a pointer to a
    // destroyed document. A user without the right to view markups also ends up here, with the
    // load failure event.
    host->DetachRedlineDocument(document.get());
    document.reset();
    owner_->FireMarkupFileEvent(MarkupFileEvent::kLoadFailure, fileName);
    return false;
  }
  document->SetFileName(fileName);
  burnIn_.burnedIn = false;
  // Moving the unique_ptr does not move the document, so the pointer given to the host stays
  // valid. The document and its name are added together because the two vectors are matched by
  // index.
  reviewDocuments_.push_back(std::move(document));
  reviewFileNames_.push_back(fileName);
  owner_->FireMarkupFileEvent(MarkupFileEvent::kReviewLoaded, fileName);
  owner_->NotifyListener(kListenerReviewOpened, fileName);
  return true;
}

// Sorts the files by version answer without opening any as a review. The result is true when at
// least one file is current; if all merely differ in extents it is false with needsConfirmation
// set, so callers have to look at both.
bool ZODMarkupManager::CheckReviewMarkupVersions(const DLString& fileNames,
                                                 std::vector<std::pair<int, DLString>>& refused,
                                                 bool& needsConfirmation) {
  bool anyCurrent = false;
  needsConfirmation = false;
  for (const DLString& name : NameFields(fileNames)) {
    const int version = ZODRedlineDocument::ReadVersionFromFile(name, owner_->GetBaseDocument());
    if (version == kVersionExtentsDiffer) {
      needsConfirmation = true;
      continue;
    }
    if (version == kVersionUsable) {
      anyCurrent = true;
      continue;
    }
    bool known = false;
    // One name is kept for each refusal code: answers 5, 5 and 7 add two entries, the first file
    // with 5 and the one with 7. Codes the caller left in the list count as known too.
    for (const auto& [code, first] : refused) known = known || code == version;
    if (!known) refused.emplace_back(version, name);
  }
  return anyCurrent;
}

// --- Saving ---

bool ZODMarkupManager::SaveEditMarkup() {
  if (!IsEditMarkupDirty() || editFileName_.GetLength() == 0) return false;
  if (!editMarkup_->Save(editFileName_, false, nullptr)) return false;
  editStored_ = true;
  owner_->OnMarkupEditSaved(editFileName_);
  return true;
}

// Unlike SaveEditMarkup this does not ask whether anything changed, so an unmodified markup can be
// written under a new name. The new name is adopted after the write succeeds; a failed save keeps
// the old one.
bool ZODMarkupManager::SaveEditMarkupAs(const DLString& fileName) {
  if (!IsHeldAndAttached(editMarkup_) || fileName.GetLength() == 0) return false;
  if (!editMarkup_->Save(fileName, false, nullptr)) return false;
  editFileName_ = fileName;
  editStored_ = true;
  owner_->OnMarkupEditSaved(editFileName_);
  return true;
}

// An export that leaves the edit markup's name and stored state alone. It goes through the host
// and needs some attached markup document, not necessarily an edit markup.
bool ZODMarkupManager::SaveEditMarkupAsDXF(const DLString& fileName, int page) const {
  IRedlineableDocument* host = owner_ != nullptr ? owner_->GetMarkupHost() : nullptr;
  if (host == nullptr || host->GetRedlineDocuments().empty() || fileName.GetLength() == 0) return false;
  return host->ExportMarkupsDXF(fileName, page);
}

// A stamp template is written with WriteStampXml, not with Save, and success is announced by an
// event instead of OnMarkupEditSaved.
bool ZODMarkupManager::SaveStampTemplate() {
  if (!IsStampTemplateDirty() || stampFileName_.GetLength() == 0) return false;
  if (!stampTemplate_->WriteStampXml(stampFileName_)) return false;
  stampStored_ = true;
  owner_->FireMarkupFileEvent(MarkupFileEvent::kStampTemplateSaved, stampFileName_);
  return true;
}

bool ZODMarkupManager::SaveStampTemplateAs(const DLString& fileName) {
  if (!IsHeldAndAttached(stampTemplate_) || fileName.GetLength() == 0) return false;
  if (!stampTemplate_->WriteStampXml(fileName)) return false;
  stampFileName_ = fileName;
  stampStored_ = true;
  owner_->FireMarkupFileEvent(MarkupFileEvent::kStampTemplateSaved, stampFileName_);
  return true;
}

}  // namespace OXU
