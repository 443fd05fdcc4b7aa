/*
 * Builds a large document in memory, exports it to a folder named after the process id, and
 * remembers the index path for later calls. Removal works out the same folder again, so it must
 * run in the process that wrote it. The remembered path is not cleared then, so removal belongs
 * after the last use.
 */
#include "ThousandPagePackage.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include "displaylist/document/ZODElaborateDocument.h"
#include "displaylist/document/PageRecordWriter.h"

namespace benchsupport {

namespace {

constexpr int kLinesPerPage = 40;

std::u16string Digits(int value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

std::filesystem::path PackageFolder() {
  return std::filesystem::temp_directory_path() / ("oxu-bench-package-" + std::to_string(getpid()));
}

}  // namespace

const OXU::DLString& ThousandPagePackage() {
  static OXU::DLString path;
  // A failed export leaves the path empty, so the next call tries again.
  if (path.GetLength() > 0) return path;
  OXU::ZODElaborateDocument source;
  for (int i = 0; i < kPackagePages; ++i) {
    source.CreatePage(OXU::DLString(), OXU::DLString(), i);
    OXU::PageRecordWriter page(*source.GetPage(i));
    // Widths cycle through seven values, 850 to 1450, so neighbouring pages differ.
    page.Header(850.0f + 100.0f * static_cast<float>(i % 7), 1100.0f, 0.01f);
    page.TextFont(u"Liberation Sans", 20.0f, OXU::DLColor{0, 0, 0});
    for (int line = 0; line < kLinesPerPage; ++line) {
      const std::u16string text = u"Line " + Digits(line) + u" of sheet " + Digits(i + 1) + u" carries ordinary words";
      page.Text(text.c_str(), OXU::DLPoint(50.0f, 1060.0f - 25.0f * static_cast<float>(line)), 0.0f);
    }
    page.End();
  }
  const std::string index = (PackageFolder() / "Index.xdl").string();
  path = OXU::DLString(std::u16string(index.begin(), index.end()).c_str());
  OXU::DLString scratch;
  if (source.ExportPackage(path, scratch, nullptr, nullptr, 2, 0, 0, false, 0) != 0) path.Empty();
  return path;
}

void RemoveThousandPagePackage() {
  std::error_code ignored;
  // The error code overload keeps a failed deletion from throwing.
  std::filesystem::remove_all(PackageFolder(), ignored);
}

}  // namespace benchsupport
