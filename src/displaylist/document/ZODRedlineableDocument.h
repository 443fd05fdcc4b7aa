// The document as the exporters see it: its package writer writes the pages (all, a list, or
// one) as page files beside an "Index.xdl", with the raster files they draw, the text index
// and the bookmarks, renumbered for the pages written.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "displaylist/document/CDocumentSummary.h"
#include "displaylist/document/ZODDocument.h"

namespace OXU {

class CSCFDataSecurity;
class ZODLayerVisibilityTable;

// Package options.
constexpr int kPackagePlainPageFiles = 1;  // ".dl" page files instead of gzip ".zdl"
// Each page goes from memory once written, read again from the package when next needed, even
// a page that exists nowhere else (made or burned in memory): a long document is then written
// holding one page at a time. For a package that stays where it is written.
constexpr int kPackageReleaseWrittenPages = 2;

class ZODRedlineableDocument : public ZODDocument {
 public:
  ZODRedlineableDocument();
  ~ZODRedlineableDocument() override;

  // Starts a package at the index path: the pages written are the single page (when not -1),
  // else the page list, else the first `pageCount` pages. With the package flag a single page
  // keeps its number and the index says it delivers that page alone (a part of a package
  // delivered page by page). 0, or non-zero when the folder cannot be made or no page is
  // left; `scratch` then names what failed.
  int BeginPackage(const DLString& indexPath, DLString& scratch, int pageCount, int singlePage, bool packageFlag,
                   const std::vector<int>* pageList, const ZODLayerVisibilityTable* layerTable, int layeringMode,
                   float fixedWidth, float fixedHeight, bool fixedSize, int packageOption);
  // Writes one page of the package by its document index: its page file, raster files and
  // text. 0 on success.
  int WritePackagePage(int page);
  // The document pages of the package begun, in package order; empty when none is begun.
  std::vector<int> GetPackagePages() const;
  // Writes the pages not written yet, the text index and the index. 0 on success.
  int EndPackage();
  // The three steps at once for the page list (all pages when null or empty).
  int ExportPackage(const DLString& indexPath, DLString& scratch, const std::vector<int>* pageList,
                    const ZODLayerVisibilityTable* layerTable, int layeringMode, float fixedWidth, float fixedHeight,
                    bool fixedSize, int packageOption);

  // The pages of the list (all when null or empty) written as a package in a fresh private
  // temporary folder and sealed into the container at `csfPath` as CreateCsfFromPackage does;
  // the folder goes afterwards. 0 on success.
  int ExportCsf(const DLString& csfPath, const std::vector<int>* pageList, const DLString& securityFile,
                const ZODLayerVisibilityTable* layerTable, int layeringMode, float fixedWidth, float fixedHeight,
                bool fixedSize, int packageOption, std::shared_ptr<CSCFDataSecurity> record,
                const DLString& unredactedIndexPath = DLString());
  // Seals the package of `indexPath` into the container at `csfPath`, under the security-settings
  // file when one is named, else under the record (none: an open container with the default
  // rights); the package's files are deleted once sealed. With `finishFirst` a package still
  // being written is completed first. A record with a redaction password seals the package of
  // `unredactedIndexPath` beside it as the view that password opens; without that package such
  // a seal fails rather than drop the password, and so does an unredacted package without a
  // password. 0 on success, 6 when the container was not written.
  // Both are built with the container writer, in the export library.
  int CreateCsfFromPackage(const DLString& csfPath, const DLString& indexPath, const DLString& securityFile,
                           std::shared_ptr<CSCFDataSecurity> record, bool finishFirst, int packageOption,
                           const DLString& unredactedIndexPath = DLString());

  // Seals the entries of the container at `source` again into `target` under `record` (none:
  // the source's rights and dates, without passwords). The source opens with `password`; its
  // unredacted view goes along under the record's redaction password, read with the source's
  // `sourceRedactionPassword`; a record without one carries the redacted view alone. Both
  // passwords handed are wiped. True when the target was written; else it is as it was.
  bool Republish(const DLString& source, const DLString& target, std::shared_ptr<CSCFDataSecurity> record,
                 DLString& password, DLString& sourceRedactionPassword);

  void SetTitle(const DLString& title) { title_ = title; }
  const DLString& GetTitle() const { return title_; }
  void SetSourceApplication(const DLString& application) { sourceApplication_ = application; }
  // The title, source application and burnt file name come back with the pages.
  void MarkBurnCheckpoint() override;
  void ReturnToBurnCheckpoint() override;

 protected:
  // The title, the source application and the source document named in packages written
  // afterwards lose the burnt words too.
  void BurnIndexTexts() override;

  DLString title_;
  DLString sourceApplication_;

 private:
  // The file name less every piece burnt so far, and the file name it was made from: the source
  // document that packages name loses what was burnt, without the pieces being kept.
  DLString burntFileName_;
  DLString burntFileNameOf_;
  // Whether burntFileName_ was made from the present file name.
  bool HoldsBurntFileName() const;
  struct NamesAtCheckpoint {
    DLString title;
    DLString sourceApplication;
    DLString burntFileName;
    DLString burntFileNameOf;
  } namesAtCheckpoint_;

  struct PackageWriter;
  // A page written before a later page burnt a word its links hold (the pages are burnt as the
  // writer reads them) is read again from what was written, and written again without it.
  void RewriteLinksBurntSince();
  // Places a raster file the page names into the package (once); its name there, or empty
  // (with warning 17) when it cannot go.
  DLString PlaceRasterFile(ZODPage& page, const DLString& name);

  std::unique_ptr<PackageWriter> writer_;
};

}  // namespace OXU
