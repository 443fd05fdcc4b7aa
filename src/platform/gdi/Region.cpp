/*
 * Wraps a pixman region as a value type for sets of device pixels. Constructors initialise the
 * pixman structure and the destructor releases it, so other methods can rely on region_ being
 * initialised. The combining functions write into a fresh set and leave their inputs unchanged.
 * Rectangles are half-open: the right and bottom edges lie outside. The const_casts let const sets
 * be passed to pixman's pointer parameters.
 */
#include "platform/gdi/Region.h"

namespace oxu::gdi {

PixelSet::PixelSet() { pixman_region32_init(&region_); }

// An empty or inverted rectangle gives the empty set. Without the test, left 5 and right 2 would
// turn the width -3 into a huge unsigned number.
PixelSet::PixelSet(const RECT& r) {
  if (r.right > r.left && r.bottom > r.top)
    pixman_region32_init_rect(&region_, r.left, r.top, static_cast<unsigned>(r.right - r.left),
                              static_cast<unsigned>(r.bottom - r.top));
  else
    pixman_region32_init(&region_);
}

PixelSet::PixelSet(const PixelSet& other) {
  // The copy needs an initialised destination, because it may reuse or free the storage already
  // there.
  pixman_region32_init(&region_);
  pixman_region32_copy(&region_, const_cast<pixman_region32_t*>(&other.region_));
}

PixelSet& PixelSet::operator=(const PixelSet& other) {
  if (this != &other) pixman_region32_copy(&region_, const_cast<pixman_region32_t*>(&other.region_));
  return *this;
}

PixelSet::~PixelSet() { pixman_region32_fini(&region_); }

PixelSet PixelSet::FromRects(const std::vector<RECT>& rects) {
  std::vector<pixman_box32_t> boxes;
  boxes.reserve(rects.size());
  for (const RECT& r : rects)
    if (r.right > r.left && r.bottom > r.top) boxes.push_back({r.left, r.top, r.right, r.bottom});
  PixelSet set;
  if (!boxes.empty()) {
    // The default constructor has already initialised the region and init_rects overwrites the
    // structure, so the old one is released first.
    pixman_region32_fini(&set.region_);
    pixman_region32_init_rects(&set.region_, boxes.data(), static_cast<int>(boxes.size()));
  }
  return set;
}

bool PixelSet::IsEmpty() const {
  return !pixman_region32_not_empty(const_cast<pixman_region32_t*>(&region_));
}

bool PixelSet::Contains(int x, int y) const {
  return pixman_region32_contains_point(const_cast<pixman_region32_t*>(&region_), x, y, nullptr);
}

bool PixelSet::Intersects(const RECT& r) const {
  // An empty rectangle touches nothing, even when it lies within the set.
  if (r.right <= r.left || r.bottom <= r.top) return false;
  pixman_box32_t box{r.left, r.top, r.right, r.bottom};
  // Partial and full overlap both count; only the fully outside answer means no.
  return pixman_region32_contains_rectangle(const_cast<pixman_region32_t*>(&region_), &box) !=
         PIXMAN_REGION_OUT;
}

RECT PixelSet::Bounds() const {
  if (IsEmpty()) return RECT{0, 0, 0, 0};
  const pixman_box32_t* e = pixman_region32_extents(const_cast<pixman_region32_t*>(&region_));
  return RECT{e->x1, e->y1, e->x2, e->y2};
}

std::vector<RECT> PixelSet::Rects() const {
  int count = 0;
  // The boxes belong to the region, so they are copied out. They come in bands, top to bottom and
  // left to right, an order GetRegionData passes on.
  const pixman_box32_t* boxes =
      pixman_region32_rectangles(const_cast<pixman_region32_t*>(&region_), &count);
  std::vector<RECT> rects;
  rects.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) rects.push_back({boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
  return rects;
}

void PixelSet::Offset(int dx, int dy) { pixman_region32_translate(&region_, dx, dy); }

PixelSet PixelSet::Intersect(const PixelSet& a, const PixelSet& b) {
  PixelSet out;
  pixman_region32_intersect(&out.region_, const_cast<pixman_region32_t*>(&a.region_),
                            const_cast<pixman_region32_t*>(&b.region_));
  return out;
}

PixelSet PixelSet::Union(const PixelSet& a, const PixelSet& b) {
  PixelSet out;
  pixman_region32_union(&out.region_, const_cast<pixman_region32_t*>(&a.region_),
                        const_cast<pixman_region32_t*>(&b.region_));
  return out;
}

PixelSet PixelSet::Subtract(const PixelSet& a, const PixelSet& b) {
  PixelSet out;
  pixman_region32_subtract(&out.region_, const_cast<pixman_region32_t*>(&a.region_),
                           const_cast<pixman_region32_t*>(&b.region_));
  return out;
}

PixelSet PixelSet::Xor(const PixelSet& a, const PixelSet& b) {
  // With a covering columns 0 to 4 and b 2 to 6 on the same rows, the union 0 to 6 less the
  // overlap 2 to 4 leaves 0 to 2 and 4 to 6.
  return Subtract(Union(a, b), Intersect(a, b));
}

}  // namespace oxu::gdi
