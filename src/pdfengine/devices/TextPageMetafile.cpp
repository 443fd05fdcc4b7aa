#include "pdfengine/devices/TextPageMetafile.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "pdfengine/devices/EmfSink.h"
#include "pdfengine/devices/EmfWriter.h"

namespace pdfengine {

namespace {

// Twelve points, lines of at most this many characters, a margin of an inch.
constexpr int32_t kEm = 12 * static_cast<int32_t>(EmfSink::kUnitsPerPoint);
constexpr int32_t kAdvance = kEm * 3 / 5;  // the monospaced face's
constexpr int32_t kLineStep = 18 * static_cast<int32_t>(EmfSink::kUnitsPerPoint);
constexpr int32_t kMargin = 72 * static_cast<int32_t>(EmfSink::kUnitsPerPoint);
constexpr size_t kLineLength = 80;
constexpr size_t kFaceNameUnits = 32;

// The text in lines of at most kLineLength characters, broken at spaces where it can be.
std::vector<std::u16string> BrokenLines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  std::u16string rest = text;
  while (!rest.empty()) {
    size_t cut = rest.size();
    if (cut > kLineLength) {
      cut = rest.rfind(u' ', kLineLength);
      if (cut == std::u16string::npos || cut == 0) cut = kLineLength;
    }
    lines.push_back(rest.substr(0, cut));
    rest.erase(0, cut);
    while (!rest.empty() && rest.front() == u' ') rest.erase(0, 1);
  }
  return lines;
}

// A white page of the size that holds the lines in black, each in one text record, from the
// margin down.
std::vector<uint8_t> TextPage(double width, double height, const std::vector<std::u16string>& lines) {
  const int32_t w = std::max<int32_t>(1, static_cast<int32_t>(std::lround(width * EmfSink::kUnitsPerPoint)));
  const int32_t h = std::max<int32_t>(1, static_cast<int32_t>(std::lround(height * EmfSink::kUnitsPerPoint)));
  EmfWriter writer;
  writer.SetPage(w, h, 25400.0 / 72 / EmfSink::kUnitsPerPoint);
  // A face of one advance for every letter, which the records give as they must.
  const char16_t face[] = u"Courier New";
  writer.Begin(emr::kCreateFont);
  writer.U32(1);
  writer.I32(-kEm);
  writer.I32(0), writer.I32(0), writer.I32(0);  // width, escapement, orientation
  writer.I32(400);
  writer.U8(0), writer.U8(0), writer.U8(0);  // italic, underline, strike-out
  writer.U8(1);                              // the default character set
  writer.U8(0), writer.U8(0), writer.U8(0), writer.U8(0);
  for (size_t i = 0; i < kFaceNameUnits; ++i) writer.U16(i < std::size(face) - 1 ? face[i] : 0);
  writer.End();
  writer.Simple(emr::kSelectObject, 1);
  writer.Simple(emr::kSetTextColor, 0);
  writer.Simple(emr::kSetBkMode, emr::kBackgroundTransparent);
  writer.Simple(emr::kSetTextAlign, emr::kTextAlignBaseline);
  int32_t baseline = kMargin;
  for (const std::u16string& line : lines) {
    if (line.empty() || baseline > h) continue;
    EmfBounds bounds;
    bounds.Add(kMargin, baseline - kEm);
    const uint32_t count = static_cast<uint32_t>(line.size());
    bounds.Add(std::min(w - 1, kMargin + static_cast<int32_t>(count) * kAdvance), baseline);
    const uint32_t advancesAt = 76 + (2 * count + 3) / 4 * 4;
    writer.Begin(emr::kExtTextOutW);
    writer.Bounds(bounds);
    writer.U32(1);                   // compatible graphics mode
    writer.F32(0), writer.F32(0);    // no scales
    writer.I32(kMargin);
    writer.I32(baseline);
    writer.U32(count);
    writer.U32(76);                  // the characters follow the fixed fields
    writer.U32(0);                   // no options
    writer.Bounds(bounds);
    writer.U32(advancesAt);
    for (char16_t unit : line) writer.U16(unit);
    while (writer.Size() < advancesAt) writer.U8(0);
    for (uint32_t i = 0; i < count; ++i) writer.I32(kAdvance);
    writer.End();
    writer.Drew(bounds);
    baseline += kLineStep;
  }
  return writer.Finish(2, {});
}

}  // namespace

std::vector<uint8_t> TextPageMetafile(double width, double height, const std::u16string& heading,
                                      const std::u16string& text) {
  std::vector<std::u16string> lines{heading};
  for (std::u16string& line : BrokenLines(text)) lines.push_back(std::move(line));
  return TextPage(width, height, lines);
}

}  // namespace pdfengine
