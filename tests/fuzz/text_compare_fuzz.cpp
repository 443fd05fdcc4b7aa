// The text comparison on two page texts made from the input (split at its first 0xFF byte),
// with the first page's line spans taken from its first four bytes (damaged ones included), then
// the display lines and bands of both panes with wrapping on, and the compare panes painted,
// paged and selected at a size from the input (in both text forms).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "compare/CDifferenceGroup.h"
#include "compare/CTCUserInterface.h"
#include "compare/ZODTextCompareManager.h"
#include "foundation/WarningList.h"
#include "raster/RasterImageDC.h"

namespace {

// Paints both panes, the strip and the legends, pages, selects and paints again.
void PaintPanes(OXU::CTCUserInterface& panes, int width, int height, int32_t from, int32_t to) {
  OXU::CColorRasterImageDC target;
  if (!target.Create(64, 64)) return;
  HDC dc = target.GetMemoryDC();
  const RECT pane{0, 0, width, height}, strip{0, 0, 20, height};
  for (int round = 0; round < 2; ++round) {
    panes.PaintTextPane(1, dc, &pane);
    panes.PaintTextPane(2, dc, &pane);
    panes.PaintAlignArea(dc, &strip);
    panes.PaintLegend(1, dc, &strip, 18);
    panes.PaintLegend(2, dc, &strip, 18);
    panes.PageDown(1);
    panes.ScrollRight();
    panes.SelectRange(1 + round, from, to);
    panes.OnMouseDown(1, width / 2, height / 2);
    panes.OnMouseMove(1, width / 3, height / 3);
    panes.OnMouseUp(1, width / 3, height / 3);
    panes.SelectWord();
    panes.NextDifference();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size = std::min<size_t>(size, 4096);  // the comparison is exact: its cost grows with both lengths
  const uint8_t* split = std::find(data, data + size, 0xFF);
  const std::u16string text1(data, split);
  const std::u16string text2(split == data + size ? split : split + 1, data + size);
  std::vector<OXU::ZODPageTextSpan> lines;
  if (size >= 4) lines = {{data[0] % 64, data[1] % 64}, {data[2] % 64, data[3] % 64 + 64}};
  OXU::TextPageSource first({{text1, lines}}), second({{text2, {}}});
  OXU::ZODTextCompareManager manager;
  if (manager.CompareSources(first, second, nullptr) == 0) {
    const OXU::ComparisonText& a = manager.GetFirstText();
    const OXU::ComparisonText& b = manager.GetSecondText();
    const std::vector<int32_t> widths1(a.text.size(), 7), widths2(b.text.size(), 7);
    OXU::TextCompareLines lines1, lines2;
    OXU::WrapCompareText(lines1, a.text.data(), static_cast<int32_t>(a.text.size()), a.pageLengths, widths1.data(), 30, true);
    OXU::WrapCompareText(lines2, b.text.data(), static_cast<int32_t>(b.text.size()), b.pageLengths, widths2.data(), 30, true);
    OXU::TextDifferenceList records = manager.GetDifferences();
    OXU::BuildDifferenceGroups(lines1, lines2, records, 2, true, 10, u" lines");
    if (OXU::CTCUserInterface* panes = manager.GetUserInterface(); panes && size >= 8) {
      panes->SetSmoothScroll(false);
      const int width = static_cast<int8_t>(data[4]) * 4, height = static_cast<int8_t>(data[5]) * 2;
      PaintPanes(*panes, width, height, data[6] - 16, data[7] * 4);
      panes->SetLineForm(true);
      PaintPanes(*panes, width, height, data[7], data[6]);
    }
  }
  GetWarningList().Clear();
  return 0;
}
