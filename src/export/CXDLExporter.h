// Writes the document as a package (an "Index.xdl" with its page files) through the
// document's own package writer: the exporter draws nothing itself, it hands the writer the
// page list (or one page), the view's layer table, the layering mode and the fixed page size.
#pragma once

#include "export/ZODBaseExporter.h"

namespace OXU {

class ZODRedlineableDocument;

class CXDLExporter : public ZODBaseExporter {
 public:
  explicit CXDLExporter(IExportController* controller);
  ~CXDLExporter() override;

  // The path of the package's index, and the exporter's output path.
  void SetOutputPath(const DLString& path) override;
  void BeginExport(int pageCount) override;
  // The package writer's result of closing the package (0 written).
  int EndExport(int pageCount) override;
  int ExportDocument(const DLString& path) override;
  int WritePage(const DLString& path, int page) override;
  virtual void SetUnusedFlag(bool flag) { unusedFlag_ = flag; }
  // A page written alone, whatever the page list says; -1 for the page list.
  virtual void SetSinglePage(int page) { singlePage_ = page; }
  virtual void SetPackageFlag(bool flag) { packageFlag_ = flag; }
  const DLString& GetPackagePath() const { return packagePath_; }

 protected:
  ZODRedlineableDocument* Document();
  // The writer's begin with the exporter's settings; non-zero when nothing can be written.
  int BeginPackage(int pageCount);
  bool FixedSize() const { return fixedWidth_ > 0.0f && fixedHeight_ > 0.0f; }

  bool unusedFlag_ = false;
  DLString packagePath_;
  int singlePage_ = -1;
  bool packageFlag_ = false;
  int begun_ = 1;  // the result of beginning the package; non-zero until it is begun
};

}  // namespace OXU
