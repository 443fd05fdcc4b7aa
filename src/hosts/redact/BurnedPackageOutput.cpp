#include "hosts/redact/BurnedPackageOutput.h"

#include <stdlib.h>

#include <regex>
#include <system_error>
#include <vector>

#include "displaylist/document/ZODElaborateDocument.h"
#include "generator/ZODClientGenerator.h"
#include "hosts/render/ViewRendering.h"
#include "platform/kernel/utf16_path.h"

namespace {

namespace fs = std::filesystem;

// The files a package folder holds: what the package writer and the publisher write.
bool IsPackageFile(const fs::path& path) {
  static const std::regex names(
      R"(index\.xdl|text\.idx|pagesizes\.txt|page[0-9]+\.(zdl|dl|txt)|thumbnail_[0-9]+\.jpg|raster[0-9]+(\.[^/]*)?)",
      std::regex::icase);
  return std::regex_match(path.filename().string(), names);
}

// Which thumbnails the publisher makes again (none, the first page's, every page's) for those
// the source folder holds.
int ThumbnailsOf(const fs::path& folder, int pageCount) {
  static const std::regex thumbnail(R"(thumbnail_[0-9]+\.jpg)", std::regex::icase);
  std::error_code error;
  int count = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
    if (std::regex_match(entry.path().filename().string(), thumbnail)) ++count;
  if (count == 0) return 0;
  return count == 1 && pageCount > 1 ? 1 : 2;
}

OXU::DLString Wide(const fs::path& path) { return OXU::DLString(kernel::FromUtf8(path.string()).c_str()); }

// A private folder beside the target, on the same file system, so that its files rename into it.
bool MakeScratchFolder(const fs::path& folder, fs::path& scratch) {
  std::string pattern = (folder.parent_path() / ".oxu-redact-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return false;
  scratch = pattern;
  return true;
}

}  // namespace

bool WriteBurnedPackage(OXU::ZODElaborateDocument& document, const fs::path& sourceFolder, const fs::path& folder,
                        std::string& error) {
  std::error_code failure;
  const fs::path target = fs::absolute(folder, failure);
  if (!failure) fs::create_directories(target, failure);
  fs::path scratch;
  if (failure || !MakeScratchFolder(target, scratch)) {
    error = "the folder cannot be made";
    return false;
  }
  // The page texts are written by the generator, as it writes them when it publishes.
  OXU::RegisterClientGenerator();
  OXU::ZODPublishOptions& publish = document.GetPublishOptions();
  publish.textDump = true;
  publish.pageSizes = fs::exists(sourceFolder / "PageSizes.txt", failure);
  publish.thumbnails = ThumbnailsOf(sourceFolder, document.GetPageCount());
  document.SetThumbnailRenderer(&OXU::WriteThumbnailThroughView);
  OXU::DLString failed;
  if (document.PublishAllPages(Wide(scratch / "Index.xdl"), failed, nullptr, nullptr, 0, 0.0f, 0.0f, false, 0) != 0) {
    fs::remove_all(scratch, failure);
    error = "the package cannot be written";
    return false;
  }
  // Every page is in memory and every raster copied: the folder's old package files can go.
  std::vector<fs::path> stale;
  for (const fs::directory_entry& entry : fs::directory_iterator(target, failure))
    if (entry.is_regular_file() && IsPackageFile(entry.path())) stale.push_back(entry.path());
  for (const fs::path& path : stale) fs::remove(path, failure);
  bool moved = true;
  for (const fs::directory_entry& entry : fs::directory_iterator(scratch, failure)) {
    fs::rename(entry.path(), target / entry.path().filename(), failure);
    moved = moved && !failure;
  }
  fs::remove_all(scratch, failure);
  if (!moved) error = "the package's files cannot be moved into the folder";
  return moved;
}
