// Seals the document into one secure container: the document's package writer writes the
// package (into a private temporary folder unless a package path is given) once every page went
// by, then the document builds the container from it under the security-settings file or the
// in-memory security record. The temporary folder goes when the export ends, whether the
// container was made or not.
//
// A record with a redaction password seals two views: before anything is burnt, the pages as
// the document has them are written as the unredacted package (its own private folder), and
// then every shown blockout is burnt into the pages of the redacted package, which is what the
// container opens as without that password.
#pragma once

#include <memory>

#include "export/CXDLExporter.h"

namespace OXU {

class CSCFDataSecurity;

class CCSFExporter : public CXDLExporter {
 public:
  static constexpr int kWarningNotCreated = 15;

  explicit CCSFExporter(IExportController* controller);
  ~CCSFExporter() override;

  // The container's path (the package path is set on its own).
  void SetOutputPath(const DLString& path) override { ZODBaseExporter::SetOutputPath(path); }
  void SetPackagePath(const DLString& path) { packagePath_ = path; }
  void BeginExport(int pageCount) override;
  // Closes the package and builds the container: 0 written, else warning 15.
  int EndExport(int pageCount) override;
  int ExportDocument(const DLString& path) override;
  int WritePage(const DLString& path, int page) override;
  void PrepareDocument(const DLString& path) override;

  void SetSecurityFile(const DLString& path) { securityFile_ = path; }
  void SetSecurityRecord(std::shared_ptr<CSCFDataSecurity> record) { securityRecord_ = std::move(record); }
  // The package exists already: no page is written, the container is built from it.
  void SetPackageWritten(bool written) { packageWritten_ = written; }
  // The temporary folder of the package being written; empty when none.
  const DLString& GetTemporaryFolder() const { return temporaryFolder_; }

 private:
  BlockoutsToBurn BlockoutsBurnt() const override;
  bool SealsUnredactedView() const;
  // The unredacted package's index, empty unless it was written.
  DLString UnredactedIndexPath() const;
  void RemoveTemporaryFolders();

  std::shared_ptr<CSCFDataSecurity> securityRecord_;
  DLString securityFile_;
  bool packageWritten_ = false;
  DLString temporaryFolder_;
  DLString unredactedFolder_;
  int pageCount_ = 0;
  size_t handed_ = 0;  // pages handed since the export began
};

}  // namespace OXU
