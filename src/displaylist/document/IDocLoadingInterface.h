// The document's loading side as the display-list generator sees it while it turns a source
// into pages: where page texts, bookmarks and the package summary go, and how pages of
// several source files are numbered in the document.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

class CDocumentSummary;
class IGeneratorReport_Callback;
class ZODBookMarkTree;
class ZODFontManager;
class ZODTextIndex;

class IDocLoadingInterface {
 public:
  // Where the generator reports to; null when the document has no host to report to.
  virtual IGeneratorReport_Callback* GetReportCallback() = 0;
  // The embedded fonts loaders supply outlines for.
  virtual ZODFontManager* GetFontManager() = 0;
  // Null when the document keeps no text index.
  virtual ZODTextIndex* GetTextIndex() = 0;
  virtual ZODBookMarkTree* GetBookmarkTree() = 0;
  virtual CDocumentSummary* GetDocumentSummary() = 0;
  virtual int GetPageCount() = 0;
  // The document's index of a page of a source file: the page plus the pages of the sources
  // before it; -1 when no page of that file is known.
  virtual int GetDocumentPageIndex(const DLString& file, int page) = 0;
  // Appends the pages of another source (its type, or empty to recognise it) at a position
  // (negative: at the end); the number of pages added, 0 or less on failure.
  virtual int AppendSourceDocument(const DLString& path, const DLString& type, int position, int count,
                                   bool blankWhenOdd) = 0;
  // Records a loader's "Loader Version Info:" comment; false for any other text.
  virtual bool AddLoaderInfo(const DLString& comment) = 0;
  // Whether pages are to carry their text.
  virtual bool GetTextOption() = 0;
  virtual void SetContentType(int type) = 0;
  // A loader announced it needs `amount` more memory while the page is read: the document may
  // write out and drop loaded pages to make room.
  virtual void SavePageFiles(int page, int amount) = 0;

 protected:
  ~IDocLoadingInterface() = default;
};

}  // namespace OXU
