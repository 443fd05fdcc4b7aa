/*
 * Exports by passing page requests to the document's package writer, with begun_ as the state
 * between calls. BeginPackage stores the writer's result there, WritePage works only while it is
 * 0, and EndExport closes the package. ExportDocument goes another way: it writes everything in
 * one call to the path it is given and leaves begun_ alone.
 */
#include "export/CXDLExporter.h"

#include "displaylist/document/ZODRedlineableDocument.h"
#include "export/IExportController.h"

namespace OXU {

CXDLExporter::CXDLExporter(IExportController* controller) : ZODBaseExporter(controller, 0) {
  exporterKind_ = kExporterXdl;
}

CXDLExporter::~CXDLExporter() = default;

void CXDLExporter::SetOutputPath(const DLString& path) {
  packagePath_ = path;
  ZODBaseExporter::SetOutputPath(path);
}

ZODRedlineableDocument* CXDLExporter::Document() {
  return controller_ != nullptr ? controller_->GetDocument() : nullptr;
}

int CXDLExporter::BeginPackage(int pageCount) {
  ZODRedlineableDocument* document = Document();
  // The failure is stored as well as returned, so later WritePage and EndExport calls stop before
  // they use the document.
  if (document == nullptr || IsOutputRefused()) return begun_ = kExportFailed;
  DLString scratch;
  begun_ = document->BeginPackage(packagePath_, scratch, pageCount, singlePage_, packageFlag_, &pages_,
                                  controller_->GetLayerTable(), layeringMode_, fixedWidth_, fixedHeight_, FixedSize(),
                                  0);
  return begun_;
}

void CXDLExporter::BeginExport(int pageCount) { BeginPackage(pageCount); }

int CXDLExporter::WritePage(const DLString&, int page) {
  if (begun_ != 0) return kExportFailed;
  // A page written alone: the others of the list are not in the package.
  if (singlePage_ >= 0 && page != singlePage_) return kExportDone;
  return Document()->WritePackagePage(page) == 0 ? kExportDone : kExportFailed;
}

int CXDLExporter::EndExport(int) {
  if (begun_ != 0) return begun_;
  // Marks the package as closed, so a second call returns 1 without ending it again.
  begun_ = 1;
  return Document()->EndPackage();
}

int CXDLExporter::ExportDocument(const DLString& path) {
  ZODRedlineableDocument* document = Document();
  if (document == nullptr || IsOutputRefused()) return kExportFailed;
  DLString scratch;
  return document->ExportPackage(path, scratch, &pages_, controller_->GetLayerTable(), layeringMode_, fixedWidth_,
                                 fixedHeight_, FixedSize(), 0);
}

}  // namespace OXU
