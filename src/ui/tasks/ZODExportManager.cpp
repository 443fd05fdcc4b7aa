/*
 * Publishes the open document as a PDF, a TIFF or a sealed container, in two stages that meet at
 * the host's export members. An interactive publish works on the stored settings, which
 * UpdateChildren fills from the control parameters: it shows the options, settles the file name
 * and hands the settings to the host. A run takes a settings object from its caller, parks it in
 * pending_ and reaches the writer through WritePending, directly or from the status dialog.
 * pending_, runKind_ and statusDialog_ hold for one run, while cancelled_ outlives it so that the
 * caller can tell a cancel from a failure.
 */
#include "ui/tasks/ZODExportManager.h"

#include <memory>
#include <optional>

#include "displaylist/document/SCFDataSecurity.h"
#include "displaylist/document/ZODRedlineableDocument.h"
#include "export/CCSFExporter.h"
#include "export/CPDFExporter.h"
#include "export/CTIFFExporter.h"
#include "export/IExportController.h"
#include "export/RedactedOutput.h"
#include "export/TiffSheetChoices.h"
#include "platform/kernel/files.h"
#include "platform/win/WinConstants.h"
#include "ui/customisation/export/ExpiryDays.h"
#include "ui/shell/ShellModule.h"
#include "ui/shell/WaitCursor.h"
#include "ui/tasks/CCSFExportChoiceDlgs.h"
#include "ui/tasks/CCSFExportOptionsDlg.h"
#include "ui/tasks/CPDFExportOptionsDlg.h"
#include "ui/tasks/CTIFFExportOptionsDlg.h"
#include "ui/tasks/IExportHost.h"
#include "ui/tasks/ZODExportStatusDlg.h"

namespace OXU {

namespace {

// The publish-output choices of the settings.
constexpr int32_t kOutputFileOnly = 0;
// With mail or web page output the user is not asked for a file: the PDF and TIFF publishes leave
// the name empty, and the container publish gets one from the host.
constexpr int32_t kOutputEmail = 1;
constexpr int32_t kOutputWebPage = 2;

// The progress texts: "Publishing ", "Page " or "Band ", " of ".
constexpr unsigned kPublishingText = 924;
constexpr unsigned kPageText = 755;
constexpr unsigned kOfText = 756;
constexpr unsigned kBandText = 1043;

// File request kinds of the publishes.
constexpr int kRequestPdf = 9;
constexpr int kRequestTiff = 10;
constexpr int kRequestCsf = 12;

// Every container carries these rights; the permits add theirs.
constexpr uint32_t kCsfBaseRights = 0x370;
// No two of these masks share a bit, the base rights included, so the order in which they are
// added does not matter; all of them together give 0x3FFF.
constexpr uint32_t kCsfPasswordRight = 0x800;
constexpr uint32_t kCsfExpiryRight = 0x400;
constexpr uint32_t kCsfPrintCopySaveRights = 0x2009;
constexpr uint32_t kCsfMeasureRight = 0x4;
constexpr uint32_t kCsfMarkupRights = 0x1082;

// The parameters of one reload, each as the control reads it (its defaults for a key not set).
class ParameterReader {
 public:
  explicit ParameterReader(const IExportHost& host) : host_(host) {}
  // Returns a reference to one value that the next call overwrites, so a caller copies the field
  // it needs before it reads another key. The reset keeps a key that is not set from showing what
  // the previous key left behind.
  const IExportHost::Parameter& Get(const char16_t* key) {
    value_ = IExportHost::Parameter();
    host_.GetParameter(key, value_);
    return value_;
  }

