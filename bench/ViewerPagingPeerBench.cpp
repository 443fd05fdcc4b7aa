// The viewer beside a desktop PDF viewer as a person uses both: oxu-view and mupdf (mupdf-x11,
// at 134 dpi, the size oxu-view's fitted page shows text at on this screen) one after the
// other on one private display, driven by real key presses and wheel turns (xdotool sends them
// through XTEST) and timed by the pixels the display holds in rows 100 to 300 of each window,
// where a page's first lines name it.
//   first page: from starting the program until its window first shows the picture it then
//               settles on: 300- and 1000-page text PDFs, and the demo package beside mupdf on
//               the package's PDF export;
//   paging:     200 Page Down presses 2 ms apart, from the first press until the window first
//               shows the page they lead to; the longest the window stood still meanwhile;
//               the program's memory afterwards (Rss, Pss and private pages, read from
//               /proc/PID/smaps_rollup);
//   storms:     10,000 Page Down presses and then 2,000 wheel turns, each sent as fast as
//               xdotool sends them: from the last until the window shows what it settles on,
//               and the resident memory they added; then a second key storm from the first
//               page, which adds nothing where memory is bounded.
// Both programs must settle on the same page, read off their windows by tesseract, or the run
// fails. The programs take turns; each figure is the fastest and the median of its runs.
#include <stdlib.h>
#include <cairo.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PairedRuns.h"
#include "TextPdf.h"
#include "support/CommandOutput.h"
#include "support/XCloseRequest.h"
#include "support/XServer.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
constexpr int kRounds = 5;
constexpr int kPresses = 200;
constexpr int kStormPresses = 10000;
constexpr int kStormTurns = 2000;
// The rows watched: a page's first lines in both programs' windows.
constexpr int kAreaTop = 100;
constexpr int kAreaRows = 200;
// A window has settled once it held still this long with nothing more on its way.
constexpr auto kQuiet = std::chrono::milliseconds(700);
constexpr auto kLongest = std::chrono::seconds(60);
// Between readings of the rows: each reading is a request the display serves between the
// programs' own, so that reading without pause would slow what it measures.
constexpr auto kPollGap = std::chrono::milliseconds(4);

double Since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One of the two programs, started on a file.
struct Program {
  std::string name;
  std::vector<std::string> command;  // the file is appended
  // oxu-view takes the keyboard in its drawing window from a click in the page.
  bool clickFirst;
};

class Display {
 public:
  Display() : c_(xcb_connect(nullptr, nullptr)) {
    if (!xcb_connection_has_error(c_)) root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
  }
  ~Display() { xcb_disconnect(c_); }
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  bool Usable() const { return root_ != 0; }

  // The shown top-level window whose name holds `part`; 0 when none came within 20 s.
  xcb_window_t WaitForWindow(const std::string& part) const {
    const auto limit = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < limit) {
      xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr);
      xcb_window_t found = 0;
      if (tree != nullptr) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && found == 0; ++i)
          if (IsShown(children[i]) && Name(children[i]).find(part) != std::string::npos) found = children[i];
        free(tree);
      }
      if (found != 0) return found;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return 0;
  }

  // The watched rows of the window as the display holds them (BGRX); empty when it cannot.
  std::string Area(xcb_window_t window, int& width) const {
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr);
    if (geometry == nullptr) return std::string();
    width = geometry->width;
    const int rows = std::min<int>(kAreaRows, geometry->height - kAreaTop);
    free(geometry);
    if (rows <= 0) return std::string();
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        c_, xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, kAreaTop, static_cast<uint16_t>(width),
                          static_cast<uint16_t>(rows), ~0u), nullptr);
    std::string pixels;
    if (image != nullptr)
      pixels.assign(reinterpret_cast<const char*>(xcb_get_image_data(image)), xcb_get_image_data_length(image));
    free(image);
    return pixels;
  }

 private:
  bool IsShown(xcb_window_t window) const {
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, window), nullptr);
    const bool shown = a != nullptr && a->map_state == XCB_MAP_STATE_VIEWABLE;
    free(a);
    return shown;
  }
  std::string Name(xcb_window_t window) const {
    xcb_get_property_reply_t* p =
        xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                               nullptr);
    std::string name;
    if (p != nullptr) name.assign(static_cast<const char*>(xcb_get_property_value(p)), xcb_get_property_value_length(p));
    free(p);
    return name;
  }

  xcb_connection_t* c_;
  xcb_window_t root_ = 0;
};

