// RasterProgress: the caller's sink for the progress of raster loading, in percent 0 to 100.
// Every loader that takes one also accepts null.
#pragma once

namespace OXU {

class RasterProgress {
 public:
  virtual ~RasterProgress() = default;
  virtual void SetProgress(int percent) = 0;
};

inline void ReportProgress(RasterProgress* progress, int percent) {
  if (progress) progress->SetProgress(percent);
}

}  // namespace OXU
