// The publish commands and the PDF, TIFF and secure-container export members. Every member
// works on a copy of the driver's stored settings of its format, so that its arguments never
// change them; the driver writes the file and the member sends it where the output choice
// says, logs it and fires its events.
#include <functional>

#include "compare/CTextCompareContainerCtrl.h"
#include "control/COrlixXView.h"
#include "control/ControlExportHost.h"
#include "control/MemberAnswers.h"
#include "control/services/CControlParameters.h"
#include "control/services/CDLOXElaborateDocument.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/ControlStringIds.h"
#include "control/services/FileRequestKinds.h"
#include "control/services/ParameterValues.h"
#include "control/services/ZODFileIO.h"
#include "control/services/ZODIntegrationManager.h"
#include "control/services/ZODTriadManager.h"
#include "displaylist/document/SCFDataSecurity.h"
#include "export/OpenContainerRepublish.h"
#include "foundation/SecretWipe.h"
#include "platform/kernel/files.h"
#include "ui/customisation/options/ExportLogEvents.h"
#include "ui/tasks/ZODExportManager.h"
#include "view/ZODCompareController.h"

namespace OXU {

namespace {

// Where a publish sends its output (the `exportoutputtype` parameter).
enum PublishOutput : int32_t { kOutputFileOnly = 0, kOutputEmail = 1, kOutputWebPage = 2 };

// The error of a member the document's rights refuse.
constexpr int kRefusedByRightsError = 1;

// Each document of the comparison that is open lets its text out only when it may be printed
// or saved.
bool ReportAllowedBy(const CDLOXElaborateDocument* document) {
  return document == nullptr || document->IsRightGranted(kSCFRightPrinting) ||
         document->IsRightGranted(kSCFRightSaveAs);
}

// A temporary output of the control's goes as soon as the member is done with it, on every way
// out: written and handed over, failed or cancelled. One the mail program still has to read is
// kept, and the file manager removes it when the control closes.
class TemporaryOutput {
 public:
  explicit TemporaryOutput(const DLString& name) : name_(name) {}
  ~TemporaryOutput() {
    if (name_.GetLength() > 0) DeleteFileW(name_.GetData());
  }
  TemporaryOutput(const TemporaryOutput&) = delete;
  TemporaryOutput& operator=(const TemporaryOutput&) = delete;
  void Keep() { name_ = DLString(); }

