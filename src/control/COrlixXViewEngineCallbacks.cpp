// The control's answers to its engine and its generator: where referenced files lie, progress,
// passwords, the loader and settings folders, the pictures it supplies, the reason of a redaction
// and the redaction of text like the selection, signing a signature markup, and the small answers
// (texts, sizes, times).
#include <algorithm>
#include <cstring>
#include <ctime>

#include "compare/CTextCompareContainerCtrl.h"
#include "control/CDocumentDrawingWnd.h"
#include "control/COrlixXView.h"
#include "control/ControlMarkupOwner.h"
#include "control/HexOrDecimal.h"
#include "ui/tasks/CFindbarCtrl.h"
#include "control/services/CControlParameters.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/ParameterValues.h"
#include "control/services/ZODFileIO.h"
#include "control/services/ZODIntegrationManager.h"
#include "control/services/ZODTriadManager.h"
#include "displaylist/document/PackageIndex.h"
#include "foundation/Guid.h"
#include "foundation/SecretWipe.h"
#include "foundation/VirtualFile.h"
#include "generator/IDLInsertInterface.h"
#include "markup/model/CRedlineElement.h"
#include "markup/model/RedlineElementTypes.h"
#include "generator/ModuleFolders.h"
#include "platform/com/Bstr.h"
#include "platform/crt16/crt16.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/files.h"
#include "platform/kernel/utf16_path.h"
#include "platform/res/Resources.h"
#include "platform/win/Win.h"
#include "platform/win/dialogs/Dialogs.h"
#include "ui/customisation/options/CPersistedSettings.h"
#include "ui/customisation/options/CRedactionOptions.h"
#include "ui/markup/ChangemarksCopyStatusDlg.h"
#include "ui/markup/ZODMarkupManager.h"
#include "ui/shell/CInfobarCtrl.h"
#include "ui/tasks/MeasurementManager.h"

namespace OXU {

namespace {

// A file the integration should have delivered did not come.
constexpr int kErrorFileNotDelivered = 43;
// A referenced file's name reaches outside its document's folder: warning 17.
constexpr int kErrorReferenceRefused = 17;

// Whether a name that a document gives for a file it refers to stays inside the document's
// folder: relative, without a ".." part and without a scheme or drive ("x:").
bool StaysInsideFolder(const DLString& name) {
  const char16_t* text = name.GetData();
  const int length = name.GetLength();
  if (length == 0 || text[0] == u'/' || text[0] == u'\\') return false;
  int partStart = 0;
  for (int i = 0; i <= length; ++i) {
    if (i < length && text[i] == u':') return false;
    if (i == length || text[i] == u'/' || text[i] == u'\\') {
      if (i - partStart == 2 && text[partStart] == u'.' && text[partStart + 1] == u'.') return false;
      partStart = i + 1;
    }
  }
  return true;
}

// The folder of a path, with its separator; empty for a bare name.
DLString FolderOf(const DLString& path) {
  const char16_t* text = path.GetData();
  int end = path.GetLength();
  while (end > 0 && text[end - 1] != u'/' && text[end - 1] != u'\\') --end;
  return path.Left(end);
}

// The file of a page of a document delivered one file per page: the document's folder, its
// file title without its trailing digits (the first character always stays), the page number
// and the document's extension. "plan1.tif" and page 3 give "plan3.tif".
DLString PageFileCandidate(const DLString& document, int page) {
  DLString drive, folder, title, extension;
  document.SplitPath(&drive, &folder, &title, &extension);
  int keep = title.GetLength();
  while (keep > 1 && title.GetAt(keep - 1) >= u'0' && title.GetAt(keep - 1) <= u'9') --keep;
  DLString name = title.Left(keep);
  name += page;
  DLString path;
  path.MakePath(drive.GetData(), folder.GetData(), name.GetData(), extension.GetData());
  return path;
}

// Line breaks as the host's message boxes show them: carriage return and line feed.
DLString WithCrLf(const char16_t* text) {
  DLString value(text);
  value.Replace(u"\r\n", u"\n");
  value.Replace(u"\n", u"\r\n");
  return value;
}

com::Bstr ToBstr(const DLString& text) {
  return com::Bstr(std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength())));
}

