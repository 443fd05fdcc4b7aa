// The integration bridge's markup and stamp-template transfers. In integration routing the
// control keeps no markup or stamp template of its own: names come from the integration's
// dialogs, files from the integration as private local copies, and every file the control
// finished is handed back by its output kind. The transfer state carries a name from the step
// that chose it to the step that stores it.
#include "control/services/CControlParameters.h"
#include "control/services/IIntegrationOwner.h"
#include "control/services/IntegrationFileIOProxy.h"
#include "control/services/ZODIntegrationManager.h"
#include "foundation/SystemFiles.h"
#include "platform/kernel/crt_files.h"
#include "platform/kernel/files.h"

namespace OXU {

namespace {

// Characters of a temporary file's name, terminator included.
constexpr size_t kTempNameCapacity = 260;
constexpr const char16_t* kMarkupExtension = u"xrl";
constexpr const char16_t* kStampTemplateExtension = u"xsp";
constexpr const char16_t* kDxfExtension = u"dxf";
// Modes of Intg_CloseMarkup.
constexpr int32_t kEditedMarkup = 0;
constexpr int32_t kReviewMarkup = 1;
// Events the control reports to its notification listener.
constexpr int32_t kListenerMarkupSaveComplete = 5;
constexpr int32_t kListenerMarkupSaveAsComplete = 6;
constexpr int32_t kListenerStampTemplateSaveComplete = 11;
constexpr int32_t kListenerStampTemplateSaveAsComplete = 12;

// A name list crossing the interface: names joined by "*", a comma inside a name as "<comma>".
constexpr char16_t kNameSeparator = u'*';
constexpr const char16_t* kCommaToken = u"<comma>";

// Gives an empty string when no file could be made; each caller tests the length before it uses
// the path.
DLString NewTempFile(const char16_t* extension) {
  char16_t name[kTempNameCapacity] = {};
  if (!System::CreateTempFile(extension, name, kTempNameCapacity)) return DLString();
  return DLString(name);
}

// Turns names into one string that SplitNames can take apart again: the names "a,b" and "c" become
// "a<comma>b*c".
DLString JoinNames(const IntegrationTextList& names) {
  DLString list;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += DLString(&kNameSeparator, 1);
    list += FromIntegrationText(names[i]);
  }
  list.Replace(u",", kCommaToken);
  return list;
}

// Undoes JoinNames: "a<comma>b*c" gives "a,b" and "c". An empty list still gives one empty name,
// so OpenMarkupsForReview refuses an empty list before it calls this.
IntegrationTextList SplitNames(const DLString& list) {
  IntegrationTextList names;
  const char16_t* text = list.GetData();
  int start = 0;
  // The loop runs one step past the last character so that the final name, which has no separator
  // after it, is stored too. For "A*B", i = 1 stores "A" and sets start to 2, and i = 3 stores
  // "B".
  for (int i = 0; i <= list.GetLength(); ++i) {
    if (i < list.GetLength() && text[i] != kNameSeparator) continue;
    DLString name(text + start, i - start);
    name.Replace(kCommaToken, u",");
    names.push_back(ToIntegrationText(name));
    start = i + 1;
  }
  return names;
}

// Mode 0 asks for existence alone, not for read or write access.
bool FileExists(const DLString& path) { return path.GetLength() > 0 && _waccess(path.GetData(), 0) == 0; }

}  // namespace

// ---- Choosing

bool ZODIntegrationManager::Answered(bool answer) {
  // Passes the integration's answer through and reports a refusal on the way, so a call can be
  // wrapped directly in the condition that tests it. A cancelled dialog is not a refusal and is
  // tested separately by the callers.
  if (!answer) ReportIntegrationError();
  return answer;
}

// Leaves name untouched unless a markup was chosen, so the caller's value survives a refusal or a
// cancel.
bool ZODIntegrationManager::ChooseMarkupToEdit(DLString& name) {
  if (!IsReady()) return false;
  IntegrationText chosen;
  if (!Answered(integration_->Intg_PopupOpenMarkupDialog(DocumentId(), DocumentVersion(), chosen))) return false;
  // A dialog that answers no name was cancelled.
  if (chosen.Length() == 0) return false;
  name = FromIntegrationText(chosen);
  return true;
}

