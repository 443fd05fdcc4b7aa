// The package index "Index.xdl": what a package holds (page files, the text index, raster and
// other files, bookmarks) and what its pages look like (names, extents, unit scales), so that a
// document knows its pages before it loads any of them.
//
// Every value is looked up the same way: the text of the first child element of that name,
// else the attribute of that name (older writers used attributes, ours write elements).
// Every file name read from an index must be a plain file name: the names are joined to the
// index's folder (or looked up in a container), and anything else could reach other files.
#pragma once

#include <functional>

#include <memory>
#include <vector>

#include "foundation/DLString.h"
#include "foundation/XMLElement.h"
#include "geometry/DLRect.h"

namespace OXU {

// The index format this code writes; indexes of a higher major version are not read.
constexpr int kPackageIndexMajorVersion = 2;
// The most pages an index may describe.
constexpr int kMaxPackagePages = 1000000;

struct PackagePageEntry {
  DLString pageId;    // the page file ("PageID", older "PageId")
  DLString fontFile;  // older packages: the page's own font file
  DLString name;      // the page's label; empty for "page of count"
  DLRect extents;
  bool hasExtents = false;
  float unitScale = 1.0f;
  std::vector<DLString> rasterIds;  // files the page references
};

struct PackageIndex {
  int majorVersion = kPackageIndexMajorVersion;
  int minorVersion = 0;
  int revision = 0;
  DLString documentVersion = u"2.0.0";  // "OXUDLDocument": non-empty marks a package
  bool compressed = true;               // page files are ".zdl"
  DLString singlePage;                  // "SinglePageXDL": the delivered page's index
  int pageCount = 0;  // "PageCount": the document's pages; more than the list for a delivered page
  DLString title;
  DLString sourceDocument;
  DLString sourceApplication;
  DLString textIndex;  // "Text.idx" when the package has one
  DLString fontFile;   // older packages: the shared font file
  std::vector<DLString> files;  // every file of the package that is not a page file
  std::vector<PackagePageEntry> pages;
  // "BookmarkList" as read, or as the bookmark tree wrote it; null when there is none.
  std::unique_ptr<CXMLElement> bookmarks;

  bool IsPackage() const { return documentVersion.GetLength() > 0; }
  bool IsSinglePage() const { return singlePage.GetLength() > 0; }
};

// Writes a package file through `write` into a partial file beside the path and renames it into
// place, so that a file of the package is complete or not there; the partial file goes when the
// write fails. Files of the virtual file layer (":...:" names) are written in place.
bool WriteThroughPartialFile(const DLString& path, const std::function<bool(const DLString& target)>& write);

// The identity of a name of a package's file: names that differ only in case name one file.
std::u16string PackageNameKey(const DLString& name);

// "Page<index>.zdl" or "Page<index>.dl".
DLString MakePackagePageFileName(int pageIndex, bool compressed);

// The path of a file named by an index: beside the index on disk, or the entry of that name
// in the same container for an index read from a container (":SCFQIV:container|name").
DLString PackagePartPath(const DLString& indexPath, const DLString& name);

// The shared check of the names an index holds: every page, font, raster, text-index and
// listed file name is a plain file name; page files are unique among themselves and among the
// listed files (ignoring case), listed files among themselves.
bool HasValidPackageFileNames(const PackageIndex& index);

// Reads an index through the virtual file layer (disk files, memory files, container
// entries). False with warning 3 "Invalid XDL File" for an unreadable index or unsafe names,
// 13 "Future file format" for a newer major version.
bool ReadPackageIndex(const DLString& path, PackageIndex& index);
// The same from the bytes of an index held in memory.
bool ReadPackageIndexFromMemory(const void* data, uint32_t length, PackageIndex& index);

// Writes the index as UTF-8 XML, replacing an older file only once the new one is complete.
bool WritePackageIndex(const DLString& path, const PackageIndex& index);

}  // namespace OXU
