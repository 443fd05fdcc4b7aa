// The document that opens sources: packages by their index ("Index.xdl"), single page files
// (".dl", ".zdl") and secure containers, from a path or from memory.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "displaylist/document/CDocumentSummary.h"
#include "displaylist/document/IDocLoadingInterface.h"
#include "displaylist/document/SCFRedactionChoice.h"
#include "displaylist/document/ZODOpenHelper.h"
#include "displaylist/document/ZODRedlineableDocument.h"

namespace OXU {

class COXUSCFManager;
class CSCFClock;
class CSCFDataSecurity;
class CSCFLastSeenStore;
class CSCFReadingCallback;

class ZODElaborateDocument : public ZODRedlineableDocument, public IDocLoadingInterface {
 public:
  ZODElaborateDocument();
  ~ZODElaborateDocument() override;

  ZODOpenHelper& GetOpenHelper() { return openHelper_; }

  // Opens a package index or a page file by path; the format is the kind ("xdl", "index.xdl",
  // "dl", "zdl"), empty to go by the extension. False, with the reason on the warning list,
  // when it cannot be opened.
  bool OpenSourceFile(const DLString& path, const DLString& format);
  // The same for a source held in memory (the block stays the caller's). The files an index
  // in memory names are looked for beside the document path, when one was set.
  bool OpenMemory(const void* data, uint32_t length, const DLString& format);
  // Open a secure container (from a path, a memory block or a byte-range source) and the
  // package sealed in it: its unredacted view when the redaction choice unlocks it. Results as
  // ZODOpenHelper::Open.
  int OpenContainer(const DLString& path, const DLString& password, const DLString& networkPassword,
                    const SCFRedactionChoice& redaction = {});
  int OpenContainer(const void* data, uint32_t length, const DLString& password, const DLString& networkPassword,
                    const SCFRedactionChoice& redaction = {});
  int OpenContainer(CSCFReadingCallback* source, const DLString& password, const DLString& networkPassword,
                    const SCFRedactionChoice& redaction = {});
  // Whether the open container shows its unredacted view.
  bool IsUnredactedView() const;
  // The clock and last-seen store of the date checks of containers opened from now on, in
  // place of the system's (null: the system's).
  void SetContainerClock(std::shared_ptr<CSCFClock> clock, std::shared_ptr<CSCFLastSeenStore> lastSeen);

  // The source's format without a leading point, and the path it was opened from.
  const DLString& GetFileKind() const { return fileKind_; }
  const DLString& GetDocumentPath() const { return documentPath_; }
  void SetDocumentPath(const DLString& path) { documentPath_ = path; }

  // The first page of a source file; -1 when no page of that source is known.

  // IDocLoadingInterface
  IGeneratorReport_Callback* GetReportCallback() override { return reportCallback_; }
  void SetReportCallback(IGeneratorReport_Callback* callback) { reportCallback_ = callback; }
  ZODFontManager* GetFontManager() override { return ZODDocument::GetFontManager(); }
  ZODTextIndex* GetTextIndex() override { return ZODDocument::GetTextIndex(); }
  ZODBookMarkTree* GetBookmarkTree() override { return &GetBookMarkTree(); }
  CDocumentSummary* GetDocumentSummary() override { return &summary_; }
  int GetPageCount() override { return ZODDocument::GetPageCount(); }
  int GetDocumentPageIndex(const DLString& file, int page) override;
  // Sources are appended by the publishing side; until then nothing is added.
  int AppendSourceDocument(const DLString&, const DLString&, int, int, bool) override { return 0; }
  bool AddLoaderInfo(const DLString& comment) override;
  // The loader version comments recorded, each once.
  const std::vector<DLString>& GetLoaderInfo() const { return loaderInfo_; }
  bool GetTextOption() override { return textOption_; }
  void SetTextOption(bool withText) { textOption_ = withText; }
  void SetContentType(int type) override { contentType_ = type; }
  int GetContentType() const { return contentType_; }
  // Pages stay in memory: there is no page to write out yet.
  void SavePageFiles(int, int) override {}

 private:
  struct MemoryRangeSource;

  bool OpenPackage(const PackageIndex& index, const DLString& indexPath);
  bool OpenPageFile(const DLString& path);
  // After the container manager's open under `name`: the sealed package, or the failure.
  int OpenContainerPackage(int result, const DLString& name);
  void ReadContainerBanners(const DLString& name, const CSCFDataSecurity& security);
  void CloseSource();
  void NewContainer();

  ZODOpenHelper openHelper_;
  DLString fileKind_;
  DLString documentPath_;
  DLString memoryPageFile_;  // a page file opened from memory, held as a memory file
  std::unique_ptr<COXUSCFManager> container_;
  std::unique_ptr<MemoryRangeSource> containerMemory_;
  std::shared_ptr<CSCFClock> containerClock_;
  std::shared_ptr<CSCFLastSeenStore> containerLastSeen_;
  CDocumentSummary summary_;
  IGeneratorReport_Callback* reportCallback_ = nullptr;
  std::vector<DLString> loaderInfo_;
  bool textOption_ = true;
  int contentType_ = 0;
};

}  // namespace OXU