bool ZODIntegrationManager::ChooseStampTemplate(DLString& name) {
  if (!IsReady()) return false;
  IntegrationText chosen;
  if (!Answered(integration_->Intg_PopupOpenStampTemplateDialog(DocumentId(), DocumentVersion(), chosen))) return false;
  if (chosen.Length() == 0) return false;
  name = FromIntegrationText(chosen);
  return true;
}

bool ZODIntegrationManager::ChooseMarkupsForReview(DLString& list) {
  if (!IsReady()) return false;
  IntegrationTextList names;
  if (!Answered(integration_->Intg_PopupOpenMarkupForReviewDialog(DocumentId(), DocumentVersion(), names)))
    return false;
  // Written even when nothing was chosen: the caller then gets an empty list together with false.
  // The joined form is the one OpenMarkupsForReview splits.
  list = JoinNames(names);
  return !names.empty();
}

// ---- Places to write

bool ZODIntegrationManager::PrepareMarkupSaveAs(DLString& path) {
  // The path comes in as the caller's proposed name and leaves as the local file to write. The
  // name itself waits in saveAsMarkupName_ until StoreMarkupAs sends it with the finished file.
  if (!IsReady()) return false;
  DLString name;
  if (preloadMarkupPending_ && pendingPreloadName_.GetLength() > 0) {
    // The preload markup the integration lacks is being created: it takes the preload name.
    name = pendingPreloadName_;
    // Used up here, so that a later save under a new name goes through the dialog again.
    pendingPreloadName_.Empty();
  } else {
    IntegrationText chosen;
    if (integration_->Intg_PopupSaveAsMarkupDialog(DocumentId(), DocumentVersion(), chosen)) {
      name = FromIntegrationText(chosen);
    } else {
      ReportIntegrationError();
      name = path;  // the caller's proposal
    }
  }
  // Reached with an empty name when the dialog was cancelled. A dialog that failed has put the
  // caller's proposal here instead, so saving can go on after the error is reported.
  if (name.GetLength() == 0) return false;
  saveAsMarkupName_ = name;
  CreateMarkupTempFile(path);
  if (path.GetLength() == 0) return false;
  editMarkupFile_ = path;
  return true;
}

// The new file is made before the earlier ones are deleted, so a failure returns with the old list
// untouched. It joins the list after the deletion, which would otherwise take the new file as
// well.
void ZODIntegrationManager::CreateMarkupTempFile(DLString& path) {
  path = NewTempFile(kMarkupExtension);
  if (path.GetLength() == 0) return;
  DeleteTempFiles();
  tempFileList_.push_back(path);
}

bool ZODIntegrationManager::PrepareStampTemplateSaveAs(DLString& path) {
  if (!IsReady()) return false;
  DLString name;
  IntegrationText chosen;
  if (integration_->Intg_PopupSaveAsStampTemplateDialog(DocumentId(), DocumentVersion(), chosen)) {
    name = FromIntegrationText(chosen);
  } else {
    ReportIntegrationError();
    name = path;
  }
  if (name.GetLength() == 0) return false;
  // Kept for StoreStampTemplateAs, which receives the file but not the name.
  saveAsStampTemplateName_ = name;
  path = NewTempFile(kStampTemplateExtension);
  if (path.GetLength() == 0) return false;
  // Same order as in CreateMarkupTempFile: the earlier files go once the new one exists, and the
  // new one is listed last.
  DeleteTempFiles();
  tempFileList_.push_back(path);
  stampTemplateFile_ = path;
  return true;
}

bool ZODIntegrationManager::PrepareMarkupSaveAsDXF(DLString& path) {
  if (!IsReady()) return false;
  IntegrationText chosen;
  if (!Answered(integration_->Intg_PopupSaveMarkupAsDXFDialog(DocumentId(), DocumentVersion(), chosen))) return false;
  if (chosen.Length() == 0) return false;
  // Both dxfMarkupName_ and dxfFile_ must be set before StoreMarkupAsDXF will send anything.
  dxfMarkupName_ = FromIntegrationText(chosen);
  // Not on the temporary list: the DXF report deletes it once handed over.
  path = NewTempFile(kDxfExtension);
  if (path.GetLength() == 0) return false;
  dxfFile_ = path;
  return true;
}

