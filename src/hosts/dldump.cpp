// dldump FILE: prints the text dump of a display-list record stream, plain or gzip-compressed
// (page files are either). Exit status 0 when the stream ended with its end record, 1 when it
// broke off, 2 when the file could not be opened.
#include <cstdio>

#include "displaylist/elements/CDLIOIn.h"
#include "displaylist/elements/ZODDisplayList.h"
#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODRecordReader.h"
#include "foundation/BinaryFile.h"
#include "foundation/DLString.h"
#include "foundation/WarningList.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: dldump FILE\n");
    return 2;
  }
  OXU::DLString path;
  path.AppendMultiByte(argv[1], static_cast<int>(std::char_traits<char>::length(argv[1])),
                       OXU::DLString::EncUTF8);
  // The gzip flag passes plain data through unchanged.
  DLBinaryInFile file(path.GetData(), true);
  if (!file.handle) {
    std::fprintf(stderr, "dldump: cannot open %s\n", argv[1]);
    return 2;
  }
  OXU::CDLIOIn in(file);
  in.ReadHeader();
  OXU::ZODDumpList dump;
  OXU::DLString version(u"Version = ");
  version += static_cast<int>(in.GetMajorVersion());
  version += u".";
  version += static_cast<int>(in.GetMinorVersion());
  version += u".";
  version += static_cast<int>(in.GetRevision());
  dump.AddDumpLine(0, 0, version);
  if (!in.IsFormat1()) {
    OXU::DLString interval(u"Checkpoint Interval = ");
    interval += static_cast<int>(in.GetCheckpointInterval());
    dump.AddDumpLine(0, 0, interval);
  }
  OXU::ZODDisplayList records;
  const bool complete = OXU::ReadRecords(in, records, &dump);
  OXU::DLString text = dump.ToText();
  std::fputs(text.ToMultiByte(false, OXU::DLString::EncUTF8, false), stdout);
  for (const DLWarning& warning : GetWarningList().TakeEntries()) {
    OXU::DLString message = warning.message;
    std::fprintf(stderr, "warning %d: %s\n", warning.kind,
                 message.ToMultiByte(false, OXU::DLString::EncUTF8, false));
  }
  return complete ? 0 : 1;
}
