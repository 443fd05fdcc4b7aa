// A 1,000-page PDF (Debian's libtasn1 manual, 28 times over, cut at page 1,000) in oxu-view and
// in mupdf on one private display, as a person opens it and reads on:
// - the first page: from the program's start to the moment the screen first holds the picture it
//   settles on (read from the screen's own pixels), the two programs in turn, each its fastest
//   and median run;
// - memory after 100 pages: each program turned 100 pages on with real keys (xdotool, through
//   XTEST), its resident size once the screen settled.
// Both must show the same pages: tesseract reads the title page's "Abstract Syntax Notation" on
// both screens,
// and after 100 pages the same words on both; the program fails when they differ.
#include <signal.h>
#include <stdlib.h>
#include <xcb/xcb.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "PairedRuns.h"
#include "support/CommandOutput.h"
#include "support/LetterWords.h"
#include "support/XServer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 1280;
constexpr int kHeight = 1024;
constexpr int kRounds = 5;
constexpr int kPagesOn = 100;
constexpr const char* kManual = "/usr/share/doc/libtasn1-doc/libtasn1.pdf";
// The screen has settled when it stayed the same this long.
constexpr auto kSettled = std::chrono::milliseconds(800);
constexpr auto kGiveUp = std::chrono::seconds(60);

using Clock = std::chrono::steady_clock;

// The root window's pixels, as the display holds them.
class Screen {
 public:
  Screen() : c_(xcb_connect(nullptr, nullptr)) {}
  ~Screen() { xcb_disconnect(c_); }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  bool Usable() const { return !xcb_connection_has_error(c_); }
  std::string Pixels() const {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        c_, xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, root, 0, 0, kWidth, kHeight, ~0u), nullptr);
    std::string pixels;
    if (image != nullptr)
      pixels.assign(reinterpret_cast<const char*>(xcb_get_image_data(image)), xcb_get_image_data_length(image));
    free(image);
    return pixels;
  }
  // From `start`, watches the screen until it holds still: the milliseconds after `start` at which
  // it first showed the picture it settled on, and that picture; -1 when it never settled.
  double SettleTime(Clock::time_point start, std::string& settled) const {
    std::string last = Pixels();
    Clock::time_point shownSince = Clock::now();
    while (Clock::now() - start < kGiveUp) {
      std::string now = Pixels();
      const Clock::time_point at = Clock::now();
      if (now != last) {
        last = std::move(now);
        shownSince = at;
      } else if (at - shownSince >= kSettled && last.find_first_not_of('\0') != std::string::npos) {
        settled = last;
        return std::chrono::duration<double, std::milli>(shownSince - start).count();
      }
    }
    return -1;
  }

 private:
  xcb_connection_t* c_;
};

// The screen's pixels as a PNG for tesseract (ImageMagick reads the raw BGRA rows).
std::string WordsOn(const std::string& pixels, const fs::path& folder, const std::string& name) {
  const fs::path raw = folder / (name + ".bgra"), png = folder / (name + ".png");
  std::ofstream(raw, std::ios::binary).write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
  const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
  if (std::system(("convert -size " + size + " -depth 8 bgra:'" + raw.string() + "' -alpha off '" + png.string() + "'")
                      .c_str()) != 0)
    return std::string();
  return testsupport::CommandOutput("tesseract '" + png.string() + "' - 2>/dev/null");
}

// The share of the larger of two word sets that the other holds too.
double SharedShare(const std::set<std::string>& a, const std::set<std::string>& b) {
  if (a.empty() || b.empty()) return 0;
  size_t shared = 0;
  for (const std::string& word : a) shared += b.count(word);
  return static_cast<double>(shared) / static_cast<double>(std::max(a.size(), b.size()));
}

long ResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// The processor time a process has used so far, in seconds.
double ProcessorSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // utime and stime, the 12th and 13th fields after the program's name (which ends at the last ')').
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 1; i <= 13 && fields >> field; ++i)
    if (i >= 12) ticks += std::atol(field.c_str());
  return static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Whether the process uses (almost) no processor for a whole second within the give-up time.
bool GoesIdle(pid_t pid) {
  const Clock::time_point start = Clock::now();
  double before = ProcessorSeconds(pid);
  while (Clock::now() - start < kGiveUp) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const double now = ProcessorSeconds(pid);
    if (now - before < 0.02) return true;
    before = now;
  }
  return false;
}

struct Program {
  const char* name;
  std::vector<std::string> command;
};

// Runs the program on the PDF until its first page has settled: the milliseconds, and the screen.
double FirstPage(const Screen& screen, const Program& program, std::string& shown) {
  const Clock::time_point start = Clock::now();
  testsupport::ChildProgram run(program.command);
  const double ms = run.Started() ? screen.SettleTime(start, shown) : -1;
  ::kill(run.Pid(), SIGTERM);
  run.WaitForExit(10000);
  return ms;
}