// ---- Opening

bool ZODIntegrationManager::CloseOpenMarkupFiles() {
  // All three closes are called whatever the earlier ones answer; the result is true when canceled
  // is still zero after the last.
  int32_t canceled = 0;
  owner_->CloseMarkupTakeoffTemplate(1, canceled);
  owner_->CloseMarkupEdit(1, canceled);
  owner_->CloseMarkupStampTemplate(1, canceled);
  return canceled == 0;
}

// The control works on this private copy, not on the file the integration named. An empty result
// means that no copy exists; the earlier temporary files are gone by then in either case.
DLString ZODIntegrationManager::CopyToTempFile(const DLString& file, const char16_t* extension) {
  DeleteTempFiles();
  DLString copy = NewTempFile(extension);
  if (copy.GetLength() == 0) return copy;
  // FALSE allows overwriting, because a temporary file may already exist under the new name and
  // TRUE would make the copy fail on it.
  if (!CopyFileW(file.GetData(), copy.GetData(), FALSE)) {
    DeleteFileW(copy.GetData());
    return DLString();
  }
  tempFileList_.push_back(copy);
  return copy;
}

bool ZODIntegrationManager::OpenMarkupForEdit(DLString& name, DLString& localFile) {
  if (!IsReady()) {
    // The preload request is dropped here as well, so it cannot change how a later open behaves.
    preloadMarkupPending_ = false;
    return false;
  }
  // If this markup is open for review, that review is closed first, so the same markup is not open
  // in both ways.
  CloseReviewOfMarkup(name);
  if (!CloseOpenMarkupFiles()) {
    // The user kept the open markup: nothing is asked of the integration.
    name.Empty();
    return false;
  }
  IntegrationText requested = ToIntegrationText(name);
  IntegrationText file;
  bool opened = false;
  if (integration_->Intg_OpenMarkup(DocumentId(), DocumentVersion(), requested, file)) {
    // The name is read back from requested after the call, so the later save and close use
    // whatever name the integration left there.
    editMarkupName_ = FromIntegrationText(requested);
    localFile = FromIntegrationText(file);
    if (localFile.GetLength() > 0) {
      const DLString copy = CopyToTempFile(localFile, kMarkupExtension);
      if (copy.GetLength() > 0) {
        localFile = copy;
        editMarkupFile_ = copy;
        opened = true;
      }
    }
  } else if (preloadMarkupPending_) {
    // This path still returns false with localFile empty: the new markup came from NewMarkup, and
    // there is no file for the caller to load.
    CreatePreloadMarkup(name, localFile);
  } else {
    ReportIntegrationError();
  }
  // Cleared after CreatePreloadMarkup and not before it: PrepareMarkupSaveAs takes the preload
  // name without a dialog only while this flag is set.
  preloadMarkupPending_ = false;
  return opened;
}

// The preload markup the host named does not exist yet: a new markup is made and saved under
// that name without a dialog; its upload waits for the first plain save (SaveAsDeferred).
void ZODIntegrationManager::CreatePreloadMarkup(const DLString& name, DLString& localFile) {
  // While this is set, StoreMarkupAs sends nothing; it sets saveAsDeferred_ and returns false. The
  // flag therefore has to span the SaveMarkupAs call below.
  creatingPreloadMarkup_ = true;
  const bool newMarkupAllowed = parameters_->GetValue(u"enablemarkupnew").flag;
  // Creating markups may be switched off for the user. The parameter is turned on just for
  // NewMarkup and put back right after, and it is left alone when it was already on.
  if (!newMarkupAllowed) parameters_->SetParameter(u"enablemarkupnew", u"true");
  owner_->NewMarkup();
  if (!newMarkupAllowed) parameters_->SetParameter(u"enablemarkupnew", u"false");
  // Must be set before SaveMarkupAs, since PrepareMarkupSaveAs reads the name from here.
  pendingPreloadName_ = name;
  localFile.Empty();
  owner_->SaveMarkupAs(1);
  creatingPreloadMarkup_ = false;
}

