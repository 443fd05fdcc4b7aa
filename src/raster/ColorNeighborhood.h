// One cell of the 32 x 32 x 32 grid that answers nearest-palette-entry queries for error
// diffusion: a few candidate entries near the cell, or every entry very close to its centre.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace OXU {

class CColorNeighborhood {
 public:
  struct Candidate {
    int index;
    uint8_t colour[3];  // c0, c1, c2: blue, green, red for pixel colours
    uint32_t distance;
  };

  bool IsExact() const { return m_exact; }
  const std::vector<Candidate>& GetCandidates() const { return m_candidates; }

  // An entry right at the cell's centre: the cell keeps only such entries from now on.
  void MakeExact();
  void AddCandidate(int index, const uint8_t colour[3], uint32_t distance);
  bool Holds(int index) const;

  // The palette index of the candidate nearest (r, g, b); 0 for a cell without candidates.
  int FindNearest(int r, int g, int b) const;

 private:
  static constexpr size_t kMaxCandidates = 4;

  bool m_exact = false;
  std::vector<Candidate> m_candidates;
};

}  // namespace OXU
