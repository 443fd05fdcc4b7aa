// dldump FILE [PAGE]: prints the text dump of a page file (tag "OXDL", then a record stream and
// its fonts block) or of a bare display-list record stream, plain or gzip-compressed (either may
// be). FILE may be a package index ("*.xdl"): then the page file of its page PAGE (from 0;
// default 0) is dumped. Exit status 0 when the stream ended with its end record, 1 when it broke
// off or was refused, 2 when the file could not be opened or the index has no such page, or for
// wrong arguments.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "displaylist/document/PackageIndex.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageFile.h"
#include "displaylist/elements/CDLIOIn.h"
#include "displaylist/elements/ZODDisplayList.h"
#include "displaylist/elements/ZODDumpList.h"
#include "displaylist/elements/ZODFontManager.h"
#include "displaylist/elements/ZODRecordReader.h"
#include "foundation/BinaryFile.h"
#include "foundation/DLString.h"
#include "hosts/HostWarnings.h"
#include "hosts/io/FormatReasons.h"
#include "hosts/io/HostUsage.h"
#include "platform/kernel/program_guard.h"
#include "platform/kernel/program_input.h"
#include "hosts/io/SourceCheck.h"

namespace {

constexpr const char* kProgram = "dldump";

bool StartsWithPageTag(const char16_t* path) {
  DLBinaryInFile probe(path, true);
  char tag[4] = {};
  probe.Read(tag, sizeof(tag));
  return probe.bytesRead == 4 && std::memcmp(tag, "OXDL", 4) == 0;
}

bool IsGzip(const char16_t* path) {
  DLBinaryInFile probe(path, true);
  unsigned char magic[2] = {};
  probe.Read(magic, sizeof(magic));
  return probe.bytesRead == 2 && magic[0] == 0x1F && magic[1] == 0x8B;
}

void DumpVersion(const OXU::CDLIOIn& in, OXU::ZODDumpList& dump) {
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
}

// Reads the file's records with their descriptions into the dump; true when complete.
bool DumpFile(const OXU::DLString& path, OXU::ZODDumpList& dump) {
  const bool pageFile = StartsWithPageTag(path.GetData());
  // The gzip flag passes plain data through unchanged.
  DLBinaryInFile file(path.GetData(), true);
  OXU::CDLIOIn in(file);
  if (!pageFile) {
    in.SetSourceName(path);
    in.ReadHeader();
    DumpVersion(in, dump);
    OXU::ZODDisplayList records;
    return OXU::ReadRecords(in, records, &dump);
  }
  const bool valid = OXU::ReadPageFileHeader(file, in, path);
  dump.AddDumpLine(0, 0, OXU::DLString(u"File ID Tag = OXDL"));
  if (!valid) return false;
  DumpVersion(in, dump);
  OXU::ZODPage page;
  if (!OXU::ReadPageRecords(in, page, &dump)) return false;
  OXU::ZODFontManager fonts;
  const bool fontsComplete = OXU::ReadPageFonts(file, in, &fonts);
  fonts.Dump(dump);
  return fontsComplete;
}

bool IsIndexName(const OXU::DLString& path) {
  return path.GetLength() > 4 && path.Right(4).EqualsNoCase(u".xdl");
}

std::string Utf8(const OXU::DLString& text) {
  OXU::DLString copy = text;
  return copy.ToMultiByte(false, OXU::DLString::EncUTF8, false);
}

// The page file of a page of a package index; a message (and false) when the index cannot be
// read or has no such page.
bool ResolvePackagePage(OXU::DLString& path, const char* indexArgument, const char* pageArgument) {
  OXU::PackageIndex index;
  if (!OXU::ReadPackageIndex(path, index)) {
    kernel::Refuse(kProgram, indexArgument, hostio::DamagedOrRefused("a package index"));
    PrintHostWarnings(kProgram);
    return false;
  }
  char* end = nullptr;
  const long page = pageArgument ? std::strtol(pageArgument, &end, 10) : 0;
  if ((pageArgument && *end) || page < 0 || page >= static_cast<long>(index.pages.size())) {
    std::fprintf(stderr, "dldump: %s has no page %s\n", indexArgument, pageArgument ? pageArgument : "0");
    return false;
  }
  path = OXU::PackagePartPath(path, index.pages[page].pageId);
  return true;
}

constexpr const char* kUsage =
    "usage: dldump FILE [PAGE]\n"
    "exit status: 0 complete, 1 broken off or refused, 2 usage or not opened\n";

int Run(int argc, char** argv) {
  if ((argc != 2 && argc != 3) || argv[1][0] == '-') return hostio::BadUsage(kProgram, kUsage);
  if (!kernel::CheckInput(kProgram, argv[1])) return 2;
  OXU::DLString path;
  path.AppendMultiByte(argv[1], static_cast<int>(std::char_traits<char>::length(argv[1])),
                       OXU::DLString::EncUTF8);
  // A file whose content shows another format is not dumped as records.
  const std::string other = IsIndexName(path) || StartsWithPageTag(path.GetData()) || IsGzip(path.GetData())
                                ? std::string()
                                : hostio::RecognisedFormat(argv[1], nullptr);
  if (!other.empty()) {
    kernel::Refuse(kProgram, argv[1], hostio::OtherFormat(other, "a page file, package index or record stream"));
    return 2;
  }
  const std::string indexProblem = IsIndexName(path) ? hostio::IndexProblem(argv[1]) : std::string();
  if (!indexProblem.empty()) {
    kernel::Refuse(kProgram, argv[1], indexProblem);
    return 2;
  }
  if (IsIndexName(path) && !ResolvePackagePage(path, argv[1], argc == 3 ? argv[2] : nullptr)) {
    PrintHostWarnings("dldump");
    return 2;
  }
  {
    DLBinaryInFile file(path.GetData(), true);
    if (!file.handle) {
      kernel::Refuse(kProgram, Utf8(path), kernel::InputProblem(Utf8(path)));
      return 2;
    }
  }
  // Lines are written as they are read: a large page is not held twice, as records and as text.
  OXU::ZODDumpList dump;
  dump.SetSink([](const OXU::ZODDumpLine& line) { std::fputs(Utf8(OXU::ZODDumpList::LineText(line)).c_str(), stdout); });
  const bool complete = DumpFile(path, dump);
  std::fflush(stdout);
  if (!complete) std::fprintf(stderr, "dldump: %s is damaged or was refused\n", Utf8(path).c_str());
  PrintHostWarnings("dldump");
  return complete ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto answered = hostio::AnswerStandardOptions(argc, argv, kProgram, kUsage)) return *answered;
  return kernel::RunGuarded(kProgram, 1, [&] { return Run(argc, argv); });
}
