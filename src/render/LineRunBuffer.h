// The run buffer the line strokers share: up to 4000 points where the pen is down, collected
// until a move, a full buffer or the end of the stroke draws them, and the bookkeeping of the
// cloud style, whose runs and the gaps between them become half circles on their chords.
//
// Derived supplies IsNear(a, b) (points that are not collected twice), Flush(final) and
// DrawCloudArc(earlier, later), which answers whether it drew anything.
#pragma once

namespace OXU {

template <class Derived, class Point>
class LineRunBuffer {
 public:
  static constexpr int kCapacity = 4000;

  LineRunBuffer(const LineRunBuffer&) = delete;
  LineRunBuffer& operator=(const LineRunBuffer&) = delete;

  // A run that stays a single point is drawn as a dot.
  void MarkDot() { dotPending_ = true; }

 protected:
  LineRunBuffer(bool cloud, int cloudDirection) : cloud_(cloud), cloudDirection_(cloudDirection) {}
  ~LineRunBuffer() = default;

  // Pen down to p: collected unless it lies where the run already ends. A full run is drawn
  // and the next one starts where it ended, so that a long line shows no gap at the break (a
  // cloud's runs are arcs on their own chords and start afresh).
  void ExtendTo(const Point& p) {
    if (count_ == kCapacity) {
      const Point last = points_[count_ - 1];
      Self().Flush(false);
      if (!cloud_) Add(last);
      Add(p);
      return;
    }
    if (count_ == 0 || !IsNearRunEnd(p)) Add(p);
  }

  bool IsNearRunEnd(const Point& p) const { return Derived::IsNear(points_[count_ - 1], p); }
  void Add(const Point& p) { points_[count_++] = p; }
  void Clear() {
    count_ = 0;
    dotPending_ = false;
  }

  // The cloud's arcs of the current run: from the previous run's end to its start (the gap),
  // along its own chord and, on the final flush, from the last run back to the first point.
  // Answers whether an arc was drawn.
  bool FlushCloud(bool final) {
    bool drew = false;
    if (count_ > 1) {
      if (hasPreviousRun_) drew |= Self().DrawCloudArc(previousRunEnd_, points_[0]);
      drew |= Self().DrawCloudArc(points_[0], points_[count_ - 1]);
    }
    if (count_ > 0) {
      previousRunEnd_ = points_[count_ - 1];
      hasPreviousRun_ = true;
      if (firstRun_) {
        firstPoint_ = points_[0];
        firstRun_ = false;
      }
    }
    if (final && hasPreviousRun_) drew |= Self().DrawCloudArc(previousRunEnd_, firstPoint_);
    return drew;
  }

  Point points_[kCapacity];
  int count_ = 0;
  bool dotPending_ = false;
  bool cloud_;
  int cloudDirection_;

 private:
  Derived& Self() { return static_cast<Derived&>(*this); }

  bool hasPreviousRun_ = false;
  bool firstRun_ = true;
  Point previousRunEnd_{};
  Point firstPoint_{};
};

}  // namespace OXU