 private:
  const IExportHost& host_;
  IExportHost::Parameter value_;
};

// The page size and page list keys of a record.
void ReadPageKeys(ParameterReader& reader, COXExportSettings& settings, const char16_t* sizeKey,
                  const char16_t* listKey) {
  // An empty size leaves the custom page fields as they were; the same holds for the page list
  // below.
  const DLString size = reader.Get(sizeKey).text;
  if (size.GetLength() > 0) {
    const int index = settings.AddPageSize(size);
    if (index >= 0) {
      const CExportPageSize& entry = *settings.GetPageSizes()[index];
      settings.UseCustomPageSize = 1;
      // The stored index counts from one: the entry at position 0 of the list is stored as 1.
      settings.CustomPageSizeIndex = index + 1;
      settings.CustomPageWidth = entry.GetWidth();
      settings.CustomPageHeight = entry.GetHeight();
    }
  }
  const DLString list = reader.Get(listKey).text;
  if (list.GetLength() > 0) {
    settings.SetPageList(list);
    settings.WriteXml();
  }
}

// Changes the lowest bit alone and keeps the others: a stored 6 becomes 7 with the flag on, and a
// stored 7 becomes 6 with it off.
void ReadViewStateBit(ParameterReader& reader, COXExportSettings& settings, const char16_t* key) {
  settings.ViewStateExports = reader.Get(key).flag ? settings.ViewStateExports | 1 : settings.ViewStateExports & ~1;
}

void ReadColourKeys(ParameterReader& reader, COXExportSettings& settings, const char16_t* prefix) {
  // The prefix picks the format: pdfexport and vectorcolormode join to pdfexportvectorcolormode.
  // The joined text is a temporary that lives to the end of the calling statement, so the pointer
  // is still good while Get reads the key.
  const auto key = [prefix](const char16_t* name) {
    DLString text(prefix);
    text += name;
    return text;
  };
  settings.VectorColorMode = reader.Get(key(u"vectorcolormode").GetData()).number;
  settings.VectorColor = reader.Get(key(u"vectoronecolor").GetData()).colour;
  settings.RasterColorMode = reader.Get(key(u"rastercolormode").GetData()).number;
  settings.RasterColor = reader.Get(key(u"rasteronecolor").GetData()).colour;
  settings.MarkupColorMode = reader.Get(key(u"markupcolormode").GetData()).number;
  settings.MarkupColor = reader.Get(key(u"markuponecolor").GetData()).colour;
}

}  // namespace

// The host is kept as a plain pointer, is not deleted here and may be null. The values set below
// are what a TIFF publish uses until a reload or a dialog changes them.
ZODExportManager::ZODExportManager(IExportHost* host) : host_(host) {
  tiffSettings_.Dpi = 300;
  tiffSettings_.SingleRasterDpi = 300;
  tiffSettings_.SingleRaster = 0;
  tiffSettings_.CompressionType = kTiffLzw;
}

// False covers three cases alike: no host, a key the host does not supply, and a flag that is off.
bool ZODExportManager::Flag(const char16_t* key) const {
  IExportHost::Parameter value;
  return host_ != nullptr && host_->GetParameter(key, value) && value.flag;
}

void ZODExportManager::UpdateChildren() {
  IExportHost::Parameter probe;
  // One key stands for the whole set: when the host does not supply it, the stored settings stay
  // untouched. The probed value itself is dropped, and the key is read again below.
  if (host_ == nullptr || !host_->GetParameter(u"exportoutputtype", probe)) return;
  ParameterReader reader(*host_);

  ReadPageKeys(reader, pdfSettings_, u"pdfexportpagesize", u"pdfexportpageslist");
  ReadViewStateBit(reader, pdfSettings_, u"pdfexportusecurrentrotations");
  pdfSettings_.OutputChangemarks = reader.Get(u"pdfexportoutputchangemarkinfo").flag;
  pdfSettings_.OutputRedactionInfo = reader.Get(u"pdfexportoutputredactioninfo").flag;
  pdfSettings_.DoBlockAttributes = reader.Get(u"pdfexportoutputblockattributes").flag;
  pdfSettings_.DoHyperlinks = reader.Get(u"pdfexportoutputhyperlinks").flag;
  pdfSettings_.DoBookmarks = reader.Get(u"pdfexportoutputbookmarks").flag;
  const int32_t layers = reader.Get(u"pdfexportoutputlayermode").layerMode;
  pdfSettings_.DoLayers = layers != 0;
  // Mode 0 switches layers off but keeps the last layering mode in the settings.
  if (layers != 0) pdfSettings_.LayeringMode = layers;
  pdfSettings_.FitInsideBanners = reader.Get(u"pdfexportfitinsidebanners").flag;
  const DLString compatibility = reader.Get(u"pdfexportcompatibility").text;
  // The key is text, and anything but exactly "1" or "2" counts as 0, an empty text included.
  pdfSettings_.PDFCompatibility = compatibility.Compare(u"1") == 0 ? 1 : compatibility.Compare(u"2") == 0 ? 2 : 0;
  pdfSettings_.RemoveHiddenText = reader.Get(u"pdfexportremovehiddentext").flag;
  ReadColourKeys(reader, pdfSettings_, u"pdfexport");
  pdfSettings_.PDFFastWebView = reader.Get(u"pdfexportfastwebview").flag;
  pdfSettings_.MrkAsPDFAnnotations = reader.Get(u"pdfmarkuptype").text.EqualsNoCase(u"comment");
  // Read once and given to the three formats, so they share one destination after a reload.
  const int32_t output = reader.Get(u"exportoutputtype").number;
  pdfSettings_.OutputDestination = output;

  ReadPageKeys(reader, tiffSettings_, u"tiffexportpagesize", u"tiffexportpageslist");
  ReadViewStateBit(reader, tiffSettings_, u"tiffexportusecurrentrotations");
  const int32_t dpi = reader.Get(u"tiffexportdpi").number;
  // A resolution out of range is passed over and the former one stays, which is 300 when nothing
  // has changed it since construction.
  if (dpi >= COXTIFFExportSettings::kMinDpi && dpi <= COXTIFFExportSettings::kMaxDpi) tiffSettings_.Dpi = dpi;
  tiffSettings_.OutputChangemarks = reader.Get(u"tiffexportoutputchangemarkinfo").flag;
  tiffSettings_.OutputRedactionInfo = reader.Get(u"tiffexportoutputredactioninfo").flag;
  tiffSettings_.FitInsideBanners = reader.Get(u"tiffexportfitinsidebanners").flag;
  ReadColourKeys(reader, tiffSettings_, u"tiffexport");
  tiffSettings_.CompressionType = reader.Get(u"tiffexportcompressiontype").number;
  tiffSettings_.OutputDestination = output;

  ReadPageKeys(reader, csfSettings_, u"csfexportpagesize", u"csfexportpageslist");
  csfSettings_.LayerSetting = reader.Get(u"csfexportoutputlayermode").layerMode;
  csfSettings_.PermitPrintCopySave = reader.Get(u"csfexportpermitprintcopysave").flag;
  csfSettings_.PermitMeasurement = reader.Get(u"csfexportpermitmeasurement").flag;
  csfSettings_.PermitMarkup = reader.Get(u"csfexportpermitmarkup").flag;
  csfSettings_.ExpirationDate = reader.Get(u"csfexportexpirationdate").expiry;
  csfSettings_.ExpireDateChoice = reader.Get(u"csfexportexpiredatechoice").number;
  csfSettings_.DaysToExpiration = reader.Get(u"csfexportdaystoexpiration").number;
  csfSettings_.OutputDestination = output;
  // Web page output takes the output choice away from the options dialogs, which are told so
  // through OfferOutputChoice.
  if (output == kOutputWebPage) outputChoice_ = false;
}

// True means go on, and that includes the cases without a dialog: the host handles the request
// itself, or the display flag is off. A cancelled dialog is the one way to false.
bool ZODExportManager::RunPDFOptions() {
  if (host_->IsHostHandled(kRequestPdf) || !Flag(u"displaypdfexportoptions")) return true;
  CPDFExportOptionsDlg dialog(*host_, pdfSettings_);
  dialog.OfferOutputChoice(outputChoice_);
  return dialog.DoModal() != IDCANCEL;
}

bool ZODExportManager::RunTIFFOptions() {
  if (host_->IsHostHandled(kRequestTiff) || !Flag(u"displaytiffexportoptions")) return true;
  CTIFFExportOptionsDlg dialog(*host_, tiffSettings_);
  dialog.OfferOutputChoice(outputChoice_);
  return dialog.DoModal() != IDCANCEL;
}

// kRan tells that the export member was called, not that a file was written. The null test must
// stay first, since the checks after it use the host.
ZODExportManager::PublishOutcome ZODExportManager::PublishToPDF() {
  if (host_ == nullptr || !host_->IsCommandAvailable(kPublishPdfCommand) || !host_->HasFileManager()) return PublishOutcome::kStopped;
  if (!RunPDFOptions()) return PublishOutcome::kStopped;
  DLString name;
  if (pdfSettings_.OutputDestination == kOutputFileOnly && !host_->BrowseOutput(kRequestPdf, name))
    return PublishOutcome::kStopped;
  // For a destination other than a file the name is empty here, which also clears the name an
  // earlier publish left.
  pdfSettings_.Filename = name;
  host_->ExportPDFEx(pdfSettings_);
  return PublishOutcome::kRan;
}

ZODExportManager::PublishOutcome ZODExportManager::PublishToTIFF() {
  if (host_ == nullptr || !host_->IsCommandAvailable(kPublishTiffCommand) || !host_->HasFileManager() ||
      !host_->HasActiveDocument())
    return PublishOutcome::kStopped;
  if (!RunTIFFOptions()) return PublishOutcome::kStopped;
  // A single raster has a resolution of its own. The chosen value travels beside the settings, as
  // the second argument of the export call.
  const int32_t dpi = tiffSettings_.SingleRaster != 0 ? tiffSettings_.SingleRasterDpi : tiffSettings_.Dpi;
  DLString name;
  if (tiffSettings_.OutputDestination == kOutputFileOnly && !host_->BrowseOutput(kRequestTiff, name))
    return PublishOutcome::kStopped;
  tiffSettings_.Filename = name;
  host_->ExportTiffEx(tiffSettings_, dpi);
  return PublishOutcome::kRan;
}

namespace {

// Deletes the fetched file held in `path` when the scope ends, and forgets it.
class FetchedFileScope {
 public:
  // Refers to the caller's string instead of copying it, so a file fetched after the scope began
  // is deleted as well. An empty path means there is nothing to delete.
  explicit FetchedFileScope(DLString& path) : path_(path) {}
  FetchedFileScope(const FetchedFileScope&) = delete;
  FetchedFileScope& operator=(const FetchedFileScope&) = delete;
  ~FetchedFileScope() {
    if (path_.GetLength() > 0) DeleteFileW(path_.GetData());
    // The path must be cleared along with the file, because WriteCSF takes a path that is not
    // empty for a settings file ready to be sealed in.
    path_ = DLString();
  }

