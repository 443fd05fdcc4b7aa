/*
 * Opens a source into a document that has a view and a controller but no window, and exports that
 * document. Attach swaps the application's callback for the environment's own and Detach puts the
 * saved one back. Open works out the format, can have the controller show a page as a check, and
 * lets the warning list overrule success. The exports build a controller for the one call and
 * return a result code.
 */
#include "compare/ZODEnvironment.h"

#include <fstream>
#include <iterator>

#include "displaylist/elements/ZODTypeCodes.h"
#include "export/CCSFExporter.h"
#include "export/CPDFExporter.h"
#include "foundation/AutoRecognize.h"
#include "foundation/SecretWipe.h"
#include "foundation/WarningList.h"
#include "generator/CDisplayListApp.h"
#include "generator/ModuleFolders.h"
#include "platform/kernel/crt_files.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {
namespace {

// The zoom range and viewport of a view that only ever goes to one page.
constexpr float kSmallestZoom = 1.0f;
constexpr float kLargestZoom = 1000000.0f;
constexpr RECT kViewport{0, 0, 1000, 1000};

bool IsSecureContainer(const DLString& format) { return format.CompareNoCase(u"csf") == 0; }

// A format without its leading point.
DLString WithoutPoint(const DLString& format) {
  if (format.GetLength() == 0 || format.GetAt(0) != u'.') return format;
  return format.Mid(1, format.GetLength() - 1);
}

DLString ExtensionOf(const DLString& path) {
  DLString copy(path);
  return WithoutPoint(DLString(copy.GetExtension()));
}

}  // namespace

EnvironmentUICallback::~EnvironmentUICallback() { WipeSecret(password_); }

bool EnvironmentUICallback::RequestPageForTextSearch(int, int page) {
  if (environment_ == nullptr) return false;
  environment_->GetDocument().CreatePageSlot(page);
  return true;
}

// With no password set the buffer is left untouched. The network password given to Open goes
// straight to the container and is not stored here.
bool EnvironmentUICallback::GetNetworkDocumentPassword(char16_t* buffer, int capacity) {
  if (password_.GetLength() == 0) return false;
  CopyTruncated(password_, buffer, capacity);
  return true;
}

ZODEnvironment::ZODEnvironment() = default;

// Detaching gives the application its own callback back; an environment never attached
// leaves the application alone.
ZODEnvironment::~ZODEnvironment() { Detach(); }

// The callback in place is saved for Detach before it is replaced. A second call has to return
// early, or it would save the environment's own callback as the one to restore.
void ZODEnvironment::Attach() {
  if (attached_ || application_ == nullptr) return;
  savedCallback_ = application_->GetUICallback();
  application_->SetUICallback(&uiCallback_);
  view_.CreateMagnifier();
  document_.SetReportCallback(&generatorCallback_);
  document_.SetOwner(application_);
  view_.SetOwner(application_);
  controller_.SetOwner(application_);
  LinkTriad();
  attached_ = true;
}

// The flag lets Attach and a later page check both call this without joining the three twice.
void ZODEnvironment::LinkTriad() {
  if (linked_) return;
  view_.AttachDocument(&document_);
  controller_.AttachView(&view_);
  controller_.AttachRedlineableView(&view_);
  linked_ = true;
}

void ZODEnvironment::Detach() {
  if (!attached_) return;
  if (linked_) {
    controller_.DetachRedlineableView(&view_);
    controller_.DetachView(&view_);
    view_.DetachDocument(&document_);
    linked_ = false;
  }
  // The application gets its own callback back here rather than through its release, which
  // would write the viewer's settings back as a side effect of every report.
  if (application_ != nullptr) application_->SetUICallback(savedCallback_);
  attached_ = false;
  memoryFile_.clear();
  memoryFile_.shrink_to_fit();
}

bool ZODEnvironment::Open(const DLString& path, int page, const DLString& password, const DLString& networkPassword,
                          const DLString& redactionPassword, bool fromMemory) {
  secureStatus_ = 0;
  bool result = fromMemory ? OpenFromMemory(path, password, networkPassword, redactionPassword)
                           : OpenFromFile(path, password, networkPassword, redactionPassword);
  // The page is checked for sources opened from a file; an open from memory ignores the page
  // number.
  if (result && !fromMemory && page >= 0) result = ShowsPage(page);
  // Runs after a failed open too, so the last warning's code is kept either way. A warning that
  // fails the open does not close the document.
  if (CheckWarnings()) result = false;
  return result;
}

