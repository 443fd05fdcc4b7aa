// The control's answers to its engine and its generator: where referenced files lie, progress,
// passwords, the loader folders, and the small answers (texts, sizes, times).
#include <ctime>

#include "control/COrlixXView.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/ZODFileIO.h"
#include "control/services/ZODTriadManager.h"
#include "foundation/SecretWipe.h"
#include "generator/IDLInsertInterface.h"
#include "generator/ModuleFolders.h"
#include "platform/crt16/crt16.h"

namespace OXU {

namespace {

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

}  // namespace

bool COrlixXView::FindReferencedFile(const char16_t* document, const char16_t* name, char16_t* buffer, int capacity,
                                     bool) {
  CopyTruncated(DLString(), buffer, capacity);
  if (document == nullptr || name == nullptr) return false;
  const DLString referenced(name);
  if (!StaysInsideFolder(referenced)) {
    if (errorManager) errorManager->AddErrorForFile(kErrorReferenceRefused, referenced);
    return false;
  }
  DLString candidate = FolderOf(DLString(document));
  candidate += referenced;
  if (!fileIO || !fileIO->FetchFile(candidate)) return false;
  CopyTruncated(candidate, buffer, capacity);
  return true;
}

bool COrlixXView::FindPageFile(const char16_t*, int, char16_t*, int) {
  pageLoadOk = false;
  return false;
}

void COrlixXView::HandleDocumentReference(const char16_t*, int, int, int, int) {}
bool COrlixXView::ReportPageLoadProgress(int, int) { return false; }
bool COrlixXView::ReservedQueryA(intptr_t) { return false; }
void COrlixXView::OnLinkActivated(int, const char16_t*) {}
void COrlixXView::ResolveBannerToken(const char16_t*, const char16_t*, int, char16_t*, int) {}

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

bool COrlixXView::RequestPageForTextSearch(int, int) { return true; }
bool COrlixXView::BeginOutputPage(int, int, int, int, int) { return true; }
void COrlixXView::EndOutput(int count, int, int type) { viewEvents.Fire_PageOutputComplete(type, count, u""); }
void COrlixXView::ReportBandProgress(int, int, int, int) {}
bool COrlixXView::ReportChangemarkCopyProgress(int, int) { return false; }
bool COrlixXView::EditMarkupText(int, const uint8_t*) { return false; }
void COrlixXView::FormatMeasurement(double, const int32_t*, DLString&) {}
double COrlixXView::GetPageScale() { return 1.0; }
bool COrlixXView::GetOverlayImages(const void* [3], uint32_t [3]) { return false; }
bool COrlixXView::GetBusyImages(const void* [4], uint32_t [4]) { return false; }

bool COrlixXView::FormatTime(int64_t time, char16_t* buffer, int capacity, bool) {
  DLString text;
  const bool formatted = FormatTime(time, text, false);
  CopyTruncated(text, buffer, capacity);
  return formatted;
}

bool COrlixXView::FormatTime(int64_t time, DLString& out, bool utc) {
  const std::time_t value = static_cast<std::time_t>(time);
  std::tm parts{};
  if ((utc ? gmtime_r(&value, &parts) : localtime_r(&value, &parts)) == nullptr) return false;
  char text[512];
  if (std::strftime(text, sizeof(text), "%c", &parts) == 0) return false;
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

void COrlixXView::ReportTextCompareProgress(int) {}
void COrlixXView::RequestDefaultMarkupText(DLString&, intptr_t, intptr_t) {}
void COrlixXView::BeginBatch() { batchMarkupRunning = true; }
bool COrlixXView::RedactLikeSelection() { return false; }
void COrlixXView::EndBatch() { batchMarkupRunning = false; }
void COrlixXView::ReservedNotifyF() {}
bool COrlixXView::GetRedactionReasonDescriptions(DLString&, DLString&, bool&, bool&) { return false; }
void COrlixXView::SignMarkup(const uint8_t*, int) {}
bool COrlixXView::GetSettingsText(char16_t*, int) { return false; }
bool COrlixXView::ReportTextComparePageProgress(int, int, bool, bool, intptr_t, intptr_t) { return true; }

bool COrlixXView::GetByteRange(uint8_t*, uint32_t, uint32_t) { return false; }

// ---- the generator's report

bool COrlixXView::ReportMessage(const DLMessageRecord*) { return true; }
bool COrlixXView::ReportProgress(uint8_t, int, int) { return false; }

bool COrlixXView::GetPassword(char16_t* buffer, int capacity) {
  if (buffer == nullptr || capacity < 1 || !triadManager) return false;
  DLString password;
  if (!triadManager->RequestEnginePassword(password)) return false;
  CopyTruncated(password, buffer, capacity);
  WipeSecret(password);
  return true;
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
