// Measurement labels: a million lengths written with 0 to 5 decimals by the label formatter,
// against Python's "%.*f" formatting of the same values (a whole process that reads them as
// doubles). Both round the binary value exactly, so the texts must be the same; the runs
// alternate and each side reports its fastest and median time.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "markup/model/MeasureFormatter.h"
#include "support/CommandOutput.h"

namespace {

constexpr int kValues = 1000000;
constexpr int kRounds = 5;

constexpr const char* kPeer =
    "import array,sys\n"
    "values=array.array('d'); values.frombytes(open(sys.argv[1],'rb').read())\n"
    "places=open(sys.argv[2],'rb').read()\n"
    "sys.stdout.write(''.join('%.*f\\n' % (p, v) for p, v in zip(places, values)))\n";

}  // namespace

int main() {
  if (testsupport::CommandOutput("command -v python3").empty()) {
    std::printf("measure format peer: python3 missing; skipped\n");
    return 0;
  }
  char pattern[] = "/tmp/oxu-measure-bench-XXXXXX";
  const std::filesystem::path folder = ::mkdtemp(pattern);
  const std::string valuesPath = (folder / "values.bin").string(), placesPath = (folder / "places.bin").string();
  const std::string script = (folder / "peer.py").string();
  std::ofstream(script) << kPeer;

  std::mt19937_64 random(90);
  std::uniform_real_distribution<double> spread(-5000.0, 5000.0);
  std::vector<double> values(kValues);
  std::vector<char> places(kValues);
  for (int i = 0; i < kValues; ++i) {
    values[i] = spread(random) / static_cast<double>(1 << (random() % 12));
    places[i] = static_cast<char>(random() % 6);
  }
  std::ofstream(valuesPath, std::ios::binary).write(reinterpret_cast<const char*>(values.data()), kValues * 8);
  std::ofstream(placesPath, std::ios::binary).write(places.data(), kValues);

  std::string ours;
  const auto formatAll = [&] {
    ours.clear();
    ours.reserve(static_cast<size_t>(kValues) * 12);
    for (int i = 0; i < kValues; ++i) {
      const OXU::DLString text = OXU::MeasureFormatter::DecimalText(values[i], places[i]);
      for (int c = 0; c < text.GetLength(); ++c) ours += static_cast<char>(text.GetAt(c));
      ours += '\n';
    }
  };
  const std::string peerCommand = "python3 '" + script + "' '" + valuesPath + "' '" + placesPath + "'";
  std::string peer;
  const bench::PairedTimes times =
      bench::TimePairs(kRounds, formatAll, [&] { peer = testsupport::CommandOutput(peerCommand); });
  std::filesystem::remove_all(folder);
  if (ours != peer) {
    size_t at = 0;
    while (at < ours.size() && at < peer.size() && ours[at] == peer[at]) ++at;
    std::printf("measure format: FAILED: the texts differ at byte %zu (ours %zu bytes, python %zu)\n", at,
                ours.size(), peer.size());
    return 1;
  }
  std::printf("%s\n", bench::PairHeader("formatter", "python3").c_str());
  std::printf("%s   %d values, the same %zu bytes of text\n", bench::PairColumns(times).c_str(), kValues, ours.size());
  return 0;
}