// The whole file is read into memoryFile_, which stays filled after a good open until Detach and
// is emptied when the document refuses it.
bool ZODEnvironment::OpenFromMemory(const DLString& path, const DLString& password, const DLString& networkPassword,
                                    const DLString& redactionPassword) {
  std::ifstream in(kernel::NativePath(path.GetData()), std::ios::binary);
  if (!in) return false;
  memoryFile_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) {
    memoryFile_.clear();
    return false;
  }
  DLString format = ExtensionOf(path);
  if (!IsDocumentOwnKind(format)) {
    CAutoRecognize recognizer(nullptr);
    recognizer.RecognizeBuffer(memoryFile_.data(), memoryFile_.size(), format);
  }
  const auto length = static_cast<uint32_t>(memoryFile_.size());
  bool opened;
  if (IsSecureContainer(format)) {
    const SCFRedactionChoice choice{redactionPassword.GetLength() > 0 ? redactionPassword.GetData() : nullptr};
    secureStatus_ = document_.OpenContainer(memoryFile_.data(), length, password, networkPassword, choice);
    opened = secureStatus_ == 0;
  } else {
    opened = document_.OpenMemory(memoryFile_.data(), length, format);
  }
  if (!opened) memoryFile_.clear();
  return opened;
}

bool ZODEnvironment::OpenFromFile(const DLString& path, const DLString& password, const DLString& networkPassword,
                                  const DLString& redactionPassword) {
  // The document's own kinds go by their extension; other sources by what they hold.
  DLString format = ExtensionOf(path);
  if (!IsDocumentOwnKind(format)) {
    CAutoRecognize recognizer(nullptr);
    recognizer.RecognizeFile(path.GetData(), format);
    // Without this, an answer such as ".csf" would not match in IsSecureContainer.
    format = WithoutPoint(format);
  }
  if (!IsSecureContainer(format)) return document_.OpenSourceFile(path, format);
  // The container's check and its opening are one step: a container that fails its check is
  // not opened, and its status stays.
  const SCFRedactionChoice choice{redactionPassword.GetLength() > 0 ? redactionPassword.GetData() : nullptr};
  secureStatus_ = document_.OpenContainer(path, password, networkPassword, choice);
  return secureStatus_ == 0;
}

bool ZODEnvironment::ShowsPage(int page) {
  LinkTriad();
  view_.SetZoomRange(kSmallestZoom, kLargestZoom);
  // No window gives the view a size, so a fixed one is used when it has none.
  view_.SetViewportIfEmpty(kViewport);
  controller_.GotoPage(page);
  if (!document_.IsPageLoaded(page)) return false;
  ZODPage* shown = document_.GetPage(page);
  if (shown == nullptr) return false;
  ZODElementGroup& elements = shown->GetDisplayList();
  elements.Rewind();
  if (elements.FindNextByType(TypeCode::kHeader) == nullptr) return false;
  elements.Rewind();
  if (elements.FindNextByType(TypeCode::kEnd) == nullptr) return false;
  // The header and the end are two elements by themselves, so a page needs a third to count as
  // having content.
  return elements.GetCount() > 2;
}

// The last entry alone decides: kinds 5 then 36 pass, 36 then 5 do not. As the list is not
// cleared, entries made before this open count as well. With an empty list lastWarning_ keeps its
// earlier value.
bool ZODEnvironment::CheckWarnings() {
  const std::vector<DLWarning> entries = GetWarningList().GetEntries();
  if (entries.empty()) return false;
  lastWarning_ = entries.back().kind;
  return lastWarning_ != kHarmlessWarning;
}

int ZODEnvironment::AppendSourceDocument(const DLString& path, const DLString& type, int position, int count) {
  return document_.AppendSourceDocument(path, type, position, count, false);
}

int ZODEnvironment::BuildTableOfContents(const std::vector<ZODContentsEntry>& entries, const DLString& heading) {
  return document_.BuildTableOfContents(entries, heading);
}

// Turns the exporter's exception into kExportFailed, so callers see it as a result code. The OXU::
// prefix picks the free function, which this member's name would otherwise hide.
int ZODEnvironment::RunExport(ZODBaseExporter& exporter, const DLString& output) {
  try {
    return OXU::RunExport(exporter, output);
  } catch (ZODBaseExporter::ExportExceptionCode) {
    return kExportFailed;
  }
}

// The controller is given the addresses of this environment's document and markups, so it must not
// outlive the environment.
DocumentExportController ZODEnvironment::MakeExportController() {
  return DocumentExportController(&document_, &markups_,
                                  application_ != nullptr ? application_->GetRedlineableApp() : nullptr, nullptr);
}

int ZODEnvironment::ExportCSF(const DLString& output, const DLString* securityFile) {
  DocumentExportController controller = MakeExportController();
  CCSFExporter exporter(&controller);
  // A security file that cannot be read does not stop the export, which then goes on without it.
  if (securityFile != nullptr && _waccess(securityFile->GetData(), kAccessRead) == 0)
    exporter.SetSecurityFile(*securityFile);
  return RunExport(exporter, output);
}

int ZODEnvironment::ExportPDF(const DLString& output) {
  DocumentExportController controller = MakeExportController();
  CPDFExporter exporter(&controller, 0);
  return RunExport(exporter, output);
}

}  // namespace OXU