bool ZODIntegrationManager::OpenStampTemplate(DLString& name, DLString& localFile) {
  if (!IsReady()) return false;
  // When a close is cancelled, name is emptied and the integration is not asked, as in
  // OpenMarkupForEdit.
  if (!CloseOpenMarkupFiles()) {
    name.Empty();
    return false;
  }
  IntegrationText requested = ToIntegrationText(name);
  IntegrationText file;
  if (!integration_->Intg_OpenStampTemplate(DocumentId(), DocumentVersion(), requested, file)) return false;
  // Set before the copy is made; stampTemplateFile_ follows only when the copy succeeded.
  // StoreStampTemplate needs both.
  stampTemplateName_ = FromIntegrationText(requested);
  localFile = FromIntegrationText(file);
  if (localFile.GetLength() == 0) return false;
  const DLString copy = CopyToTempFile(localFile, kStampTemplateExtension);
  if (copy.GetLength() == 0) return false;
  localFile = copy;
  stampTemplateFile_ = copy;
  return true;
}

bool ZODIntegrationManager::OpenMarkupsForReview(DLString& list) {
  if (!IsReady() || list.GetLength() == 0) return false;
  IntegrationTextList names = SplitNames(list);
  bool all = false;
  // The word "all" stands for the whole set only in the preload request, and the flag is used up
  // by the first call. After that, "all" is treated as the name of one markup.
  if (preloadReviewPending_) {
    preloadReviewPending_ = false;
    if (names.size() == 1 && list.EqualsNoCase(u"all")) {
      all = true;
      names.clear();
      // With no markup to show, the request succeeds with an empty list and the open call is
      // skipped.
      if (GetMarkupCount(false) < 1) {
        list.Empty();
        return true;
      }
    }
  }
  IntegrationTextList files;
  if (!Answered(integration_->Intg_OpenMarkupForReview(DocumentId(), DocumentVersion(), names, files, all)))
    return false;
  // No files is still a success. The list is emptied only for "all", where it holds that word;
  // otherwise the requested names stay in it.
  if (files.empty()) {
    if (all) list.Empty();
    return true;
  }
  list.Empty();
  for (size_t i = 0; i < files.size(); ++i) {
    const DLString file = FromIntegrationText(files[i]);
    // Files and names are paired by position. With three files and two names, the third file gets
    // an empty name and is skipped below. For "all", names was cleared before the call, so its
    // entries are those the integration filled in.
    const DLString name = i < names.size() ? FromIntegrationText(names[i]) : DLString();
    // The markup open for editing is not opened a second time for review.
    if (file.GetLength() == 0 || name.GetLength() == 0 || name.EqualsNoCase(editMarkupName_)) continue;
    list += file;
    list += DLString(&kNameSeparator, 1);
    // Remembers which markup a local file belongs to. FindReviewMarkupName and CloseReviewMarkup
    // depend on this entry, because the control itself deals in file names. A file already in the
    // map keeps its earlier name.
    reviewFileMap_.emplace(file, name);
  }
  // Drops the separator after the last file: "f1*f2*" becomes "f1*f2". If every file was skipped,
  // the list stays empty.
  if (list.GetLength() > 0) list = list.Left(list.GetLength() - 1);
  return true;
}

bool ZODIntegrationManager::InsertStampTemplate(DLString& file) {
  if (!IsReady()) return false;
  IntegrationText chosen;
  bool cancelled = false;
  if (integration_->Intg_InsertStampTemplate(DocumentId(), DocumentVersion(), chosen, cancelled)) {
    file = FromIntegrationText(chosen);
  }
  // Tested before the file, so that a cancel is not reported as an error.
  if (cancelled) return false;
  // When the call failed, file still holds the caller's value, and that is accepted if it exists
  // on disk. Otherwise it is emptied and the error is reported.
  if (FileExists(file)) return true;
  file.Empty();
  ReportIntegrationError();
  return false;
}

