// A dense drawing for the rendering benchmarks: tens of thousands of lines and thousands of
// text runs on an 11 x 8.5 inch page in hundredths of an inch, written as a display-list page and,
// for the peer tools, as the same drawing in a PDF file.
#pragma once

#include <string>

namespace OXU {

class ZODPage;

inline constexpr int kDenseLineCount = 30000;
inline constexpr int kDenseTextCount = 4000;

void BuildDenseRenderPage(ZODPage& page);
// The same lines and texts through cairo's PDF surface; false when the file cannot be written.
bool WriteDenseRenderPdf(const std::string& path);

}  // namespace OXU