 private:
  DLString name_;
};

// A password the host passed reaches the settings copy (which wipes its own) and nothing else.
template <typename Settings>
void SetSecret(Settings& settings, void (Settings::*set)(const DLString&), BSTR text) {
  DLString secret = FromBstr(text);
  (settings.*set)(secret);
  WipeSecret(secret);
}

// The open container sealed again into the file, with its own rights and dates, read as it is
// open, its unredacted view under the redaction password when one is given (wiped here); in
// integration mode into a temporary file handed to the host. Fires PublishSuccess or
// PublishFailure with the file written.
void SealContainerAgain(COrlixXView& control, DLString name, DLString& redactionPassword) {
  CDLOXElaborateDocument* document = control.triadManager ? control.triadManager->GetDocument() : nullptr;
  const bool integration = control.integrationMode;
  if (integration) name = control.fileIO ? control.fileIO->CreateTempFile(u"csf") : DLString();
  TemporaryOutput temporary(integration ? name : DLString());
  bool written = document != nullptr && name.GetLength() > 0 && (integration || control.CheckOutputFile(name)) &&
                 RepublishOpenContainer(document->GetDocumentPath(), name, redactionPassword);
  WipeSecret(redactionPassword);
  if (written && integration) {
    bool cancelled = false;
    written = control.fileIO->ReportTempOutputFile(kOutputCsfPublish, name, cancelled);
  }
  control.FirePublishResult(name, kOutputFileOnly, written);
}

}  // namespace

struct COrlixXView::FileExportFormat {
  const char16_t* extension;      // of the temporary file
  const char16_t* mailExtension;  // of the mailed attachment's name
  int outputKind;                 // handed to the host as
  std::function<bool(ZODExportManager&)> write;
  std::function<void(const DLString&, bool)> report;  // the success or failure event
};

HRESULT COrlixXView::PublishPdfCommand() {
  if (exportManager && IsCommandAvailable(ZODExportManager::kPublishPdfCommand)) exportManager->PublishToPDF();
  return S_OK;
}

HRESULT COrlixXView::PublishTiffCommand() {
  if (exportManager && IsCommandAvailable(ZODExportManager::kPublishTiffCommand)) exportManager->PublishToTIFF();
  return S_OK;
}

HRESULT COrlixXView::PublishCsfCommand() {
  if (!exportManager || !IsCommandAvailable(ZODExportManager::kPublishCsfCommand)) return S_OK;
  HideSplash();
  exportManager->PublishToCSF();
  return S_OK;
}

HRESULT COrlixXView::PublishToCSF(LONG /*BurnInMarkups*/) { return PublishCsfCommand(); }

HRESULT COrlixXView::BurnInMarkup() { return static_cast<IOrlixClientXView_1*>(this)->PublishToCSF(1); }

// This viewer writes no design web format: the member takes its arguments and does nothing.
HRESULT COrlixXView::ExportDWF(BSTR, BSTR, BSTR, LONG, LONG, LONG, LONG, LONG, LONG, LONG, LONG, double, double, BSTR) {
  return S_OK;
}

// Kept for the host to read back; no export consults it.
HRESULT COrlixXView::get_UseStandardCSFOutput(LONG* result) { return AnswerFlag(useStandardCsfOutput, result); }

HRESULT COrlixXView::put_UseStandardCSFOutput(LONG value) {
  useStandardCsfOutput = value != 0;
  return S_OK;
}

// The stored settings of the three formats, in the order PDF, TIFF, CSF, to and from the
// container settings that the persisted settings file keeps. Passwords are never among them.
HRESULT COrlixXView::WritePersistedExportSettings(LONG /*Options*/) {
  if (!parameters || !exportManager) return S_OK;
  ISettingsStore& store = parameters->GetSettingsStore();
  exportManager->GetPDFSettings().WriteKeys(store);
  exportManager->GetTIFFSettings().WriteKeys(store);
  exportManager->GetCSFSettings().WriteKeys(store);
  return S_OK;
}

HRESULT COrlixXView::ReadPersistedExportSettings(LONG /*Options*/) {
  if (!parameters || !exportManager) return S_OK;
  const ISettingsStore& store = parameters->GetSettingsStore();
  exportManager->GetPDFSettings().ReadKeys(store);
  exportManager->GetTIFFSettings().ReadKeys(store);
  exportManager->GetCSFSettings().ReadKeys(store);
  return S_OK;
}

bool COrlixXView::GetServerSecurityFile(DLString& path) {
  ZODIntegrationManager* integration = ConnectedIntegration();
  if (!documentOpen || integration == nullptr || !GetPermission(u"securityoptionsfromserver")) return false;
  return integration->GetSecurityXML(path);
}

void COrlixXView::ExportFile(COXExportSettings& settings, const FileExportFormat& format) {
  bool written = false;
  bool cancelled = false;
  DLString name = settings.Filename;
  const int32_t output = settings.OutputDestination;
  const auto run = [&] {
    // A page whose file could not be had makes no file written whole: what was written goes.
    pageLoadOk = true;
    written = format.write(*exportManager);
    if (ZODCompareController* controller = OpenDocumentController()) controller->RedrawView(true);
    if (written && !pageLoadOk) {
      written = false;
      DeleteFileW(settings.Filename.GetData());
    }
    if (!written) cancelled = exportManager->WasCancelled();
  };
  if (!exportManager || !documentOpen || !fileIO) {
  } else if (integrationMode || output == kOutputEmail || output == kOutputWebPage) {
    name = settings.Filename = fileIO->CreateTempFile(format.extension);
    TemporaryOutput temporary(name);
    if (name.GetLength() > 0) run();
    if (written && output == kOutputEmail && !integrationMode) {
      temporary.Keep();
      written = fileIO->MailExportedFile(fileIO->MakeDefaultOutputName(format.mailExtension),
                                         LoadResourceString(*this, ControlString::kMailNoteExport), name);
    } else if (written) {
      written = fileIO->ReportTempOutputFile(format.outputKind, name, cancelled);
    }
  } else if (CheckOutputFile(name)) {
    run();
  }
  if (cancelled) return;
  if (written) {
    CExport_LogEvent event(name);
    LogTotalPages(GetTotalPages());
    format.report(name, true);
    return;
  }
  format.report(name, false);
  errorManager->CollectEngineErrors();
  if (errorManager->CountUnshownErrors() > 0) errorManager->DisplayErrors();
}

HRESULT COrlixXView::ExportPDF(BSTR Filename, LONG MrkAsPDFAnnotations) {
  return static_cast<IOrlixClientXView_1*>(this)->ExportPDFEx(Filename, nullptr, nullptr, nullptr, 0,
                                                               MrkAsPDFAnnotations, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0.0,
                                                               0.0);
}

HRESULT COrlixXView::ExportPDFEx(BSTR Filename, BSTR MetaDataString, BSTR OwnerPassword, BSTR UserPassword,
                                 LONG PasswordProtected, LONG MrkAsPDFAnnotations, LONG OutputChangemarks,
                                 LONG OutputRedactionInfo, LONG DoBlockAttributes, LONG DoHyperlinks,
                                 LONG DoBookmarks, LONG DoLayers, LONG RemoveHiddenText, LONG ViewStateExports,
                                 LONG UseCustomPageSize, double CustomPageWidth, double CustomPageHeight) {
  COXPDFExportSettings settings = exportManager ? exportManager->GetPDFSettings() : COXPDFExportSettings();
  settings.Filename = FromBstr(Filename);
  settings.MetaDataString = FromBstr(MetaDataString);
  SetSecret(settings, &COXPDFExportSettings::SetOwnerPassword, OwnerPassword);
  SetSecret(settings, &COXPDFExportSettings::SetUserPassword, UserPassword);
  settings.PasswordProtected = PasswordProtected;
  settings.MrkAsPDFAnnotations = MrkAsPDFAnnotations;
  settings.OutputChangemarks = exportHost->GetDocumentFacts().hasChangemarks ? OutputChangemarks : 0;
  settings.OutputRedactionInfo = OutputRedactionInfo;
  settings.DoBlockAttributes = DoBlockAttributes;
  settings.DoHyperlinks = DoHyperlinks;
  settings.DoBookmarks = DoBookmarks;
  settings.DoLayers = DoLayers;
  settings.RemoveHiddenText = RemoveHiddenText;
  settings.ViewStateExports = ViewStateExports;
  settings.UseCustomPageSize = UseCustomPageSize;
  settings.CustomPageWidth = CustomPageWidth;
  settings.CustomPageHeight = CustomPageHeight;
  settings.ReadXml();
  ExportFile(settings, {u"pdf", u".pdf", kOutputPdfExport,
                        [&](ZODExportManager& manager) { return manager.RunPDFExport(settings); },
                        [&](const DLString& name, bool success) {
                          if (success) viewEvents.Fire_ExportPDFSuccess(name.GetData());
                          else viewEvents.Fire_ExportPDFFailure(name.GetData());
                        }});
  return S_OK;
}

HRESULT COrlixXView::ExportTextCompareReport(BSTR Filename, BSTR MetaDataString) {
  DLString name = FromBstr(Filename);
  const DLString description = FromBstr(MetaDataString);
  bool written = false;
  // Without both documents there is nothing to compare: the host hears of the failure only.
  const bool bothOpen = textCompare && triadManager && triadManager->GetDocument() != nullptr &&
                        triadManager->GetCompareDocument() != nullptr;
  if (bothOpen && !(ReportAllowedBy(triadManager->GetDocument()) && ReportAllowedBy(triadManager->GetCompareDocument()))) {
    if (errorManager) errorManager->AddErrorCode(kRefusedByRightsError);
  } else if (bothOpen && fileIO && integrationMode) {
    // The integration takes the report from a temporary file of the control's.
    name = fileIO->CreateTempFile(u"pdf");
    TemporaryOutput temporary(name);
    bool cancelled = false;
    written = name.GetLength() > 0 && textCompare->ExportReport(name, description) &&
              fileIO->ReportTempOutputFile(kOutputTextCompareReport, name, cancelled);
  } else if (bothOpen && CheckOutputFile(name)) {
    written = textCompare->ExportReport(name, description);
  }
  viewEvents.Fire_TextCompareReportResult(name.GetData(), written ? 1 : 0);
  if (!written && errorManager) {
    errorManager->CollectEngineErrors();
    if (errorManager->CountUnshownErrors() > 0) errorManager->DisplayErrors();
  }
  return S_OK;
}

HRESULT COrlixXView::ExportTiff(BSTR Filename) {
  return static_cast<IOrlixClientXView_1*>(this)->ExportTiffEx(Filename, nullptr, 0, 0, 300, 0, 0, 0.0, 0.0);
}

HRESULT COrlixXView::ExportTiffEx(BSTR Filename, BSTR MetaDataString, LONG OutputChangemarks,
                                  LONG OutputRedactionInfo, LONG Dpi, LONG ViewStateExports, LONG UseCustomPageSize,
                                  double CustomPageWidth, double CustomPageHeight) {
  COXTIFFExportSettings settings = exportManager ? exportManager->GetTIFFSettings() : COXTIFFExportSettings();
  settings.Filename = FromBstr(Filename);
  settings.MetaDataString = FromBstr(MetaDataString);
  settings.OutputChangemarks = OutputChangemarks;
  settings.OutputRedactionInfo = OutputRedactionInfo;
  settings.Dpi = Dpi;
  settings.ViewStateExports = ViewStateExports;
  settings.UseCustomPageSize = UseCustomPageSize;
  settings.CustomPageWidth = CustomPageWidth;
  settings.CustomPageHeight = CustomPageHeight;
  settings.ReadXml();
  ExportFile(settings, {u"tif", u".tiff", kOutputTiffExport,
                        [&](ZODExportManager& manager) { return manager.RunTIFFExport(settings); },
                        [&](const DLString& name, bool success) {
                          if (success) viewEvents.Fire_ExportTiffSuccess(name.GetData());
                          else viewEvents.Fire_ExportTiffFailure(name.GetData());
                        }});
  return S_OK;
}

HRESULT COrlixXView::ExportCSF(BSTR Filename, LONG /*BurnInMarkups*/) {
  return static_cast<IOrlixClientXView_1*>(this)->ExportCSFEx(Filename, nullptr, nullptr, 0, nullptr, 0, 7, 2, 0,
                                                               nullptr, 0, 0, 1.0, 1.0);
}

HRESULT COrlixXView::ExportCSFSilent(BSTR Filename, LONG BurnInMarkups) { return ExportCSF(Filename, BurnInMarkups); }

// A secure document is sealed again rather than exported.
HRESULT COrlixXView::ExportCSFEx(BSTR Filename, BSTR MetaDataString, BSTR Password, LONG PasswordProtected,
                                 BSTR RedactionPassword, LONG RedactionPasswordProtected, LONG Permissions,
                                 LONG LayerSetting, LONG ExpireDateChoice, BSTR ExpirationDate, LONG DaysToExpiration,
                                 LONG UseCustomPageSize, double CustomPageWidth, double CustomPageHeight) {
  if (!documentOpen || !exportHost->HasActiveDocument()) return S_OK;
  if (sourceKind.EqualsNoCase(u"csf") || rightsOwner.IsDisplayListFile()) {
    DLString redactionPassword = RedactionPasswordProtected != 0 ? FromBstr(RedactionPassword) : DLString();
    SealContainerAgain(*this, FromBstr(Filename), redactionPassword);
    return S_OK;
  }
  if (!exportManager) return S_OK;
  COXCSFExportSettings settings(exportManager->GetCSFSettings());
  settings.Filename = FromBstr(Filename);
  settings.MetaDataString = FromBstr(MetaDataString);
  SetSecret(settings, &COXCSFExportSettings::SetPassword, Password);
  settings.PasswordProtected = PasswordProtected;
  SetSecret(settings, &COXCSFExportSettings::SetRedactionPassword, RedactionPassword);
  settings.RedactionPasswordProtected = RedactionPasswordProtected;
  settings.SetRightFlags(static_cast<uint32_t>(Permissions));
  settings.LayerSetting = LayerSetting == 1 ? 0 : LayerSetting;
  settings.ExpireDateChoice = ExpireDateChoice;
  // The parameter and the argument are the same text of a moment: "0" is one day from now.
  settings.ExpirationDate = ParseExpirationDate(FromBstr(ExpirationDate));
  settings.DaysToExpiration = DaysToExpiration;
  settings.UseCustomPageSize = UseCustomPageSize;
  settings.CustomPageWidth = CustomPageWidth;
  settings.CustomPageHeight = CustomPageHeight;
  settings.ReadXml();

  bool written = false;
  bool cancelled = false;
  const int32_t output = settings.OutputDestination;
  DLString name = settings.Filename;
  if (integrationMode) {
    name = settings.Filename = fileIO ? fileIO->CreateTempFile(u"csf") : DLString();
    TemporaryOutput temporary(name);
    written = name.GetLength() > 0 && exportManager->RunCSFExport(settings);
    if (written) {
      written = fileIO->ReportTempOutputFile(kOutputCsfPublish, name, cancelled);
    } else {
      cancelled = exportManager->WasCancelled();
    }
  } else if (output == kOutputEmail || CheckOutputFile(name)) {
    written = exportManager->RunCSFExport(settings);
    if (!written) cancelled = exportManager->WasCancelled();
  }
  if (cancelled) return S_OK;
  if (written) {
    CExport_LogEvent event(name);
    LogTotalPages(GetTotalPages());
  }
  FirePublishResult(name, output, written);
  errorManager->CollectEngineErrors();
  if (!written && errorManager->CountUnshownErrors() > 0) {
    errorManager->Clear();
    errorManager->AddErrorCode(41);
    errorManager->DisplayErrors();
  }
  return S_OK;
}

HRESULT COrlixXView::GetExportParam(LONG type, BSTR Name, BSTR* Value) {
  return Answer(exportManager ? exportManager->GetExportParam(type, FromBstr(Name)) : DLString(), Value);
}

HRESULT COrlixXView::SetExportParam(LONG lType, BSTR Name, BSTR Value) {
  if (exportManager) exportManager->SetExportParam(lType, FromBstr(Name), FromBstr(Value));
  return S_OK;
}

}  // namespace OXU
