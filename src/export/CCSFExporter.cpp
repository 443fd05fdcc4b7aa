#include "export/CCSFExporter.h"

#include <filesystem>
#include <system_error>

#include "displaylist/document/SCFDataSecurity.h"
#include "displaylist/document/ZODRedlineableDocument.h"
#include "export/IExportController.h"
#include "foundation/WarningList.h"
#include "platform/kernel/temp_files.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {

namespace {

// A package holds the pages in clear: a private folder only this user can enter. Empty when
// none could be made.
DLString NewPrivateFolder() { return DLString(kernel::CreateUniqueFolder(kernel::TempFolder(), u"DL_").c_str()); }

DLString IndexPathIn(const DLString& folder) {
  DLString path = folder;
  path += u"/Index.xdl";
  return path;
}

void RemoveFolder(DLString& folder) {
  if (folder.GetLength() == 0) return;
  std::error_code ignored;
  std::filesystem::remove_all(kernel::NativePath(folder.GetData()), ignored);
  folder.Empty();
}

}  // namespace

CCSFExporter::CCSFExporter(IExportController* controller) : CXDLExporter(controller) {
  exporterKind_ = kExporterCsf;
}

CCSFExporter::~CCSFExporter() { RemoveTemporaryFolders(); }

void CCSFExporter::RemoveTemporaryFolders() {
  RemoveFolder(temporaryFolder_);
  RemoveFolder(unredactedFolder_);
}

bool CCSFExporter::SealsUnredactedView() const {
  return securityFile_.GetLength() == 0 && securityRecord_ && !securityRecord_->GetRedactionPassword().empty();
}

DLString CCSFExporter::UnredactedIndexPath() const {
  return unredactedFolder_.GetLength() > 0 ? IndexPathIn(unredactedFolder_) : DLString();
}

BlockoutsToBurn CCSFExporter::BlockoutsBurnt() const {
  // The redacted view beside an unredacted one keeps every redaction's promise, applied or not.
  return SealsUnredactedView() ? BlockoutsToBurn::kShown : CXDLExporter::BlockoutsBurnt();
}

void CCSFExporter::PrepareDocument(const DLString& path) {
  ZODRedlineableDocument* document = Document();
  if (SealsUnredactedView() && document != nullptr && !packageWritten_) {
    // Written before anything burns; a package that could not be written seals nothing, as the
    // record's password then finds no view to open.
    unredactedFolder_ = NewPrivateFolder();
    DLString scratch;
    if (unredactedFolder_.GetLength() > 0 &&
        document->ExportPackage(IndexPathIn(unredactedFolder_), scratch, &pages_, controller_->GetLayerTable(),
                                layeringMode_, fixedWidth_, fixedHeight_, FixedSize(), 0) != 0)
      RemoveFolder(unredactedFolder_);
  }
  CXDLExporter::PrepareDocument(path);
}

void CCSFExporter::BeginExport(int pageCount) {
  if (packageWritten_) return;
  if (packagePath_.GetLength() == 0) {
    temporaryFolder_ = NewPrivateFolder();
    if (temporaryFolder_.GetLength() > 0) packagePath_ = IndexPathIn(temporaryFolder_);
  }
  pageCount_ = pageCount;
  handed_ = 0;
}

int CCSFExporter::WritePage(const DLString&, int) {
  ++handed_;
  return kExportDone;
}

int CCSFExporter::EndExport(int) {
  int result = 0;
  if (!packageWritten_) {
    // The document has one package writer, which a package exporter beside this one uses while
    // the pages go round: the container's package is written once they all went by, and not
    // at all when the pages stopped early.
    result = handed_ < pages_.size() ? kExportFailed : BeginPackage(pageCount_);
    if (result == 0) result = Document()->EndPackage();
  }
  if (result == 0) {
    ZODRedlineableDocument* document = Document();
    result = document == nullptr ? kExportFailed
                                 : document->CreateCsfFromPackage(outputPath_, packagePath_, securityFile_,
                                                                  securityRecord_, false, 0, UnredactedIndexPath());
  }
  if (result != 0) {
    DLString message;
    message.Format(u"Failed to Create CSF file: %s", outputPath_.GetData());
    GetWarningList().AddWarning(kWarningNotCreated, message);
  }
  RemoveTemporaryFolders();
  return result;
}

int CCSFExporter::ExportDocument(const DLString& path) {
  ZODRedlineableDocument* document = Document();
  if (document == nullptr || IsOutputRefused()) return kExportFailed;
  const int result = document->ExportCsf(path, &pages_, securityFile_, controller_->GetLayerTable(), layeringMode_,
                                         fixedWidth_, fixedHeight_, FixedSize(), 0, securityRecord_,
                                         UnredactedIndexPath());
  RemoveTemporaryFolders();
  return result;
}

}  // namespace OXU
