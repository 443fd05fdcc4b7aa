// Saving the visible part of the document as a JPEG picture, to a file the host names.
#include <algorithm>
#include <filesystem>

#include "control/COrlixXView.h"
#include "control/MemberAnswers.h"
#include "control/services/CControlParameters.h"
#include "control/services/CDLOXErrorManager.h"
#include "control/services/ZODTriadManager.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {
namespace {

constexpr int kSaveViewCommand = 103;
constexpr int kSaveViewJpegCommand = 138;
constexpr int kJpegType = 0;
// Stands for the quality kept in the host's parameters. SaveViewAs passes it, and a host that
// hands -1 to SaveViewAsEx gets the same.
constexpr int kQualityOfSettings = -1;

}  // namespace

bool COrlixXView::IsOutputFileAllowed(const DLString& path) {
  // Only a local file in an existing folder, and none for a caller the host does not trust.
  if (CallerUntrusted() || path.GetLength() == 0 || path.Find(u"://") >= 0) return false;
  std::error_code error;
  const std::filesystem::path native(kernel::ToUtf8(std::u16string_view(path.GetData(), path.GetLength())));
  // The error argument keeps a missing path from throwing: the test then answers false and a new
  // file name passes, while an existing folder is refused as a target.
  if (std::filesystem::is_directory(native, error)) return false;
  const std::filesystem::path folder = native.parent_path();
  // A bare name such as view.jpg has no parent and passes; out/view.jpg passes only when out is
  // already a folder, since none is created here.
  return folder.empty() || std::filesystem::is_directory(folder, error);
}

bool COrlixXView::SaveViewAsJpeg(const DLString& path, int quality) {
  ZODCompareView* view = triadManager ? triadManager->GetView() : nullptr;
  if (view == nullptr || !IsCommandAvailable(kSaveViewJpegCommand)) return false;
  // Without parameters the quality is 1. The clamp below then bounds values from either source, so
  // 0 becomes 1 and 250 becomes 100.
  if (quality == kQualityOfSettings) quality = parameters ? parameters->GetValue(u"saveviewquality").number : 1;
  return view->SaveViewImage(path, std::clamp(quality, 1, 100));
}

HRESULT COrlixXView::SaveViewAsEx(BSTR Filename, LONG type, LONG Quality) {
  if (!IsCommandAvailable(kSaveViewCommand)) return S_OK;
  const DLString path = FromBstr(Filename);
  // The order matters: the path is checked before the save, so a refused name never reaches the
  // view.
  const bool saved = documentOpen && type == kJpegType && IsOutputFileAllowed(path) && SaveViewAsJpeg(path, Quality);
  if (saved) {
    viewEvents.Fire_SaveViewAsSuccess(path.GetData());
    return S_OK;
  }
  // A refused type or path, a closed document and a failed save all end here; an unavailable
  // command has already returned with no event.
  viewEvents.Fire_SaveViewAsFailure(path.GetData());
  errorManager->CollectEngineErrors();
  errorManager->DisplayErrors();
  return S_OK;
}

HRESULT COrlixXView::SaveViewAs(BSTR Filename, LONG type) { return SaveViewAsEx(Filename, type, kQualityOfSettings); }

}  // namespace OXU
