/*
 * Stands between the publish driver and the control: it reports parameters and document facts, and
 * passes finished settings to the control's automation members, which do the exporting. A CSF file
 * for mailing or publishing takes three steps: MakeCsfOutputName supplies a path, ExportCSFEx
 * writes to the file named in its settings, and DeliverCsf hands the file on. The first and last
 * must get the same output type, since it decides both the kind of name and what becomes of the
 * file. Missing services and documents lead to false, null, zero or empty answers.
 */
#include "control/ControlExportHost.h"

#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/CControlParameters.h"
#include "control/services/CDLOXElaborateDocument.h"
#include "control/services/ControlStringIds.h"
#include "control/services/FileRequestKinds.h"
#include "control/services/ParameterValues.h"
#include "control/services/ZODFileIO.h"
#include "control/services/ZODTriadManager.h"
#include "export/DocumentExportController.h"
#include "platform/kernel/files.h"
#include "ui/customisation/export/COXCSFExportSettings.h"
#include "ui/customisation/export/COXPDFExportSettings.h"
#include "ui/customisation/export/COXTIFFExportSettings.h"
#include "ui/markup/ZODMarkupManager.h"

namespace OXU {

namespace {

// Selects the mail path in MakeCsfOutputName and DeliverCsf; both treat any other value as
// publishing.
constexpr int32_t kOutputEmail = 1;
constexpr int32_t kRedactionEntity = 16;
// The screen's banner position and watermark target.
constexpr LONG kScreenBanner = 12;
constexpr LONG kScreenWatermark = 2;

// The flag alone is not enough, as the document is reached through the triad manager. The result
// can be null, so each caller tests it.
CDLOXElaborateDocument* ActiveDocument(COrlixXView& view) {
  return view.documentOpen && view.triadManager ? view.triadManager->GetDocument() : nullptr;
}

}  // namespace

// The stored text is parsed as colour, layer mode and date whatever the key is, so the caller must
// read only the member that suits the key it asked for. False means that the control has no
// parameters, and value is then left as it was.
bool ControlExportHost::GetParameter(const char16_t* key, Parameter& value) const {
  if (!view_.parameters) return false;
  const ParameterValue& stored = view_.parameters->GetValue(key);
  value.text = stored.text;
  value.number = stored.number;
  value.flag = stored.flag;
  value.colour = ParseRgbText(stored.text);
  value.layerMode = ParseLayerMode(stored.text);
  value.expiry = ParseExpirationDate(stored.text);
  return true;
}

// While this is false, BrowseOutput refuses, MakeCsfOutputName returns an empty name and
// DeliverCsf does nothing.
bool ControlExportHost::HasFileManager() const { return view_.fileIO != nullptr; }

bool ControlExportHost::IsHostHandled(int requestKind) const {
  return view_.fileIO && view_.fileIO->IsHostHandled(requestKind);
}

bool ControlExportHost::IsIntegrationMode() const { return view_.integrationMode; }

bool ControlExportHost::BrowseOutput(int requestKind, DLString& name) {
  if (!view_.fileIO) return false;
  switch (requestKind) {
    case kRequestExportPdf: return view_.fileIO->BrowseExportPDF(name);
    case kRequestExportTiff: return view_.fileIO->BrowseExportTiff(name);
    case kRequestExportCsf: return view_.fileIO->BrowseExportCSF(name);
    // A kind outside these three gives the same false as a missing file manager.
    default: return false;
  }
}

bool ControlExportHost::IsCommandAvailable(int32_t command) { return view_.IsCommandAvailable(command); }

bool ControlExportHost::HasActiveDocument() { return ActiveDocument(view_) != nullptr; }

bool ControlExportHost::IsDisplayListDocument() {
  LONG secure = 0;
  view_.get_FileIsQIV(&secure);
  return secure != 0;
}

bool ControlExportHost::WaitForCompleteDocument() { return view_.WaitForCompleteDocument(); }

std::unique_ptr<IExportController> ControlExportHost::CreateExportController() {
  CDLOXElaborateDocument* document = ActiveDocument(view_);
  if (document == nullptr) return nullptr;
  CRedlineableDisplayListApp& app = view_.triadManager->GetApp();
  ZODRedlineableView* shown = view_.triadManager->GetView();
  // A shown view decides the banners even when it has none: the controller then gets null rather
  // than the app's banners, which serve only when there is no view.
  ZODIsoBanners* banners = shown != nullptr ? shown->GetScreenBanners() : &app.GetIsoBanners();
  // The caller owns the controller, but the document, markup host, app and banner set are passed
  // as plain pointers. The controller should therefore be finished with before the document
  // closes.
  return std::make_unique<DocumentExportController>(document, &document->GetMarkupHost(), &app,
                                                    banners != nullptr ? &banners->publishSet : nullptr);
}

ExportDocumentFacts ControlExportHost::GetDocumentFacts() {
  ExportDocumentFacts facts;
  CDLOXElaborateDocument* document = ActiveDocument(view_);
  // Without a document the facts keep the values they were constructed with, and the control is
  // not asked.
  if (document == nullptr) return facts;
  facts.pageCount = view_.GetTotalPages();
  facts.hasChangemarks = document->AnyMarkupLayerReports();
  LONG pending = 0;
  view_.get_RedactionsExist(&pending);
  facts.hasPendingRedactions = pending != 0;
  return facts;
}

void ControlExportHost::ExportPDFEx(const COXPDFExportSettings& settings) {
  // Each converted string is a temporary that lives to the end of this statement, so its pointer
  // holds for the whole call but no longer. The arguments go by position, and a swap of two
  // neighbouring flags would still compile, so their order must follow the interface.
  static_cast<IOrlixClientXView_1&>(view_).ExportPDFEx(
      ToBstr(settings.Filename).Get(), ToBstr(settings.MetaDataString).Get(),
      ToBstr(settings.GetOwnerPassword()).Get(), ToBstr(settings.GetUserPassword()).Get(), settings.PasswordProtected,
      settings.MrkAsPDFAnnotations, settings.OutputChangemarks, settings.OutputRedactionInfo,
      settings.DoBlockAttributes, settings.DoHyperlinks, settings.DoBookmarks, settings.DoLayers,
      settings.RemoveHiddenText, settings.ViewStateExports, settings.UseCustomPageSize, settings.CustomPageWidth,
      settings.CustomPageHeight);
}

// The resolution comes as its own argument because the caller chooses it apart from the settings.
void ControlExportHost::ExportTiffEx(const COXTIFFExportSettings& settings, int32_t dpi) {
  static_cast<IOrlixClientXView_1&>(view_).ExportTiffEx(
      ToBstr(settings.Filename).Get(), ToBstr(settings.MetaDataString).Get(), settings.OutputChangemarks,
      settings.OutputRedactionInfo, dpi, settings.ViewStateExports, settings.UseCustomPageSize,
      settings.CustomPageWidth, settings.CustomPageHeight);
}

void ControlExportHost::ExportCSFEx(const COXCSFExportSettings& settings) {
  static_cast<IOrlixClientXView_1&>(view_).ExportCSFEx(
      ToBstr(settings.Filename).Get(), ToBstr(settings.MetaDataString).Get(), ToBstr(settings.GetPassword()).Get(),
      settings.PasswordProtected, ToBstr(settings.GetRedactionPassword()).Get(), settings.RedactionPasswordProtected,
      static_cast<LONG>(settings.GetRightFlags()), settings.LayerSetting, settings.ExpireDateChoice,
      ToBstr(DLString(settings.ExpirationDate)).Get(), settings.DaysToExpiration,
      settings.UseCustomPageSize, settings.CustomPageWidth, settings.CustomPageHeight);
}

// The mail path builds on the default output name, the same name DeliverCsf gives the mail;
// publishing takes a new temporary file. One helper is given the extension with its dot and the
// other without. An empty result means there is no file manager.
DLString ControlExportHost::MakeCsfOutputName(int32_t outputType) {
  if (!view_.fileIO) return DLString();
  if (outputType == kOutputEmail)
    return view_.fileIO->MakeTempOutputPath(view_.fileIO->MakeDefaultOutputName(u".csf"));
  return view_.fileIO->CreateTempFile(u"csf");
}

void ControlExportHost::DeliverCsf(int32_t outputType, const DLString& file) {
  // A file that is not there, as after an export that wrote nothing, is neither mailed nor
  // reported.
  if (!view_.fileIO || GetFileAttributesW(file.GetData()) == INVALID_FILE_ATTRIBUTES) return;
  if (outputType == kOutputEmail) {
    // The mail program reads the file after the hand-over: the file manager keeps it until the
    // control closes.
    view_.fileIO->MailExportedFile(view_.fileIO->MakeDefaultOutputName(u".csf"),
                                   LoadResourceString(view_, ControlString::kMailNoteCsf), file);
    return;
  }
  bool cancel = false;
  view_.fileIO->ReportTempOutputFile(kOutputCsfPublish, file, cancel);
  // Publishing ends with the file gone, whatever the report answered in cancel. A receiver that
  // wants the content has to take it before ReportTempOutputFile returns.
  DeleteFileW(file.GetData());
}

bool ControlExportHost::GetServerSecurityFile(DLString& path) { return view_.GetServerSecurityFile(path); }

void ControlExportHost::PrepareMarkupsForBurnIn() { view_.PrepareMarkupsForBurnIn(); }

void ControlExportHost::FinishMarkupBurnIn(bool written) { view_.FinishMarkupBurnIn(written); }

// GetActiveWindow sees only windows of the calling thread. An open dialog of this thread thus
// becomes the parent of the next one, and the control's window serves when none is active.
HWND ControlExportHost::GetDialogParent() {
  HWND active = GetActiveWindow();
  return active != nullptr ? active : view_.GetControlWindow();
}

bool ControlExportHost::GetCurrentPageInfo(COXPageInfo& info) {
  COrlixXView::CurrentPageInfo page;
  // On failure info is left untouched, so the caller must not read it after false.
  if (!view_.GetCurrentPageInfo(page)) return false;
  info.name = page.name;
  info.width = page.width;
  info.height = page.height;
  info.toInches = page.toInches;
  info.singleRaster = page.singleRaster;
  info.monochromeRaster = page.monochromeRaster;
  info.rasterDpi = page.rasterDpi;
  info.pageNumber = page.pageNumber;
  info.pageCount = page.totalPages;
  return true;
}

int ControlExportHost::GetLayerCount() {
  INT layers = 0;
  view_.GetNumberOfLayers(&layers);
  return layers;
}

bool ControlExportHost::IsMarkupOpen() {
  LONG loaded = 0;
  view_.get_MarkupEditLoaded(&loaded);
  // Either is enough: a loaded edit markup counts even when the number of open markups is 0.
  return loaded != 0 || view_.GetOpenMarkupCount() > 0;
}

bool ControlExportHost::HasRotatedPages() {
  LONG rotated = 0;
  view_.get_PagesRotatedByUser(&rotated);
  return rotated != 0;
}

void ControlExportHost::ShowHelp(int context) { view_.DisplayHelpTopic(context); }

void ControlExportHost::EditBanners(bool print) { view_.EditIsoBanners(print ? 1 : 0); }

// The flag is handed on as CountMarkups' last argument; without a document the count is 0.
int ControlExportHost::CountRedactions(bool burnedIntoContainerOnly) {
  CDLOXElaborateDocument* document = ActiveDocument(view_);
  return document != nullptr ? document->CountMarkups(kRedactionEntity, false, burnedIntoContainerOnly) : 0;
}

bool ControlExportHost::RedactionsNotBurnedIn() {
  LONG notBurnedIn = 0;
  view_.get_RedactionsHaveNotBeenBurnIn(&notBurnedIn);
  return notBurnedIn != 0;
}

// The result codes are not looked at. Both values start blank, so a call that writes nothing gives
// an empty text that may not be edited. The flag is written on every call, and the Bstr object
// owns the received string until it has been copied into the answer.
DLString ControlExportHost::GetViewWatermark(bool& editable) {
  com::Bstr text;
  LONG allowed = 0;
  view_.GetWatermark(kScreenWatermark, 0, text.Receive());
  view_.GetWatermarkEditable(kScreenWatermark, &allowed);
  editable = allowed != 0;
  return FromBstr(text.Get());
}

void ControlExportHost::SetViewWatermark(const DLString& text) {
  static_cast<IOrlixClientXView_1&>(view_).SetWatermark(ToBstr(text).Get(), 0, 0, 1, 0, 0, 0);
}

DLString ControlExportHost::GetViewBanner(bool& editable) {
  com::Bstr text;
  LONG allowed = 0;
  view_.GetBanner(kScreenBanner, 0, 0, text.Receive());
  view_.GetBannerEditable(kScreenBanner, 0, &allowed);
  editable = allowed != 0;
  return FromBstr(text.Get());
}

// Uses the same position as GetViewBanner, so a text set here belongs to the banner that is read
// there.
void ControlExportHost::SetViewBanner(const DLString& text) {
  static_cast<IOrlixClientXView_1&>(view_).SetBanner(ToBstr(text).Get(), kScreenBanner, 0, 0, 0, 0);
}

}  // namespace OXU
