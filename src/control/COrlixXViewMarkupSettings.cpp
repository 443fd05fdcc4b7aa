// The automation members of the settings that travel with markups (the user, the date format
// and time zone, the markup folders and the ownership and warning switches), the markup counts,
// and the files the raster and stamp tools place. The parameter-backed ones read and write the
// host parameter of the same name.
#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/WaitCursor.h"
#include "control/services/CControlParameters.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/ZODFileIO.h"
#include "control/services/ZODTriadManager.h"
#include "ui/markup/ZODMarkupManager.h"

namespace OXU {

namespace {

constexpr int kErrorRasterMarkupFile = 23;
constexpr int kErrorStampEntityFile = 30;

DLString Flag(LONG value) { return DLString(value != 0 ? u"true" : u"false"); }

}  // namespace

// --- Parameter-backed settings ---

HRESULT COrlixXView::get_DisplayName(BSTR* result) { return Answer(GetDocumentTitle(false), result); }

HRESULT COrlixXView::put_DisplayName(BSTR value) {
  if (parameters) parameters->SetParameter(DLString(u"displayname"), FromBstr(value));
  return S_OK;
}

HRESULT COrlixXView::get_UserName(BSTR* result) {
  return Answer(parameters ? parameters->GetValue(DLString(u"username")).text : DLString(), result);
}

HRESULT COrlixXView::put_UserName(BSTR value) {
  if (!parameters) return S_OK;
  parameters->SetParameter(DLString(u"username"), FromBstr(value));
  if (initialised && markupManager) markupManager->UpdateEditMarkupAuthor();
  return S_OK;
}

HRESULT COrlixXView::get_VersionMarkup(LONG* result) {
  return AnswerFlag(parameters && parameters->GetValue(DLString(u"versionmarkup")).flag, result);
}

HRESULT COrlixXView::put_VersionMarkup(LONG value) {
  if (parameters) parameters->SetParameter(DLString(u"versionmarkup"), Flag(value));
  return S_OK;
}

HRESULT COrlixXView::get_DateFormat(BSTR* result) {
  return Answer(parameters ? parameters->GetValue(DLString(u"dateformat")).text : DLString(), result);
}

HRESULT COrlixXView::put_DateFormat(BSTR value) {
  if (parameters) parameters->SetParameter(DLString(u"dateformat"), FromBstr(value));
  return S_OK;
}

HRESULT COrlixXView::get_TimeZone(BSTR* result) {
  return Answer(parameters ? parameters->GetValue(DLString(u"timezone")).text : DLString(), result);
}

// The zone becomes the process's TZ; an empty one removes TZ, so the system's zone applies.
HRESULT COrlixXView::put_TimeZone(BSTR value) {
  if (parameters) parameters->SetParameter(DLString(u"timezone"), FromBstr(value));
  return S_OK;
}

HRESULT COrlixXView::get_MarkupDirectory(BSTR* result) {
  return Answer(parameters ? parameters->GetValue(DLString(u"markupdirectory")).text : DLString(), result);
}

HRESULT COrlixXView::put_MarkupDirectory(BSTR value) {
  if (parameters) parameters->SetParameter(DLString(u"markupdirectory"), FromBstr(value));
  return S_OK;
}

HRESULT COrlixXView::get_CustomMarkupDirectory(BSTR* result) { return Answer(customMarkupDirectory, result); }

HRESULT COrlixXView::put_CustomMarkupDirectory(BSTR value) {
  customMarkupDirectory = FromBstr(value);
  return S_OK;
}

HRESULT COrlixXView::get_CheckMarkupSubDirectories(LONG* result) {
  return AnswerFlag(parameters && parameters->GetValue(DLString(u"checkmarkupsubdirectories")).flag, result);
}

HRESULT COrlixXView::put_CheckMarkupSubDirectories(LONG value) {
  if (parameters) parameters->SetParameter(DLString(u"checkmarkupsubdirectories"), Flag(value));
  return S_OK;
}

HRESULT COrlixXView::get_AllowMarkupChangeOwner(LONG* result) {
  return AnswerFlag(parameters && parameters->GetValue(DLString(u"enablemarkupchangeowner")).flag, result);
}

HRESULT COrlixXView::put_AllowMarkupChangeOwner(LONG value) {
  if (parameters) parameters->SetParameter(DLString(u"enablemarkupchangeowner"), Flag(value));
  return S_OK;
}

HRESULT COrlixXView::get_TakeOwnershipOnMarkupConsolidation(LONG* result) {
  return AnswerFlag(parameters && parameters->GetValue(DLString(u"takeownershiponmarkupconsolidation")).flag, result);
}

HRESULT COrlixXView::put_TakeOwnershipOnMarkupConsolidation(LONG value) {
  if (parameters) parameters->SetParameter(DLString(u"takeownershiponmarkupconsolidation"), Flag(value));
  return S_OK;
}

// --- The control's own switches ---

HRESULT COrlixXView::get_RequestMarkups(LONG* result) { return AnswerFlag(requestMarkups, result); }

HRESULT COrlixXView::put_RequestMarkups(LONG value) {
  requestMarkups = value != 0;
  return S_OK;
}

HRESULT COrlixXView::get_WarnOnUnsavedMrkClose(LONG* result) { return AnswerFlag(warnOnUnsavedMarkupClose, result); }

HRESULT COrlixXView::put_WarnOnUnsavedMrkClose(LONG value) {
  warnOnUnsavedMarkupClose = value != 0;
  return S_OK;
}

// --- What is open ---

HRESULT COrlixXView::get_NumberReviewMarkups(SHORT* result) {
  if (result == nullptr) return S_OK;
  *result = static_cast<SHORT>(documentOpen && markupManager ? markupManager->GetReviewMarkupCount() : 0);
  return S_OK;
}

HRESULT COrlixXView::get_MarkupEditLoaded(LONG* result) {
  return AnswerFlag(documentOpen && markupManager && markupManager->IsMarkupEditLoaded(), result);
}

HRESULT COrlixXView::get_MarkupEditDirty(LONG* result) {
  return AnswerFlag(documentOpen && markupManager && markupManager->IsEditMarkupDirty(), result);
}

HRESULT COrlixXView::get_MarkupStampTemplateLoaded(LONG* result) {
  return AnswerFlag(documentOpen && markupManager && markupManager->IsStampTemplateLoaded(), result);
}

HRESULT COrlixXView::get_MarkupStampTemplateDirty(LONG* result) {
  return AnswerFlag(documentOpen && markupManager && markupManager->IsStampTemplateDirty(), result);
}

// Markups came with the document when it carries more markup documents than the control opened.
HRESULT COrlixXView::get_MarkupBurnedIn(LONG* result) {
  CDLOXElaborateDocument* document = documentOpen && triadManager ? triadManager->GetCurrentDocument() : nullptr;
  if (document == nullptr) return AnswerFlag(false, result);
  IOrlixClientXView_1* self = this;
  LONG edit = 0, stamp = 0;
  self->get_MarkupEditLoaded(&edit);
  self->get_MarkupStampTemplateLoaded(&stamp);
  const int opened = (markupManager ? markupManager->GetReviewMarkupCount() : 0) + edit + stamp;
  return AnswerFlag(static_cast<int>(document->GetMarkupHost().GetRedlineDocuments().size()) > opened, result);
}

// --- The files the raster and stamp tools place ---

HRESULT COrlixXView::get_RasterMrkFilename(BSTR* result) {
  DLString name;
  if (documentOpen && GetMarkupController() != nullptr && markupManager) markupManager->GetRasterMarkupFileName(name);
  return Answer(name, result);
}

HRESULT COrlixXView::put_RasterMrkFilename(BSTR value) {
  if (!documentOpen || GetMarkupController() == nullptr || !markupManager || !fileIO) return S_OK;
  WaitCursor wait;
  const DLString given = FromBstr(value);
  DLString local = given;
  if (fileIO->FetchFile(local) && markupManager->LoadRasterMarkupFile(given, local)) return S_OK;
  errorManager->CollectEngineErrors();
  errorManager->AddErrorForFile(kErrorRasterMarkupFile, given);
  errorManager->DisplayErrors();
  return S_OK;
}

HRESULT COrlixXView::get_MrkStampEntityFilename(BSTR* result) {
  DLString name;
  if (documentOpen && GetMarkupController() != nullptr && markupManager) markupManager->GetStampEntityFileName(name);
  return Answer(name, result);
}

HRESULT COrlixXView::put_MrkStampEntityFilename(BSTR value) {
  if (!documentOpen || GetMarkupController() == nullptr || !markupManager || !fileIO) return S_OK;
  WaitCursor wait;
  const DLString given = FromBstr(value);
  DLString local = given;
  if (fileIO->FetchFile(local) && markupManager->LoadStampEntityFile(given, local)) return S_OK;
  errorManager->CollectEngineErrors();
  if (errorManager->CountUnshownErrors() == 0) errorManager->AddErrorForFile(kErrorStampEntityFile, given);
  errorManager->DisplayErrors();
  return S_OK;
}

}  // namespace OXU