 private:
  DLString& path_;
};

}  // namespace

// Uses the host without a test, so callers must have checked it: PublishToCSF does so on entry,
// and a write is reached through Run, which checks it too.
bool ZODExportManager::WantsServerSecurity() const {
  return host_->IsIntegrationMode() && Flag(u"securityoptionsfromserver");
}

ZODExportManager::PublishOutcome ZODExportManager::PublishToCSF() {
  if (host_ == nullptr || !host_->IsCommandAvailable(kPublishCsfCommand) || !host_->HasFileManager()) return PublishOutcome::kStopped;
  // Begun before the fetch so that each return below deletes the file, and kept until after the
  // export and the delivery, since the export call has to find the path still set.
  const FetchedFileScope fetched(serverSecurityFile_);
  // There are three ways to the options. A request the host handles skips them, server security
  // replaces them with the fetched file, and otherwise the dialogs run, in integration mode just
  // when their display flag is on.
  if (!host_->IsHostHandled(kRequestCsf)) {
    if (WantsServerSecurity()) {
      // Without the server's settings nothing is published.
      if (!host_->GetServerSecurityFile(serverSecurityFile_)) return PublishOutcome::kStopped;
    } else if ((!host_->IsIntegrationMode() || Flag(u"displaycsfexportoptions")) && !RunCSFPublishOptions()) {
      return PublishOutcome::kStopped;
    }
  }
  // Read after the options, because the dialogs can change the destination.
  const int32_t output = csfSettings_.OutputDestination;
  DLString name;
  if (output == kOutputFileOnly) {
    if (!host_->BrowseOutput(kRequestCsf, name)) return PublishOutcome::kStopped;
  } else {
    name = host_->MakeCsfOutputName(output);
    // An empty name from the host stops the publish before anything is written.
    if (name.GetLength() == 0) return PublishOutcome::kStopped;
  }
  csfSettings_.Filename = name;
  // The member tells nothing of the outcome: the file goes on its way when it was written.
  host_->ExportCSFEx(csfSettings_);
  if (output == kOutputEmail || output == kOutputWebPage) host_->DeliverCsf(output, name);
  return PublishOutcome::kRan;
}

// The option flow on the stored settings: the options dialog for a document that is not a
// sealed container; for a sealed one the treatment of redactions it holds that no container
// burned in yet, then the output choice outside integration unless the output goes to the host.
bool ZODExportManager::RunCSFPublishOptions() {
  const bool integration = host_->IsIntegrationMode();
  bool goOn = true;
  if (!host_->IsDisplayListDocument()) {
    CCSFExportOptionsDlg dialog(*host_, csfSettings_);
    dialog.OfferOutputChoice(outputChoice_);
    goOn = dialog.DoModal() != IDCANCEL;
  } else {
    // Asks about redactions only when the first count is zero and the second is not; otherwise the
    // stored redaction settings stay as they are.
    if (host_->CountRedactions(true) == 0 && host_->CountRedactions(false) > 0) {
      // Starts from no protection, so an old password cannot linger. Left at 0, the flag makes
      // WriteCSF burn the redactions in; when the user does not finalize, it goes to 1 and the
      // unredacted view is kept behind the new password.
      csfSettings_.RedactionPasswordProtected = 0;
      csfSettings_.SetRedactionPassword(DLString());
      CCSFExportRedactionOptionsDlg redactions(*host_);
      goOn = redactions.DoModal() != IDCANCEL;
      if (goOn && !redactions.finalize) {
        csfSettings_.RedactionPasswordProtected = 1;
        csfSettings_.SetRedactionPassword(redactions.password);
      }
    }
    if (goOn && !integration && csfSettings_.OutputDestination != kOutputWebPage) {
      CCSFExportOutputOptionsDlg output(*host_);
      goOn = output.DoModal() != IDCANCEL;
      if (goOn) csfSettings_.OutputDestination = output.choice;
    }
  }
  // Integration mode forces file output whatever the settings or a dialog said, and does so even
  // after a cancel.
  if (integration) csfSettings_.OutputDestination = kOutputFileOnly;
  return goOn;
}

// Checks the host, the command and the document, then writes once. The settings belong to the
// caller and must outlive the call, because pending_ merely points at them; EndRun drops that
// pointer before the return.
bool ZODExportManager::Run(RunKind kind, int32_t command, COXExportSettings& settings) {
  pending_ = nullptr;
  runKind_ = kind;
  lastOutputPage_ = -1;
  lastOutputCount_ = 0;
  bool written = false;
  if (host_ != nullptr && host_->IsCommandAvailable(command) && host_->HasActiveDocument()) {
    // Cleared only once the run may go ahead, so that a cancel of an earlier run is not reported
    // for this one.
    cancelled_ = false;
    if (!host_->WaitForCompleteDocument()) {
      // A user who stops waiting for the package ends the run as a cancel: silently.
      cancelled_ = true;
    } else {
      const int pages = host_->GetDocumentFacts().pageCount;
      pending_ = &settings;
      // A container of fewer than two pages is written without the status dialog, so its progress
      // calls show nothing.
      if (kind == kRunCsf && pages < 2) {
        written = WritePending();
      } else {
        const bool allowed = Flag(u"allowpublishstatusdialog");
        ZODExportStatusDlg status(*this);
        // A hidden dialog is still run, because it is the dialog that starts the write. A PDF of
        // one page hides it even when the parameter allows it.
        status.hidden = !allowed || (kind == kRunPdf && pages <= 1);
        // Only a TIFF shows bands: with 3 pages it gets both rows, with 1 page the band row alone.
        // A PDF or a container shows pages.
        status.layout = kind != kRunTiff ? ZODExportStatusDlg::kPagesOnly
                        : pages > 1      ? ZODExportStatusDlg::kBothRows
                                         : ZODExportStatusDlg::kBandsOnly;
        status.noCancel = !Flag(u"allowpublishstatuscancel");
        // The dialog lives on this stack frame, so the pointer is set just for the modal call and
        // cleared before the dialog goes out of scope. The progress callbacks test it for null.
        statusDialog_ = &status;
        status.DoModal(host_->GetDialogParent());
        statusDialog_ = nullptr;
        written = status.Succeeded();
      }
    }
  }
  EndRun();
  return written;
}

// Leaves cancelled_ alone, since the caller asks WasCancelled after the run. The last page and
// count are reset, so they can be read only while the run is under way.
void ZODExportManager::EndRun() {
  pending_ = nullptr;
  runKind_ = kRunNone;
  lastOutputPage_ = -1;
  lastOutputCount_ = 0;
}

// The casts rely on runKind_ naming the real type of the pending settings. The three public run
// members keep that pairing, each passing its own kind with its own settings type.
bool ZODExportManager::WritePending() {
  if (pending_ == nullptr) return false;
  switch (runKind_) {
    case kRunPdf: return WritePDF(static_cast<COXPDFExportSettings&>(*pending_));
    case kRunTiff: return WriteTIFF(static_cast<COXTIFFExportSettings&>(*pending_));
    case kRunCsf: return WriteCSF(static_cast<COXCSFExportSettings&>(*pending_));
    default: return false;
  }
}

bool ZODExportManager::RunPDFExport(COXPDFExportSettings& settings) {
  return Run(kRunPdf, kPublishPdfCommand, settings);
}

bool ZODExportManager::RunTIFFExport(COXTIFFExportSettings& settings) {
  return Run(kRunTiff, kPublishTiffCommand, settings);
}

bool ZODExportManager::RunCSFExport(COXCSFExportSettings& settings) {
  return Run(kRunCsf, kPublishCsfCommand, settings);
}

namespace {

// "Publishing Page 2 of 5" and the like, from the string table, with its percentage.
DLString ProgressText(unsigned partId, int n, int count) {
  DLString text = ShellString(kPublishingText);
  text += ShellString(partId);
  text += DLString(n);
  text += ShellString(kOfText);
  text += DLString(count);
  return text;
}

// Divides as floating point and cuts off the fraction: 1 of 3 gives 33, and 3 of 3 gives 100. The
// count must be above zero, which both callers check.
int Percent(int n, int count) { return static_cast<int>(static_cast<double>(n) / count * 100.0); }

}  // namespace

// The index counts from zero while the text counts from one: index 1 of 5 shows page 2 of 5 at 40
// percent.
bool ZODExportManager::NoteOutputPage(int index, int count) {
  if (!IsRunning()) return true;
  lastOutputPage_ = index;
  lastOutputCount_ = count;
  // Tested before the progress is shown. A click on Cancel that is served while the dialog updates
  // is therefore answered by the next call.
  if (cancelled_) return false;
  if (statusDialog_ != nullptr && count > 0)
    statusDialog_->SetPageProgress(ProgressText(kPageText, index + 1, count), Percent(index + 1, count), false);
  return true;
}

// Bands have no say in stopping the run. Without a status dialog, or with a count or band out of
// range, the call does nothing.
void ZODExportManager::NoteOutputBand(int band, int count) {
  if (statusDialog_ == nullptr || count <= 0 || band < 0) return;
  statusDialog_->SetBandProgress(ProgressText(kBandText, band + 1, count), Percent(band + 1, count), false);
}

namespace {

// One exporter's write: true when it was written. Whatever the write burnt into the open
// document for its output is taken back once it ended.
bool WriteWith(ZODBaseExporter& exporter, IExportController* controller, const DLString& path, bool& cancelled) {
  int result = kExportFailed;
  {
    // The inner block ends the burn before the result is judged, on a normal end and on an
    // exception alike. Without a controller or a document there is nothing to burn and the
    // optional stays empty.
    std::optional<OutputBurnScope> burn;
    if (ZODRedlineableDocument* document = controller != nullptr ? controller->GetDocument() : nullptr)
      burn.emplace(*document, controller->GetMarkupSide());
    try {
      result = RunExport(exporter, path);
    } catch (ZODBaseExporter::ExportExceptionCode) {
      result = kExportFailed;
    }
  }
  // Overwrites the cancel flag with what really happened: if Cancel was clicked too late and the
  // export still finished, the run counts as written and not as cancelled.
  cancelled = result == kExportCancelled;
  return result == kExportDone;
}

// A write under the wait cursor that, when it burns the redactions into its output, shows the
// markups burnt in while it runs and gives the view back on every way out of it: a failure, a
// cancel, an exception.
class WriteScope {
 public:
  WriteScope(IExportHost& host, bool burnIn) : host_(host), burnIn_(burnIn) {
    if (burnIn_) host_.PrepareMarkupsForBurnIn();
  }
  WriteScope(const WriteScope&) = delete;
  WriteScope& operator=(const WriteScope&) = delete;
  ~WriteScope() {
    // written_ is still false when the write was left by an exception, so the host is then told
    // that nothing was written.
    if (burnIn_) host_.FinishMarkupBurnIn(written_);
  }
  // Notes the result for the destructor and passes it through, so that a writer can return it in
  // one statement.
  bool Written(bool written) { return written_ = written; }

