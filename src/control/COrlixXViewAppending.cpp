// Files that join the open document or come out of it: a source appended after its last page,
// and a file embedded in a page written where the host asks.
#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/ZODFileIO.h"
#include "control/services/ZODTriadManager.h"
#include "displaylist/document/SCFDataSecurity.h"

namespace OXU {

namespace {

constexpr int kAppendCommand = 259;

}  // namespace

bool COrlixXView::AppendSource(const DLString& given) {
  CDLOXElaborateDocument* document = triadManager ? triadManager->GetCurrentDocument() : nullptr;
  if (!documentOpen || document == nullptr || !IsCommandAvailable(kAppendCommand)) return false;
  DLString name = given;
  DLString kind;
  DLString title;
  const uint8_t* buffer = nullptr;
  uint64_t size = 0;
  bool stream = false;
  // The appended file is resolved as Filename is; the open document keeps its own kind.
  const DLString ownKind = sourceKind;
  const bool resolved = ResolveSourceFile(name, kind, buffer, size, title, stream);
  sourceKind = ownKind;
  // A secured container cannot join another document, nor can a source that is not a file.
  if (!resolved || buffer != nullptr || stream || kind.EqualsNoCase(u"csf")) return false;
  if (document->AppendSourceDocument(name, kind, -1, -1, false) <= 0) return false;
  if (allAppendedRaster && !fileIO->IsRasterKind(kind)) allAppendedRaster = false;
  appendedFlag = true;
  OnDocumentOpened();
  return true;
}

HRESULT COrlixXView::AppendFile(BSTR Filename) {
  const DLString name = FromBstr(Filename);
  if (AppendSource(name)) viewEvents.Fire_FileAppended(name.GetData());
  else viewEvents.Fire_FileAppendFailure(name.GetData());
  return S_OK;
}

HRESULT COrlixXView::ExtractEmbeddedFile(BSTR OutputName, LONG /*FileType*/, LONG Page, LONG index, LONG CreateTemp,
                                         BSTR* ActualOutputName) {
  Answer(DLString(), ActualOutputName);
  CDLOXElaborateDocument* document = triadManager ? triadManager->GetCurrentDocument() : nullptr;
  if (!documentOpen || document == nullptr) return S_OK;
  if (!HostPermits(kSCFRightDownloadOriginal, &CKestrolinInfo::LocalRights::downloadOriginal)) return S_OK;
  const DLString output = FromBstr(OutputName);
  const bool temporary = CreateTemp != 0;
  // A named output is a local path the host chose: refused to untrusted callers, and written
  // only where the control may write.
  if (!temporary && (CallerUntrusted() || !CheckOutputFile(output))) return S_OK;
  DLString written;
  if (document->ExtractEmbeddedFile(output, static_cast<int>(Page), static_cast<int>(index), temporary, written))
    Answer(written, ActualOutputName);
  return S_OK;
}

}  // namespace OXU