// ---- Storing, by output kind

bool ZODIntegrationManager::StoreMarkupAs(const DLString& file) {
  if (!IsReady()) return false;
  // The preload markup has just been created and has no user content to send yet. The flag makes
  // the next StoreMarkup come back here with the same file.
  if (creatingPreloadMarkup_) {
    saveAsDeferred_ = true;
    return false;
  }
  IntegrationText stored;
  bool cancelled = false;
  if (!integration_->Intg_SaveAsMarkup(DocumentId(), DocumentVersion(), ToIntegrationText(saveAsMarkupName_),
                                       ToIntegrationText(file), stored, cancelled)) {
    // The next save asks for a name again.
    owner_->ForgetEditMarkupSaveName();
    // The upload did not happen, so the markup must count as unsaved again, although its local
    // file has been written.
    owner_->MarkEditMarkupModified();
    ReportIntegrationError();
    return false;
  }
  if (cancelled) {
    owner_->MarkEditMarkupModified();
    return false;
  }
  // Reset only after a successful upload. After a refusal or a cancel, a deferred save stays
  // deferred and StoreMarkup tries it again.
  saveAsDeferred_ = false;
  // The integration may store under another name than the one asked for; later saves and the close
  // go by the stored one.
  editMarkupName_ = FromIntegrationText(stored);
  editMarkupFile_ = file;
  owner_->NotifyListener(kListenerMarkupSaveAsComplete, file);
  return true;
}

bool ZODIntegrationManager::StoreMarkup() {
  if (!IsReady()) return false;
  if (saveAsDeferred_) {
    // A copy, because StoreMarkupAs takes a reference and assigns editMarkupFile_ itself.
    const DLString file = editMarkupFile_;
    return StoreMarkupAs(file);
  }
  // A plain save needs a markup the integration already knows: its name and its local file must
  // both be set.
  if (editMarkupName_.GetLength() == 0 || editMarkupFile_.GetLength() == 0) return false;
  IntegrationText name = ToIntegrationText(editMarkupName_);
  bool cancelled = false;
  if (!Answered(integration_->Intg_SaveMarkup(DocumentId(), DocumentVersion(), name, ToIntegrationText(editMarkupFile_),
                                              cancelled)))
    return false;
  if (cancelled) {
    owner_->MarkEditMarkupModified();
    return false;
  }
  // The name is taken back from the call, so a change the integration made to it holds for the
  // next save.
  editMarkupName_ = FromIntegrationText(name);
  owner_->NotifyListener(kListenerMarkupSaveComplete, editMarkupFile_);
  return true;
}

bool ZODIntegrationManager::StoreMarkupAsDXF() {
  if (!IsReady() || dxfMarkupName_.GetLength() == 0 || dxfFile_.GetLength() == 0) return false;
  const bool stored = Answered(integration_->Intg_SaveMarkupAsDXF(
      DocumentId(), DocumentVersion(), ToIntegrationText(dxfMarkupName_), ToIntegrationText(dxfFile_)));
  // Deleted whether or not the integration took it, since this file is not on the temporary list
  // and no DeleteTempFiles call would reach it.
  _wunlink(dxfFile_.GetData());
  return stored;
}

bool ZODIntegrationManager::StoreStampTemplateAs(const DLString& file) {
  if (!IsReady()) return false;
  IntegrationText stored;
  if (!Answered(integration_->Intg_SaveAsStampTemplate(DocumentId(), DocumentVersion(),
                                                       ToIntegrationText(saveAsStampTemplateName_),
                                                       ToIntegrationText(file), stored)))
    return false;
  // The name and file are replaced only after success, so a refused save leaves the template that
  // was open before as the target of StoreStampTemplate.
  stampTemplateName_ = FromIntegrationText(stored);
  stampTemplateFile_ = file;
  owner_->NotifyListener(kListenerStampTemplateSaveAsComplete, file);
  return true;
}

