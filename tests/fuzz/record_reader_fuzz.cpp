// libFuzzer target for the record reader: any bytes, plain or gzip, are read as a record
// stream, dumped, and what was read is written back. Nothing may crash, hang or leak.
#include <cstdint>

#include "displaylist/elements/CDLIOIn.h"
#include "displaylist/elements/CDLIOOut.h"
#include "displaylist/elements/ZODDisplayList.h"
#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODRecordReader.h"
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
  OXU::ZODDisplayList records;
  {
    DLBinaryInFile file(input.text, true);
    OXU::CDLIOIn in(file);
    in.ReadHeader();
    OXU::ZODDumpList dump;
    OXU::ReadRecords(in, records, &dump);
  }
  {
    DLBinaryOutFile file(output.text, false);
    OXU::CDLIOOut out(file, 3);
    out.WriteHeader();
    records.Write(out);
  }
  VFileRemove(input.text);
  VFileRemove(output.text);
  GetWarningList().Clear();
  return 0;
}
