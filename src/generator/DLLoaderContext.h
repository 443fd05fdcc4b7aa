// One opened source and the loader instance that reads it. A non-concurrent loader may lose the
// instance to another document; the registry then opens the source again in a new instance.
// Instances are freed only by their library, and always after LOADER2DL_CloseFile.
#pragma once

#include "foundation/DLString.h"
#include "foundation/OXUSmartPtr.h"
#include "generator/CLoader2DLDLL.h"

namespace OXU {

class DLLoaderContext {
 public:
  DLLoaderContext(void* instance, const void* memory, const DLString& file, const DLString& type,
                  const OXUSmartPtr<CLoader2DLDLL>& loader, IDLInsertInterface* target);
  // Closes the instance.
  virtual ~DLLoaderContext();
  DLLoaderContext(const DLLoaderContext&) = delete;
  DLLoaderContext& operator=(const DLLoaderContext&) = delete;

  OXUSmartPtr<CLoader2DLDLL> GetLoader() const { return loader_; }
  void* GetInstance() const { return instance_; }
  // Closes the current instance, if any, and keeps the new one (which may be null).
  void SetInstance(void* instance);
  const void* GetMemory() const { return memory_; }
  const DLString& GetFile() const { return file_; }
  const DLString& GetType() const { return type_; }
  const DLString& GetLoaderName() const { return loaderName_; }
  IDLInsertInterface* GetInsertTarget() const { return target_; }

  // While a call into the instance runs, the instance must stay: a source read inside it (an
  // external reference) may not take it away.
  bool IsBusy() const { return busy_ > 0; }
  void EnterCall() { ++busy_; }
  void LeaveCall() { --busy_; }

 private:
  void* instance_;
  const void* memory_;
  DLString file_;
  DLString type_;
  DLString loaderName_;
  IDLInsertInterface* target_;
  OXUSmartPtr<CLoader2DLDLL> loader_;
  int busy_ = 0;
};

}  // namespace OXU