// The control errors of the generator's messages while a document opens; 0 for a message
// that is no error of the control's.
int ControlErrorOfMessage(int32_t code) {
  struct Range {
    int32_t first, last;
    int error;
  };
  static constexpr Range kErrors[] = {
      {27, 27, 18},         {28, 28, 19},         {71, 71, 301},        {72, 72, 300},        {73, 73, 303},
      {74, 74, 2},          {75, 76, 302},        {77, 82, 305},        {83, 83, 309},        {84, 84, 308},
      {85, 85, 302},        {86, 86, 300},        {87, 87, 306},        {88, 89, 300},        {91, 92, 307},
      {0x8006, 0x8006, 21}, {0x8043, 0x8043, 300}, {0x8044, 0x8044, 32}, {0x8045, 0x8045, 35}, {0x8046, 0x8046, 15},
      {0x8061, 0x8061, 42}, {0x8065, 0x8065, 21}, {0x8066, 0x8066, 312}, {0x8067, 0x8068, 310}, {0x8069, 0x806A, 312},
      {0x806B, 0x806B, 311},
  };
  for (const Range& range : kErrors)
    if (code >= range.first && code <= range.last) return range.error;
  return 0;
}

// The overlay pictures of changemark notes, among the control's resources.
constexpr int kOverlayImages[3] = {3003, 3002, 3600};
// The fold markers of the text compare panes: small, small highlighted, large, large highlighted.
constexpr int kFoldMarkerImages[4] = {3613, 3614, 3615, 3616};
// Where a page is not there yet: failed, rendering, and the two entries of the compare strip.
constexpr int kBusyImages[4] = {3157, 3597, 3598, 3599};
// The pointing hand over a link.
constexpr int kHandImage = 3754;

// The control's PNG resource: its bytes (resource memory, never freed) and their count; false
// when the module has none of that number.
bool FindPngResource(HMODULE module, int id, const void*& data, uint32_t& size) {
  data = nullptr;
  size = 0;
  const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(id), u"PNG");
  if (resource == nullptr) return false;
  data = LockResource(LoadResource(module, resource));
  size = data != nullptr ? SizeofResource(module, resource) : 0;
  return data != nullptr;
}
// The product folder of the user's settings.
constexpr const char16_t* kSettingsProductName = u"Orlix! Client 1";
// The text of the message that shows a block's attributes.
constexpr unsigned kBlockAttributesTitle = 734;
// The link kinds of OnLinkActivated.
constexpr int kLinkMetadata = 1;
constexpr int kLinkBookmark = 4;
constexpr int kLinkReportOnly = 6;

// The integration may run a dialog of its own while it fetches a part: a busy animation of an
// open document pauses meanwhile, and plays on once the part is there. Whether it paused.
bool PauseBusyAnimationForFetch(COrlixXView& control) {
  const bool paused = control.integrationMode && control.documentOpen && control.infoBar &&
                      control.infoBar->IsAnimating();
  if (paused) control.StopBusyAnimation();
  return paused;
}

}  // namespace

bool COrlixXView::FindReferencedFile(const char16_t* document, const char16_t* name, char16_t* buffer, int capacity,
                                     bool) {
  CopyTruncated(DLString(), buffer, capacity);
  if (name == nullptr) return false;
  const DLString referenced(name);
  if (document == nullptr) {
    // A file named by itself rather than by a document (a picture chosen for a markup, the
    // pasted clipboard picture): itself when it can be read, else fetched as named.
    DLString file(referenced);
    constexpr int kAccessRead = 4;
    if (VFileAccess(file.GetData(), kAccessRead) != 0 && (!fileIO || !fileIO->FetchFile(file))) return false;
    CopyTruncated(file, buffer, capacity);
    return true;
  }
  if (!StaysInsideFolder(referenced)) {
    if (errorManager) errorManager->AddErrorForFile(kErrorReferenceRefused, referenced);
    return false;
  }
  DLString candidate = FolderOf(DLString(document));
  candidate += referenced;
  if (!fileIO) return false;
  const bool paused = PauseBusyAnimationForFetch(*this);
  const bool found = fileIO->FetchFile(candidate);
  if (paused && found) StartBusyAnimation();
  if (!found) return false;
  CopyTruncated(candidate, buffer, capacity);
  return true;
}

