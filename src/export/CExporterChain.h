// Runs several exporters over one page list in one pass: all are begun, each page goes to every
// exporter in turn, and all are ended, so that a failed page still lets every exporter finish
// or delete its output. Output folders are checked before anything starts; the exporters run
// in an order by kind (packages first); exporters that place two pages on a sheet get them in
// pairs; pages the document gains while the export runs can be taken in.
#pragma once

#include <list>
#include <vector>

#include "export/ZODBaseExporter.h"

namespace OXU {

class CExporterChain {
 public:
  static constexpr int kWarningNoFolder = 15;

  CExporterChain() = default;
  virtual ~CExporterChain();
  CExporterChain(const CExporterChain&) = delete;
  CExporterChain& operator=(const CExporterChain&) = delete;

  void Add(ZODBaseExporter* exporter) { exporters_.push_back(exporter); }
  void SetOwnsExporters(bool owns) { ownsExporters_ = owns; }
  void SetFollowGrowingDocument(bool follow) { followGrowingDocument_ = follow; }
  void SetAllPages(bool all) { allPages_ = all; }
  const std::list<ZODBaseExporter*>& GetExporters() const { return exporters_; }

  // The whole export: 0 done, 1 for an empty chain or a missing folder, else the first
  // failure, of a page or else of an exporter's end.
  int Run(const std::vector<int>& requested);
  // The exporter whose page or end failed first in the last run; null when none did.
  ZODBaseExporter* GetFailedExporter() const { return failed_; }

  // The requested pages, else every page (all pages) or those loaded with drawable content.
  virtual void GetPages(std::vector<int>& out, const std::vector<int>& requested);
  virtual int ExportPages(std::vector<int>& pages);
  virtual void SetPagesAll(const std::vector<int>& pages);
  virtual void BeginAll(int pageCount);
  virtual int EndAll(int pageCount);
  virtual void SortByKind();
  virtual void MoveKindToFront(int kind);
  // 0 when the folder of every output exists; 1 with warning 15 for the first that does not.
  virtual int CheckFolders();

 private:
  int ExportPairs(const std::vector<int>& pages);
  int ExportSingles(std::vector<int>& pages);
  void NoteFailure(ZODBaseExporter* exporter);

  std::list<ZODBaseExporter*> exporters_;
  bool ownsExporters_ = false;
  bool followGrowingDocument_ = false;
  int pageCount_ = 0;
  bool allPages_ = true;
  ZODBaseExporter* failed_ = nullptr;
};

}  // namespace OXU
