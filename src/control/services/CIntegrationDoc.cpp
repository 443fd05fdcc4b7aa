/*
 * Fetches one document through the integration and records which form it came in: a memory block,
 * byte-range reading or a local file. The calls convert the id and version to integration texts,
 * and copy the answer back only when the integration reports success. A local path that looks like
 * a package also gets a resolver, whose thread calls back into GetCompleteXDL while the control
 * goes on using the document. SetForceCompletion therefore has to come before Fetch if that call
 * is to start the thread. The file path is read and written under its own lock.
 */
#include "control/services/CIntegrationDoc.h"

#include <atomic>

#include "control/services/CIncompleteXDLResolver.h"
#include "control/services/CIntegration.h"
#include "control/services/IIntegrationOwner.h"
#include "foundation/FileIO.h"
#include "foundation/PlainFileName.h"
#include "foundation/XMLTree.h"
#include "platform/kernel/crt_files.h"

namespace OXU {

namespace {

// Keys identify integration documents for the life of the process; the control records the
// opened document under its key and the package resolver's message carries it as a number.
std::atomic<int32_t> nextDocumentKey{1};

// Empty names are dropped silently, since most index entries are optional. Duplicates are kept:
// two pages naming the same font file list it twice, and it is then requested and checked twice.
void AddPartName(const DLString& name, std::vector<DLString>& names) {
  if (name.GetLength() > 0 && IsPlainFileName(std::u16string_view(name.GetData(), name.GetLength())))
    names.push_back(name);
}

}  // namespace

// The integration and the owner are kept as plain pointers and never deleted here, so both must
// outlive the document. Either may be null.
CIntegrationDoc::CIntegrationDoc(CIntegration* integration, const DLString& documentId, const DLString& version,
                                 IIntegrationOwner* owner)
    : owner_(owner), integration_(integration), documentId_(documentId), version_(version) {
  Initialize();
}

// The reset joins the resolver's thread while all members still exist. Left to the implicit order,
// key_, declared after resolver_, would be destroyed first, though the thread still reads it for
// its message. The destructor can therefore block until a running integration call returns.
CIntegrationDoc::~CIntegrationDoc() { resolver_.reset(); }

void CIntegrationDoc::Initialize() {
  // fetch_add returns the value before the increment, so the first document gets "1" and the next
  // "2", even when documents are created on several threads.
  key_ = DLString(static_cast<int>(nextDocumentKey.fetch_add(1)));
  resolver_.reset();
  SetFilePath(DLString());
  extension_.Empty();
  dataSize_ = 0;
  data_ = nullptr;
  forceCompletion_ = false;
  byteRange_ = false;
}

// Returns a copy, because a reference would be read after the lock is released.
DLString CIntegrationDoc::GetFilePath() const {
  std::lock_guard<std::mutex> lock(pathLock_);
  return filePath_;
}

void CIntegrationDoc::SetFilePath(const DLString& path) {
  std::lock_guard<std::mutex> lock(pathLock_);
  filePath_ = path;
}

bool CIntegrationDoc::IsInMemory() const { return documentId_.GetLength() > 0 && data_ != nullptr && dataSize_ != 0; }

// If the integration refuses, everything from an earlier fetch stays as it was.
bool CIntegrationDoc::Fetch() {
  if (integration_ == nullptr || documentId_.GetLength() == 0) return false;
  IntegrationText path;
  IntegrationText extension;
  const uint8_t* data = nullptr;
  uint64_t size = 0;
  bool byteRanges = false;
  if (!integration_->Intg_GetFile(ToIntegrationText(documentId_), ToIntegrationText(version_), 0, path, data, size,
                                  extension, byteRanges))
    return false;
  extension_ = FromIntegrationText(extension);
  const DLString localPath = FromIntegrationText(path);
  SetFilePath(localPath);
  // A memory block takes precedence over byte ranges and over a package path; it needs both a
  // pointer and a size. The block is not copied and remains the integration's.
  if (data != nullptr && size != 0) {
    data_ = data;
    dataSize_ = size;
    return true;
  }
  // Drops a block from an earlier fetch, so that IsInMemory does not go on reporting it.
  data_ = nullptr;
  dataSize_ = 0;
  if (byteRanges) {
    byteRange_ = true;
  } else if (localPath.Find(u"xdl") >= 0) {
    // A package may come page by page; its resolver completes it when the host asked for that.
    if (!resolver_) resolver_ = std::make_unique<CIncompleteXDLResolver>(localPath, this);
    // The window is set before the thread can start, since the thread reads it once when the copy
    // is complete and posts nothing if it is null.
    resolver_->SetNotificationWindow(owner_ != nullptr ? owner_->GetControlWindow() : nullptr);
    if (resolver_->IsPending() && forceCompletion_ && resolver_->IsValidPackage()) resolver_->Start();
  }
  return true;
}

// `name` goes in as the reference's name and comes out as a local path; on failure it keeps the
// name.
bool CIntegrationDoc::GetDL(DLString& name, int32_t number) {
  if (integration_ == nullptr || documentId_.GetLength() == 0) return false;
  IntegrationText localPath;
  if (!integration_->Intg_GetDL(ToIntegrationText(documentId_), ToIntegrationText(version_),
                                ToIntegrationText(name), localPath, number))
    return false;
  name = FromIntegrationText(localPath);
  return true;
}

bool CIntegrationDoc::GetMissingXDL(DLString& path, int32_t part) {
  if (integration_ == nullptr || documentId_.GetLength() == 0) return false;
  IntegrationText newPath;
  if (!integration_->Intg_GetMissingXDL(ToIntegrationText(documentId_), ToIntegrationText(version_), part, newPath))
    return false;
  path = FromIntegrationText(newPath);
  // Later GetFilePath calls answer with the new path, not the one from Fetch.
  SetFilePath(path);
  return true;
}

bool CIntegrationDoc::GetDisplayName(DLString& name) {
  if (integration_ == nullptr || documentId_.GetLength() == 0) return false;
  IntegrationText answer;
  if (!integration_->Intg_GetDocDisplayName(ToIntegrationText(documentId_), ToIntegrationText(version_), answer))
    return false;
  name = FromIntegrationText(answer);
  return true;
}

bool CIntegrationDoc::GetCompleteXDL(const DLString& folder, DLString& indexPath) {
  if (integration_ == nullptr || documentId_.GetLength() == 0) return false;
  const IntegrationText id = ToIntegrationText(documentId_);
  const IntegrationText version = ToIntegrationText(version_);
  const IntegrationText target = ToIntegrationText(folder);
  IntegrationText answer;
  if (!integration_->Intg_GetCompleteXDL(id, version, target, answer)) return false;
  indexPath = FromIntegrationText(answer);
  if (indexPath.GetLength() == 0) return false;
  std::vector<DLString> names;
  if (!ListPackageParts(indexPath, names)) {
    indexPath.Empty();
    return false;
  }
  IntegrationTextList parts;
  for (const DLString& name : names) parts.push_back(ToIntegrationText(name));
  // The result is ignored on purpose: the check of each file below decides whether the copy is
  // complete.
  integration_->Intg_GetDLs(id, version, parts, target);
  // A copy with a part missing is no complete package: nothing switches to it.
  for (const DLString& name : names) {
    DLString file = folder;
    file += u"\\";
    file += name;
    // Mode 0 asks only whether the file exists.
    if (_waccess(file.GetData(), 0) != 0) {
      indexPath.Empty();
      return false;
    }
  }
  return true;
}

// Names are appended and the result looks at the whole list, so callers pass an empty one. An
// index with TextIndex "t" and one page with PageId "p1" and RasterId "r1" gives t, p1, r1.
bool ListPackageParts(const DLString& indexFile, std::vector<DLString>& names) {
  System::FileIOBuffered io;
  CXMLTree tree;
  if (!tree.ReadFile(indexFile.GetData(), CXMLFileAccess{&io, false, false, nullptr, XMLReading::kWellFormed}))
    return false;
  AddPartName(tree.GetChildValue(u"TextIndex"), names);
  AddPartName(tree.GetChildValue(u"FontFile"), names);
  if (const CXMLElement* pages = tree.FindChild(u"PageList")) {
    for (int i = 0; i < pages->GetChildCount(); ++i) {
      const CXMLElement* page = pages->GetChild(i);
      // Children can be nodes other than elements, which carry no part names.
      if (page->GetKind() != XMLNodeElement) continue;
      AddPartName(page->GetChildValue(u"PageId"), names);
      AddPartName(page->GetChildValue(u"FontFile"), names);
      const CXMLElement* rasters = page->FindChild(u"RasterFileList");
      // A page without a raster list is normal; the null test in the condition skips the loop.
      for (int r = 0; rasters != nullptr && r < rasters->GetChildCount(); ++r) {
        const CXMLElement* raster = rasters->GetChild(r);
        if (raster->GetKind() == XMLNodeElement && raster->GetName().EqualsNoCase(u"RasterFile"))
          AddPartName(raster->GetChildValue(u"RasterId"), names);
      }
    }
  }
  return !names.empty();
}

}  // namespace OXU