// What a window's watched rows showed while they were followed: the times (from the start)
// at which each new picture first showed, and the last picture.
struct Followed {
  std::vector<double> changes;
  std::string last;
  int width = 0;
  bool settled = false;
  // When the picture it settled on first showed.
  double Final() const { return changes.empty() ? 0.0 : changes.back(); }
  // The longest time between changes from the start up to the final picture.
  double LongestStill() const {
    double longest = 0, before = 0;
    for (double at : changes) longest = std::max(longest, at - before), before = at;
    return longest;
  }
};

// Whether the rows show text: dark pixels on light paper.
bool ShowsText(const std::string& pixels) {
  size_t dark = 0, light = 0;
  for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
    const int luminance = (static_cast<uint8_t>(pixels[i]) + static_cast<uint8_t>(pixels[i + 1]) * 2 +
                           static_cast<uint8_t>(pixels[i + 2])) / 4;
    dark += luminance < 96;
    light += luminance > 224;
  }
  return dark > 200 && light > pixels.size() / 8;
}

// Follows the window's rows until they held still kQuiet showing text with `busy` over, or
// kLongest.
Followed Follow(const Display& display, xcb_window_t window, Clock::time_point start,
                const std::function<bool()>& busy) {
  Followed seen;
  seen.last = display.Area(window, seen.width);
  // What the window shows when it is first read counts as its first picture.
  seen.changes.push_back(Since(start));
  auto still = Clock::now();
  while (Clock::now() - start < kLongest) {
    int width = 0;
    std::string now = display.Area(window, width);
    if (now != seen.last) {
      seen.changes.push_back(Since(start));
      seen.last = std::move(now);
      seen.width = width;
      still = Clock::now();
    } else if (!busy() && Clock::now() - still >= kQuiet && ShowsText(seen.last)) {
      seen.settled = true;
      break;
    }
    std::this_thread::sleep_for(kPollGap);
  }
  return seen;
}

// The page number the rows show ("... of page N: ..."), read by tesseract; -1 when none.
int PageShown(const Followed& seen, const fs::path& folder) {
  if (seen.width <= 0 || seen.last.size() < static_cast<size_t>(seen.width) * 4) return -1;
  const int rows = static_cast<int>(seen.last.size() / (static_cast<size_t>(seen.width) * 4));
  const fs::path png = folder / "rows.png";
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<char*>(seen.last.data())), CAIRO_FORMAT_RGB24, seen.width, rows,
      seen.width * 4);
  const bool written = cairo_surface_write_to_png(surface, png.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!written) return -1;
  const std::string text = testsupport::CommandOutput("tesseract '" + png.string() + "' - 2>/dev/null");
  // The number most lines name.
  std::map<int, int> votes;
  for (size_t at = text.find("of page "); at != std::string::npos; at = text.find("of page ", at + 1))
    ++votes[std::atoi(text.c_str() + at + 8)];
  int best = -1, most = 0;
  for (const auto& [page, count] : votes)
    if (page > 0 && count > most) best = page, most = count;
  return best;
}

// A process's memory as /proc/PID/smaps_rollup counts it, in MiB: resident (Rss: every page
// mapped in, shared libraries whole), proportional (Pss: shared pages divided among the processes
// that map them) and private (Private_Clean + Private_Dirty: the pages no other process maps).
struct Memory {
  double resident = -1, proportional = -1, own = -1;
};

Memory MemoryOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
  Memory memory;
  double clean = -1, dirty = -1;
  for (std::string line; std::getline(in, line);) {
    const auto field = [&](const char* name, double& out) {
      if (line.rfind(name, 0) == 0) out = std::atol(line.c_str() + std::char_traits<char>::length(name)) / 1024.0;
    };
    field("Rss:", memory.resident);
    field("Pss:", memory.proportional);
    field("Private_Clean:", clean);
    field("Private_Dirty:", dirty);
  }
  if (clean >= 0 && dirty >= 0) memory.own = clean + dirty;
  return memory;
}

