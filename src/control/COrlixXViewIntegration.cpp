// Who answers the control's file requests (its own dialogs, the host's request events or the
// integration behind the file-I/O connection point), the integration's texts and custom calls,
// and the parameters that name the integration and the listener.
#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/CControlParameters.h"
#include "control/services/FileRequestKinds.h"
#include "control/services/ZODFileIO.h"
#include "control/services/ZODIntegrationManager.h"
#include "control/services/ZODTriadManager.h"

namespace OXU {

namespace {

constexpr const char16_t* kNoResponse = u"No Response";
// The command that opening a file runs.
constexpr int kOpenFileCommand = 102;

// The connected integration's non-empty answer to `ask`, else the control's own text.
DLString IntegrationTextOr(ZODIntegrationManager* integration, bool (ZODIntegrationManager::*ask)(DLString&),
                           const DLString& own) {
  DLString text;
  return integration != nullptr && (integration->*ask)(text) ? text : own;
}

}  // namespace

int COrlixXView::GetCurrentPageNumber() {
  const ZODController* controller = triadManager ? triadManager->GetActiveController() : nullptr;
  return documentOpen && controller ? controller->GetCurrentPage() + 1 : 0;
}

ZODIntegrationManager* COrlixXView::ConnectedIntegration() const {
  if (!fileIO || !integrationMode || !fileIO->IsIntegrationRouting() || !fileIO->IsIntegrationReady()) return nullptr;
  return fileIO->GetIntegrationManager();
}

HRESULT COrlixXView::get_RequestFileIOEvents(LONG* result) { return AnswerFlag(hostFileEvents, result); }

HRESULT COrlixXView::put_RequestFileIOEvents(LONG value) {
  integrationMode = false;
  hostFileEvents = value != 0;
  if (fileIO) {
    if (hostFileEvents) {
      fileIO->RouteRequestsToHost();
    } else {
      fileIO->ResetRequestRouting();
    }
  }
  return S_OK;
}

HRESULT COrlixXView::get_RequestFileIOIntegration(LONG* result) { return AnswerFlag(integrationMode, result); }

HRESULT COrlixXView::put_RequestFileIOIntegration(LONG value) {
  if (value != 0) {
    EnableFileIOIntegration();
    return S_OK;
  }
  hostFileEvents = integrationMode = false;
  if (fileIO) fileIO->ResetRequestRouting();
  return S_OK;
}

void COrlixXView::EnableFileIOIntegration() {
  hostFileEvents = false;
  integrationMode = true;
  if (!fileIO) return;
  fileIO->RouteRequestsToIntegration();
  if (englishResourceFallback) {
    englishResourceFallback = false;
    if (!LoadLanguageResources(false)) {
      LoadLanguageResources(true);
      englishResourceFallback = true;
    }
  }
}

HRESULT COrlixXView::FileIOEventRegistered(LONG kind, LONG* result) {
  return AnswerFlag(fileIO && fileIO->IsHostHandled(kind), result);
}

HRESULT COrlixXView::RegisterFileIOEvent(LONG kind, LONG handled) {
  if (!fileIO) return S_OK;
  if (handled != 0) {
    fileIO->RegisterHostRequest(kind);
  } else {
    fileIO->UnregisterHostRequest(kind);
  }
  return S_OK;
}

// The control's own handler of a request kind, as the user's command runs it.
HRESULT COrlixXView::RequestIntegrationFileIO(LONG kind) {
  switch (kind) {
    case kRequestOpenDocument: {
      if (!customization->IsCommandEnabled(kOpenFileCommand)) return S_OK;
      DLString name;
      if (fileIO && fileIO->BrowseForDocument(name)) PutFilename(name);
      return S_OK;
    }
    case kRequestMarkupReview: OpenMarkupReviewCommand(); return S_OK;
    case kRequestMarkupEdit: OpenMarkupEditCommand(); return S_OK;
    case kRequestMarkupSaveAs: SaveMarkupAs(false); return S_OK;
    case kRequestMarkupSaveAsDxf: SaveMarkupAsDxfCommand(); return S_OK;
    case kRequestOpenStampTemplate: OpenStampTemplateCommand(); return S_OK;
    case kRequestSaveAsStampTemplate: SaveStampTemplateAs(false); return S_OK;
    case kRequestSaveStampTemplate: SaveStampTemplateCommand(); return S_OK;
    case kRequestSaveViewAs: SaveViewAsCommand(); return S_OK;
    case kRequestExportPdf: return PublishPdfCommand();
    case kRequestExportTiff: return PublishTiffCommand();
    case kRequestExportCsf: return PublishCsfCommand();
    case kRequestSaveAsTakeoffTemplate: SaveTakeoffTemplateAs(); return S_OK;
    case kRequestTakeoffTemplate: OpenTakeoffTemplateCommand(); return S_OK;
    default: return S_OK;
  }
}

HRESULT COrlixXView::get_IntegrationDescription(BSTR* result) {
  return Answer(IntegrationTextOr(ConnectedIntegration(), &ZODIntegrationManager::GetIntegrationDescription,
                                  integrationDescription),
                result);
}

HRESULT COrlixXView::put_IntegrationDescription(BSTR value) {
  integrationDescription = FromBstr(value);
  return S_OK;
}

HRESULT COrlixXView::get_IntegrationDescriptionOld(BSTR* result) {
  return static_cast<IOrlixClientXView_1*>(this)->get_IntegrationDescription(result);
}

HRESULT COrlixXView::get_IntegrationVersionInfo(BSTR* result) {
  return Answer(IntegrationTextOr(ConnectedIntegration(), &ZODIntegrationManager::GetIntegrationVersionInfo,
                                  integrationVersionInfo),
                result);
}

HRESULT COrlixXView::put_IntegrationVersionInfo(BSTR value) {
  integrationVersionInfo = FromBstr(value);
  return S_OK;
}

HRESULT COrlixXView::get_IntegrationVersionInfoOld(BSTR* result) {
  return static_cast<IOrlixClientXView_1*>(this)->get_IntegrationVersionInfo(result);
}

// Without a file manager the response is left as the caller gave it.
HRESULT COrlixXView::InvokeCustomIntegrationMethod(BSTR first, BSTR second, BSTR* response) {
  if (!fileIO) return S_OK;
  DLString answer;
  ZODIntegrationManager* integration = ConnectedIntegration();
  if (integration == nullptr || !integration->InvokeCustomMethod(FromBstr(first), FromBstr(second), answer))
    answer = kNoResponse;
  return Answer(answer, response);
}

HRESULT COrlixXView::FireGenericIntegrationEvent(BSTR eventId, BSTR params, IOxStringAnswer* response) {
  viewEvents.Fire_GenericIntegrationEvent(eventId, params, response);
  return S_OK;
}

namespace {

HRESULT AnswerKey(const CControlParameters* parameters, const char16_t* key, BSTR* result) {
  return Answer(parameters ? parameters->GetValue(DLString(key)).text : DLString(), result);
}

}  // namespace

HRESULT COrlixXView::get_IntegrationDLLName(BSTR* result) { return AnswerKey(parameters.get(), u"integrationdllname", result); }

HRESULT COrlixXView::put_IntegrationDLLName(BSTR value) {
  if (parameters) parameters->SetParameter(u"integrationdllname", FromBstr(value));
  return S_OK;
}

HRESULT COrlixXView::get_UrlPath(BSTR* result) { return AnswerKey(parameters.get(), u"urlpath", result); }

HRESULT COrlixXView::put_UrlPath(BSTR value) {
  if (parameters) parameters->SetParameter(u"urlpath", FromBstr(value));
  return S_OK;
}

HRESULT COrlixXView::get_NotificationListener(BSTR* result) {
  return AnswerKey(parameters.get(), u"notificationlistener", result);
}

HRESULT COrlixXView::put_NotificationListener(BSTR value) {
  if (parameters && !KeyGuardedFromUntrusted(u"notificationlistener"))
    parameters->SetParameter(u"notificationlistener", FromBstr(value));
  return S_OK;
}

}  // namespace OXU
