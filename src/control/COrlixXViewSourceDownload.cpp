// The open document's own file saved where the host or the user asks: a copy of the local
// source, written beside its target and renamed over it once whole.
#include <fstream>

#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/CControlParameters.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/ParameterKeyIndex.h"
#include "control/services/ZODFileIO.h"
#include "displaylist/document/SCFDataSecurity.h"
#include "platform/kernel/atomic_file_writer.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {

namespace {

constexpr int kDownloadSourceCommand = 153;
constexpr int kWarningCannotWrite = 15;

// An existing target is replaced only by a complete copy.
bool CopyReplacing(const DLString& from, const DLString& to) {
  std::ifstream in(kernel::NativePath(from.GetData()), std::ios::binary);
  if (!in) return false;
  kernel::AtomicFileWriter writer(to.GetData());
  if (!writer.IsOpen()) return false;
  char buffer[1 << 16];
  while (in) {
    in.read(buffer, sizeof buffer);
    if (in.gcount() > 0 && !writer.Write(buffer, static_cast<size_t>(in.gcount()))) return false;
  }
  return in.eof() && writer.Commit();
}

}  // namespace

HRESULT COrlixXView::get_DownloadOriginal(BSTR* result) {
  return Answer(parameters ? parameters->GetValue(kKeyDownloadOriginal).text : DLString(), result);
}

HRESULT COrlixXView::put_DownloadOriginal(BSTR value) {
  if (!parameters) return S_OK;
  parameters->SetParameter(u"downloadoriginal", FromBstr(value));
  // The source download command shows only while the host gives no address of its own.
  if (initialised) UpdateControlVisibility();
  return S_OK;
}

HRESULT COrlixXView::DownloadOriginalToLocalFile(BSTR LocalFileName) {
  // A host address for the original takes the place of the copy.
  if (!documentOpen || !parameters || parameters->GetValue(kKeyDownloadOriginal).text.GetLength() != 0) return S_OK;
  const DLString target = FromBstr(LocalFileName);
  // The copy names a local path: refused to untrusted callers and without the download right.
  const bool permitted =
      !CallerUntrusted() && HostPermits(kSCFRightDownloadOriginal, &CKestrolinInfo::LocalRights::downloadOriginal);
  const bool checked = permitted && CheckOutputFile(target);
  if (checked && CopyReplacing(localSourceName, target)) {
    viewEvents.Fire_DownloadOriginalSuccess(target.GetData());
    return S_OK;
  }
  viewEvents.Fire_DownloadOriginalFailure(target.GetData());
  if (!checked) return S_OK;
  DLString message(u"Could not write to file: ");
  message += target;
  errorManager->AddEngineError(kWarningCannotWrite, message);
  errorManager->CollectEngineErrors();
  if (errorManager->CountUnshownErrors() > 0) errorManager->DisplayErrors();
  return S_OK;
}

void COrlixXView::DownloadOriginalToLocalFile() {
  if (!IsCommandAvailable(kDownloadSourceCommand) || !fileIO) return;
  DLString name;
  if (!fileIO->BrowseDownloadOriginal(name)) return;
  DownloadOriginalToLocalFile(ToBstr(name).Get());
}

}  // namespace OXU
