#include "raster/ColorNeighborhood.h"

#include <algorithm>

namespace OXU {

void CColorNeighborhood::MakeExact() {
  if (m_exact) return;
  m_candidates.clear();
  m_exact = true;
}

// A cell that is not exact keeps its four nearest candidates: a newcomer replaces the first of
// the farthest when it is nearer than that one.
void CColorNeighborhood::AddCandidate(int index, const uint8_t colour[3], uint32_t distance) {
  const Candidate candidate{index, {colour[0], colour[1], colour[2]}, distance};
  if (!m_exact && m_candidates.size() >= kMaxCandidates) {
    auto farthest = std::max_element(
        m_candidates.begin(), m_candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    if (farthest->distance > distance) *farthest = candidate;
    return;
  }
  m_candidates.push_back(candidate);
}

bool CColorNeighborhood::Holds(int index) const {
  return std::any_of(m_candidates.begin(), m_candidates.end(),
                     [index](const Candidate& c) { return c.index == index; });
}

int CColorNeighborhood::FindNearest(int r, int g, int b) const {
  if (m_candidates.empty()) return 0;
  if (m_candidates.size() == 1) return m_candidates.front().index;
  int best = 195075;  // 3 x 255 x 255
  int result = 0;
  for (const Candidate& c : m_candidates) {
    const int dr = r - c.colour[2], dg = g - c.colour[1], db = b - c.colour[0];
    const int d = dr * dr + dg * dg + db * db;
    if (d < best) {
      best = d;
      result = c.index;
    }
  }
  return result;
}

}  // namespace OXU
