// libFuzzer target for the record reader: any bytes, plain or gzip, are read as a record
// stream, dumped, and what was read is written back. Nothing may crash, hang or leak.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "displaylist/elements/CDLIOIn.h"
#include "displaylist/elements/CDLIOOut.h"
#include "displaylist/elements/ZODDisplayList.h"
#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODRecordReader.h"
#include "foundation/BinaryFile.h"
#include "foundation/WarningList.h"

namespace {

std::u16string Wide(const std::string& narrow) { return std::u16string(narrow.begin(), narrow.end()); }

const std::string& InputPath() {
  static const std::string path = "/tmp/oxu_fuzz_records_" + std::to_string(::getpid()) + ".dl";
  return path;
}

const std::string& OutputPath() {
  static const std::string path = "/tmp/oxu_fuzz_records_" + std::to_string(::getpid()) + ".out";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (std::FILE* f = std::fopen(InputPath().c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  OXU::ZODDisplayList records;
  {
    DLBinaryInFile file(Wide(InputPath()).c_str(), true);
    OXU::CDLIOIn in(file);
    in.ReadHeader();
    OXU::ZODDumpList dump;
    OXU::ReadRecords(in, records, &dump);
  }
  {
    DLBinaryOutFile file(Wide(OutputPath()).c_str(), false);
    OXU::CDLIOOut out(file, 3);
    out.WriteHeader();
    records.Write(out);
  }
  GetWarningList().Clear();
  return 0;
}
