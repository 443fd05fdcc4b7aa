#include "render/LineStrokePattern.h"

#include <algorithm>

#include "geometry/DLLinestyle.h"
#include "render/ZODRenderState.h"

namespace OXU {
namespace {

// The runtime library's generator: values 0..32767, the same sequence for the same seed on
// every platform, kept per call so that no drawing disturbs another's sequence.
class CloudRandom {
 public:
  explicit CloudRandom(int seed) : next_(static_cast<uint32_t>(seed)) {}
  int Next() {
    next_ = next_ * 1103515245u + 12345u;
    return static_cast<int>((next_ / 65536u) % 32768u);
  }

 private:
  uint32_t next_;
};

}  // namespace

const float* ZODLineStyleTable::GetLengths(int index, int* count) const {
  switch (index) {
    case kLinestyleBuiltInDot:
      *count = 2;
      return dot_;
    case kLinestyleBuiltInDashDot:
      *count = 4;
      return dashDot_;
    case kLinestyleBuiltInDashDotDot:
      *count = 6;
      return dashDotDot_;
    case kLinestyleCloud:
      *count = kCloudCount;
      return cloud_;
    default:
      *count = 2;
      return dash_;
  }
}

void ZODLineStyleTable::DrawCloudLengths(int seed) {
  CloudRandom random(seed);
  for (float& length : cloud_) length = 0.02f + 0.03f * (static_cast<float>(random.Next()) / 32767.0f);
}

LineStrokeStyle LineStrokeStyle::FromState(const ZODRenderState& state, int markupHint) {
  LineStrokeStyle style;
  style.linestyleIndex = state.linestyleIndex;
  style.pattern = state.linestylePattern;
  style.linestyleScale = state.linestyleScale;
  style.scaleMethod = state.linestyleScaleMethod;
  style.justification = state.linestyleJustification;
  style.markupHint = markupHint;
  return style;
}

bool ZODStrokePattern::Build(const LineStrokeStyle& style, ZODLineStyleTable& table, const Units& units) {
  lengths_.clear();
  cloud_ = style.linestyleIndex == kLinestyleCloud;
  // Negative lengths from a document would walk the line backwards and never finish: they
  // count as 0.
  auto add = [this](float length, float scale) { lengths_.push_back(std::max(0.0f, length * scale)); };
  if (style.linestyleIndex >= 0) {
    if (style.pattern == nullptr) return false;
    for (float length : style.pattern->GetDashes()) add(length, units.patternScale);
    return true;
  }
  if (cloud_) table.DrawCloudLengths(style.markupHint);
  int count = 0;
  const float* builtIn = table.GetLengths(style.linestyleIndex, &count);
  const float scale = cloud_ ? units.cloudUnit : units.builtInUnit;
  for (int i = 0; i < count; ++i) add(builtIn[i], scale);
  return true;
}

void ZODStrokePattern::Assign(const float* lengths, int count, bool cloud) {
  lengths_.clear();
  for (int i = 0; i < count; ++i) lengths_.push_back(std::max(0.0f, lengths[i]));
  cloud_ = cloud;
}

void ZODStrokePattern::NormaliseCloud(double polylineLength, int pointCount) {
  const double sum = GetSum();
  if (sum <= 0.0) return;
  const double factor = polylineLength / sum / (pointCount > 5 ? 6.1 : 4.1);
  for (float& length : lengths_) length = static_cast<float>(length * factor);
}

double ZODStrokePattern::GetSum() const {
  double sum = 0.0;
  for (float length : lengths_) sum += length;
  return sum;
}

bool ZODStrokePattern::IsTooFine() const {
  const double sum = GetSum();
  // Half the count is the rule; a pattern of one length (or none) must still reach a whole
  // unit per repetition, or the walk would crawl along the line.
  const int threshold = std::max(GetCount() / 2, 1);
  return !(sum >= threshold) || !std::isfinite(sum);
}

}  // namespace OXU
