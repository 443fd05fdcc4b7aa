#include "ThousandPagePackage.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include "displaylist/document/ZODElaborateDocument.h"
#include "displaylist/elements/ZODHeader.h"
#include "displaylist/elements/ZODTypeCodes.h"

namespace benchsupport {

namespace {

std::filesystem::path PackageFolder() {
  return std::filesystem::temp_directory_path() / ("oxu-bench-package-" + std::to_string(getpid()));
}

}  // namespace

const OXU::DLString& ThousandPagePackage() {
  static OXU::DLString path;
  if (path.GetLength() > 0) return path;
  OXU::ZODElaborateDocument source;
  for (int i = 0; i < kPackagePages; ++i) {
    source.CreatePage(OXU::DLString(), OXU::DLString(), i);
    OXU::ZODPage& page = *source.GetPage(i);
    const float corners[4] = {0, 0, 8.5f + i % 7, 11};
    OXU::DLInsertHeader header{corners, 1, u"in", 1, {255, 255, 255}, {0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 0}};
    page.CreateLoadingContext();
    page.InsertRecord(OXU::TypeCode::kHeader, &header);
    page.ReleaseLoadingContext();
  }
  const std::string index = (PackageFolder() / "Index.xdl").string();
  path = OXU::DLString(std::u16string(index.begin(), index.end()).c_str());
  OXU::DLString scratch;
  if (source.ExportPackage(path, scratch, nullptr, nullptr, 2, 0, 0, false, 0) != 0) path.Empty();
  return path;
}

void RemoveThousandPagePackage() {
  std::error_code ignored;
  std::filesystem::remove_all(PackageFolder(), ignored);
}

}  // namespace benchsupport
