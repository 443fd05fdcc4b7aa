#include "control/services/CIncompleteXDLResolver.h"

#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "control/services/CIntegrationDoc.h"
#include "foundation/FileIO.h"
#include "foundation/WarningList.h"
#include "foundation/XMLTree.h"
#include "platform/kernel/crt_files.h"
#include "platform/kernel/files.h"
#include "platform/kernel/utf16_path.h"
#include "platform/win/Win.h"

namespace OXU {

namespace {

// Posted to the control window with the document's key when the complete copy arrived.
constexpr UINT kPackageCompleted = WM_USER + 103;

}  // namespace

struct CIncompleteXDLResolver::State {
  std::mutex lock;
  CIntegrationDoc* document = nullptr;
  DLString indexPath;
  DLString completeFolder;
  DLString completedIndexPath;
  std::thread thread;
  bool started = false;
  bool validPackage = false;
  bool pending = false;
  HWND window = nullptr;
};

CIncompleteXDLResolver::CIncompleteXDLResolver(const DLString& indexPath, CIntegrationDoc* document)
    : state_(std::make_unique<State>()) {
  state_->document = document;
  state_->indexPath = indexPath;
  ReadIndex();
}

CIncompleteXDLResolver::~CIncompleteXDLResolver() { Stop(); }

void CIncompleteXDLResolver::ReadIndex() {
  State& s = *state_;
  s.validPackage = s.pending = false;
  if (_waccess(s.indexPath.GetData(), 0) != 0) return;
  // Looking at the index is no part of any operation: it leaves no warning behind, and takes
  // none away that the user's operations gathered.
  DLDiscardedWarnings lookingOnly;
  System::FileIOBuffered io;
  CXMLTree tree;
  if (tree.ReadFile(s.indexPath.GetData(), CXMLFileAccess{&io, false, false, nullptr, XMLReading::kWellFormed}) &&
      tree.GetChildValue(u"OXUDLDocument").GetLength() > 0) {
    s.validPackage = true;
    s.pending = tree.GetChildValue(u"SinglePageXDL").GetLength() > 0;
  }
}

void CIncompleteXDLResolver::Start() {
  std::lock_guard<std::mutex> lock(state_->lock);
  if (state_->started) return;
  try {
    state_->thread = std::thread(&CIncompleteXDLResolver::Resolve, this);
    state_->started = true;
  } catch (const std::system_error&) {
    // Without a thread the package's parts still come one by one through missing-part requests.
  }
}

bool CIncompleteXDLResolver::PrepareFolder() {
  State& s = *state_;
  if (_waccess(s.indexPath.GetData(), 0) != 0) return false;
  DLString index = s.indexPath;
  DLString folder(index.GetFolder());
  folder += u"\\complete";
  folder += s.document->GetKey();
  folder += u"\\";
  // A folder left from an earlier run is not taken over.
  if (!CreateDirectoryW(folder.GetData(), nullptr)) return false;
  std::lock_guard<std::mutex> lock(s.lock);
  s.completeFolder = folder;
  s.completedIndexPath.Empty();
  return true;
}

void CIncompleteXDLResolver::Resolve(CIncompleteXDLResolver* resolver) {
  if (resolver == nullptr || resolver->state_->document == nullptr || !resolver->PrepareFolder()) return;
  State& s = *resolver->state_;
  DLString indexPath;
  if (!s.document->GetCompleteXDL(s.completeFolder, indexPath)) return;
  HWND window;
  {
    std::lock_guard<std::mutex> lock(s.lock);
    s.completedIndexPath = indexPath;
    s.pending = false;
    window = s.window;
  }
  if (window != nullptr) PostMessageW(window, kPackageCompleted, static_cast<WPARAM>(s.document->GetKey().ToInt()), 0);
}

void CIncompleteXDLResolver::Stop() {
  State& s = *state_;
  if (s.thread.joinable()) s.thread.join();
  s.started = false;
  if (s.completeFolder.GetLength() > 0) DeleteCompletedCopy();
  s.validPackage = s.pending = false;
  s.indexPath.Empty();
  s.completeFolder.Empty();
  s.completedIndexPath.Empty();
}

void CIncompleteXDLResolver::DeleteCompletedCopy() {
  // Everything the copy holds lies in the folder this resolver made for it; nothing outside it
  // is touched, whatever its index names.
  std::error_code ignored;
  std::filesystem::remove_all(kernel::NativePath(state_->completeFolder.GetData()), ignored);
}

bool CIncompleteXDLResolver::IsValidPackage() const {
  std::lock_guard<std::mutex> lock(state_->lock);
  return state_->validPackage;
}

bool CIncompleteXDLResolver::IsPending() const {
  std::lock_guard<std::mutex> lock(state_->lock);
  return state_->pending;
}

void CIncompleteXDLResolver::SetNotificationWindow(HWND window) {
  std::lock_guard<std::mutex> lock(state_->lock);
  state_->window = window;
}

DLString CIncompleteXDLResolver::GetCompletedPackagePath() const {
  std::lock_guard<std::mutex> lock(state_->lock);
  return state_->completedIndexPath;
}

}  // namespace OXU