bool Xdotool(const std::string& steps) { return std::system(("xdotool " + steps + " >/dev/null 2>&1").c_str()) == 0; }

// A program running on a file, its window found and its first page settled.
class Session {
 public:
  // `firstPage`: the page number the first lines name once the document shows (0: any text).
  Session(const Display& display, const Program& program, const std::string& file, const std::string& title,
          const fs::path& folder, int firstPage)
      : display_(display), start_(Clock::now()), child_(Command(program, file)) {
    window_ = display_.WaitForWindow(title);
    if (window_ == 0) return;
    // A window that holds still on other text (a note that the document is on its way) has not
    // shown the page yet.
    first_ = Follow(display_, window_, start_, [] { return false; });
    while (first_.settled && firstPage > 0 && PageShown(first_, folder) != firstPage) {
      Followed more = Follow(display_, window_, start_, [] { return false; });
      // Its first reading is the picture already seen.
      first_.settled = more.settled && more.changes.size() > 1;
      first_.changes.insert(first_.changes.end(), more.changes.begin() + 1, more.changes.end());
      first_.last = std::move(more.last);
      first_.width = more.width;
    }
  }
  ~Session() {
    if (window_ != 0) testsupport::SendDeleteWindow(window_);
    child_.WaitForExit(3000);
  }

  bool Started() const { return window_ != 0 && first_.settled; }
  double FirstPage() const { return first_.Final(); }
  xcb_window_t Window() const { return window_; }
  pid_t Pid() const { return child_.Pid(); }

  // Runs the xdotool steps and follows the window until it settles; the times count from just
  // before xdotool started, and `sent` is when it ended.
  Followed Drive(const std::string& steps, double* sent = nullptr) {
    const auto start = Clock::now();
    std::optional<double> ended;
    testsupport::ChildProgram xdotool({"sh", "-c", "exec xdotool " + steps + " >/dev/null 2>&1"});
    Followed seen = Follow(display_, window_, start, [&] {
      if (!ended && xdotool.Finished()) ended = Since(start);
      return !ended;
    });
    if (sent != nullptr) *sent = ended.value_or(Since(start));
    return seen;
  }

 private:
  // Through a shell that leaves out what the program writes to its standard error (mupdf's
  // notes on the colour management it was built without).
  static std::vector<std::string> Command(const Program& program, const std::string& file) {
    std::string line = "exec";
    for (const std::string& word : program.command) line += " '" + word + "'";
    return {"sh", "-c", line + " '" + file + "' 2>/dev/null"};
  }

  const Display& display_;
  Clock::time_point start_;
  testsupport::ChildProgram child_;
  xcb_window_t window_ = 0;
  Followed first_;
};

std::string WindowCentre(xcb_window_t window) {
  return "mousemove --window " + std::to_string(window) + " 560 450";
}

// The keyboard to the program's window, the pointer out of the page.
void Focus(const Program& program, xcb_window_t window) {
  if (program.clickFirst) {
    Xdotool(WindowCentre(window) + " click 1 mousemove 0 0");
  } else {
    Xdotool(WindowCentre(window) + " windowfocus --sync " + std::to_string(window));
  }
}

struct Figures {
  std::vector<double> firstPage300, firstPage1000, firstPageDemo, paging, still;
  std::vector<double> resident, proportional, own;  // MiB after the presses
  double stormKeys = -1, stormWheel = -1, stormMemory = -1, againMemory = -1;
};

std::string Row(const char* label, const std::vector<double>& ours, const std::vector<double>& peer) {
  if (ours.empty() || peer.empty()) return std::string(label) + ": no runs";
  const bench::PairedTimes t{bench::Summarise(ours), bench::Summarise(peer)};
  char text[256];
  std::snprintf(text, sizeof text, "%-40s %s", label, bench::PairColumns(t).c_str());
  return text;
}

