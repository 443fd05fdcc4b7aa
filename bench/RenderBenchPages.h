// The pages of the rendering benchmarks, an 11 x 8.5 inch page in hundredths of an inch: empty,
// dense (tens of thousands of hairlines in many colours, thousands of text runs), and dense with
// thousands of filled circles over its lines (the dots of a plan), each written as a display-list
// page and, for the peer tools, as the same picture in a PDF file.
#pragma once

#include <string>

namespace OXU {

class ZODPage;

enum class BenchPage { Empty, Dense, DenseCircles };

inline constexpr int kDenseLineCount = 30000;
inline constexpr int kDenseTextCount = 4000;
inline constexpr int kDenseCircleCount = 10000;

void BuildBenchPage(ZODPage& page, BenchPage kind);
// The same picture through cairo's PDF surface for drawing at `dpi`: its lines made hairlines (line
// width 0: one device pixel wide at any resolution, as the page draws them) with qpdf, its glyphs
// on the pixels where the page puts them at that resolution, its circles the dots the page paints
// there (a round pen as wide as the circle along one pixel from its centre's pixel); false when
// it cannot be written.
bool WriteBenchPagePdf(const std::string& path, BenchPage kind, int dpi);

}  // namespace OXU