// Runs the program, turns 100 pages on with the keyboard and answers its resident size once the
// screen settles, with the screen.
long AfterPagesOn(const Screen& screen, const Program& program, std::string& shown) {
  testsupport::ChildProgram run(program.command);
  std::string first;
  if (!run.Started() || screen.SettleTime(Clock::now(), first) < 0) return -1;
  // The program's window takes the keyboard, and a click in the page gives it to the page.
  std::string window = testsupport::CommandOutput("xdotool search --name 'long[.]pdf' | head -1");
  window = window.substr(0, window.find('\n'));
  if (window.empty() || std::system(("xdotool windowfocus --sync " + window + " mousemove " + std::to_string(kWidth / 2) +
                                     " " + std::to_string(kHeight / 2) + " click 1").c_str()) != 0)
    return -1;
  // A person holding Page Down: about fifteen presses a second.
  if (std::system(("xdotool key --delay 60 --repeat " + std::to_string(kPagesOn) + " Next").c_str()) != 0) return -1;
  // Pages still to turn may hold the screen without a change for a while: first the program
  // goes idle, then the screen settles.
  if (!GoesIdle(run.Pid())) return -1;
  const long kilobytes = screen.SettleTime(Clock::now(), shown) < 0 ? -1 : ResidentKilobytes(run.Pid());
  ::kill(run.Pid(), SIGTERM);
  run.WaitForExit(10000);
  return kilobytes;
}

int Measure(const fs::path& folder, const std::string& pdf) {
  testsupport::XServer server(kWidth, kHeight);
  Screen screen;
  if (!server.Running() || !screen.Usable()) {
    std::printf("PDF viewers: FAILED: %s\n", server.Problem().c_str());
    return 1;
  }
  const std::vector<Program> programs = {{"oxu-view", {OXU_VIEW_PATH, pdf}}, {"mupdf", {"mupdf", pdf}}};
  std::vector<std::vector<double>> times(programs.size());
  std::vector<std::string> titles(programs.size());
  for (int round = 0; round <= kRounds; ++round) {
    for (size_t p = 0; p < programs.size(); ++p) {
      const double ms = FirstPage(screen, programs[p], titles[p]);
      if (ms < 0) {
        std::printf("PDF viewers: FAILED: %s never settled on its first page\n", programs[p].name);
        return 1;
      }
      // The first round warms the file caches and is not counted.
      if (round > 0) times[p].push_back(ms);
    }
  }
  for (size_t p = 0; p < programs.size(); ++p) {
    if (WordsOn(titles[p], folder, std::string(programs[p].name) + "-first").find("Abstract Syntax Notation") ==
        std::string::npos) {
      std::printf("PDF viewers: FAILED: %s does not show the title page\n", programs[p].name);
      return 1;
    }
  }
  std::vector<long> resident(programs.size());
  std::vector<std::set<std::string>> words(programs.size());
  for (size_t p = 0; p < programs.size(); ++p) {
    std::string shown;
    resident[p] = AfterPagesOn(screen, programs[p], shown);
    words[p] = testsupport::LetterWords(WordsOn(shown, folder, std::string(programs[p].name) + "-later"), 4);
    if (resident[p] < 0) {
      std::printf("PDF viewers: FAILED: %s did not settle after %d pages\n", programs[p].name, kPagesOn);
      return 1;
    }
  }
  const double shared = SharedShare(words[0], words[1]);
  if (shared < 0.5) {
    std::printf("PDF viewers: FAILED: after %d pages the two show different pages (%.0f%% of the words shared)\n",
                kPagesOn, 100 * shared);
    return 1;
  }
  const bench::RunTimes ours = bench::Summarise(times[0]), peer = bench::Summarise(times[1]);
  std::printf("A 1,000-page PDF on a %d x %d display, %d interleaved runs each.\n", kWidth, kHeight, kRounds);
  std::printf("%-36s %10s %10s\n", "first page shown", "min ms", "median ms");
  std::printf("%-36s %10s %10s\n", "oxu-view", bench::Milliseconds(ours.min).c_str(), bench::Milliseconds(ours.median).c_str());
  std::printf("%-36s %10s %10s\n", "mupdf", bench::Milliseconds(peer.min).c_str(), bench::Milliseconds(peer.median).c_str());
  std::printf("%-36s %10.1f\n", "oxu-view / mupdf (medians)", ours.median / peer.median);
  std::printf("%-36s %10s %10s\n", "resident after 100 pages", "oxu-view", "mupdf");
  std::printf("%-36s %7.1f MiB %6.1f MiB\n", "", resident[0] / 1024.0, resident[1] / 1024.0);
  std::printf("%-36s %10.1f\n", "oxu-view / mupdf", static_cast<double>(resident[0]) / static_cast<double>(resident[1]));
  return 0;
}

}  // namespace

int main() {
  for (const auto& [program, package] : std::vector<std::pair<const char*, const char*>>{
           {"Xvfb", "xvfb"}, {"xdotool", "xdotool"}, {"mupdf", "mupdf"}, {"qpdf", "qpdf"},
           {"tesseract", "tesseract-ocr"}, {"convert", "imagemagick"}}) {
    if (!testsupport::MissingProgram(program, package).empty()) {
      std::printf("PDF viewers: %s missing; skipped\n", program);
      return 0;
    }
  }
  if (!fs::exists(kManual)) {
    std::printf("PDF viewers: %s missing; skipped\n", kManual);
    return 0;
  }
  std::string pattern = (fs::temp_directory_path() / "oxu-pdf-viewers-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::printf("PDF viewers: FAILED: no temporary folder\n");
    return 1;
  }
  const fs::path folder = pattern;
  const std::string pdf = (folder / "long.pdf").string();
  std::string copies;
  for (int copy = 0; copy < 28; ++copy) copies += std::string(" '") + kManual + "'";
  int status = 1;
  if (std::system(("qpdf --empty --pages" + copies + " -- '" + (folder / "all.pdf").string() + "' && qpdf '" +
                   (folder / "all.pdf").string() + "' --pages . 1-1000 -- '" + pdf + "'").c_str()) == 0)
    status = Measure(folder, pdf);
  else
    std::printf("PDF viewers: FAILED: the PDF cannot be made\n");
  fs::remove_all(folder);
  return status;
}
