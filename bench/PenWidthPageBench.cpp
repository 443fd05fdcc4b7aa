// The page of pen widths: bands of long lines drawn with pens 1, 2, 3, 4, 6 and 8 wide, drawn at
// 300 dpi by oxu-render and, exported to PDF by oxu-export, by `mutool draw -A 0`. The two do not
// draw the same picture, and the run shows by how much: the screen renderer takes a pen's width
// in device pixels (its lines are as many pixels wide at any resolution), while the PDF export
// writes the same width in points, so that the printed line keeps its size on paper and comes out
// 300/72 times as many pixels wide. Before timing, each band's lines are measured across in both
// pictures; the run fails when ours is not the pen's width in pixels or the PDF's not the pen's
// width in points. Then oxu-render and mutool draw of the exported file run in interleaved rounds.
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "PairedRuns.h"
#include "ProcessRun.h"
#include "displaylist/document/PageRecordWriter.h"
#include "displaylist/document/ZODPage.h"
#include "displaylist/document/ZODPageFile.h"
#include "support/CommandOutput.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDpi = 300;
constexpr int kRounds = 5;
constexpr float kWidth = 1100.0f;  // hundredths of an inch
constexpr float kHeight = 850.0f;
constexpr int kPens[] = {1, 2, 3, 4, 6, 8};
constexpr int kLinesPerBand = 6;
constexpr float kBandLeft = 20.0f, kBandStep = 180.0f, kLineStep = 25.0f;
constexpr float kLineTop = 50.0f, kLineBottom = 800.0f;
constexpr double kPixelsPerUnit = kDpi / 100.0;

float LineX(int band, int line) { return kBandLeft + band * kBandStep + line * kLineStep; }

void BuildPage(OXU::ZODPage& page) {
  OXU::PageRecordWriter w(page);
  w.Header(kWidth, kHeight, 0.01f);
  w.PenColor(OXU::DLColor(0, 0, 0));
  for (int band = 0; band < static_cast<int>(std::size(kPens)); ++band) {
    w.PenWidth(static_cast<float>(kPens[band]));
    for (int line = 0; line < kLinesPerBand; ++line)
      w.Line(OXU::DLPoint(LineX(band, line), kLineBottom), OXU::DLPoint(LineX(band, line), kLineTop));
  }
  w.End();
}

struct Grey {
  int width = 0, height = 0;
  std::vector<png_byte> pixels;
  bool Dark(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x] < 128; }
};

Grey Read(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Grey grey;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return grey;
  image.format = PNG_FORMAT_GRAY;
  grey.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, grey.pixels.data(), 0, nullptr)) return Grey{};
  grey.width = static_cast<int>(image.width);
  grey.height = static_cast<int>(image.height);
  return grey;
}

// The dark run across the middle of the line nearest page x, in pixels; 0 when none is near.
int RunAcross(const Grey& picture, float pageX) {
  if (picture.width == 0) return 0;
  const int row = static_cast<int>((kHeight - (kLineTop + kLineBottom) / 2) * kPixelsPerUnit);
  const int centre = static_cast<int>(pageX * kPixelsPerUnit);
  const int reach = static_cast<int>(kLineStep * kPixelsPerUnit / 2);
  int x = std::max(0, centre - reach);
  while (x < std::min(picture.width, centre + reach) && !picture.Dark(x, row)) ++x;
  int run = 0;
  while (x + run < picture.width && picture.Dark(x + run, row)) ++run;
  return run;
}

// The median width of a band's lines.
int BandWidth(const Grey& picture, int band) {
  std::vector<int> runs;
  for (int line = 0; line < kLinesPerBand; ++line) runs.push_back(RunAcross(picture, LineX(band, line)));
  std::sort(runs.begin(), runs.end());
  return runs[runs.size() / 2];
}

}  // namespace

int main() {
  if (testsupport::CommandOutput("command -v mutool").empty()) {
    std::printf("pen widths: FAILED: mutool (mupdf-tools) is needed\n");
    return 1;
  }
  const fs::path folder = fs::temp_directory_path() / ("oxu-bench-pen-widths-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const std::string page = (folder / "pens.zdl").string(), pdf = (folder / "pens.pdf").string();
  const std::string ours = (folder / "ours.png").string(), peer = (folder / "mupdf.png").string();
  OXU::ZODPage built;
  BuildPage(built);
  OXU::DLString pageName;
  pageName.AppendMultiByte(page.c_str(), static_cast<int>(page.size()), OXU::DLString::EncUTF8);
  const std::vector<std::string> ourRun = {OXU_RENDER_PATH, page, "-o", ours, "--dpi", std::to_string(kDpi)};
  const std::vector<std::string> peerRun = {"/usr/bin/mutool", "draw", "-q", "-A", "0", "-r", std::to_string(kDpi),
                                            "-o", peer, pdf};
  if (!OXU::SavePageFile(built, pageName, OXU::ZODWriteOptions{}) ||
      !benchsupport::RunProcess({OXU_EXPORT_PATH, page, "--pdf", pdf}).ok || !benchsupport::RunProcess(ourRun).ok ||
      !benchsupport::RunProcess(peerRun).ok) {
    std::printf("pen widths: FAILED: the page, its PDF export or a drawing of them could not be made\n");
    fs::remove_all(folder);
    return 1;
  }
  const Grey ourPicture = Read(ours), peerPicture = Read(peer);
  std::printf("Lines of the pen-width page across, in pixels at %d dpi: oxu-render draws a pen's width in device\n"
              "pixels; oxu-export writes it in points, drawn by mutool draw -A 0 (expected width x %d / 72).\n",
              kDpi, kDpi);
  std::printf("%4s %12s %18s %10s\n", "pen", "oxu-render", "export + mutool", "expected");
  bool sound = true;
  for (int band = 0; band < static_cast<int>(std::size(kPens)); ++band) {
    const int pen = kPens[band];
    const int mine = BandWidth(ourPicture, band), theirs = BandWidth(peerPicture, band);
    const double points = pen * kDpi / 72.0;
    const bool right = mine == pen && std::fabs(theirs - points) <= 1.0;
    sound = sound && right;
    std::printf("%4d %12d %18d %10.1f%s\n", pen, mine, theirs, points,
                right ? "" : "  FAILED: a side is not the width its rule gives");
  }
  if (sound) {
    bool ran = true;
    const bench::PairedTimes t = bench::TimePairs(
        kRounds, [&] { ran = benchsupport::RunProcess(ourRun).ok && ran; },
        [&] { ran = benchsupport::RunProcess(peerRun).ok && ran; });
    std::printf("\n%s\n%s\n", bench::PairHeader("oxu-render", "mutool draw").c_str(), bench::PairUnits().c_str());
    std::printf("%s%s\n", bench::PairColumns(t).c_str(), ran ? "" : "  FAILED: a run failed");
    sound = ran;
  }
  fs::remove_all(folder);
  return sound ? 0 : 1;
}
