#include <algorithm>
#include <cmath>
#include <optional>

#include "geometry/NearPointSet.h"

#include "geometry/LoopOverlay.h"

namespace OXU {
namespace {

constexpr uint8_t kInsideWalk = 1;
constexpr uint8_t kOutsideWalk = 2;
// Turns (and differences of turns) at most this large count as none.
constexpr double kTurnTolerance = 1e-8;

double AngleInOneTurn(const DLDoublePoint& direction) {
  const double a = std::atan2(direction.y, direction.x);
  return a < 0.0 ? a + kTwoPi : a;
}

struct Attachment {
  bool fromOther;
  bool backward;
  size_t index;
  double turn;
};

// Keeps the leftmost turn; an own chain wins a tie against a chain of the other list.
void Consider(std::optional<Attachment>& best, const Attachment& candidate) {
  if (candidate.turn <= kTurnTolerance) return;
  if (!best || candidate.turn > best->turn + kTurnTolerance ||
      (std::fabs(candidate.turn - best->turn) <= kTurnTolerance && !candidate.fromOther && best->fromOther)) {
    best = candidate;
  }
}

double TurnFrom(double reference, const DLDoublePoint& direction) {
  const double a = AngleInOneTurn(direction);
  return a < reference ? a - reference + kTwoPi : a - reference;
}

// Appends the chain (reversed when attached backwards), stopping where the loop closes.
void AppendChain(SegmentLoop& loop, const Chain& chain, bool backward) {
  const DLDoublePoint first = loop.front().start;
  const size_t n = chain.size();
  for (size_t k = 0; k < n; ++k) {
    const DLDoubleSegment s = backward ? chain[n - 1 - k].Reversed() : chain[k];
    loop.push_back(s);
    if (s.end.IsEqual(first)) return;
  }
}

// An unclosed walk is closed at its first segment (from the third on) that returns to the start.
bool CloseAtReturn(SegmentLoop& loop) {
  if (loop.size() <= 2) return false;
  const DLDoublePoint first = loop.front().start;
  for (size_t k = 2; k < loop.size(); ++k) {
    if (loop[k].end.IsEqual(first)) {
      loop.resize(k + 1);
      return true;
    }
  }
  return false;
}

// The chains whose ends meet a point: starts of own chains, starts and ends of the other's.
class ChainEnds {
 public:
  ChainEnds(const std::vector<Chain>& own, const std::vector<Chain>& other) {
    for (size_t c = 0; c < own.size(); ++c) {
      if (!own[c].empty()) ownStarts_.Add(own[c].front().start, c);
    }
    for (size_t c = 0; c < other.size(); ++c) {
      if (other[c].empty()) continue;
      otherEnds_.Add(other[c].front().start, c);
      otherEnds_.Add(other[c].back().end, c);
    }
  }
  // In increasing order, as a walk over all chains would meet them.
  const std::vector<size_t>& OwnAt(const DLDoublePoint& p) { return Collect(ownStarts_, p); }
  const std::vector<size_t>& OtherAt(const DLDoublePoint& p) { return Collect(otherEnds_, p); }

 private:
  const std::vector<size_t>& Collect(const NearPointSet& set, const DLDoublePoint& p) {
    found_.clear();
    set.CollectEqual(p, found_);
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
    return found_;
  }

  NearPointSet ownStarts_;
  NearPointSet otherEnds_;
  std::vector<size_t> found_;
};

}  // namespace

bool TraceFaces(const std::vector<Chain>& own, const std::vector<Chain>& other, std::vector<uint8_t>& usedOwn,
                std::vector<uint8_t>& usedOther, const std::vector<bool>& insideOwn, SegmentLoopList& out,
                bool fromInside) {
  bool tookOther = false;
  const size_t chainCount = own.size() + other.size();
  ChainEnds ends(own, other);
  // A chain was visited by the current walk when its mark is the walk's number.
  std::vector<size_t> visitedOwn(own.size(), 0);
  std::vector<size_t> visitedOther(other.size(), 0);
  size_t walk = 0;
  // Each walk builds its loop here; a closed one leaves as a copy of its own size, so the room
  // a walk grew is reused by the next.
  SegmentLoop loop;
  for (size_t i = 0; i < own.size(); ++i) {
    const bool inside = insideOwn[i];
    const bool starts = (fromInside && inside && !(usedOwn[i] & kInsideWalk)) || (!inside && !(usedOwn[i] & kOutsideWalk));
    if (!starts || own[i].empty()) continue;
    const uint8_t mark = inside ? kInsideWalk : kOutsideWalk;

    loop.assign(own[i].begin(), own[i].end());
    usedOwn[i] |= mark;
    ++walk;
    visitedOwn[i] = walk;
    bool closed = false;
    for (size_t appended = 0; appended <= chainCount;) {
      const DLDoubleSegment& last = loop.back();
      const DLDoublePoint end = last.end;
      const double reference = AngleInOneTurn(last.start - end);
      std::optional<Attachment> best;
      for (size_t c : ends.OtherAt(end)) {
        const Chain& chain = other[c];
        if (!inside && visitedOther[c] == walk && (usedOther[c] & kOutsideWalk)) continue;
        if (chain.front().start.IsEqual(end)) {
          Consider(best, {true, false, c, TurnFrom(reference, chain.front().end - chain.front().start)});
        }
        if (chain.back().end.IsEqual(end)) {
          Consider(best, {true, true, c, TurnFrom(reference, chain.back().start - chain.back().end)});
        }
      }
      for (size_t c : ends.OwnAt(end)) {
        const Chain& chain = own[c];
        if (!inside && (c == i || (visitedOwn[c] == walk && (usedOwn[c] & kOutsideWalk)))) continue;
        if (chain.front().start.IsEqual(end)) {
          Consider(best, {false, false, c, TurnFrom(reference, chain.front().end - chain.front().start)});
        }
      }
      if (!best) break;

      const Chain& winner = best->fromOther ? other[best->index] : own[best->index];
      AppendChain(loop, winner, best->backward);
      uint8_t& used = best->fromOther ? usedOther[best->index] : usedOwn[best->index];
      used |= mark;
      (best->fromOther ? visitedOther : visitedOwn)[best->index] = walk;
      tookOther = tookOther || best->fromOther;
      ++appended;
      if (loop.back().end.IsEqual(loop.front().start)) {
        closed = true;
        break;
      }
    }
    if ((closed && loop.size() >= 3) || (!closed && CloseAtReturn(loop))) out.emplace_back(loop.begin(), loop.end());
  }
  return tookOther;
}

}  // namespace OXU
