// The control's document: the display-list document with the source the control sets before
// opening (a path, a memory block or a byte-range stream, one at a time), the markup part the
// views attach, and the queries the control's members use.
#pragma once

#include <cstdint>
#include <vector>

#include "displaylist/document/ZODElaborateDocument.h"
#include "markup/model/ZODRedlineMarkupHost.h"
#include "ui/shell/TextSearchResults.h"

namespace OXU {

class CRedlineElement;

// The 16 bytes of a markup entity id: exactly 32 hexadecimal digits of either case, nothing
// else (no braces, no dashes). False for any other text.
bool ParseMarkupEntityId(const DLString& id, GUID& guid);

class CDLOXElaborateDocument : public ZODElaborateDocument {
 public:
  CDLOXElaborateDocument();
  ~CDLOXElaborateDocument() override;

  // Copies of the base document's file kind and own path.
  virtual DLString GetFileKind() const { return ZODElaborateDocument::GetFileKind(); }
  virtual DLString GetDocumentPath() const { return ZODElaborateDocument::GetDocumentPath(); }

  // Each source clears the other two and hands itself to the open helper.
  void SetSourcePath(const DLString* path);
  void SetSourceMemory(const uint8_t* buffer, int32_t length);
  void SetSourceStream(CSCFReadingCallback* stream);
  const DLString& GetSourcePath() const { return sourcePath_; }
  const uint8_t* GetSourceBuffer() const { return sourceBuffer_; }
  int32_t GetSourceLength() const { return sourceLength_; }
  CSCFReadingCallback* GetSourceStream() const { return sourceStream_; }

  // The name under which the control reports the document.
  void SetFileName(const DLString& name) { fileName_ = name; }
  const DLString& GetFileName() const { return fileName_; }

  // The markup part: the markup documents attached to this one and their markups by id.
  ZODRedlineMarkupHost& GetMarkupHost() { return markupHost_; }
  CRedlineElement* FindMarkupElement(const DLString& id);
  // Markups of one type over the attached markup documents: with `burnedInOnly` those of the
  // documents that came embedded in the container, all of them; otherwise those of every
  // document, only the editable ones when `editableOnly`.
  int CountMarkups(int32_t entityType, bool editableOnly, bool burnedInOnly);
  // Markups on this document's pages: with `burnedInOnly` over the embedded markup documents,
  // otherwise over the documents marked active (`editableOnly` makes no difference there).
  int CountAllMarkups(bool editableOnly, bool burnedInOnly);
  // True when one attached markup document holds a changemark.
  bool AnyMarkupLayerReports() const;

  // Loads every page; after each page loaded, `notify` (when a window) gets WM_USER+114 with
  // the page index and this document. The result of the last page (false without pages).
  bool LoadAllPages(HWND notify);
  bool AreAllPagesLoaded();
  // A one-page document without text on its loaded page, or a source named as a raster file.
  bool IsImageOnly();
  static bool IsRasterExtension(const DLString& extension);

  // Writes embedded file number `index` of the page through the markup part: to `outputName`,
  // or with `createTemp` to a new private temporary ".prc" file that this document deletes
  // when it goes. On success `actualName` is the file written; on failure it is left alone and
  // no temporary file stays behind.
  bool ExtractEmbeddedFile(const DLString& outputName, int page, int index, bool createTemp, DLString& actualName);
  // The hits of the find bar's search in this document.
  TextSearchResults& GetSearchResultStore() { return searchResultStore_; }

  // The temporary files this document made and deletes when it is destroyed.
  const std::vector<DLString>& GetTempFiles() const { return tempFiles_; }

 private:
  DLString fileName_;
  CSCFReadingCallback* sourceStream_ = nullptr;
  DLString sourcePath_;
  const uint8_t* sourceBuffer_ = nullptr;
  int32_t sourceLength_ = 0;
  ZODRedlineMarkupHost markupHost_{this};
  std::vector<DLString> tempFiles_;
  TextSearchResults searchResultStore_;
};

}  // namespace OXU
