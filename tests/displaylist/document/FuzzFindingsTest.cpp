// Files the fuzz targets found faults with, kept as fixtures (tests/fixtures/fuzz/TARGET/): each
// is read as its target reads it. Under `./oxu sanitize` any undefined behaviour, overflow or
// leak they once caused fails the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageAreaBurning.h"
#include "displaylist/document/ZODPageFile.h"
#include "displaylist/document/ZODPageOcclusion.h"
#include "displaylist/elements/ZODFontManager.h"
#include "foundation/WarningList.h"

namespace OXU::testing {
namespace {

std::vector<std::filesystem::path> Findings(const char* target) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(OXU_FIXTURES) + "/fuzz/" + target))
    files.push_back(entry.path());
  return files;
}

DLString Wide(const std::filesystem::path& path) {
  const std::string text = path.string();
  return DLString(std::u16string(text.begin(), text.end()).c_str());
}

TEST(FuzzFindings, PageFilesAreReadAndBurnt) {
  const auto files = Findings("page_reader");
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    ZODPage page;
    ZODFontManager fonts;
    if (LoadPageFile(page, Wide(file), &fonts)) {
      const DLRect extents = page.GetExtents();
      const DLPoint area[4] = {{extents.minX, extents.minY}, {extents.maxX, extents.minY},
                               {extents.maxX, extents.maxY}, {extents.minX, extents.maxY}};
      BurnAreas(page, area, 4, 0, 0);
    }
    GetWarningList().Clear();
  }
}

// As the burn pass target does: the left half of the page burnt, then what is hidden removed.
TEST(FuzzFindings, BurnPassPagesLoseTheirLeftHalf) {
  const auto files = Findings("burn_pass");
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.string());
    ZODPage page;
    if (LoadPageFile(page, Wide(file))) {
      const DLRect extents = page.GetExtents();
      const float midX = (extents.minX + extents.maxX) / 2;
      const DLPoint area[4] = {
          {extents.minX, extents.minY}, {midX, extents.minY}, {midX, extents.maxY}, {extents.minX, extents.maxY}};
      BurnAreas(page, area, 4, 0, 0);
      RemoveOccludedContent(page);
    }
    GetWarningList().Clear();
  }
}

}  // namespace
}  // namespace OXU::testing
