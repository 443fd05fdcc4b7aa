// A loader library bound by file name: the library object with its instance entry points
// (CDLLInterface) and its loader flavour with the LOADER2DL_ entry points. A loader is a
// shared library of its own; the host creates one instance per open source and drives it
// through these entry points, and the loader calls back through the host's DLGEN_DLInsert.
// Every call into the library is guarded: nothing it throws reaches the host.
#pragma once

#include <cstdint>

#include "foundation/DLString.h"
#include "generator/IDLInsertInterface.h"
#include "platform/wintypes.h"

namespace OXU {

// The page-name buffer of a page read, and the buffer of a page-name query.
constexpr int kReadPageBufferCapacity = 1024;
constexpr int kPageNameCapacity = 256;

class CDLLInterface {
 public:
  using CreateEntry = void* (*)(HMODULE host, HMODULE self, IDLInsertInterface* target);
  using DestroyEntry = void (*)(void* instance);

  // The name is kept lower-cased, with ".dll" appended when it has no extension.
  explicit CDLLInterface(const DLString& name);
  // Frees the library when it was loaded.
  virtual ~CDLLInterface();
  CDLLInterface(const CDLLInterface&) = delete;
  CDLLInterface& operator=(const CDLLInterface&) = delete;

  // Loads the library from the folder (the host module's folder when empty) and binds its
  // entry points. False when it cannot be loaded, lacks CreateDLL or does not bind; a library
  // that was loaded stays loaded until this object goes.
  bool Load(HMODULE hostModule, const DLString& folder);
  // A new instance, or null (also without CreateDLL, or when it throws).
  virtual void* CreateInstance(HMODULE hostModule, IDLInsertInterface* target);
  virtual void DestroyInstance(void* instance);
  virtual bool BindEntryPoints() { return false; }
  virtual void ClearEntryPoints() {}

  const DLString& GetName() const { return name_; }
  HMODULE GetModule() const { return module_; }

 protected:
  FARPROC Find(const char* entry) const;

 private:
  HMODULE module_ = nullptr;
  DLString name_;
  CreateEntry create_ = nullptr;
  DestroyEntry destroy_ = nullptr;
};

class CLoader2DLDLL : public CDLLInterface {
 public:
  using OpenFileEntry = uint8_t (*)(void* instance, const char16_t* path, int32_t* scratch, int32_t* pageCount,
                                    const char16_t* type);
  using OpenFileMemoryEntry = uint8_t (*)(void* instance, const void* memory, int32_t* scratch, int32_t* pageCount,
                                          const char16_t* type);
  using ReadPageEntry = uint8_t (*)(void* instance, int32_t page, char16_t* buffer, int32_t capacity);
  using CloseFileEntry = uint8_t (*)(void* instance);
  using GetPageNameEntry = uint8_t (*)(void* instance, int32_t page, char16_t* buffer, int32_t capacity);
  using RenderBlocksEntry = void (*)();
  using LoadBookMarksEntry = uint8_t (*)(void* instance);
  using Export3DPDFEntry = uint8_t (*)(void* instance, intptr_t a, intptr_t b, intptr_t c);

  explicit CLoader2DLDLL(const DLString& name) : CDLLInterface(name) {}

  // True when LOADER2DL_OpenFile, LOADER2DL_ReadPage and LOADER2DL_CloseFile are all there.
  bool BindEntryPoints() override;
  void ClearEntryPoints() override;

  // Each answers false, or does nothing, without its entry point or when the loader throws.
  bool OpenFile(void* instance, const DLString& path, int32_t* pageCount, const DLString& type);
  bool OpenFileMemory(void* instance, const void* memory, int32_t* pageCount, const DLString& type);
  // With a page-name buffer of kReadPageBufferCapacity characters the host does not read back.
  bool ReadPage(void* instance, int page);
  void CloseFile(void* instance);
  bool HasGetPageName() const { return getPageName_ != nullptr; }
  bool GetPageName(void* instance, int page, char16_t* buffer, int capacity);
  void LoadBookMarks(void* instance);
  bool Export3DPDF(void* instance, intptr_t a, intptr_t b, intptr_t c);

 private:
  OpenFileEntry openFile_ = nullptr;
  OpenFileMemoryEntry openFileMemory_ = nullptr;
  ReadPageEntry readPage_ = nullptr;
  CloseFileEntry closeFile_ = nullptr;
  GetPageNameEntry getPageName_ = nullptr;
  RenderBlocksEntry renderBlocks_ = nullptr;  // bound, never called
  LoadBookMarksEntry loadBookMarks_ = nullptr;
  Export3DPDFEntry export3DPDF_ = nullptr;
};

}  // namespace OXU