int Run(const fs::path& folder) {
  testsupport::XServer server(kScreenWidth, kScreenHeight);
  if (!server.Running()) {
    std::printf("viewer_paging: FAILED: %s\n", server.Problem().c_str());
    return 1;
  }
  Display display;
  if (!display.Usable()) {
    std::printf("viewer_paging: FAILED: the display does not answer\n");
    return 1;
  }
  const std::string short300 = benchsupport::WriteTextPdf(folder / "pages300.pdf", 300).string();
  const std::string long1000 = benchsupport::WriteTextPdf(folder / "pages1000.pdf", 1000).string();
  const std::string demo = (folder / "demo").string();
  const std::string demoPdf = (folder / "demo.pdf").string();
  if (std::system((std::string("'") + OXU_GENERATE_PATH + "' '" + OXU_DEMO_SOURCE + "' '" + demo + "' >/dev/null").c_str()) != 0 ||
      std::system((std::string("'") + OXU_EXPORT_PATH + "' '" + demo + "/Index.xdl' --pdf '" + demoPdf + "' >/dev/null").c_str()) != 0) {
    std::printf("viewer_paging: FAILED: the demo package or its PDF cannot be made\n");
    return 1;
  }
  const Program programs[2] = {{"oxu-view", {OXU_VIEW_PATH}, true},
                               {"mupdf-x11", {"/usr/lib/mupdf/mupdf-x11", "-r", "134"}, false}};
  Figures figures[2];
  std::string problem;
  for (int round = 0; round < kRounds && problem.empty(); ++round) {
    for (int p = 0; p < 2 && problem.empty(); ++p) {
      const Program& program = programs[p];
      {
        Session session(display, program, short300, "pages300.pdf", folder, 1);
        if (!session.Started()) {
          problem = program.name + " showed no first page of the 300-page PDF";
          break;
        }
        figures[p].firstPage300.push_back(session.FirstPage());
        Focus(program, session.Window());
        const Followed paged = session.Drive("key --delay 2 --repeat " + std::to_string(kPresses) + " Next");
        const int page = PageShown(paged, folder);
        if (!paged.settled || page != kPresses + 1) {
          problem = program.name + " settled on page " + std::to_string(page) + " after " + std::to_string(kPresses) +
                    " Page Down presses, not " + std::to_string(kPresses + 1);
          break;
        }
        figures[p].paging.push_back(paged.Final());
        figures[p].still.push_back(paged.LongestStill());
        const Memory after = MemoryOf(session.Pid());
        figures[p].resident.push_back(after.resident);
        figures[p].proportional.push_back(after.proportional);
        figures[p].own.push_back(after.own);
      }
      {
        Session session(display, program, long1000, "pages1000.pdf", folder, 1);
        if (!session.Started()) {
          problem = program.name + " showed no first page of the 1000-page PDF";
          break;
        }
        figures[p].firstPage1000.push_back(session.FirstPage());
      }
      {
        Session session(display, program, p == 0 ? demo + "/Index.xdl" : demoPdf, p == 0 ? "Index.xdl" : "demo.pdf",
                        folder, 0);
        if (!session.Started()) {
          problem = program.name + " showed no first page of the demo";
          break;
        }
        figures[p].firstPageDemo.push_back(session.FirstPage());
      }
    }
  }
  for (int p = 0; p < 2 && problem.empty(); ++p) {
    const Program& program = programs[p];
    Session session(display, program, short300, "pages300.pdf", folder, 1);
    if (!session.Started()) {
      problem = program.name + " showed no first page for the storms";
      break;
    }
    Focus(program, session.Window());
    const double before = MemoryOf(session.Pid()).resident;
    double sent = 0;
    const Followed keys = session.Drive("key --delay 0 --repeat " + std::to_string(kStormPresses) + " Next", &sent);
    const int page = PageShown(keys, folder);
    if (!keys.settled || page != 300) {
      problem = program.name + " settled on page " + std::to_string(page) + " after the key storm, not 300";
      break;
    }
    figures[p].stormKeys = std::max(0.0, keys.Final() - sent);
    const Followed wheel = session.Drive(WindowCentre(session.Window()) + " click --delay 0 --repeat " +
                                         std::to_string(kStormTurns) + " 5", &sent);
    if (!wheel.settled) {
      problem = program.name + " never settled after the wheel storm";
      break;
    }
    figures[p].stormWheel = std::max(0.0, wheel.Final() - sent);
    const double stormed = MemoryOf(session.Pid()).resident;
    figures[p].stormMemory = stormed - before;
    // Memory that stays bounded grows no further in a second storm from the first page.
    Xdotool("key Home");
    const Followed again = session.Drive("key --delay 0 --repeat " + std::to_string(kStormPresses) + " Next");
    if (!again.settled || PageShown(again, folder) != 300) {
      problem = program.name + " did not settle on page 300 after a second key storm";
      break;
    }
    figures[p].againMemory = MemoryOf(session.Pid()).resident - stormed;
  }
  if (!problem.empty()) {
    std::printf("viewer_paging: FAILED: %s\n", problem.c_str());
    return 1;
  }
  std::printf("oxu-view beside mupdf-x11 under Xvfb %dx%d, %d rounds each, taking turns\n", kScreenWidth,
              kScreenHeight, kRounds);
  std::printf("%-40s %s\n%-40s %s\n", "", bench::PairHeader("oxu-view", "mupdf").c_str(), "", bench::PairUnits().c_str());
  std::printf("%s\n", Row("first page, 300-page PDF", figures[0].firstPage300, figures[1].firstPage300).c_str());
  std::printf("%s\n", Row("first page, 1000-page PDF", figures[0].firstPage1000, figures[1].firstPage1000).c_str());
  std::printf("%s\n", Row("first page, demo package / its PDF", figures[0].firstPageDemo, figures[1].firstPageDemo).c_str());
  std::printf("%s\n", Row("200 Page Down to the last page shown", figures[0].paging, figures[1].paging).c_str());
  std::printf("%s\n", Row("  longest still screen meanwhile", figures[0].still, figures[1].still).c_str());
  std::printf("%s\n", Row("  memory after: Rss (MiB, not ms)", figures[0].resident, figures[1].resident).c_str());
  std::printf("%s\n", Row("  memory after: Pss (MiB)", figures[0].proportional, figures[1].proportional).c_str());
  std::printf("%s\n", Row("  memory after: private (MiB)", figures[0].own, figures[1].own).c_str());
  std::printf("storms, from the last event sent to the settled window (ms; 0: it showed before the last was sent): "
              "%d Page Down oxu-view %.0f, mupdf %.0f; %d wheel turns oxu-view %.0f, mupdf %.0f\n",
              kStormPresses, figures[0].stormKeys, figures[1].stormKeys, kStormTurns, figures[0].stormWheel,
              figures[1].stormWheel);
  std::printf("Rss the storms added (MiB): oxu-view %.1f, mupdf %.1f; a second key storm added: oxu-view %.1f, "
              "mupdf %.1f\n",
              figures[0].stormMemory, figures[1].stormMemory, figures[0].againMemory, figures[1].againMemory);
  return 0;
}

}  // namespace

