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

CCSFExporter::CCSFExporter(IExportController* controller) : CXDLExporter(controller) {
  exporterKind_ = kExporterCsf;
}

CCSFExporter::~CCSFExporter() { RemoveTemporaryFolder(); }

void CCSFExporter::RemoveTemporaryFolder() {
  if (temporaryFolder_.GetLength() == 0) return;
  std::error_code ignored;
  std::filesystem::remove_all(kernel::NativePath(temporaryFolder_.GetData()), ignored);
  temporaryFolder_.Empty();
}

void CCSFExporter::BeginExport(int pageCount) {
  if (packageWritten_) return;
  if (packagePath_.GetLength() == 0) {
    // The package holds the pages in clear: a private folder only this user can enter.
    const std::u16string folder = kernel::CreateUniqueFolder(kernel::TempFolder(), u"DL_");
    if (!folder.empty()) {
      temporaryFolder_ = folder.c_str();
      packagePath_ = temporaryFolder_;
      packagePath_ += u"/Index.xdl";
    }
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
                                                                  securityRecord_, false, 0);
  }
  if (result != 0) {
    DLString message;
    message.Format(u"Failed to Create CSF file: %s", outputPath_.GetData());
    GetWarningList().AddWarning(kWarningNotCreated, message);
  }
  RemoveTemporaryFolder();
  return result;
}

int CCSFExporter::ExportDocument(const DLString& path) {
  ZODRedlineableDocument* document = Document();
  if (document == nullptr || IsOutputRefused()) return kExportFailed;
  return document->ExportCsf(path, &pages_, securityFile_, controller_->GetLayerTable(), layeringMode_, fixedWidth_,
                             fixedHeight_, FixedSize(), 0, securityRecord_);
}

}  // namespace OXU
