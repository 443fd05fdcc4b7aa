// The markup manager's documents: queries, creating and closing, and the container operations.
#include "ui/markup/ZODMarkupManager.h"

#include "displaylist/document/ZODRedlineableDocument.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/IRedlineableDocument.h"
#include "markup/model/ZODRedlineDocument.h"
#include "ui/markup/dialogs/CDLCMCloseCtrl.h"
#include "ui/markup/dialogs/IMarkupDialogOwner.h"

namespace OXU {

// Keeps edit, stamp and review documents and pairs each change of them with the host that displays
// them. The edit markup and the stamp template share one attachment at the host, so creating
// either first closes both. NewAttachedForEditing builds and attaches a document, and Discard
// detaches and frees one. The edit and stamp queries also ask the host, so a held document counts
// as loaded only while the host has an active markup document. Review documents and their names
// sit in two parallel vectors that must change together.
ZODMarkupManager::ZODMarkupManager(HWND parentWindow, IMarkupDialogOwner* dialogOwner, IMarkupManagerOwner* owner)
    : COX2DControlContainer(parentWindow, dialogOwner), dialogOwner_(dialogOwner), owner_(owner) {}

// The owner must still be alive here, because closing sends its notices through it.
ZODMarkupManager::~ZODMarkupManager() {
  CloseAllReviewMarkups();
  CloseEditMarkup();
  CloseStampTemplate();
  SaveSettings();
}

void ZODMarkupManager::OnDocumentLoaded() {
  LoadRecentFileLists();
  signatures_.LoadFromSettings();
  // The burnt-in note speaks for one loaded document, so a new one starts without it.
  burnIn_.burnedIn = false;
  rasterMarkupLoaded_ = stampEntityLoaded_ = false;
}

void ZODMarkupManager::OnDocumentClosed() {
  CloseAllReviewMarkups();
  // With no active markup document at the host, both stay held but the queries report them as not
  // loaded; a later close releases them.
  if (IsAttached()) {
    CloseEditMarkup();
    CloseStampTemplate();
  }
  SaveSettings();
  rasterMarkupLoaded_ = stampEntityLoaded_ = false;
}

// --- Queries ---

bool ZODMarkupManager::HasDocumentAndControl() const { return owner_ != nullptr && owner_->GetMarkupHost() != nullptr; }

// Asks whether the host has any active markup document, not which one.
bool ZODMarkupManager::IsAttached() const {
  IRedlineableDocument* host = owner_ != nullptr ? owner_->GetMarkupHost() : nullptr;
  return host != nullptr && host->GetActiveRedlineDocument() != nullptr;
}

HWND ZODMarkupManager::DialogParent() const {
  HWND active = GetActiveWindow();
  return active != nullptr ? active : GetOwnerHwnd();
}

bool ZODMarkupManager::IsHeldAndAttached(const std::unique_ptr<ZODRedlineDocument>& document) const {
  return document != nullptr && IsAttached();
}

DLString ZODMarkupManager::GetReviewMarkupFileName(int index) const {
  if (index == -1) return JoinStrings(reviewFileNames_, DLString(u"*"));
  if (index >= 0 && index < static_cast<int>(reviewFileNames_.size())) return reviewFileNames_[index];
  return DLString();
}

// The index holds only until a review markup is closed, since later entries then move down.
int ZODMarkupManager::FindReviewMarkup(const DLString& fileName) const {
  for (size_t i = 0; i < reviewFileNames_.size(); ++i) {
    if (SameFileName(reviewFileNames_[i], fileName)) return static_cast<int>(i);
  }
  return -1;
}

bool ZODMarkupManager::IsMarkupEditLoaded() const { return IsHeldAndAttached(editMarkup_); }

bool ZODMarkupManager::IsEditMarkupDirty() const { return IsHeldAndAttached(editMarkup_) && editMarkup_->IsModified(); }

bool ZODMarkupManager::IsStampTemplateLoaded() const { return IsHeldAndAttached(stampTemplate_); }

bool ZODMarkupManager::IsStampTemplateDirty() const {
  return IsHeldAndAttached(stampTemplate_) && stampTemplate_->IsModified();
}

// Both the held edit markup and the host's active document must have live blockouts not yet
// applied. The first test also proves that the owner, the host and the active document exist, so
// the lines after it use them unchecked.
bool ZODMarkupManager::HasRedactionsToBurnIn() const {
  if (!IsHeldAndAttached(editMarkup_)) return false;
  const ZODRedlineDocument* attached = owner_->GetMarkupHost()->GetActiveRedlineDocument();
  return editMarkup_->HasLiveBlockouts() && !editMarkup_->GetRedactionsApplied() && attached->HasLiveBlockouts() &&
         !attached->GetRedactionsApplied();
}

// Review markups count as soon as they are held, with no question to the host.
bool ZODMarkupManager::IsAnyMarkupLoaded() const {
  return IsMarkupEditLoaded() || !reviewDocuments_.empty() || IsStampTemplateLoaded();
}

// Comparing the pointer as well as the GUID rejects an element of another document that carries
// the same GUID.
bool ZODMarkupManager::IsInEditMarkup(const CRedlineElement* markup) const {
  return markup != nullptr && IsHeldAndAttached(editMarkup_) &&
         editMarkup_->FindElementByGuid(markup->GetGuid()) == markup;
}

// Appends to the list without clearing it.
void ZODMarkupManager::GetRecentRasterMarkupFiles(std::vector<DLString>& list) const {
  for (const DLString& name : recentRasterFiles_.NewestFirst()) list.push_back(name);
}

void ZODMarkupManager::GetRecentStampEntityFiles(std::vector<DLString>& list) const {
  for (const DLString& name : recentStampEntityFiles_.NewestFirst()) list.push_back(name);
}

// --- Creating and closing ---

std::unique_ptr<ZODRedlineDocument> ZODMarkupManager::NewAttachedForEditing() {
  // Uses the owner unchecked: callers must have passed HasDocumentAndControl first.
  IRedlineableDocument* host = owner_->GetMarkupHost();
  if (host == nullptr || !owner_->IsRightGranted(kRightEditMarkups)) return nullptr;
  auto document = std::make_unique<ZODRedlineDocument>();
  document->SetOwner(owner_->GetMarkupApplication());
  document->SetAuthorName(owner_->GetUserName());
  host->AttachEditDocument(document.get());
  // Success is read back from the host; if another document is active, this one is freed on return
  // and the burnt-in note stays.
  if (host->GetActiveRedlineDocument() != document.get()) return nullptr;
  burnIn_.burnedIn = false;
  if (ZODRedlineableDocument* base = owner_->GetBaseDocument()) document->SetPageCount(base->GetPageCount());
  return document;
}

bool ZODMarkupManager::NewEditMarkup() {
  // Both are closed before anything can fail, so a false result leaves neither open.
  CloseEditMarkup();
  CloseStampTemplate();
  if (!HasDocumentAndControl()) return false;
  editMarkup_ = NewAttachedForEditing();
  editFileName_ = DLString();
  editStored_ = false;
  return editMarkup_ != nullptr;
}

bool ZODMarkupManager::NewStampTemplate() {
  CloseEditMarkup();
  CloseStampTemplate();
  if (!HasDocumentAndControl()) return false;
  stampTemplate_ = NewAttachedForEditing();
  if (stampTemplate_ != nullptr) owner_->SetControlParameter(DLString(u"markuptoolbartype"), DLString(u"0"));
  stampFileName_ = DLString();
  stampStored_ = false;
  return stampTemplate_ != nullptr;
}

void ZODMarkupManager::Discard(std::unique_ptr<ZODRedlineDocument>& document) {
  if (document == nullptr) return;
  // The host was given a bare pointer, so it must let go before the document is freed.
  if (IRedlineableDocument* host = owner_->GetMarkupHost()) host->DetachRedlineDocument(document.get());
  document.reset();
}

// With nothing held, only the name and the stored flag are reset and no notice goes out.
void ZODMarkupManager::CloseEdited(std::unique_ptr<ZODRedlineDocument>& document, DLString& fileName, bool& stored,
                                   MarkupKind kind) {
  if (document != nullptr && HasDocumentAndControl()) {
    const bool edit = kind == MarkupKind::kEdit;
    // The tool changes while the document still exists.
    if (owner_->IsMarkupToolActive()) owner_->PutMouseTool(1);
    Discard(document);
    // During the notices the document is already gone, but its file name can still be queried; it
    // is cleared only afterwards.
    owner_->NotifyMarkupClosed(fileName, kind);
    owner_->NotifyListener(edit ? kListenerMarkupClosed : kListenerStampTemplateClosed, fileName);
    owner_->ReportTempOutputFile(edit ? kReportEditClosed : kReportStampTemplateClosed, fileName);
  }
  // The open document went first: the markup goes with nothing to detach from.
  document.reset();
  fileName = DLString();
  stored = false;
}

void ZODMarkupManager::CloseEditMarkup() { CloseEdited(editMarkup_, editFileName_, editStored_, MarkupKind::kEdit); }

void ZODMarkupManager::CloseStampTemplate() {
  CloseEdited(stampTemplate_, stampFileName_, stampStored_, MarkupKind::kStampTemplate);
}

void ZODMarkupManager::CloseReviewMarkup(int index) {
  if (index < 0 || index >= static_cast<int>(reviewDocuments_.size())) return;
  Discard(reviewDocuments_[index]);
  // A copy, because the erase below moves the next name into this slot. Closing index 0 of three
  // turns the old index 1 into 0, and the notices go out once both vectors agree again.
  const DLString name = reviewFileNames_[index];
  reviewDocuments_.erase(reviewDocuments_.begin() + index);
  reviewFileNames_.erase(reviewFileNames_.begin() + index);
  owner_->NotifyMarkupClosed(name, MarkupKind::kReview);
  owner_->NotifyListener(kListenerMarkupClosed, name);
  owner_->ReportTempOutputFile(kReportReviewClosed, name);
}

intptr_t ZODMarkupManager::ChooseReviewMarkupsToClose(HWND parent) {
  // The manager hands itself to the prompt as the list of review markups.
  CDLCMCloseCtrl prompt(dialogOwner_, this);
  return prompt.DoModal(parent);
}

void ZODMarkupManager::CloseAllReviewMarkups() {
  while (!reviewDocuments_.empty()) CloseReviewMarkup(0);
  reviewFileNames_.clear();
}

// Marks a held document even when the host reports none active.
void ZODMarkupManager::MarkEditMarkupModified() {
  if (editMarkup_ != nullptr) editMarkup_->SetModified();
}

// Refresh and UpdateChildren both run this, so the author follows the current user name.
bool ZODMarkupManager::UpdateEditMarkupAuthor() {
  if (!IsHeldAndAttached(editMarkup_)) return false;
  editMarkup_->SetAuthorName(owner_->GetUserName());
  return true;
}

}  // namespace OXU
