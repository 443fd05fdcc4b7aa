// The option files where users wait: the redaction script folder walked (20,000 files, half of
// them scripts) against `find DIR -maxdepth 1 -iname '*.xrs' | sort -f`, and 5,000 reasons
// written to "Reasons.ini" and read back by oxu-reasons against the same with python3's
// configparser (UTF-16 both). The script walk runs in this process and the peer as a pipeline,
// so the peer's times include starting its two processes; the reasons run as two whole
// processes each. Runs alternate (ours, peer, ...); each side reports its fastest and median
// run. Both sides must give the same list before anything is timed, and a difference fails.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "platform/kernel/utf16_path.h"
#include "support/CommandOutput.h"
#include "ui/customisation/options/FileEntryEnumerator.h"

extern char** environ;

namespace {

constexpr int kFolderFiles = 20000;
constexpr int kReasons = 5000;
constexpr int kRounds = 9;

std::string Utf8(const OXU::DLString& text) {
  return kernel::ToUtf8(std::u16string_view(text.GetData(), static_cast<size_t>(text.GetLength())));
}

// Names of letters and digits only, no two alike in any letter case, so both orders agree.
void MakeScriptFolder(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (int i = 0; i < kFolderFiles; ++i) {
    const std::string stem = (i % 3 == 0 ? "Plan" : "site") + std::to_string(i * 7919 % 100003);
    const std::string name = stem + (i % 2 == 0 ? (i % 4 == 0 ? ".XRS" : ".xrs") : ".txt");
    std::FILE* file = std::fopen((folder / name).c_str(), "w");
    if (file != nullptr) std::fclose(file);
  }
}

std::string OurWalk(const std::filesystem::path& folder) {
  OXU::FileEntryEnumerator walk;
  walk.AddFilter(std::make_unique<OXU::FileExtensionFilter>(u".xrs"));
  std::string names;
  if (!walk.Open(OXU::DLString(kernel::FromUtf8(folder.string()).c_str()), u"*")) return names;
  for (; walk.Current() != nullptr; walk.MoveNext()) names += Utf8(walk.CurrentName()) + "\n";
  return names;
}

std::string PeerWalk(const std::filesystem::path& folder) {
  return testsupport::CommandOutput("find '" + folder.string() +
                                    "' -maxdepth 1 -type f -iname '*.xrs' -printf '%f\\n' | LC_ALL=C sort -f");
}

// What the program writes to standard output; started with an argument vector, since the
// reasons together are longer than one shell command may be.
std::string Output(std::vector<std::string> args) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  std::string out;
  char buffer[65536];
  for (ssize_t n; spawned == 0 && (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  if (spawned == 0) ::waitpid(pid, &status, 0);
  return spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : std::string();
}

// Both sides once, their lists compared, then the timed pairs; false when the lists differ.
bool Compare(const char* what, const std::function<std::string()>& ours, const std::function<std::string()>& peer) {
  std::string ourList = ours();
  std::string peerList = peer();
  if (ourList != peerList || ourList.empty()) {
    std::printf("%s: the lists differ (ours %zu bytes, peer %zu bytes)\n", what, ourList.size(), peerList.size());
    return false;
  }
  const bench::PairedTimes times = bench::TimePairs(kRounds, [&] { ourList = ours(); }, [&] { peerList = peer(); });
  if (ourList != peerList) {
    std::printf("%s: the lists differ in a timed run\n", what);
    return false;
  }
  std::printf("%-28s %s\n", what, bench::PairColumns(times).c_str());
  return true;
}

}  // namespace

int main() {
  const std::filesystem::path work = std::filesystem::temp_directory_path() / ("oxu-bench-options-" + std::to_string(getpid()));
  const std::filesystem::path scripts = work / "scripts";
  MakeScriptFolder(scripts);
  std::printf("%-28s %s\n%-28s %s\n", "", bench::PairHeader("ours", "peer").c_str(), "", bench::PairUnits().c_str());
  bool same = true;

  same = Compare("script folder (20,000 files)", [&] { return OurWalk(scripts); }, [&] { return PeerWalk(scripts); }) && same;

  std::vector<std::string> reasons;
  for (int i = 0; i < kReasons; ++i) reasons.push_back("Reason number " + std::to_string(i) + " (legal)");
  const std::filesystem::path ourFolder = work / "ours";
  const std::filesystem::path peerFolder = work / "peer";
  std::filesystem::create_directories(ourFolder);
  std::filesystem::create_directories(peerFolder);
  const std::filesystem::path peerScript = work / "reasons.py";
  std::ofstream(peerScript) << "import configparser, sys\n"
                               "path = sys.argv[1] + '/Reasons.ini'\n"
                               "c = configparser.ConfigParser(interpolation=None)\n"
                               "c.optionxform = str\n"
                               "c['Redactions'] = {('Reason%d' % i): r for i, r in enumerate(sys.argv[2:])}\n"
                               "c['Redactions']['MRUReason'] = ''\n"
                               "with open(path, 'w', encoding='utf-16') as f: c.write(f, space_around_delimiters=False)\n"
                               "r = configparser.ConfigParser(interpolation=None)\n"
                               "r.read(path, encoding='utf-16')\n"
                               "s = r['Redactions']\n"
                               "i = 0\n"
                               "out = []\n"
                               "while s.get('Reason%d' % i):\n"
                               "  out.append(s['Reason%d' % i]); i += 1\n"
                               "sys.stdout.write(''.join(x + '\\n' for x in out))\n";
  std::vector<std::string> ourCommand{OXU_REASONS_PATH, ourFolder.string()};
  std::vector<std::string> peerCommand{"python3", peerScript.string(), peerFolder.string()};
  ourCommand.insert(ourCommand.end(), reasons.begin(), reasons.end());
  peerCommand.insert(peerCommand.end(), reasons.begin(), reasons.end());
  same = Compare("5,000 reasons saved and read", [&] { return Output(ourCommand); }, [&] { return Output(peerCommand); }) &&
         same;
  std::filesystem::remove_all(work);
  return same ? 0 : 1;
}
