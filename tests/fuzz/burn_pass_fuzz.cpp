// The burn pass on a fuzzed page: the page read from any bytes has its left half burnt, then
// what is hidden goes, and the page is written back.
#include <vector>

#include "FuzzInput.h"
#include "PageWriteBack.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageAreaBurning.h"
#include "displaylist/document/ZODPageFile.h"
#include "displaylist/document/ZODPageOcclusion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzFile input(data, size, u"dl");
  const FuzzFile output(nullptr, 0, u"dl");
  OXU::ZODPage page;
  if (!OXU::LoadPageFile(page, OXU::DLString(input.Name()))) return 0;
  const OXU::DLRect extents = page.GetExtents();
  const float midX = (extents.minX + extents.maxX) / 2;
  const std::vector<OXU::DLPoint> area = {
      {extents.minX, extents.minY}, {midX, extents.minY}, {midX, extents.maxY}, {extents.minX, extents.maxY}};
  OXU::BurnAreas(page, area.data(), 4, 0, 0);
  OXU::RemoveOccludedContent(page);
  OXU::ZODFontManager fonts;
  WritePageBack(page, output.Name(), fonts);
  return 0;
}
