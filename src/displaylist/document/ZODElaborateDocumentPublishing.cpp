// Publishing: the document's pages as a package (all, a list, or one page delivered alone),
// with the page sizes, page texts and thumbnails the options ask for. Every file goes into the
// output folder through a temporary file renamed into place.
#include <cstdio>
#include <filesystem>
#include <string>

#include "displaylist/document/PackageIndex.h"
#include "displaylist/document/ZODElaborateDocument.h"
#include "foundation/WarningList.h"
#include "displaylist/document/IDocumentGenerator.h"
#include "platform/kernel/atomic_file_writer.h"

namespace OXU {

namespace {

// PublishAllPages returns these codes through the same int as the results of BeginPackage,
// WritePackagePage and EndPackage, with 0 for success, so a new code must stay distinct from
// theirs.
constexpr int kPublishThumbnailFailed = 6;
constexpr int kPublishSizesFailed = 7;
constexpr int kThumbnailsFirstPage = 1;
constexpr int kThumbnailsEveryPage = 2;
constexpr double kMillimetresPerInch = 25.4;

DLString Joined(const DLString& first, const char16_t* second) {
  DLString joined(first);
  joined += second;
  return joined;
}

std::filesystem::path NativePath(const DLString& path) {
  return std::filesystem::path(std::u16string(path.GetData(), path.GetLength()));
}

// The folder a published file goes to: the output folder, else the index's, with a separator.
DLString PublishFolder(const DLString& outputFolder, const DLString& indexPath) {
  DLString folder = outputFolder.GetLength() > 0 ? outputFolder : PackagePartPath(indexPath, DLString());
  // An empty folder is treated as if it already ended in a separator: appending one would turn a
  // relative name into a path at the root.
  const char16_t last = folder.GetLength() > 0 ? folder.GetAt(folder.GetLength() - 1) : u'/';
  if (last != u'/' && last != u'\\') folder += u"/";
  return folder;
}

DLString ThumbnailName(const DLString& folder, int number) {
  DLString name;
  name.Format(u"%sThumbNail_%d.jpg", folder.GetData(), number);
  return name;
}

// Commit is reached only after the file opened and all bytes were written, so a failed write
// leaves the file at the path as it was.
bool ReplaceFile(const DLString& path, const std::string& bytes) {
  kernel::AtomicFileWriter writer(path.GetData());
  return writer.IsOpen() && writer.Write(bytes.data(), bytes.size()) && writer.Commit();
}

}  // namespace

bool ZODElaborateDocument::WritePageSizes(const DLString& path, const std::vector<int>& pages) {
  std::string lines;
  const double factor = publish_.metricPageSizes ? kMillimetresPerInch : 1.0;
  for (size_t i = 0; i < pages.size(); ++i) {
    const DLRect* extents = GetPageExtents(pages[i]);
    if (!extents) return false;
    // A page of 850 by 1100 units with a unit scale of 0.01 gives "8.50 11.00", or "215.90 279.40"
    // when metric sizes are asked for.
    const double scale = GetPageUnitScale(pages[i]) * factor;
    char line[96];
    std::snprintf(line, sizeof(line), "%d %.2f %.2f\n", static_cast<int>(i) + 1, extents->GetWidth() * scale,
                  extents->GetHeight() * scale);
    lines += line;
  }
  return ReplaceFile(path, lines);
}

// Fails without a renderer or when the page cannot be had. The picture is drawn under a second
// name beside the target and renamed only when complete, so a failed drawing does not disturb an
// earlier thumbnail.
bool ZODElaborateDocument::RenderThumbnail(int page, const DLString& file) {
  if (!thumbnailRenderer_ || !IsValidPage(page) || !GetPage(page)) return false;
  const DLString partial = Joined(file, u".part.jpg");
  if (!thumbnailRenderer_(*this, page, publish_.thumbnailSize, partial)) {
    std::error_code error;
    // The error code overload keeps a failed removal from throwing; the drawing has failed
    // already, so its outcome is ignored.
    std::filesystem::remove(NativePath(partial), error);
    return false;
  }
  std::error_code error;
  std::filesystem::rename(NativePath(partial), NativePath(file), error);
  return !error;
}

// Stops at the first page that fails and hands its file name back in error; thumbnails written
// before it stay. Any option value other than the two known ones counts as success with nothing
// written.
bool ZODElaborateDocument::WriteThumbnails(const DLString& folder, const std::vector<int>& pages, DLString& error) {
  if (publish_.thumbnails != kThumbnailsFirstPage && publish_.thumbnails != kThumbnailsEveryPage) return true;
  // The minimum with 1 keeps an empty page list from being indexed in first-page mode.
  const size_t count = publish_.thumbnails == kThumbnailsFirstPage ? std::min<size_t>(1, pages.size()) : pages.size();
  for (size_t i = 0; i < count; ++i) {
    const DLString file = ThumbnailName(folder, static_cast<int>(i) + 1);
    if (!RenderThumbnail(pages[i], file)) {
      error = file;
      return false;
    }
    // A page loaded only to be drawn goes again: long documents are published page by page.
    UnloadPage(pages[i]);
  }
  return true;
}

// Both publishing methods ignore the result, so a page without a dump does not fail the package.
bool ZODElaborateDocument::WriteTextDump(int page, int number, const DLString& folder) {
  ZODPage* content = GetPage(page);
  IDocumentGenerator* generator = GetGenerator();
  if (!content || !generator) return false;
  generator->WriteTextDump(*content, number, folder);
  return true;
}

// Runs in a fixed order: begin the package, write each page, end it, then add the size list and
// thumbnails. The first failure decides the returned code, and error names the file concerned when
// a step after BeginPackage fails.
int ZODElaborateDocument::PublishAllPages(const DLString& indexPath, DLString& error, const std::vector<int>* pageList,
                                          const ZODLayerVisibilityTable* layerTable, int layeringMode,
                                          float fixedWidth, float fixedHeight, bool fixedSize, int packageOption) {
  if (!publish_.compressedPageFiles) packageOption |= kPackagePlainPageFiles;
  int result = BeginPackage(indexPath, error, GetPageCount(), -1, false, pageList, layerTable, layeringMode,
                            fixedWidth, fixedHeight, fixedSize, packageOption);
  if (result != 0) return result;
  const std::vector<int> pages = GetPackagePages();
  const DLString folder = PublishFolder(outputFolder_, indexPath);
  for (size_t i = 0; i < pages.size() && result == 0; ++i) {
    // A page loaded only to be published goes again once written: long documents are
    // published page by page.
    const bool wasLoaded = IsPageLoaded(pages[i]);
    // The loaded state is sampled before this call because WriteTextDump fetches the page, which
    // would make it look loaded from the start. The number passed is the position counted from 0,
    // unlike thumbnails.
    if (publish_.textDump) WriteTextDump(pages[i], static_cast<int>(i), folder);
    result = WritePackagePage(pages[i]);
    if (!wasLoaded) UnloadPage(pages[i]);
    if (result != 0) error = PackagePartPath(indexPath, MakePackagePageFileName(static_cast<int>(i), publish_.compressedPageFiles));
  }
  // A package once begun is ended even when a page failed; the page's code then takes precedence
  // over this one.
  const int ended = EndPackage();
  if (result != 0) return result;
  if (ended != 0) {
    error = indexPath;
    return ended;
  }
  // The package is already complete here, so a failure from now on reports a missing extra beside
  // a finished package.
  if (publish_.pageSizes && !WritePageSizes(Joined(folder, u"PageSizes.txt"), pages)) {
    error = Joined(folder, u"PageSizes.txt");
    return kPublishSizesFailed;
  }
  return WriteThumbnails(folder, pages, error) ? 0 : kPublishThumbnailFailed;
}

bool ZODElaborateDocument::PreparePage(int page) {
  if (!IsValidPage(page)) return false;
  return GetPage(page) != nullptr;
}

bool ZODElaborateDocument::PublishSinglePage(const DLString& indexPath, int page) {
  // The package writer with a delivered page: the page keeps its number and takes its raster
  // files along, and the index says it delivers that page alone.
  if (!PreparePage(page)) return false;
  const int packageOption = publish_.compressedPageFiles ? 0 : kPackagePlainPageFiles;
  DLString error;
  // Unlike PublishAllPages, which passes -1 and false, this names the one delivered page and gives
  // no page list.
  if (BeginPackage(indexPath, error, GetPageCount(), page, true, nullptr, nullptr, 2, 0, 0, false, packageOption) != 0)
    return false;
  const DLString folder = PublishFolder(outputFolder_, indexPath);
  if (publish_.textDump) WriteTextDump(page, page, folder);
  // The result is kept rather than returned at once so that EndPackage still runs after a failed
  // write.
  const bool written = WritePackagePage(page) == 0;
  if (EndPackage() != 0 || !written) return false;
  // The thumbnail is numbered 1 whatever the page, and its failure does not change the result.
  if (publish_.thumbnails != 0) RenderThumbnail(page, ThumbnailName(folder, 1));
  return true;
}

// Grows the page table up to the asked page from the document's index; a page already there needs
// nothing. With 3 slots and page 5, slots 3, 4 and 5 get file names but only slot 5 is bound to
// its index entry.
bool ZODElaborateDocument::CreatePageSlot(int page) {
  if (page < 0 || page >= kMaxPackagePages) return false;
  if (IsValidPage(page)) return true;
  PackageIndex index;
  const bool haveIndex = GetFileName().GetLength() > 0 && ReadPackageIndex(GetFileName(), index);
  if (!haveIndex) return false;
  const int first = GetPageCount();
  slots_.resize(static_cast<size_t>(page) + 1);
  for (int added = first; added <= page; ++added)
    slots_[added].file = PackagePartPath(GetFileName(), MakePackagePageFileName(added, index.compressed));
  // A single-page index holds its page as entry 0 whatever its number, so the number is compared
  // first instead of being used as a position.
  if (index.IsSinglePage()) {
    if (index.singlePage.ToInt() == page && !index.pages.empty()) BindSlot(slots_[page], index, 0, GetFileName());
  } else if (static_cast<size_t>(page) < index.pages.size()) {
    BindSlot(slots_[page], index, static_cast<size_t>(page), GetFileName());
  }
  // The text index keeps its own page count, which has to follow the grown table.
  TextIndex().SetPageCount(GetPageCount());
  return true;
}

}  // namespace OXU
