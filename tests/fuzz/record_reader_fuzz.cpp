// Record streams: any bytes, plain or gzip, are read as a record stream, dumped, and what was
// read is written back.
#include "FuzzInput.h"
#include "displaylist/elements/CDLIOIn.h"
#include "displaylist/elements/CDLIOOut.h"
#include "displaylist/elements/ZODDisplayList.h"
#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODRecordReader.h"
#include "foundation/BinaryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzFile input(data, size, u"dl");
  const FuzzFile output(nullptr, 0, u"out");
  OXU::ZODDisplayList records;
  {
    DLBinaryInFile file(input.Name(), true);
    OXU::CDLIOIn in(file);
    in.ReadHeader();
    OXU::ZODDumpList dump;
    OXU::ReadRecords(in, records, &dump);
  }
  DLBinaryOutFile file(output.Name(), false);
  OXU::CDLIOOut out(file, 3);
  out.WriteHeader();
  records.Write(out);
  return 0;
}