int main() {
  for (const auto& [program, package] : {std::pair<const char*, const char*>{"Xvfb", "xvfb"}, {"xdotool", "xdotool"},
                                         {"tesseract", "tesseract-ocr"}}) {
    if (!testsupport::MissingProgram(program, package).empty()) {
      std::printf("viewer_paging: %s missing; skipped\n", program);
      return 0;
    }
  }
  if (!fs::exists("/usr/lib/mupdf/mupdf-x11")) {
    std::printf("viewer_paging: mupdf-x11 missing (Debian package mupdf); skipped\n");
    return 0;
  }
  std::string pattern = (fs::temp_directory_path() / "oxu-viewer-paging-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    std::printf("viewer_paging: FAILED: no temporary folder\n");
    return 1;
  }
  const fs::path folder = pattern;
  // The viewer's settings and caches stay in the run's folder.
  for (const auto& [name, sub] : {std::pair<const char*, const char*>{"HOME", "home"}, {"XDG_CONFIG_HOME", "home/.config"},
                                  {"XDG_CACHE_HOME", "home/.cache"}, {"XDG_DATA_HOME", "home/.local/share"},
                                  {"XDG_STATE_HOME", "home/.local/state"}}) {
    fs::create_directories(folder / sub);
    ::setenv(name, (folder / sub).c_str(), 1);
  }
  const int status = Run(folder);
  std::error_code error;
  fs::remove_all(folder, error);
  return status;
}
