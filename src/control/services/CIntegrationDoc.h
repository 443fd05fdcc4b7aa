// One document fetched through the integration: its id and version for the integration, where
// its file landed locally (or the in-memory block or byte-range reading that stands for it),
// and the key the control knows it by. It makes the document-scoped integration calls for that
// document, and owns the resolver that completes a partly delivered package in the background.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "foundation/DLString.h"
#include "platform/win/WinTypes.h"

namespace OXU {

class CIncompleteXDLResolver;
class CIntegration;
class IIntegrationOwner;

class CIntegrationDoc {
 public:
  CIntegrationDoc(CIntegration* integration, const DLString& documentId, const DLString& version,
                  IIntegrationOwner* owner);
  // Stops the resolver first: its thread uses this document.
  virtual ~CIntegrationDoc();
  CIntegrationDoc(const CIntegrationDoc&) = delete;
  CIntegrationDoc& operator=(const CIntegrationDoc&) = delete;

  // Each answers false at once without an integration or a document id.
  bool Fetch();
  // `name` becomes the referenced file's local path.
  bool GetDL(DLString& name, int32_t number);
  // `path` becomes the path the document continues with, and its file.
  bool GetMissingXDL(DLString& path, int32_t part);
  // On the resolver's thread: the complete package in `folder`; true only when every part its
  // index lists arrived there, else `indexPath` is empty.
  bool GetCompleteXDL(const DLString& folder, DLString& indexPath);
  bool GetDisplayName(DLString& name);

  DLString GetFilePath() const;
  void SetFilePath(const DLString& path);
  bool IsInMemory() const;
  const DLString& GetDocumentId() const { return documentId_; }
  const DLString& GetVersion() const { return version_; }
  const DLString& GetExtension() const { return extension_; }
  const uint8_t* GetData() const { return data_; }
  uint64_t GetDataSize() const { return dataSize_; }
  bool IsByteRange() const { return byteRange_; }
  // Decimal text of a number no other integration document of the process has.
  const DLString& GetKey() const { return key_; }
  bool GetForceCompletion() const { return forceCompletion_; }
  void SetForceCompletion(bool force) { forceCompletion_ = force; }
  CIncompleteXDLResolver* GetResolver() const { return resolver_.get(); }

 private:
  void Initialize();

  IIntegrationOwner* owner_;
  CIntegration* integration_;
  DLString documentId_;
  DLString version_;
  mutable std::mutex pathLock_;
  DLString filePath_;
  DLString extension_;
  uint64_t dataSize_ = 0;
  const uint8_t* data_ = nullptr;
  std::unique_ptr<CIncompleteXDLResolver> resolver_;
  bool forceCompletion_ = false;
  bool byteRange_ = false;
  DLString key_;
};

// The part names a package index lists, in order: "TextIndex" and "FontFile" under the top, then
// per page its "PageId", its "FontFile" and its rasters' "RasterId". Names that are not plain
// file names are left out (they could reach outside the package's folder). False when none.
bool ListPackageParts(const DLString& indexFile, std::vector<DLString>& names);

}  // namespace OXU
