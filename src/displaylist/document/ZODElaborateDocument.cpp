/*
 * Decides what kind of source a path or memory block holds and opens it by one of four routes:
 * package index, page file, secure container or loader. A container joins the package route once
 * its manager has opened it, with its index read through a virtual path. Opening by path or by
 * memory block first closes the previous source, so pages, container and memory file never mix
 * between two sources. The routes fill the page slots and then size the text index to match them,
 * while appended sources are placed among the existing slots.
 */
#include "displaylist/document/ZODElaborateDocument.h"

#include <algorithm>
#include <cstring>

#include "displaylist/document/DocumentWarnings.h"
#include "displaylist/document/PackageIndex.h"
#include "displaylist/document/SCFManager.h"
#include "displaylist/document/SCFReadingCallback.h"
#include "foundation/FileIO.h"
#include "foundation/VirtualFile.h"
#include "foundation/XMLTree.h"
#include "render/ZODIsoBanners.h"
#include "foundation/VirtualFileNames.h"
#include "foundation/WarningList.h"
#include "displaylist/document/IDocumentGenerator.h"

namespace OXU {

namespace {


// The unknown kind is not an error: it sends the source to a loader.
enum class SourceFormat { kIndex, kPageFile, kContainer, kUnknown };

// The kind is taken by value because it is changed here. "csf" may stand anywhere in it, but the
// other kinds must match as a whole once the leading point is gone: ".ZDL" becomes "zdl", a page
// file.
SourceFormat FormatOfKind(DLString kind) {
  kind.MakeLower();
  if (kind.Find(u"csf") >= 0) return SourceFormat::kContainer;
  if (kind.GetAt(0) == u'.') kind.Delete(0);
  if (kind.Compare(u"xdl") == 0 || kind.Compare(u"index.xdl") == 0) return SourceFormat::kIndex;
  if (kind.Compare(u"dl") == 0 || kind.Compare(u"zdl") == 0) return SourceFormat::kPageFile;
  return SourceFormat::kUnknown;
}

// The extension without its point.
DLString ExtensionOf(const DLString& path) {
  DLString extension(DLString(path).GetExtension());
  if (extension.GetAt(0) == u'.') extension.Delete(0);
  return extension;
}

// A given format overrules the extension: "zdl" with a path ending in ".tmp" is still a page file.
SourceFormat FormatOf(const DLString& format, const DLString& path) {
  return FormatOfKind(format.GetLength() > 0 ? format : ExtensionOf(path));
}

// A block told by its first bytes: a page file ("OXDL", or gzip), a container, an index (XML),
// else a loader's source.
SourceFormat FormatOfBytes(const uint8_t* bytes, uint32_t length) {
  // Each test checks the length first, so a short block is never read past its end.
  if (length >= 4 && std::memcmp(bytes, "OXDL", 4) == 0) return SourceFormat::kPageFile;
  if (length >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B) return SourceFormat::kPageFile;
  if (length >= 5 && std::memcmp(bytes, "OXSCF", 5) == 0) return SourceFormat::kContainer;
  // A UTF-8 byte-order mark may precede the XML and is stepped over, as is white space after it.
  uint32_t at = length >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
  while (at < length && (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\r' || bytes[at] == '\n')) ++at;
  return at < length && bytes[at] == '<' ? SourceFormat::kIndex : SourceFormat::kUnknown;
}

// The name under which a container without a path serves its entries.
DLString MakeContainerName() {
  char16_t name[64];
  VFileMakeTempMemoryName(name, 64, u"csf");
  // The prefix is cut off because OpenContainerPackage puts the container prefix in front of the
  // name itself.
  return DLString(name + vfile::kPrefixLength);
}

}  // namespace

bool IsDocumentOwnKind(const DLString& kind) { return FormatOfKind(kind) != SourceFormat::kUnknown; }

// Serves byte ranges straight from the caller's block without copying it, so the block must
// outlive the container that reads from it.
struct ZODElaborateDocument::MemoryRangeSource : CSCFReadingCallback {
  MemoryRangeSource(const void* data, uint32_t length) : data(static_cast<const uint8_t*>(data)), length(length) {}
  bool GetByteRange(uint8_t* buffer, uint32_t offset, uint32_t count) override {
    // The subtraction cannot wrap, since the offset was checked first, whereas offset + count
    // could. With a length of 100, offset 90 and count 20 are refused because 20 > 10.
    if (offset > length || count > length - offset) return false;
    std::memcpy(buffer, data + offset, count);
    return true;
  }
  const uint8_t* data;
  uint32_t length;
};

ZODElaborateDocument::ZODElaborateDocument() : openHelper_(this) {}

ZODElaborateDocument::~ZODElaborateDocument() { CloseSource(); }

void ZODElaborateDocument::CloseSource() {
  // Pages go before the loader sources and the container they are read from, and the container
  // goes before the memory source whose pointer it was given.
  ResetPages();
  ReleaseLoaderSources();
  ClearSecurity();
  container_.reset();
  containerMemory_.reset();
  // The memory file belongs to this document and is removed by name; releasing the pages does not
  // do that.
  if (memoryPageFile_.GetLength() > 0) VFileRemove(memoryPageFile_.GetData());
  memoryPageFile_.Empty();
  fileKind_.Empty();
}

bool ZODElaborateDocument::OpenSourceFile(const DLString& path, const DLString& format) {
  CloseSource();
  documentPath_ = path;
  PackageIndex index;
  switch (FormatOf(format, path)) {
    case SourceFormat::kIndex:
      fileKind_ = u"xdl";
      return ReadPackageIndex(path, index) && OpenPackage(index, path);
    case SourceFormat::kPageFile:
      fileKind_ = ExtensionOf(path);
      return OpenPageFile(path);
    case SourceFormat::kContainer:
      // No password is passed on this route, and every failure becomes a plain false. A caller
      // that has a password or needs the result code uses OpenContainer.
      return OpenContainer(path, DLString(), DLString()) == kOpenDone;
    case SourceFormat::kUnknown:
      break;
  }
  fileKind_ = format.GetLength() > 0 ? format : ExtensionOf(path);
  return OpenOnlyLoaderSource(path, format, nullptr, 0);
}

bool ZODElaborateDocument::OpenOnlyLoaderSource(const DLString& path, const DLString& format, const void* memory,
                                                uint32_t length) {
  if (OpenLoaderSource(path, format, memory, length, -1) <= 0) return false;
  // The first page is read before the document is open, the others when they are asked for: a
  // page that cannot be read is reported then, and the document opens all the same.
  LoadPage(0);
  return true;
}

int ZODElaborateDocument::AppendSourceDocument(const DLString& path, const DLString& type, int position, int,
                                               bool blankWhenOdd) {
  // The result counts the pages added, a blank one included; 0 or less means that the source was
  // not placed.
  if (path.GetLength() == 0) return 0;
  const SourceFormat format = FormatOf(type, path);
  PackageIndex index;
  // A package joins with its own pages; one whose index cannot be read joins nothing.
  if (format == SourceFormat::kIndex && !ReadPackageIndex(path, index)) {
    DLString message;
    message.Format(u"Failed to load: %s", path.GetData());
    GetWarningList().AddWarning(kWarningFailedToLoad, message);
    return 0;
  }
  int at = position < 0 ? GetPageCount() : position;
  int blanks = 0;
  // The blank goes in only when appending at the end of an odd count. With 3 pages it takes index
  // 3 and the source starts at index 4; if the source brings 6 pages, the result is 7.
  if (blankWhenOdd && at == GetPageCount() && GetPageCount() % 2 == 1) {
    // The source starts on a page of its own side: a blank page goes first.
    CreatePage(DLString(), DLString(), GetPageCount());
    at = GetPageCount();
    blanks = 1;
  }
  const int placed = format == SourceFormat::kIndex ? InsertPackagePages(index, path, at)
                                                    : OpenLoaderSource(path, type, nullptr, 0, at);
  if (placed <= 0) {
    // The blank was created at the end, so taking off the last slot undoes it when the source
    // brought nothing.
    if (blanks > 0) slots_.pop_back();
    return placed;
  }
  return placed + blanks;
}

bool ZODElaborateDocument::OpenMemory(const void* data, uint32_t length, const DLString& format) {
  // The path is carried over the close because a package in memory has its part files looked up
  // relative to it.
  const DLString documentPath = documentPath_;
  CloseSource();
  documentPath_ = documentPath;
  if (!data || length == 0) return false;
  // The bytes are examined only when no format was given.
  const SourceFormat kind =
      format.GetLength() > 0 ? FormatOfKind(format) : FormatOfBytes(static_cast<const uint8_t*>(data), length);
  if (kind == SourceFormat::kContainer) return OpenContainer(data, length, DLString(), DLString()) == kOpenDone;
  if (kind == SourceFormat::kIndex) {
    PackageIndex index;
    fileKind_ = u"xdl";
    return ReadPackageIndexFromMemory(data, length, index) && OpenPackage(index, documentPath_);
  }
  if (kind == SourceFormat::kUnknown) {
    fileKind_ = format;
    return OpenOnlyLoaderSource(documentPath_, format, data, length);
  }
  // The page is read again after it was dropped: it lives on as a memory file.
  char16_t name[64];
  VFileMakeTempMemoryName(name, 64, u"zdl");
  OXU_FILE* file = VFileOpen(name, u"wb");
  // A short write counts as a failure. The name is recorded either way, so the next CloseSource
  // removes the file even then.
  const bool written = file && VFileWrite(file, data, length) == length;
  if (file) VFileClose(file);
  memoryPageFile_ = name;
  fileKind_ = u"zdl";
  return written && OpenPageFile(memoryPageFile_);
}

int ZODElaborateDocument::OpenContainer(const DLString& path, const DLString& password,
                                        const DLString& networkPassword, const SCFRedactionChoice& redaction) {
  CloseSource();
  documentPath_ = path;
  NewContainer();
  return OpenContainerPackage(
      container_->Open(path.GetData(), password.GetData(), networkPassword.GetData(), redaction), path);
}

int ZODElaborateDocument::OpenContainer(const void* data, uint32_t length, const DLString& password,
                                        const DLString& networkPassword, const SCFRedactionChoice& redaction) {
  // Closing has to come before the new source is made, because CloseSource releases
  // containerMemory_.
  CloseSource();
  containerMemory_ = std::make_unique<MemoryRangeSource>(data, length);
  return OpenContainer(containerMemory_.get(), password, networkPassword, redaction);
}

int ZODElaborateDocument::OpenContainer(CSCFReadingCallback* source, const DLString& password,
                                        const DLString& networkPassword, const SCFRedactionChoice& redaction) {
  // Only the pages are reset here, not the whole source: CloseSource would destroy the memory
  // source that the overload above has just passed in.
  ResetPages();
  NewContainer();
  // Without a document path a temporary name is made, since the entries need a name in their
  // virtual paths.
  const DLString name = documentPath_.GetLength() > 0 ? documentPath_ : MakeContainerName();
  return OpenContainerPackage(
      container_->Open(source, name.GetData(), password.GetData(), networkPassword.GetData(), redaction), name);
}

void ZODElaborateDocument::SetContainerClock(std::shared_ptr<CSCFClock> clock,
                                             std::shared_ptr<CSCFLastSeenStore> lastSeen) {
  // The values are only stored here; they reach a container when NewContainer makes one, so a
  // container already open is unaffected.
  containerClock_ = std::move(clock);
  containerLastSeen_ = std::move(lastSeen);
}

void ZODElaborateDocument::NewContainer() {
  container_ = std::make_unique<COXUSCFManager>();
  // The clock and the store are handed over before Open is called, so they already apply while the
  // container is being opened.
  if (containerClock_) container_->SetClock(containerClock_);
  if (containerLastSeen_) container_->SetLastSeenStore(containerLastSeen_);
}

bool ZODElaborateDocument::IsUnredactedView() const { return container_ && container_->IsUnredactedView(); }

int ZODElaborateDocument::OpenContainerPackage(int result, const DLString& name) {
  fileKind_ = u"csf";
  // A failure of the manager is returned unchanged, so the caller learns its cause; kOpenFailed at
  // the end means that the container opened but its package did not.
  if (result != kSCFOpened) {
    container_.reset();
    return result;
  }
  // The container holds one document; its index entry names the package.
  const scf::EntryRecord* indexEntry = nullptr;
  for (const scf::EntryRecord& entry : container_->GetEntries()) {
    // The first index entry under the main key slot is taken; index entries under other slots are
    // passed over.
    if (entry.kind == kSCFEntryIndex && entry.keySlot == scf::kMainKeySlot) {
      indexEntry = &entry;
      break;
    }
  }
  PackageIndex index;
  if (indexEntry) {
    // For a container "a.csf" with the entry "Index.xdl" the path is the prefix followed by
    // "a.csf|Index.xdl".
    DLString indexPath(vfile::kContainerPrefix);
    indexPath += name;
    indexPath += u"|";
    indexPath += DLString(indexEntry->name.c_str());
    if (ReadPackageIndex(indexPath, index) && OpenPackage(index, indexPath)) {
      const CSCFDataSecurity& security = container_->GetSecurity();
      // Rights and expiry are taken from the container only after its package has opened.
      SetSecurity(security.GetRightFlags(), security.GetExpirationTime());
      ReadContainerBanners(name, security);
      fileKind_ = u"csf";
      return kOpenDone;
    }
  }
  // The pages are dropped before the container that would serve them.
  ResetPages();
  container_.reset();
  return kOpenFailed;
}

// The banner definition the container carries ("isobanners.xml"), then the record's texts, which
// are mandatory and take their places.
void ZODElaborateDocument::ReadContainerBanners(const DLString& name, const CSCFDataSecurity& security) {
  DLString definition(vfile::kContainerPrefix);
  definition += name;
  definition += u"|isobanners.xml";
  System::FileIOBuffered io;
  CXMLTree tree;
  if (VFileAccess(definition.GetData(), 0) == 0 && tree.ReadFile(definition.GetData(), CXMLFileAccess{&io, false, false}))
    GetIsoBanners().ReadXml(tree, true, true);
  GetIsoBanners().ReadFromSecurity(security);
}

bool ZODElaborateDocument::OpenPackage(const PackageIndex& index, const DLString& indexPath) {
  if (!index.IsPackage()) {
    GetWarningList().AddWarning(kWarningInvalidDocument, u"Invalid XDL File");
    return false;
  }
  SetFileName(indexPath);
  // Binding comes before the page count is used below, because the text index must be sized to the
  // slots it creates.
  BindPackagePages(index, indexPath);
  // The text index is read when its text is first needed; one that cannot be read is built
  // again from the pages when asked for.
  if (index.textIndex.GetLength() > 0) TextIndex().ReadOnDemand(PackagePartPath(indexPath, index.textIndex));
  TextIndex().SetPageCount(GetPageCount());
  if (index.bookmarks) GetBookMarkTree().ReadXml(*index.bookmarks);
  // The title the owner set before opening stays unless the package carries its own.
  if (index.title.GetLength() > 0) title_ = index.title;
  return true;
}

bool ZODElaborateDocument::OpenPageFile(const DLString& path) {
  SetFileName(path);
  slots_.resize(1);
  // The slot remembers the file so that the page can be read again later. Loading it at once is
  // the test of the file, and a failure takes the slot away again.
  slots_[0].file = path;
  TextIndex().SetPageCount(1);
  if (LoadPage(0)) return true;
  ResetPages();
  DLString message;
  message.Format(u"Invalid dl/zdl file: %s", path.GetData());
  GetWarningList().AddWarning(kWarningInvalidDocument, message);
  return false;
}

int ZODElaborateDocument::GetDocumentPageIndex(const DLString& file, int page) {
  // A page number is not checked against the source's length here; only a negative one or an
  // unknown source gives -1.
  const int first = FindSourceFirstPage(file);
  if (first < 0 || page < 0) return -1;
  // A loader's source may have been split by one inserted among its pages.
  const int source = slots_[first].sourceFile;
  // A negative source number means that no loader source lies behind the page, and its pages are
  // taken to follow one another: first page 4 and page 2 give 6.
  return source >= 0 ? DocumentPageOfSource(source, page) : first + page;
}

bool ZODElaborateDocument::AddLoaderInfo(const DLString& comment) {
  // False means that the comment is no loader information at all. A known comment still returns
  // true but is not added again.
  if (comment.StartsWith(ZODLoaderVersionInfo::kPrefix) == nullptr) return false;
  ZODLoaderVersionInfo version;
  // Versions and texts are kept apart: two different comments naming an equal version leave two
  // texts and one version, and a comment that cannot be parsed is kept as text alone.
  if (version.Parse(comment) && std::find(loaderVersions_.begin(), loaderVersions_.end(), version) == loaderVersions_.end())
    loaderVersions_.push_back(version);
  for (const DLString& known : loaderInfo_) {
    if (known.Compare(comment.GetData()) == 0) return true;
  }
  loaderInfo_.push_back(comment);
  return true;
}

}  // namespace OXU
