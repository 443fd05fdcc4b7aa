// The check every output file passes before it is written, and saving the view: what the view
// shows, as a JPEG file.
#include <algorithm>

#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/CControlParameters.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/ControlStringIds.h"
#include "control/services/ZODFileIO.h"
#include "control/services/ZODTriadManager.h"
#include "platform/kernel/files.h"
#include "platform/kernel/handles.h"

namespace OXU {

namespace {

constexpr int kSaveViewCommand = 138;
// Saving the view as an image at all; saving it as JPEG is command 138 besides.
constexpr int kSaveViewImageCommand = 103;
// The only image type the view is saved as.
constexpr LONG kViewImageJpeg = 0;

}  // namespace

// In a page, and for a caller the host marked untrusted, only the name the user chose in the
// control's own dialog may be written; elsewhere the file must be writable: an existing one is
// opened for writing and kept as it is (the output replaces it only once written), a new one is
// made and removed again.
bool COrlixXView::CheckOutputFile(const DLString& name) {
  if (!fileIO) return false;
  if (inHtmlPage || CallerUntrusted())
    return name.GetLength() > 0 && name.EqualsNoCase(fileIO->GetLastDialogFileName());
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

}  // namespace OXU
