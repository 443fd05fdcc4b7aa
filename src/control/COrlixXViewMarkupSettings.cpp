// The automation members of the settings that travel with markups (the user, the date format
// and time zone, the markup folders and the ownership and warning switches), the markup counts,
// and the files the raster and stamp tools place. The parameter-backed ones read and write the
// host parameter of the same name.
#include <filesystem>
#include <system_error>
#include <vector>

#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/CControlParameters.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/ZODFileIO.h"
#include "control/services/ZODIntegrationManager.h"
#include "control/services/ZODTriadManager.h"
#include "platform/kernel/utf16_path.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/shell/CTaskbarCtrl.h"
#include "ui/shell/WaitCursor.h"

namespace OXU {

namespace {

constexpr int kErrorRasterMarkupFile = 23;
constexpr int kErrorStampEntityFile = 30;
// Choosing the picture tool's and the stamp tool's files.
constexpr int kPictureFilesCommand = 146;
constexpr int kStampFilesCommand = 218;

// The folder beside the viewer's module that holds the stamps it comes with.
constexpr const char16_t* kShippedStamps = u"stamps";

DLString Flag(LONG value) { return DLString(value != 0 ? u"true" : u"false"); }

// The folder of the first name of the list (newest first) that is not empty; empty when none is.
DLString FolderOfNewest(const std::vector<DLString>& newestFirst) {
  for (const DLString& name : newestFirst) {
    if (name.GetLength() == 0) continue;
    DLString path(name);
    return DLString(path.GetFolder());
  }
  return DLString();
}

// The text or the flag of the named parameter; empty or false without the parameter object.
HRESULT AnswerText(const CControlParameters* parameters, const char16_t* key, BSTR* result) {
  return Answer(parameters != nullptr ? parameters->GetValue(DLString(key)).text : DLString(), result);
}

HRESULT AnswerParameterFlag(const CControlParameters* parameters, const char16_t* key, LONG* result) {
  return AnswerFlag(parameters != nullptr && parameters->GetValue(DLString(key)).flag, result);
}

HRESULT Put(CControlParameters* parameters, const char16_t* key, const DLString& value) {
  if (parameters != nullptr) parameters->SetParameter(DLString(key), value);
  return S_OK;
}

}  // namespace

// --- Parameter-backed settings ---

HRESULT COrlixXView::get_EnableMarkupColorPalette(LONG* result) {
  return AnswerParameterFlag(parameters.get(), u"enablemarkupcolorpalette", result);
}

HRESULT COrlixXView::put_EnableMarkupColorPalette(LONG value) {
  Put(parameters.get(), u"enablemarkupcolorpalette", Flag(value));
  if (initialised && Window() != nullptr) UpdateControlVisibility();
  return S_OK;
}

HRESULT COrlixXView::get_MarkupColor(BSTR* result) { return AnswerText(parameters.get(), u"markupcolor", result); }

// The colour becomes the current markup colour through the markup properties bar, which shows
// it and gives it to the selected markups and the markups drawn next.
HRESULT COrlixXView::put_MarkupColor(BSTR value) {
  Put(parameters.get(), u"markupcolor", FromBstr(value));
  if (!initialised || Window() == nullptr) return S_OK;
  ApplyMarkupPropsParameter(u"markupcolor", FromBstr(value));
  UpdateControlVisibility();
  return S_OK;
}

HRESULT COrlixXView::get_DisplayName(BSTR* result) { return Answer(GetDocumentTitle(false), result); }

HRESULT COrlixXView::put_DisplayName(BSTR value) { return Put(parameters.get(), u"displayname", FromBstr(value)); }

HRESULT COrlixXView::get_UserName(BSTR* result) { return AnswerText(parameters.get(), u"username", result); }

HRESULT COrlixXView::put_UserName(BSTR value) {
  if (!parameters) return S_OK;
  parameters->SetParameter(DLString(u"username"), FromBstr(value));
  if (initialised && markupManager) markupManager->UpdateEditMarkupAuthor();
  return S_OK;
}

HRESULT COrlixXView::get_VersionMarkup(LONG* result) {
  return AnswerParameterFlag(parameters.get(), u"versionmarkup", result);
}

HRESULT COrlixXView::put_VersionMarkup(LONG value) {
  return Put(parameters.get(), u"versionmarkup", Flag(value));
}

HRESULT COrlixXView::get_DateFormat(BSTR* result) { return AnswerText(parameters.get(), u"dateformat", result); }

HRESULT COrlixXView::put_DateFormat(BSTR value) { return Put(parameters.get(), u"dateformat", FromBstr(value)); }

HRESULT COrlixXView::get_TimeZone(BSTR* result) { return AnswerText(parameters.get(), u"timezone", result); }

// The zone becomes the process's TZ; an empty one removes TZ, so the system's zone applies.
HRESULT COrlixXView::put_TimeZone(BSTR value) { return Put(parameters.get(), u"timezone", FromBstr(value)); }

HRESULT COrlixXView::get_MarkupDirectory(BSTR* result) { return AnswerText(parameters.get(), u"markupdirectory", result); }

HRESULT COrlixXView::put_MarkupDirectory(BSTR value) { return Put(parameters.get(), u"markupdirectory", FromBstr(value)); }

HRESULT COrlixXView::get_CustomMarkupDirectory(BSTR* result) { return Answer(customMarkupDirectory, result); }

HRESULT COrlixXView::put_CustomMarkupDirectory(BSTR value) {
  customMarkupDirectory = FromBstr(value);
  return S_OK;
}

HRESULT COrlixXView::get_CheckMarkupSubDirectories(LONG* result) {
  return AnswerParameterFlag(parameters.get(), u"checkmarkupsubdirectories", result);
}

HRESULT COrlixXView::put_CheckMarkupSubDirectories(LONG value) {
  return Put(parameters.get(), u"checkmarkupsubdirectories", Flag(value));
}

HRESULT COrlixXView::get_AllowMarkupChangeOwner(LONG* result) {
  return AnswerParameterFlag(parameters.get(), u"enablemarkupchangeowner", result);
}

HRESULT COrlixXView::put_AllowMarkupChangeOwner(LONG value) {
  return Put(parameters.get(), u"enablemarkupchangeowner", Flag(value));
}

HRESULT COrlixXView::get_TakeOwnershipOnMarkupConsolidation(LONG* result) {
  return AnswerParameterFlag(parameters.get(), u"takeownershiponmarkupconsolidation", result);
}

HRESULT COrlixXView::put_TakeOwnershipOnMarkupConsolidation(LONG value) {
  return Put(parameters.get(), u"takeownershiponmarkupconsolidation", Flag(value));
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

HRESULT COrlixXView::get_DisplayMrkExistIcon(LONG* result) { return AnswerFlag(displayMarkupExistIcon, result); }

// The task bar's markups-exist indicator shows while the host wants it and markups exist for
// the document; the listener's events arm it again as markups come and go.
HRESULT COrlixXView::put_DisplayMrkExistIcon(LONG value) {
  displayMarkupExistIcon = value != 0;
  if (taskBar) taskBar->ArmMarkupIndicator(displayMarkupExistIcon);
  if (initialised && Window() != nullptr) UpdateControlVisibility();
  return S_OK;
}

// The integration's count for the open document, through the file manager in integration mode.
int COrlixXView::CountIntegrationMarkups(int (*count)(ZODIntegrationManager&)) {
  if (!HasActiveDocument() || !fileIO || !integrationMode) return 0;
  ZODIntegrationManager* manager = fileIO->GetOwner() != nullptr ? fileIO->GetIntegrationManager() : nullptr;
  return manager != nullptr ? count(*manager) : 0;
}

HRESULT COrlixXView::get_NumberIntegrationMarkups(INT* result) {
  if (result != nullptr) *result = CountIntegrationMarkups([](ZODIntegrationManager& m) { return m.GetMarkupCount(false); });
  return S_OK;
}

HRESULT COrlixXView::get_NumberEditableIntegrationMarkups(INT* result) {
  if (result != nullptr) *result = CountIntegrationMarkups([](ZODIntegrationManager& m) { return m.GetMarkupCount(true); });
  return S_OK;
}

HRESULT COrlixXView::get_NumberIntegrationMarkupStampTemplates(INT* result) {
  if (result != nullptr) *result = CountIntegrationMarkups([](ZODIntegrationManager& m) { return m.GetStampTemplateCount(); });
  return S_OK;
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
  PlaceMarkupInputFile(FromBstr(value), true);
  return S_OK;
}

HRESULT COrlixXView::get_MrkStampEntityFilename(BSTR* result) {
  DLString name;
  if (documentOpen && GetMarkupController() != nullptr && markupManager) markupManager->GetStampEntityFileName(name);
  return Answer(name, result);
}

HRESULT COrlixXView::put_MrkStampEntityFilename(BSTR value) {
  PlaceMarkupInputFile(FromBstr(value), false);
  return S_OK;
}

// The file made local and handed to the raster or the stamp tool. A failure is error 23 for a
// raster file; for a stamp file error 30, unless the engine said what went wrong.
void COrlixXView::PlaceMarkupInputFile(const DLString& given, bool raster) {
  if (!documentOpen || GetMarkupController() == nullptr || !markupManager || !fileIO) return;
  WaitCursor wait;
  DLString local = given;
  if (fileIO->FetchFile(local) &&
      (raster ? markupManager->LoadRasterMarkupFile(given, local) : markupManager->LoadStampEntityFile(given, local)))
    return;
  errorManager->CollectEngineErrors();
  if (raster || errorManager->CountUnshownErrors() == 0)
    errorManager->AddErrorForFile(raster ? kErrorRasterMarkupFile : kErrorStampEntityFile, given);
  errorManager->DisplayErrors();
}

bool COrlixXView::EnsureMarkupInputFile(bool raster) {
  if (!markupManager) return false;
  const auto placed = [&](DLString& held) {
    return raster ? markupManager->GetRasterMarkupFileName(held) : markupManager->GetStampEntityFileName(held);
  };
  DLString name = parameters ? parameters->GetValue(raster ? u"markuprasterfile" : u"markupstampentityfile").text : DLString();
  DLString held;
  if (documentOpen && GetMarkupController() != nullptr && placed(held) && held.GetLength() != 0 &&
      (name.GetLength() == 0 || held.EqualsNoCase(name)))
    return true;
  if (name.GetLength() == 0 && fileIO && IsCommandAvailable(raster ? kPictureFilesCommand : kStampFilesCommand)) {
    const bool chosen = raster ? fileIO->BrowseRasterMarkupImage(name) : fileIO->BrowseStampEntity(name);
    if (!chosen) name = DLString();
  }
  if (name.GetLength() != 0) PlaceMarkupInputFile(name, raster);
  return placed(held);
}

DLString COrlixXView::GetRecentRasterImageFolder() {
  std::vector<DLString> recent;
  if (markupManager) markupManager->GetRecentRasterMarkupFiles(recent);
  return FolderOfNewest(recent);
}

DLString COrlixXView::GetRecentStampFileFolder() {
  std::vector<DLString> recent;
  if (markupManager) markupManager->GetRecentStampEntityFiles(recent);
  const DLString folder = FolderOfNewest(recent);
  if (folder.GetLength() != 0) return folder;
  DLString shipped;
  shipped.SetModuleFilePath(kShippedStamps);
  std::error_code ignored;
  const bool there = shipped.GetLength() != 0 &&
                     std::filesystem::is_directory(kernel::ToUtf8(std::u16string_view(shipped.GetData())), ignored);
  return there ? shipped : DLString();
}

}  // namespace OXU
