/*
 * Binds a loader library at run time and passes the host's calls on to it. Load must succeed
 * first: it opens the library, finds the create and destroy entries and lets the derived class
 * bind its own. CreateInstance then yields the opaque pointer that the other calls take, and
 * DestroyInstance ends it. A missing entry point is a null pointer that each wrapper tests before
 * it calls through Guarded.
 */
#include "generator/CLoader2DLDLL.h"

#include "generator/ModuleFolders.h"
#include "platform/kernel/modules.h"

namespace OXU {

namespace {

// A loader is outside code: whatever it throws ends at the call, which then failed.
template <typename Call>
bool Guarded(Call call) {
  // The result is the call's own answer; callers whose entry has no useful answer return true from
  // the lambda and ignore it.
  try {
    return call();
  } catch (...) {
    return false;
  }
}

// "Abc" becomes "abc.dll" and "Abc.DLL" becomes "abc.dll", while another extension stays. Where
// file names are case-sensitive, the library must therefore be stored under a lower-case name.
DLString LibraryFileName(const DLString& name) {
  DLString file = LowerCased(name);
  DLString extension(file);
  const char16_t* dot = extension.GetExtension();
  if (!dot || !*dot) file += u".dll";
  return file;
}

}  // namespace

CDLLInterface::CDLLInterface(const DLString& name) : name_(LibraryFileName(name)) {}

CDLLInterface::~CDLLInterface() {
  // Instances run on the library's code, so they must be destroyed before this object goes.
  if (module_) FreeLibrary(module_);
  module_ = nullptr;
  create_ = nullptr;
  destroy_ = nullptr;
}

FARPROC CDLLInterface::Find(const char* entry) const { return module_ ? GetProcAddress(module_, entry) : nullptr; }

bool CDLLInterface::Load(HMODULE hostModule, const DLString& folder) {
  const DLString base = folder.GetLength() > 0 ? WithTrailingSeparator(folder) : GetModuleFolder(hostModule);
  module_ = LoadLibraryW(Concat(base, name_).GetData());
  if (!module_) {
    create_ = nullptr;
    destroy_ = nullptr;
    return false;
  }
  create_ = reinterpret_cast<CreateEntry>(Find("CreateDLL"));
  destroy_ = reinterpret_cast<DestroyEntry>(Find("DestroyDLL"));
  // Only CreateDLL is required here; without DestroyDLL, DestroyInstance does nothing. The module
  // handle is kept on failure for the destructor to free.
  if (!create_) return false;
  // The base version answers false, so Load can succeed only for a class that overrides it.
  return BindEntryPoints();
}

void* CDLLInterface::CreateInstance(HMODULE hostModule, IDLInsertInterface* target) {
  if (!create_) return nullptr;
  void* instance = nullptr;
  Guarded([&] {
    // If the loader throws, the assignment never happens and the null set above is returned.
    instance = create_(hostModule, module_, target);
    return true;
  });
  return instance;
}

void CDLLInterface::DestroyInstance(void* instance) {
  if (!destroy_) return;
  Guarded([&] {
    destroy_(instance);
    return true;
  });
}

bool CLoader2DLDLL::BindEntryPoints() {
  if (!GetModule()) return false;
  openFile_ = reinterpret_cast<OpenFileEntry>(Find("LOADER2DL_OpenFile"));
  openFileMemory_ = reinterpret_cast<OpenFileMemoryEntry>(Find("LOADER2DL_OpenFileMemory"));
  readPage_ = reinterpret_cast<ReadPageEntry>(Find("LOADER2DL_ReadPage"));
  closeFile_ = reinterpret_cast<CloseFileEntry>(Find("LOADER2DL_CloseFile"));
  getPageName_ = reinterpret_cast<GetPageNameEntry>(Find("LOADER2DL_GetPageName"));
  renderBlocks_ = reinterpret_cast<RenderBlocksEntry>(Find("LOADER2DL_RenderBlocks"));
  loadBookMarks_ = reinterpret_cast<LoadBookMarksEntry>(Find("LOADER2DL_LoadBookMarks"));
  export3DPDF_ = reinterpret_cast<Export3DPDFEntry>(Find("LOADER2DL_Export3DPDF"));
  // The other five entries are optional, so a loader without them still binds.
  return openFile_ && readPage_ && closeFile_;
}

void CLoader2DLDLL::ClearEntryPoints() {
  openFile_ = nullptr;
  openFileMemory_ = nullptr;
  readPage_ = nullptr;
  closeFile_ = nullptr;
  getPageName_ = nullptr;
  renderBlocks_ = nullptr;
  loadBookMarks_ = nullptr;
  export3DPDF_ = nullptr;
}

bool CLoader2DLDLL::OpenFile(void* instance, const DLString& path, int32_t* pageCount, const DLString& type) {
  if (!openFile_) return false;
  // The loader's signature demands this output, but its value is dropped; the page count goes
  // straight to the caller's pointer. Any non-zero byte counts as success.
  int32_t scratch = 0;
  return Guarded([&] { return openFile_(instance, path.GetData(), &scratch, pageCount, type.GetData()) != 0; });
}

bool CLoader2DLDLL::OpenFileMemory(void* instance, const void* memory, int32_t* pageCount, const DLString& type) {
  if (!openFileMemory_) return false;
  int32_t scratch = 0;
  return Guarded([&] { return openFileMemory_(instance, memory, &scratch, pageCount, type.GetData()) != 0; });
}

bool CLoader2DLDLL::ReadPage(void* instance, int page) {
  if (!readPage_) return false;
  // Lives only for this call; a page name is asked for through GetPageName.
  char16_t name[kReadPageBufferCapacity] = {};
  return Guarded([&] { return readPage_(instance, page, name, kReadPageBufferCapacity) != 0; });
}

void CLoader2DLDLL::CloseFile(void* instance) {
  if (!closeFile_) return;
  Guarded([&] {
    closeFile_(instance);
    return true;
  });
}

bool CLoader2DLDLL::GetPageName(void* instance, int page, char16_t* buffer, int capacity) {
  if (!getPageName_ || !buffer || capacity < 1) return false;
  const bool named = Guarded([&] { return getPageName_(instance, page, buffer, capacity) != 0; });
  // Runs after a refusal or a throw as well, so the buffer is terminated in each case; with a
  // capacity of 256, at most 255 characters remain.
  buffer[capacity - 1] = u'\0';
  return named;
}

void CLoader2DLDLL::LoadBookMarks(void* instance) {
  if (!loadBookMarks_) return;
  Guarded([&] {
    loadBookMarks_(instance);
    return true;
  });
}

// The three values are handed to the loader unchanged and unchecked.
bool CLoader2DLDLL::Export3DPDF(void* instance, intptr_t a, intptr_t b, intptr_t c) {
  if (!export3DPDF_) return false;
  return Guarded([&] { return export3DPDF_(instance, a, b, c) != 0; });
}

}  // namespace OXU