bool COrlixXView::FindPageFile(const char16_t* document, int page, char16_t* buffer, int capacity) {
  bool found = false;
  if (document != nullptr && *document != 0 && fileIO && integrationMode) {
    // The integration delivers the parts of its packages as they are needed: the page file a
    // package's whole index names, by that name; the part of a page of a package delivered
    // page by page.
    DLString path(document);
    ZODIntegrationManager* manager = fileIO->GetIntegrationManager();
    DLString named = NamedPageFile(path, page);
    const bool paused = PauseBusyAnimationForFetch(*this);
    if (named.GetLength() > 0) {
      found = fileIO->FetchRelatedFile(named, path, 0) && CopyToCapacity(named, buffer, capacity);
    } else {
      found = manager != nullptr && manager->FetchMissingXDLPart(path, page) && CopyToCapacity(path, buffer, capacity);
    }
    if (paused && found) StartBusyAnimation();
    if (!found && documentOpen) ReportMissingFile();
  } else if (document != nullptr && *document != 0) {
    const DLString candidate = PageFileCandidate(DLString(document), page);
    found = GetFileAttributesW(candidate.GetData()) != INVALID_FILE_ATTRIBUTES &&
            CopyToCapacity(candidate, buffer, capacity);
  }
  if (!found) pageLoadOk = false;
  return found;
}

DLString COrlixXView::NamedPageFile(const DLString& indexPath, int page) {
  PackageIndex index;
  if (page < 0 || !ReadPackageIndex(indexPath, index) || index.IsSinglePage() ||
      page >= static_cast<int>(index.pages.size()))
    return DLString();
  return index.pages[page].pageId;
}

void COrlixXView::ReportMissingFile() {
  if (ZODController* controller = triadManager ? triadManager->GetController() : nullptr) {
    controller->SetPageScrollMode(false);
    controller->RedrawView(true);
  }
  if (!errorManager) return;
  errorManager->Clear();
  errorManager->AddErrorCode(kErrorFileNotDelivered);
  errorManager->DisplayErrors();
  // Hits collected so far may stand on pages that could not be drawn.
  if (findBar) findBar->ResetSearch();
}

void COrlixXView::HandleDocumentReference(const char16_t*, int, int, int, int) {}
bool COrlixXView::ReservedQueryA(intptr_t) { return false; }
void COrlixXView::OnLinkActivated(int type, const char16_t* text) {
  if (text == nullptr || *text == 0 || focusMode || type < 1 || type > kLinkReportOnly) return;
  if (type == kLinkMetadata) {
    const com::Bstr info = ToBstr(WithCrLf(text));
    const com::Bstr empty(u"");
    LONG display = 1;
    viewEvents.Fire_MetadataEntitySelected(info.Get(), empty.Get(), &display);
    if (const com::ComPtr<IOxBoolAnswer> suppress = NewBoolAnswer()) {
      suppress->put_Answer(VARIANT_FALSE);
      viewEvents.Fire_MetadataEntitySelectedEx(info.Get(), u"", suppress.Get());
      if (ReadAnswer(suppress.Get())) display = 0;
    }
    if (display == 1) {
      const DLString title = LoadResourceString(*this, kBlockAttributesTitle);
      MessageBoxW(Window(), info.Get(), title.GetData(), MB_OK);
    }
    return;
  }
  if (type == kLinkBookmark) {
    const int page = HexOrDecimal(text) + 1;
    if (parameters && parameters->GetValue(DLString(u"fireeventonbookmarkentityselected")).flag) {
      viewEvents.Fire_InternalBookmarkSelected(page, com::Bstr(u"").Get());
    } else {
      put_CurrentPageNumber(page);
    }
    return;
  }
  // Links: the host hears of each first and may handle it, change its target or suppress it.
  // No markup is current while no markup tool exists, so a markup's link carries no identifier.
  const com::Bstr id(u"");
  const com::Bstr metadata(u"");
  LONG handle = 1;
  BSTR target = SysAllocString(text);
  viewEvents.Fire_LinkLaunchRequested(type, id.Get(), metadata.Get(), &handle, &target);
  DLString link(com::BstrView(target).data() != nullptr ? std::u16string(com::BstrView(target)).c_str() : u"");
  SysFreeString(target);
  if (handle == 1) {
    const com::ComPtr<IOxBoolAnswer> suppress = NewBoolAnswer();
    const com::ComPtr<IOxStringAnswer> answer = NewStringAnswer();
    if (suppress && answer) {
      suppress->put_Answer(VARIANT_FALSE);
      answer->put_Answer(ToBstr(link).Get());
      viewEvents.Fire_LinkLaunchRequestedEx(type, u"", u"", suppress.Get(), answer.Get());
      link = ReadAnswer(answer.Get());
      if (ReadAnswer(suppress.Get())) handle = 0;
    }
  }
  if (handle == 1 && type != kLinkReportOnly) LaunchHyperlink(link, true);
}

bool COrlixXView::TranslateText(const char16_t* text, char16_t* buffer, int capacity) {
  CopyTruncated(DLString(text ? text : u""), buffer, capacity);
  return true;
}

