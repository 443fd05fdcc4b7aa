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

// The loop a walk builds, held as the runs of chains it took (the first segments of each, in
// the direction taken) and copied out once, at its final size.
class WalkedLoop {
 public:
  void Start(const Chain& chain) {
    runs_.assign(1, {&chain, false, chain.size()});
    size_ = chain.size();
  }
  size_t Size() const { return size_; }
  DLDoublePoint Start() const { return runs_.front().chain->front().start; }
  DLDoubleSegment Back() const { return At(runs_.back(), runs_.back().count - 1); }

  // Appends the chain (reversed when attached backwards), stopping where the loop closes.
  void Append(const Chain& chain, bool backward) {
    const DLDoublePoint first = Start();
    Run run{&chain, backward, 0};
    while (run.count < chain.size() && !At(run, run.count++).end.IsEqual(first)) {
    }
    runs_.push_back(run);
    size_ += run.count;
  }

  // An unclosed walk is closed at its first segment (from the third on) that returns to the start.
  bool CloseAtReturn() {
    if (size_ <= 2) return false;
    const DLDoublePoint first = Start();
    size_t index = 0;
    for (size_t r = 0; r < runs_.size(); ++r) {
      for (size_t k = 0; k < runs_[r].count; ++k, ++index) {
        if (index >= 2 && At(runs_[r], k).end.IsEqual(first)) {
          runs_[r].count = k + 1;
          runs_.resize(r + 1);
          size_ = index + 1;
          return true;
        }
      }
    }
    return false;
  }

  SegmentLoop Segments() const {
    SegmentLoop loop;
    loop.reserve(size_);
    for (const Run& run : runs_) {
      if (!run.backward) {
        run.chain->AppendFirst(run.count, loop);
        continue;
      }
      for (size_t k = 0; k < run.count; ++k) loop.push_back(At(run, k));
    }
    return loop;
  }

 private:
  struct Run {
    const Chain* chain;
    bool backward;
    size_t count;
  };
  static DLDoubleSegment At(const Run& run, size_t k) {
    const Chain& chain = *run.chain;
    return run.backward ? chain[chain.size() - 1 - k].Reversed() : chain[k];
  }

  std::vector<Run> runs_;
  size_t size_ = 0;
};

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
  WalkedLoop loop;
  for (size_t i = 0; i < own.size(); ++i) {
    const bool inside = insideOwn[i];
    const bool starts = (fromInside && inside && !(usedOwn[i] & kInsideWalk)) || (!inside && !(usedOwn[i] & kOutsideWalk));
    if (!starts || own[i].empty()) continue;
    const uint8_t mark = inside ? kInsideWalk : kOutsideWalk;

    loop.Start(own[i]);
    usedOwn[i] |= mark;
    ++walk;
    visitedOwn[i] = walk;
    bool closed = false;
    for (size_t appended = 0; appended <= chainCount;) {
      const DLDoubleSegment last = loop.Back();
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
      loop.Append(winner, best->backward);
      uint8_t& used = best->fromOther ? usedOther[best->index] : usedOwn[best->index];
      used |= mark;
      (best->fromOther ? visitedOther : visitedOwn)[best->index] = walk;
      tookOther = tookOther || best->fromOther;
      ++appended;
      if (loop.Back().end.IsEqual(loop.Start())) {
        closed = true;
        break;
      }
    }
    if ((closed && loop.Size() >= 3) || (!closed && loop.CloseAtReturn())) out.push_back(loop.Segments());
  }
  return tookOther;
}

}  // namespace OXU
