// libFuzzer target for the page reader: any bytes, plain or gzip, are read as a page file,
// dumped, put through the page passes, and what was read is written back. Nothing may crash,
// hang or leak.
#include <cstdint>
#include <vector>

#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageAreaBurning.h"
#include "displaylist/document/ZODPageFile.h"
#include "displaylist/document/ZODPageOcclusion.h"
#include "displaylist/elements/CDLIOIn.h"
#include "displaylist/elements/CDLIOOut.h"
#include "displaylist/elements/ZODDumpList.h"
#include "foundation/BinaryFile.h"
#include "foundation/VirtualFile.h"
#include "foundation/WarningList.h"

namespace {

// Memory files of the virtual file layer: no disk traffic between runs.
struct MemoryName {
  explicit MemoryName(const char16_t* extension) {
    VFileMakeTempMemoryName(text, sizeof(text) / sizeof(text[0]), extension);
  }
  char16_t text[64];
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const MemoryName input(u"dl");
  static const MemoryName output(u"out");
  if (OXU_FILE* f = VFileOpen(input.text, u"wb")) {
    VFileWrite(f, data, size);
    VFileClose(f);
  }
  const DLString name(input.text);
  OXU::ZODPage page;
  bool read = false;
  {
    DLBinaryInFile file(input.text, true);
    OXU::CDLIOIn in(file);
    OXU::ZODDumpList dump;
    read = OXU::ReadPageFileHeader(file, in, name) && OXU::ReadPageRecords(in, page, &dump);
  }
  if (read) {
    const OXU::DLRect extents = page.GetExtents();
    const float midX = (extents.minX + extents.maxX) / 2;
    const float midY = (extents.minY + extents.maxY) / 2;
    const std::vector<OXU::DLPoint> area = {
        {extents.minX, extents.minY}, {midX, extents.minY}, {midX, midY}, {extents.minX, midY}};
    OXU::BurnAreas(page, area.data(), 4, 0);
    OXU::RemoveOccludedContent(page);
    DLBinaryOutFile file(output.text, false);
    OXU::CDLIOOut out(file, OXU::kPageFileCheckpointInterval);
    out.WriteHeader();
    page.GetDisplayList().WriteFiltered(out, &page, OXU::ZODWriteOptions{});
  }
  VFileRemove(input.text);
  VFileRemove(output.text);
  GetWarningList().Clear();
  return 0;
}
