// Where the hosts that draw, export and print pages (oxu-render, oxu-export, oxu-print) find
// them: the one place that opens a document file into pages, so that further kinds of document
// are added here. A source a loader reads reports its loader's messages as warnings, which the
// hosts print with their refusals.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "displaylist/document/ZODPage.h"
#include "foundation/DLString.h"

namespace OXU {

class IGeneratorReport_Callback;
class ZODElaborateDocument;
class ZODIsoBanners;

// The secrets a secure container may ask for; none given are none.
struct RenderSecrets {
  const char16_t* password = nullptr;
  // Opens the container's unredacted view; without it the redacted view opens.
  const char16_t* redactionPassword = nullptr;
};

// The page to draw and its document, open while the page is drawn: a page file as the one page
// of a document, or a page of a package or of the package sealed in a CSF.
class RenderSource {
 public:
  RenderSource();
  ~RenderSource();
  RenderSource(const RenderSource&) = delete;
  RenderSource& operator=(const RenderSource&) = delete;

  ZODPage* GetPage() const { return page_; }
  ZODElaborateDocument* GetDocument() const { return document_.get(); }
  // The page's index in its document.
  int GetPageIndex() const { return pageIndex_; }
  // The document's banners (those of a CSF's security record and its "isobanners.xml"); none
  // for a page file.
  const ZODIsoBanners* GetBanners() const;

 private:
  friend bool OpenRenderSource(const DLString&, int, RenderSource&, std::string&, const RenderSecrets&);

  // Before the document: loaders' sources report to it while the document lasts.
  std::unique_ptr<IGeneratorReport_Callback> report_;
  std::unique_ptr<ZODElaborateDocument> document_;
  ZODPage* page_ = nullptr;
  int pageIndex_ = 0;
  bool hasBanners_ = false;  // page files carry none
};

// Opens page `pageNumber` (from 1) of the file: a page file, a package index, a CSF (opened with
// the secrets), or a source a loader reads (in programs that carry the generator). False, with a message in `error`, when the file is none of them, cannot be
// opened or has no such page.
bool OpenRenderSource(const DLString& path, int pageNumber, RenderSource& source, std::string& error,
                      const RenderSecrets& secrets = {});

// Reads every page of the list (indices from 0), so that a run never puts out a page it could
// not draw as a blank one; false, with "page N (from 1) cannot be read" in `error`, at the first
// that cannot be read. Why it cannot (its loader's messages) is on the warning list. With
// `letGo`, a page read here is let go again once read (unless it is to stay loaded), for a run
// that reads each page again as it draws it and holds one page at a time.
bool ReadPagesToDraw(ZODElaborateDocument& document, const std::vector<int>& pages, std::string& error,
                     bool letGo = false);

}  // namespace OXU