void COrlixXView::SetPrintRegion(const DLPoint* corners) {
  if (corners == nullptr) return;
  std::copy_n(corners, printRegion.size(), printRegion.begin());
  printRegionSet = true;
}

bool COrlixXView::ReservedQueryB() { return false; }

void COrlixXView::GetDefaultSizes(float& first, float& second) {
  first = defaultSizes[0];
  second = defaultSizes[1];
}

void COrlixXView::EndOutput(int count, int, int type) { viewEvents.Fire_PageOutputComplete(type, count, u""); }
// A copy of several changemarks shows its progress in the copy's status window; nothing cancels.
bool COrlixXView::ReportChangemarkCopyProgress(int index, int count) {
  ChangemarksCopyStatusDlg* status = ChangemarksCopyStatusDlg::Running();
  if (status == nullptr || count <= 1) return false;
  DLString text(u"Copying Changemark ");
  text += index + 1;
  text += u" of ";
  text += count;
  status->UpdateProgress(text, static_cast<int>((index + 1) * 100.0 / count), false);
  return false;
}
bool COrlixXView::EditMarkupText(int, const uint8_t* elementId) {
  if (elementId == nullptr) return false;
  GUID id;
  std::memcpy(&id, elementId, sizeof(GUID));
  if (FindMarkupText(id) != nullptr) PostElementId(kEditMarkupTextMessage, 0, &id);
  return false;
}
void COrlixXView::FormatMeasurement(double value, const int32_t* unitSettings, DLString& text) {
  text.Empty();
  if (measurementManager == nullptr || unitSettings == nullptr) return;
  MeasureUnitSettings category;
  std::copy(unitSettings, unitSettings + 5, category.values);
  text = measurementManager->FormatCategoryLabel(&category, value);
}

double COrlixXView::GetPageScale() {
  return measurementManager != nullptr ? measurementManager->GetPageScaleFactor(measurementManager->GetCurrentPageIndex())
                                       : 1.0;
}
bool COrlixXView::GetOverlayImages(const void* data[3], uint32_t sizes[3]) {
  if (data == nullptr || sizes == nullptr) return false;
  const HMODULE module = ControlModule();
  bool found[3] = {};
  for (int i = 0; i < 3; ++i) found[i] = FindPngResource(module, kOverlayImages[i], data[i], sizes[i]);
  return found[0] && found[1];
}

bool COrlixXView::GetImageSetB(const void* data[4], uint32_t sizes[4]) {
  if (data == nullptr || sizes == nullptr) return false;
  for (int i = 0; i < 4; ++i) {
    data[i] = nullptr;
    sizes[i] = 0;
  }
  // Each picture is handed out only while the one before it was found.
  const HMODULE module = ControlModule();
  int found = 0;
  while (found < 4 && FindPngResource(module, kFoldMarkerImages[found], data[found], sizes[found])) ++found;
  return found >= 2;
}
bool COrlixXView::GetBusyImages(const void* data[4], uint32_t sizes[4]) {
  if (data == nullptr || sizes == nullptr) return false;
  const HMODULE module = ControlModule();
  bool all = true;
  for (int i = 0; i < 4; ++i) all = FindPngResource(module, kBusyImages[i], data[i], sizes[i]) && all;
  return all;
}

bool COrlixXView::GetSingleImage(const void*& data, uint32_t& size) {
  return FindPngResource(ControlModule(), kHandImage, data, size);
}

bool COrlixXView::FormatTime(int64_t time, char16_t* buffer, int capacity, bool) {
  DLString text;
  const bool formatted = FormatTime(time, text, false);
  CopyTruncated(text, buffer, capacity);
  return formatted;
}

DLString COrlixXView::GetDateFormat() const {
  if (parameters) {
    const DLString& chosen = parameters->GetValue(DLString(u"dateformat")).text;
    if (chosen.GetLength() != 0 && IsValidDateFormat(chosen)) return chosen;
  }
  return DLString(u"%c");
}

bool COrlixXView::FormatTime(int64_t time, DLString& out, bool utc) {
  const std::time_t value = static_cast<std::time_t>(time);
  std::tm parts{};
  if ((utc ? gmtime_r(&value, &parts) : localtime_r(&value, &parts)) == nullptr) return false;
  const std::string format = kernel::ToUtf8(GetDateFormat().GetData());
  char text[512];
  if (std::strftime(text, sizeof(text), format.c_str(), &parts) == 0) return false;
  out = DLString();
  out += text;
  return true;
}

void COrlixXView::ReservedNotifyE(intptr_t, intptr_t) {}

