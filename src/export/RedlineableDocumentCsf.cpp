// The document's secure-container export: its package sealed by the container writer. These two
// operations of ZODRedlineableDocument live with the writer, which builds on the documents.
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "displaylist/document/ZODRedlineableDocument.h"
#include "export/XDL2CSFManager.h"
#include "foundation/SystemFiles.h"

namespace OXU {

namespace {

// Results beside the package writer's (1 to 5).
constexpr int kCsfNoFolder = 3;
constexpr int kCsfNotWritten = 6;
constexpr size_t kFolderCapacity = 1024;

std::filesystem::path NativePath(const DLString& path) {
  DLString copy = path;
  return std::filesystem::path(copy.ToMultiByte(true, DLString::EncUTF8, false));
}

// A private temporary folder and everything the export put in it, gone with the object: the
// package there holds the pages in clear.
class TemporaryPackageFolder {
 public:
  TemporaryPackageFolder() {
    char16_t buffer[kFolderCapacity] = {};
    if (System::CreateTempFolder(buffer, kFolderCapacity)) folder_ = buffer;
  }
  ~TemporaryPackageFolder() {
    if (folder_.GetLength() == 0) return;
    std::error_code ignored;
    std::filesystem::remove_all(NativePath(folder_), ignored);
  }
  TemporaryPackageFolder(const TemporaryPackageFolder&) = delete;
  TemporaryPackageFolder& operator=(const TemporaryPackageFolder&) = delete;

  bool IsMade() const { return folder_.GetLength() > 0; }
  DLString IndexPath() const {
    DLString path = folder_;
    path += u"Index.xdl";
    return path;
  }

 private:
  DLString folder_;
};

}  // namespace

int ZODRedlineableDocument::ExportCsf(const DLString& csfPath, const std::vector<int>* pageList,
                                      const DLString& securityFile, const ZODLayerVisibilityTable* layerTable,
                                      int layeringMode, float fixedWidth, float fixedHeight, bool fixedSize,
                                      int packageOption, std::shared_ptr<CSCFDataSecurity> record,
                                      const DLString& unredactedIndexPath) {
  TemporaryPackageFolder folder;
  if (!folder.IsMade()) return kCsfNoFolder;
  DLString scratch;
  const int exported = ExportPackage(folder.IndexPath(), scratch, pageList, layerTable, layeringMode, fixedWidth,
                                     fixedHeight, fixedSize, packageOption);
  if (exported != 0) return exported;
  return CreateCsfFromPackage(csfPath, folder.IndexPath(), securityFile, std::move(record), true, packageOption,
                              unredactedIndexPath);
}

int ZODRedlineableDocument::CreateCsfFromPackage(const DLString& csfPath, const DLString& indexPath,
                                                 const DLString& securityFile,
                                                 std::shared_ptr<CSCFDataSecurity> record, bool finishFirst,
                                                 int, const DLString& unredactedIndexPath) {
  if (finishFirst && writer_) {
    const int ended = EndPackage();
    if (ended != 0) return ended;
  }
  // The package's files go once they are sealed (the writer is made to delete its sources).
  CXDL2CSFManager writer;
  if (securityFile.GetLength() > 0)
    return writer.PublishWithSecurityFile(securityFile.GetData(), indexPath.GetData(), csfPath.GetData(), nullptr,
                                          nullptr)
               ? 0
               : kCsfNotWritten;
  return writer.WritePackage(std::move(record), nullptr, indexPath.GetData(), csfPath.GetData(), true, nullptr,
                             nullptr, unredactedIndexPath.GetLength() > 0 ? unredactedIndexPath.GetData() : nullptr)
             ? 0
             : kCsfNotWritten;
}

}  // namespace OXU
