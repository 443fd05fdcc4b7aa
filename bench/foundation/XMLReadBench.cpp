// Reading and writing a large real document (the freedesktop MIME database, 2.4 MB, larger
// than the reader's 1,000,000-byte window) in process, and xmllint parsing the same file as a
// whole-process peer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "foundation/FileIO.h"
#include "foundation/XMLTree.h"

namespace {

const std::string kSource = "/usr/share/mime/packages/freedesktop.org.xml";

// The database's root element alone (our reader takes no DTD), made once by xmllint.
const std::string& Document() {
  static const std::string path = [] {
    const std::string out = (std::filesystem::temp_directory_path() / "bench_mime.xml").string();
    const std::string command = "{ printf '<?xml version=\"1.0\" encoding=\"UTF-8\"?>\\n'; "
                                "xmllint --xpath '/*' " + kSource + "; } > " + out;
    return std::system(command.c_str()) == 0 ? out : std::string();
  }();
  return path;
}

std::u16string Wide(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

void ReadDocument(benchmark::State& state) {
  if (Document().empty()) return state.SkipWithError("needs xmllint and shared-mime-info");
  OXU::System::FileIOStandard io;
  const std::u16string path = Wide(Document());
  for (auto _ : state) {
    OXU::CXMLTree tree;
    benchmark::DoNotOptimize(tree.ReadFile(path.c_str(), OXU::CXMLFileAccess{&io, false, true}));
  }
  state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(Document()));
}
BENCHMARK(ReadDocument)->Unit(benchmark::kMillisecond);

void WriteDocument(benchmark::State& state) {
  if (Document().empty()) return state.SkipWithError("needs xmllint and shared-mime-info");
  OXU::System::FileIOStandard io;
  OXU::CXMLTree tree;
  tree.ReadFile(Wide(Document()).c_str(), OXU::CXMLFileAccess{&io, false, true});
  const std::u16string out = Wide(Document() + ".written.xml");
  for (auto _ : state)
    benchmark::DoNotOptimize(tree.WriteFile(out.c_str(), OXU::CXMLFileAccess{&io, false, true}));
}
BENCHMARK(WriteDocument)->Unit(benchmark::kMillisecond);

void XmllintParsesDocument(benchmark::State& state) {
  if (Document().empty()) return state.SkipWithError("needs xmllint and shared-mime-info");
  const std::string command = "xmllint --noout " + Document();
  for (auto _ : state) benchmark::DoNotOptimize(std::system(command.c_str()));
}
BENCHMARK(XmllintParsesDocument)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
