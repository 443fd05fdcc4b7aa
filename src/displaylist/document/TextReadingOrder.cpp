#include "displaylist/document/TextReadingOrder.h"

#include <algorithm>
#include <limits>

namespace OXU {

namespace {

using Indexes = std::vector<size_t>;

// A gap from top to bottom parts columns when it is at least this many text heights wide and
// each side is wide enough to be a column of text, not a word or a number set apart on a line.
constexpr float kColumnGap = 1.0f;
constexpr float kColumnWidth = 4.0f;
// Lines share a baseline when they overlap across at least half the lower one's height.
constexpr float kSameLineOverlap = 0.5f;
// Gaps this close (in text heights) to the widest count as wide.
constexpr float kGapTolerance = 0.01f;
// Deeper nesting of columns and bands than this is read line by line.
constexpr int kMaxDepth = 64;

class ReadingOrder {
 public:
  explicit ReadingOrder(const std::vector<TextReadingItem>& items) : items_(items) {}

  std::vector<Indexes> Order() {
    Indexes all(items_.size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = i;
    Read(all, 0);
    return std::move(lines_);
  }

 private:
  const DLRect& Box(size_t item) const { return items_[item].box; }

  float TypicalHeight(const Indexes& region) const {
    std::vector<float> heights;
    for (size_t item : region) heights.push_back(Box(item).GetHeight());
    std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
    return std::max(heights[heights.size() / 2], std::numeric_limits<float>::min());
  }

  void Read(const Indexes& region, int depth) {
    if (region.empty()) return;
    std::vector<Indexes> parts;
    if (region.size() > 1 && depth < kMaxDepth) {
      const float height = TypicalHeight(region);
      const bool vertical = std::all_of(region.begin(), region.end(), [this](size_t i) { return items_[i].vertical; });
      if (SplitColumns(region, height, vertical, parts)) {
        if (vertical) std::reverse(parts.begin(), parts.end());
      } else {
        SplitBands(region, height, parts);
      }
    }
    if (parts.size() > 1) {
      for (const Indexes& part : parts) Read(part, depth + 1);
      return;
    }
    ReadLines(region);
  }

  // Columns from the left, parted where nothing crosses a wide enough gap. Columns of vertical
  // writing are one character wide.
  bool SplitColumns(Indexes region, float height, bool vertical, std::vector<Indexes>& parts) const {
    std::sort(region.begin(), region.end(), [this](size_t a, size_t b) { return Box(a).minX < Box(b).minX; });
    parts.assign(1, Indexes());
    std::vector<float> left{Box(region.front()).minX};
    std::vector<float> right{Box(region.front()).maxX};
    for (size_t item : region) {
      if (!parts.back().empty() && Box(item).minX - right.back() >= kColumnGap * height) {
        parts.emplace_back();
        left.push_back(Box(item).minX);
        right.push_back(Box(item).maxX);
      }
      parts.back().push_back(item);
      right.back() = std::max(right.back(), Box(item).maxX);
    }
    for (size_t i = 0; i < parts.size(); ++i)
      if (!vertical && right[i] - left[i] < kColumnWidth * height) return false;
    return parts.size() > 1;
  }

  // Bands from the top, parted where a piece lies wholly below everything above it, at the widest
  // such gaps only: a narrower gap may part the lines of columns that a wider one sets apart from
  // a title, and the columns are found within the band.
  void SplitBands(Indexes region, float height, std::vector<Indexes>& parts) const {
    std::sort(region.begin(), region.end(), [this](size_t a, size_t b) { return Box(a).maxY > Box(b).maxY; });
    std::vector<float> gaps(region.size(), -1.0f);  // before each piece; -1: none
    float floor = Box(region.front()).minY;
    float widest = -1.0f;
    for (size_t i = 1; i < region.size(); ++i) {
      floor = std::min(floor, Box(region[i - 1]).minY);
      if (Box(region[i]).maxY < floor) gaps[i] = floor - Box(region[i]).maxY;
      widest = std::max(widest, gaps[i]);
    }
    parts.assign(1, Indexes());
    for (size_t i = 0; i < region.size(); ++i) {
      if (widest >= 0.0f && gaps[i] >= widest - kGapTolerance * height) parts.emplace_back();
      parts.back().push_back(region[i]);
    }
  }

  // Lines from the top, each read from the left.
  void ReadLines(Indexes region) {
    std::sort(region.begin(), region.end(), [this](size_t a, size_t b) { return Box(a).maxY > Box(b).maxY; });
    const size_t first = lines_.size();
    DLRect line;
    for (size_t item : region) {
      const DLRect& box = Box(item);
      const float overlap = std::min(line.maxY, box.maxY) - std::max(line.minY, box.minY);
      const float lower = std::min(line.GetHeight(), box.GetHeight());
      if (lines_.size() > first && overlap > 0.0f && overlap >= kSameLineOverlap * lower) {
        lines_.back().push_back(item);
        line.Union(box);
      } else {
        lines_.push_back({item});
        line = box;
      }
    }
    for (size_t i = first; i < lines_.size(); ++i)
      std::stable_sort(lines_[i].begin(), lines_[i].end(), [this](size_t a, size_t b) { return Box(a).minX < Box(b).minX; });
  }

  const std::vector<TextReadingItem>& items_;
  std::vector<Indexes> lines_;
};

}  // namespace

std::vector<std::vector<size_t>> OrderTextForReading(const std::vector<TextReadingItem>& items) {
  return ReadingOrder(items).Order();
}

}  // namespace OXU
