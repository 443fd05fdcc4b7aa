// The file dialogs of the file manager: the common dialog runner, the dialog of each file request
// (answered by the integration, the host or the control's own dialog), and the requests for
// signature mark images.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "control/services/CControlParameters.h"
#include "control/services/ControlStringIds.h"
#include "control/services/FileRequestKinds.h"
#include "control/services/IControlOwner.h"
#include "control/services/ZODFileIO.h"
#include "control/services/ZODIntegrationManager.h"
#include "platform/kernel/crt_files.h"
#include "platform/kernel/utf16_path.h"
#include "platform/win/Win.h"
#include "platform/win/commdlg/CommDlg.h"
#include "platform/win/dialogs/Dialogs.h"

namespace OXU {

namespace {

// Settles who answers a file request and shows the control's own dialog when nobody else does.
// Most Browse methods pair a constant FileDialogSpec row with an initial name and call Browse,
// which tries the integration, then the host, then prepares filters and a start folder for
// RunFileDialog. That method runs DialogRun::Choose once for an open, and repeats it for a save
// until the target takes writing or the user cancels. Redaction scripts and the takeoff CSV export
// use DialogRun directly, without routing or host. A cancelled dialog leaves the caller's name as
// it was.
constexpr int kNoRequest = -1;
// One more than the longest path, for the closing zero that the dialog record needs.
constexpr int kFileBufferLength = ZODFileIO::kMaxPathLength + 1;
// One set serves both directions: the must-exist flag matters to an open, the overwrite prompt to
// a save.
constexpr DWORD kDialogFlags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
// Differs from the common set in two flags: the target need not exist yet, and a read-only one is
// not accepted.
constexpr DWORD kDownloadFlags = OFN_NOREADONLYRETURN | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

// Looked at only while integration routing is on, and then before the host is asked.
enum class InIntegration {
  kFalse,      // answers false
  kTrue,       // answers true, the name untouched: the integration names the output itself
  kOwnDialog,  // the routing does not apply
  kManager,    // the integration manager's chooser answers
};

// Names the source of the start folder. With kNone, or when the source gives an empty text, Choose
// sets no initial directory and the system picks one.
enum class Folder { kNone, kMarkup, kExport, kRasterImages, kRecentStamps };

// Without an owner there are no resources to load from, so the text is empty; an empty title makes
// Choose leave the title to the system.
DLString OwnerString(IControlOwner* owner, unsigned id) {
  return owner != nullptr ? LoadResourceString(*owner, id) : DLString();
}

}  // namespace

// One row per kind of request. The rows below are filled by position, so a field added or moved
// here has to be carried through all of them. A row marked kManager must give `choose`, because
// Browse calls through it without testing it.
struct FileDialogSpec {
  int kind;  // the request kind the host may answer; kNoRequest for none
  InIntegration inIntegration;
  // The chooser receives only the output name; the initial name passed to Browse does not reach
  // it.
  bool (ZODIntegrationManager::*choose)(DLString&);
  unsigned description;    // 0: the open-document filter
  const char16_t* pattern;
  bool only;               // without "All files" after it
  Folder folder;
  unsigned title;          // 0: the system's title
  bool open;
  DWORD flags;
};

namespace {

using M = ZODIntegrationManager;
using I = InIntegration;
namespace S = ControlString;

// The zero description makes Browse keep the filters built by BuildOpenFilter, so the null pattern
// and the `only` flag of this row are not read.
const FileDialogSpec kOpenDocument{kRequestOpenDocument, I::kFalse, nullptr, 0, nullptr, true, Folder::kNone, S::kOpenFile, true, kDialogFlags};
const FileDialogSpec kMarkupReview{kRequestMarkupReview, I::kManager, &M::ChooseMarkupsForReview, S::kMarkupFiles, u"*.mrk;*.xrl", false, Folder::kMarkup, S::kOpenMarkupForReview, true, kDialogFlags};
const FileDialogSpec kMarkupEdit{kRequestMarkupEdit, I::kManager, &M::ChooseMarkupToEdit, S::kMarkupFiles, u"*.mrk;*.xrl", false, Folder::kMarkup, S::kOpenMarkupForEdit, true, kDialogFlags};
// The last extension of the pattern becomes the default of a save: "*.mrk;*.xrl" gives "xrl", so
// the order inside the pattern matters.
const FileDialogSpec kMarkupSaveAs{kRequestMarkupSaveAs, I::kManager, &M::PrepareMarkupSaveAs, S::kMarkupFiles, u"*.mrk;*.xrl", false, Folder::kMarkup, S::kSaveMarkupFile, false, kDialogFlags};
const FileDialogSpec kMarkupSaveAsDxf{kRequestMarkupSaveAsDxf, I::kManager, &M::PrepareMarkupSaveAsDXF, S::kDxfFiles, u"*.dxf", true, Folder::kMarkup, S::kSaveMarkupAsDxf, false, kDialogFlags};
// The pattern "*.*" yields no default extension, so the ending has to come from the name
// BrowseDownloadOriginal proposes.
const FileDialogSpec kDownloadOriginal{kRequestDownloadOriginal, I::kFalse, nullptr, S::kAllFiles, u"*.*", true, Folder::kNone, S::kDownloadOriginal, false, kDownloadFlags};
const FileDialogSpec kStampTemplate{kRequestOpenStampTemplate, I::kManager, &M::ChooseStampTemplate, S::kStampFiles, u"*.xsp", false, Folder::kMarkup, S::kOpenStampFile, true, kDialogFlags};
const FileDialogSpec kStampTemplateSaveAs{kRequestSaveAsStampTemplate, I::kManager, &M::PrepareStampTemplateSaveAs, S::kStampFiles, u"*.xsp", false, Folder::kMarkup, S::kSaveStampFile, false, kDialogFlags};
const FileDialogSpec kSaveViewAsJpg{kRequestSaveViewAs, I::kOwnDialog, nullptr, S::kJpgFiles, u"*.jpg", false, Folder::kExport, S::kSaveViewAsJpg, false, kDialogFlags};
// Under the integration this answers true without a dialog and without a name, so the caller must
// not take true as proof that a path was filled in.
const FileDialogSpec kExportPdf{kRequestExportPdf, I::kTrue, nullptr, S::kPdfFiles, u"*.pdf", false, Folder::kExport, S::kExportToPdf, false, kDialogFlags};
const FileDialogSpec kExportTiff{kRequestExportTiff, I::kTrue, nullptr, S::kTiffFiles, u"*.tif", false, Folder::kExport, S::kExportToTiff, false, kDialogFlags};
const FileDialogSpec kExportCsf{kRequestExportCsf, I::kTrue, nullptr, S::kContentSecureFormat, u"*.csf", false, Folder::kExport, S::kPublishToCsf, false, kDialogFlags};
const FileDialogSpec kRasterImage{kRequestRasterMarkup, I::kOwnDialog, nullptr, S::kImageFiles, u"*.jpg;*.jpeg;*.png;*.bmp", true, Folder::kRasterImages, S::kSelectImageFile, true, kDialogFlags};
const FileDialogSpec kTextCompareReport{kRequestTextCompareReport, I::kTrue, nullptr, S::kPdfFiles, u"*.pdf", false, Folder::kExport, S::kExportTextCompareReport, false, kDialogFlags};
const FileDialogSpec kStampEntity{kRequestStampEntity, I::kManager, &M::InsertStampTemplate, S::kStampFiles, u"*.xsp", true, Folder::kRecentStamps, S::kSelectStampFile, true, kDialogFlags};
const FileDialogSpec kTakeoffSaveAs{kRequestSaveAsTakeoffTemplate, I::kFalse, nullptr, S::kTakeoffTemplateFiles, u"*.xtt", false, Folder::kMarkup, S::kSaveTakeoffTemplate, false, kDialogFlags};
const FileDialogSpec kTakeoffTemplate{kRequestTakeoffTemplate, I::kOwnDialog, nullptr, S::kTakeoffTemplateFiles, u"*.xtt", false, Folder::kMarkup, S::kOpenTakeoffTemplate, true, kDialogFlags};
// With no request kind the host is not asked. The integration case is settled in
// BrowseSignatureImageSave before this row is used.
const FileDialogSpec kSignatureImageSave{kNoRequest, I::kOwnDialog, nullptr, S::kPngFiles, u"*.png", false, Folder::kNone, S::kPngFiles, false, kDialogFlags};
const FileDialogSpec kCsvSave{kNoRequest, I::kOwnDialog, nullptr, S::kCsvDelimited, u"*.csv", true, Folder::kNone, 0, false, kDialogFlags};
const FileDialogSpec kCsvOpen{kNoRequest, I::kOwnDialog, nullptr, S::kCsvDelimited, u"*.csv", true, Folder::kNone, 0, true, kDialogFlags};

// Description, zero, pattern, zero per filter, and a closing zero. A filter that would not fit
// the buffer is left out with all that follow it, so the dialog never sees half a filter.
std::u16string BuildFilterText(const std::vector<DLString>& descriptions, const std::vector<DLString>& patterns) {
  // Built with explicit lengths because the zeros are part of the text. "CSV" with "*.csv" takes 3
  // + 1 + 5 + 1 = 10 characters, and the closing zero makes 11.
  std::u16string text;
  // Descriptions and patterns are paired by index; a surplus in the longer list is ignored.
  const size_t count = std::min(descriptions.size(), patterns.size());
  for (size_t i = 0; i < count; ++i) {
    std::u16string entry(descriptions[i].GetData(), static_cast<size_t>(descriptions[i].GetLength()));
    entry.push_back(u'\0');
    entry.append(patterns[i].GetData(), static_cast<size_t>(patterns[i].GetLength()));
    entry.push_back(u'\0');
    // The extra 1 keeps room for the closing zero. As later filters are dropped first, an "All
    // files" entry at the end is the first to go.
    if (text.size() + entry.size() + 1 > static_cast<size_t>(ZODFileIO::kFilterBufferLength)) break;
    text += entry;
  }
  text.push_back(u'\0');
  return text;
}

// The extension of a pattern: from its last ".", dot included ("*.mrk;*.xrl" gives ".xrl").
DLString PatternExtension(const DLString& pattern) {
  // The search runs backwards, so of several patterns the last one decides. A pattern without a
  // dot gives an empty text.
  const char16_t* data = pattern.GetData();
  for (int i = pattern.GetLength(); i-- > 0;) {
    if (data[i] == u'.') return DLString(data + i, pattern.GetLength() - i);
  }
  return DLString();
}

bool HasExtension(const DLString& path) {
  DLString copy(path);
  return *copy.GetExtension() != 0;
}

// The chosen filter's extension in lower case, appended to a name that has none; "All files"
// adds nothing.
void AppendChosenExtension(DLString& name, DWORD filterIndex, const std::vector<DLString>& patterns) {
  // The dialog counts filters from 1, so index 2 means patterns[1]. Zero or an index past the list
  // names no filter, and the name stays as typed.
  if (filterIndex < 1 || filterIndex > patterns.size()) return;
  DLString extension = PatternExtension(patterns[filterIndex - 1]);
  extension.MakeLower();
  // With "*.PNG" chosen, "mark" becomes "mark.png" while "mark.jpg" is kept. The pattern "*.*"
  // yields ".*", which must not end up in a file name.
  if (!HasExtension(name) && extension.GetLength() != 0 && extension.Compare(u".*") != 0) name += extension;
}

// One common dialog.
struct DialogRun {
  // Members left at their defaults are left out of the dialog record or passed as null or zero, so
  // a caller sets just what it needs.
  HWND owner = nullptr;
  std::vector<DLString> descriptions;
  std::vector<DLString> patterns;
  DLString title;
  DLString initialName;
  DLString initialFolder;
  DLString defaultExtension;
  DWORD flags = 0;
  bool open = true;