bool ZODIntegrationManager::StoreStampTemplate() {
  if (!IsReady() || stampTemplateName_.GetLength() == 0 || stampTemplateFile_.GetLength() == 0) return false;
  const bool stored = Answered(integration_->Intg_SaveStampTemplate(
      DocumentId(), DocumentVersion(), ToIntegrationText(stampTemplateName_), ToIntegrationText(stampTemplateFile_)));
  if (stored) owner_->NotifyListener(kListenerStampTemplateSaveComplete, stampTemplateFile_);
  return stored;
}

// ---- Closing

bool ZODIntegrationManager::CloseEditedMarkup() {
  // Nothing open counts as closed, so callers need not check first.
  if (!IsReady() || editMarkupName_.GetLength() == 0) return true;
  const bool closed = Answered(integration_->Intg_CloseMarkup(DocumentId(), DocumentVersion(),
                                                              ToIntegrationText(editMarkupName_), kEditedMarkup));
  // The state is cleared even when the integration refused the close. A second call then returns
  // true without asking again, and a deferred save is given up with its markup.
  saveAsMarkupName_.Empty();
  editMarkupName_.Empty();
  editMarkupFile_.Empty();
  saveAsDeferred_ = false;
  return closed;
}

bool ZODIntegrationManager::CloseStampTemplate() {
  if (!IsReady() || stampTemplateName_.GetLength() == 0) return true;
  const bool closed = Answered(
      integration_->Intg_CloseStampTemplate(DocumentId(), DocumentVersion(), ToIntegrationText(stampTemplateName_)));
  // Cleared whatever the answer was, as in CloseEditedMarkup.
  saveAsStampTemplateName_.Empty();
  stampTemplateName_.Empty();
  stampTemplateFile_.Empty();
  return closed;
}

bool ZODIntegrationManager::CloseReviewMarkup(const DLString& file) {
  // Files that are not in the review map also give true: there is nothing to tell the integration
  // about them.
  if (!IsReady() || file.GetLength() == 0) return true;
  const auto entry = reviewFileMap_.find(file);
  if (entry == reviewFileMap_.end()) return true;
  // Copied before the erase, which destroys the entry the name lives in. The entry is gone even if
  // the integration then refuses.
  const DLString name = entry->second;
  reviewFileMap_.erase(entry);
  return Answered(
      integration_->Intg_CloseMarkup(DocumentId(), DocumentVersion(), ToIntegrationText(name), kReviewMarkup));
}

bool ZODIntegrationManager::CloseMarkupsForReview() {
  if (!IsReady()) return false;
  const int count = owner_->GetOpenMarkupCount();
  if (count <= 0) return true;
  IntegrationTextList names;
  for (int index = 0; index < count; ++index) {
    DLString name;
    if (FindReviewMarkupName(owner_->GetReviewMarkupFileName(index), name)) names.push_back(ToIntegrationText(name));
  }
  IntegrationPositionList chosen;
  if (!Answered(integration_->Intg_PopupCloseMarkupForReviewDialog(DocumentId(), DocumentVersion(), names, chosen)))
    return false;
  const int chosenCount = static_cast<int>(chosen.size());
  // Choosing as many positions as there are open markups closes them in one call. With none
  // chosen, neither branch runs and the result is still true.
  if (chosenCount == count) {
    owner_->CloseAllMarkupReview();
  } else if (chosenCount >= 1 && chosenCount < count) {
    // From the last to the first, so that closing one leaves the earlier positions in place.
    for (auto index = chosen.rbegin(); index != chosen.rend(); ++index) {
      // Positions come from the integration, so each is checked against the count taken before the
      // dialog. With four open and 1 and 3 chosen, 3 is closed first and 1 is still the right
      // position.
      if (*index >= 0 && *index < count) owner_->CloseMarkupReview(*index);
    }
  }
  return true;
}

// ---- Exports

bool ZODIntegrationManager::ExportCSF(const DLString& file, int32_t /*number*/, int32_t /*secondNumber*/, bool& flag) {
  if (!IsReady()) return false;
  // The numbers of the output text are never taken for a memory block's address and size: a
  // number is no proof of memory, so the export always goes by its file.
  return Answered(integration_->Intg_ExportCSFWithMarkupBurnin(DocumentId(), DocumentVersion(), ToIntegrationText(file),
                                                               nullptr, 0, flag));
}

