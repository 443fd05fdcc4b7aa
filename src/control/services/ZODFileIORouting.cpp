// Who answers the control's file requests (the integration, the host's events or the control's
// own dialogs), and where finished output files go.
#include "control/services/FileRequestKinds.h"
#include "control/services/IControlOwner.h"
#include "control/services/ZODFileIO.h"
#include "control/services/ZODIntegrationManager.h"

namespace OXU {

// This method and the two Route methods below rewrite the whole routing state, so that just one of
// host, integration and own dialogs is on afterwards. Dropping the manager also destroys its proxy
// and deletes its temporary files, so a pointer taken from GetIntegration must not be kept across
// a change of routing.
void ZODFileIO::ResetRequestRouting() {
  hostHandledKinds_.clear();
  integrationRouting_ = false;
  ownDialogRouting_ = true;
  integrationManager_.reset();
  integrationReady_ = false;
}

void ZODFileIO::RouteRequestsToHost() {
  // The set then holds only the wildcard, which makes IsHostHandled true for whatever kind is
  // asked, until that entry is erased or the routing changes.
  hostHandledKinds_ = {kAnyFileRequest};
  integrationRouting_ = false;
  ownDialogRouting_ = false;
  integrationManager_.reset();
  integrationReady_ = false;
}

void ZODFileIO::RouteRequestsToIntegration() {
  hostHandledKinds_.clear();
  integrationRouting_ = true;
  ownDialogRouting_ = false;
  CreateIntegrationManager();
}

// A manager that could not start is dropped: the routing stays with the integration, and every
// request that needs it answers false.
bool ZODFileIO::CreateIntegrationManager() {
  if (owner_ == nullptr) return false;
  // The old manager goes before the new one is built, so the plug-in is not initialised for the
  // second while the first still holds documents.
  integrationManager_.reset();
  integrationReady_ = false;
  IIntegrationOwner* integrationOwner = owner_->GetIntegrationOwner();
  if (integrationOwner == nullptr) return false;
  auto manager = std::make_unique<ZODIntegrationManager>(integrationOwner);
  // The constructor activates the integration and has no return value, so IsActive is the one sign
  // that this failed.
  if (!manager->IsActive()) return false;
  integrationManager_ = std::move(manager);
  integrationReady_ = true;
  return true;
}

bool ZODFileIO::IsHostHandled(int kind) const {
  return hostHandledKinds_.count(kAnyFileRequest) != 0 || hostHandledKinds_.count(kind) != 0;
}

void ZODFileIO::RegisterHostRequest(int kind) { hostHandledKinds_.insert(kind); }

// Removing a single kind leaves "every kind" (-1) in place.
void ZODFileIO::UnregisterHostRequest(int kind) { hostHandledKinds_.erase(kind); }

// Needs owner_ to be set, as it is used here without a test. The answer is false whatever the host
// does with the event.
bool ZODFileIO::FireHostRequest(int kind) {
  owner_->FireFileRequest(kind);
  return false;
}

// Splits the text at '|': "a.csf|3|7" gives file a.csf, number 3 and secondNumber 7. A field that
// cannot be read leaves its member at the initial value.
CsfOutputText ReadCsfOutputText(const DLString& text) {
  CsfOutputText out;
  DLString field;
  if (text.GetToken(field, 0, u'|', 0, false)) out.file = field;
  if (text.GetToken(field, 1, u'|', 0, false)) out.number = field.ToUInt();
  if (text.GetToken(field, 2, u'|', 0, false)) out.secondNumber = field.ToInt();
  return out;
}

namespace {

// What the text means depends on the kind: a file, the '|' fields of a CSF output, or nothing at
// all. Only the three export calls and the text compare report can change cancel; the other kinds
// leave it as the caller set it.
bool HandToIntegration(ZODIntegrationManager& manager, int kind, const DLString& text, bool& cancel) {
  switch (kind) {
    case kOutputMarkupSave: return manager.StoreMarkup();
    case kOutputMarkupSaveAs: return manager.StoreMarkupAs(text);
    case kOutputMarkupSaveAsDxf: return manager.StoreMarkupAsDXF();
    case kOutputMarkupEditClosed: return manager.CloseEditedMarkup();
    case kOutputMarkupReviewClosed: return manager.CloseReviewMarkup(text);
    case kOutputMarkupReviewsClose: return manager.CloseMarkupsForReview();
    case kOutputCsfExport:
    case kOutputCsfPublish: {
      const CsfOutputText csf = ReadCsfOutputText(text);
      return manager.ExportCSF(csf.file, static_cast<int32_t>(csf.number), csf.secondNumber, cancel);
    }
    case kOutputPdfExport: return manager.ExportPDF(text, cancel);
    case kOutputTiffExport: return manager.ExportTiff(text, cancel);
    case kOutputStampTemplateSave: return manager.StoreStampTemplate();
    case kOutputStampTemplateSaveAs: return manager.StoreStampTemplateAs(text);
    case kOutputStampTemplateClosed: return manager.CloseStampTemplate();
    case kOutputTextCompareReport: return manager.OutputTextCompareReport(text, cancel);
    default: return false;
  }
}

}  // namespace

// Without an integration only exports are announced, and the host may cancel them.
bool ZODFileIO::ReportTempOutputFile(int outputKind, const DLString& text, bool& cancel) {
  if (owner_ == nullptr) return false;
  // With a manager present its answer is final: a false from it does not fall through to the
  // host's event.
  if (integrationManager_) return HandToIntegration(*integrationManager_, outputKind, text, cancel);
  if (outputKind != kOutputCsfPublish && outputKind != kOutputPdfExport && outputKind != kOutputTiffExport) {
    return false;
  }
  // The host answers into a local flag, so cancel can be raised here but not cleared. True means
  // that the host was told, even when it cancelled.
  bool hostCancels = false;
  if (!owner_->FireTempOutputFileCreated(outputKind, text, hostCancels)) return false;
  if (hostCancels) cancel = true;
  return true;
}

bool ZODFileIO::QueryIntegrationDocument(DLString& displayName, const DLString& documentKey) {
  if (owner_ == nullptr || !integrationManager_) return false;
  return integrationManager_->GetDocumentDisplayName(displayName, documentKey);
}

bool ZODFileIO::ResolveIntegrationToken(const DLString& token, DLString& value) {
  if (owner_ == nullptr || !integrationManager_) return false;
  return integrationManager_->GetDBValue(token, value);
}

void ZODFileIO::DeleteIntegrationBookmark() {
  if (owner_ == nullptr || !integrationManager_ || !integrationRouting_ || !integrationReady_) return;
  if (CIntegration* integration = integrationManager_->GetIntegration()) integration->Intg_DeleteBookmark();
}

// The manager names the document by the current docid and docversion, so this has to run while the
// parameters still describe the document being closed.
void ZODFileIO::OnDocumentClosed() {
  if (owner_ == nullptr || !integrationManager_ || !integrationReady_) return;
  integrationManager_->CloseDocument();
}

}  // namespace OXU