 private:
  IExportHost& host_;
  const bool burnIn_;
  bool written_ = false;
  // As a member it is set up before the constructor's body and released after the destructor's, so
  // the cursor also covers preparing the markups and giving the view back.
  WaitCursor wait_;
};

}  // namespace

bool ZODExportManager::WritePDF(COXPDFExportSettings& settings) {
  // Declared first so that it is destroyed last: the view is given back after the exporter and the
  // controller are gone.
  WriteScope scope(*host_, settings.FinalizeRedactions != 0);
  const ExportDocumentFacts facts = host_->GetDocumentFacts();
  const std::unique_ptr<IExportController> controller = host_->CreateExportController();
  // The exporter holds a plain pointer to the controller, so the controller is declared before it
  // and outlives it.
  CPDFExporter exporter(controller.get(), settings.GetExportFlags(&facts));
  settings.ApplyToExporter(&facts, exporter);
  exporter.SetOwnerPassword(settings.GetOwnerPassword());
  exporter.SetUserPassword(settings.GetUserPassword());
  // The layering mode counts only when the settings ask for layers and the control has them
  // enabled; otherwise the exporter gets 0.
  exporter.SetLayeringMode(settings.DoLayers != 0 && Flag(u"enablelayers") ? settings.LayeringMode : 0);
  return scope.Written(WriteWith(exporter, controller.get(), settings.Filename, cancelled_));
}

bool ZODExportManager::WriteTIFF(COXTIFFExportSettings& settings) {
  WriteScope scope(*host_, settings.FinalizeRedactions != 0);
  const ExportDocumentFacts facts = host_->GetDocumentFacts();
  const std::unique_ptr<IExportController> controller = host_->CreateExportController();
  CTIFFExporter exporter(controller.get(), settings.GetExportFlags(&facts));
  settings.ApplyToExporter(&facts, exporter);
  return scope.Written(WriteWith(exporter, controller.get(), settings.Filename, cancelled_));
}

bool ZODExportManager::WriteCSF(COXCSFExportSettings& settings) {
  // Calls itself once the file is there. The second pass finds the path set and skips this branch,
  // and the length test keeps an empty path from leading back here without end.
  if (serverSecurityFile_.GetLength() == 0 && WantsServerSecurity()) {
    // A write that no interactive publish prepared fetches the server's settings for itself;
    // a container the server's settings cannot seal is not written under other rights.
    const FetchedFileScope fetched(serverSecurityFile_);
    return host_->GetServerSecurityFile(serverSecurityFile_) && serverSecurityFile_.GetLength() > 0 &&
           WriteCSF(settings);
  }
  // A container either finalizes its redactions or keeps the unredacted view behind a password.
  WriteScope scope(*host_, settings.FinalizeRedactions != 0 || settings.RedactionPasswordProtected == 0);
  const std::unique_ptr<IExportController> controller = host_->CreateExportController();
  CCSFExporter exporter(controller.get());
  if (serverSecurityFile_.GetLength() > 0) {
    // The server's file holds the passwords, dates and rights: the settings' own are not used.
    exporter.SetSecurityFile(serverSecurityFile_);
  } else {
    exporter.SetSecurityRecord(SecurityRecordOf(settings));
    // The empty path goes with the record, so the exporter is given one source of security and not
    // two.
    exporter.SetSecurityFile(DLString());
  }
  // The container's page list goes as it was given.
  settings.ApplyToExporter(nullptr, exporter);
  return scope.Written(WriteWith(exporter, controller.get(), settings.Filename, cancelled_));
}

// Sets only what the settings switch on. Choice 1 takes the expiry date as stored, choice 2 works
// it out from the number of days, and choice 0 sets no expiry.
std::shared_ptr<CSCFDataSecurity> ZODExportManager::SecurityRecordOf(const COXCSFExportSettings& settings) {
  auto record = std::make_shared<CSCFDataSecurity>();
  if (settings.PasswordProtected) record->SetPassword(settings.GetPassword().GetData());
  if (settings.RedactionPasswordProtected) record->SetRedactionPassword(settings.GetRedactionPassword().GetData());
  if (settings.ExpireDateChoice == 1) record->SetExpirationTime(settings.ExpirationDate);
  if (settings.ExpireDateChoice == 2) record->SetExpirationTime(ExpiryDays::ToExpirationTime(settings.DaysToExpiration));
  record->SetRightFlags(GetCSFRightFlags(settings));
  return record;
}

// Starts from the base and adds one mask for each choice: a password and the measurement permit
// give 0x370 | 0x800 | 0x4 = 0xB74.
uint32_t ZODExportManager::GetCSFRightFlags(const COXCSFExportSettings& settings) {
  uint32_t rights = kCsfBaseRights;
  if (settings.PasswordProtected) rights |= kCsfPasswordRight;
  if (settings.ExpireDateChoice != 0) rights |= kCsfExpiryRight;
  // The permits count only when they are exactly 1, while the password and expiry tests above
  // accept any value but 0.
  if (settings.PermitPrintCopySave == 1) rights |= kCsfPrintCopySaveRights;
  if (settings.PermitMeasurement == 1) rights |= kCsfMeasureRight;
  if (settings.PermitMarkup == 1) rights |= kCsfMarkupRights;
  return rights;
}

COXExportSettings* ZODExportManager::Settings(int32_t type) {
  // Shares the lookup of the const overload. The cast merely gives back the write access this
  // non-const object already had.
  return const_cast<COXExportSettings*>(static_cast<const ZODExportManager*>(this)->Settings(type));
}

const COXExportSettings* ZODExportManager::Settings(int32_t type) const {
  switch (type) {
    case kTypePdf: return &pdfSettings_;
    case kTypeTiff: return &tiffSettings_;
    case kTypeCsf: return &csfSettings_;
    default: return nullptr;
  }
}

// Flags are returned as the texts "true" and "false", and names are matched without regard to
// case.
DLString ZODExportManager::GetExportParam(int32_t type, const DLString& name) const {
  const COXExportSettings* settings = Settings(type);
  if (settings == nullptr) return DLString();
  const auto text = [](bool on) { return DLString(on ? u"true" : u"false"); };
  if (name.EqualsNoCase(u"FinalizeRedactions")) return text(settings->FinalizeRedactions != 0);
  // A container knows the redaction parameter alone, so this test has to follow that name and
  // precede the others.
  if (type == kTypeCsf) return DLString();
  if (name.EqualsNoCase(u"WriteExtraPagesToText")) return text(settings->WriteExtraPagesToText != 0);
  if (name.EqualsNoCase(u"ExtraPagesTextFileName")) return settings->ExtraPagesTextFileName;
  return DLString();
}

// Takes the same names as GetExportParam, under the same limit for containers, and writes to the
// stored settings, not to the copy of a run under way.
void ZODExportManager::SetExportParam(int32_t type, const DLString& name, const DLString& value) {
  COXExportSettings* settings = Settings(type);
  if (settings == nullptr) return;
  if (name.EqualsNoCase(u"FinalizeRedactions")) {
    settings->FinalizeRedactions = value.ToBool();
  } else if (type == kTypeCsf) {
    return;
  } else if (name.EqualsNoCase(u"WriteExtraPagesToText")) {
    settings->WriteExtraPagesToText = value.ToBool();
  } else if (name.EqualsNoCase(u"ExtraPagesTextFileName")) {
    settings->ExtraPagesTextFileName = value;
  }
}

}  // namespace OXU
