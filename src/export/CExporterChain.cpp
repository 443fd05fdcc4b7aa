/*
 * Drives a list of exporters through one run: settle the page list, check the output folders, sort
 * the exporters, begin them, pass the pages round and end them. Pages go out singly or in pairs,
 * and the first nonzero result stops the page loop but not the ending. The first exporter to fail
 * is remembered for the caller. The document is reached through an exporter's controller, and is
 * treated as absent when that controller has no view.
 */
#include "export/CExporterChain.h"

#include <unistd.h>

#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODRedlineableDocument.h"
#include "export/IExportController.h"
#include "foundation/WarningList.h"
#include "platform/kernel/utf16_path.h"

namespace OXU {

namespace {

ZODRedlineableDocument* DocumentOf(ZODBaseExporter* exporter) {
  IExportController* controller = exporter->GetController();
  return controller != nullptr && controller->HasView() ? controller->GetDocument() : nullptr;
}

void MarkExporting(ZODBaseExporter* exporter) {
  if (ZODRedlineableDocument* document = DocumentOf(exporter)) document->SetExporting(true);
}

}  // namespace

CExporterChain::~CExporterChain() {
  // Without ownership the pointers are merely borrowed, so the exporters must outlive their use by
  // the chain.
  if (!ownsExporters_) return;
  for (ZODBaseExporter* exporter : exporters_) delete exporter;
}

int CExporterChain::Run(const std::vector<int>& requested) {
  failed_ = nullptr;
  if (exporters_.empty()) return 1;
  std::vector<int> pages;
  GetPages(pages, requested);
  // An empty list is not handed out, so the exporters keep the pages they already have; they are
  // still begun and ended.
  if (!pages.empty()) SetPagesAll(pages);
  // Checked ahead of BeginAll, so a missing folder returns while there is nothing to end.
  if (CheckFolders() != 0) return 1;
  pageCount_ = static_cast<int>(pages.size());
  SortByKind();
  BeginAll(pageCount_);
  const int result = ExportPages(pages);
  // The pages' failure comes first; an export whose pages all went out can still fail to end,
  // and that failure is the run's answer too.
  const int ended = EndAll(pageCount_);
  return result != 0 ? result : ended;
}

void CExporterChain::GetPages(std::vector<int>& out, const std::vector<int>& requested) {
  if (!requested.empty()) {
    out = requested;
    return;
  }
  if (exporters_.empty()) return;
  ZODRedlineableDocument* document = DocumentOf(exporters_.front());
  if (document == nullptr) return;
  const int count = document->GetPageCount();
  if (allPages_) {
    for (int i = 0; i < count; ++i) out.push_back(i);
    return;
  }
  document->SetScanFlag(true);
  for (int i = 0; i < count; ++i) {
    // Pages that are not loaded are skipped, not loaded for the check, so their content does not
    // count here.
    if (!document->IsPageLoaded(i)) continue;
    const ZODPage* page = document->GetPage(i);
    if (page != nullptr && page->HasDrawables()) out.push_back(i);
  }
  document->SetScanFlag(false);
}

void CExporterChain::SetPagesAll(const std::vector<int>& pages) {
  for (ZODBaseExporter* exporter : exporters_) exporter->SetPages(pages);
}

void CExporterChain::BeginAll(int pageCount) {
  for (ZODBaseExporter* exporter : exporters_) exporter->BeginExport(pageCount);
}

int CExporterChain::EndAll(int pageCount) {
  // Every exporter ends, so that each one finishes or deletes its output, even after another
  // failed to end.
  int result = 0;
  for (ZODBaseExporter* exporter : exporters_) {
    const int ended = exporter->EndExport(pageCount);
    if (result == 0 && ended != 0) {
      result = ended;
      NoteFailure(exporter);
    }
  }
  return result;
}

void CExporterChain::NoteFailure(ZODBaseExporter* exporter) {
  if (failed_ == nullptr) failed_ = exporter;
}

void CExporterChain::SortByKind() {
  // Each kind is moved to the front in turn, so the last one named ends up first: 0, 1, 6, 2, 3,
  // 4, 7, 11, 8, then other kinds in the order they had.
  for (int kind : {8, 11, 7, 4, 3, 2, 6, 1, 0}) MoveKindToFront(kind);
}

void CExporterChain::MoveKindToFront(int kind) {
  for (auto it = exporters_.begin(); it != exporters_.end();) {
    if ((*it)->GetExporterKind() != kind) {
      ++it;
      continue;
    }
    ZODBaseExporter* exporter = *it;
    // erase gives the next element, and the moved exporter lands behind the iterator, so none is
    // visited twice. Two exporters of one kind, A then B, come out as B, A.
    it = exporters_.erase(it);
    exporters_.push_front(exporter);
  }
}

int CExporterChain::CheckFolders() {
  for (ZODBaseExporter* exporter : exporters_) {
    DLString path = exporter->GetOutputPath();
    const DLString folder = path.GetFolder();
    // A path without a folder part has nothing to check.
    if (folder.GetLength() == 0) continue;
    if (::access(kernel::NativePath(folder.GetData()).c_str(), R_OK) == 0) continue;
    DLString message;
    message.Format(u"Export directory does not exist: %s", folder.GetData());
    GetWarningList().AddWarning(kWarningNoFolder, message);
    return 1;
  }
  return 0;
}

int CExporterChain::ExportPages(std::vector<int>& pages) {
  // The front exporter after sorting decides for the whole chain whether pages go out in pairs.
  if (!exporters_.empty() && exporters_.front()->IsPagePairing()) return ExportPairs(pages);
  return ExportSingles(pages);
}

int CExporterChain::ExportPairs(const std::vector<int>& pages) {
  // Rounded up, so five pages make three pairs; the last one has -1 as its second page.
  const size_t pairs = (pages.size() + 1) / 2;
  for (size_t p = 0; p < pairs; ++p) {
    const int first = pages[2 * p];
    const int second = 2 * p + 1 < pages.size() ? pages[2 * p + 1] : -1;
    for (ZODBaseExporter* exporter : exporters_) {
      MarkExporting(exporter);
      exporter->SetPagePair(first, second);
      // Gets the number of the pair, not a page number; the pages themselves were set just before.
      const int result = exporter->ExportPage(static_cast<int>(p));
      if (result != 0) {
        NoteFailure(exporter);
        return result;
      }
    }
  }
  return 0;
}

int CExporterChain::ExportSingles(std::vector<int>& pages) {
  int knownCount = 0;
  for (size_t k = 0; k < pages.size(); ++k) {
    for (ZODBaseExporter* exporter : exporters_) {
      ZODRedlineableDocument* document = DocumentOf(exporter);
      // Read once, before the first page is exported, as the count that later growth is measured
      // against.
      if (k == 0 && exporter == exporters_.front() && document != nullptr) knownCount = document->GetPageCount();
      if (document != nullptr) document->SetExporting(true);
      const int result = exporter->ExportPage(pages[k]);
      if (followGrowingDocument_ && document != nullptr && document->GetPageCount() > knownCount) {
        const int viewCount = exporter->GetController()->GetPageCount();
        // The outer loop reads the list's size afresh, so pages appended here are exported in the
        // same run. With 0, 1 and 2 listed and a view of five pages, 3 and 4 are added; a second
        // check then adds nothing.
        for (int i = static_cast<int>(pages.size()); i < viewCount; ++i) pages.push_back(i);
      }
      if (result != 0) {
        NoteFailure(exporter);
        return result;
      }
    }
  }
  return 0;
}

}  // namespace OXU
