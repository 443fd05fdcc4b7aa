// Page files: any bytes, plain or gzip, are read as a page file with its fonts block, dumped,
// and what was read is written back as the page writer writes it.
#include "FuzzInput.h"
#include "PageWriteBack.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageFile.h"
#include "displaylist/elements/CDLIOIn.h"
#include "displaylist/elements/CDLIOOut.h"
#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODFontManager.h"
#include "foundation/BinaryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzFile input(data, size, u"dl");
  const FuzzFile output(nullptr, 0, u"dl");
  const OXU::DLString name(input.Name());
  OXU::ZODPage page;
  OXU::ZODFontManager fonts;
  {
    DLBinaryInFile file(input.Name(), true);
    OXU::CDLIOIn in(file);
    OXU::ZODDumpList dump;
    if (!OXU::ReadPageFileHeader(file, in, name) || !OXU::ReadPageRecords(in, page, &dump)) return 0;
    OXU::ReadPageFonts(file, in, &fonts);
    fonts.Dump(dump);
  }
  WritePageBack(page, output.Name(), fonts);
  return 0;
}