bool ZODIntegrationManager::ExportPDF(const DLString& file, bool& flag) {
  // The IsReady test comes first and stops the evaluation, so integration_ is not touched when the
  // manager is not ready. The same holds for the two methods below.
  return IsReady() && Answered(integration_->Intg_ExportPDFWithMarkupBurnin(DocumentId(), DocumentVersion(),
                                                                            ToIntegrationText(file), flag));
}

bool ZODIntegrationManager::ExportTiff(const DLString& file, bool& flag) {
  return IsReady() && Answered(integration_->Intg_ExportTiffWithMarkupBurnin(DocumentId(), DocumentVersion(),
                                                                             ToIntegrationText(file), flag));
}

bool ZODIntegrationManager::OutputTextCompareReport(const DLString& file, bool& flag) {
  return IsReady() && Answered(integration_->Intg_OutputTextCompareReport(DocumentId(), DocumentVersion(),
                                                                          ToIntegrationText(file), flag));
}

// ---- Counts and names

int ZODIntegrationManager::GetMarkupCount(bool editableOnly, bool reportFailure) {
  // Zero can mean three things: not ready, a failed listing, or no markups. A caller that must
  // tell a failure apart cannot do it from this number.
  if (!IsReady()) return 0;
  IntegrationTextList names;
  // The interface takes the opposite sense of editableOnly: GetMarkupCount(false) passes true
  // here.
  const bool listed = integration_->Intg_RetrieveMarkupList(DocumentId(), DocumentVersion(), !editableOnly, names);
  if (!listed && reportFailure) ReportIntegrationError();
  return listed ? static_cast<int>(names.size()) : 0;
}

int ZODIntegrationManager::GetStampTemplateCount(bool reportFailure) {
  if (!IsReady()) return 0;
  IntegrationTextList names;
  const bool listed = integration_->Intg_RetrieveStampTemplateList(DocumentId(), DocumentVersion(), names);
  // The caller can pass false to probe for templates without an error report; the count is then
  // simply 0 on failure.
  if (!listed && reportFailure) ReportIntegrationError();
  return listed ? static_cast<int>(names.size()) : 0;
}

bool ZODIntegrationManager::GetMarkupNameForFile(const DLString& file, DLString& name) {
  // An empty file is refused first; otherwise it would match editMarkupFile_ or stampTemplateFile_
  // when those are empty.
  if (!IsReady() || file.GetLength() == 0) return false;
  // The edited markup is tried first, then the stamp template, then the review map. The two
  // comparisons here ignore case, while the map lookup follows the map's own key comparison.
  if (file.EqualsNoCase(editMarkupFile_)) {
    name = editMarkupName_;
    return true;
  }
  if (file.EqualsNoCase(stampTemplateFile_)) {
    name = stampTemplateName_;
    return true;
  }
  return FindReviewMarkupName(file, name);
}

bool ZODIntegrationManager::CloseReviewOfMarkup(const DLString& name) {
  if (!IsReady()) return false;
  const int count = owner_->GetOpenMarkupCount();
  for (int index = 0; index < count; ++index) {
    DLString openName;
    if (GetMarkupNameForFile(owner_->GetReviewMarkupFileName(index), openName) && openName.EqualsNoCase(name)) {
      // Returns right after the close, since closing shifts the positions the loop is counting
      // through.
      owner_->CloseMarkupReview(index);
      return true;
    }
  }
  return false;
}

// Leaves name unchanged when the file is not in the map.
bool ZODIntegrationManager::FindReviewMarkupName(const DLString& file, DLString& name) {
  const auto entry = reviewFileMap_.find(file);
  if (entry == reviewFileMap_.end()) return false;
  name = entry->second;
  return true;
}

// Drops the entry without telling the integration, unlike CloseReviewMarkup; the result says
// whether there was one. A later CloseReviewMarkup for that file returns true and sends nothing.
bool ZODIntegrationManager::ForgetReviewMarkup(const DLString& file) { return reviewFileMap_.erase(file) > 0; }

}  // namespace OXU
