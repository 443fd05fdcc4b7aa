#include "hosts/view/MarkupKeeping.h"

#include <unistd.h>

#include <filesystem>

#include "platform/kernel/user_folders.h"

namespace oxu::view {

namespace {

HWND hostWindow = nullptr;
IOrlixClientXView_1* keptViewer = nullptr;
WNDPROC previousProcedure = nullptr;
bool asking = false;
bool closeWaiting = false;

bool HasUnsavedMarkup() {
  LONG dirty = 0;
  return keptViewer != nullptr && SUCCEEDED(keptViewer->get_MarkupEditDirty(&dirty)) && dirty != 0;
}

}  // namespace

std::string MarkupFolderFor(const std::string& document) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(document, error);
  const std::string beside = error ? std::string() : absolute.parent_path().string();
  if (!beside.empty() && ::access(beside.c_str(), W_OK | X_OK) == 0) return beside;
  const std::string data = kernel::UserFolder(kernel::UserFolderKind::kData);
  if (data.empty()) return {};
  const std::string own = data + "/OXU";
  return kernel::MakeUserFolders(own) ? own : std::string();
}

void MarkupKeeping::Start(HWND host, IOrlixClientXView_1* viewer) {
  hostWindow = host;
  keptViewer = viewer;
  previousProcedure = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MarkupKeeping::Procedure)));
}

void MarkupKeeping::Stop() {
  keptViewer = nullptr;
  closeWaiting = false;
}

bool MarkupKeeping::MayClose() {
  if (!HasUnsavedMarkup()) return true;
  asking = true;
  LONG cancelled = 0;
  keptViewer->CloseMarkupEdit(1, &cancelled);
  asking = false;
  return cancelled == 0;
}

void MarkupKeeping::AfterMessage() {
  if (!closeWaiting || hostWindow == nullptr || !IsWindow(hostWindow) || !IsWindowEnabled(hostWindow)) return;
  closeWaiting = false;
  PostMessageW(hostWindow, WM_CLOSE, 0, 0);
}

LRESULT MarkupKeeping::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE && HasUnsavedMarkup()) {
    // A repeated request while the question shows is answered by it.
    if (asking) return 0;
    // A dialog of the control is up (the window is disabled under it): the request is asked once
    // that has ended.
    if (!IsWindowEnabled(hwnd)) {
      closeWaiting = true;
      return 0;
    }
    if (!MayClose()) return 0;
  }
  if (message == WM_DESTROY) PostQuitMessage(0);
  return CallWindowProcW(previousProcedure, hwnd, message, wParam, lParam);
}

}  // namespace oxu::view
