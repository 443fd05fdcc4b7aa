#include "platform/gdi/GlyphCoverage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace oxu::gdi {
namespace {

// Positions are rounded to this many steps a pixel, across and down: a sixteenth of a pixel
// keeps text as near the places it was given as filling the run at once does.
constexpr int kPositionSteps = 16;
// Glyphs of larger ems are filled with their run: their coverage would take too much to keep.
constexpr int kMostCoveredEm = 128;
// Far origins are left to the run's own fill, which clamps them.
constexpr double kMostOrigin = 1 << 24;
constexpr size_t kDefaultBudget = size_t{2} << 20;

// What decides a glyph's coverage: its face, every term of its placement around the origin
// (the em, the width factor, synthetic italics and bold) and its quarter-pixel position.
struct GlyphKey {
  uint64_t face;
  unsigned glyph;
  int em;
  uint64_t widthScale;  // the bits of the double
  bool italic;
  bool bold;
  uint8_t stepX, stepY;
  bool operator==(const GlyphKey&) const = default;
};

struct GlyphKeyHash {
  size_t operator()(const GlyphKey& k) const {
    uint64_t h = k.face * 0x9E3779B97F4A7C15ull;
    for (uint64_t part : {uint64_t{k.glyph}, uint64_t(k.em), k.widthScale,
                          uint64_t(k.italic) | uint64_t(k.bold) << 1 | uint64_t(k.stepX) << 2 | uint64_t(k.stepY) << 8})
      h = (h ^ part) * 0x100000001B3ull + (h >> 29);
    return static_cast<size_t>(h);
  }
};

class CoverageCache {
 public:
  // The kept coverage of a glyph, filled now when it is not kept; its box is relative to the
  // glyph's whole-pixel origin.
  std::shared_ptr<const CoverageMask> Find(const GlyphKey& key, const FontInstance& font) {
    {
      std::lock_guard hold(lock_);
      if (auto found = kept_.find(key); found != kept_.end()) return found->second;
    }
    auto filled = std::make_shared<const CoverageMask>(Fill(key, font));
    std::lock_guard hold(lock_);
    if (budget_ == 0) return filled;
    const size_t bytes = filled->alpha.size() + sizeof(CoverageMask) + sizeof(GlyphKey);
    if (bytes_ + bytes > budget_) {
      kept_.clear();
      bytes_ = 0;
    }
    if (kept_.emplace(key, filled).second) bytes_ += bytes;
    return filled;
  }

  size_t SetBudget(size_t bytes) {
    std::lock_guard hold(lock_);
    kept_.clear();
    bytes_ = 0;
    return std::exchange(budget_, bytes);
  }

 private:
  static CoverageMask Fill(const GlyphKey& key, const FontInstance& font) {
    Outline outline;
    font.AppendGlyph(outline, key.glyph, static_cast<double>(key.stepX) / kPositionSteps,
                     static_cast<double>(key.stepY) / kPositionSteps);
    constexpr LONG kReach = 4 * kMostCoveredEm;
    return SmoothFillCoverage(outline, RECT{-kReach, -kReach, kReach, kReach});
  }

  std::mutex lock_;
  std::unordered_map<GlyphKey, std::shared_ptr<const CoverageMask>, GlyphKeyHash> kept_;
  size_t bytes_ = 0;
  size_t budget_ = kDefaultBudget;
};

CoverageCache& Cache() {
  static auto* cache = new CoverageCache;
  return *cache;
}

// A position as whole pixels and quarter steps past them.
void Split(double v, LONG& whole, uint8_t& step) {
  const long steps = std::lround(std::floor(v * kPositionSteps + 0.5));
  whole = static_cast<LONG>(std::floor(static_cast<double>(steps) / kPositionSteps));
  step = static_cast<uint8_t>(steps - static_cast<long>(whole) * kPositionSteps);
}

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

RECT Intersection(const RECT& a, const RECT& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

RECT Union(const RECT& a, const RECT& b) {
  if (Empty(a)) return b;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

}  // namespace

bool CoversGlyphByGlyph(const FontInstance& font) {
  return font.Escapement() == 0.0 && font.EmPixels() <= kMostCoveredEm &&
         font.EmPixels() * font.WidthScale() <= kMostCoveredEm;
}

CoverageMask GlyphRunCoverage(const std::vector<PlacedGlyph>& glyphs, const RECT& within) {
  struct Placed {
    std::shared_ptr<const CoverageMask> mask;
    RECT box;  // device pixels
  };
  std::vector<Placed> placed;
  placed.reserve(glyphs.size());
  RECT bounds{0, 0, 0, 0};
  for (const PlacedGlyph& g : glyphs) {
    if (!(std::fabs(g.x) < kMostOrigin && std::fabs(g.y) < kMostOrigin)) continue;
    LONG x = 0, y = 0;
    GlyphKey key{};
    Split(g.x, x, key.stepX);
    Split(g.y, y, key.stepY);
    const ResolvedFace& resolved = g.font->Source().Resolved();
    key.face = g.font->DrawingFace().Serial();
    key.glyph = g.glyph;
    key.em = g.font->EmPixels();
    const double widthScale = g.font->WidthScale();
    std::memcpy(&key.widthScale, &widthScale, sizeof widthScale);
    key.italic = resolved.syntheticItalic;
    key.bold = resolved.syntheticBold;
    std::shared_ptr<const CoverageMask> mask = Cache().Find(key, *g.font);
    if (Empty(mask->box)) continue;
    RECT box{mask->box.left + x, mask->box.top + y, mask->box.right + x, mask->box.bottom + y};
    const RECT shown = Intersection(box, within);
    if (Empty(shown)) continue;
    bounds = Union(bounds, shown);
    placed.push_back({std::move(mask), box});
  }
  CoverageMask run;
  if (Empty(bounds)) return run;
  run.box = bounds;
  const int width = bounds.right - bounds.left;
  run.alpha.assign(static_cast<size_t>(width) * (bounds.bottom - bounds.top), 0);
  for (const Placed& p : placed) {
    const int glyphWidth = p.box.right - p.box.left;
    const LONG left = std::max(p.box.left, bounds.left), right = std::min(p.box.right, bounds.right);
    for (LONG y = std::max(p.box.top, bounds.top); y < std::min(p.box.bottom, bounds.bottom); ++y) {
      const uint8_t* from = p.mask->alpha.data() + static_cast<size_t>(y - p.box.top) * glyphWidth + (left - p.box.left);
      uint8_t* to = run.alpha.data() + static_cast<size_t>(y - bounds.top) * width + (left - bounds.left);
      for (LONG x = left; x < right; ++x, ++from, ++to) *to = static_cast<uint8_t>(std::min(255, *to + *from));
    }
  }
  return run;
}

size_t SetGlyphCoverageBudget(size_t bytes) { return Cache().SetBudget(bytes); }

}  // namespace oxu::gdi
