// The document's loading side as the display-list generator sees it while it turns a source
// into pages: where page texts, bookmarks and the package summary go, and how pages of
// several source files are numbered in the document.
#pragma once

#include "foundation/DLString.h"

namespace OXU {

class CDocumentSummary;
class ZODBookMarkTree;
class ZODTextIndex;

class IDocLoadingInterface {
 public:
  // Null when the document keeps no text index.
  virtual ZODTextIndex* GetTextIndex() = 0;
  virtual ZODBookMarkTree* GetBookmarkTree() = 0;
  virtual CDocumentSummary* GetDocumentSummary() = 0;
  virtual int GetPageCount() = 0;
  // The document's index of a page of a source file: the page plus the pages of the sources
  // before it; -1 when no page of that file is known.
  virtual int GetDocumentPageIndex(const DLString& file, int page) = 0;
  // Whether pages are to carry their text.
  virtual bool GetTextOption() = 0;
  virtual void SetContentType(int type) = 0;

 protected:
  ~IDocLoadingInterface() = default;
};

}  // namespace OXU
