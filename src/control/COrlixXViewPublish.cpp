// The control's own output commands on the open document. Publishing as a multi-page TIFF file:
// the file name comes through the file manager (the integration, the host's request event or the
// own dialog), the pages are written with the TIFF choices of the parameters, and the file goes
// where the output choice sends it: the named file, the mail program, or a temporary file handed
// to the host or the integration. Saving the view: what the view shows, as a JPEG file.
#include <algorithm>

#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/CControlParameters.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/ControlStringIds.h"
#include "control/services/FileRequestKinds.h"
#include "control/services/ParameterKeyIndex.h"
#include "control/services/ZODFileIO.h"
#include "control/services/ZODTriadManager.h"
#include "export/CTIFFExporter.h"
#include "export/DocumentExportController.h"
#include "platform/kernel/files.h"
#include "platform/kernel/handles.h"
#include "ui/customisation/options/ExportLogEvents.h"

namespace OXU {

namespace {

// Where a publish sends its output (the `exportoutputtype` parameter).
enum PublishOutput : int { kOutputFileOnly = 0, kOutputEmail = 1, kOutputWebPage = 2 };

constexpr int kDefaultTiffResolution = 300;
constexpr int kSaveViewCommand = 138;
constexpr int kPublishTiffCommand = 195;
// Saving the view as an image at all; saving it as JPEG is command 138 besides.
constexpr int kSaveViewImageCommand = 103;
// The only image type the view is saved as.
constexpr LONG kViewImageJpeg = 0;

}  // namespace

void COrlixXView::PublishTiff() {
  if (!IsCommandAvailable(kPublishTiffCommand) || !fileIO || !parameters || !documentOpen || !triadManager ||
      triadManager->GetDocument() == nullptr)
    return;
  const int output = parameters->GetValue(u"exportoutputtype").number;
  DLString name;
  if (output == kOutputFileOnly && !fileIO->BrowseExportTiff(name)) return;
  ExportTiff(name, output);
}

void COrlixXView::ExportTiff(DLString name, int output) {
  bool written = false;
  bool cancelled = false;
  if (integrationMode || output == kOutputEmail || output == kOutputWebPage) {
    name = fileIO->CreateTempFile(u"tif");
    written = name.GetLength() > 0 && WriteTiff(name, cancelled);
    if (written && output == kOutputEmail && !integrationMode) {
      // The mail program reads the file after the hand-over: the file manager keeps it until
      // the control closes.
      written = fileIO->MailExportedFile(fileIO->MakeDefaultOutputName(u".tiff"),
                                         LoadResourceString(*this, ControlString::kMailNoteExport), name);
    } else if (written) {
      written = fileIO->ReportTempOutputFile(kOutputTiffExport, name, cancelled);
      DeleteFileW(name.GetData());
    }
  } else if (CheckOutputFile(name)) {
    written = WriteTiff(name, cancelled);
  }
  if (cancelled) return;
  if (written) {
    CExport_LogEvent event(name);
    LogTotalPages(GetTotalPages());
    viewEvents.Fire_ExportTiffSuccess(name.GetData());
    return;
  }
  viewEvents.Fire_ExportTiffFailure(name.GetData());
  errorManager->CollectEngineErrors();
  if (errorManager->CountUnshownErrors() > 0) errorManager->DisplayErrors();
}

// In a page, only the name the user chose in the control's own dialog may be written; elsewhere
// the file must be writable: an existing one is opened for writing and kept as it is (the output
// replaces it only once written), a new one is made and removed again.
bool COrlixXView::CheckOutputFile(const DLString& name) {
  if (!fileIO) return false;
  if (inHtmlPage) return name.GetLength() > 0 && name.EqualsNoCase(fileIO->GetLastDialogFileName());
  const bool exists = GetFileAttributesW(name.GetData()) != INVALID_FILE_ATTRIBUTES;
  HANDLE file = CreateFileW(name.GetData(), GENERIC_WRITE, 0, nullptr, exists ? OPEN_EXISTING : CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    if (!exists) DeleteFileW(name.GetData());
    return true;
  }
  errorManager->Clear();
  errorManager->AddErrorCode(36);
  errorManager->DisplayErrors();
  return false;
}

void COrlixXView::SaveViewAsCommand() {
  if (!IsCommandAvailable(kSaveViewCommand) || !fileIO || !documentOpen) return;
  DLString name;
  if (!fileIO->BrowseSaveViewAsJPG(name)) return;
  static_cast<IOrlixClientXView_1*>(this)->SaveViewAs(ToBstr(name).Get(), kViewImageJpeg);
}

HRESULT COrlixXView::SaveViewAs(BSTR name, LONG type) {
  return static_cast<IOrlixClientXView_1*>(this)->SaveViewAsEx(name, type, -1);
}

HRESULT COrlixXView::SaveViewAsEx(BSTR name, LONG type, LONG quality) {
  if (!IsCommandAvailable(kSaveViewImageCommand)) return S_OK;
  const DLString file = FromBstr(name);
  if (type == kViewImageJpeg && triadManager && triadManager->GetView() != nullptr && CheckOutputFile(file) &&
      SaveViewAsJpeg(file, quality)) {
    viewEvents.Fire_SaveViewAsSuccess(file.GetData());
    return S_OK;
  }
  viewEvents.Fire_SaveViewAsFailure(file.GetData());
  errorManager->CollectEngineErrors();
  if (errorManager->CountUnshownErrors() > 0) errorManager->DisplayErrors();
  return S_OK;
}

// A quality of -1 is the `saveviewquality` parameter's; any is kept within 1 to 100.
bool COrlixXView::SaveViewAsJpeg(const DLString& path, int quality) {
  ZODRedlineableView* view = triadManager ? triadManager->GetView() : nullptr;
  if (!IsCommandAvailable(kSaveViewCommand) || view == nullptr) return false;
  if (quality == -1) quality = parameters ? parameters->GetValue(u"saveviewquality").number : 1;
  return view->SaveViewImage(path, std::clamp(quality, 1, 100));
}

bool COrlixXView::WriteTiff(const DLString& path, bool& cancelled) {
  CDLOXElaborateDocument* document = triadManager->GetDocument();
  CRedlineableDisplayListApp& app = triadManager->GetApp();
  ZODRedlineableView* view = triadManager->GetView();
  ZODIsoBanners* banners = view != nullptr ? view->GetScreenBanners() : &app.GetIsoBanners();
  DocumentExportController controller(document, &document->GetMarkupHost(), &app,
                                      banners != nullptr ? &banners->publishSet : nullptr);

  // Redactions are always finalised: what they cover never reaches the file.
  uint32_t options = kExportMarkupModeBit0 | kExportMarkupModeBit1;
  if (parameters->GetValue(u"tiffexportfitinsidebanners").flag) options |= kExportFitInsideBanners;
  if (parameters->GetValue(u"tiffexportoutputredactioninfo").flag) options |= kExportReasonReport;
  if (parameters->GetValue(u"tiffexportoutputchangemarkinfo").flag && document->AnyMarkupLayerReports())
    options |= kExportChangemarkReport;
  CTIFFExporter exporter(&controller, options);
  const int dpi = parameters->GetValue(u"tiffexportdpi").number;
  exporter.SetResolution(dpi >= 60 && dpi <= 1200 ? dpi : kDefaultTiffResolution);
  exporter.SetCompression(parameters->GetValue(kKeyTiffCompression).number);
  const DLString title = DLString(path).GetFileName();
  exporter.SetRedactionReportName(title);
  exporter.SetChangemarkReportName(title);
  try {
    const int result = RunExport(exporter, path);
    cancelled = result == kExportCancelled;
    return result == kExportDone;
  } catch (ZODBaseExporter::ExportExceptionCode) {
    return false;
  }
}

}  // namespace OXU
