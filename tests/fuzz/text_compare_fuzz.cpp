// The text comparison on two page texts made from the input (split at its first 0xFF byte),
// with the first page's line spans taken from its first four bytes (damaged ones included), then
// the display lines and bands of both panes with wrapping on.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "compare/CDifferenceGroup.h"
#include "compare/ZODTextCompareManager.h"
#include "foundation/WarningList.h"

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
  }
  GetWarningList().Clear();
  return 0;
}