  // On OK the chosen path, with the chosen filter's extension added when `addExtension` and the
  // path has none.
  bool Choose(DLString& chosen, bool addExtension) const {
    // Guards the copy into the fixed buffer below. The caller sees the same false as for a cancel,
    // and no dialog appears.
    if (initialName.GetLength() > ZODFileIO::kMaxPathLength) return false;
    // Zero-filled, so the copied name is terminated even at full length. The dialog returns its
    // answer in this same buffer.
    char16_t file[kFileBufferLength] = {};
    std::copy_n(initialName.GetData(), initialName.GetLength(), file);
    // The record only points at this text and at the members' texts, so they must live until the
    // dialog returns.
    const std::u16string filter = BuildFilterText(descriptions, patterns);
    OPENFILENAMEW record{};
    record.lStructSize = 88;  // the record's size for the callers it was made for
    record.hwndOwner = owner;
    record.lpstrFilter = filter.c_str();
    record.nFilterIndex = 1;
    record.lpstrFile = file;
    record.nMaxFile = kFileBufferLength;
    if (initialFolder.GetLength() != 0) record.lpstrInitialDir = initialFolder.GetData();
    if (title.GetLength() != 0) record.lpstrTitle = title.GetData();
    if (defaultExtension.GetLength() != 0) record.lpstrDefExt = defaultExtension.GetData();
    record.Flags = flags;
    // A cancel and a failed dialog both end here, with `chosen` untouched.
    if (!(open ? GetOpenFileNameW(&record) : GetSaveFileNameW(&record))) return false;
    chosen = file;
    // The dialog has by now replaced nFilterIndex, set to 1 above, with the filter the user ended
    // on.
    if (addExtension) AppendChosenExtension(chosen, record.nFilterIndex, patterns);
    return true;
  }
};

// Whether an existing target takes writing. It is opened for writing without being cut (the
// save that follows replaces it only once the new content is complete) and without waiting on
// a pipe that nobody reads.
bool OpensForWriting(const DLString& path) {
  // Without O_CREAT a missing file fails here too, so existence has to be tested first, as
  // RefusesWriting does. O_CLOEXEC keeps the descriptor from a program started meanwhile, and
  // O_NOCTTY keeps a terminal device from becoming the controlling terminal.
  const int fd = open(kernel::NativePath(path.GetData()).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  close(fd);
  return true;
}

// A save target the user may not get: it exists, is reported writable, and still cannot be
// opened for writing (a folder, a pipe nobody reads, a file another program holds).
bool RefusesWriting(const DLString& path) {
  // The order counts: a name that does not exist yet stops at the first test and is accepted, and
  // one reported read-only stops at the second, so neither is opened.
  return _waccess(path.GetData(), 0) == 0 && _waccess(path.GetData(), 2) == 0 && !OpensForWriting(path);
}

}  // namespace

bool ZODFileIO::RunFileDialog(const std::vector<DLString>& descriptions, const std::vector<DLString>& patterns,
                              const DLString& title, DLString& fileName, bool open, DWORD flags,
                              const DLString& initialFolder) {
  // The window may have been destroyed since it was stored; the stale handle is dropped for good
  // and the manager's own window takes its place.
  if (dialogOwner_ != nullptr && !IsWindow(dialogOwner_)) dialogOwner_ = nullptr;
  DialogRun run;
  run.owner = dialogOwner_ != nullptr ? dialogOwner_ : window_;
  run.descriptions = descriptions;
  run.patterns = patterns;
  run.title = title;
  run.initialName = fileName;
  run.initialFolder = initialFolder;
  run.flags = flags;
  run.open = open;
  DLString chosen;
  // An open takes the path just as the dialog gives it: no default extension, no added one and no
  // write test.
  if (open) {
    if (!run.Choose(chosen, false)) return false;
    fileName = chosen;
    return true;
  }
  DLString defaultExtension = patterns.empty() ? DLString() : PatternExtension(patterns.front());
  // The record wants the default extension without its dot: "*.pdf" gives ".pdf", then "pdf".
  if (defaultExtension.GetAt(0) == u'.') defaultExtension.DeleteLeft(1);
  // "*.*" leaves "*" here, which would otherwise be offered to the dialog as a real extension.
  if (defaultExtension.GetAt(0) != u'*') run.defaultExtension = defaultExtension;
  // Repeats until the target is accepted or the user cancels. `fileName` is assigned only after
  // the loop, so a refused choice never reaches the caller.
  for (;;) {
    lastDialogFileName_.Empty();
    if (!run.Choose(chosen, true)) return false;
    if (!RefusesWriting(chosen)) break;
    const DLString message = OwnerString(owner_, ControlString::kFileNotWritable);
    MessageBoxW(owner_ != nullptr ? owner_->GetControlWindow() : window_, message.GetData(), title.GetData(),
                MB_OK | MB_ICONWARNING);
    // The refused name is not offered again; the next round starts with an empty name in the same
    // initial folder.
    run.initialName.Empty();
  }
  fileName = chosen;
  return true;
}

// The first party that applies gives the final answer: when the integration or the host says
// false, the control's own dialog is not shown as a second try.
bool ZODFileIO::Browse(const FileDialogSpec& spec, const DLString& initialName, DLString& name) {
  if (integrationRouting_) {
    switch (spec.inIntegration) {
      case InIntegration::kFalse: return false;
      case InIntegration::kTrue: return true;
      // A missing manager counts as a refusal.
      case InIntegration::kManager: return integrationManager_ && (integrationManager_.get()->*spec.choose)(name);
      case InIntegration::kOwnDialog: break;
    }
  }
  // The host's result is passed on as it is, and `name` is not written here.
  if (spec.kind != kNoRequest && owner_ != nullptr && IsHostHandled(spec.kind)) return FireHostRequest(spec.kind);

  // Starts from the open-document filters; a row with its own description replaces both lists
  // together, so they stay paired.
  std::vector<DLString> descriptions = openFilterDescriptions_;
  std::vector<DLString> patterns = openFilterPatterns_;
  if (spec.description != 0) {
    descriptions = {OwnerString(owner_, spec.description)};
    patterns = {spec.pattern};
    if (!spec.only) {
      descriptions.push_back(OwnerString(owner_, ControlString::kAllFiles));
      patterns.emplace_back(u"*.*");
    }
  }
  DLString folder;
  CControlParameters* parameters = owner_ != nullptr ? owner_->GetParameters() : nullptr;
  switch (spec.folder) {
    case Folder::kNone: break;
    case Folder::kMarkup:
      if (parameters != nullptr) folder = parameters->GetValue(DLString(u"markupdirectory")).text;
      break;
    case Folder::kExport:
      if (parameters != nullptr) folder = parameters->GetValue(DLString(u"exportdirectory")).text;
      break;
    case Folder::kRasterImages:
      if (parameters != nullptr) folder = parameters->GetValue(DLString(u"markuprasterdirectory")).text;
      // The configured folder wins; the recently used one serves only when the parameter is empty
      // or there are no parameters.
      if (folder.GetLength() == 0 && owner_ != nullptr) folder = owner_->GetRecentRasterImageFolder();
      break;
    case Folder::kRecentStamps:
      if (owner_ != nullptr) folder = owner_->GetRecentStampFileFolder();
      break;
  }
  // Some callers pass one string as both initialName and name. Working on a copy keeps that
  // harmless and leaves `name` unchanged on a cancel.
  DLString chosen = initialName;
  if (!RunFileDialog(descriptions, patterns, OwnerString(owner_, spec.title), chosen, spec.open, spec.flags, folder)) {
    return false;
  }
  name = chosen;
  return true;
}

namespace {

DLString DocumentTitle(IControlOwner* owner) { return owner != nullptr ? owner->GetDocumentTitle(false) : DLString(); }

DLString FileTitleOf(const DLString& path) {
  DLString copy(path);
  return DLString(copy.GetFileTitle());
}

DLString FileNameOf(const DLString& path) {
  DLString copy(path);
  return DLString(copy.GetFileName());
}

}  // namespace

bool ZODFileIO::BrowseForDocument(DLString& name) { return Browse(kOpenDocument, DLString(), name); }
bool ZODFileIO::BrowseMarkupForReview(DLString& name) { return Browse(kMarkupReview, name, name); }
bool ZODFileIO::BrowseMarkupForEdit(DLString& name) { return Browse(kMarkupEdit, name, name); }
bool ZODFileIO::BrowseMarkupSaveAs(const DLString& proposed, DLString& name) {
  return Browse(kMarkupSaveAs, proposed, name);
}

bool ZODFileIO::BrowseMarkupSaveAsDXF(const DLString& proposed, DLString& name) {
  DLString initial;
  // An empty proposal gives an empty name box instead of a bare ".dxf".
  if (proposed.GetLength() != 0) {
    initial = FileTitleOf(proposed);
    initial += u".dxf";
  }
  return Browse(kMarkupSaveAsDxf, initial, name);
}

bool ZODFileIO::BrowseDownloadOriginal(DLString& name) {
  DLString extension(u".");
  if (owner_ != nullptr) extension += owner_->GetSourceExtension();
  return Browse(kDownloadOriginal, MakeSafeFileName(FileNameOf(DocumentTitle(owner_)), u"+", extension), name);
}

bool ZODFileIO::BrowseStampTemplate(DLString& name) { return Browse(kStampTemplate, DLString(), name); }
bool ZODFileIO::BrowseStampTemplateSaveAs(const DLString& proposed, DLString& name) {
  return Browse(kStampTemplateSaveAs, proposed, name);
}

bool ZODFileIO::BrowseSaveViewAsJPG(DLString& name) {
  return Browse(kSaveViewAsJpg, MakeSafeFileName(FileTitleOf(DocumentTitle(owner_)), u"+", u".jpg"), name);
}

// The default name is an argument, so it is worked out even when the integration or the host then
// answers and it goes unused.
bool ZODFileIO::BrowseExportPDF(DLString& name) { return Browse(kExportPdf, MakeDefaultOutputName(u".pdf"), name); }
bool ZODFileIO::BrowseExportTiff(DLString& name) { return Browse(kExportTiff, MakeDefaultOutputName(u".tif"), name); }
bool ZODFileIO::BrowseExportCSF(DLString& name) { return Browse(kExportCsf, MakeDefaultOutputName(u".csf"), name); }
bool ZODFileIO::BrowseRasterMarkupImage(DLString& name) { return Browse(kRasterImage, DLString(), name); }

// plan.dwg gives plan_dwg_TextCompare.pdf.
bool ZODFileIO::BrowseTextCompareReport(DLString& name) {
  DLString title = DocumentTitle(owner_);
  // The dots go before ".pdf" is added, so the source's ending survives as part of the name.
  title.Replace(u'.', u'_');
  DLString initial = MakeSafeFileName(title, u"_", OwnerString(owner_, ControlString::kTextCompareSuffix));
  initial += u".pdf";
  return Browse(kTextCompareReport, initial, name);
}

bool ZODFileIO::BrowseStampEntity(DLString& name) { return Browse(kStampEntity, DLString(), name); }
bool ZODFileIO::BrowseTakeoffTemplateSaveAs(const DLString& proposed, DLString& name) {
  return Browse(kTakeoffSaveAs, proposed, name);
}
bool ZODFileIO::BrowseTakeoffTemplate(DLString& name) { return Browse(kTakeoffTemplate, DLString(), name); }

// The integration keeps no signature images of the user: the image goes to a temporary file.
bool ZODFileIO::BrowseSignatureImageSave(DLString& name, int signatureType) {
  // Tested here because the row says kOwnDialog, with which Browse would show the dialog even
  // under the integration. A failed temporary file gives false and leaves `name` alone.
  if (integrationRouting_) {
    const DLString file = CreateTempFile(u"png");
    if (file.GetLength() == 0) return false;
    name = file;
    return true;
  }
  const unsigned initial = signatureType == 1 ? ControlString::kInitialsPng : ControlString::kSignaturePng;
  return Browse(kSignatureImageSave, OwnerString(owner_, initial), name);
}

bool ZODFileIO::BrowseCsvSave(DLString& name) { return Browse(kCsvSave, name, name); }
bool ZODFileIO::BrowseCsvOpen(DLString& name) { return Browse(kCsvOpen, DLString(), name); }

// Never routed: the redaction script editor and the script manager ask for scripts themselves.
bool ZODFileIO::BrowseRedactionScript(DLString& name, bool open, HWND owner) {
  // Bypassing RunFileDialog also means no title, no start folder, no default extension and no
  // write test.
  DialogRun run;
  run.owner = owner != nullptr ? owner : owner_ != nullptr ? owner_->GetControlWindow() : window_;
  run.descriptions = {OwnerString(owner_, ControlString::kScriptFiles), OwnerString(owner_, ControlString::kAllFiles)};
  run.patterns = {u"*.xrs", u"*.*"};
  // Nothing demands that the file exists, so even an open can return a path that is not there.
  run.flags = OFN_OVERWRITEPROMPT;
  run.open = open;
  DLString chosen;
  // The extension is added for opens as well: "clean" under the script filter becomes "clean.xrs",
  // under "All files" it stays "clean".
  if (!run.Choose(chosen, true)) return false;
  name = chosen;
  return true;
}

// The takeoff export writes its own file: no default extension and no write test.
bool ZODFileIO::BrowseTakeoffCsvExport(DLString& name, HWND owner) {
  DialogRun run;
  // Taken as given; unlike in the other dialogs, a null owner is not replaced by one of the
  // manager's windows.
  run.owner = owner;
  run.descriptions = {OwnerString(owner_, ControlString::kCsvFiles), OwnerString(owner_, ControlString::kAllFiles)};
  run.patterns = {u"*.csv", u"*.*"};
  run.title = OwnerString(owner_, ControlString::kExportAsCsv);
  run.initialName = MakeSafeFileName(FileTitleOf(DocumentTitle(owner_)), u"+", u".csv");
  run.flags = kDialogFlags;
  run.open = false;
  DLString chosen;
  if (!run.Choose(chosen, true)) return false;
  name = chosen;
  return true;
}

// The host may supply the image; it is asked whatever the routing.
bool ZODFileIO::GetSignatureImageFile(DLString& name, int signatureType, bool& handled) {
  // Stays false when the user picks the file in the dialog, so the caller can tell the host's
  // answer from the user's although both return true.
  handled = false;
  DLString answer;
  bool hostHandled = false;
  // Both the call's result and its flag must be true; otherwise the answer is dropped and the
  // dialog follows.
  if (owner_ != nullptr && owner_->FireRequestRasterFileForSignatureMarkup(signatureType, answer, hostHandled) &&
      hostHandled) {
    name = answer;
    handled = true;
    return true;
  }
  const unsigned mark = signatureType == 1   ? ControlString::kInitialsMark
                        : signatureType == 4 ? ControlString::kSealImageMark
                                             : ControlString::kSignatureMark;
  DLString title = OwnerString(owner_, mark);
  title += OwnerString(owner_, ControlString::kFileRequired);
  DLString chosen;
  if (!RunFileDialog({OwnerString(owner_, ControlString::kImageFiles)}, {DLString(u"*.jpg;*.jpeg;*.png;*.bmp")}, title,
                     chosen, true, kDialogFlags, DLString())) {
    return false;
  }
  name = chosen;
  return true;
}

namespace {

// A serialised mark: three flags and a text joined by "<|>". An answer of another shape leaves
// the mark as it was.
bool IsSerialisedMark(const DLString& text) {
  const std::u16string_view view(text.GetData(), static_cast<size_t>(text.GetLength()));
  int separators = 0;
  // Steps over the three characters of each separator found. "1<|>0<|>1<|>JD" counts 3 and passes;
  // a further "<|>" inside the text makes 4 and fails. The parts themselves are not examined.
  for (size_t at = view.find(u"<|>"); at != std::u16string_view::npos; at = view.find(u"<|>", at + 3)) ++separators;
  return separators == 3;
}

}  // namespace

bool ZODFileIO::AskSignatureStrings(std::array<DLString, 5>& marks) {
  if (owner_ == nullptr) return false;
  // The host starts from the current marks, so those it does not change come back as they were.
  std::array<DLString, 5> answers = marks;
  bool handled = false;
  bool suppressDialog = false;
  if (!owner_->FireRequestSignatureStrings(answers, handled, suppressDialog) || !handled) return false;
  for (size_t i = 0; i < marks.size(); ++i) {
    // Marks are taken one by one: a malformed answer does not spoil the others.
    if (IsSerialisedMark(answers[i])) marks[i] = answers[i];
  }
  // The result tells only whether to skip the dialog; marks may have changed even when it is
  // false.
  return suppressDialog;
}

}  // namespace OXU