bool COrlixXView::GetNetworkDocumentPassword(char16_t* buffer, int capacity) {
  DLString password;
  if (!FireRequestNetworkCSFPassword(password)) return false;
  CopyTruncated(password, buffer, capacity);
  WipeSecret(password);
  return true;
}

void COrlixXView::RequestDefaultMarkupText(DLString& reason, intptr_t, intptr_t) {
  if (!markupManager || !parameters) return;
  // The engine's reason is what the host is offered; the host's answer becomes the controller's
  // reason for the next blockout and the first of the recent reasons.
  parameters->GetRedactionOptions().SetOption(CRedactionOptions::kLastUsedReason, reason);
  markupManager->RequestRedactionReason(reason);
}
void COrlixXView::BeginBatch() {
  SetCursor(LoadCursorW(nullptr, IDC_WAIT));
  BeginBatchMarkupProcess();
}
bool COrlixXView::RedactLikeSelection() {
  if (!triadManager || triadManager->GetController() == nullptr || !documentDrawingWnd) return false;
  return documentDrawingWnd->RedactTextLikeSelection();
}
void COrlixXView::EndBatch() {
  EndBatchMarkupProcess();
  SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}
void COrlixXView::ReservedNotifyF() {}
void COrlixXView::SignMarkup(const uint8_t* elementId, int option) {
  if (elementId == nullptr || !documentOpen || !markupManager || !triadManager || triadManager->GetController() == nullptr)
    return;
  GUID id;
  std::memcpy(&id, elementId, sizeof(GUID));
  if (id == GUID{}) return;
  CRedlineElement* markup = markupOwner.FindMarkupById(System::GuidToHexString(id));
  if (markup == nullptr || markup->GetTypeId() != kRedlineSignature) return;
  // The signature's mark is made ready (asked for when missing) before it signs.
  markupManager->GetSignatureStrings().SignItem(markup, option, false);
}
bool COrlixXView::GetSettingsText(char16_t* buffer, int capacity) {
  DLString folder;
  if (parameters) {
    folder = parameters->GetSettingsFolder();
  } else {
    // Before the parameters exist, the folder they would choose by default.
    CPersistedSettings defaults(kSettingsProductName, ControlModule(), true);
    folder = defaults.GetSettingsFolder();
  }
  if (folder.GetLength() == 0) return false;
  CopyTruncated(folder, buffer, capacity);
  return true;
}

bool COrlixXView::GetByteRange(uint8_t*, uint32_t, uint32_t) { return false; }

// ---- the generator's report

bool COrlixXView::ReportMessage(const DLMessageRecord* message) {
  // Messages count only while a document opens.
  if (message == nullptr || documentOpen || !errorManager) return true;
  const int error = ControlErrorOfMessage(message->code);
  if (error != 0) errorManager->AddError(CDLOXError(this, error, DLString(message->text != nullptr ? message->text : u"")));
  return true;
}
bool COrlixXView::GetPassword(char16_t* buffer, int capacity) {
  if (buffer == nullptr || capacity < 1 || !triadManager) return false;
  DLString password;
  const bool given = triadManager->RequestEnginePassword(password);
  if (given) CopyTruncated(password, buffer, capacity);
  WipeSecret(password);
  // The dialog leaves no trace on the control while the document goes on opening.
  if (initialised && Window() != nullptr) {
    RECT client{};
    GetClientRect(Window(), &client);
    const HDC dc = GetDC(Window());
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    ReleaseDC(Window(), dc);
  }
  return given;
}

bool COrlixXView::GetDefaultLoaderFolder(char16_t* buffer, int capacity) {
  if (buffer == nullptr || capacity < 1) return false;
  buffer[0] = u'\0';
  const DLString folder = GetModuleFolder(ControlModule());
  if (folder.GetLength() == 0) return false;
  DLString loaders = folder;
  loaders += kLoaderFolderName;
  loaders += u"/";
  return CopyToCapacity(_waccess(loaders.GetData(), kAccessRead) == 0 ? loaders : folder, buffer, capacity);
}

bool COrlixXView::GetLoaderFolder(char16_t* buffer, int capacity) { return GetDefaultLoaderFolder(buffer, capacity); }
bool COrlixXView::GetConfigFolder(char16_t* buffer, int capacity) { return GetDefaultLoaderFolder(buffer, capacity); }
HMODULE COrlixXView::GetHostModule() { return GetInsertHostModule(); }

void COrlixXView::ReportFileContent(int type) { viewEvents.Fire_ReportFileContent(source.filename.GetData(), type); }

}  // namespace OXU
