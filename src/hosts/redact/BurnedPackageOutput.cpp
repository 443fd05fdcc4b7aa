#include "hosts/redact/BurnedPackageOutput.h"

#include <regex>
#include <system_error>

#include "displaylist/document/ZODElaborateDocument.h"
#include "generator/ZODClientGenerator.h"
#include "hosts/io/HostOutput.h"
#include "platform/kernel/utf16_path.h"
#include "view/ViewRendering.h"

namespace {

namespace fs = std::filesystem;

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

}  // namespace

bool WriteBurnedPackage(OXU::ZODElaborateDocument& document, const fs::path& sourceFolder, const fs::path& folder,
                        bool replace, const BurnedPackageCheck& check, std::string& error) {
  hostio::OutputFolder output(folder.string());
  if (!output.IsReady()) {
    error = output.Problem();
    return false;
  }
  // The page texts are written by the generator, as it writes them when it publishes.
  OXU::RegisterClientGenerator();
  OXU::ZODPublishOptions& publish = document.GetPublishOptions();
  publish.textDump = true;
  std::error_code failure;
  publish.pageSizes = fs::exists(sourceFolder / "PageSizes.txt", failure);
  publish.thumbnails = ThumbnailsOf(sourceFolder, document.GetPageCount());
  document.SetThumbnailRenderer(&OXU::WriteThumbnailThroughView);
  // Each page goes once written, and is read again (for its thumbnail) from what was written.
  OXU::DLString failed;
  if (document.PublishAllPages(Wide(fs::path(output.Path()) / "Index.xdl"), failed, nullptr, nullptr, 0, 0.0f, 0.0f,
                               false, OXU::kPackageReleaseWrittenPages) != 0) {
    error = "the package cannot be written";
    return false;
  }
  if (!check()) {
    error = "the burned package was refused";
    return false;
  }
  if (!(replace ? output.CommitReplacing() : output.Commit())) {
    error = output.Problem();
    return false;
  }
  return true;
}
