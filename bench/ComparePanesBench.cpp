// Repainting both compare panes while they scroll down the 200-page comparison one line at a
// time, against drawing the same visible lines with ExtTextOutW alone (the painter's cost over
// bare text output). Both sides must draw the same lines, or the benchmark fails; the runs
// alternate and each side reports its fastest and median time.
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "GeneratedComparison.h"
#include "PairedRuns.h"
#include "compare/CTCUserInterface.h"
#include "compare/ComparisonText.h"
#include "compare/ZODTextCompareManager.h"
#include "raster/RasterImageDC.h"

namespace {

constexpr int kWidth = 500, kHeight = 600;
constexpr int kSteps = 60;
constexpr int kRounds = 7;

// The text as pages of ten lines each.
class GeneratedPages : public OXU::ComparePageSource {
 public:
  explicit GeneratedPages(const std::u16string& text) {
    size_t start = 0;
    while (start < text.size()) {
      size_t end = start;
      for (int line = 0; line < bench::kComparisonLinesPerPage && end < text.size(); ++line)
        end = text.find(u'\n', end) + 1;
      pages_.push_back(text.substr(start, end - start));
      start = end;
    }
  }
  int GetPageCount() override { return static_cast<int>(pages_.size()); }
  void GetPageText(int page, std::u16string& text, std::vector<OXU::ZODPageTextSpan>& lines) override {
    text = pages_[static_cast<size_t>(page)];
    lines.clear();
  }

 private:
  std::vector<std::u16string> pages_;
};

using DrawnLines = std::set<std::pair<int, int32_t>>;  // (pane, line)

// The lines the panes show at their current offsets, as they recorded them.
void ShownLines(const OXU::CTCUserInterface& panes, DrawnLines& drawn) {
  const int32_t h = panes.GetLineHeight();
  for (int pane = 1; pane <= 2; ++pane)
    for (int32_t y = -h + 1; y < kHeight; y += h / 2) {
      const int32_t line = panes.LineAtY(pane, y);
      if (line >= 0) drawn.insert({pane, line});
    }
}

}  // namespace

int main() {
  std::u16string text1, text2;
  bench::GenerateComparisonTexts(2, text1, text2);
  GeneratedPages first(text1), second(text2);
  OXU::ZODTextCompareManager manager;
  manager.SetHideUnchanged(false);
  if (manager.CompareSources(first, second, nullptr) != 0 || !manager.GetUserInterface()) {
    std::printf("compare panes: FAILED: the texts could not be compared\n");
    return 1;
  }
  OXU::CTCUserInterface& panes = *manager.GetUserInterface();
  panes.SetSmoothScroll(false);
  OXU::CColorRasterImageDC target;
  target.Create(2 * kWidth, kHeight);
  HDC dc = target.GetMemoryDC();
  const RECT pane1{0, 0, kWidth, kHeight}, pane2{kWidth, 0, 2 * kWidth, kHeight};
  panes.PaintTextPane(1, dc, &pane1);
  panes.PaintTextPane(2, dc, &pane2);

  // The plain side: a buffer per pane, the font the panes use, every line in view drawn with
  // its character widths.
  OXU::CColorRasterImageDC plain;
  plain.Create(kWidth, kHeight);
  HDC plainDc = plain.GetMemoryDC();
  LOGFONTW logFont{};
  logFont.lfHeight = panes.GetLineHeight();
  const std::u16string face = panes.GetFontName();
  face.copy(logFont.lfFaceName, face.size());
  HFONT font = CreateFontIndirectW(&logFont);
  SelectObject(plainDc, font);
  SetBkMode(plainDc, TRANSPARENT);
  const RECT all{0, 0, kWidth, kHeight};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  int32_t plainOffset = 0;
  DrawnLines oursDrawn, plainDrawn;
  auto drawPlain = [&](int pane, int32_t offset) {
    FillRect(plainDc, &all, white);
    const OXU::TextCompareLines& lines = panes.GetLines(pane);
    const int32_t h = panes.GetLineHeight();
    for (int32_t i = std::max(offset / h, 0); i < static_cast<int32_t>(lines.size()) && i * h - offset < kHeight; ++i) {
      const OXU::TextCompareLine& line = *lines[static_cast<size_t>(i)];
      const int32_t count = line.count > 0 && line.text[line.count - 1] == u'\n' ? line.count - 1 : line.count;
      ExtTextOutW(plainDc, panes.GetMargin(), i * h - offset, 0, nullptr, line.text, static_cast<UINT>(count), line.widths);
      plainDrawn.insert({pane, i});
    }
    BitBlt(dc, pane == 1 ? 0 : kWidth, 0, kWidth, kHeight, plainDc, 0, 0, SRCCOPY);
  };

  const bench::PairedTimes times = bench::TimePairs(
      kRounds,
      [&] {
        for (int step = 0; step < kSteps; ++step) {
          panes.LineDown(1);
          panes.PaintTextPane(1, dc, &pane1);
          panes.PaintTextPane(2, dc, &pane2);
          ShownLines(panes, oursDrawn);
        }
      },
      [&] {
        for (int step = 0; step < kSteps; ++step) {
          plainOffset += panes.GetLineHeight();
          drawPlain(1, plainOffset);
          drawPlain(2, plainOffset);
        }
      });
  DeleteObject(white);
  DeleteObject(font);
  // Both sides scrolled the same distance over lines that are the same in both panes (no band
  // is taller in one pane here), so they must have drawn the same lines.
  if (oursDrawn != plainDrawn) {
    std::printf("compare panes: FAILED: the painter drew %zu lines, ExtTextOutW alone %zu\n", oursDrawn.size(),
                plainDrawn.size());
    return 1;
  }
  std::printf("compare panes, %d one-line scrolls of both %dx%d panes (%zu lines drawn)\n", kSteps, kWidth, kHeight,
              oursDrawn.size());
  std::printf("%s\n%s\n%s\n", bench::PairHeader("painter", "ExtTextOut").c_str(), bench::PairUnits().c_str(),
              bench::PairColumns(times).c_str());
  return 0;
}
